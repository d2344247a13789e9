#include "domelta/shell/frmimportfirm.h"

#include "common/formhelpers.h"
#include "common/messages.h"
#include "common/programstate.h"
#include "domelta/shell/company.h"
#include "domelta/shell/frmglowna.h"
#include "domelta/shell/frmkontrahenci.h"
#include "domelta/shell/importfirm.h"
#include "platform/forms/dialogs.h"
#include "platform/vb/error.h"
#include <QFileInfo>
#include <algorithm>

namespace domelta {

using forms::Kind;

frmImportFirm::frmImportFirm() : Form(QStringLiteral("frmImportFirm"))
{
    SetMDIChild(true);
    SetMinButton(false);
    SetMaxButton(false);
    createControls({
        {Kind::Label, "Label1", -1, "Z bazy    (podaj pełną scieżkę dostępu...)", 120, 120, 5000, 255},
        {Kind::TextBox, "txtPlik", -1, "", 120, 400, 4800, 285},
        {Kind::CommandButton, "cmdSzukaj", -1, "&Szukaj", 5040, 380, 1215, 330},
        {Kind::Frame, "Frame1", 0, "Dokumenty KP i KW", 120, 840, 4800, 1800},
        {Kind::CheckBox, "chkImport", 0, "Dane firmy", 120, 260, 4400, 255, 0, "", "Frame1(0)"},
        {Kind::CheckBox, "chkImport", 1, "Dokumenty KP i KW", 120, 560, 4400, 255, 0, "", "Frame1(0)"},
        {Kind::CheckBox, "chkImport", 2, "Raporty kasowe", 120, 860, 4400, 255, 0, "", "Frame1(0)"},
        {Kind::CheckBox, "chkImport", 3, "Słowniki kas, operacji i treści", 120, 1160, 4400, 255, 0, "", "Frame1(0)"},
        {Kind::CheckBox, "chkImport", 4, "Słowniki kontrahentów", 120, 1460, 4400, 255, 0, "", "Frame1(0)"},
        {Kind::CommandButton, "cmdOK", -1, "&Importuj", 5040, 900, 1215, 375},
        {Kind::CommandButton, "Command1", -1, "&Anuluj", 5040, 1380, 1215, 375},
        {Kind::Label, "Label2", -1, "UWAGA! Po zaimportowaniu danych należy ponownie otworzyć daną firmę.", 120, 2750, 6100, 500},
    });
    SetCaption(QStringLiteral("Import danych z poprzedniej wersji"));
    bind(Label1, QStringLiteral("Label1"));
    bind(Label2, QStringLiteral("Label2"));
    bind(txtPlik, QStringLiteral("txtPlik"));
    bind(cmdSzukaj, QStringLiteral("cmdSzukaj"));
    bind(cmdOK, QStringLiteral("cmdOK"));
    bind(Command1, QStringLiteral("Command1"));
    Frame1 = static_cast<forms::Frame *>(control(QStringLiteral("Frame1"), 0));
    bind(chkImport, QStringLiteral("chkImport"));
    for (int i = 0; i < 5; ++i)
        chkImport[i].SetValue(forms::vbChecked);
    for (int i = 0; i < 2; ++i)
        chkImport[i].onClick = [this, i] { chkImport_Click(i); };
    Label2->SetForeColor(0x0000FF);
    Label2->SetFontBold(true);
    Label2->SetAlignment(forms::vbCenter);
    cmdOK->SetDefault(true);
    Command1->SetCancel(true);
    cmdSzukaj->onClick = [this] { cmdSzukaj_Click(); };
    cmdOK->onClick = [this] { cmdOK_Click(); };
    Command1->onClick = [this] { Unload(); };
}

void frmImportFirm::Form_Load()
{
    common::CenterInMainWindow(*this, 6540, 3900);
    common::SetButtonCaptions(*this, true);
    cmdOK->SetCaption(QStringLiteral("&OK"));
    common::SetBusyCursor(-1);
}

void frmImportFirm::chkImport_Click(int)
{
    if (applyingRule_)
        return;
    const BoxRule r = ApplyBoxRule(chkImport[0].Value() == forms::vbChecked, chkImport[1].Value() == forms::vbChecked);
    if (!r.message)
        return;
    forms::MsgBox(QStringLiteral("Import wzorów list płac wymaga elementów płacowych"), forms::vbOKOnly);
    applyingRule_ = true;
    chkImport[0].SetValue(forms::vbChecked);
    applyingRule_ = false;
}

void frmImportFirm::cmdSzukaj_Click()
{
    forms::CommonDialog *dialog = frmglowna::IsLoadedNow() ? frmglowna::Instance().CmDialog : nullptr;
    if (!dialog)
        return;
    try {
        dialog->SetCancelError(true);
        dialog->SetInitDir(common::DatabaseFolder);
        dialog->SetDialogTitle(QStringLiteral("Wybierz plik z bazą"));
        dialog->SetFilter(QStringLiteral("Bazy przelewów *.MDB|*.db;*.DB;*.mdb;*.MDB"));
        dialog->SetFlags(forms::CommonDialog::cdlOFNHideReadOnly | forms::CommonDialog::cdlOFNFileMustExist);
        dialog->ShowOpen();
        txtPlik->SetText(dialog->FileName());
    } catch (const vb::VbError &) {
        // cancelled: the path box keeps its text
    }
}

void frmImportFirm::cmdOK_Click()
{
    const QString path = txtPlik->Text().trimmed();
    if (!QFileInfo(path).isFile()) {
        forms::MsgBox(QStringLiteral("Plik: ") + path + QStringLiteral(" - nie istnieje"), forms::vbOKOnly);
        return;
    }
    if (common::SameFile(path, common::CompanyDb.Name())) {
        forms::MsgBox(QStringLiteral("Nie można importować z tej samej firmy"));
        return;
    }
    if (forms::MsgBox(QStringLiteral("Import skasuje wszystkie aktualne dane z wybranych kategorii.\r\nChcesz kontynuować?"),
                      forms::vbYesNo | forms::vbQuestion, QStringLiteral("Uwaga")) != forms::vbYes)
        return;
    ImportujZBazyWin(path);
}

void frmImportFirm::ImportujZBazyWin(const QString &path)
{
    ImportChoice choice;
    choice.firma = chkImport[0].Value() == forms::vbChecked;
    choice.dokumenty = chkImport[1].Value() == forms::vbChecked;
    choice.raporty = chkImport[2].Value() == forms::vbChecked;
    choice.slowniki = chkImport[3].Value() == forms::vbChecked;
    choice.kontrahenci = chkImport[4].Value() == forms::vbChecked;
    common::SetBusyCursor(0);
    common::ImportResult result;
    try {
        std::unique_ptr<common::IOlderCompany> source = common::OpenOlderCompany(path);
        result = domelta::ImportTables(common::CompanyDb, *source, choice);
    } catch (const vb::VbError &e) {
        result.ok = false;
        result.failedStatement = path;
        result.number = e.Number();
        result.error = e.Description();
    }
    common::SetBusyCursor(-1);
    // Registers always exist in the company, so theirs are no sign of a company with data.
    const bool duplicates = std::any_of(result.tablesWithSkips.begin(), result.tablesWithSkips.end(),
                                        [](const QString &t) { return t.compare(QStringLiteral("KASY"), Qt::CaseInsensitive) != 0; });
    if (result.ok && duplicates)
        forms::MsgBox(QStringLiteral("Próbujesz importować do bazy która zawiera jakieś dane.\r\nImport nie będzie w pełni "
                                     "poprawny. Importuj dane do pustej bazy (nowa firma)."),
                      forms::vbCritical);
    forms::MsgBox(ImportOutcomeText(result), result.ok ? forms::vbOKOnly : forms::vbOKOnly | forms::vbExclamation);
    try {
        LoadKasy(common::CompanyDb);
        LoadTresc(common::CompanyDb);
        LoadOperacja(common::CompanyDb);
    } catch (const vb::VbError &) {
        common::ShowTrappedError();
    }
    // The contractor window fills its list afresh at its next opening.
    if (forms::instanceLoaded<frmKontrahenci>())
        frmKontrahenci::Instance().Unload();
    if (frmglowna::IsLoadedNow())
        frmglowna::Instance().LoadFirma();
    Unload();
}

} // namespace domelta
