#include "lidrano/ledger/frmryczalt.h"
#include "common/dictionaries.h"
#include "common/fieldcheck.h"
#include "common/formhelpers.h"
#include "common/messages.h"
#include "common/money.h"
#include "common/print/amounts.h"
#include "common/programstate.h"
#include "common/session.h"
#include "common/yeartables.h"
#include "common/windowsetup.h"
#include "lidrano/books/tablenames.h"
#include "lidrano/books/bookssession.h"
#include "lidrano/books/companylists.h"
#include "lidrano/books/yeartablewriter.h"
#include "lidrano/ledger/ledgerokna.h"
#include "lidrano/shell/names.h"
#include "lidrano/ledger/ryczaltstawki.h"
#include "lidrano/ledger/ryczaltzapis.h"
#include "lidrano/shell/okna.h"
#include "platform/dao/dao.h"
#include "platform/vb/format.h"
#include "platform/vb/vbfunc.h"

namespace lidrano {

namespace {

using forms::Kind;
using R = RyczaltRow;

constexpr int kPurchaseBox = 3;

// The rate boxes stand three to a row in the frame "w stawce", in the order of their columns; a
// column that takes no revenue leaves no gap (slot k is the k-th box shown).
constexpr double RateLeft(int slot) { return 120 + ((slot - 1) % 3) * 2520; }
constexpr double RateTop(int slot) { return 300 + ((slot - 1) / 3) * 420; }

#define RATE(n, box)                                                                                                  \
    {Kind::Label, "lblrycz" #n, -1, "", RateLeft(n), RateTop(n) + 30, 1300, 255, 0, "", "frmsprzedaz"},               \
        {Kind::TextBox, "txtKwota", box, "", RateLeft(n) + 1320, RateTop(n), 1100, 285, 15, "cur", "frmsprzedaz"}

const forms::ControlRow kRyczaltControls[] = {
    {Kind::Label, "Label8", -1, "[1] Wpis nr:", 210, 150, 2040, 255},
    {Kind::Label, "lbllp", -1, "", 2250, 120, 1215, 285},
    {Kind::Label, "Label1", -1, "[2] Data wpisu:", 210, 450, 2040, 255},
    {Kind::TextBox, "Data", 0, "", 2250, 390, 1215, 285, 10, "data"},
    {Kind::Label, "Label7", -1, "[3] Nr dowodu księgowego:", 210, 750, 2040, 255},
    {Kind::TextBox, "TxtNrDowodu", -1, "", 2250, 690, 3000, 285, 20},
    {Kind::Label, "Label2", -1, "[4] i [5] Kontrahent:", 210, 1050, 2040, 255},
    {Kind::ComboBox, "lstkontrahent", -1, "", 2250, 990, 4695, 315},
    {Kind::CommandButton, "cmdLista", -1, "&Lista", 7050, 990, 795, 315},
    {Kind::Label, "Label6", -1, "[6] Zdarzenie gospodarcze:", 210, 1410, 2040, 255},
    {Kind::ComboBox, "lstzdarzenie", -1, "", 2250, 1350, 5595, 315},

    {Kind::Frame, "frmsprzedaz", -1, "w stawce", 60, 1800, 7785, 1980},
    RATE(1, 0), RATE(2, 1), RATE(3, 2), RATE(4, 4), RATE(5, 5), RATE(6, 6), RATE(7, 7), RATE(8, 8), RATE(9, 9), RATE(10, 10),

    {Kind::Frame, "frmzakup", -1, "Zakup towarów handlowych", 60, 3870, 7785, 675},
    {Kind::Label, "Label9", -1, "Kwota:", 120, 300, 2800, 255, 0, "", "frmzakup"},
    {Kind::TextBox, "txtKwota", kPurchaseBox, "", 3000, 240, 1800, 285, 15, "cur", "frmzakup"},
    {Kind::Label, "lbldatazakupu", -1, "Data wyst. dokumentu zakupu:", 210, 4710, 2500, 255},
    {Kind::TextBox, "Data", 1, "", 3060, 4650, 1215, 285, 10, "data"},

    {Kind::Label, "Label17", -1, "Uwagi:", 210, 5130, 900, 255},
    {Kind::TextBox, "TxtUwagi", -1, "", 2250, 5070, 5595, 285, 50},
    {Kind::CheckBox, "ChkKorekta", -1, "Dokument korygujący", 120, 5520, 2500, 285},
    {Kind::ComboBox, "lstobroty", -1, "", 7980, 90, 1095, 315},

    {Kind::PictureBox, "Picture1", -1, "", 7980, 480, 1095, 4155},
    {Kind::CommandButton, "cmdok", -1, "", 60, 90, 975, 800, 0, "", "Picture1"},
    {Kind::CommandButton, "cmdanuluj", -1, "", 60, 1260, 975, 375, 0, "", "Picture1"},
    {Kind::CommandButton, "cmdpomoc", -1, "", 60, 2760, 975, 375, 0, "", "Picture1"},
    {Kind::CommandButton, "cmdkoniec", -1, "", 60, 3690, 975, 375, 0, "", "Picture1"},
};

#undef RATE

} // namespace

bool frmryczalt::IsLoadedNow() { return forms::instanceLoaded<frmryczalt>(); }

frmryczalt::frmryczalt() : Form(QStringLiteral("frmryczalt"))
{
    SetMDIChild(true);
    SetMaxButton(false);
    createControls(kRyczaltControls, int(std::size(kRyczaltControls)));
    bind(lbllp, QStringLiteral("lbllp"));
    bind(lbldatazakupu, QStringLiteral("lbldatazakupu"));
    for (int n = 1; n <= RyczaltMaxRates; ++n)
        lblrycz[std::size_t(n)] = ctl<forms::Label>(QStringLiteral("lblrycz%1").arg(n));
    bind(Data, QStringLiteral("Data"));
    bind(txtKwota, QStringLiteral("txtKwota"));
    bind(TxtNrDowodu, QStringLiteral("TxtNrDowodu"));
    bind(TxtUwagi, QStringLiteral("TxtUwagi"));
    bind(lstkontrahent, QStringLiteral("lstkontrahent"));
    bind(lstzdarzenie, QStringLiteral("lstzdarzenie"));
    bind(lstobroty, QStringLiteral("lstobroty"));
    bind(frmsprzedaz, QStringLiteral("frmsprzedaz"));
    bind(frmzakup, QStringLiteral("frmzakup"));
    bind(ChkKorekta, QStringLiteral("ChkKorekta"));
    bind(Picture1, QStringLiteral("Picture1"));
    bind(cmdLista, QStringLiteral("cmdLista"));
    bind(cmdok, QStringLiteral("cmdok"));
    bind(cmdanuluj, QStringLiteral("cmdanuluj"));
    bind(cmdpomoc, QStringLiteral("cmdpomoc"));
    bind(cmdkoniec, QStringLiteral("cmdkoniec"));

    lbllp->SetBorderStyle(1);
    for (int i : txtKwota.Indexes())
        txtKwota[i].SetAlignment(forms::vbRightJustify);
    ChkKorekta->SetForeColor(forms::vbRed);
    lstobroty->SetStyle(forms::vbComboDropdownList);
    lstobroty->SetBackColor(forms::vbYellow);
    lstkontrahent->SetTag(QStringLiteral("0"));
    cmdanuluj->SetCancel(true);
    cmdLista->SetTabStop(false);

    txtKwota->onGotFocus = [this](int i) { common::SelectAllText(txtKwota[i]); };
    txtKwota->onKeyPress = [](int, int &k) { k = common::FilterKey(k, common::KeysAmount); };
    txtKwota->onLostFocus = [this](int i) { txtKwota_LostFocus(i); };
    Data->onKeyPress = [](int, int &k) { k = common::FilterKey(k, common::KeysDate); };
    Data->onLostFocus = [this](int i) {
        if (Data[i].Tag() != QStringLiteral("1"))
            common::CheckDateBox(Data[i]);
    };
    // Typing in the partner's box forgets the partner picked: the save looks the name up.
    lstkontrahent->onChange = [this] { lstkontrahent->SetTag(QStringLiteral("0")); };
    cmdLista->onClick = [this] {
        AskPartnerFor(*this);
        OpenWindow(window::frmKontrahenci, QStringLiteral("Kontrahenci"));
    };
    cmdok->onClick = [this] { cmdok_Click(); };
    cmdanuluj->onClick = [this] {
        WyczyscFormularz();
        if (Data[0].CanTakeFocus())
            Data[0].SetFocus();
    };
    cmdpomoc->onClick = [this] { common::ShowHelpTopic(this, QStringLiteral("ryczalt")); };
    cmdkoniec->onClick = [this] { Unload(); };
    RegisterPartnerTarget(*this);
}

frmryczalt::~frmryczalt() { UnregisterPartnerTarget(*this); }

void frmryczalt::Form_Load()
{
    common::SetUpWindow(*this, {.size = {9225, 6660},
                                .captions = common::ButtonCaptions::Plain,
                                .enter = common::EnterKey::MovesOn,
                                .keys = {{forms::vbKeyF10, [this] { cmdok_Click(); }}}});
    Data[0].SetText(common::FormatDate(common::WorkDate));
    FillObrotyList(*lstobroty, false);
    // The rate labels of the year in force now.
    const int year = common::Session().TaxYear;
    for (int n = 1; n <= RyczaltRateCount(year); ++n)
        lblrycz[std::size_t(n)]->SetCaption(
            RyczaltRateLabel(year, n, RyczaltRateShown(year, n, lidrano::Books().RyczaltRates[std::size_t(n)])));
    ukladStawek(nullptr);
    WyczyscFormularz();
    common::SetBusyCursor(-1);
}

void frmryczalt::Form_Activate()
{
    // Other windows may have added rows meanwhile: a new entry shows the number it will take.
    if (trybDok_ == 1)
        lbllp->SetCaption(QString::number(lidrano::Books().RyczaltNextLp));
}

void frmryczalt::Tryb(int TypDok, int TrybDok, const vb::Variant &)
{
    typDok_ = TypDok == 1 ? 1 : 0;
    trybDok_ = TrybDok == 2 ? 2 : 1;
    const bool purchase = typDok_ == 1;
    SetCaption(purchase ? QStringLiteral("Ryczałt - zakup") : QStringLiteral("Ryczałt - sprzedaż"));
    frmsprzedaz->SetEnabled(!purchase);
    frmzakup->SetEnabled(purchase);
    lbldatazakupu->SetVisible(purchase);
    Data[1].SetVisible(purchase);
    SetWindowState(forms::vbNormal);
    Show();
    Refresh();
    const QString today = vb::Format(common::WorkDate, QStringLiteral("Short Date"));
    Data[0].SetText(today);
    Data[1].SetText(today);
    lidrano::FillStaliKontrahenciCombo(*lstkontrahent);
    try {
        lidrano::FillRodzajCombo(*lstzdarzenie, purchase);
    } catch (...) {
        common::ShowTrappedError();
    }
    if (trybDok_ == 1) {
        lbllp->SetCaption(QString::number(lidrano::Books().RyczaltNextLp));
        editId_ = 0;
        ukladStawek(nullptr);
    }
    WyczyscFormularz();
}

void frmryczalt::ukladStawek(const RyczaltRow *row)
{
    // The rates the law of the year had take revenue; a rate it no longer had shows only for the
    // correction of a row that holds revenue there, so that it can be moved.
    const int year = common::Session().TaxYear;
    const int rates = RyczaltRateCount(year);
    int slot = 0;
    for (int n = 1; n <= RyczaltMaxRates; ++n) {
        const bool shown =
            n <= rates && (RyczaltColumnOffered(year, n, lidrano::Books().RyczaltRates[std::size_t(n)]) ||
                           (row && row->Sprzedaz(n - 1) != vb::Currency()));
        forms::Label &label = *lblrycz[std::size_t(n)];
        forms::TextBox &box = txtKwota[RateBox(n)];
        label.SetVisible(shown);
        box.SetVisible(shown);
        if (!shown)
            continue;
        ++slot;
        label.SetLeft(RateLeft(slot));
        label.SetTop(RateTop(slot) + 30);
        box.SetLeft(RateLeft(slot) + 1320);
        box.SetTop(RateTop(slot));
    }
}

bool frmryczalt::Pokaz(std::int32_t Lp)
{
    std::optional<std::int32_t> id;
    try {
        id = YearTableWriter(common::CompanyDb, common::GetYearTable(yeartable::ryczalt), common::Session().TaxYear)
                 .IdOfLp(Lp);
    } catch (const vb::VbError &) {
        // no row to show
    }
    return id && PokazId(*id);
}

bool frmryczalt::PokazId(std::int32_t id)
{
    std::optional<RyczaltRow> row;
    ColumnSet read;
    try {
        row = YearTableWriter(common::CompanyDb, common::GetYearTable(yeartable::ryczalt), common::Session().TaxYear)
                  .Read<RyczaltRow>(id, &read);
    } catch (const vb::VbError &) {
        // no row to show
    }
    if (!row)
        return false;
    lbllp->SetCaption(QString::number(row->lp));
    Tryb(row->czyZakup == 1 ? 1 : 0, 2);
    editId_ = row->id;
    ukladStawek(&*row);
    pokazWiersz(*row, read);
    return true;
}

void frmryczalt::pokazWiersz(const RyczaltRow &row, ColumnSet read)
{
    // Each field on its own: a column the row does not hold leaves the field as emptied.
    const auto has = [&](auto member) { return read.has(ColumnOf(R::Columns(), member)); };
    if (has(&R::data) && row.data)
        Data[0].SetText(common::FormatDate(*row.data));
    if (has(&R::dataZakupu) && row.dataZakupu)
        Data[1].SetText(common::FormatDate(*row.dataZakupu));
    if (has(&R::nrDowodu))
        TxtNrDowodu->SetText(row.nrDowodu);
    if (has(&R::kontrahentNazwa))
        lstkontrahent->SetText(row.kontrahentNazwa);
    if (has(&R::kontrahentId))
        lstkontrahent->SetTag(QString::number(row.kontrahentId));
    if (has(&R::opis))
        lstzdarzenie->SetText(row.opis);
    for (int n = 1; n <= RyczaltRateCount(common::Session().TaxYear); ++n)
        txtKwota[RateBox(n)].SetText(common::print::FormatKwota(row.Sprzedaz(n - 1)));
    txtKwota[kPurchaseBox].SetText(common::print::FormatKwota(row.zakup));
    if (has(&R::uwagi))
        TxtUwagi->SetText(row.uwagi);
    if (has(&R::korekta))
        ChkKorekta->SetValue(row.korekta == 1 ? forms::vbChecked : forms::vbUnchecked);
    if (has(&R::grupa) && row.grupa >= 0 && row.grupa < lstobroty->ListCount())
        lstobroty->SetListIndex(row.grupa);
}

vb::Currency frmryczalt::kwota(int index) const
{
    QString text = txtKwota[index].Text();
    return common::TruncateToGrosz(common::ParseAmount(text));
}

void frmryczalt::txtKwota_LostFocus(int Index)
{
    forms::TextBox &box = txtKwota[Index];
    if (!common::CheckAmountBox(box))
        return;
    // An emptied box stays empty; it stores 0.
    if (!vb::Trim(box.Text()).isEmpty())
        box.SetText(common::print::FormatKwota(kwota(Index)));
}

void frmryczalt::WyczyscFormularz()
{
    Data[0].SetSelStart(0);
    Data[0].SetSelLength(2);
    for (int i : txtKwota.Indexes())
        txtKwota[i].SetText(common::ZeroKwotaText());
    lstkontrahent->SetText(QString());
    lstkontrahent->SetTag(QStringLiteral("0"));
    lstzdarzenie->SetText(QString());
    TxtNrDowodu->SetText(QString());
    TxtUwagi->SetText(QString());
}

QString frmryczalt::PartnerBoxText() const { return lstkontrahent->Text(); }

void frmryczalt::ReceivePartner(const QString &nazwa, std::int32_t id)
{
    lstkontrahent->SetText(nazwa);
    lstkontrahent->SetTag(QString::number(id));
    Show();
    if (lstzdarzenie->CanTakeFocus())
        lstzdarzenie->SetFocus();
}

RyczaltRow frmryczalt::wierszZPol() const
{
    RyczaltRow r;
    r.czyZakup = std::int16_t(typDok_);
    r.lp = std::int32_t(vb::Val(lbllp->Caption()));
    r.SetDate(vb::CDate(vb::Variant(vb::Trim(Data[0].Text()))));
    const QString purchaseDate = vb::Trim(Data[1].Text());
    if (!purchaseDate.isEmpty())
        r.dataZakupu = vb::CDate(vb::Variant(purchaseDate));
    r.nrDowodu = TxtNrDowodu->Text();
    r.kontrahentId = std::int32_t(vb::Val(lstkontrahent->Tag()));
    r.kontrahentNazwa = lstkontrahent->Text();
    r.opis = lstzdarzenie->Text();
    // Every amount as the box states it, cut to whole grosze: F10 in a box not yet left saves
    // what was typed there.
    for (int n = 1; n <= RyczaltMaxRates; ++n)
        r.Sprzedaz(n - 1) = kwota(RateBox(n));
    r.zakup = kwota(kPurchaseBox);
    r.uwagi = TxtUwagi->Text();
    r.korekta = ChkKorekta->Value() == forms::vbChecked ? 1 : 0;
    r.grupa = std::int16_t(lstobroty->ListIndex());
    return r;
}

bool frmryczalt::ZapiszWpisRyczaltu()
{
    if (common::CheckFormFields(*this))
        return false;
    if (common::CheckRequired({TxtNrDowodu, &Data[0], lstkontrahent, lstzdarzenie}))
        return false;

    RyczaltSave save;
    save.row = wierszZPol();
    save.editId = trybDok_ == 2 ? editId_ : 0;
    StandardSaveDialog dialog(Name());
    BooksContext ctx = BooksContext::FromProgramState();
    const SaveOutcome result = SaveRyczalt(save, ctx, dialog);
    // The partner found by its name stays found, also when a later check stopped the save.
    lstkontrahent->SetTag(QString::number(save.row.kontrahentId));
    if (!result.saved())
        return false;
    trybDok_ = 1;
    editId_ = 0;
    ukladStawek(nullptr);
    lbllp->SetCaption(QString::number(lidrano::Books().RyczaltNextLp));
    WyczyscFormularz();
    return true;
}

void frmryczalt::cmdok_Click()
{
    common::SetBusyCursor(0);
    try {
        if (ZapiszWpisRyczaltu()) {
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
