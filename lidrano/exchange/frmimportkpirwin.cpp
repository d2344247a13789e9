#include "lidrano/exchange/frmimportkpirwin.h"
#include "common/formhelpers.h"
#include "common/importfirmy.h"
#include "common/messages.h"
#include "common/programstate.h"
#include "common/uihooks.h"
#include "common/windowsetup.h"
#include "lidrano/exchange/importwin.h"
#include "platform/forms/dialogs.h"
#include "platform/vb/error.h"

namespace lidrano {

using forms::Kind;

namespace {

const forms::ControlRow kControlsFrmimportkpirwin[] = {
    {Kind::Label, "Label1", -1, "Z bazy    (podaj pełną scieżkę dostępu...)", 120, 120, 4500, 255},
    {Kind::TextBox, "txtPlik", -1, "", 120, 390, 4935, 315},
    {Kind::CommandButton, "cmdSzukaj", -1, "&Szukaj", 5160, 360, 1155, 375},
    {Kind::Frame, "Frame2", -1, "Elementy do zaimportowania", 120, 840, 4935, 1455},
    {Kind::CheckBox, "chkImport", 0, "Dane firmy", 240, 300, 4500, 255, 0, "", "Frame2"},
    {Kind::CheckBox, "chkImport", 1, "Dokumenty", 240, 660, 4500, 255, 0, "", "Frame2"},
    {Kind::CheckBox, "chkImport", 2, "Słowniki", 240, 1020, 4500, 255, 0, "", "Frame2"},
    {Kind::CommandButton, "cmdOK", -1, "&Importuj", 5160, 900, 1155, 375},
    {Kind::CommandButton, "Command1", -1, "&Anuluj", 5160, 1380, 1155, 375},
    {Kind::Label, "Label3", -1, "UWAGA: Po zakończeniu importu proszę wyjść z programu i uruchomić go ponownie.", 120, 2460,
     6195, 495},
    {Kind::CommonDialog, "cmdialog", -1, "", 0, 0, 0, 0},
};

} // namespace

frmImportKPiRWin::frmImportKPiRWin() : Form(QStringLiteral("frmImportKPiRWin"))
{
    SetMDIChild(true);
    SetBorderStyle(forms::vbFixedDialog);
    SetMinButton(false);
    SetMaxButton(false);
    SetCaption(QStringLiteral("Import danych z Lidrano 1.0"));
    createControls(kControlsFrmimportkpirwin, int(std::size(kControlsFrmimportkpirwin)));
    bind(Label1, QStringLiteral("Label1"));
    bind(Label3, QStringLiteral("Label3"));
    bind(txtPlik, QStringLiteral("txtPlik"));
    bind(cmdSzukaj, QStringLiteral("cmdSzukaj"));
    bind(cmdOK, QStringLiteral("cmdOK"));
    bind(Command1, QStringLiteral("Command1"));
    bind(Frame2, QStringLiteral("Frame2"));
    bind(cmdialog, QStringLiteral("cmdialog"));
    for (int i = 0; i < 3; ++i)
        chkImport[i] = ctl<forms::CheckBox>(QStringLiteral("chkImport"), i);
    Label3->SetForeColor(0x800000);
    Label3->SetFontBold(true);
    cmdOK->SetDefault(true);
    Command1->SetCancel(true);
    cmdSzukaj->onClick = [this] { szukaj(); };
    cmdOK->onClick = [this] { ok(); };
    Command1->onClick = [this] { Unload(); };
}

void frmImportKPiRWin::Form_Load()
{
    common::SetUpWindow(*this, {.size = {6540, 4050}, .captions = common::ButtonCaptions::WithNewDelete});
    common::SetBusyCursor(-1);
}

void frmImportKPiRWin::szukaj()
{
    cmdialog->SetCancelError(true);
    cmdialog->SetInitDir(common::DatabaseFolder);
    cmdialog->SetDialogTitle(QStringLiteral("Wybierz plik z bazą"));
    cmdialog->SetFilter(QStringLiteral("Bazy księgi *.MDB|*.MDB"));
    cmdialog->SetFilterIndex(0);
    cmdialog->SetFlags(4108);
    try {
        cmdialog->ShowOpen();
        txtPlik->SetText(cmdialog->FileName());
    } catch (const vb::VbError &) {
        // Cancelled: the typed path stays.
    }
}

void frmImportKPiRWin::ok()
{
    const QString plik = txtPlik->Text().trimmed();
    const QString problem = common::SprawdzPlikImportu(plik, common::CompanyDb.Name());
    if (!problem.isEmpty()) {
        forms::MsgBox(problem, forms::vbOKOnly, common::ProgramTitle());
        return;
    }
    if (forms::MsgBox(common::PytanieImportu(), forms::vbYesNo | forms::vbQuestion, QStringLiteral("Uwaga")) != forms::vbYes)
        return;
    common::SetBusyCursor(0);
    const WynikImportuWin w = ImportujZBazyWin(common::CompanyDb, plik,
                                               {chkImport[0]->Value() == forms::vbChecked, chkImport[1]->Value() == forms::vbChecked,
                                                chkImport[2]->Value() == forms::vbChecked});
    common::SetBusyCursor(-1);
    forms::MsgBox(w.komunikat, forms::vbOKOnly | (w.zapisany ? 0 : forms::vbExclamation), common::ProgramTitle());
    if (w.zapisany)
        Unload();
}

} // namespace lidrano
