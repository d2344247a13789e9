#include "lidrano/payroll/placeokna.h"
#include "common/formhelpers.h"
#include "lidrano/payroll/frmminiplace.h"
#include "lidrano/shell/okna.h"

namespace lidrano {

void RegisterPayrollWindows()
{
    RegisterWindow(QStringLiteral("frmMiniPlace"), [](int) { common::ShowOrActivate(frmMiniPlace::Instance()); });
}

} // namespace lidrano
