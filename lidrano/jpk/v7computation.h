#pragma once
// The declaration part of a JPK_V7 file computed from the VAT period figures
// (declarations/vatperiodfigures.h, the figures the VAT-7 reads too): the sales fields
// P_10-P_22, the acquisitions and imports P_23-P_30 and P_35, the purchases on which the buyer
// owes the tax P_31/P_32, the carry-over P_39 and the input tax P_40-P_43, then the totals.
// Every field is a whole-złoty amount rounded by its magnitude (common::RoundZlotyByMagnitude); the tax the buyer owes on acquisitions
// is worked out at the period's basic rate. The computation itself reads nothing.
#include "lidrano/declarations/vatperiodfigures.h"
#include "lidrano/jpk/declarationfields.h"
#include "platform/vb/currency.h"
#include <QString>
#include <optional>

namespace lidrano::jpk {

// The computation of the window's ObliczDeklaracje: fills the computed boxes and recomputes
// the totals; `carryOver` is P_62 of the period before, when stored. P_33, P_34, P_44-P_47 and
// P_49-P_69 keep what they hold, and so does a box whose figure the reading passed over. The
// deduction coefficient of the computation is 1.
void ComputeV7Declaration(DeclarationFields &fields, const declarations::VatPeriodFigures &figures,
                          std::optional<vb::Currency> carryOver);
inline const vb::Currency ComputationCoefficient = vb::Currency::fromRaw(vb::Currency::Scale);

// Which pair of fields a free rate belongs to: 8 for 7 and 8 %, 23 for 22 and 23 %, 5 for any
// other rate (the lowest reduced rate's fields).
int RateClass(const QString &rate);

} // namespace lidrano::jpk
