#include "lidrano/exchange/exchangeokna.h"
#include "common/formhelpers.h"
#include "lidrano/exchange/frmeksport.h"
#include "lidrano/exchange/frmimport_m.h"
#include "lidrano/exchange/frmimportkpirdos.h"
#include "lidrano/exchange/frmimportkpirwin.h"
#include "lidrano/exchange/frmimportmagdos.h"
#include "lidrano/exchange/frmimportzkadr.h"
#include "lidrano/shell/names.h"
#include "lidrano/shell/okna.h"
#include "common/programstate.h"
#include "platform/forms/dialogs.h"
#include "platform/vb/error.h"

namespace lidrano {

void RegisterExchangeWindows()
{
    RegisterWindow(window::frmimport_m, [](int) { common::ShowOrActivate(frmimport_m::Instance()); });
    RegisterWindow(window::frmimportKPIRDos, [](int) { common::ShowOrActivate(frmimportKPIRDos::Instance()); });
    RegisterWindow(window::FrmImportMagDos, [](int) { common::ShowOrActivate(FrmImportMagDos::Instance()); });
    RegisterWindow(window::frmImportKPiRWin, [](int) { common::ShowOrActivate(frmImportKPiRWin::Instance()); });
    // Their menu entries stay hidden; the windows open through them all the same.
    RegisterWindow(window::frmImportzKadr, [](int) { common::ShowOrActivate(frmImportzKadr::Instance()); });
    RegisterWindow(window::frmEksport, [](int) { common::ShowOrActivate(frmEksport::Instance()); });
    // frmimport is opened by nothing in the program: it is not registered.
}

std::optional<QString> WybierzPlikWymiany(forms::CommonDialog &dialog)
{
    try {
        dialog.SetCancelError(true);
        dialog.SetFileName(QStringLiteral("LD.EXP"));
        dialog.SetFilter(QStringLiteral("Plik exportowy|*.EXP"));
        dialog.SetFilterIndex(0);
        dialog.SetInitDir(common::BaseFolder);
        dialog.SetFlags(forms::CommonDialog::cdlOFNHideReadOnly);
        dialog.SetDialogTitle(QStringLiteral("Otwórz plik"));
        dialog.ShowOpen();
        return dialog.FileName();
    } catch (const vb::VbError &) {
        return std::nullopt;   // cancelled
    }
}

} // namespace lidrano
