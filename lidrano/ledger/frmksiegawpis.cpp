#include "lidrano/ledger/frmksiegawpis.h"
#include "common/dbhelpers.h"
#include "lidrano/books/tablenames.h"
#include "lidrano/shell/names.h"
#include "common/session.h"
#include "lidrano/books/bookssession.h"
#include "lidrano/books/companylists.h"
#include "lidrano/ledger/opiszdarzenia.h"
#include "common/print/amounts.h"
#include "common/keptmark.h"
#include "common/dictionaries.h"
#include "common/fieldcheck.h"
#include "common/formhelpers.h"
#include "common/messages.h"
#include "common/money.h"
#include "common/programstate.h"
#include "common/yeartables.h"
#include "common/windowsetup.h"
#include "lidrano/ledger/ledgercolumns.h"
#include "lidrano/ledger/ledgerokna.h"
#include "lidrano/ledger/ksiegasumy.h"
#include "lidrano/ledger/ksiegazapis.h"
#include "lidrano/shell/okna.h"
#include "platform/dao/dao.h"
#include "platform/forms/dialogs.h"
#include "platform/vb/format.h"
#include "platform/vb/vbfunc.h"
#include <utility>

namespace lidrano {

namespace {

using forms::Kind;
using C = KsiegaCol;

constexpr long Navy = 0x800000;

// The amount boxes and the ledger columns they show and give.
struct AmountBox {
    int index;
    KsiegaCol col;
};
constexpr AmountBox kAmountBoxes[] = {
    {0, C::SprzedazTowarow}, {1, C::SprzedazPozostale}, {2, C::ZakupTowarow}, {3, C::KosztyUboczne},
    {4, C::Reprezentacja},   {5, C::Wynagrodzenia},     {6, C::PozostaleWydatki}, {7, C::Kol16},
    {16, C::NowaKol16},
};
// The boxes the save checks and formats itself: the ones the totals are made of.
constexpr int kTotalled[] = {0, 1, 4, 5, 6};

const forms::ControlRow kKsiegaWpisControls[] = {
    {Kind::Label, "Label8", -1, "[1] Wpis nr:", 210, 150, 2040, 255},
    {Kind::Label, "lbllp", -1, "", 2250, 120, 1215, 285},
    {Kind::Label, "lblzapisskad", -1, "", 3570, 150, 4215, 255},
    {Kind::Label, "Label1", -1, "[2] Data wpisu:", 210, 450, 2040, 255},
    {Kind::TextBox, "Data", 0, "", 2250, 390, 1215, 285, 10, "data"},
    {Kind::CommandButton, "cmdKalendarz", -1, "Kalen&darz", 3570, 390, 1215, 300},
    {Kind::Label, "Label7", -1, "[3] Nr dowodu księgowego:", 210, 750, 2040, 255},
    {Kind::TextBox, "TxtNrDowodu", -1, "", 2250, 690, 3000, 285, 30},
    {Kind::Label, "Label2", -1, "[4] i [5] Kontrahent:", 210, 1050, 2040, 255},
    {Kind::ComboBox, "lstkontrahent", -1, "", 2250, 990, 4695, 315},
    {Kind::CommandButton, "cmdLista", -1, "&Lista", 7050, 990, 795, 315},
    {Kind::Label, "Label6", -1, "[6] Zdarzenie gospodarcze:", 210, 1410, 2040, 255},
    {Kind::ComboBox, "lstzdarzenie", -1, "", 2250, 1350, 5595, 315},

    {Kind::Frame, "frmsprzedaz", -1, "Przychód ze sprzedaży", 60, 1950, 7785, 1485},
    {Kind::Label, "Label3", -1, "[7] Towarów i usług:", 120, 300, 2800, 255, 0, "", "frmsprzedaz"},
    {Kind::TextBox, "txtKwota", 0, "", 3000, 240, 1800, 285, 15, "cur", "frmsprzedaz"},
    {Kind::Label, "Label4", -1, "[8] Pozostałe:", 120, 660, 2800, 255, 0, "", "frmsprzedaz"},
    {Kind::TextBox, "txtKwota", 1, "", 3000, 600, 1800, 285, 15, "cur", "frmsprzedaz"},
    {Kind::Label, "Label5", -1, "[9] Razem:", 120, 1080, 2800, 255, 0, "", "frmsprzedaz"},
    {Kind::Label, "LblSprzedazRazem", -1, "", 3000, 1050, 1800, 285, 0, "", "frmsprzedaz"},

    {Kind::Frame, "frmzakup", -1, "Zakup", 60, 3510, 7755, 1035},
    {Kind::Label, "Label9", -1, "[10] Towarów handlowych:", 120, 330, 2800, 255, 0, "", "frmzakup"},
    {Kind::TextBox, "txtKwota", 2, "", 3000, 270, 1800, 285, 15, "cur", "frmzakup"},
    {Kind::Label, "Label10", -1, "[11] Koszty uboczne:", 120, 660, 2800, 255, 0, "", "frmzakup"},
    {Kind::TextBox, "txtKwota", 3, "", 3000, 630, 1800, 285, 15, "cur", "frmzakup"},

    {Kind::Frame, "frmwydatki", -1, "Wydatki", 60, 4680, 7785, 1575},
    {Kind::Label, "Label12", -1, "[12] Wynagrodzenia:", 120, 300, 2800, 255, 0, "", "frmwydatki"},
    {Kind::TextBox, "txtKwota", 5, "", 3000, 240, 1800, 285, 15, "cur", "frmwydatki"},
    {Kind::Label, "Label13", -1, "[13] Wydatki pozostałe:", 120, 660, 2800, 255, 0, "", "frmwydatki"},
    {Kind::TextBox, "txtKwota", 6, "", 3000, 600, 1800, 285, 15, "cur", "frmwydatki"},
    {Kind::Label, "Label11", -1, "[] Koszty reklamy:", 5160, 240, 2500, 255, 0, "", "frmwydatki"},
    {Kind::TextBox, "txtKwota", 4, "", 5190, 510, 1800, 285, 15, "cur", "frmwydatki"},
    {Kind::Label, "Label15", -1, "[14] Razem:", 120, 1140, 2800, 255, 0, "", "frmwydatki"},
    {Kind::Label, "LblKosztyRazem", -1, "", 3030, 1110, 1770, 285, 0, "", "frmwydatki"},

    {Kind::Label, "Label16", -1, "[15] Kolumna:", 150, 6420, 2800, 255},
    {Kind::TextBox, "txtKwota", 7, "", 3060, 6360, 1800, 285, 15},

    {Kind::Frame, "frmKoszty", -1, "Koszty działalności badawczo-rozwojowej - art. 26e ustawy", 60, 6750, 7785, 1065},
    {Kind::Label, "Label21", -1, "Opis kosztu:", 120, 330, 2800, 255, 0, "", "frmKoszty"},
    {Kind::TextBox, "txtOpisKosztu", -1, "", 3000, 270, 1800, 285, 15, "", "frmKoszty"},
    {Kind::Label, "Label20", -1, "[16] Wartość:", 120, 660, 2800, 255, 0, "", "frmKoszty"},
    {Kind::TextBox, "txtKwota", 16, "", 3000, 600, 1800, 285, 15, "cur", "frmKoszty"},

    {Kind::Label, "Label17", -1, "[16] Uwagi:", 1290, 7950, 900, 255},
    {Kind::TextBox, "TxtUwagi", -1, "", 2190, 7890, 5655, 285, 50},
    {Kind::CheckBox, "ChkKorekta", -1, "Dokument korygujący", 120, 8310, 2500, 285},
    {Kind::ComboBox, "lstobroty", -1, "", 7980, 90, 1455, 315},

    {Kind::PictureBox, "Picture1", -1, "", 7980, 480, 1455, 4155},
    {Kind::CommandButton, "cmdok", -1, "", 60, 90, 1275, 800, 0, "", "Picture1"},
    {Kind::CommandButton, "cmdanuluj", -1, "", 60, 1260, 1275, 375, 0, "", "Picture1"},
    {Kind::CommandButton, "cmdpomoc", -1, "", 60, 2760, 1275, 375, 0, "", "Picture1"},
    {Kind::CommandButton, "cmdkoniec", -1, "", 60, 3690, 1275, 375, 0, "", "Picture1"},
};

} // namespace

bool frmksiegawpis::IsLoadedNow() { return forms::instanceLoaded<frmksiegawpis>(); }

frmksiegawpis::frmksiegawpis() : Form(QStringLiteral("frmksiegawpis"))
{
    SetMDIChild(true);
    SetMaxButton(false);
    createControls(kKsiegaWpisControls, int(std::size(kKsiegaWpisControls)));
    bind(Label8, QStringLiteral("Label8"));
    bind(lbllp, QStringLiteral("lbllp"));
    bind(lblzapisskad, QStringLiteral("lblzapisskad"));
    bind(Label1, QStringLiteral("Label1"));
    bind(Label7, QStringLiteral("Label7"));
    bind(Label2, QStringLiteral("Label2"));
    bind(Label6, QStringLiteral("Label6"));
    bind(Label11, QStringLiteral("Label11"));
    bind(Label17, QStringLiteral("Label17"));
    bind(LblSprzedazRazem, QStringLiteral("LblSprzedazRazem"));
    bind(LblKosztyRazem, QStringLiteral("LblKosztyRazem"));
    bind(Data, QStringLiteral("Data"));
    bind(txtKwota, QStringLiteral("txtKwota"));
    bind(TxtNrDowodu, QStringLiteral("TxtNrDowodu"));
    bind(TxtUwagi, QStringLiteral("TxtUwagi"));
    bind(txtOpisKosztu, QStringLiteral("txtOpisKosztu"));
    bind(lstkontrahent, QStringLiteral("lstkontrahent"));
    bind(lstzdarzenie, QStringLiteral("lstzdarzenie"));
    bind(lstobroty, QStringLiteral("lstobroty"));
    bind(frmsprzedaz, QStringLiteral("frmsprzedaz"));
    bind(frmzakup, QStringLiteral("frmzakup"));
    bind(frmwydatki, QStringLiteral("frmwydatki"));
    bind(frmKoszty, QStringLiteral("frmKoszty"));
    bind(ChkKorekta, QStringLiteral("ChkKorekta"));
    bind(Picture1, QStringLiteral("Picture1"));
    bind(cmdKalendarz, QStringLiteral("cmdKalendarz"));
    bind(cmdLista, QStringLiteral("cmdLista"));
    bind(cmdok, QStringLiteral("cmdok"));
    bind(cmdanuluj, QStringLiteral("cmdanuluj"));
    bind(cmdpomoc, QStringLiteral("cmdpomoc"));
    bind(cmdkoniec, QStringLiteral("cmdkoniec"));

    lbllp->SetBorderStyle(1);
    lblzapisskad->SetForeColor(Navy);
    for (forms::Label *total : {LblSprzedazRazem, LblKosztyRazem}) {
        total->SetBorderStyle(1);
        total->SetBackColor(forms::vbCyan);
        total->SetAlignment(forms::vbRightJustify);
    }
    for (int i : txtKwota.Indexes())
        txtKwota[i].SetAlignment(forms::vbRightJustify);
    ChkKorekta->SetForeColor(forms::vbRed);
    // Kept for the next entry by the reset: it stands out while ticked.
    common::HighlightKeptMark(*ChkKorekta);
    lstobroty->SetStyle(forms::vbComboDropdownList);
    lstobroty->SetBackColor(forms::vbYellow);
    cmdanuluj->SetCancel(true);
    // The buttons beside the boxes are reached by their access keys: Enter goes from box to box.
    cmdKalendarz->SetTabStop(false);
    cmdLista->SetTabStop(false);

    txtKwota->onGotFocus = [this](int i) { common::SelectAllText(txtKwota[i]); };
    for (int i : txtKwota.Indexes())
        common::FilterBoxKeys(txtKwota[i], common::KeysAmount);
    txtKwota->onLostFocus = [this](int i) { txtKwota_LostFocus(i); };
    for (int i : Data.Indexes())
        common::FilterBoxKeys(Data[i], common::KeysDate);
    Data->onLostFocus = [this](int i) { common::CheckDateBox(Data[i]); };
    cmdKalendarz->onClick = [this] { common::PickDateFromCalendar(Data[0], 1); };
    // Every change of the partner's name forgets the partner picked: the save looks the name up.
    lstkontrahent->onChange = [this] { lstkontrahent->SetTag(QStringLiteral("0")); };
    lstkontrahent->onClick = [this] { lstkontrahent->SetTag(QStringLiteral("0")); };
    cmdLista->onClick = [this] {
        AskPartnerFor(*this);
        OpenWindow(window::frmKontrahenci, QStringLiteral("Kontrahenci"), 0, Name());
    };
    WarnTooLongDescription(*lstzdarzenie, [](const QString &opis) { return opis.size() > 25; });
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
    };
    cmdpomoc->onClick = [this] { common::ShowHelpTopic(this, QStringLiteral("ksiega")); };
    cmdkoniec->onClick = [this] { unsaved_.Close(); };
    RegisterPartnerTarget(*this);
}

frmksiegawpis::~frmksiegawpis() { UnregisterPartnerTarget(*this); }

void frmksiegawpis::Form_Load()
{
    common::SetUpWindow(*this, {.size = {9700, 9500},
                                .captions = common::ButtonCaptions::Plain,
                                .enter = common::EnterKey::MovesOn,
                                .keys = {{forms::vbKeyF10, [this] { cmdok_Click(); }, nullptr, true}}});
    cmdok->SetCaption(QStringLiteral("&OK - [F10]"));
    // Advertising is a column of the years before 2007.
    Label11->SetVisible(common::Session().TaxYear < 2007);
    txtKwota[4].SetVisible(common::Session().TaxYear < 2007);
    Data[0].SetText(common::FormatDate(common::WorkDate));
    FillObrotyList(*lstobroty, false);
    const bool layout2016 = lidrano::NewKsiegaLayout == 1;
    frmKoszty->SetVisible(layout2016);
    Label17->SetCaption(layout2016 ? QStringLiteral("[17] Uwagi:") : QStringLiteral("[16] Uwagi:"));
    WyczyscFormularz();
    common::SetBusyCursor(-1);
}

void frmksiegawpis::Form_Activate()
{
    // Other windows may have added rows meanwhile: a new entry shows the number it will take.
    if (trybDok_ == 1)
        lbllp->SetCaption(QString::number(lidrano::Books().KsiegaNextLp));
}

void frmksiegawpis::Tryb(int TypDok, int TrybDok, const vb::Variant &)
{
    typDok_ = TypDok;
    trybDok_ = TrybDok;
    if (TypDok == 0) {
        SetCaption(QStringLiteral("Ksiega - sprzedaż"));
        frmsprzedaz->SetEnabled(true);
        frmzakup->SetEnabled(false);
        frmwydatki->SetEnabled(false);
    } else if (TypDok == 1) {
        SetCaption(QStringLiteral("Ksiega - zakup"));
        frmsprzedaz->SetEnabled(false);
        frmzakup->SetEnabled(true);
        frmwydatki->SetEnabled(true);
    }
    SetWindowState(forms::vbNormal);
    Show();
    Refresh();
    Data[0].SetText(common::FormatDate(common::WorkDate));
    lidrano::FillStaliKontrahenciCombo(*lstkontrahent);
    if (TypDok == 0 || TypDok == 1) {
        try {
            lidrano::FillRodzajCombo(*lstzdarzenie, TypDok == 1);
        } catch (...) {
            common::ShowTrappedError();
        }
    }
    if (TrybDok == 1) {
        lbllp->SetCaption(QString::number(lidrano::Books().KsiegaNextLp));
        editId_ = 0;
    }
    WyczyscFormularz();
}

int frmksiegawpis::Pokaz(std::int32_t Lp)
{
    std::int32_t id = 0;
    try {
        dao::Recordset rs = common::CompanyDb.OpenRecordset(
            QStringLiteral("SELECT %2 FROM [%1] WHERE %3 = ? ORDER BY %2")
                .arg(common::GetYearTable(yeartable::ksiega), ksiegacol::ID, ksiegacol::LP),
            dao::dbOpenSnapshot, dao::dbReadOnly, {Lp});
        if (!rs.EOF())
            id = vb::CLng(rs[ksiegacol::ID].Value());
        rs.Close();
    } catch (const vb::VbError &) {
        // no row to show
    }
    return id == 0 ? 0 : PokazId(id);
}

int frmksiegawpis::PokazId(std::int32_t id)
{
    std::optional<KsiegaRow> row;
    KsiegaColumns read;
    try {
        dao::Recordset rs = common::CompanyDb.OpenRecordset(
            QStringLiteral("SELECT * FROM [%1] WHERE %2 = ?").arg(common::GetYearTable(yeartable::ksiega), ksiegacol::ID),
            dao::dbOpenSnapshot, dao::dbReadOnly, {id});
        if (!rs.EOF()) {
            row = ReadKsiegaRow(rs, &read);
            loadedStamp_ = common::RowStamp(rs);
        }
        rs.Close();
    } catch (const vb::VbError &) {
        // no row to show
    }
    if (!row)
        return 0;
    lbllp->SetCaption(QString::number(row->lp));
    Tryb(row->zakup ? 1 : 0, 2);
    editId_ = row->id;
    switch (row->skadZapis) {
    case KsiegaFromPurchases: lblzapisskad->SetCaption(QStringLiteral("Zapis z ewidencji zakupów VAT")); break;
    case KsiegaFromSales: lblzapisskad->SetCaption(QStringLiteral("Zapis z ewidencji sprzedaży VAT")); break;
    default: lblzapisskad->SetCaption(QString()); break;
    }
    pokazWiersz(*row, read);
    unsaved_.MarkClean();
    return 0;
}

void frmksiegawpis::pokazWiersz(const KsiegaRow &row, KsiegaColumns read)
{
    // Each field on its own: a column the row does not hold leaves the field as emptied.
    if (read.has(C::DataZdarzenia))
        Data[0].SetText(vb::Format(row.data, QStringLiteral("Short Date")));
    if (read.has(C::NrDowodu))
        TxtNrDowodu->SetText(row.nrDowodu);
    if (read.has(C::KontrahentNazwa))
        lstkontrahent->SetText(row.kontrahentNazwa);
    if (read.has(C::KontrahentId))
        lstkontrahent->SetTag(QString::number(row.kontrahentId));
    if (read.has(C::OpisZdarzenia))
        lstzdarzenie->SetText(row.opis);
    for (const AmountBox &b : kAmountBoxes)
        if (read.has(b.col))
            txtKwota[b.index].SetText(common::print::FormatKwota(KsiegaValue(row, b.col).toCurrency()));
    // The totals as stored, not recomputed.
    if (read.has(C::SprzedazRazem))
        LblSprzedazRazem->SetCaption(common::print::FormatKwota(row.sprzedazRazem));
    if (read.has(C::KosztyRazem))
        LblKosztyRazem->SetCaption(common::print::FormatKwota(row.kosztyRazem));
    if (read.has(C::Uwagi))
        TxtUwagi->SetText(row.uwagi);
    if (read.has(C::Korekta))
        ChkKorekta->SetValue(row.korekta == 1 ? forms::vbChecked : forms::vbUnchecked);
    if (read.has(C::Grupa) && row.grupa >= 0 && row.grupa < lstobroty->ListCount())
        lstobroty->SetListIndex(row.grupa);
    if (read.has(C::NowaKol16Opis))
        txtOpisKosztu->SetText(row.nowaKol16Opis);
}

void frmksiegawpis::ZapiszSumy(int Rok) { lidrano::ZapiszSumy(Rok); }

vb::Currency frmksiegawpis::kwota(int index) const
{
    QString text = txtKwota[index].Text();
    return common::TruncateToGrosz(common::ParseAmount(text));
}

void frmksiegawpis::PrzeliczRazem(int Index)
{
    if (Index == 0 || Index == 1)
        LblSprzedazRazem->SetCaption(common::print::FormatKwota(kwota(0) + kwota(1)));
    else if (Index >= 4 && Index <= 6)
        LblKosztyRazem->SetCaption(common::print::FormatKwota(kwota(4) + kwota(5) + kwota(6)));
}

void frmksiegawpis::txtKwota_LostFocus(int Index)
{
    forms::TextBox &box = txtKwota[Index];
    if (!common::CheckAmountBox(box)) {
        refusedLeave_ = true;
        return;
    }
    refusedLeave_ = !common::ComputeOrRefuse(box, [&] {
        box.SetText(common::print::FormatKwota(kwota(Index)));
        PrzeliczRazem(Index);
    });
}

QString frmksiegawpis::largestAmountText() const
{
    int largest = kAmountBoxes[0].index;
    for (const AmountBox &b : kAmountBoxes)
        if (vb::Abs(kwota(b.index)) > vb::Abs(kwota(largest)))
            largest = b.index;
    return vb::Trim(txtKwota[largest].Text());
}

void frmksiegawpis::WyczyscFormularz()
{
    for (const AmountBox &b : kAmountBoxes)
        txtKwota[b.index].SetText(common::ZeroKwotaText());
    LblSprzedazRazem->SetCaption(common::ZeroKwotaText());
    LblKosztyRazem->SetCaption(common::ZeroKwotaText());
    lstkontrahent->SetText(QString());
    lstzdarzenie->SetText(QString());
    TxtNrDowodu->SetText(QString());
    TxtUwagi->SetText(QString());
    txtOpisKosztu->SetText(QString());
    Data[0].SetSelStart(0);
    Data[0].SetSelLength(2);
    onStored_ = nullptr;
    unsaved_.MarkClean();
}

QString frmksiegawpis::PartnerBoxText() const { return lstkontrahent->Text(); }

void frmksiegawpis::ReceivePartner(const QString &nazwa, std::int32_t id)
{
    lstkontrahent->SetText(nazwa);
    lstkontrahent->SetTag(QString::number(id));
    Show();
    if (lstzdarzenie->CanTakeFocus())
        lstzdarzenie->SetFocus();
}

KsiegaRow frmksiegawpis::wierszZPol() const
{
    KsiegaRow r;
    r.zakup = typDok_ == 1;
    r.SetDate(vb::CDate(vb::Variant(vb::Trim(Data[0].Text()))));
    r.nrDowodu = TxtNrDowodu->Text();
    r.kontrahentId = std::int32_t(vb::Val(lstkontrahent->Tag()));
    r.kontrahentNazwa = lstkontrahent->Text();
    r.opis = lstzdarzenie->Text();
    // Every amount as the box states it, cut to whole grosze: F10 in a box not yet left saves
    // what was typed there.
    for (const AmountBox &b : kAmountBoxes)
        SetKsiegaValue(r, b.col, kwota(b.index));
    r.ComputeTotals();
    // The description of the research costs is never stored empty.
    r.nowaKol16Opis = txtOpisKosztu->Text().isEmpty() ? QStringLiteral(" ") : txtOpisKosztu->Text();
    r.uwagi = TxtUwagi->Text();
    r.korekta = ChkKorekta->Value() == forms::vbChecked ? 1 : 0;
    r.grupa = std::int16_t(lstobroty->ListIndex());
    return r;
}

bool frmksiegawpis::ZapiszWpis()
{
    if (common::CheckFormFields(*this))
        return false;
    if (common::CheckRequired({TxtNrDowodu, &Data[0], lstkontrahent, lstzdarzenie}))
        return false;
    for (int i : kTotalled)
        if (!common::CheckAmountBox(txtKwota[i]))
            return false;
    // [15] carries no amount tag: a wrong text there is refused too (an empty box is 0).
    if (!vb::Trim(txtKwota[7].Text()).isEmpty() && !common::CheckAmountBox(txtKwota[7]))
        return false;
    // Every amount again, as the boxes hold it: totals past the largest amount stop the save here.
    KsiegaSave save;
    try {
        for (int i : kTotalled)
            txtKwota[i].SetText(common::print::FormatKwota(kwota(i)));
        PrzeliczRazem(0);
        PrzeliczRazem(4);
        save.row = wierszZPol();
    } catch (const vb::VbError &e) {
        if (e.Number() != vb::err::Overflow)
            throw;
        forms::MsgBox(common::AmountTooLargeText(largestAmountText()), forms::vbOKOnly | forms::vbExclamation, QStringLiteral("Błąd"));
        return false;
    }
    save.editId = trybDok_ == 2 ? editId_ : 0;
    if (save.editId != 0)
        save.loadedStamp = loadedStamp_;
    StandardSaveDialog dialog(Name(), {}, QStringLiteral("Piersze Lp."));
    BooksContext ctx = BooksContext::FromProgramState();
    const SaveOutcome result = SaveKsiega(save, ctx, dialog);
    // The partner found by its name stays found, also when a later check stopped the save; a
    // picked partner that is gone is looked up by its name next time.
    lstkontrahent->SetTag(QString::number(save.row.kontrahentId));
    if (trybDok_ == 1)
        lbllp->SetCaption(QString::number(lidrano::Books().KsiegaNextLp));
    if (!result.saved())
        return false;
    if (auto stored = std::exchange(onStored_, nullptr))
        stored();
    trybDok_ = 1;
    editId_ = 0;
    lbllp->SetCaption(QString::number(lidrano::Books().KsiegaNextLp));
    WyczyscFormularz();
    lidrano::FillStaliKontrahenciCombo(*lstkontrahent);
    return true;
}

void frmksiegawpis::cmdok_Click()
{
    common::SetBusyCursor(0);
    try {
        if (ZapiszWpis()) {
            WyczyscFormularz();
            if (Data[0].CanTakeFocus())
                Data[0].SetFocus();
        }
    } catch (...) {
        common::ShowTrappedError();
    }
    common::SetBusyCursor(-1);
}

} // namespace lidrano
