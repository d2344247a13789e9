#include "lidrano/jpk/frmjpkmiesiac.h"
#include "common/formhelpers.h"
#include "common/messages.h"
#include "common/programstate.h"
#include "common/windowsetup.h"

namespace lidrano::jpk {

using forms::Kind;

frmJPKmiesiac::frmJPKmiesiac() : Form(QStringLiteral("frmJPKmiesiac"))
{
    SetBorderStyle(forms::vbFixedDialog);
    SetMinButton(false);
    SetMaxButton(false);
    createControls({
        {Kind::Frame, "kartka", 1, "Za miesiąc", 90, 150, 4575, 1095},
        {Kind::ComboBox, "lstmies", -1, "", 1320, 240, 1695, 315, 0, "", "kartka(1)"},
        {Kind::CheckBox, "chkNumerJPK", -1, "Pierwszy plik JPK w danym miesiącu", 120, 750, 3045, 225, 0, "", "kartka(1)"},
        {Kind::CommandButton, "cmdok", -1, "&OK", 4830, 240, 1035, 465},
        {Kind::CommandButton, "cmdanuluj", -1, "&Anuluj", 4830, 870, 1035, 405},
    });
    kartka = ctl<forms::Frame>(QStringLiteral("kartka"), 1);
    bind(lstmies, QStringLiteral("lstmies"));
    bind(chkNumerJPK, QStringLiteral("chkNumerJPK"));
    bind(cmdok, QStringLiteral("cmdok"));
    bind(cmdanuluj, QStringLiteral("cmdanuluj"));
    SetCaption(QStringLiteral("JPK - wybór miesiąca"));
    // The inner area as designed, whatever the frame of the window takes.
    Move(0, 0, 6030, 1395);
    Move(0, 0, 2 * 6030 - ScaleWidth(), 2 * 1395 - ScaleHeight());
    SetBackColor(0xC0C0C0);
    kartka->SetBackColor(0xC0C0C0);
    chkNumerJPK->SetBackColor(0xC0C0C0);
    chkNumerJPK->SetValue(forms::vbChecked);
    lstmies->SetStyle(forms::vbComboDropdownList);
    cmdok->SetDefault(true);
    cmdanuluj->SetCancel(true);
    lstmies->onClick = [this] { common::SelectedMonth = static_cast<std::int16_t>(lstmies->ListIndex() + 1); };
    cmdok->onClick = [this] {
        accepted_ = true;
        Hide();
    };
    cmdanuluj->onClick = [this] {
        accepted_ = false;
        Hide();
    };
}

void frmJPKmiesiac::Form_Load()
{
    common::SetUpWindow(*this, {.place = common::Placement::OnScreenIfNormal,
                                .captions = common::ButtonCaptions::Plain});
    common::FillMonthCombo(*lstmies, false);
    common::SelectedMonth = static_cast<std::int16_t>(lstmies->ListIndex() + 1);
    common::SetBusyCursor(-1);
}

std::optional<JpkMonthChoice> frmJPKmiesiac::Pokaz()
{
    accepted_ = false;
    Show(forms::vbModal);
    // The close box unloads the dialog: that cancels too.
    if (!forms::instanceLoaded<frmJPKmiesiac>() || !accepted_)
        return std::nullopt;
    common::SelectedMonth = static_cast<std::int16_t>(lstmies->ListIndex() + 1);
    return JpkMonthChoice{common::SelectedMonth, chkNumerJPK->Value() == forms::vbChecked};
}

} // namespace lidrano::jpk
