#include "lidrano/exchange/frmimport_m.h"
#include "common/formhelpers.h"
#include "common/importfirmy.h"
#include "common/messages.h"
#include "common/programstate.h"
#include "common/settings.h"
#include "platform/vb/format.h"
#include "common/uihooks.h"
#include "common/windowsetup.h"
#include "lidrano/books/bookscontext.h"
#include "lidrano/exchange/importzakupy.h"
#include "lidrano/registers/ledgerposter.h"
#include "platform/dao/jetfile.h"
#include "platform/registry/registry.h"
#include "platform/vb/error.h"
#include "platform/vb/vbfunc.h"

namespace lidrano {

using forms::Kind;

namespace {

const QString kTytul = QStringLiteral("Import z programu fakturowego");

const forms::ControlRow kControls[] = {
    {Kind::PictureBox, "kartka", 0, "", 120, 120, 6645, 3735},
    {Kind::PictureBox, "kartka", 1, "", 120, 120, 6645, 3735},
    {Kind::PictureBox, "kartka", 2, "", 120, 120, 6645, 3735},
    {Kind::Label, "Label1", -1, "Witaj w kreatorze importu", 120, 240, 6375, 375, 0, "", "kartka(0)"},
    {Kind::Label, "Label2", -1, "Kreator w prosty sposób zaimportuje dokumenty z programu fakturowo-magazynowego.", 120, 960,
     6375, 495, 0, "", "kartka(0)"},
    {Kind::Label, "Label3", -1, "Z jakiej firmy importujemy:", 120, 120, 6375, 315, 0, "", "kartka(1)"},
    {Kind::Label, "Label7", -1, "Z bazy    (podaj pełną scieżkę dostępu...)", 120, 600, 6375, 255, 0, "", "kartka(1)"},
    {Kind::TextBox, "txtPlik", -1, "", 120, 900, 5055, 315, 0, "", "kartka(1)"},
    {Kind::CommandButton, "cmdSzukaj", -1, "&Szukaj", 5280, 870, 1155, 375, 0, "", "kartka(1)"},
    {Kind::OptionButton, "opt_Co", 0, "Dokumenty zakupu", 120, 1440, 3000, 255, 0, "", "kartka(1)"},
    {Kind::OptionButton, "opt_Co", 1, "Dokumenty sprzedaży", 120, 1800, 3000, 255, 0, "", "kartka(1)"},
    {Kind::CheckBox, "chkTylkoVat", -1, "Zapis tylko do ewidencji VAT", 120, 2280, 4000, 255, 0, "", "kartka(1)"},
    {Kind::Label, "Label5", -1, "Zakres dat", 120, 120, 6375, 315, 0, "", "kartka(2)"},
    {Kind::Frame, "Frame1", -1, "Zakres dat:", 120, 480, 6375, 1695, 0, "", "kartka(2)"},
    {Kind::OptionButton, "optdata", 0, "Rok", 120, 300, 1335, 255, 0, "", "Frame1"},
    {Kind::ComboBox, "lstrok", -1, "", 1560, 270, 1455, 315, 0, "", "Frame1"},
    {Kind::OptionButton, "optdata", 1, "Miesiąc", 120, 720, 1335, 255, 0, "", "Frame1"},
    {Kind::ComboBox, "lstmiesiac", -1, "", 1560, 690, 1935, 315, 0, "", "Frame1"},
    {Kind::OptionButton, "optdata", 2, "Od dnia", 120, 1140, 1335, 255, 0, "", "Frame1"},
    {Kind::TextBox, "dataod", -1, "", 1560, 1110, 1335, 315, 10, "", "Frame1"},
    {Kind::Label, "Label6", -1, "do dnia", 3000, 1140, 735, 255, 0, "", "Frame1"},
    {Kind::TextBox, "datado", -1, "", 3840, 1110, 1335, 315, 10, "", "Frame1"},
    {Kind::Label, "lblimport", -1, "Importuję dokumenty", 120, 2280, 6375, 375, 0, "", "kartka(2)"},
    {Kind::Label, "lbliledok", -1, "", 120, 2760, 6375, 735, 0, "", "kartka(2)"},
    {Kind::CommandButton, "cmdpomoc", -1, "&Pomoc", 120, 4020, 1215, 375},
    {Kind::CommandButton, "cmdanuluj", -1, "&Anuluj", 1440, 4020, 1215, 375},
    {Kind::CommandButton, "cmdwstecz", -1, "< &Wstecz", 2880, 4020, 1215, 375},
    {Kind::CommandButton, "cmddalej", -1, "&Dalej >", 4200, 4020, 1215, 375},
    {Kind::CommandButton, "cmdwykonaj", -1, "&Wykonaj", 5520, 4020, 1215, 375},
    {Kind::CommonDialog, "cmdialog", -1, "", 0, 0, 0, 0},
};

} // namespace

frmimport_m::frmimport_m() : Form(QStringLiteral("frmimport_m"))
{
    SetMDIChild(true);
    SetMaxButton(false);
    SetCaption(kTytul);
    createControls(kControls, int(std::size(kControls)));
    for (int i = 0; i < 3; ++i) {
        kartka[i] = ctl<forms::PictureBox>(QStringLiteral("kartka"), i);
        optdata[i] = ctl<forms::OptionButton>(QStringLiteral("optdata"), i);
        // One page of the wizard at a time: the later pages wait hidden for their step (the
        // last one, made last, would otherwise lie over the first).
        kartka[i]->SetVisible(i == 0);
    }
    for (int i = 0; i < 2; ++i)
        opt_Co[i] = ctl<forms::OptionButton>(QStringLiteral("opt_Co"), i);
    bind(txtPlik, QStringLiteral("txtPlik"));
    bind(dataod, QStringLiteral("dataod"));
    bind(datado, QStringLiteral("datado"));
    bind(cmdSzukaj, QStringLiteral("cmdSzukaj"));
    bind(cmdpomoc, QStringLiteral("cmdpomoc"));
    bind(cmdanuluj, QStringLiteral("cmdanuluj"));
    bind(cmdwstecz, QStringLiteral("cmdwstecz"));
    bind(cmddalej, QStringLiteral("cmddalej"));
    bind(cmdwykonaj, QStringLiteral("cmdwykonaj"));
    bind(chkTylkoVat, QStringLiteral("chkTylkoVat"));
    bind(lstrok, QStringLiteral("lstrok"));
    bind(lstmiesiac, QStringLiteral("lstmiesiac"));
    bind(lblimport, QStringLiteral("lblimport"));
    bind(lbliledok, QStringLiteral("lbliledok"));
    bind(cmdialog, QStringLiteral("cmdialog"));
    lstrok->SetStyle(forms::vbComboDropdownList);
    lstmiesiac->SetStyle(forms::vbComboDropdownList);
    lblimport->SetForeColor(0x0000FF);
    lblimport->SetFontBold(true);
    lbliledok->SetForeColor(0xFF0000);
    lbliledok->SetFontBold(true);
    opt_Co[0]->SetValue(true);
    optdata[0]->SetValue(true);
    cmddalej->SetDefault(true);
    for (forms::OptionButton *o : optdata)
        o->onClick = [this] { okresy(); };
    cmddalej->onClick = [this] { Krok(krok_, krok_ + 1); };
    cmdwstecz->onClick = [this] { Krok(krok_, krok_ - 1); };
    cmdwykonaj->onClick = [this] { wykonaj(); };
    cmdanuluj->onClick = [this] { Unload(); };
    cmdSzukaj->onClick = [this] {
        cmdialog->SetCancelError(true);
        cmdialog->SetDialogTitle(QStringLiteral("Wybierz plik z bazą"));
        cmdialog->SetFilter(QStringLiteral("Bazy magazynu *.MDB|*.MDB"));
        cmdialog->SetFilterIndex(0);
        cmdialog->SetInitDir(common::DatabaseFolder);
        cmdialog->SetFlags(4108);
        try {
            cmdialog->ShowOpen();
            txtPlik->SetText(cmdialog->FileName());
        } catch (const vb::VbError &) {
            // Cancelled: the typed path stays.
        }
    };
}

void frmimport_m::Form_Load()
{
    common::SetUpWindow(*this, {.size = {6990, 4860}, .captions = common::ButtonCaptions::Plain});
    common::FillYearCombo(*lstrok);
    common::FillMonthCombo(*lstmiesiac, false);
    dataod->SetText(vb::Format(common::WorkDate, QStringLiteral("dd-mm-yyyy")));
    datado->SetText(vb::Format(common::WorkDate, QStringLiteral("dd-mm-yyyy")));
    okresy();
    krok_ = 2;
    Krok(2, 1);
    common::SetBusyCursor(-1);
}

void frmimport_m::Form_Unload(int &)
{
    // The source is released however the wizard closes.
    if (baza_.IsOpen())
        baza_.Close();
}

void frmimport_m::okresy()
{
    lstrok->SetEnabled(optdata[0]->Value());
    lstmiesiac->SetEnabled(optdata[1]->Value());
    dataod->SetEnabled(optdata[2]->Value());
    datado->SetEnabled(optdata[2]->Value());
}

void frmimport_m::Krok(int z, int doKroku)
{
    if (doKroku < 1 || doKroku > 3)
        return;
    if (doKroku == 2 && z == 3) {
        if (baza_.IsOpen())
            baza_.Close();
    } else if (doKroku == 3 && !SprawdzBaze()) {
        return;
    }
    cmdwstecz->SetEnabled(doKroku > 1);
    cmddalej->SetEnabled(doKroku < 3);
    cmdwykonaj->SetEnabled(doKroku == 3);
    if (doKroku == 3)
        cmdanuluj->SetCaption(QStringLiteral("&Koniec"));
    SetCaption(kTytul + QStringLiteral(" - krok %1 z 3").arg(doKroku));
    kartka[z - 1]->SetVisible(false);
    kartka[doKroku - 1]->SetVisible(true);
    lblimport->SetVisible(false);
    krok_ = doKroku;
}

bool frmimport_m::SprawdzBaze()
{
    plik_ = txtPlik->Text().trimmed();
    const QString problem = common::SprawdzPlikImportu(plik_, common::CompanyDb.Name());
    if (!problem.isEmpty()) {
        forms::MsgBox(problem, forms::vbOKOnly, common::ProgramTitle());
        return false;
    }
    try {
        baza_ = dao::OpenSourceDatabase(plik_);
    } catch (const vb::VbError &e) {
        // The reason goes with the refusal: a damaged file is told so, naming it.
        forms::MsgBox(QStringLiteral("Nie mogę otworzyć bazy - ") + plik_ + QStringLiteral("\n") + e.Description(),
                      forms::vbOKOnly | forms::vbExclamation, QStringLiteral("Błąd"));
        return false;
    }
    return true;
}

std::optional<OkresImportu> frmimport_m::Okres() const
{
    OkresImportu o;
    o.rok = lstrok->Text().toInt();
    o.miesiac = lstmiesiac->ListIndex() + 1;
    if (optdata[0]->Value())
        o.rodzaj = OkresImportu::Rok;
    else if (optdata[1]->Value())
        o.rodzaj = OkresImportu::Miesiac;
    else {
        o.rodzaj = OkresImportu::OdDo;
        if (!vb::IsDate(dataod->Text()) || !vb::IsDate(datado->Text()))
            return std::nullopt;
        o.od = vb::DateValue(dataod->Text());
        o.do_ = vb::DateValue(datado->Text());
    }
    return o;
}

void frmimport_m::wykonaj()
{
    const std::optional<OkresImportu> okres = Okres();
    if (!okres) {
        forms::MsgBox(QStringLiteral("Podaj daty okresu w postaci DD-MM-RRRR."), forms::vbOKOnly | forms::vbExclamation,
                      common::ProgramTitle());
        return;
    }
    common::SetBusyCursor(0);
    lblimport->SetVisible(true);
    BooksContext ctx = BooksContext::FromProgramState();
    KsiegaPoster ksiega(ctx);
    const ImportOpcje opcje{chkTylkoVat->Value() == forms::vbChecked, StawkaRyczaltuUstawien()};
    ImportWynik w;
    try {
        if (opt_Co[0]->Value())
            w = ImportujZakupy(CzytajZakupy(baza_, *okres, ctx.taxYear), opcje, ctx, ksiega);
        else
            w = ImportujSprzedaz(CzytajSprzedaz(baza_, *okres, ctx.taxYear), opcje, ctx, ksiega);
    } catch (const vb::VbError &e) {
        w.blad = e.Description();
    }
    lblimport->SetVisible(false);
    common::SetBusyCursor(-1);
    lbliledok->SetCaption(KomunikatImportu(w));
    if (!w.blad.isEmpty() || !w.pominiete.isEmpty())
        forms::MsgBox(KomunikatImportu(w), forms::vbOKOnly | forms::vbExclamation, common::ProgramTitle());
}

QString StawkaRyczaltuUstawien()
{
    static const char *const rates[] = {"3 %", "5,5 %", "8,5 %", "10 %", "12 %", "12,5 %", "14 %", "15 %", "17 %"};
    bool ok = false;
    const int i = vb::GetSetting(common::CurrentProgram().registryApp, QString::fromLatin1(common::LoadSection),
                                 QStringLiteral("RyczaltStawka"), 1)
                      .trimmed()
                      .toInt(&ok);
    return ok && i >= 0 && i < 9 ? QString::fromUtf8(rates[i]) : QString::fromUtf8(rates[1]);
}

} // namespace lidrano
