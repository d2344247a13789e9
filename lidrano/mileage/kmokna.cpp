#include "lidrano/mileage/kmokna.h"
#include "common/formhelpers.h"
#include "lidrano/mileage/frmdelegacje.h"
#include "lidrano/mileage/frmkmewid.h"
#include "lidrano/mileage/frmkmryczalt.h"
#include "lidrano/mileage/frmkmustawienia.h"
#include "lidrano/shell/names.h"
#include "lidrano/shell/okna.h"

namespace lidrano::mileage {

void RegisterMileageWindows()
{
    RegisterWindow(window::frmKMEwid, [](int) { common::ShowOrActivate(frmKMEwid::Instance()); });
    RegisterWindow(window::frmKMryczalt, [](int) { common::ShowOrActivate(frmKMryczalt::Instance()); });
    RegisterWindow(window::frmKMUstawienia, [](int) { common::ShowOrActivate(frmKMUstawienia::Instance()); });
    RegisterWindow(window::frmDelegacje, [](int) { common::ShowOrActivate(frmDelegacje::Instance()); });
    // Their lists, rates and settlement belong to the company they were opened on: another
    // company opened closes them, and the menu opens them again on the new one.
    OnCompanyOpened(QStringLiteral("mileage"), [] {
        if (frmKMEwid::IsLoadedNow())
            frmKMEwid::Instance().Unload();
        if (frmKMryczalt::IsLoadedNow())
            frmKMryczalt::Instance().Unload();
        if (frmKMUstawienia::IsLoadedNow())
            frmKMUstawienia::Instance().Unload();
        if (frmDelegacje::IsLoadedNow())
            frmDelegacje::Instance().Unload();
    });
}

} // namespace lidrano::mileage
