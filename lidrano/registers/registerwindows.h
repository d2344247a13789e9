#pragma once
// The VAT registers' windows as the rest of the program reaches them: the main window's opener
// registry, the reload when a company opens, and two doors the registers need of other parts, which those
// parts set when they start:
//   - the ledger's writer of a KPiR year table, through which a register removes the ledger row
//     it posted (never writing KSIEGAyy itself);
//   - the opening of a register row for correction in its entry window (FrmEwidZakWpis or
//     FrmEwidSprzWpis: Tryb with mode 2 and kind 0, then the row), by the row's ID.
#include "lidrano/registers/registergrid.h"
#include "lidrano/registers/ledgerposter.h"
#include "platform/dao/dao.h"
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

namespace lidrano {

// Registers frmEwidPrzegladanie with the main window's registry and its reload on every company
// open.
void RegisterRegisterWindows();

// ---- The ledger's writer of a KPiR table (the working year's, named by `table`)
using LedgerPosterFactory = std::function<std::unique_ptr<LedgerPoster>(dao::Database db, const QString &table)>;
void SetLedgerPosterFactory(LedgerPosterFactory factory);
// Null while no factory is set.
std::unique_ptr<LedgerPoster> MakeLedgerPoster(dao::Database db, const QString &table);

// ---- Correction of a register row in its entry window
using CorrectionOpener = std::function<void(VatRegister reg, std::int32_t id)>;
void SetCorrectionOpener(CorrectionOpener opener);
// Runs the opener; without one, tells the user that correction is not available yet. True
// when an opener ran.
bool OpenCorrection(VatRegister reg, std::int32_t id);

} // namespace lidrano
