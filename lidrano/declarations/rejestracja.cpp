/*
 * Connects the declarations to the program by giving the window registry an opener for each window
 * and then registering the prints; the windows are reached when an opener runs, not at
 * registration.
 */
#include "lidrano/declarations/rejestracja.h"
#include "common/formhelpers.h"
#include "lidrano/declarations/drukdeklaracji.h"
#include "lidrano/declarations/frmdeklaracjapit5.h"
#include "lidrano/declarations/frmdeklaracjapit5L.h"
#include "lidrano/declarations/frmdeklaracje.h"
#include "lidrano/shell/names.h"
#include "lidrano/shell/okna.h"

namespace lidrano::declarations {

void RegisterDeclarations()
{
    RegisterWindow(window::frmDeklaracje, [](int) { common::ShowOrActivate(frmDeklaracje::Instance()); });
    RegisterWindow(window::frmdeklaracjapit5, [](int) { OpenPit5(); });
    RegisterWindow(window::frmdeklaracjapit5L, [](int) { OpenPit5L(); });
    RegisterDeclarationPrints();
}

} // namespace lidrano::declarations
