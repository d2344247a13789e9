/*
 * Steps through matching partners one at a time and asks for a date range, each with a small
 * window. The search window passes its text and field to a PartnerSearch, whose Step keeps a
 * recordset open between clicks and yields one id, which goes to the handler in g_partnerFound.
 * The date window only hides itself on OK or Anuluj and leaves the outcome in chkok.
 * KryteriaDatyDialog reads that once its modal Show returns, and unloads the form when it is
 * destroyed.
 */
#include "common/dialogs.h"
#include "common/fieldcheck.h"
#include "common/formhelpers.h"
#include "common/messages.h"
#include "common/programstate.h"
#include "common/session.h"
#include "common/settings.h"
#include "common/windowsetup.h"
#include "platform/forms/dialogs.h"
#include "platform/vb/error.h"
#include "platform/vb/vbfunc.h"

namespace common {

using forms::Kind;

namespace {

// Empty until SetPartnerFoundHandler is called, and a later call replaces the earlier handler.
// cmdnastepny_Click tests it first because calling an empty std::function throws.
std::function<void(std::int32_t)> g_partnerFound;

void noMatch()
{
    forms::MsgBox(QStringLiteral("Brak szukanego tekstu"), forms::vbOKOnly | forms::vbInformation,
                  CurrentProgram().productName);
}

} // namespace

// ---- Partner search

QString ContainsPattern(const QString &text)
{
    // Jet's wildcard characters stand for themselves inside brackets.
    QString out = QStringLiteral("*");
    // "a*b" becomes "*a[*]b*". A closing bracket, "!" and "-" have a special meaning only after an
    // opening bracket, which is itself escaped here, so they pass unchanged.
    for (QChar c : text) {
        if (c == u'*' || c == u'?' || c == u'#' || c == u'[')
            out += u'[' + QString(c) + u']';
        else
            out += c;
    }
    out += u'*';
    return out;
}

void PartnerSearch::SetText(const QString &text)
{
    // The recordset of the previous search is left open here; the next Step closes it before
    // opening its own.
    text_ = text;
    newSearch_ = true;
}

void PartnerSearch::SetField(int field)
{
    field_ = field;
}

namespace {

// Keeps ASCII digits only, so "PL 521-30" gives "52130". Both the searched text and the stored
// value go through it, which makes them comparable.
QString digitsOf(const QString &text)
{
    QString out;
    for (QChar c : text)
        if (c >= u'0' && c <= u'9')
            out += c;
    return out;
}

} // namespace

// nipDigits_ is empty for the other fields and for a NIP text without digits; the LIKE clause has
// then done the filtering and the row passes. Otherwise "5213" is found in "521-301-90-78",
// because the row is reduced to "5213019078" first.
bool PartnerSearch::matchesRow()
{
    // A NIP is written with or without dashes and blanks: its digits are what is searched.
    if (nipDigits_.isEmpty())
        return true;
    return digitsOf(vb::Trim(rs_[QStringLiteral("nip")].Value().toString())).contains(nipDigits_);
}

// newSearch_ turns false only when an id is returned, so a false value means that rs_ stands on
// the row handed out last. The next call moves on from there; a new search reopens the recordset
// instead.
std::optional<std::int32_t> PartnerSearch::Step()
{
    const bool continued = !newSearch_;
    if (newSearch_) {
        Close();
        chosenField_ = field_;
        const QString text = vb::Trim(text_);
        const QString pattern = ContainsPattern(text);
        nipDigits_ = chosenField_ == SearchNip ? digitsOf(text) : QString();
        QString where;
        dao::Params params{pattern};
        switch (chosenField_) {
        case SearchUlica: where = QStringLiteral("ulica LIKE ?"); break;
        case SearchMiasto: where = QStringLiteral("miasto LIKE ?"); break;
        case SearchNip:
            // With digits in the text the query cannot compare them against dashed values, so it
            // fetches every row that has a NIP and matchesRow does the selection. Without digits
            // the ordinary pattern is used.
            if (nipDigits_.isEmpty()) {
                where = QStringLiteral("nip LIKE ?");
            } else {
                where = QStringLiteral("nip IS NOT NULL");
                // This clause has no placeholder, and the bound values have to agree in number
                // with the question marks.
                params.clear();
            }
            break;
        default:
            where = QStringLiteral("nazwa LIKE ? OR nazwa1 LIKE ?");
            // The clause has two placeholders, so the same pattern is bound a second time.
            params.push_back(pattern);
            break;
        }
        // A snapshot holds a fixed set of rows, so edits made between two steps do not shift the
        // walk.
        rs_ = CompanyDb.OpenRecordset(QStringLiteral("SELECT id, nip FROM kontrahenci WHERE ") + where
                                          + QStringLiteral(" ORDER BY nazwa"),
                                      dao::dbOpenSnapshot, 0, params);
        open_ = true;
    }
    // BOF and EOF together mean that there are no rows at all; MoveNext would raise an error on
    // such a recordset.
    if (rs_.BOF() && rs_.EOF()) {
        newSearch_ = true;
        return std::nullopt;
    }
    // A freshly opened recordset already stands on its first row. Moving there as well would skip
    // the first match.
    if (continued)
        rs_.MoveNext();
    while (!rs_.EOF() && !matchesRow())
        rs_.MoveNext();
    // After the last match the next call runs the query again and so wraps round to the first
    // partner.
    if (rs_.EOF()) {
        newSearch_ = true;
        return std::nullopt;
    }
    newSearch_ = false;
    return vb::CLng(rs_[QStringLiteral("id")].Value());
}

// May be called repeatedly, since open_ guards the real closing. It leaves newSearch_ alone, so a
// caller that wants to go on searching has to call SetText or Restart first.
void PartnerSearch::Close()
{
    if (open_) {
        try {
            // An error here is dropped because the recordset is discarded just below in either
            // case.
            rs_.Close();
        } catch (const vb::VbError &) {
        }
        open_ = false;
    }
    rs_ = dao::Recordset();
}

void SetPartnerFoundHandler(std::function<void(std::int32_t id)> handler) { g_partnerFound = std::move(handler); }

// ---- frmSzukaj

frmSzukaj::frmSzukaj() : Form(QStringLiteral("frmSzukaj"))
{
    SetMDIChild(true);
    SetMaxButton(false);
    // The optkryterium indexes 1 to 4 equal the SearchField values, which lets onClick pass its
    // index straight to SetField. Change both together.
    createControls({
        {Kind::Label, "Label1", -1, "Podaj fragment szukanego tekstu:", 120, 120, 4000, 255},
        {Kind::TextBox, "txtSzukaj", -1, "", 120, 400, 3975, 315},
        {Kind::Frame, "Frame1", -1, "Szukaj w polu:", 120, 840, 2535, 1815},
        {Kind::OptionButton, "optkryterium", 1, "Nazwa", 180, 300, 2200, 255, 0, "", "Frame1"},
        {Kind::OptionButton, "optkryterium", 2, "Ulica", 180, 660, 2200, 255, 0, "", "Frame1"},
        {Kind::OptionButton, "optkryterium", 3, "Miasto", 180, 1020, 2200, 255, 0, "", "Frame1"},
        {Kind::OptionButton, "optkryterium", 4, "NIP", 180, 1380, 2200, 255, 0, "", "Frame1"},
        {Kind::CommandButton, "cmdnastepny", -1, "Następny", 2880, 900, 1215, 375},
        {Kind::CommandButton, "cmdpomoc", -1, "", 2880, 1380, 1215, 375},
        {Kind::CommandButton, "cmdkoniec", -1, "", 2880, 1860, 1215, 375},
    });
    // The member pointers are null until bound, so these calls have to follow createControls and
    // precede the first use of the members.
    bind(Label1, QStringLiteral("Label1"));
    bind(txtSzukaj, QStringLiteral("txtSzukaj"));
    bind(Frame1, QStringLiteral("Frame1"));
    bind(optkryterium, QStringLiteral("optkryterium"));
    bind(cmdnastepny, QStringLiteral("cmdnastepny"));
    bind(cmdpomoc, QStringLiteral("cmdpomoc"));
    bind(cmdkoniec, QStringLiteral("cmdkoniec"));
    SetCaption(QStringLiteral("Szukaj"));
    // Set before onClick is attached, so the click handler cannot run from here; field_ in search_
    // starts with the same value.
    optkryterium[SearchNazwa].SetValue(true);
    // vostira's copy of the window has no help.
    cmdpomoc->SetVisible(CurrentProgram().kind != ProgramKind::Vostira);

    txtSzukaj->onChange = [this] { search_.SetText(txtSzukaj->Text()); };
    optkryterium->onClick = [this](int index) { search_.SetField(index); };
    cmdnastepny->onClick = [this] { cmdnastepny_Click(); };
    cmdkoniec->onClick = [this] { Unload(); };
}

void frmSzukaj::Form_Load()
{
    SetUpWindow(*this, {.size = {4350, 3285}, .captions = ButtonCaptions::Plain});
    Show();
    Refresh();
    search_.SetField(SearchNazwa);
    // Also marks the search as new, which is needed when the window is loaded again after
    // Form_Unload closed the recordset.
    search_.SetText(txtSzukaj->Text());
    SetBusyCursor(-1);
}

void frmSzukaj::Form_Unload(int &cancel)
{
    (void)cancel;
    search_.Close();
}

void frmSzukaj::cmdnastepny_Click()
{
    // A failing step is passed over: the window stays usable and the next step starts afresh.
    std::optional<std::int32_t> id;
    try {
        id = search_.Step();
    } catch (const vb::VbError &) {
        // Needed when MoveNext fails in a running search: Step leaves newSearch_ false there, and
        // the next click would carry on from a recordset in an unknown state.
        search_.Restart();
        return;
    }
    // Reached both when nothing matches and when the matches have run out, so the message also
    // marks the end of the list.
    if (!id) {
        noMatch();
        return;
    }
    if (g_partnerFound)
        g_partnerFound(*id);
}

// ---- frmKryteriaDaty

frmKryteriaDaty::frmKryteriaDaty() : Form(QStringLiteral("frmKryteriaDaty"))
{
    SetBorderStyle(forms::vbFixedDialog);
    SetMinButton(false);
    SetMaxButton(false);
    createControls({
        {Kind::Frame, "kartka", 1, "W okresie:", 120, 60, 3975, 1635},
        {Kind::OptionButton, "optdata", 0, "Rok:", 120, 300, 1455, 255, 0, "", "kartka(1)"},
        {Kind::ComboBox, "lstrok", -1, "", 1680, 270, 1095, 315, 0, "", "kartka(1)"},
        {Kind::OptionButton, "optdata", 1, "Miesiąc:", 120, 720, 1455, 255, 0, "", "kartka(1)"},
        {Kind::ComboBox, "lstmies", -1, "", 1680, 690, 2175, 315, 0, "", "kartka(1)"},
        {Kind::OptionButton, "optdata", 2, "Dzień od - do:", 120, 1140, 1455, 255, 0, "", "kartka(1)"},
        {Kind::TextBox, "txtdata", 0, "", 1680, 1110, 1095, 315, 10, "data", "kartka(1)"},
        {Kind::TextBox, "txtdata", 1, "", 2820, 1110, 1095, 315, 10, "data", "kartka(1)"},
        {Kind::CommandButton, "cmdok", -1, "&OK", 1560, 1800, 1215, 375},
        {Kind::CommandButton, "cmdanuluj", -1, "&Anuluj", 2880, 1800, 1215, 375},
        {Kind::CheckBox, "chkok", -1, "", 120, 1860, 255, 255},
    });
    bind(optdata, QStringLiteral("optdata"));
    bind(lstrok, QStringLiteral("lstrok"));
    bind(lstmies, QStringLiteral("lstmies"));
    bind(txtdata, QStringLiteral("txtdata"));
    bind(cmdok, QStringLiteral("cmdok"));
    bind(cmdanuluj, QStringLiteral("cmdanuluj"));
    bind(chkok, QStringLiteral("chkok"));
    // The frame is element 1 of a control array but is kept as a plain pointer, so it is fetched
    // with its index.
    kartka = ctl<forms::Frame>(QStringLiteral("kartka"), 1);
    SetCaption(QStringLiteral("Zakres dat"));
    Move(0, 0, 4335, 2760);
    lstrok->SetStyle(forms::vbComboDropdownList);
    lstmies->SetStyle(forms::vbComboDropdownList);
    // Matches the "Rok:" option selected below. It is set by hand because optdata_Click is not
    // attached yet.
    lstmies->SetEnabled(false);
    txtdata[0].SetEnabled(false);
    txtdata[1].SetEnabled(false);
    optdata[0].SetValue(true);
    cmdok->SetDefault(true);
    cmdanuluj->SetCancel(true);
    chkok->SetVisible(false);

    optdata->onClick = [this](int index) { optdata_Click(index); };
    cmdok->onClick = [this] { cmdok_Click(); };
    cmdanuluj->onClick = [this] { cmdanuluj_Click(); };
    AttachFieldChecks(txtdata[0]);
    AttachFieldChecks(txtdata[1]);
}

void frmKryteriaDaty::Form_Load()
{
    SetUpWindow(*this, {.place = Placement::OnScreenIfNormal});
    FillYearCombo(*lstrok);
    const QString year = QString::number(Session().TaxYear);
    // If the tax year is not in the list, the selection stays as FillYearCombo left it.
    for (int i = 0; i < lstrok->ListCount(); ++i)
        if (lstrok->List(i) == year)
            lstrok->SetListIndex(i);
    FillMonthCombo(*lstmies, false);
    const QString today = FormatDate(vb::Today());
    txtdata[0].SetText(today);
    txtdata[1].SetText(today);
    SetBusyCursor(-1);
}

void frmKryteriaDaty::Form_QueryUnload(int &cancel, int unloadMode)
{
    // The close box counts as Anuluj: the window stays for the caller to read.
    if (unloadMode == forms::vbFormControlMenu) {
        // A nonzero cancel keeps the form loaded. Only the close box is stopped this way, so an
        // Unload from code, as in the destructor of KryteriaDatyDialog, still goes through.
        cancel = 1;
        cmdanuluj_Click();
    }
}

// At most one comparison is true: index 2 enables both day boxes and disables the two lists.
void frmKryteriaDaty::optdata_Click(int index)
{
    lstrok->SetEnabled(index == 0);
    lstmies->SetEnabled(index == 1);
    txtdata[0].SetEnabled(index == 2);
    txtdata[1].SetEnabled(index == 2);
}

void frmKryteriaDaty::cmdok_Click()
{
    // A day range is read as dates by the caller: both boxes must hold one.
    if (optdata[2].Value()) {
        // The two checks answer in opposite senses: true from CheckRequired stops here, and so
        // does false from CheckDateBox. In both cases the window stays open for correction.
        if (CheckRequired({&txtdata[0], &txtdata[1]}))
            return;
        for (int i = 0; i < 2; ++i)
            if (!CheckDateBox(txtdata[i]))
                return;
    }
    // Set before Hide, because hiding ends the modal Show and ShowModal then reads chkok.
    chkok->SetValue(forms::vbChecked);
    Hide();
}

void frmKryteriaDaty::cmdanuluj_Click()
{
    chkok->SetValue(forms::vbUnchecked);
    Hide();
}

// ---- The date-range window for AskDateRange

namespace {

// Adapts the shared form instance to DateRangeDialog. Answers have to be read before this object
// is destroyed, since that unloads the form. The QPointer turns null if the form object is
// deleted; the destructor and the end of ShowModal test for that, while the other methods need the
// form to be alive.
class KryteriaDatyDialog final : public DateRangeDialog {
public:
    KryteriaDatyDialog() : form_(&frmKryteriaDaty::Instance()) {}
    ~KryteriaDatyDialog() override
    {
        if (form_)
            form_->Unload();
    }
    void SetOptionEnabled(int option, bool enabled) override { form_->optdata[option].SetEnabled(enabled); }
    void SelectOption(int option) override { form_->optdata[option].SetValue(true); }
    bool ShowModal() override
    {
        // Clears an OK left from an earlier showing, so that only a press of OK during this one
        // yields true.
        form_->chkok->SetValue(forms::vbUnchecked);
        form_->Show(forms::vbModal);
        // The form is tested again because other events run while the modal window is up.
        return form_ && form_->chkok->Value() == forms::vbChecked;
    }
    int SelectedOption() const override { return GetSelectedOption(form_->optdata); }
    QString YearText() const override { return form_->lstrok->Text(); }
    int MonthIndex() const override { return form_->lstmies->ListIndex(); }
    QString DateText(int box) const override { return form_->txtdata[box].Text(); }

private:
    QPointer<frmKryteriaDaty> form_;
};

} // namespace

std::unique_ptr<DateRangeDialog> MakeKryteriaDatyDialog() { return std::make_unique<KryteriaDatyDialog>(); }

void BindDateRangeDialog() { SetDateRangeDialogFactory(MakeKryteriaDatyDialog); }

} // namespace common
