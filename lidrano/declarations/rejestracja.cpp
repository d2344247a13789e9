#include "lidrano/declarations/rejestracja.h"
#include "common/formhelpers.h"
#include "lidrano/declarations/drukdeklaracji.h"
#include "lidrano/declarations/frmdeklaracje.h"
#include "lidrano/shell/okna.h"

namespace lidrano::declarations {

void RegisterDeclarations()
{
    RegisterWindow(QStringLiteral("frmDeklaracje"), [](int) { common::ShowOrActivate(frmDeklaracje::Instance()); });
    RegisterDeclarationPrints();
}

} // namespace lidrano::declarations
