#include "lidrano/registers/sprzedazokna.h"
#include "common/formhelpers.h"
#include "lidrano/registers/frmewidsprzwpis.h"
#include "lidrano/shell/names.h"
#include "lidrano/shell/okna.h"

namespace lidrano {

void RegisterSalesWindows()
{
    RegisterWindow(window::FrmEwidSprzWpis, [](int rodzaj) { FrmEwidSprzWpis::Instance().Tryb(1, rodzaj); });
    common::AddEntryForm([]() -> forms::Form & { return FrmEwidSprzWpis::Instance(); });
}

} // namespace lidrano
