// The purchase entry window's controls and the purchase they hold, both ways, and what the
// window shows for it.
#include "common/formhelpers.h"
#include "common/print/amounts.h"
#include "lidrano/registers/frmewidzakwpis.h"
#include "lidrano/registers/zakupstan.h"
#include "platform/forms/tabs.h"
#include "platform/vb/format.h"
#include "platform/vb/vbfunc.h"

namespace lidrano {

namespace {

using vb::Currency;

// Every amount box and label is read leniently: an empty text or one that is no amount is 0.
Currency zakupAmountOf(const QString &text)
{
    QString t = text;
    return common::ParseAmount(t);
}
Currency zakupAmountOf(const forms::Control &c) { return zakupAmountOf(c.kind() == forms::Kind::Label ? c.Caption() : c.Text()); }

std::optional<vb::Date> dateOf(const forms::Control &c)
{
    const QString text = vb::Trim(c.Text());
    if (text.isEmpty() || !vb::IsDate(vb::Variant(text)))
        return std::nullopt;
    return vb::CDate(vb::Variant(text));
}

std::int16_t tick(const forms::CheckBox &c) { return std::int16_t(c.Value() == forms::vbChecked ? 1 : 0); }
void setTick(forms::CheckBox &c, std::int16_t v) { c.SetValue(v != 0 ? forms::vbChecked : forms::vbUnchecked); }
std::int16_t position(const forms::ComboBox &c) { return std::int16_t(c.ListIndex()); }
// A stored position outside the list leaves the list as it is.
void setPosition(forms::ComboBox &c, int position)
{
    if (position >= -1 && position < c.ListCount())
        c.SetListIndex(position);
}

QString zakupKwota(Currency c) { return common::print::FormatKwota(c); }
QString zakupDateText(const std::optional<vb::Date> &d) { return d ? common::FormatDate(*d) : QString(); }
// The civil-law panel's amounts: "0" while there is none, as the panel starts.
QString panelAmount(Currency c) { return c == Currency() ? QStringLiteral("0") : zakupKwota(c); }
// Excise rates and a computed excise tax: four decimals.
QString FourDecimals(Currency c) { return common::FormatNumber(vb::Variant(c), 4); }

} // namespace

bool FrmEwidZakWpis::NaliczanieOdBrutto() const { return chkKierunek->Value() == forms::vbChecked; }

ZakupWpis FrmEwidZakWpis::Wpis() const
{
    ZakupWpis w;
    w.id = idWpisu_;
    w.loaded = loaded_;
    w.lp = std::int32_t(vb::Val(lbllp->Caption()));
    w.dataOdliczenia = dateOf(Data[0]);
    w.dataWystawienia = dateOf(Data[1]);
    w.dataPlatnosci = dateOf(Data[2]);
    w.nrDowodu = TxtNrDowodu->Text();
    w.kontrahentId = std::int32_t(vb::Val(lstkontrahent->Tag()));
    w.kontrahentNazwa = lstkontrahent->Text();
    w.opis = lstzdarzenie->Text();
    w.uwagi = txtuwagi->Text();
    w.opisZakupu = position(*lstopis);
    w.przeznaczenie = position(*lstprzeznaczenie);
    w.grupa = position(*lstobroty);
    w.rozliczony = tick(*chkRozliczony);

    w.rodzaj = rodzajZak_;
    w.rodzajWnt = position(*ComboRodzaj);
    w.krajZ = position(lstKraj[0]);
    w.krajDo = position(lstKraj[1]);
    w.kierunek = tick(*chkKierunek);
    const bool odBrutto = w.kierunek != 0;
    for (int r = 0; r < VatRowCount; ++r) {
        const std::array<int, 3> boxes = PurchaseRowBoxes(VatRow(r));
        VatAmounts &a = w.grid.rows[std::size_t(r)];
        TypedAmount(a, odBrutto) = zakupAmountOf(TxtKwota[boxes[0]]);
        a.vat = zakupAmountOf(TxtKwota[boxes[1]]);
        (odBrutto ? a.netto : a.brutto) = zakupAmountOf(TxtKwota[boxes[2]]);
    }
    w.grid.stawka4 = txtvat4->Text();
    w.netto0 = zakupAmountOf(TxtKwota[4]);
    w.nettoZw = zakupAmountOf(TxtKwota[5]);
    w.nettoRazem = zakupAmountOf(odBrutto ? *LblRazemBrutto : *LblRazemNetto);
    w.vatRazem = zakupAmountOf(*LblRazemVat);
    w.bruttoRazem = zakupAmountOf(odBrutto ? *LblRazemNetto : *LblRazemBrutto);
    w.vatOdliczony = zakupAmountOf(*txtVat_Odliczony);
    w.akcyzaPodst = zakupAmountOf(txtAkcyza[0]);
    w.akcyzaStawka = zakupAmountOf(txtAkcyza[1]);
    w.akcyzaPodatek = zakupAmountOf(txtAkcyza[2]);
    w.akcyzaPodst2 = zakupAmountOf(txtAkcyza[3]);
    w.akcyzaStawka2 = zakupAmountOf(txtAkcyza[4]);
    w.akcyzaPodatek2 = zakupAmountOf(txtAkcyza[5]);
    w.inneStawki = tick(*chkInneStawki);

    w.rachunekRazem = zakupAmountOf(*txtrachunekrazem);
    w.vatNieodliczony = zakupAmountOf(*txtVat_Nieodliczony);
    w.czyPaliwa = tick(*chkCzyPaliwa);
    w.paliwaOpcja = std::int16_t(optPaliwa[1].Value() ? 1 : 0);
    for (std::size_t i = 0; i < w.kwotyS.size(); ++i)
        w.kwotyS[i] = zakupAmountOf(TxtKwotaS[int(i)]);
    w.stawka4s = txtvat4s->Text();

    w.korekta = tick(*ChkKorekta);
    w.zlom = tick(*ChkZlom);
    w.oo = tick(*CHKOo);
    w.wyposazenie = tick(*chkWyposazenie);
    w.czynnosc = tick(*chkCzynnosc);
    w.ccp.numer = txtCCPnumer->Text();
    w.ccp.opis = txtCCPopis->Text();
    w.ccp.data = dateOf(*txtCCPdata);
    w.ccp.kontrahent = txtCCPkontrahent->Text();
    w.ccp.adres = txtCCPadres->Text();
    w.ccp.kwota = zakupAmountOf(*txtCCPkwota);
    w.ccp.stawka = zakupAmountOf(*txtCCPstawka);
    w.ccp.podatek = zakupAmountOf(*txtCCPpodatek);
    w.typ = position(*lstTYP);
    w.mpp = tick(*chkMPP);
    w.imp = tick(*chkIMP);

    w.doZaplaty = zakupAmountOf(*lblDoZaplaty);
    w.zaplacono = zakupAmountOf(*txtZaplaconaKwota);
    w.pozostalo = zakupAmountOf(*lblPozostalo);

    w.pozycja = position(*lstpozycje);
    w.wpisDoKsiegi = ChkWpisDoKsiegi->Value() == forms::vbChecked;
    w.dataWKsiedze = dateOf(*txtDataDoKPiR);
    w.kwotaDoKsiegi = zakupAmountOf(*txtkwotadoksiegi);
    w.wpisDoRyczaltu = ChkWpisDoRyczaltu->Value() == forms::vbChecked;
    w.kwotaDoRyczaltu = zakupAmountOf(*txtkwotadoryczaltu);
    w.lpWCzym = std::int32_t(vb::Val(lblLpwCzym->Caption()));
    return w;
}

void FrmEwidZakWpis::pokazWpis(const ZakupWpis &w, const ZakupWpis *was, bool withDates)
{
    Quiet quiet(quiet_);
    const bool all = was == nullptr;
    const ZakupWpis none;
    const ZakupWpis &old = all ? none : *was;
    const auto ch = [all](const auto &now, const auto &then) { return all || now != then; };
    const bool odBrutto = w.kierunek != 0;

    if (ch(w.lp, old.lp))
        lbllp->SetCaption(QString::number(w.lp));
    if (ch(w.lpWCzym, old.lpWCzym))
        lblLpwCzym->SetCaption(QString::number(w.lpWCzym));
    if (all ? withDates : w.dataOdliczenia != old.dataOdliczenia)
        Data[0].SetText(zakupDateText(w.dataOdliczenia));
    if (all ? withDates : w.dataWystawienia != old.dataWystawienia)
        Data[1].SetText(zakupDateText(w.dataWystawienia));
    if (ch(w.dataPlatnosci, old.dataPlatnosci))
        Data[2].SetText(w.dataPlatnosci ? vb::Format(*w.dataPlatnosci, QStringLiteral("Short Date")) : QString());
    if (ch(w.nrDowodu, old.nrDowodu))
        TxtNrDowodu->SetText(w.nrDowodu);
    if (ch(w.kontrahentNazwa, old.kontrahentNazwa) || ch(w.kontrahentId, old.kontrahentId)) {
        // The name first (its change forgets the partner), then the partner's ID.
        lstkontrahent->SetText(w.kontrahentNazwa);
        lstkontrahent->SetTag(QString::number(w.kontrahentId));
    }
    if (ch(w.opis, old.opis))
        lstzdarzenie->SetText(w.opis);
    if (ch(w.uwagi, old.uwagi))
        txtuwagi->SetText(w.uwagi);
    if (ch(w.opisZakupu, old.opisZakupu))
        setPosition(*lstopis, w.opisZakupu);
    if (ch(w.przeznaczenie, old.przeznaczenie))
        setPosition(*lstprzeznaczenie, w.przeznaczenie);
    if (ch(w.grupa, old.grupa))
        setPosition(*lstobroty, w.grupa);
    if (ch(w.rozliczony, old.rozliczony))
        setTick(*chkRozliczony, w.rozliczony);

    if (ch(w.rodzajWnt, old.rodzajWnt))
        setPosition(*ComboRodzaj, w.rodzajWnt);
    if (ch(w.krajZ, old.krajZ))
        setPosition(lstKraj[0], w.krajZ);
    if (ch(w.krajDo, old.krajDo))
        setPosition(lstKraj[1], w.krajDo);
    if (ch(w.kierunek, old.kierunek))
        setTick(*chkKierunek, w.kierunek);
    for (int r = 0; r < VatRowCount; ++r) {
        const VatAmounts &a = w.grid.rows[std::size_t(r)];
        const VatAmounts &b = old.grid.rows[std::size_t(r)];
        const std::array<int, 3> boxes = PurchaseRowBoxes(VatRow(r));
        if (ch(TypedAmount(a, odBrutto), TypedAmount(b, odBrutto)))
            TxtKwota[boxes[0]].SetText(zakupKwota(TypedAmount(a, odBrutto)));
        if (ch(a.vat, b.vat))
            TxtKwota[boxes[1]].SetText(zakupKwota(a.vat));
        if (ch(odBrutto ? a.netto : a.brutto, odBrutto ? b.netto : b.brutto))
            TxtKwota[boxes[2]].SetText(zakupKwota(odBrutto ? a.netto : a.brutto));
    }
    if (ch(w.grid.stawka4, old.grid.stawka4))
        txtvat4->SetText(w.grid.stawka4);
    if (ch(w.netto0, old.netto0))
        TxtKwota[4].SetText(zakupKwota(w.netto0));
    if (ch(w.nettoZw, old.nettoZw))
        TxtKwota[5].SetText(zakupKwota(w.nettoZw));
    // The mirrors follow their boxes as read.
    lblkwota[0].SetCaption(zakupKwota(w.netto0));
    lblkwota[1].SetCaption(zakupKwota(w.nettoZw));
    // The totals of the first and the third column.
    const auto first = [odBrutto](const ZakupWpis &x) { return odBrutto ? x.bruttoRazem : x.nettoRazem; };
    const auto third = [odBrutto](const ZakupWpis &x) { return odBrutto ? x.nettoRazem : x.bruttoRazem; };
    if (ch(first(w), first(old)))
        LblRazemNetto->SetCaption(zakupKwota(first(w)));
    if (ch(w.vatRazem, old.vatRazem))
        LblRazemVat->SetCaption(zakupKwota(w.vatRazem));
    if (ch(third(w), third(old)))
        LblRazemBrutto->SetCaption(zakupKwota(third(w)));
    if (ch(w.vatOdliczony, old.vatOdliczony))
        txtVat_Odliczony->SetText(zakupKwota(w.vatOdliczony));
    if (ch(w.akcyzaPodst, old.akcyzaPodst))
        txtAkcyza[0].SetText(zakupKwota(w.akcyzaPodst));
    if (ch(w.akcyzaStawka, old.akcyzaStawka))
        txtAkcyza[1].SetText(FourDecimals(w.akcyzaStawka));
    if (ch(w.akcyzaPodatek, old.akcyzaPodatek))
        txtAkcyza[2].SetText(all ? zakupKwota(w.akcyzaPodatek) : FourDecimals(w.akcyzaPodatek));
    if (ch(w.akcyzaPodst2, old.akcyzaPodst2))
        txtAkcyza[3].SetText(zakupKwota(w.akcyzaPodst2));
    if (ch(w.akcyzaStawka2, old.akcyzaStawka2))
        txtAkcyza[4].SetText(FourDecimals(w.akcyzaStawka2));
    if (ch(w.akcyzaPodatek2, old.akcyzaPodatek2))
        txtAkcyza[5].SetText(all ? zakupKwota(w.akcyzaPodatek2) : FourDecimals(w.akcyzaPodatek2));
    if (ch(w.inneStawki, old.inneStawki))
        setTick(*chkInneStawki, w.inneStawki);

    // The bill: its amount and its split show the currency sign once typed.
    const auto billText = [all](vb::Currency c) { return all ? zakupKwota(c) : common::FormatCurrency(vb::Variant(c)); };
    if (ch(w.rachunekRazem, old.rachunekRazem))
        txtrachunekrazem->SetText(billText(w.rachunekRazem));
    if (ch(w.vatNieodliczony, old.vatNieodliczony))
        txtVat_Nieodliczony->SetText(zakupKwota(w.vatNieodliczony));
    if (ch(w.czyPaliwa, old.czyPaliwa))
        setTick(*chkCzyPaliwa, w.czyPaliwa);
    if (ch(w.paliwaOpcja, old.paliwaOpcja))
        optPaliwa[w.paliwaOpcja == 1 ? 1 : 0].SetValue(true);
    for (std::size_t i = 0; i < w.kwotyS.size(); ++i)
        if (ch(w.kwotyS[i], old.kwotyS[i]))
            TxtKwotaS[int(i)].SetText(billText(w.kwotyS[i]));
    if (ch(w.stawka4s, old.stawka4s))
        txtvat4s->SetText(w.stawka4s);

    if (ch(w.korekta, old.korekta))
        setTick(*ChkKorekta, w.korekta);
    if (ch(w.zlom, old.zlom))
        setTick(*ChkZlom, w.zlom);
    if (ch(w.oo, old.oo))
        setTick(*CHKOo, w.oo);
    if (ch(w.wyposazenie, old.wyposazenie))
        setTick(*chkWyposazenie, w.wyposazenie);
    if (ch(w.czynnosc, old.czynnosc))
        setTick(*chkCzynnosc, w.czynnosc);
    if (ch(w.ccp.numer, old.ccp.numer))
        txtCCPnumer->SetText(w.ccp.numer);
    if (ch(w.ccp.opis, old.ccp.opis))
        txtCCPopis->SetText(w.ccp.opis);
    if (ch(w.ccp.data, old.ccp.data))
        txtCCPdata->SetText(zakupDateText(w.ccp.data));
    if (ch(w.ccp.kontrahent, old.ccp.kontrahent))
        txtCCPkontrahent->SetText(w.ccp.kontrahent);
    if (ch(w.ccp.adres, old.ccp.adres))
        txtCCPadres->SetText(w.ccp.adres);
    if (ch(w.ccp.kwota, old.ccp.kwota))
        txtCCPkwota->SetText(panelAmount(w.ccp.kwota));
    if (ch(w.ccp.stawka, old.ccp.stawka))
        txtCCPstawka->SetText(vb::CStr(vb::Variant(w.ccp.stawka)));
    if (ch(w.ccp.podatek, old.ccp.podatek))
        txtCCPpodatek->SetText(panelAmount(w.ccp.podatek));
    if (ch(w.typ, old.typ))
        setPosition(*lstTYP, w.typ);
    if (ch(w.mpp, old.mpp))
        setTick(*chkMPP, w.mpp);
    if (ch(w.imp, old.imp))
        setTick(*chkIMP, w.imp);

    if (ch(w.doZaplaty, old.doZaplaty))
        lblDoZaplaty->SetCaption(zakupKwota(w.doZaplaty));
    if (ch(w.zaplacono, old.zaplacono))
        txtZaplaconaKwota->SetText(zakupKwota(w.zaplacono));
    if (ch(w.pozostalo, old.pozostalo))
        lblPozostalo->SetCaption(zakupKwota(w.pozostalo));
    if (ch(w.wpisDoKsiegi, old.wpisDoKsiegi))
        setTick(*ChkWpisDoKsiegi, w.wpisDoKsiegi ? 1 : 0);
    if (ch(w.wpisDoRyczaltu, old.wpisDoRyczaltu))
        setTick(*ChkWpisDoRyczaltu, w.wpisDoRyczaltu ? 1 : 0);
    if (ch(w.dataWKsiedze, old.dataWKsiedze))
        txtDataDoKPiR->SetText(zakupDateText(w.dataWKsiedze));
    if (ch(w.kwotaDoKsiegi, old.kwotaDoKsiegi))
        txtkwotadoksiegi->SetText(zakupKwota(w.kwotaDoKsiegi));
    if (ch(w.kwotaDoRyczaltu, old.kwotaDoRyczaltu))
        txtkwotadoryczaltu->SetText(zakupKwota(w.kwotaDoRyczaltu));
    // Last: a description chosen above proposes a column of its own.
    if (ch(w.pozycja, old.pozycja))
        setPosition(*lstpozycje, w.pozycja);
}

void FrmEwidZakWpis::uklad(const ZakupWpis &w)
{
    const ZakupUklad u = UkladZakupu(w, ctx_.keepsKsiega, ctx_.vatRates);
    FrmFaktura->SetVisible(u.faktura);
    FrmRachunek->SetVisible(u.rachunek);
    FrmRachunekStawki->SetVisible(u.rachunekStawki);
    Akcyza->SetVisible(u.akcyza);
    frmInneStawki->SetVisible(u.inneStawki);
    frmKody->SetVisible(u.kody);
    for (forms::Control *second : std::initializer_list<forms::Control *>{&lstKraj[1], &lblkod1[1], &lblkod2[1]})
        second->SetVisible(u.krajDo);
    for (int i : optPaliwa.Indexes())
        optPaliwa[i].SetEnabled(u.opcjePaliwa);
    picksiega->SetVisible(u.picksiega);
    picryczalt->SetVisible(!u.picksiega);
    lblwczym->SetCaption(u.lblwczym);
    lblwczym->SetVisible(u.lpWCzym);
    lblLpwCzym->SetVisible(u.lpWCzym);
    forms::Label *const rates[] = {lblvat1, lblvat2, lblvat3};
    forms::Label *const salesRates[] = {lblvat1s, lblvat2s, lblvat3s};
    for (std::size_t i = 0; i < u.stawki.size(); ++i) {
        rates[i]->SetCaption(u.stawki[i]);
        salesRates[i]->SetCaption(u.stawki[i]);
    }
    lblNetto->SetCaption(u.lblNetto);
    lblBrutto->SetCaption(u.lblBrutto);
    for (int i : {4, 5})
        TxtKwota[i].SetLeft(u.unratedBoxLeft);
    for (int i : lblkwota.Indexes())
        lblkwota[i].SetLeft(u.unratedLabelLeft);
    Label37->SetCaption(u.label37);
    Label38->SetCaption(u.label38);
    FrmWNT->SetVisible(stronaWnt_);
}

void FrmEwidZakWpis::pokazPusty(const ZakupWpis &w, bool withDates)
{
    pokazWpis(w, nullptr, withDates);
    {
        Quiet quiet(quiet_);
        Label39->SetCaption(QStringLiteral("Razem"));
        ZakladkiZAPIS->SetTab(0);
    }
    uklad(w);
    // The day of both dates selected: the next document is typed over them.
    for (int i : {0, 1}) {
        Data[i].SetSelStart(0);
        Data[i].SetSelLength(2);
    }
    unsaved_.MarkClean();
}

} // namespace lidrano
