#include "lidrano/registers/frmewidsprzwpis.h"
#include "lidrano/shell/names.h"
#include "common/session.h"
#include "lidrano/books/bookssession.h"
#include "lidrano/books/companylists.h"
#include "lidrano/ledger/opiszdarzenia.h"
#include "common/dictionaries.h"
#include "common/fieldcheck.h"
#include "common/formhelpers.h"
#include "common/messages.h"
#include "common/money.h"
#include "common/print/amounts.h"
#include "common/programstate.h"
#include "common/windowsetup.h"
#include "lidrano/books/savedialog.h"
#include "lidrano/registers/registerposting.h"
#include "lidrano/registers/sprzedazcalc.h"
#include "lidrano/registers/sprzedazsumy.h"
#include "lidrano/registers/sprzedazzapis.h"
#include "lidrano/shell/okna.h"
#include "platform/forms/dialogs.h"
#include "platform/vb/vbfunc.h"
#include <utility>

namespace lidrano {

namespace {

using vb::Currency;

// ---- Texts of the boxes and labels

// An amount as the box or label states it: an empty or unreadable text is 0.
Currency amountOf(const QString &text)
{
    QString t = text;
    return common::ParseAmount(t);
}

QString kwota(Currency c) { return common::print::FormatKwota(c); }

// The excise rate and the tax just computed show four decimals.
QString fourDecimals(Currency c) { return common::FormatNumber(vb::Variant(c), 4); }

std::optional<vb::Date> dateOf(const QString &text)
{
    const QString t = vb::Trim(text);
    if (t.isEmpty() || !vb::IsDate(vb::Variant(t)))
        return std::nullopt;
    return vb::CDate(vb::Variant(t));
}

QString dateText(const std::optional<vb::Date> &d) { return d ? common::FormatDate(*d) : QString(); }

std::int16_t ticked(const forms::CheckBox *c) { return c->Value() == forms::vbChecked ? 1 : 0; }
void tick(forms::CheckBox *c, int value) { c->SetValue(value != 0 ? forms::vbChecked : forms::vbUnchecked); }

// Selects a position of a list; one the list does not have leaves the list as it is.
void select(forms::ComboBox *list, int index)
{
    if (index >= -1 && index < list->ListCount())
        list->SetListIndex(index);
}

// The amount of the sale a grid box holds (vatgrid.h): the first column is the one typed, net
// or gross as the direction says.
Currency &gridAmount(SprzedazWpis &w, int box)
{
    const GridBox b = *SalesGridBox(box);
    const bool odBrutto = w.kierunek != 0;
    VatAmounts &row = w.grid.rows[std::size_t(b.index)];
    switch (b.column) {
    case BoxColumn::First: return TypedAmount(row, odBrutto);
    case BoxColumn::Vat: return row.vat;
    case BoxColumn::Third: return odBrutto ? row.netto : row.brutto;
    case BoxColumn::Unrated: break;
    }
    Currency SprzedazWpis::*const unrated[] = {&SprzedazWpis::netto0Kraj, &SprzedazWpis::netto0Exp, &SprzedazWpis::sprzZw};
    return w.*unrated[b.index];
}

// The totals under the first and third columns: the one typed first.
Currency &firstTotal(SprzedazWpis &w) { return w.kierunek != 0 ? w.bruttoRazem : w.nettoRazem; }
Currency &thirdTotal(SprzedazWpis &w) { return w.kierunek != 0 ? w.nettoRazem : w.bruttoRazem; }

constexpr int GridBoxes = 24;

} // namespace

// The check boxes that hold a mark of the sale as 0 or 1 (the direction apart: it says which
// column is which, so it goes first).
const FrmEwidSprzWpis::MarkBox FrmEwidSprzWpis::MarkBoxes[] = {
    {&FrmEwidSprzWpis::chkRozliczony, &SprzedazWpis::rozliczony},
    {&FrmEwidSprzWpis::ChkKorekta, &SprzedazWpis::korekta},
    {&FrmEwidSprzWpis::chkRapFisk, &SprzedazWpis::raportFisk},
    {&FrmEwidSprzWpis::ChkZlom, &SprzedazWpis::zlom},
    {&FrmEwidSprzWpis::chkOdwrotneObcSprz, &SprzedazWpis::ooSprz},
    {&FrmEwidSprzWpis::ChkDostawaWW, &SprzedazWpis::dostawaWW},
    {&FrmEwidSprzWpis::chkArt129, &SprzedazWpis::art129},
    {&FrmEwidSprzWpis::chkArt100, &SprzedazWpis::art100},
    {&FrmEwidSprzWpis::chkDostawaPozaTerytorium, &SprzedazWpis::dostawaPozaTerytorium},
    {&FrmEwidSprzWpis::chkDostawaPoza, &SprzedazWpis::dostawaPozaArt86},
    {&FrmEwidSprzWpis::chkInneStawki, &SprzedazWpis::inneStawki},
};

bool FrmEwidSprzWpis::IsLoadedNow() { return forms::instanceLoaded<FrmEwidSprzWpis>(); }

FrmEwidSprzWpis::FrmEwidSprzWpis() : Form(QStringLiteral("FrmEwidSprzWpis"))
{
    SetMDIChild(true);
    SetMaxButton(false);
    SetCaption(QStringLiteral("Ewidencja VAT - sprzedaż"));
    createTable();
    bindControls();
    wireEvents();
    RegisterPartnerTarget(*this);
}

FrmEwidSprzWpis::~FrmEwidSprzWpis() { UnregisterPartnerTarget(*this); }

void FrmEwidSprzWpis::wireEvents()
{
    // Amount and date boxes take only what such a text holds, typed or pasted.
    for (int i : txtKwota.Indexes())
        common::FilterBoxKeys(txtKwota[i], common::KeysAmount);
    for (int i : txtAkcyza.Indexes())
        common::FilterBoxKeys(txtAkcyza[i], common::KeysAmount);
    for (int i : Data.Indexes())
        common::FilterBoxKeys(Data[i], common::KeysDate);
    common::FilterBoxKeys(*txtDataDoKPiR, common::KeysDate);
    txtKwota->onGotFocus = [this](int i) { common::SelectAllText(txtKwota[i]); };
    txtKwota->onLostFocus = [this](int i) { txtKwota_LostFocus(i); };
    txtAkcyza->onGotFocus = [this](int i) { common::SelectAllText(txtAkcyza[i]); };
    txtAkcyza->onLostFocus = [this](int i) { txtAkcyza_LostFocus(i); };
    for (forms::TextBox *box : {txtBezVat, txtZaplaconaKwota, txtkwotadoksiegi, txtkwotadoryczaltu}) {
        common::FilterBoxKeys(*box, common::KeysAmount);
        box->onGotFocus = [box] { common::SelectAllText(*box); };
    }
    txtvat4->onGotFocus = [this] { common::SelectAllText(*txtvat4); };
    txtBezVat->onLostFocus = [this] { txtBezVat_LostFocus(); };
    txtZaplaconaKwota->onLostFocus = [this] { txtZaplaconaKwota_LostFocus(); };
    Data->onClick = [this](int i) {
        Data[i].SetSelStart(0);
        Data[i].SetSelLength(2);
    };
    Data->onLostFocus = [this](int i) { Data_LostFocus(i); };
    cmdKalendarz->onClick = [this](int i) { common::PickDateFromCalendar(Data[i], 1); };

    // Every change of the partner's name forgets the partner picked: the save looks the name up.
    lstkontrahent->onChange = [this] { lstkontrahent->SetTag(QStringLiteral("0")); };
    lstkontrahent->onClick = [this] { lstkontrahent->SetTag(QStringLiteral("0")); };
    cmdLista->onClick = [this] {
        AskPartnerFor(*this);
        OpenWindow(window::frmKontrahenci, QStringLiteral("Kontrahenci"), 0, Name());
    };
    WarnTooLongDescription(*lstzdarzenie, OpisZaDlugi);

    // The user's clicks on the marks; the layout follows the sale (UkladSprzedazy).
    for (forms::CheckBox *box : {chkInneStawki, chkKierunek, ChkDostawaWW, chkOdwrotneObcSprz, ChkWpisDoKsiegi})
        box->onClick = [this] { react([](SprzedazWpis &) {}); };
    chkArt100->onClick = [this] { react(PoArt100); };
    chkDostawaPozaTerytorium->onClick = [this] { react(PoDostawiePoza); };
    chkRapFisk->onClick = [this] { react(PoRaporcieFiskalnym); };
    lstTYP->onClick = [this] { react(PoTypieSprzedazy); };
    ChkZlom->onClick = [this] {
        react([](SprzedazWpis &) {});
        if (!mapping_ && ChkZlom->Value() == forms::vbChecked && txtKwota[6].CanTakeFocus())
            txtKwota[6].SetFocus();
    };

    // The click on OK leaves the amount box first: when that box refused its amount, the user
    // has just been told so, and the click saves nothing.
    cmdok->onClick = [this] {
        if (!std::exchange(refusedLeave_, false))
            cmdok_Click();
    };
    cmdanuluj->onClick = [this] {
        WyczyscFormularz();
        if (Data[0].CanTakeFocus())
            Data[0].SetFocus();
        Data[0].SetSelStart(0);
        Data[0].SetSelLength(2);
    };
    cmdpomoc->onClick = [this] { common::ShowHelpTopic(this, QStringLiteral("ewidencjavat")); };
    cmdkoniec->onClick = [this] { unsaved_.Close(); };
}

void FrmEwidSprzWpis::Form_Load()
{
    common::SetUpWindow(*this, {.size = {12800, 8925},
                                .captions = common::ButtonCaptions::WithNewDelete,
                                .enter = common::EnterKey::MovesOn,
                                .keys = {{forms::vbKeyF10, [this] { cmdok_Click(); }, nullptr, true}}});
    cmdok->SetCaption(QStringLiteral("&OK - [F10]"));
    const lidrano::BooksSession &s = lidrano::Books();
    const QString today = common::FormatDate(common::WorkDate);
    for (int i : {0, 1, 2})
        Data[i].SetText(today);
    txtDataDoKPiR->SetText(today);
    try {
        lidrano::FillStaliKontrahenciCombo(*lstkontrahent);
        lidrano::FillRodzajCombo(*lstzdarzenie, false);
        common::FillObrotyCombo(*lstobroty, false);
    } catch (...) {
        common::ShowTrappedError();
    }
    lstobroty->SetVisible(s.ObrotyFlag == 1);
    if (s.KeepsKsiega) {
        lstpozycje->SetListIndex(PozSprzedazTowarow);
    } else {
        pokazStawkiRyczaltu(SprzedazWpis().ryczaltPozycja);
    }
    txtvat4->SetText(s.VatRates[4]);
    WyczyscFormularz();
    common::SetBusyCursor(-1);
}

// ---- Opening, loading, saving

void FrmEwidSprzWpis::Tryb(int TrybDok, int RodzajSprz, const vb::Variant &)
{
    const EntryMode mode = TrybDok == int(EntryMode::Correction) ? EntryMode::Correction : EntryMode::New;
    SetWindowState(forms::vbNormal);
    Show();
    Refresh();
    try {
        lidrano::FillStaliKontrahenciCombo(*lstkontrahent);
        lidrano::FillRodzajCombo(*lstzdarzenie, false);
    } catch (...) {
        common::ShowTrappedError();
    }
    okno_.wpis = Wpis();
    TrybSprzedazy(okno_, mode, std::int16_t(RodzajSprz), BooksContext::FromProgramState(), common::WorkDate);
    ZakladkiSPRZEDAZ->SetTab(0);
    pokaz(okno_.wpis);
    Data[0].SetSelStart(0);
    Data[0].SetSelLength(2);
    unsaved_.MarkClean();
}

int FrmEwidSprzWpis::Pokaz(std::int32_t Lp)
{
    lbllp->SetCaption(QString::number(Lp));
    try {
        wczytaj([Lp](const SprzedazWpis &base, const BooksContext &ctx, const LedgerPoster &ledger) {
            return PokazSprzedaz(Lp, base, ctx, ledger);
        });
    } catch (...) {
        common::ShowTrappedError();
    }
    return 0;
}

bool FrmEwidSprzWpis::PokazId(std::int32_t id)
{
    return wczytaj([id](const SprzedazWpis &base, const BooksContext &ctx, const LedgerPoster &ledger) {
        return PokazSprzedazId(id, base, ctx, ledger);
    });
}

bool FrmEwidSprzWpis::wczytaj(const std::function<std::optional<SprzedazWpis>(const SprzedazWpis &, const BooksContext &,
                                                                              const LedgerPoster &)> &read)
{
    const BooksContext ctx = BooksContext::FromProgramState();
    const std::unique_ptr<LedgerPoster> ledger = MakeRegisterLedgerPoster(ctx);
    std::optional<SprzedazWpis> w = read(Wpis(), ctx, *ledger);
    if (!w)
        return false;
    okno_.wpis = *w;
    pokaz(*w);
    unsaved_.MarkClean();
    return true;
}

void FrmEwidSprzWpis::ZapiszSumy(int Rok) { ZapiszSumySprzedazy(common::CompanyDb, Rok); }

void FrmEwidSprzWpis::cmdok_Click()
{
    common::SetBusyCursor(0);
    try {
        if (ZapiszWpis()) {
            if (Data[0].CanTakeFocus())
                Data[0].SetFocus();
            Data[0].SetSelStart(0);
            Data[0].SetSelLength(2);
        }
    } catch (...) {
        common::ShowTrappedError();
    }
    common::SetBusyCursor(-1);
}

void FrmEwidSprzWpis::focusField(EntryField field)
{
    forms::Control *box = nullptr;
    switch (field) {
    case EntryField::NrDowodu: box = txtnrdowodu; break;
    case EntryField::Data: box = &Data[0]; break;
    case EntryField::Kontrahent: box = lstkontrahent; break;
    case EntryField::Opis: box = lstzdarzenie; break;
    case EntryField::DataWKsiedze: box = txtDataDoKPiR; break;
    }
    if (box && box->CanTakeFocus())
        box->SetFocus();
}

bool FrmEwidSprzWpis::ZapiszWpis()
{
    if (common::CheckFormFields(*this))
        return false;
    SprzedazWpis w = Wpis();
    BooksContext ctx = BooksContext::FromProgramState();
    const std::unique_ptr<LedgerPoster> ledger = MakeRegisterLedgerPoster(ctx);
    StandardSaveDialog dialog(Name(), [this](EntryField f) { focusField(f); });
    const SaveOutcome out = ZapiszSprzedaz(w, okno_.tryb, ctx, *ledger, dialog);
    // The partner found by its name stays found, also when a later check stopped the save.
    lstkontrahent->SetTag(QString::number(w.kontrahentId));
    if (!out.saved()) {
        // A first number given for an empty year is the number this entry takes.
        if (okno_.tryb == EntryMode::New) {
            w.lp = NextOf(ctx.ewidSprzNextLp);
            w.lpWCzym = NextOf(ctx.PostingCounter());
            pokazNumery(w);
        }
        return false;
    }
    okno_.wpis = w;
    PoZapisieSprzedazy(okno_, ctx, common::WorkDate);
    try {
        lidrano::FillStaliKontrahenciCombo(*lstkontrahent);
    } catch (...) {
        common::ShowTrappedError();
    }
    pokaz(okno_.wpis);
    ZakladkiSPRZEDAZ->SetTab(0);
    unsaved_.MarkClean();
    return true;
}

void FrmEwidSprzWpis::WyczyscFormularz()
{
    SprzedazWpis w = Wpis();
    WyczyscSprzedaz(w, lidrano::Books().KeepsKsiega, common::WorkDate);
    okno_.wpis = w;
    pokaz(w);
    ZakladkiSPRZEDAZ->SetTab(0);
    Data[0].SetSelStart(0);
    Data[0].SetSelLength(2);
    unsaved_.MarkClean();
}

void FrmEwidSprzWpis::pokazStawkiRyczaltu(int pozycja)
{
    lstryczalt->Clear();
    const std::vector<RyczaltStawkaItem> items =
        RyczaltStawkiItems(common::Session().TaxYear, lidrano::Books().RyczaltRates, pozycja);
    for (const RyczaltStawkaItem &item : items) {
        lstryczalt->AddItem(item.text);
        lstryczalt->SetItemData(lstryczalt->ListCount() - 1, item.pozycja);
    }
    for (int i = 0; i < lstryczalt->ListCount(); ++i)
        if (lstryczalt->ItemData(i) == pozycja)
            lstryczalt->SetListIndex(i);
}

// ---- What leaving a box does

void FrmEwidSprzWpis::txtKwota_LostFocus(int Index)
{
    forms::TextBox &box = txtKwota[Index];
    if (!common::CheckAmountBox(box)) {
        refusedLeave_ = true;
        return;
    }
    refusedLeave_ = !common::ComputeOrRefuse(box, [&] {
        box.SetText(kwota(common::TruncateToGrosz(amountOf(box.Text()))));
        PrzeliczVAT(Index);
    });
}

void FrmEwidSprzWpis::PrzeliczVAT(int Index)
{
    SprzedazWpis w = Wpis();
    PrzeliczSprzedaz(w, Index, lidrano::Books().VatRates);
    okno_.wpis = w;
    if (const std::optional<GridBox> b = SalesGridBox(Index)) {
        if (b->column == BoxColumn::Unrated)
            pokazKwote(w, Index);
        else
            for (int box : SalesRowBoxes(VatRow(b->index)))
                pokazKwote(w, box);
    }
    pokazSumy(w);
}

void FrmEwidSprzWpis::Data_LostFocus(int Index)
{
    if (!common::CheckDateBox(Data[Index]))
        return;
    if (Index == 0) {
        okno_.wpis = Wpis();
        PoDacieSprzedazy(okno_);
        Data[1].SetText(dateText(okno_.wpis.dataTransakcji));
        txtDataDoKPiR->SetText(dateText(okno_.wpis.dataWKsiedze));
    }
    const std::optional<vb::Date> vatDate = dateOf(Data[0].Text());
    Data[1].SetSelStart(0);
    Data[1].SetSelLength(vatDate && vb::Day(*vatDate) < 10 ? 1 : 2);
}

void FrmEwidSprzWpis::txtAkcyza_LostFocus(int Index)
{
    refusedLeave_ = true;
    for (int i : {0, 2})
        if (!common::CheckAmountBox(txtAkcyza[i]))
            return;
    if (Index == 0 || Index == 2)
        txtAkcyza[Index].SetText(kwota(common::TruncateToGrosz(amountOf(txtAkcyza[Index].Text()))));
    if (Index == 0 && txtAkcyza[1].CanTakeFocus())
        common::SelectAllText(txtAkcyza[1]);
    SprzedazWpis w = Wpis();
    bool rateMissing = false;
    if (!common::ComputeOrRefuse(txtAkcyza[Index], [&] {
            w = Wpis();
            rateMissing = PrzeliczAkcyzeSprzedazy(w, Index, vb::Trim(txtAkcyza[1].Text()).isEmpty());
        }))
        return;
    refusedLeave_ = false;
    okno_.wpis = w;
    if (Index == 1)
        txtAkcyza[2].SetText(fourDecimals(w.akcyzaPodatek));
    if (Index == 2)
        txtKwota[SalesRowBoxes(VatRow::Inna1)[0]].SetText(kwota(w.akcyzaPodst));
    if (rateMissing) {
        forms::MsgBox(QString::fromUtf16(ExciseRateMissing), forms::vbOKOnly, QString::fromUtf16(ExciseTitle));
        if (txtAkcyza[1].CanTakeFocus())
            common::SelectAllText(txtAkcyza[1]);
    }
}

void FrmEwidSprzWpis::txtBezVat_LostFocus()
{
    refusedLeave_ = true;
    if (!common::CheckAmountBox(*txtBezVat))
        return;
    SprzedazWpis w = Wpis();
    if (!common::ComputeOrRefuse(*txtBezVat, [&] {
            w = Wpis();
            w.bezVat = common::TruncateToGrosz(w.bezVat);
            PrzyjmijPrzychodBezVat(w);
        }))
        return;
    refusedLeave_ = false;
    okno_.wpis = w;
    txtBezVat->SetText(common::FormatCurrency(vb::Variant(w.bezVat)));
    txtkwotadoksiegi->SetText(kwota(w.kwotaDoKsiegi));
    txtkwotadoryczaltu->SetText(kwota(w.kwotaDoRyczaltu));
}

void FrmEwidSprzWpis::txtZaplaconaKwota_LostFocus()
{
    refusedLeave_ = true;
    if (!common::CheckAmountBox(*txtZaplaconaKwota))
        return;
    txtZaplaconaKwota->SetText(kwota(amountOf(txtZaplaconaKwota->Text())));
    SprzedazWpis w = Wpis();
    refusedLeave_ = !common::ComputeOrRefuse(*txtZaplaconaKwota, [&] {
        w = Wpis();
        PrzeliczSumySprzedazy(w);
    });
    okno_.wpis = w;
    pokazSumy(w);
}

void FrmEwidSprzWpis::react(const std::function<void(SprzedazWpis &)> &change)
{
    if (mapping_)
        return;
    SprzedazWpis w = Wpis();
    change(w);
    okno_.wpis = w;
    mapping_ = true;
    pokazZnaczniki(w);
    select(lstpozycje, w.pozycja);
    mapping_ = false;
    pokazUklad(w);
}

// ---- The partner picked in the dictionary

QString FrmEwidSprzWpis::PartnerBoxText() const { return lstkontrahent->Text(); }

void FrmEwidSprzWpis::ReceivePartner(const QString &nazwa, std::int32_t id)
{
    lstkontrahent->SetText(nazwa);
    lstkontrahent->SetTag(QString::number(id));
    Show();
    if (lstzdarzenie->CanTakeFocus())
        lstzdarzenie->SetFocus();
}

// ---- The sale and the controls

SprzedazWpis FrmEwidSprzWpis::Wpis() const
{
    SprzedazWpis w = okno_.wpis;   // what no control holds: the kind of sale
    w.lp = lbllp->Caption().trimmed().toInt();
    w.lpWCzym = lblLpwCzym->Caption().trimmed().toInt();
    w.dataZdarzenia = dateOf(Data[0].Text());
    w.dataTransakcji = dateOf(Data[1].Text());
    w.dataPlatnosci = dateOf(Data[2].Text());
    w.nrDowodu = txtnrdowodu->Text();
    w.kontrahentId = std::int32_t(vb::Val(lstkontrahent->Tag()));
    w.kontrahentNazwa = lstkontrahent->Text();
    w.opis = lstzdarzenie->Text();
    w.uwagi = txtuwagi->Text();
    w.grupa = std::int16_t(lstobroty->ListIndex());
    w.kierunek = ticked(chkKierunek);
    for (int box = 0; box < GridBoxes; ++box)
        gridAmount(w, box) = amountOf(txtKwota[box].Text());
    w.grid.stawka4 = txtvat4->Text();
    firstTotal(w) = amountOf(LblRazemNetto->Caption());
    w.vatRazem = amountOf(LblRazemVat->Caption());
    thirdTotal(w) = amountOf(LblRazemBrutto->Caption());
    w.bezVat = amountOf(txtBezVat->Text());
    w.akcyzaPodst = amountOf(txtAkcyza[0].Text());
    w.akcyzaStawka = amountOf(txtAkcyza[1].Text());
    w.akcyzaPodatek = amountOf(txtAkcyza[2].Text());

    for (const MarkBox &m : MarkBoxes)
        w.*m.value = ticked(this->*m.box);
    w.kraj = std::int16_t(lstKraj[0].ListIndex());
    w.typ = std::int16_t(lstTYP->ListIndex());
    for (int m = 0; m < SprzedazMarkCount; ++m)
        w.oznaczenia[std::size_t(m)] = ticked(chkMark[std::size_t(m)]);
    for (int g = 0; g < GtuCount; ++g)
        w.gtu[std::size_t(g)] = ticked(chkGTU[std::size_t(g)]);

    w.doZaplaty = amountOf(lblDoZaplaty->Caption());
    w.zaplacono = amountOf(txtZaplaconaKwota->Text());
    w.pozostalo = amountOf(lblPozostalo->Caption());

    w.pozycja = std::int16_t(lstpozycje->ListIndex());
    w.wpisDoKsiegi = ChkWpisDoKsiegi->Value() == forms::vbChecked;
    w.dataWKsiedze = dateOf(txtDataDoKPiR->Text());
    w.kwotaDoKsiegi = amountOf(txtkwotadoksiegi->Text());
    w.wpisDoRyczaltu = ChkWpisDoRyczaltu->Value() == forms::vbChecked;
    // The list holds the rates the year takes revenue at; each item keeps its column.
    w.ryczaltPozycja = lstryczalt->ListIndex() >= 0 ? std::int16_t(lstryczalt->ItemData(lstryczalt->ListIndex())) : -1;
    w.kwotaDoRyczaltu = amountOf(txtkwotadoryczaltu->Text());
    return w;
}

void FrmEwidSprzWpis::pokazKwote(const SprzedazWpis &w, int box)
{
    SprzedazWpis copy = w;
    const QString text = kwota(gridAmount(copy, box));
    txtKwota[box].SetText(text);
    if (const std::optional<GridBox> b = SalesGridBox(box); b && b->column == BoxColumn::Unrated)
        lblkwota[b->index].SetCaption(text);
}

void FrmEwidSprzWpis::pokazSumy(const SprzedazWpis &w)
{
    SprzedazWpis copy = w;
    LblRazemNetto->SetCaption(kwota(firstTotal(copy)));
    LblRazemVat->SetCaption(kwota(w.vatRazem));
    LblRazemBrutto->SetCaption(kwota(thirdTotal(copy)));
    txtkwotadoksiegi->SetText(kwota(w.kwotaDoKsiegi));
    txtkwotadoryczaltu->SetText(kwota(w.kwotaDoRyczaltu));
    lblDoZaplaty->SetCaption(kwota(w.doZaplaty));
    lblPozostalo->SetCaption(kwota(w.pozostalo));
}

void FrmEwidSprzWpis::pokazNumery(const SprzedazWpis &w)
{
    lbllp->SetCaption(QString::number(w.lp));
    lblLpwCzym->SetCaption(QString::number(w.lpWCzym));
}

void FrmEwidSprzWpis::pokazZnaczniki(const SprzedazWpis &w)
{
    tick(chkKierunek, w.kierunek);
    for (const MarkBox &m : MarkBoxes)
        tick(this->*m.box, w.*m.value);
    select(&lstKraj[0], w.kraj);
    select(lstTYP, w.typ);
    for (int m = 0; m < SprzedazMarkCount; ++m)
        tick(chkMark[std::size_t(m)], w.oznaczenia[std::size_t(m)]);
    for (int g = 0; g < GtuCount; ++g)
        tick(chkGTU[std::size_t(g)], w.gtu[std::size_t(g)]);
    tick(ChkWpisDoKsiegi, w.wpisDoKsiegi);
    tick(ChkWpisDoRyczaltu, w.wpisDoRyczaltu);
}

void FrmEwidSprzWpis::pokaz(const SprzedazWpis &w)
{
    mapping_ = true;
    pokazNumery(w);
    Data[0].SetText(dateText(w.dataZdarzenia));
    Data[1].SetText(dateText(w.dataTransakcji));
    Data[2].SetText(dateText(w.dataPlatnosci));
    txtnrdowodu->SetText(w.nrDowodu);
    // The name first: its change forgets the partner, whose ID comes next.
    lstkontrahent->SetText(w.kontrahentNazwa);
    lstkontrahent->SetTag(QString::number(w.kontrahentId));
    lstzdarzenie->SetText(w.opis);
    txtuwagi->SetText(w.uwagi);
    select(lstobroty, w.grupa);
    pokazZnaczniki(w);   // the direction before the amounts: it says which column is which
    for (int box = 0; box < GridBoxes; ++box)
        pokazKwote(w, box);
    txtvat4->SetText(w.grid.stawka4);
    txtBezVat->SetText(kwota(w.bezVat));
    txtAkcyza[0].SetText(kwota(w.akcyzaPodst));
    txtAkcyza[1].SetText(fourDecimals(w.akcyzaStawka));
    txtAkcyza[2].SetText(kwota(w.akcyzaPodatek));
    txtZaplaconaKwota->SetText(kwota(w.zaplacono));
    pokazSumy(w);
    txtDataDoKPiR->SetText(dateText(w.dataWKsiedze));
    if (!lidrano::Books().KeepsKsiega)
        pokazStawkiRyczaltu(w.ryczaltPozycja);
    // Last: nothing set above may move the ledger position the sale holds.
    select(lstpozycje, w.pozycja);
    mapping_ = false;
    pokazUklad(w);
}

void FrmEwidSprzWpis::pokazUklad(const SprzedazWpis &w)
{
    const lidrano::BooksSession &s = lidrano::Books();
    const SprzedazUklad u = UkladSprzedazy(w, common::Session().TaxYear, s.KeepsKsiega, s.VatRates, s.RyczaltRates);
    // A kind the window does not know leaves the groups as they were.
    if (w.rodzaj >= SprzedazZwykla && w.rodzaj <= PrzychodyBezVat) {
        Frame1->SetVisible(u.frame1);
        Frame2->SetVisible(u.frame2);
        Akcyza->SetVisible(u.akcyza);
    }
    FrmInneStawki->SetVisible(u.inneStawki);
    frmKody->SetVisible(u.kody);
    picksiega->SetVisible(u.picksiega);
    picryczalt->SetVisible(!u.picksiega);
    lblwczym->SetCaption(u.lblwczym);
    lblwczym->SetVisible(u.lpWCzym);
    lblLpwCzym->SetVisible(u.lpWCzym);
    for (int m = 0; m < SprzedazMarkCount; ++m)
        chkMark[std::size_t(m)]->SetVisible(u.oznaczenia[std::size_t(m)]);
    for (int i = 0; i < 6; ++i)
        lblvat[std::size_t(i)]->SetCaption(u.stawki[std::size_t(i)]);
    lblNetto->SetCaption(u.lblNetto);
    lblBrutto->SetCaption(u.lblBrutto);
    for (int i : {0, 1, 2}) {
        txtKwota[4 + i].SetLeft(u.unratedBoxLeft);
        lblkwota[i].SetLeft(u.unratedLabelLeft);
    }
    Label13->SetCaption(u.label13);
    Label16->SetCaption(u.label16);
    Label19->SetCaption(u.label19);
}

} // namespace lidrano
