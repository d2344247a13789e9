/*
 * Lets the user view and change the mileage settings of the current company database through one
 * window. Opening it copies the stored settings into five text fields; pressing OK parses the five
 * texts together, and only a complete, valid set is stored. The ratesChanged flag links the two
 * halves: edits of the rate fields set it, loading clears it, and OK reads it to decide whether to
 * offer passing the rates on. The two delete buttons work apart from the fields and act at once
 * after a confirmation.
 */
#include "lidrano/mileage/frmkmustawienia.h"
#include "common/fieldcheck.h"
#include "common/formhelpers.h"
#include "common/messages.h"
#include "common/programstate.h"
#include "common/windowsetup.h"
#include "lidrano/mileage/kmustawienia.h"
#include "platform/forms/dialogs.h"
#include "platform/vb/error.h"

namespace lidrano::mileage {

namespace {

using forms::Kind;

// The number after the name is the index in a control array, with -1 for a control that stands
// alone; the click handlers choose their action by it. Positions of controls that name a frame
// count from that frame, so Label1 and Label4 share 120, 300 in different frames.
const forms::ControlRow kControlsFrmkmustawienia[] = {
    {Kind::Frame, "Frame1", -1, "Stawka dla samochodów o pojemności:", 120, 120, 4215, 1455},
    {Kind::Label, "Label1", -1, "<= 900 cm sześć", 120, 300, 2000, 255, 0, "", "Frame1"},
    {Kind::TextBox, "txtEwid", 0, "", 2520, 270, 1455, 285, 0, "", "Frame1"},
    {Kind::Label, "Label2", -1, "> 900 cm sześć", 120, 660, 2000, 255, 0, "", "Frame1"},
    {Kind::TextBox, "txtEwid", 1, "", 2520, 630, 1455, 285, 0, "", "Frame1"},
    {Kind::Label, "Label3", -1, "Obowiązuje od dnia:", 120, 1020, 2000, 255, 0, "", "Frame1"},
    {Kind::TextBox, "txtEwidData", -1, "", 2520, 990, 1455, 285, 0, "", "Frame1"},
    {Kind::Frame, "Frame2", -1, "Ryczałt", 120, 1680, 4215, 1095},
    {Kind::Label, "Label4", -1, "Liczba dni roboczych", 120, 300, 2300, 255, 0, "", "Frame2"},
    {Kind::TextBox, "txtRyczalt", 0, "", 2520, 270, 1455, 285, 0, "", "Frame2"},
    {Kind::Label, "Label5", -1, "Limit KM dla tras lokalnych", 120, 660, 2300, 255, 0, "", "Frame2"},
    {Kind::TextBox, "txtRyczalt", 1, "", 2520, 630, 1455, 285, 0, "", "Frame2"},
    {Kind::CommandButton, "cmdOK", 0, "&OK", 4500, 180, 1935, 375},
    {Kind::CommandButton, "cmdOK", 1, "&Anuluj", 4500, 660, 1935, 375},
    {Kind::CommandButton, "cmdUsun", 0, "Usunąć zawartość baz", 4500, 1860, 1935, 375},
    {Kind::CommandButton, "cmdUsun", 1, "Usunąć słowniki", 4500, 2340, 1935, 375},
};

void showFailure(const vb::VbError &e)
{
    forms::MsgBox(QStringLiteral("Zapis nie powiódł się, nic nie zostało zmienione.\n%1").arg(e.Description()),
                  forms::vbOKOnly | forms::vbExclamation, QStringLiteral("Błąd"));
}

} // namespace

bool frmKMUstawienia::IsLoadedNow() { return forms::instanceLoaded<frmKMUstawienia>(); }

// The controls have to exist before bind can attach the members to them by name, and the members
// have to be bound before their events are set.
frmKMUstawienia::frmKMUstawienia() : Form(QStringLiteral("frmKMUstawienia"))
{
    SetMDIChild(true);
    SetMaxButton(false);
    SetMinButton(false);
    SetCaption(QStringLiteral("Kilometrówka [Ustawienia]"));
    createControls(kControlsFrmkmustawienia, int(std::size(kControlsFrmkmustawienia)));
    bind(txtEwid, QStringLiteral("txtEwid"));
    bind(txtRyczalt, QStringLiteral("txtRyczalt"));
    bind(txtEwidData, QStringLiteral("txtEwidData"));
    bind(cmdOK, QStringLiteral("cmdOK"));
    bind(cmdUsun, QStringLiteral("cmdUsun"));
    // Escape presses this button, which reaches cmdOK_Click with index 1 and so closes the window
    // without storing.
    cmdOK[1].SetCancel(true);
    // Only the two rate fields are watched; editing the date or the lump sum fields alone doesn't
    // bring up the question about the rates.
    txtEwid.events().onChange = [this](int) { ratesChanged = true; };
    cmdOK.events().onClick = [this](int i) { cmdOK_Click(i); };
    cmdUsun.events().onClick = [this](int i) { cmdUsun_Click(i); };
}

void frmKMUstawienia::Form_Load()
{
    common::SetUpWindow(*this, {.size = {6660, 3360}, .enter = common::EnterKey::MovesOn});
    WczytajUstawieniaKM();
    common::SetBusyCursor(-1);
}

void frmKMUstawienia::WczytajUstawieniaKM()
{
    const KmUstawienia s = ReadUstawienia(common::CompanyDb);
    // Four decimals are the full scale of Currency, so showing a rate rounds nothing away.
    txtEwid[0].SetText(common::FormatNumber(vb::Variant(s.stawka1), 4));
    txtEwid[1].SetText(common::FormatNumber(vb::Variant(s.stawka2), 4));
    txtEwidData->SetText(s.dataStawki ? common::FormatDate(*s.dataStawki) : QString());
    txtRyczalt[0].SetText(QString::number(s.ryczaltDni));
    txtRyczalt[1].SetText(vb::Variant(s.ryczaltKm).toString());
    // Has to come last: filling the rate fields above can raise onChange, which would otherwise
    // leave the flag set before the user has typed anything.
    ratesChanged = false;
}

// Index 0 stores and then closes; another index skips straight to the closing. A parse problem or
// a database error returns early, so the typed texts stay in the window.
void frmKMUstawienia::cmdOK_Click(int index)
{
    if (index == 0) {
        const ParsedUstawienia p = ParseUstawienia(
            {txtEwid[0].Text(), txtEwid[1].Text(), txtEwidData->Text(), txtRyczalt[0].Text(), txtRyczalt[1].Text()});
        if (!p.value) {
            // Nothing is stored; the window stays open for the correction.
            forms::MsgBox(p.problem, forms::vbOKOnly | forms::vbExclamation, QStringLiteral("Błąd"));
            return;
        }
        try {
            SaveUstawienia(common::CompanyDb, *p.value);
            // Asked only once the settings are stored. The rates handed on are the parsed ones
            // just saved, not the texts of the fields.
            if (ratesChanged &&
                forms::MsgBox(QStringLiteral("Uaktualniać stawki w slownikach samochodów i kierowców?"),
                              forms::vbYesNo | forms::vbQuestion, QStringLiteral("Zmiany ?")) == forms::vbYes)
                PushRates(common::CompanyDb, p.value->stawka1, p.value->stawka2);
        } catch (const vb::VbError &e) {
            showFailure(e);
            return;
        }
    }
    Unload();
}

void frmKMUstawienia::cmdUsun_Click(int index)
{
    // An answer other than Yes ends here, before either kind of deletion is started.
    if (forms::MsgBox(QStringLiteral("Jesteś pewien ?"), forms::vbYesNo | forms::vbQuestion, QStringLiteral("Uwaga")) != forms::vbYes)
        return;
    try {
        if (index == 0)
            ClearRecords(common::CompanyDb);
        else
            ClearDictionaries(common::CompanyDb);
    } catch (const vb::VbError &e) {
        showFailure(e);
    }
}

} // namespace lidrano::mileage
