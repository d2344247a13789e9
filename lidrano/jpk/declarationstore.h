#pragma once
// The declaration of the JPK window stored through the declarations' one storage of the kind-7
// rows of DEKLARACJE (the next period reads its P_62 back as the carry-over), and the shared
// declaration values the VAT-7 print reads.
#include "lidrano/declarations/vatdeclprint.h"
#include "lidrano/declarations/deklaracje.h"
#include "lidrano/jpk/declarationfields.h"
#include "lidrano/jpk/v7period.h"
#include "platform/dao/dao.h"
#include "platform/vb/currency.h"
#include <optional>

namespace lidrano::jpk {

// ZapiszDeklaracje of the window: boxes 10-60 and 62 read as amounts (empty or no number: 0)
// with the coefficient, stored under the picked period (a JPK_V7K under its quarter's last
// month), replacing that period's rows in one transaction.
// With a watch, the save goes through it (a period stored meanwhile elsewhere is not overwritten).
void ZapiszDeklaracje(dao::Database db, const V7Choice &w, const DeclarationFields &fields, vb::Currency coefficient,
                      declarations::VatDeclarationWatch *watch = nullptr);

// P_62 stored for the period (kind 7): the carry-over of the period after it. Nothing when none
// is stored (or its amount is empty), or for a working year before 2016.
std::optional<vb::Currency> ReadCarryOver(dao::Database db, int taxYear, YearMonth period);

// The declaration the window prints, as a value: the taxpayer's header of the declarations in
// elements 1-9 from the company's data (the period is the quarter or the month), the boxes 10-62
// as they are, the window's own kind (JPK_V7K: VAT-7K) and purpose, and the marks of section F
// from the boxes P_63 to P_67 ("1": yes); the form's boxes 68 and 69 and its attachment have no
// box here and stay empty. Nothing of another window's declaration goes into it. Raises 3021
// when FIRMA has no row.
declarations::VatDeclarationPrint DeclarationToPrint(const common::CompanyData &firma, const V7Choice &w,
                                                     const DeclarationFields &fields);

} // namespace lidrano::jpk
