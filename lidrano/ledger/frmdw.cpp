/*
 * Shows the window for one internal document and issues what was typed. Loading fills the list of
 * kinds and empties the boxes; the button then checks the boxes, builds a DowodWewnetrzny from
 * them and runs WystawDw with a question box and a print call as its steps. The boxes are emptied
 * only when the run was not stopped, so a refused document can be corrected in place. The unsaved_
 * guard follows this: it is marked clean where the boxes are emptied.
 */
#include "lidrano/ledger/frmdw.h"
#include "common/dictionaries.h"
#include "common/closedperiod.h"
#include "common/fieldcheck.h"
#include "common/formhelpers.h"
#include "common/messages.h"
#include "common/print/amounts.h"
#include "common/print/entry.h"
#include "common/programstate.h"
#include "common/windowsetup.h"
#include "lidrano/ledger/ledgerokna.h"
#include "lidrano/ledger/dowodwewnetrzny.h"
#include "lidrano/shell/names.h"
#include "platform/forms/dialogs.h"
#include "platform/vb/rounding.h"
#include "platform/vb/vbfunc.h"

namespace lidrano {

namespace {

using forms::Kind;

const forms::ControlRow kControls[] = {
    {Kind::Label, "Label1", -1, "Data dokumentu:", 120, 180, 1800, 255},
    {Kind::TextBox, "txtdata", -1, "", 2000, 120, 1215, 285, 10},
    {Kind::Label, "Label2", -1, "Nr dowodu:", 120, 540, 1800, 255},
    {Kind::TextBox, "txtnumer", -1, "", 2000, 480, 2535, 285, 20},
    {Kind::Label, "Label3", -1, "Opis zdarzenia:", 120, 900, 1800, 255},
    {Kind::TextBox, "txtopis", -1, "", 2000, 840, 2535, 285, 20},
    {Kind::Label, "Label4", -1, "Kwota:", 120, 1260, 1800, 255},
    {Kind::TextBox, "TxtKwota", -1, "", 2000, 1200, 1815, 285},
    {Kind::Label, "Label5", -1, "Uwagi:", 120, 1620, 1800, 255},
    {Kind::TextBox, "txtuwagi", -1, "", 2000, 1560, 2535, 285, 20},
    {Kind::ComboBox, "lstobroty", -1, "", 5040, 120, 1815, 315},
    {Kind::CommandButton, "cmdZapisz", -1, "Drukuj DW", 5040, 1200, 1815, 495},
    {Kind::CommandButton, "cmdkoniec", -1, "", 5040, 3120, 1815, 375},
};

} // namespace

bool frmDW::IsLoadedNow() { return forms::instanceLoaded<frmDW>(); }

frmDW::frmDW() : Form(QStringLiteral("frmDW"))
{
    SetMDIChild(true);
    SetMaxButton(false);
    SetCaption(QStringLiteral("Dowody wewnętrzne"));
    createControls(kControls, int(std::size(kControls)));
    // Bound by name: the text must match a row of kControls.
    bind(txtdata, QStringLiteral("txtdata"));
    bind(txtnumer, QStringLiteral("txtnumer"));
    bind(txtopis, QStringLiteral("txtopis"));
    bind(TxtKwota, QStringLiteral("TxtKwota"));
    bind(txtuwagi, QStringLiteral("txtuwagi"));
    bind(lstobroty, QStringLiteral("lstobroty"));
    bind(cmdZapisz, QStringLiteral("cmdZapisz"));
    bind(cmdkoniec, QStringLiteral("cmdkoniec"));
    TxtKwota->SetAlignment(forms::vbRightJustify);
    // A pick from the list only, no typed text: the kind is later taken from the position.
    lstobroty->SetStyle(forms::vbComboDropdownList);
    lstobroty->SetBackColor(forms::vbYellow);
    cmdZapisz->onClick = [this] { cmdZapisz_Click(); };
    cmdkoniec->onClick = [this] { unsaved_.Close(); };
}

void frmDW::Form_Load()
{
    common::SetUpWindow(*this, {.size = {7005, 4260}, .captions = common::ButtonCaptions::WithNewDelete});
    Przeladuj();
    WyczyscDW();
    common::SetBusyCursor(-1);
}

void frmDW::Przeladuj()
{
    FillObrotyList(*lstobroty, true, false);
}

// The list lstobroty is not touched, so the kind picked stays for the next document. MarkClean
// comes last, after the boxes have their starting texts, so that this state is the one taken as
// having nothing to save.
void frmDW::WyczyscDW()
{
    txtdata->SetText(common::FormatDate(common::WorkDate));
    TxtKwota->SetText(common::print::FormatKwota(vb::Currency()));
    txtnumer->SetText(QString());
    txtopis->SetText(QString());
    txtuwagi->SetText(QString());
    unsaved_.MarkClean();
}

void frmDW::cmdZapisz_Click()
{
    // The date first: a text that is no date is refused as such, then the period is tested.
    const QString dateText = vb::Trim(txtdata->Text());
    // An empty date skips both tests and is caught by CheckRequired below, which covers txtdata
    // too.
    if (!dateText.isEmpty()) {
        if (!common::CheckDateBox(*txtdata))
            return;
        if (!common::IsPeriodOpen(vb::DateValue(dateText)))
            return;
    }
    // True here means that something is missing, the reverse of the other checks, which give false
    // on a refusal.
    if (common::CheckRequired({txtdata, txtnumer, TxtKwota, txtopis}))
        return;
    if (!common::CheckAmountBox(*TxtKwota))
        return;

    DowodWewnetrzny dw;
    dw.data = vb::DateValue(vb::Trim(txtdata->Text()));
    dw.numer = txtnumer->Text();
    dw.opis = txtopis->Text();
    QString amount = TxtKwota->Text();
    // Rounded to whole grosze before anything uses it, so the question, the ledger row and the
    // print share one amount: 12.345 becomes 12.35 and -12.345 becomes -12.35.
    dw.kwota = vb::RoundHalfAwayFromZero(common::ParseAmount(amount), 2);
    dw.uwagi = txtuwagi->Text();
    // "Wszystkie" (the list's last item) names no kind: the row is stored without one. It is known
    // by its place, so a kind of turnover that happens to be named so is still stored as a kind.
    const int pick = lstobroty->ListIndex();
    // With four items, picks 0 to 2 are stored as they are; 3, the last, and no pick at all (-1)
    // both give -1.
    dw.grupa = pick < 0 || pick == lstobroty->ListCount() - 1 ? std::int16_t(-1) : std::int16_t(pick);

    DwSteps steps;
    steps.confirmPosting = [](const DowodWewnetrzny &d) {
        return forms::MsgBox(DwPostingQuestion(d.kwota), forms::vbYesNo | forms::vbQuestion, QStringLiteral("Księgowanie")) ==
               forms::vbYes;
    };
    steps.print = [](const QString &amountText) { common::print::DrukujWydruk(printkey::dw, vb::Variant(amountText)); };
    StandardSaveDialog dialog(Name(), {}, QStringLiteral("Piersze Lp."));
    common::SetBusyCursor(0);
    // Declared outside the try because the code after it reads stopped.
    DwResult result;
    try {
        BooksContext ctx = BooksContext::FromProgramState();
        result = WystawDw(dw, steps, ctx, dialog);
    } catch (...) {
        common::ShowTrappedError();
        // Marks the run as stopped so that the typed boxes are not emptied after an error.
        result.stopped = true;
    }
    common::SetBusyCursor(-1);
    // A posting that failed leaves the document as typed, to be issued again.
    if (!result.stopped)
        WyczyscDW();
}

} // namespace lidrano
