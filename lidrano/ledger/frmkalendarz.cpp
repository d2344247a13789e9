/*
 * Shows a month as a grid of day labels and lets the user pick one day. PokazMiesiac redraws the
 * grid from the two lists, wybierzDzien moves the choice inside the month shown, and both keep
 * AktDzien, the frame shdzis and the date line txtdata in step. OK and Cancel record the outcome
 * in the invisible chkok and hide the window; KalendarzDialog then reads it, the lists and the day
 * from the same instance. InstallCalendarDialog hands that dialog to the common code.
 */
#include "lidrano/ledger/frmkalendarz.h"
#include "common/formhelpers.h"
#include "common/messages.h"
#include "common/uihooks.h"
#include "common/windowsetup.h"
#include "lidrano/ledger/kalendarz.h"
#include "platform/vb/format.h"
#include "platform/vb/vbfunc.h"

namespace lidrano {

namespace {

using forms::Kind;

// Place and size of cell 0; the others are laid out from it. Seven columns take 7 * 375 = 2625,
// the width of the Label1 row of day names, and six rows end at 300 + 6 * 315 = 2190, inside
// picDni's height of 2220.
constexpr double CellLeft = 60, CellTop = 300, CellWidth = 375, CellHeight = 315;
constexpr long LightRed = 0x8080FF;   // the sixteen standard colours' 12: light red

} // namespace

FrmKalendarz::FrmKalendarz() : Form(QStringLiteral("FrmKalendarz"))
{
    SetBorderStyle(forms::vbFixedDialog);
    SetMinButton(false);
    SetMaxButton(false);
    SetShowInTaskbar(false);
    SetCaption(QStringLiteral("Kalendarz"));
    createControls({
        {Kind::ComboBox, "lstmies", -1, "", 60, 60, 1500, 315},
        {Kind::ComboBox, "lstrok", -1, "", 1620, 60, 1215, 315},
        {Kind::PictureBox, "picDni", -1, "", 60, 420, 2775, 2220},
        {Kind::Label, "Label1", -1, "    P     Wt    Śr     Cz     Pt    So     N", 60, 60, 2625, 240, 0, "", "picDni"},
        {Kind::Label, "lbldzien", 0, "", CellLeft, CellTop, CellWidth, CellHeight, 0, "", "picDni"},
        {Kind::Shape, "shdzis", -1, "", CellLeft, CellTop, CellWidth, CellHeight, 0, "", "picDni"},
        {Kind::Label, "txtdata", -1, "", 60, 2700, 2775, 285},
        {Kind::CheckBox, "chkok", -1, "", 60, 3060, 255, 255},
        {Kind::CommandButton, "cmdok", -1, "&OK", 60, 3060, 1335, 375},
        {Kind::CommandButton, "cmdanuluj", -1, "&Anuluj", 1500, 3060, 1335, 375},
    });
    bind(lstmies, QStringLiteral("lstmies"));
    bind(lstrok, QStringLiteral("lstrok"));
    bind(picDni, QStringLiteral("picDni"));
    bind(Label1, QStringLiteral("Label1"));
    bind(lbldzien, QStringLiteral("lbldzien"));
    bind(shdzis, QStringLiteral("shdzis"));
    bind(txtdata, QStringLiteral("txtdata"));
    bind(chkok, QStringLiteral("chkok"));
    bind(cmdok, QStringLiteral("cmdok"));
    bind(cmdanuluj, QStringLiteral("cmdanuluj"));

    lstmies->SetStyle(forms::vbComboDropdownList);
    lstrok->SetStyle(forms::vbComboDropdownList);
    lstmies->SetBackColor(forms::vbYellow);
    lstrok->SetBackColor(forms::vbYellow);
    Label1->SetBackColor(0x808080);
    Label1->SetForeColor(forms::vbWhite);
    // The one cell there is so far. RozmiescDni sets only place, visibility and the Sunday colour,
    // so the look the cells share is given here, before the others are loaded.
    forms::Label &cell = lbldzien[0];
    cell.SetAlignment(forms::vbCenter);
    cell.SetBorderStyle(1);
    cell.SetBackColor(forms::vbWhite);
    cell.SetFontBold(true);
    shdzis->SetBorderColor(forms::vbBlue);
    shdzis->SetBorderWidth(2);
    txtdata->SetBackColor(forms::vbCyan);
    txtdata->SetAlignment(forms::vbCenter);
    chkok->SetVisible(false);
    cmdok->SetDefault(true);
    cmdanuluj->SetCancel(true);

    lstmies->onClick = [this] { PokazMiesiac(); };
    lstrok->onClick = [this] { PokazMiesiac(); };
    lbldzien->onClick = [this](int i) { wybierzDzien(i); };
    lbldzien->onDblClick = [this](int i) {
        wybierzDzien(i);
        cmdok->fireClick();
    };
    cmdok->onClick = [this] {
        chkok->SetValue(forms::vbChecked);
        // Hidden, not unloaded: the caller still has to read the lists and AktDzien.
        Hide();
    };
    cmdanuluj->onClick = [this] {
        chkok->SetValue(forms::vbUnchecked);
        Hide();
    };
}

void FrmKalendarz::Form_Load()
{
    common::SetUpWindow(*this, {.size = {3015, 3600}});
    RozmiescDni();
    // Filling the lists may fire their click handlers; while Gotowy is false PokazMiesiac returns
    // at once, so it does not draw with only one list filled.
    Gotowy = false;
    common::FillMonthCombo(*lstmies, false);
    common::FillYearCombo(*lstrok);
    Gotowy = true;
    AktDzien = vb::Day(vb::Today());
    PokazMiesiac();
    common::SetBusyCursor(-1);
}

void FrmKalendarz::RozmiescDni()
{
    for (int n = 0; n < CalendarCells; ++n) {
        if (n > 0) {
            if (!lbldzien.Exists(n))
                LoadControl(QStringLiteral("lbldzien"), n);
            // A row's first cell goes under the first of the row above, the others to the right of
            // their neighbour: cell 7 is placed from cell 0, at top 300 + 315 = 615, and cell 8
            // from cell 7.
            const forms::Label &from = lbldzien[n % 7 == 0 ? n - 7 : n - 1];
            if (n % 7 == 0)
                lbldzien[n].Move(from.Left(), from.Top() + from.Height(), CellWidth, CellHeight);
            else
                lbldzien[n].Move(from.Left() + from.Width(), from.Top(), CellWidth, CellHeight);
        }
        lbldzien[n].SetVisible(true);
        if (IsSundayCell(n))
            lbldzien[n].SetBackColor(LightRed);
    }
    // Brought to the front, so that the cells do not cover the frame.
    shdzis->ZOrder(0);
}

int FrmKalendarz::rok() const { return int(vb::Val(lstrok->Text())); }
int FrmKalendarz::miesiac() const { return lstmies->ListIndex() + 1; }

int FrmKalendarz::IleDni() const { return MonthGridOf(rok(), miesiac()).days; }

void FrmKalendarz::PokazMiesiac()
{
    // Without a pick miesiac() would give 0 and there would be no month to draw.
    if (!Gotowy || lstmies->ListIndex() < 0 || lstrok->ListIndex() < 0)
        return;
    common::SetBusyCursor(0);
    const MonthGrid grid = MonthGridOf(rok(), miesiac());
    for (int n = 0; n < CalendarCells; ++n) {
        const QString caption = grid.Caption(n);
        lbldzien[n].SetCaption(caption);
        lbldzien[n].SetVisible(!caption.isEmpty());
    }
    // The day is cut to the month's length and stays cut: 31 in January becomes 28 in February
    // 2023 and is still 28 when March is picked.
    AktDzien = std::clamp(AktDzien, 1, grid.days);
    const forms::Label &chosen = lbldzien[grid.CellOf(AktDzien)];
    shdzis->Move(chosen.Left(), chosen.Top(), chosen.Width(), chosen.Height());
    txtdata->SetCaption(common::FormatDate(vb::DateSerial(rok(), miesiac(), AktDzien)));
    common::SetBusyCursor(-1);
}

void FrmKalendarz::wybierzDzien(int cell)
{
    const QString caption = lbldzien[cell].Caption();
    if (caption.isEmpty())
        return;
    AktDzien = caption.toInt();
    const forms::Label &chosen = lbldzien[cell];
    shdzis->Move(chosen.Left(), chosen.Top(), chosen.Width(), chosen.Height());
    txtdata->SetCaption(vb::Format(vb::DateSerial(rok(), miesiac(), AktDzien), QStringLiteral("Short Date")));
}

namespace {

class KalendarzDialog : public common::CalendarDialog {
public:
    bool ShowModal() override
    {
        // Being modal, this returns only once the window is hidden or closed, so chkok is read
        // after the choice.
        FrmKalendarz::Instance().Show(forms::vbModal);
        // Closed by its close box the window is gone: a fresh one reads as Cancel.
        return FrmKalendarz::Instance().chkok->Value() == forms::vbChecked;
    }
    QString YearText() const override { return FrmKalendarz::Instance().lstrok->Text(); }
    int MonthIndex() const override { return FrmKalendarz::Instance().lstmies->ListIndex(); }
    int Day() const override { return FrmKalendarz::Instance().AktDzien; }
};

} // namespace

void InstallCalendarDialog()
{
    // A call makes a new dialog object, but the object holds no state of its own: it works on the
    // one FrmKalendarz instance.
    common::SetCalendarDialogFactory([] { return std::make_unique<KalendarzDialog>(); });
}

} // namespace lidrano
