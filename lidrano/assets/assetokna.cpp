#include "lidrano/assets/assetokna.h"
#include "common/formhelpers.h"
#include "lidrano/assets/frmamorprzeg.h"
#include "lidrano/assets/frmamorwpis.h"
#include "lidrano/shell/names.h"
#include "lidrano/shell/okna.h"

namespace lidrano {

void RegisterAssetWindows()
{
    RegisterWindow(window::frmAmorWpis, [](int) { common::ShowOrActivate(frmAmorWpis::Instance()); });
    RegisterWindow(window::frmAmorPrzeg, [](int) { common::ShowOrActivate(frmAmorPrzeg::Instance()); });
    OnCompanyOpened(QStringLiteral("środki trwałe"), [] {
        if (frmAmorPrzeg::IsLoadedNow()) {
            frmAmorPrzeg &f = frmAmorPrzeg::Instance();
            f.InitTabela(f.lsttyp->ListIndex());
            f.WczytajSrodki();
        }
        if (frmAmorWpis::IsLoadedNow())
            frmAmorWpis::Instance().cmdanuluj_Click();
    });
}

} // namespace lidrano
