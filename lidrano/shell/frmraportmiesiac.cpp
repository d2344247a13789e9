/*
 * Lets the user choose a month and a print date in a modal window and tells the caller whether the
 * choice was confirmed. The month goes to common::SelectedMonth on loading and at each click in
 * the list; the date goes to Books().DocumentDate when its box loses focus or OK is pressed. Both
 * buttons record the outcome in the hidden chkok and hide the window, and ShowReportMonthPicker
 * reads it once the modal Show returns. Anuluj does not put back a month or date already stored.
 */
#include "lidrano/shell/frmraportmiesiac.h"
#include "common/fieldcheck.h"
#include "common/formhelpers.h"
#include "common/messages.h"
#include "common/programstate.h"
#include "common/windowsetup.h"
#include "lidrano/books/bookssession.h"
#include "platform/vb/vbfunc.h"

namespace lidrano {

using forms::Kind;

frmRaportMiesiac::frmRaportMiesiac() : Form(QStringLiteral("frmRaportMiesiac"))
{
    SetBorderStyle(forms::vbFixedDialog);
    SetMinButton(false);
    SetMaxButton(false);
    createControls({
        {Kind::Frame, "kartka", 1, "Za miesiąc", 120, 60, 4215, 1035},
        {Kind::ComboBox, "lstmies", -1, "", 120, 270, 2175, 315, 0, "", "kartka(1)"},
        {Kind::Label, "Label1", -1, "Data wydruku:", 120, 690, 1215, 255, 0, "", "kartka(1)"},
        {Kind::TextBox, "txtDataWydr", -1, "", 1380, 645, 1215, 315, 10, "data", "kartka(1)"},
        {Kind::CommandButton, "cmdok", -1, "&OK", 4500, 120, 1215, 375},
        {Kind::CommandButton, "cmdanuluj", -1, "&Anuluj", 4500, 600, 1215, 375},
        {Kind::CheckBox, "chkok", -1, "", 4500, 1080, 255, 255},
    });
    kartka = ctl<forms::Frame>(QStringLiteral("kartka"), 1);
    bind(lstmies, QStringLiteral("lstmies"));
    bind(Label1, QStringLiteral("Label1"));
    bind(txtDataWydr, QStringLiteral("txtDataWydr"));
    bind(cmdok, QStringLiteral("cmdok"));
    bind(cmdanuluj, QStringLiteral("cmdanuluj"));
    bind(chkok, QStringLiteral("chkok"));
    SetCaption(QStringLiteral("Raport - wybrany miesiąc"));
    Move(0, 0, 5940, 1590);
    kartka->SetBackColor(0xC0C0C0);
    lstmies->SetStyle(forms::vbComboDropdownList);
    chkok->SetVisible(false);
    cmdok->SetDefault(true);
    cmdanuluj->SetCancel(true);
    // ListIndex counts from 0 and the months from 1: index 4 gives month 5.
    lstmies->onClick = [this] { common::SelectedMonth = static_cast<std::int16_t>(lstmies->ListIndex() + 1); };
    common::FilterBoxKeys(*txtDataWydr, common::KeysDate);
    // The result is not used here, as only OK has to be held back by a refused date.
    txtDataWydr->onLostFocus = [this] { takeDate(); };
    cmdok->onClick = [this] { cmdok_Click(); };
    cmdanuluj->onClick = [this] {
        // The hidden window keeps its controls, so without this the tick of an earlier OK would
        // make Anuluj count as a confirmation.
        chkok->SetValue(forms::vbUnchecked);
        Hide();
    };
}

void frmRaportMiesiac::Form_Load()
{
    common::SetUpWindow(*this, {.place = common::Placement::OnScreenIfNormal, .captions = common::ButtonCaptions::Plain});
    common::FillMonthCombo(*lstmies, false);
    // Stores the month the list starts on, so that OK without a click in the list still has one.
    common::SelectedMonth = static_cast<std::int16_t>(lstmies->ListIndex() + 1);
    txtDataWydr->SetText(common::FormatDate(common::WorkDate));
    common::SetBusyCursor(-1);
}

// A date in the box becomes the print date; an empty box changes nothing; anything else is
// refused with its message and the text selected. False only when refused.
bool frmRaportMiesiac::takeDate()
{
    if (common::CheckDateBox(*txtDataWydr)) {
        Books().DocumentDate = vb::CDate(vb::Variant(vb::Trim(txtDataWydr->Text())));
        return true;
    }
    return vb::Trim(txtDataWydr->Text()).isEmpty();
}

void frmRaportMiesiac::cmdok_Click()
{
    // The date shown is the date printed, also when Enter confirms without leaving the box.
    if (!takeDate())
        return;
    chkok->SetValue(forms::vbChecked);
    Hide();
}

// The loaded test must stand first: after the close box f refers to an unloaded window, and the
// short circuit keeps chkok from being read through it.
bool ShowReportMonthPicker()
{
    frmRaportMiesiac &f = frmRaportMiesiac::Instance();
    f.Show(forms::vbModal);
    // The close box unloads the window: the callers take that as Anuluj.
    return forms::instanceLoaded<frmRaportMiesiac>() && f.chkok->Value() == forms::vbChecked;
}

} // namespace lidrano
