#include "lidrano/mileage/kmokna.h"
#include "common/formhelpers.h"
#include "lidrano/mileage/frmdelegacje.h"
#include "lidrano/mileage/frmkmewid.h"
#include "lidrano/mileage/frmkmryczalt.h"
#include "lidrano/mileage/frmkmustawienia.h"
#include "lidrano/shell/okna.h"

namespace lidrano::mileage {

void RegisterMileageWindows()
{
    RegisterWindow(QStringLiteral("frmKMEwid"), [](int) { common::ShowOrActivate(frmKMEwid::Instance()); });
    RegisterWindow(QStringLiteral("frmKMryczalt"), [](int) { common::ShowOrActivate(frmKMryczalt::Instance()); });
    RegisterWindow(QStringLiteral("frmKMUstawienia"), [](int) { common::ShowOrActivate(frmKMUstawienia::Instance()); });
    RegisterWindow(QStringLiteral("frmDelegacje"), [](int) { common::ShowOrActivate(frmDelegacje::Instance()); });
}

} // namespace lidrano::mileage
