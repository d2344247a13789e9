#include "common/frmimportfirm.h"

#include "common/formhelpers.h"
#include "common/messages.h"
#include "common/programstate.h"
#include "common/windowsetup.h"
#include "platform/forms/dialogs.h"
#include "platform/vb/error.h"
#include <QFileInfo>

namespace common {

using forms::Kind;

ImportFirmWindow::ImportFirmWindow(const ImportWindowLayout &layout)
    : Form(QStringLiteral("frmImportFirm")), fileFilter_(QString::fromUtf8(layout.fileFilter)),
      boxCount_(int(layout.boxes.size()))
{
    SetMDIChild(true);
    SetMinButton(false);
    SetMaxButton(false);
    std::vector<forms::ControlRow> rows = {
        {Kind::Label, "Label1", -1, "Z bazy    (podaj pełną scieżkę dostępu...)", 120, 120, 5000, 255},
        {Kind::TextBox, "txtPlik", -1, "", 120, 400, 4800, 285},
        {Kind::CommandButton, "cmdSzukaj", -1, "&Szukaj", 5040, 380, 1215, 330},
        {Kind::Frame, "Frame1", 0, layout.frameCaption, 120, 840, 4800, layout.frameHeight},
    };
    for (int i = 0; i < boxCount_; ++i)
        rows.push_back({Kind::CheckBox, "chkImport", i, layout.boxes[std::size_t(i)], 120, 260.0 + 300 * i, 4400, 255, 0, "",
                        "Frame1(0)"});
    rows.push_back({Kind::CommandButton, "cmdOK", -1, "&OK", 5040, 900, 1215, 375});
    rows.push_back({Kind::CommandButton, "Command1", -1, "&Anuluj", 5040, 1380, 1215, 375});
    rows.push_back({Kind::Label, "Label2", -1, "UWAGA! Po zaimportowaniu danych należy ponownie otworzyć daną firmę.", 120,
                    layout.noteTop, 6100, 500});
    createControls(rows.data(), int(rows.size()));
    SetCaption(QStringLiteral("Import danych z poprzedniej wersji"));
    bind(Label1, QStringLiteral("Label1"));
    bind(Label2, QStringLiteral("Label2"));
    bind(txtPlik, QStringLiteral("txtPlik"));
    bind(cmdSzukaj, QStringLiteral("cmdSzukaj"));
    bind(cmdOK, QStringLiteral("cmdOK"));
    bind(Command1, QStringLiteral("Command1"));
    Frame1 = static_cast<forms::Frame *>(control(QStringLiteral("Frame1"), 0));
    bind(chkImport, QStringLiteral("chkImport"));
    for (int i = 0; i < boxCount_; ++i)
        chkImport[i].SetValue(forms::vbChecked);
    Label2->SetForeColor(0x0000FF);
    Label2->SetFontBold(true);
    Label2->SetAlignment(forms::vbCenter);
    cmdOK->SetDefault(true);
    Command1->SetCancel(true);
    cmdSzukaj->onClick = [this] { cmdSzukaj_Click(); };
    cmdOK->onClick = [this] { cmdOK_Click(); };
    Command1->onClick = [this] { Unload(); };
}

void ImportFirmWindow::Form_Load()
{
    SetUpWindow(*this, {.size = {6540, 3900}, .captions = ButtonCaptions::WithNewDelete});
    cmdOK->SetCaption(QStringLiteral("&OK"));
    SetBusyCursor(-1);
}

void ImportFirmWindow::cmdSzukaj_Click()
{
    forms::CommonDialog *dialog = FileDialog();
    if (!dialog)
        return;
    try {
        dialog->SetCancelError(true);
        dialog->SetInitDir(DatabaseFolder);
        dialog->SetDialogTitle(QStringLiteral("Wybierz plik z bazą"));
        dialog->SetFilter(fileFilter_);
        dialog->SetFlags(forms::CommonDialog::cdlOFNHideReadOnly | forms::CommonDialog::cdlOFNFileMustExist);
        dialog->ShowOpen();
        txtPlik->SetText(dialog->FileName());
    } catch (const vb::VbError &) {
        // cancelled: the path box keeps its text
    }
}

void ImportFirmWindow::cmdOK_Click()
{
    const QString path = txtPlik->Text().trimmed();
    if (!QFileInfo(path).isFile()) {
        forms::MsgBox(QStringLiteral("Plik: ") + path + QStringLiteral(" - nie istnieje"), forms::vbOKOnly);
        return;
    }
    if (SameFile(path, CompanyDb.Name())) {
        forms::MsgBox(QStringLiteral("Nie można importować z tej samej firmy"));
        return;
    }
    if (forms::MsgBox(QStringLiteral("Import skasuje wszystkie aktualne dane z wybranych kategorii.\r\nChcesz kontynuować?"),
                      forms::vbYesNo | forms::vbQuestion, QStringLiteral("Uwaga")) != forms::vbYes)
        return;
    RunImport(path);
}

void ImportFirmWindow::RunImport(const QString &path)
{
    std::vector<bool> checked;
    for (int i = 0; i < boxCount_; ++i)
        checked.push_back(chkImport[i].Value() == forms::vbChecked);
    SetBusyCursor(0);
    ImportResult result;
    try {
        std::unique_ptr<IOlderCompany> source = OpenOlderCompany(path);
        result = ImportTables(CompanyDb, *source, TablesOf(checked));
    } catch (const vb::VbError &e) {
        result.ok = false;
        result.failedStatement = path;
        result.number = e.Number();
        result.error = e.Description();
    }
    SetBusyCursor(-1);
    ReportOutcome(result);
    AfterImport();
    Unload();
}

} // namespace common
