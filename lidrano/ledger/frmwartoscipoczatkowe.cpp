/*
 * Shows and edits the one ledger row that holds a year's opening values. The window has two
 * states, set by ZablokujWartosci: browsing, where the boxes are disabled, and editing after
 * cmdzmien. Pokaz fills the window from the database on load, after a save attempt and after a
 * cancel, so the screen goes back to the stored row each time. Saving runs the other way:
 * ZapiszWartosci checks the boxes, builds a KsiegaRow from them and hands it to
 * SaveWartosciPoczatkowe. kAmountColumns ties the index of an amount box to its ledger column in
 * both directions.
 */
#include "lidrano/ledger/frmwartoscipoczatkowe.h"
#include "common/dictionaries.h"
#include "common/fieldcheck.h"
#include "common/formhelpers.h"
#include "common/messages.h"
#include "common/programstate.h"
#include "common/yeartables.h"
#include "common/windowsetup.h"
#include "lidrano/books/tablenames.h"
#include "lidrano/books/bookssession.h"
#include "lidrano/ledger/frmksiegawpis.h"
#include "lidrano/ledger/ledgerokna.h"
#include "lidrano/ledger/wartoscipoczatkowe.h"
#include "platform/vb/vbfunc.h"

namespace lidrano {

namespace {

using forms::Kind;
using C = KsiegaCol;

// The amount boxes and the ledger columns they show and give ([12] is this window's number of
// advertising).
constexpr KsiegaCol kAmountColumns[] = {C::SprzedazTowarow, C::SprzedazPozostale, C::ZakupTowarow,  C::KosztyUboczne,
                                        C::Reprezentacja,   C::Wynagrodzenia,     C::PozostaleWydatki, C::Kol16};

// The index of a txtKwota row is its position in kAmountColumns: box 0 is column [7], box 7 is
// column [16]. Moving or adding a box here needs the same change there, or amounts go to the wrong
// ledger column. The last name in a row is the control that contains it, and that control's own
// row stands earlier in the table.
const forms::ControlRow kWartosciPoczatkoweControls[] = {
    {Kind::PictureBox, "picwartosci", -1, "", 60, 60, 7455, 3255},
    {Kind::Label, "Label1", -1, "Wpis nr:", 60, 90, 1200, 255, 0, "", "picwartosci"},
    {Kind::Label, "lbllp", -1, "", 1320, 60, 1215, 285, 0, "", "picwartosci"},
    {Kind::Label, "Label2", -1, "Data wpisu:", 60, 450, 1200, 255, 0, "", "picwartosci"},
    {Kind::TextBox, "Data", 0, "", 1320, 420, 1215, 285, 10, "data", "picwartosci"},

    {Kind::Frame, "frmsprzedaz", -1, "Przychód ze sprzedaży", 0, 780, 3600, 1335, 0, "", "picwartosci"},
    {Kind::Label, "Label3", -1, "[7] Towarów i usług:", 120, 300, 1950, 255, 0, "", "frmsprzedaz"},
    {Kind::TextBox, "txtKwota", 0, "", 2100, 240, 1395, 285, 15, "cur", "frmsprzedaz"},
    {Kind::Label, "Label4", -1, "[8] Pozostałe:", 120, 660, 1950, 255, 0, "", "frmsprzedaz"},
    {Kind::TextBox, "txtKwota", 1, "", 2100, 600, 1395, 285, 15, "cur", "frmsprzedaz"},
    {Kind::Label, "Label5", -1, "[9] Razem:", 120, 1020, 1950, 255, 0, "", "frmsprzedaz"},
    {Kind::Label, "LblSprzedazRazem", -1, "", 2100, 960, 1395, 285, 0, "", "frmsprzedaz"},

    {Kind::Frame, "frmzakup", -1, "Zakup", 0, 2160, 3600, 975, 0, "", "picwartosci"},
    {Kind::Label, "Label6", -1, "[10] Towarów handlowych:", 120, 300, 1950, 255, 0, "", "frmzakup"},
    {Kind::TextBox, "txtKwota", 2, "", 2100, 240, 1395, 285, 15, "cur", "frmzakup"},
    {Kind::Label, "Label7", -1, "[11] Koszty uboczne:", 120, 660, 1950, 255, 0, "", "frmzakup"},
    {Kind::TextBox, "txtKwota", 3, "", 2100, 600, 1395, 285, 15, "cur", "frmzakup"},

    {Kind::Frame, "frmwydatki", -1, "Wydatki", 3720, 0, 3720, 1695, 0, "", "picwartosci"},
    {Kind::Label, "Label8", -1, "[12] Koszty reklamy:", 120, 300, 2070, 255, 0, "", "frmwydatki"},
    {Kind::TextBox, "txtKwota", 4, "", 2220, 240, 1395, 285, 15, "cur", "frmwydatki"},
    {Kind::Label, "Label9", -1, "[13] Wynagrodzenia:", 120, 660, 2070, 255, 0, "", "frmwydatki"},
    {Kind::TextBox, "txtKwota", 5, "", 2220, 600, 1395, 285, 15, "cur", "frmwydatki"},
    {Kind::Label, "Label10", -1, "[14] Wydatki pozostałe:", 120, 1020, 2070, 255, 0, "", "frmwydatki"},
    {Kind::TextBox, "txtKwota", 6, "", 2220, 960, 1395, 285, 15, "cur", "frmwydatki"},
    {Kind::Label, "Label11", -1, "[15] Razem:", 120, 1380, 2070, 255, 0, "", "frmwydatki"},
    {Kind::Label, "LblKosztyRazem", -1, "", 2220, 1320, 1395, 285, 0, "", "frmwydatki"},

    {Kind::Label, "Label12", -1, "[16] Kolumna 16:", 3840, 1860, 2070, 255, 0, "", "picwartosci"},
    {Kind::TextBox, "txtKwota", 7, "", 5940, 1800, 1395, 285, 15, "", "picwartosci"},
    {Kind::Label, "Label13", -1, "[17] Uwagi:", 3840, 2220, 2070, 255, 0, "", "picwartosci"},
    {Kind::TextBox, "TxtUwagi", -1, "", 3840, 2490, 3495, 285, 0, "", "picwartosci"},

    {Kind::ComboBox, "lstobroty", -1, "", 7620, 60, 1335, 315},
    {Kind::PictureBox, "Picture1", -1, "", 7620, 420, 1335, 2895},
    {Kind::CommandButton, "cmdzmien", -1, "", 30, 0, 1275, 375, 0, "", "Picture1"},
    {Kind::CommandButton, "cmdok", -1, "", 30, 480, 1275, 375, 0, "", "Picture1"},
    {Kind::CommandButton, "cmdanuluj", -1, "", 30, 900, 1275, 375, 0, "", "Picture1"},
    {Kind::CommandButton, "cmdpomoc", -1, "", 30, 1620, 1275, 375, 0, "", "Picture1"},
    {Kind::CommandButton, "cmdkoniec", -1, "", 30, 2460, 1275, 375, 0, "", "Picture1"},
};

// Gives the amount typed in a box. The text is taken into a local first, so parsing works on a
// copy and the box keeps what the user typed.
vb::Currency amountOf(const forms::TextBox &box)
{
    QString text = box.Text();
    return common::ParseAmount(text);
}

} // namespace

bool FrmWartosciPoczatkowe::IsLoadedNow() { return forms::instanceLoaded<FrmWartosciPoczatkowe>(); }

// Builds the window in a fixed order: the controls are created from the table, then bound by name
// to the members, and only then styled and given handlers through those members. A name passed to
// bind has to match the table's spelling.
FrmWartosciPoczatkowe::FrmWartosciPoczatkowe() : Form(QStringLiteral("FrmWartosciPoczatkowe"))
{
    SetMDIChild(true);
    SetMaxButton(false);
    SetCaption(QStringLiteral("Wartości początkowe w Księdze"));
    createControls(kWartosciPoczatkoweControls, int(std::size(kWartosciPoczatkoweControls)));
    bind(lbllp, QStringLiteral("lbllp"));
    bind(LblSprzedazRazem, QStringLiteral("LblSprzedazRazem"));
    bind(LblKosztyRazem, QStringLiteral("LblKosztyRazem"));
    bind(Data, QStringLiteral("Data"));
    bind(txtKwota, QStringLiteral("txtKwota"));
    bind(TxtUwagi, QStringLiteral("TxtUwagi"));
    bind(lstobroty, QStringLiteral("lstobroty"));
    bind(picwartosci, QStringLiteral("picwartosci"));
    bind(Picture1, QStringLiteral("Picture1"));
    bind(frmsprzedaz, QStringLiteral("frmsprzedaz"));
    bind(frmzakup, QStringLiteral("frmzakup"));
    bind(frmwydatki, QStringLiteral("frmwydatki"));
    bind(cmdzmien, QStringLiteral("cmdzmien"));
    bind(cmdok, QStringLiteral("cmdok"));
    bind(cmdanuluj, QStringLiteral("cmdanuluj"));
    bind(cmdpomoc, QStringLiteral("cmdpomoc"));
    bind(cmdkoniec, QStringLiteral("cmdkoniec"));

    picwartosci->SetBorderStyle(0);
    Picture1->SetBorderStyle(0);
    // These labels show values the user cannot type, so a border makes them look like the boxes
    // beside them.
    for (forms::Label *boxed : {lbllp, LblSprzedazRazem, LblKosztyRazem})
        boxed->SetBorderStyle(1);
    for (forms::Label *total : {LblSprzedazRazem, LblKosztyRazem})
        total->SetAlignment(forms::vbRightJustify);
    for (int i : txtKwota.Indexes())
        txtKwota[i].SetAlignment(forms::vbRightJustify);
    lstobroty->SetStyle(forms::vbComboDropdownList);
    lstobroty->SetBackColor(forms::vbYellow);
    // By the VB meaning of Cancel, the Esc key then works as a click on this button.
    cmdanuluj->SetCancel(true);

    // Focus events are set once for the whole array and receive the index of the box concerned,
    // while the key filters are installed box by box. The same split is used for Data below.
    txtKwota->onGotFocus = [this](int i) { common::SelectAllText(txtKwota[i]); };
    for (int i : txtKwota.Indexes())
        common::FilterBoxKeys(txtKwota[i], common::KeysAmount);
    txtKwota->onLostFocus = [this](int i) { txtKwota_LostFocus(i); };
    for (int i : Data.Indexes())
        common::FilterBoxKeys(Data[i], common::KeysDate);
    Data->onLostFocus = [this](int i) { common::CheckDateBox(Data[i]); };
    cmdzmien->onClick = [this] { cmdzmien_Click(); };
    cmdok->onClick = [this] { cmdok_Click(); };
    cmdanuluj->onClick = [this] { cmdanuluj_Click(); };
    cmdpomoc->onClick = [this] { ShowLedgerHelp(*this); };
    cmdkoniec->onClick = [this] { Unload(); };
}

void FrmWartosciPoczatkowe::Form_Load()
{
    common::SetUpWindow(*this, {.size = {9075, 4065},
                                .captions = common::ButtonCaptions::WithNewDelete,
                                .enter = common::EnterKey::MovesOn});
    // One window edits the ledger at a time: the entry window gives way.
    if (frmksiegawpis::IsLoadedNow() && frmksiegawpis::Instance().IsShown())
        frmksiegawpis::Instance().Unload();
    lbllp->SetCaption(QString::number(lidrano::Books().KsiegaNextLp));
    // The list has to be filled before Pokaz runs, because Pokaz selects the stored group only
    // when it lies below ListCount.
    FillObrotyList(*lstobroty, false);
    // The window opens for browsing; editing starts with cmdzmien.
    ZablokujWartosci(true);
    Pokaz();
    common::SetBusyCursor(-1);
}

// Puts the boxes and totals into the empty state on which Pokaz then lays the stored values. The
// entry number and lstobroty are not touched here, and the date set here is replaced by Pokaz
// whether or not a row was found.
void FrmWartosciPoczatkowe::WyczyscWartosci()
{
    for (int i : txtKwota.Indexes())
        txtKwota[i].SetText(common::ZeroCurrencyText());
    LblSprzedazRazem->SetCaption(common::ZeroCurrencyText());
    LblKosztyRazem->SetCaption(common::ZeroCurrencyText());
    TxtUwagi->SetText(QString());
    Data[0].SetText(common::FormatDate(common::WorkDate));
}

// Loads the stored row and shows it, or the defaults for a year that has none. It also sets
// storedId_, so the ID always follows what was last shown. Everything typed but not saved is lost,
// which cmdanuluj relies on.
void FrmWartosciPoczatkowe::Pokaz()
{
    WyczyscWartosci();
    std::optional<KsiegaRow> row;
    // Filled by the load with the columns that were really read, so that a column absent from the
    // year's table can be told from one that holds zero.
    KsiegaColumns read;
    try {
        row = LoadWartosciPoczatkowe(common::CompanyDb, common::GetYearTable(yeartable::ksiega), &read);
    } catch (...) {
        common::ShowTrappedError();
    }
    // A load that failed leaves row empty, so after the message the window goes on as for a year
    // without opening values, with ID 0.
    storedId_ = row ? row->id : 0;
    if (!row) {
        lbllp->SetCaption(QString::number(lidrano::Books().KsiegaNextLp));
        Data[0].SetText(common::FormatDate(vb::Today()));
        return;
    }
    // Column by column: what the row does not hold leaves the emptied box.
    lbllp->SetCaption(read.has(C::Lp) ? QString::number(row->lp) : QString());
    Data[0].SetText(common::FormatDate(read.has(C::DataZdarzenia) ? row->data : vb::Today()));
    // The box index and the array index are the same number: i = 2 puts the ZakupTowarow value
    // into txtKwota[2], the box labelled [10].
    for (int i = 0; i < int(std::size(kAmountColumns)); ++i)
        if (read.has(kAmountColumns[i]))
            txtKwota[i].SetText(common::FormatCurrency(KsiegaValue(*row, kAmountColumns[i])));
    // The totals shown here are the stored ones, not sums of the boxes; PrzeliczRazem takes over
    // once an amount is edited.
    if (read.has(C::SprzedazRazem))
        LblSprzedazRazem->SetCaption(common::FormatCurrency(row->sprzedazRazem));
    if (read.has(C::KosztyRazem))
        LblKosztyRazem->SetCaption(common::FormatCurrency(row->kosztyRazem));
    if (read.has(C::Uwagi))
        TxtUwagi->SetText(row->uwagi);
    // The stored group is used directly as a list index. A value outside the list, such as -1 for
    // no choice, is passed over and leaves the selection as it was.
    if (read.has(C::Grupa) && row->grupa >= 0 && row->grupa < lstobroty->ListCount())
        lstobroty->SetListIndex(row->grupa);
}

// Switches between browsing (lock true) and editing (lock false). Disabling picwartosci disables
// the boxes inside it together, and cmdzmien is enabled exactly when cmdok and cmdanuluj are not.
void FrmWartosciPoczatkowe::ZablokujWartosci(bool lock)
{
    picwartosci->SetEnabled(!lock);
    cmdzmien->SetEnabled(lock);
    cmdok->SetEnabled(!lock);
    cmdanuluj->SetEnabled(!lock);
    // The focus can move only after picwartosci has been enabled above, since a control in a
    // disabled container cannot take it.
    if (!lock && Data[0].CanTakeFocus())
        Data[0].SetFocus();
}

// Reads again whether the year has a stored row, without touching the amounts on screen. If the
// read fails, storedId_ keeps its earlier value. With no row the label gets the next entry number
// as the session holds it now, which may have moved on since the window was filled.
void FrmWartosciPoczatkowe::readRowState()
{
    try {
        const std::optional<KsiegaRow> row =
            LoadWartosciPoczatkowe(common::CompanyDb, common::GetYearTable(yeartable::ksiega));
        storedId_ = row ? row->id : 0;
    } catch (...) {
        common::ShowTrappedError();
    }
    if (storedId_ == 0)
        lbllp->SetCaption(QString::number(lidrano::Books().KsiegaNextLp));
}

void FrmWartosciPoczatkowe::cmdzmien_Click()
{
    ZablokujWartosci(false);
    readRowState();
}

void FrmWartosciPoczatkowe::PrzeliczRazem(int Index)
{
    if (Index == 0 || Index == 1)
        LblSprzedazRazem->SetCaption(common::FormatCurrency(amountOf(txtKwota[0]) + amountOf(txtKwota[1])));
    else if (Index >= 4 && Index <= 6)
        LblKosztyRazem->SetCaption(
            common::FormatCurrency(amountOf(txtKwota[4]) + amountOf(txtKwota[5]) + amountOf(txtKwota[6])));
}

void FrmWartosciPoczatkowe::txtKwota_LostFocus(int Index)
{
    forms::TextBox &box = txtKwota[Index];
    if (vb::Trim(box.Text()).isEmpty() || !common::CheckAmountBox(box))
        return;
    // The box is rewritten in the common currency format only after its text has passed the check;
    // an empty or refused text stays as typed.
    box.SetText(common::FormatCurrency(amountOf(box)));
    PrzeliczRazem(Index);
}

// Checks the boxes, builds the row and saves it; false means that nothing was saved. The row is
// made from the boxes alone: storedId_ and the number in lbllp are not passed on.
bool FrmWartosciPoczatkowe::ZapiszWartosci()
{
    // The checks answer in opposite senses: CheckFormFields and CheckRequired return true when
    // something is wrong, CheckAmountBox returns true when the amount is good.
    if (common::CheckFormFields(*this))
        return false;
    if (common::CheckRequired({&Data[0]}))
        return false;
    // Column 16 has no amount tag; a text there that is no amount is refused too.
    if (!vb::Trim(txtKwota[7].Text()).isEmpty() && !common::CheckAmountBox(txtKwota[7]))
        return false;
    KsiegaRow row;
    // The conversion comes after the checks because CDate cannot turn an empty text into a date.
    row.data = vb::CDate(vb::Variant(vb::Trim(Data[0].Text())));
    // kAmountColumns holds no total column, so this loop does not carry the totals on screen into
    // the row.
    for (int i = 0; i < int(std::size(kAmountColumns)); ++i)
        SetKsiegaValue(row, kAmountColumns[i], amountOf(txtKwota[i]));
    row.uwagi = TxtUwagi->Text();
    row.grupa = std::int16_t(lstobroty->ListIndex());
    StandardSaveDialog dialog(Name(), {}, QStringLiteral("Piersze Lp."));
    BooksContext ctx = BooksContext::FromProgramState();
    const SaveOutcome result = SaveWartosciPoczatkowe(row, ctx, dialog);
    return result.saved();
}

void FrmWartosciPoczatkowe::cmdok_Click()
{
    common::SetBusyCursor(0);
    bool saved = false;
    try {
        saved = ZapiszWartosci();
    } catch (...) {
        common::ShowTrappedError();
    }
    // The window is locked only after a successful save; after a refusal or an error it stays open
    // for another try.
    if (saved)
        ZablokujWartosci(true);
    // Refused or not, the window shows what is stored.
    Pokaz();
    common::SetBusyCursor(-1);
}

void FrmWartosciPoczatkowe::cmdanuluj_Click()
{
    // Nothing has been written before cmdok, so giving up an edit takes no more than locking the
    // boxes and loading the stored row over them.
    ZablokujWartosci(true);
    Pokaz();
}

} // namespace lidrano
