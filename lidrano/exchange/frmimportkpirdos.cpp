#include "lidrano/exchange/frmimportkpirdos.h"
#include "common/formhelpers.h"
#include "common/messages.h"
#include "common/programstate.h"
#include "common/uihooks.h"
#include "common/windowsetup.h"
#include "lidrano/exchange/dosslowniki.h"
#include "platform/vb/error.h"
#include <QDir>
#include <QFileInfo>

namespace lidrano {

using forms::Kind;

namespace {

const QString kTytulFrmimportkpirdos = QStringLiteral("Import danych z Lidrano dla DOS- ");

const forms::ControlRow kControlsFrmimportkpirdos[] = {
    {Kind::Label, "lblco", -1, "", 1800, 120, 5805, 315},
    {Kind::PictureBox, "kartka", 0, "", 1800, 480, 5805, 2295},
    {Kind::PictureBox, "kartka", 1, "", 1800, 480, 5805, 2295},
    {Kind::PictureBox, "kartka", 2, "", 1800, 480, 5805, 2295},
    {Kind::Label, "Label3", -1,
     "Kreator przejmie podstawowe dane programu Lidrano dla DOS. Struktury danych obu programów bardzo się różnią, "
     "dlatego przejmowane są tylko dane podstawowe: kontrahenci i słowniki zakupu i sprzedaży.",
     0, 0, 5700, 975, 0, "", "kartka(0)"},
    {Kind::Label, "Label1", -1, "UWAGA: Po zakończeniu importu proszę wyjść z programu i uruchomić go ponownie.", 0, 1080, 5700,
     495, 0, "", "kartka(0)"},
    {Kind::Label, "Label2", -1, "Kliknij w klawisz DALEJ", 0, 1800, 5700, 255, 0, "", "kartka(0)"},
    {Kind::Label, "lbl", -1, "Ścieżka dostępu do baz:", 0, 120, 5700, 255, 0, "", "kartka(1)"},
    {Kind::Label, "lblkatalogzrodlowy", -1, "", 0, 480, 5700, 315, 0, "", "kartka(1)"},
    {Kind::CommandButton, "cmdszukaj", -1, "&Szukaj", 4440, 960, 1215, 375, 0, "", "kartka(1)"},
    {Kind::Label, "Label4", -1, "Wykonywana operacja:", 0, 120, 5700, 255, 0, "", "kartka(2)"},
    {Kind::Label, "lblstatus", -1, "", 0, 420, 5700, 735, 0, "", "kartka(2)"},
    {Kind::CommandButton, "cmdkoniec", -1, "&Zamknij", 120, 3000, 1215, 375},
    {Kind::CommandButton, "cmdwstecz", -1, "<< &Wstecz", 4980, 3000, 1215, 375},
    {Kind::CommandButton, "cmddalej", -1, "&Dalej >>", 6300, 3000, 1215, 375},
    {Kind::CommonDialog, "cmdialog", -1, "", 0, 0, 0, 0},
};

} // namespace

frmimportKPIRDos::frmimportKPIRDos() : Form(QStringLiteral("frmimportKPIRDos"))
{
    SetMDIChild(true);
    SetBorderStyle(forms::vbFixedDialog);
    SetMinButton(false);
    SetMaxButton(false);
    SetCaption(kTytulFrmimportkpirdos);
    createControls(kControlsFrmimportkpirdos, int(std::size(kControlsFrmimportkpirdos)));
    for (int i = 0; i < 3; ++i)
        kartka[i] = ctl<forms::PictureBox>(QStringLiteral("kartka"), i);
    bind(lblco, QStringLiteral("lblco"));
    bind(lblkatalogzrodlowy, QStringLiteral("lblkatalogzrodlowy"));
    bind(lblstatus, QStringLiteral("lblstatus"));
    bind(cmdszukaj, QStringLiteral("cmdszukaj"));
    bind(cmdkoniec, QStringLiteral("cmdkoniec"));
    bind(cmdwstecz, QStringLiteral("cmdwstecz"));
    bind(cmddalej, QStringLiteral("cmddalej"));
    bind(cmdialog, QStringLiteral("cmdialog"));
    lblco->SetFontBold(true);
    lblco->SetForeColor(0x800000);
    cmddalej->SetDefault(true);
    cmdkoniec->SetCancel(true);
    cmddalej->onClick = [this] { UstawKrok(krok_, krok_ + 1); };
    cmdwstecz->onClick = [this] { UstawKrok(krok_, krok_ - 1); };
    cmdkoniec->onClick = [this] { Unload(); };
    cmdszukaj->onClick = [this] { szukaj(); };
}

void frmimportKPIRDos::Form_Load()
{
    common::SetUpWindow(*this, {.size = {7785, 3855}});
    krok_ = 2;
    UstawKrok(2, 1);
    common::SetBusyCursor(-1);
}

void frmimportKPIRDos::UstawKrok(int z, int na)
{
    if (na < 1 || na > 4)
        return;
    if (na >= 3 && lblkatalogzrodlowy->Caption().isEmpty()) {
        forms::MsgBox(QStringLiteral("Nie podałeś katalogu z bazami"), forms::vbOKOnly | forms::vbExclamation,
                      QStringLiteral("Brak danych"));
        return;
    }
    SetCaption(kTytulFrmimportkpirdos.left(kTytulFrmimportkpirdos.indexOf(u'-') + 1) + QStringLiteral(" krok %1 z 4").arg(na));
    (void)z;
    for (forms::PictureBox *k : kartka)
        k->SetVisible(false);
    static const char *const naglowki[] = {"Witaj w Imporcie baz danych z Lidrano dla DOS.", "Podaj katalog z bazami Lidrano dla DOS",
                                           "Podaj plik z bazą Windows", "Wykonywanie importu."};
    lblco->SetCaption(QString::fromUtf8(naglowki[na - 1]));
    cmdwstecz->SetEnabled(na == 2 || na == 3);
    cmddalej->SetEnabled(na < 4);
    if (na == 3)
        lblkatalogzrodlowy->SetCaption(plik_);
    if (na == 2)
        lblkatalogzrodlowy->SetCaption(katalog_);
    kartka[na == 1 ? 0 : (na == 4 ? 2 : 1)]->SetVisible(true);
    krok_ = na;
    if (na == 4)
        ImportujSlownikiDos();
}

void frmimportKPIRDos::szukaj()
{
    const bool folder = krok_ == 2;
    cmdialog->SetCancelError(true);
    cmdialog->SetDialogTitle(folder ? QStringLiteral("Wskaż plik *.dbf") : QStringLiteral("Wskaż plik *.MDB"));
    cmdialog->SetFilter(folder ? QStringLiteral("*.DBF|*.DBF") : QStringLiteral("*.MDB|*.MDB"));
    cmdialog->SetInitDir(folder ? common::BaseFolder : common::DatabaseFolder);
    cmdialog->SetFilterIndex(0);
    cmdialog->SetFileName(QString());
    try {
        cmdialog->ShowOpen();
    } catch (const vb::VbError &) {
        return;   // cancelled: nothing changes
    }
    if (folder) {
        // Any file of the folder picks the folder.
        katalog_ = QFileInfo(cmdialog->FileName()).absolutePath() + QLatin1Char('/');
        lblkatalogzrodlowy->SetCaption(katalog_);
    } else {
        plik_ = cmdialog->FileName();
        lblkatalogzrodlowy->SetCaption(plik_);
    }
}

void frmimportKPIRDos::ImportujSlownikiDos()
{
    lblstatus->SetCaption(QStringLiteral("Otwieram bazy..."));
    std::optional<dao::DbfFolder> zrodlo;
    try {
        zrodlo.emplace(katalog_);
    } catch (const vb::VbError &) {
        forms::MsgBox(QStringLiteral("Błąd podczas próby otwarcia bazy źródłowej."), forms::vbOKOnly | forms::vbExclamation,
                      QStringLiteral("Błąd"));
        return;
    }
    // The company the program has open is not taken: the wizard writes a file no one uses.
    const QString cel = QFileInfo(plik_).canonicalFilePath();
    dao::Database db;
    try {
        if (cel.isEmpty() || cel == QFileInfo(common::CompanyDb.Name()).canonicalFilePath())
            vb::raise(dao::err::FileLocked);
        db = dao::DBEngine::Workspaces(0).OpenDatabase(plik_, true);
    } catch (const vb::VbError &) {
        forms::MsgBox(QStringLiteral("Błąd podczas próby otwarcia bazy docelowej."), forms::vbOKOnly | forms::vbExclamation,
                      QStringLiteral("Błąd"));
        return;
    }
    common::SetBusyCursor(0);
    lblstatus->SetCaption(QStringLiteral("Importuje kontrahentów i słowniki..."));
    const WynikSlownikowDos w = lidrano::ImportujSlownikiDos(*zrodlo, db);
    db.Close();
    common::SetBusyCursor(-1);
    if (!w.blad.isEmpty()) {
        lblstatus->SetCaption(QStringLiteral("Import nie został wykonany."));
        forms::MsgBox(QStringLiteral("Import nie został wykonany, nic nie zapisano.\n") + w.blad, forms::vbOKOnly | forms::vbExclamation,
                      QStringLiteral("Błąd"));
        return;
    }
    lblstatus->SetCaption(QStringLiteral("Koniec importu: kontrahenci %1, słownik zakupu %2, słownik sprzedaży %3.")
                              .arg(w.kontrahenci)
                              .arg(w.zakupy)
                              .arg(w.sprzedaz));
}

} // namespace lidrano
