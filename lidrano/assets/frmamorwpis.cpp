#include "lidrano/assets/frmamorwpis.h"
#include "common/dictionaries.h"
#include "common/fieldcheck.h"
#include "common/formhelpers.h"
#include "common/messages.h"
#include "common/print/amounts.h"
#include "common/print/dispatch.h"
#include "common/print/entry.h"
#include "common/programstate.h"
#include "common/windowsetup.h"
#include "lidrano/assets/karta.h"
#include "lidrano/assets/ksiegowanie.h"
#include "lidrano/books/bookssession.h"
#include "lidrano/ledger/ledgerokna.h"
#include "lidrano/shell/names.h"
#include "platform/forms/dialogs.h"
#include "platform/vb/vbfunc.h"

namespace lidrano {

namespace {

using forms::Kind;
using namespace lidrano::assets;

const forms::ControlRow kControlsFrmamorwpis[] = {
    {Kind::Label, "Label1", -1, "Identyfikator środka trwałego", 120, 90, 2640, 255},
    {Kind::Label, "Label2", -1, "Ostatni nr ewidencyjny:", 2880, 90, 1740, 255},
    {Kind::Label, "lblOstatni", -1, "", 4620, 60, 1920, 285},
    {Kind::ComboBox, "lstobroty", -1, "", 6660, 60, 1455, 315},
    {Kind::Label, "Label3", -1, "Nazwa:", 120, 450, 2580, 255},
    {Kind::TextBox, "txtNazwa", -1, "", 2760, 420, 3780, 285, 50},
    {Kind::Label, "Label4", -1, "Nr ewidencyjny:", 120, 810, 2580, 255},
    {Kind::TextBox, "txtnr_ewid", -1, "", 2760, 780, 1575, 285, 20},
    {Kind::Label, "Label5", -1, "Nr wg KRŚT:", 4440, 810, 1140, 255},
    {Kind::TextBox, "txtnr_krst", -1, "", 5640, 780, 900, 285, 10},
    {Kind::Label, "Label6", -1, "Opis:", 120, 1170, 2580, 255},
    {Kind::TextBox, "txtOpis", -1, "", 2760, 1140, 3780, 285, 50},
    {Kind::Label, "Label7", -1, "Data wprowadzenia do ewidencji:", 120, 1530, 2580, 255},
    {Kind::TextBox, "txtDataWprow", -1, "", 2760, 1500, 1215, 285, 10, "data"},
    {Kind::Label, "Label8", -1, "Data rozpoczęcia amortyzacji:", 120, 1890, 2580, 255},
    {Kind::TextBox, "txtDataRozp", -1, "", 2760, 1860, 1215, 285, 10, "data"},
    {Kind::Label, "Label9", -1, "Stawka amortyzacyjna:", 120, 2250, 2580, 255},
    {Kind::TextBox, "txtStawka", -1, "", 2760, 2220, 1215, 285, 0, "cur"},
    {Kind::Label, "Label10", -1, "%", 4020, 2250, 240, 255},
    {Kind::Label, "Label11", -1, "Metoda obliczania amortyzacji:", 120, 2610, 2580, 255},
    {Kind::OptionButton, "optMetoda", 0, "Liniowa", 2760, 2580, 1140, 285},
    // The frames beside stand above and below this row: "Degresywna" reaches under them.
    {Kind::OptionButton, "optMetoda", 1, "Degresywna", 3960, 2580, 1380, 285},
    {Kind::Label, "Label12", -1, "Współczynnik zwiększający:", 120, 2970, 2580, 255},
    {Kind::TextBox, "txtWspolczynnik", -1, "", 2760, 2940, 1215, 285, 0, "cur"},
    {Kind::Label, "Label13", -1, "Wartość ewidencyjna:", 120, 3330, 2580, 255},
    {Kind::TextBox, "txtWartosc", -1, "", 2760, 3300, 1575, 285, 0, "cur"},
    {Kind::Label, "Label14", -1, "Wart.do obliczeń podatk:", 120, 3690, 2580, 255},
    {Kind::TextBox, "txtWartoscPodat", -1, "", 2760, 3660, 1575, 285, 0, "cur"},
    {Kind::Label, "Label15", -1, "Umorzenie:", 120, 4050, 2580, 255},
    {Kind::TextBox, "txtUmorzenie", -1, "", 2760, 4020, 1575, 285, 0, "cur"},
    {Kind::Frame, "Frame1", -1, "", 4380, 1440, 2220, 1080},
    {Kind::CheckBox, "chkOkresowa", -1, "Amortyzacja okresowa", 60, 120, 2100, 255, 0, "", "Frame1"},
    {Kind::Label, "Label16", -1, "Od dnia:", 60, 450, 720, 255, 0, "", "Frame1"},
    {Kind::TextBox, "txtdata_okres", 0, "", 840, 420, 1140, 285, 10, "data", "Frame1"},
    {Kind::Label, "Label17", -1, "Do dnia:", 60, 780, 720, 255, 0, "", "Frame1"},
    {Kind::TextBox, "txtdata_okres", 1, "", 840, 750, 1140, 285, 10, "data", "Frame1"},
    {Kind::Frame, "Frame2", -1, "", 4380, 2940, 2220, 1080},
    {Kind::CheckBox, "chkBlokada", -1, "Blokada środka trwałego", 60, 120, 2100, 255, 0, "", "Frame2"},
    {Kind::Label, "Label18", -1, "Od dnia:", 60, 450, 720, 255, 0, "", "Frame2"},
    {Kind::TextBox, "txtdata_blokada", 0, "", 840, 420, 1140, 285, 10, "data", "Frame2"},
    {Kind::Label, "Label19", -1, "Do dnia:", 60, 780, 720, 255, 0, "", "Frame2"},
    {Kind::TextBox, "txtdata_blokada", 1, "", 840, 750, 1140, 285, 10, "data", "Frame2"},
    {Kind::CommandButton, "cmdok", -1, "", 6660, 1500, 1455, 375},
    {Kind::CommandButton, "cmdanuluj", -1, "", 6660, 1980, 1455, 375},
    {Kind::CommandButton, "cmdpomoc", -1, "", 6660, 2460, 1455, 375},
    {Kind::CommandButton, "cmdkoniec", -1, "", 6660, 3900, 1455, 375},
};

// A stored hundredths value as the user typed it: 1000 as 10, 250 as 2,5.
QString hundredthsFrmamorwpis(int v) { return KwotaBezZer(vb::Currency::fromRaw(std::int64_t(v) * 100)); }

// A typed rate or coefficient in hundredths (2,5 is 250), rounded; 0 for an empty box.
int toHundredths(forms::TextBox &box)
{
    QString t = box.Text();
    const std::int64_t raw = common::ParseAmount(t).raw();
    const std::int64_t h = raw >= 0 ? (raw + 50) / 100 : -((-raw + 50) / 100);
    return h > 32767 || h < -32768 ? 32767 : int(h);
}

vb::Currency amountOf(forms::TextBox &box)
{
    QString t = box.Text();
    return common::ParseAmount(t);
}

} // namespace

bool frmAmorWpis::IsLoadedNow() { return forms::instanceLoaded<frmAmorWpis>(); }

frmAmorWpis::frmAmorWpis() : Form(QStringLiteral("frmAmorWpis"))
{
    SetMDIChild(true);
    SetMaxButton(false);
    SetCaption(QStringLiteral("Środki trwałe - wprowadzanie"));
    createControls(kControlsFrmamorwpis, int(std::size(kControlsFrmamorwpis)));
    bind(Label1, QStringLiteral("Label1"));
    bind(lblOstatni, QStringLiteral("lblOstatni"));
    bind(txtNazwa, QStringLiteral("txtNazwa"));
    bind(txtnr_ewid, QStringLiteral("txtnr_ewid"));
    bind(txtnr_krst, QStringLiteral("txtnr_krst"));
    bind(txtOpis, QStringLiteral("txtOpis"));
    bind(txtDataWprow, QStringLiteral("txtDataWprow"));
    bind(txtDataRozp, QStringLiteral("txtDataRozp"));
    bind(txtStawka, QStringLiteral("txtStawka"));
    bind(txtWspolczynnik, QStringLiteral("txtWspolczynnik"));
    bind(txtWartosc, QStringLiteral("txtWartosc"));
    bind(txtWartoscPodat, QStringLiteral("txtWartoscPodat"));
    bind(txtUmorzenie, QStringLiteral("txtUmorzenie"));
    bind(optMetoda, QStringLiteral("optMetoda"));
    bind(lstobroty, QStringLiteral("lstobroty"));
    bind(chkOkresowa, QStringLiteral("chkOkresowa"));
    bind(chkBlokada, QStringLiteral("chkBlokada"));
    bind(txtdata_okres, QStringLiteral("txtdata_okres"));
    bind(txtdata_blokada, QStringLiteral("txtdata_blokada"));
    bind(cmdok, QStringLiteral("cmdok"));
    bind(cmdanuluj, QStringLiteral("cmdanuluj"));
    bind(cmdpomoc, QStringLiteral("cmdpomoc"));
    bind(cmdkoniec, QStringLiteral("cmdkoniec"));

    lblOstatni->SetBorderStyle(1);
    for (forms::TextBox *b : {txtDataWprow, txtDataRozp})
        b->SetAlignment(forms::vbCenter);
    txtWspolczynnik->SetAlignment(forms::vbCenter);
    for (forms::TextBox *b : {txtStawka, txtWartosc, txtWartoscPodat, txtUmorzenie})
        b->SetAlignment(forms::vbRightJustify);
    lstobroty->SetStyle(forms::vbComboDropdownList);
    lstobroty->SetBackColor(forms::vbYellow);
    optMetoda[0].SetValue(true);
    cmdanuluj->SetCancel(true);
    // The tagged boxes: their keys, the whole text selected on entry, their check on leaving.
    common::AttachFieldChecks(*this);

    txtDataWprow->onLostFocus = [this] {
        if (txtDataWprow->Tag() == QStringLiteral("1") || common::InputError || vb::Trim(txtDataWprow->Text()).isEmpty())
            return;
        txtDataRozp->SetText(common::FormatDate(PoczatekAmortyzacji(vb::DateValue(vb::Trim(txtDataWprow->Text())))));
    };
    txtStawka->onLostFocus = [this] {
        if (txtStawka->Text() == QStringLiteral("100"))
            txtDataRozp->SetText(txtDataWprow->Text());
    };
    txtWartosc->onLostFocus = [this] {
        if (common::InputError)
            return;
        txtWartosc->SetText(common::FormatCurrency(vb::Variant(amountOf(*txtWartosc))));
        txtWartoscPodat->SetText(txtWartosc->Text());
    };
    for (forms::TextBox *b : {txtWartoscPodat, txtUmorzenie})
        b->onLostFocus = [this, b] {
            if (!common::InputError)
                b->SetText(common::FormatCurrency(vb::Variant(amountOf(*b))));
        };
    cmdok->onClick = [this] { cmdok_Click(); };
    cmdanuluj->onClick = [this] { cmdanuluj_Click(); };
    cmdpomoc->onClick = [] {};
    cmdkoniec->onClick = [this] { Unload(); };
}

void frmAmorWpis::Form_Load()
{
    common::SetUpWindow(*this, {.size = {8340, 5160},
                                .captions = common::ButtonCaptions::Plain,
                                .enter = common::EnterKey::MovesOn,
                                .keys = {{forms::vbKeyF10, [this] { cmdok_Click(); }, nullptr, true}}});
    FillObrotyList(*lstobroty, false, false);
    mode_ = 1;
    loadedId_ = 0;
    WyczyscKarte();
    common::SetBusyCursor(-1);
}

void frmAmorWpis::Tryb(int, const QString &)
{
    if (WindowState() != forms::vbNormal)
        SetWindowState(forms::vbNormal);
    common::ShowOrActivate(*this);
}

void frmAmorWpis::WyczyscKarte()
{
    for (forms::TextBox *b : {txtNazwa, txtnr_ewid, txtnr_krst, txtOpis})
        b->SetText(QString());
    txtDataWprow->SetText(common::FormatDate(common::WorkDate));
    txtDataRozp->SetText(common::FormatDate(common::WorkDate));
    txtStawka->SetText(common::print::FormatKwota(vb::Currency()));
    txtWspolczynnik->SetText(common::print::FormatKwota(vb::Currency::fromUnits(1)));
    optMetoda[0].SetValue(true);
    for (forms::TextBox *b : {txtWartosc, txtWartoscPodat, txtUmorzenie})
        b->SetText(common::ZeroCurrencyText());
    try {
        const QString last = OstatniNrEwid(common::CompanyDb);
        if (!last.isEmpty())
            lblOstatni->SetCaption(last);
    } catch (...) {
        common::ShowTrappedError();
    }
    txtNazwa->SetSelStart(0);
    txtNazwa->SetSelLength(0);
}

void frmAmorWpis::Pokaz(const QString &numer)
{
    mode_ = 2;
    loadedId_ = 0;
    WyczyscKarte();
    std::optional<Srodek> s;
    try {
        s = WczytajSrodek(common::CompanyDb, numer);
    } catch (...) {
        common::ShowTrappedError();
    }
    if (!s) {
        mode_ = 1;
        forms::MsgBox(QStringLiteral("Nie ma środka trwałego o numerze: %1").arg(numer), forms::vbOKOnly | forms::vbInformation,
                      Caption());
        return;
    }
    loadedId_ = s->id;
    txtNazwa->SetText(s->nazwa);
    txtnr_ewid->SetText(s->nrEwid);
    txtnr_krst->SetText(s->nrKrst);
    txtOpis->SetText(s->opis);
    txtDataWprow->SetText(common::FormatDate(s->dataWprowadzenia));
    txtDataRozp->SetText(common::FormatDate(s->dataPoczatku));
    txtStawka->SetText(hundredthsFrmamorwpis(s->stawka));
    txtWspolczynnik->SetText(hundredthsFrmamorwpis(s->wspolczynnik));
    if (s->metoda == 1)
        optMetoda[1].SetValue(true);
    else
        optMetoda[0].SetValue(true);
    txtWartosc->SetText(common::FormatCurrency(vb::Variant(s->wartosc)));
    txtWartoscPodat->SetText(common::FormatCurrency(vb::Variant(s->wartoscPodat)));
    txtUmorzenie->SetText(common::FormatCurrency(vb::Variant(s->umorzenie)));
    if (s->grupa >= 0 && s->grupa < lstobroty->ListCount())
        lstobroty->SetListIndex(s->grupa);
}

bool frmAmorWpis::ZapiszSrodek()
{
    if (common::CheckFormFields(*this))
        return false;
    if (common::CheckRequired({txtNazwa, txtnr_ewid, txtDataWprow}))
        return false;
    Karta k;
    k.loadedId = mode_ == 2 ? loadedId_ : 0;
    k.nazwa = txtNazwa->Text();
    k.nrEwid = txtnr_ewid->Text();
    k.nrKrst = txtnr_krst->Text();
    k.opis = txtOpis->Text();
    k.dataWprowadzenia = vb::DateValue(vb::Trim(txtDataWprow->Text()));
    k.stawka = toHundredths(*txtStawka);
    k.wspolczynnik = toHundredths(*txtWspolczynnik);
    k.degresywna = optMetoda[1].Value();
    k.wartosc = amountOf(*txtWartosc);
    k.wartoscPodat = amountOf(*txtWartoscPodat);
    k.umorzenie = amountOf(*txtUmorzenie);
    k.grupa = lstobroty->ListIndex();
    common::SetBusyCursor(0);
    KartaZapis saved;
    try {
        saved = ZapiszKarte(common::CompanyDb, k);
    } catch (...) {
        common::SetBusyCursor(-1);
        common::ShowTrappedError();
        return false;
    }
    common::SetBusyCursor(-1);
    if (!saved.ok())
        return false;
    lastSaved_ = saved.srodek.nrEwid;
    // The internal document of a one-off write-off, once the write-off is stored.
    const vb::Currency v = DoGrosza(k.wartoscPodat);
    if (saved.jednorazowy && v >= vb::Currency()) {
        lidrano::Books().DwNumber =
            forms::InputBox(QStringLiteral("Czy wydrukować DW nr: "), QStringLiteral("Numer DW"),
                            QStringLiteral("1/%1/AMORT/00").arg(k.dataWprowadzenia.month()));
        lidrano::Books().DocumentDate = k.dataWprowadzenia;
        // The box asks whether to print: "Anuluj" (no number) prints nothing.
        if (!lidrano::Books().DwNumber.isEmpty())
            common::print::DrukujWydruk(printkey::dw4, vb::Variant(common::FormatCurrency(vb::Variant(v))));
    }
    mode_ = 1;
    loadedId_ = 0;
    WyczyscKarte();
    return true;
}

void frmAmorWpis::cmdok_Click()
{
    if (!ZapiszSrodek())
        return;
    // The acceptance document OT of the asset saved, once its print-out is there.
    if (common::print::HasPrintBody(printkey::amor_OT))
        common::print::DrukujWydruk(printkey::amor_OT, vb::Variant(lastSaved_), common::print::CelUstawiony);
    WyczyscKarte();
}

void frmAmorWpis::cmdanuluj_Click()
{
    // Cleared, the card is a new asset again: a save never writes the asset loaded before.
    mode_ = 1;
    loadedId_ = 0;
    WyczyscKarte();
}

} // namespace lidrano
