#include "lidrano/jpk/frm_jpk.h"
#include "common/dbhelpers.h"
#include "common/fieldcheck.h"
#include "common/formhelpers.h"
#include "common/messages.h"
#include "common/money.h"
#include "common/print/entry.h"
#include "common/print/session.h"
#include "common/programstate.h"
#include "common/session.h"
#include "lidrano/jpk/firma.h"
#include "lidrano/jpk/frm_jpk_etykiety.h"
#include "lidrano/jpk/jpkvat_polecenia.h"
#include "lidrano/jpk/obliczenie.h"
#include "lidrano/jpk/plik.h"
#include "lidrano/jpk/rejestry.h"
#include "lidrano/jpk/xmlpisarz.h"
#include "lidrano/jpk/zapis.h"
#include "lidrano/jpk/zapisplikow.h"
#include "lidrano/registers/registersave.h"
#include "lidrano/shell/okna.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/tabs.h"
#include "platform/vb/vbfunc.h"
#include <QDir>
#include <QFileInfo>
#include <cstring>

namespace lidrano::jpk {

namespace {

using forms::Kind;

// Where the field boxes stand: the frame, the column, the top of the row and its height. The
// first tab has rows of one height; on the second a caption of three lines gets a taller row.
struct Miejsce {
    const char *ramka;
    int kolumna;
    double gora, wysokosc;
};

double wysokoscWiersza(int n) { return n <= 35 ? 720 : std::strlen(EtykietaPola(n)) > 140 ? 620 : 500; }

Miejsce miejscePola(int n)
{
    if (n <= 35)
        return {"Frame1", (n - 10) / 13, 240 + ((n - 10) % 13) * 720.0, 720};
    const int pierwszy = n <= 53 ? 36 : 54;   // 54-69, P_61 in the place of 61
    double gora = 240;
    for (int k = pierwszy; k < n; ++k)
        gora += wysokoscWiersza(k);
    return {"Frame2", n <= 53 ? 0 : 1, gora, wysokoscWiersza(n)};
}

constexpr double LewaKolumny[] = {120, 7740};
constexpr double SzerokoscEtykiety = 5900;

std::vector<forms::ControlRow> kontrolki()
{
    std::vector<forms::ControlRow> rows = {
        {Kind::Label, "lblRodzaj", -1, "Rodzaj:", 120, 150, 700, 255},
        {Kind::OptionButton, "opt_typ", 0, "JPK_V7M", 840, 120, 1300, 285},
        {Kind::OptionButton, "opt_typ", 1, "JPK_V7K", 2200, 120, 1300, 285},
        {Kind::Label, "lblRok", -1, "Rok:", 3700, 150, 500, 255},
        {Kind::ComboBox, "lst_ROK_VAT", -1, "", 4200, 120, 1000, 315},
        {Kind::Label, "lab_miesiac", -1, "Miesiąc:", 5400, 150, 900, 255},
        {Kind::ComboBox, "lst_MIES_VAT", -1, "", 6300, 120, 1900, 315},
        {Kind::Label, "lab_kwartal", -1, "Kwartał:", 5400, 150, 900, 255},
        {Kind::ComboBox, "lst_KWART_VAT", -1, "", 6300, 120, 900, 315},
        {Kind::Label, "lblKwartMies", -1, "Miesiąc z kwartału:", 7400, 150, 1800, 255},
        {Kind::ComboBox, "lst_Kwart_Mies_VAT", -1, "", 9200, 120, 1900, 315},
        {Kind::CheckBox, "chkDeklaracjaEwidencja", -1, "Generuj ewidencję i deklarację", 11300, 120, 3600, 285},
        {Kind::Label, "lblCel", -1, "Cel złożenia:", 120, 630, 1300, 255},
        {Kind::ComboBox, "lst_cel", -1, "", 1440, 600, 2600, 315},
        {Kind::ComboBox, "lstCzescKorekty", -1, "", 4200, 600, 4600, 315},
        {Kind::Label, "lblCzynnosci", -1, "Dodatkowe czynności, o których mowa w:", 120, 1080, 3900, 255},
        {Kind::CheckBox, "Check1", -1, "art. 119 ustawy", 4100, 1050, 1800, 285},
        {Kind::CheckBox, "Check2", -1, "art. 120 ust. 4 lub 5 ustawy", 6000, 1050, 2900, 285},
        {Kind::CheckBox, "Check3", -1, "art. 122 ustawy", 9000, 1050, 1800, 285},
        {Kind::CheckBox, "Check4", -1, "art. 136 ustawy", 10900, 1050, 1800, 285},
        {Kind::CheckBox, "Check5", -1, "art. 108d", 12800, 1050, 1400, 285},
        {Kind::SSTab, "SSTab1", -1, "JPK_V7M/K|JPK_V7M/K - cd.", 120, 1500, 15600, 10200},
        {Kind::Frame, "Frame1", -1, "", 60, 400, 15460, 9700, 0, "", "SSTab1:0"},
        {Kind::Frame, "Frame2", -1, "", 60, 400, 15460, 9700, 0, "", "SSTab1:1"},
        {Kind::CommandButton, "cmdoblicz", -1, "Pokaż dane", 120, 11850, 1800, 375},
        {Kind::CommandButton, "cmdPlikJPK", -1, "Zapisz plik JPK", 2040, 11850, 2200, 375},
        {Kind::CommandButton, "cmdDrukujVAT7", -1, "Drukuj", 4360, 11850, 1500, 375},
        {Kind::CommandButton, "cmdkoniec", -1, "", 14220, 11850, 1500, 375},
    };
    for (int n = PierwszePole; n <= 69; ++n) {
        const Miejsce m = miejscePola(n);
        const double x = LewaKolumny[m.kolumna], y = m.gora;
        rows.push_back({Kind::Label, "lblKwota", n, EtykietaPola(n), x, y, SzerokoscEtykiety, m.wysokosc - 40, 0, "", m.ramka});
        const double by = y - 15;   // beside the caption's first line
        if (n == 61)
            rows.push_back({Kind::TextBox, "txtRodzajPrzyszlego", -1, "", x + 6000, by, 1500, 285, 30, "", m.ramka});
        else
            rows.push_back({Kind::TextBox, "txtKwota", n, "", x + 6000, by, 1500, 285, 15, "cur", m.ramka});
    }
    const double y = miejscePola(69).gora + 500;
    rows.push_back({Kind::Label, "lblORDZU", -1, "P_ORDZU Uzasadnienie przyczyn złożenia korekty", LewaKolumny[1], y, 2800, 480,
                    0, "", "Frame2"});
    rows.push_back({Kind::TextBox, "txt_ORDZU", -1, "", LewaKolumny[1] + 2900, y + 100, 3600, 285, 100, "", "Frame2"});
    rows.push_back({Kind::TextBox, "txtKwota", 70, "", LewaKolumny[1] + 6600, y + 100, 900, 285, 15, "", "Frame2"});
    return rows;
}

const QString Tytul;   // message boxes carry the program's title

void komunikat(const QString &tekst, int ikona = 0) { forms::MsgBox(tekst, forms::vbOKOnly | ikona, Tytul); }

} // namespace

frm_JPK::frm_JPK() : Form(QStringLiteral("frm_JPK"))
{
    SetMDIChild(true);
    const std::vector<forms::ControlRow> rows = kontrolki();
    createControls(rows.data(), int(rows.size()));
    bind(opt_typ, QStringLiteral("opt_typ"));
    bind(lst_ROK_VAT, QStringLiteral("lst_ROK_VAT"));
    bind(lst_MIES_VAT, QStringLiteral("lst_MIES_VAT"));
    bind(lst_KWART_VAT, QStringLiteral("lst_KWART_VAT"));
    bind(lst_Kwart_Mies_VAT, QStringLiteral("lst_Kwart_Mies_VAT"));
    bind(lst_cel, QStringLiteral("lst_cel"));
    bind(lstCzescKorekty, QStringLiteral("lstCzescKorekty"));
    bind(lab_miesiac, QStringLiteral("lab_miesiac"));
    bind(lab_kwartal, QStringLiteral("lab_kwartal"));
    bind(lblKwartMies, QStringLiteral("lblKwartMies"));
    bind(chkDeklaracjaEwidencja, QStringLiteral("chkDeklaracjaEwidencja"));
    bind(Check1, QStringLiteral("Check1"));
    bind(Check2, QStringLiteral("Check2"));
    bind(Check3, QStringLiteral("Check3"));
    bind(Check4, QStringLiteral("Check4"));
    bind(Check5, QStringLiteral("Check5"));
    bind(SSTab1, QStringLiteral("SSTab1"));
    bind(Frame1, QStringLiteral("Frame1"));
    bind(Frame2, QStringLiteral("Frame2"));
    bind(txtKwota, QStringLiteral("txtKwota"));
    bind(lblKwota, QStringLiteral("lblKwota"));
    bind(txtRodzajPrzyszlego, QStringLiteral("txtRodzajPrzyszlego"));
    bind(txt_ORDZU, QStringLiteral("txt_ORDZU"));
    bind(cmdoblicz, QStringLiteral("cmdoblicz"));
    bind(cmdPlikJPK, QStringLiteral("cmdPlikJPK"));
    bind(cmdDrukujVAT7, QStringLiteral("cmdDrukujVAT7"));
    bind(cmdkoniec, QStringLiteral("cmdkoniec"));
    SetCaption(QStringLiteral("JPK"));

    for (forms::ComboBox *c : {lst_ROK_VAT, lst_MIES_VAT, lst_KWART_VAT, lst_Kwart_Mies_VAT, lst_cel, lstCzescKorekty})
        c->SetStyle(forms::vbComboDropdownList);
    lst_cel->AddItem(QStringLiteral("1. złożenie deklaracji"));
    lst_cel->AddItem(QStringLiteral("2. korekta deklaracji"));
    lstCzescKorekty->AddItem(QStringLiteral("korekta części deklaracyjnej i ewidencyjnej"));
    lstCzescKorekty->AddItem(QStringLiteral("korekta tylko części deklaracyjnej"));
    lstCzescKorekty->AddItem(QStringLiteral("korekta tylko części ewidencyjnej"));
    for (int n : txtKwota.Indexes())
        if (n <= 69)
            txtKwota[n].SetAlignment(forms::vbRightJustify);
    txtRodzajPrzyszlego->SetAlignment(forms::vbRightJustify);
    for (int n : lblKwota.Indexes())
        lblKwota[n].SetWordWrap(true);
    for (int n : txtKwota.Indexes())
        if (n <= 69)
            common::AttachFieldChecks(txtKwota[n]);

    opt_typ->onClick = [this](int i) {
        if (i == 0) {
            pokazRodzaj(false);
            oblicz({Wybor().miesiac});
        } else {
            pokazRodzaj(true);
            const JpkWybor w = Wybor();
            oblicz(MiesiaceKwartalu(w.kwartal));
            chkDeklaracjaEwidencja->SetVisible(true);
            chkDeklaracjaEwidencja->SetValue(forms::vbUnchecked);
        }
    };
    lst_MIES_VAT->onClick = [this] {
        if (cichy_)
            return;
        wyczysc();
        oblicz({Wybor().miesiac});
    };
    lst_KWART_VAT->onClick = [this] {
        if (cichy_)
            return;
        wyczysc();
        cichy_ = true;
        common::FillQuarterMonths(*lst_Kwart_Mies_VAT, lst_KWART_VAT->ListIndex() + 1, false);
        cichy_ = false;
        chkDeklaracjaEwidencja->SetValue(forms::vbUnchecked);
        oblicz(MiesiaceKwartalu(Wybor().kwartal, 0));
    };
    lst_Kwart_Mies_VAT->onClick = [this] {
        if (cichy_)
            return;
        const JpkWybor w = Wybor();
        if (w.miesiacKwartalu == 2) {
            chkDeklaracjaEwidencja->SetValue(forms::vbChecked);
            oblicz(MiesiaceKwartalu(w.kwartal));
        } else {
            chkDeklaracjaEwidencja->SetValue(forms::vbUnchecked);
            oblicz({MiesiacPliku(w)});
        }
    };
    lst_cel->onClick = [this] {
        if (lst_cel->ListIndex() == 1) {
            lstCzescKorekty->SetVisible(true);
            lstCzescKorekty->SetListIndex(0);
        } else {
            lstCzescKorekty->SetVisible(false);
        }
    };
    txtKwota->onLostFocus = [this](int n) { poWyjsciuZPola(n); };
    cmdPlikJPK->onClick = [this] { cmdPlikJPK_Click(); };
    cmdDrukujVAT7->onClick = [this] { cmdDrukujVAT7_Click(); };
    cmdkoniec->onClick = [this] { Unload(); };
}

void frm_JPK::Form_Load()
{
    common::CenterInMainWindow(*this, 16065, 13000);
    common::SetButtonCaptions(*this);
    cichy_ = true;
    common::FillYearCombo(*lst_ROK_VAT);
    // The year of the working registers, when the list has it.
    const QString rok = QString::number(common::Session().TaxYear);
    for (int i = 0; i < lst_ROK_VAT->ListCount(); ++i)
        if (lst_ROK_VAT->List(i) == rok)
            lst_ROK_VAT->SetListIndex(i);
    common::FillMonthCombo(*lst_MIES_VAT, false);
    common::FillQuarterCombo(*lst_KWART_VAT, false);
    common::FillQuarterMonths(*lst_Kwart_Mies_VAT, 1, false);
    chkDeklaracjaEwidencja->SetValue(forms::vbUnchecked);
    opt_typ[0].SetValue(true);
    opt_typ[1].SetValue(false);
    lst_cel->SetListIndex(0);
    pokazRodzaj(false);
    lstCzescKorekty->SetVisible(false);
    cichy_ = false;
    wyczysc();
    oblicz({Wybor().miesiac});
    common::SetBusyCursor(-1);
}

void frm_JPK::pokazRodzaj(bool kwartalny)
{
    lab_miesiac->SetVisible(!kwartalny);
    lst_MIES_VAT->SetVisible(!kwartalny);
    lab_kwartal->SetVisible(kwartalny);
    lst_KWART_VAT->SetVisible(kwartalny);
    lblKwartMies->SetVisible(kwartalny);
    lst_Kwart_Mies_VAT->SetVisible(kwartalny);
    if (!kwartalny)
        chkDeklaracjaEwidencja->SetVisible(false);
}

JpkWybor frm_JPK::Wybor() const
{
    JpkWybor w;
    w.rodzaj = opt_typ[1].Value() ? Rodzaj::V7K : Rodzaj::V7M;
    w.rok = lst_ROK_VAT->Text().toInt();
    w.miesiac = std::max(1, lst_MIES_VAT->ListIndex() + 1);
    w.kwartal = std::max(1, lst_KWART_VAT->ListIndex() + 1);
    w.miesiacKwartalu = std::max(0, lst_Kwart_Mies_VAT->ListIndex());
    w.deklaracjaIEwidencja = chkDeklaracjaEwidencja->Value() == forms::vbChecked;
    w.cel = std::max(0, lst_cel->ListIndex());
    w.czescKorekty = lstCzescKorekty->ListIndex();
    return w;
}

DeklaracjaPola frm_JPK::Pola() const
{
    DeklaracjaPola p;
    for (int n : txtKwota.Indexes())
        p[n] = txtKwota[n].Text();
    p.rodzajPrzyszlego = txtRodzajPrzyszlego->Text();
    p.ordzu = txt_ORDZU->Text();
    return p;
}

void frm_JPK::UstawPola(const DeklaracjaPola &pola)
{
    for (int n : txtKwota.Indexes())
        if (txtKwota[n].Text() != pola[n])
            txtKwota[n].SetText(pola[n]);
    txtRodzajPrzyszlego->SetText(pola.rodzajPrzyszlego);
    txt_ORDZU->SetText(pola.ordzu);
}

void frm_JPK::wyczysc()
{
    DeklaracjaPola p = Pola();
    WyczyscPola(p);
    UstawPola(p);
}

void frm_JPK::oblicz(const std::vector<int> &miesiaceSprzedazy)
{
    if (cichy_)
        return;
    common::SetBusyCursor(0);
    try {
        DeklaracjaPola p = Pola();
        ObliczDeklaracje(p, CzytajDaneDeklaracji(common::CompanyDb, common::Session().TaxYear, Wybor(), miesiaceSprzedazy));
        WspolczynnikVAT = WspolczynnikObliczenia;
        UstawPola(p);
    } catch (...) {
        common::ShowTrappedError();
    }
    common::SetBusyCursor(-1);
}

void frm_JPK::poWyjsciuZPola(int n)
{
    if (n > 69 || txtKwota[n].Text().trimmed().isEmpty() || common::InputError)
        return;
    QString text = txtKwota[n].Text();
    const vb::Currency kwota = common::TruncateToGrosz(common::ParseAmount(text));
    txtKwota[n].SetText(vb::CStr(vb::Variant(kwota)));
    if (n <= 54) {
        DeklaracjaPola p = Pola();
        PrzeliczSumy(p);
        UstawPola(p);
    }
}

bool frm_JPK::rokZgodny()
{
    const int rok = Wybor().rok, podatkowy = common::Session().TaxYear;
    if (rok == podatkowy)
        return true;
    komunikat(QStringLiteral("Deklaracja roku %1 zawierałaby ewidencje VAT roku podatkowego %2. Wybierz rok %2 albo zmień rok "
                             "podatkowy.")
                  .arg(rok)
                  .arg(podatkowy),
              forms::vbExclamation);
    return false;
}

void frm_JPK::cmdPlikJPK_Click()
{
    ZadaniePliku z;
    try {
        z.wybor = Wybor();
        z.pola = Pola();
        z.firma = CzytajDaneFirmy(common::CompanyDb);
        z.rokPodatkowy = common::Session().TaxYear;
        z.dataWytworzenia = common::WorkDate;
        z.katalog = common::Session().JpkFolder;
        z.stawka = ReadBasicVatRate(common::CompanyDb, z.rokPodatkowy);
    } catch (...) {
        common::ShowTrappedError();
        return;
    }
    if (const QStringList braki = SprawdzPlik(z); !braki.isEmpty()) {
        komunikat(QStringLiteral("Plik JPK nie został zapisany:\n") + braki.join(u'\n'), forms::vbExclamation);
        return;
    }
    for (const QString &uwaga : UwagiDanychFirmy(z.firma))
        komunikat(uwaga);
    if (WymagaUkladu3(z.wybor)) {
        const QString kod = z.wybor.rodzaj == Rodzaj::V7M ? QStringLiteral("JPK_V7M") : QStringLiteral("JPK_V7K");
        const int odp = forms::MsgBox(QStringLiteral("Za okresy od lutego 2026 r. urząd skarbowy przyjmuje tylko plik %1 (3), "
                                                     "którego ten program nie tworzy. Czy mimo to zapisać plik w układzie %1 (2)?")
                                          .arg(kod),
                                      forms::vbYesNo | forms::vbQuestion | forms::vbDefaultButton2, Tytul);
        if (odp != forms::vbYes)
            return;
    }
    const std::optional<QString> sciezka =
        ZapiszZKomunikatem([&] { return ZapiszPlik(common::CompanyDb, z); }, QStringLiteral("Plik JPK nie został zapisany:\n"));
    if (!sciezka)
        return;
    const QFileInfo plik(*sciezka);
    komunikat(QStringLiteral("Plik ") + plik.fileName() + QStringLiteral(" został zapisany na dysku w katalogu - ") +
              QDir::toNativeSeparators(plik.absolutePath()) + QStringLiteral(". Proszę wysłać plik za pomocą Klienta JPK Web"));
    // The declaration is stored when the file declared it.
    if (MaDeklaracje(z.wybor)) {
        try {
            ZapiszDeklaracje(common::CompanyDb, z.wybor, z.pola, WspolczynnikVAT);
        } catch (...) {
            common::ShowTrappedError();
        }
    }
}

void frm_JPK::cmdDrukujVAT7_Click()
{
    if (!rokZgodny())
        return;
    const JpkWybor w = Wybor();
    const DeklaracjaPola p = Pola();
    try {
        WypelnijNaglowek(common::CompanyDb, w, p);
        common::Session().VatDeclValues[61] = p.rodzajPrzyszlego;
        ZapiszDeklaracje(common::CompanyDb, w, p, WspolczynnikVAT);
    } catch (...) {
        common::ShowTrappedError();
        return;
    }
    common::print::DrukujWydruk(QStringLiteral("vat7_2021"), vb::Variant(0), common::print::CelUstawiony);
}

void RegisterJpkWindows()
{
    RegisterWindow(QStringLiteral("frm_JPK"), [](int) { common::ShowOrActivate(frm_JPK::Instance()); });
    RegisterWindow(QStringLiteral("mnuJPK3"), [](int) { mnuJPK3_Click(); });
    RegisterWindow(QStringLiteral("mnuJPK"), [](int) { mnuJPK_Click(); });
}

} // namespace lidrano::jpk
