#include "lidrano/registers/zakupokna.h"
#include "common/formhelpers.h"
#include "lidrano/registers/frmewidzakwpis.h"
#include "lidrano/shell/names.h"
#include "lidrano/shell/okna.h"

namespace lidrano {

void RegisterZakupWindows()
{
    RegisterWindow(window::FrmEwidZakWpis, [](int arg) { FrmEwidZakWpis::OtworzZMenu(arg); });
    common::AddEntryForm([]() -> forms::Form & { return FrmEwidZakWpis::Instance(); });
}

} // namespace lidrano
