#include "lidrano/payroll/placeokna.h"
#include "common/formhelpers.h"
#include "lidrano/payroll/frmminiplace.h"
#include "lidrano/shell/names.h"
#include "lidrano/shell/okna.h"

namespace lidrano {

void RegisterPayrollWindows()
{
    RegisterWindow(window::frmMiniPlace, [](int) { common::ShowOrActivate(frmMiniPlace::Instance()); });
}

} // namespace lidrano
