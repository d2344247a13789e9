#pragma once
// The VAT registers' browse window as the rest of the program reaches it: the main window's
// opener registry, the reload when a company opens, and the correction of a register row in its
// entry window.
#include "lidrano/registers/registergrid.h"
#include <cstdint>

namespace lidrano {

// Registers frmEwidPrzegladanie with the main window's registry and its reload on every company
// open.
void RegisterRegisterWindows();

// Opens the register row with that ID for correction in its entry window (FrmEwidZakWpis or
// FrmEwidSprzWpis: Tryb with mode 2 and kind 0, then the row by its ID, since numbers may repeat).
// False when there is no such row: the entry window then takes a new entry (so too before the
// database's error is raised).
bool OpenCorrection(VatRegister reg, std::int32_t id);

} // namespace lidrano
