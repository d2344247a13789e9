#include "vostira/shell/frmustawienia.h"

#include "common/fieldcheck.h"
#include "common/formhelpers.h"
#include "common/messages.h"
#include "common/print/session.h"
#include "common/programstate.h"
#include "platform/forms/dialogs.h"
#include "common/print/printerlist.h"
#include "common/windowsetup.h"
#include "platform/printer/printer.h"
#include "platform/vb/error.h"
#include "vostira/shell/company.h"
#include "vostira/shell/firma.h"
#include "vostira/shell/frmglowna.h"
#include "vostira/shell/state.h"

namespace vostira {

using forms::Kind;

frmUstawienia::frmUstawienia() : Form(QStringLiteral("frmUstawienia"))
{
    SetMDIChild(true);
    SetMaxButton(false);
    createControls({
        {Kind::SSTab, "SSTab1", -1, "Wydruki|Inne", 120, 120, 6900, 4300},
        {Kind::Frame, "kartka", 0, "", 120, 420, 6600, 3700, 0, "", "SSTab1:0"},
        {Kind::Label, "Label1", -1, "Drukować na:", 120, 240, 1800, 255, 0, "", "kartka(0)"},
        {Kind::ComboBox, "lstdrukna", -1, "", 2000, 200, 1800, 315, 0, "", "kartka(0)"},
        {Kind::Label, "Label2", -1, "Czcionka podglądu:", 120, 640, 1800, 255, 0, "", "kartka(0)"},
        {Kind::TextBox, "txtFont", 0, "", 2000, 600, 2800, 285, 0, "", "kartka(0)"},
        {Kind::CommandButton, "cmdZmienFont", 0, "Zmień", 4900, 590, 900, 315, 0, "", "kartka(0)"},
        {Kind::Label, "Label3", -1, "Czcionka wydruku:", 120, 1000, 1800, 255, 0, "", "kartka(0)"},
        {Kind::TextBox, "txtFont", 1, "", 2000, 960, 2800, 285, 0, "", "kartka(0)"},
        {Kind::CommandButton, "cmdZmienFont", 1, "Zmień", 4900, 950, 900, 315, 0, "", "kartka(0)"},
        {Kind::Label, "Label4", -1, "Czcionka list:", 120, 1360, 1800, 255, 0, "", "kartka(0)"},
        {Kind::TextBox, "txtFont", 2, "", 2000, 1320, 2800, 285, 0, "", "kartka(0)"},
        {Kind::CommandButton, "cmdZmienFont", 2, "Zmień", 4900, 1310, 900, 315, 0, "", "kartka(0)"},
        {Kind::Label, "Label5", -1, "Dodatkowe marginesy przy wydrukach:", 120, 1800, 3600, 255, 0, "", "kartka(0)"},
        {Kind::Label, "Label6", -1, "Lewy:", 120, 2160, 600, 255, 0, "", "kartka(0)"},
        {Kind::TextBox, "txtMargin", 0, "", 800, 2120, 700, 285, 5, "int", "kartka(0)"},
        {Kind::Label, "Label7", -1, "Górny:", 1700, 2160, 600, 255, 0, "", "kartka(0)"},
        {Kind::TextBox, "txtMargin", 1, "", 2400, 2120, 700, 285, 5, "int", "kartka(0)"},
        {Kind::Label, "Label8", -1, "Drukarka:", 120, 2640, 1800, 255, 0, "", "kartka(0)"},
        {Kind::ComboBox, "lstDrukarki", -1, "", 2000, 2600, 3800, 315, 0, "", "kartka(0)"},
        {Kind::Frame, "kartka", 1, "", 120, 420, 6600, 2500, 0, "", "SSTab1:1"},
        {Kind::Label, "Label9", -1, "Data \"Dziś\":", 120, 240, 1400, 255, 0, "", "kartka(1)"},
        {Kind::TextBox, "txtDataDzis", -1, "", 1600, 200, 1300, 285, 10, "data", "kartka(1)"},
        {Kind::Frame, "Frame2", -1, "Format kwoty na przelewach", 120, 560, 2400, 1100, 0, "", "kartka(1)"},
        {Kind::OptionButton, "optdrukzlgr", 0, "123 zł 45 gr", 120, 240, 2100, 255, 0, "", "Frame2"},
        {Kind::OptionButton, "optdrukzlgr", 1, "123,45 zł", 120, 500, 2100, 255, 0, "", "Frame2"},
        {Kind::OptionButton, "optdrukzlgr", 2, "123,45", 120, 760, 2100, 255, 0, "", "Frame2"},
        {Kind::CheckBox, "chkDrukDaty", -1, "Drukować datę wystawienia na przelewach", 120, 1760, 6300, 255, 0, "", "kartka(1)"},
        {Kind::CheckBox, "chkDrukWstawiany", -1, "Wydruk wstawiany w druki z czerwonym kolorem", 120, 2020, 6300, 255, 0, "", "kartka(1)"},
        {Kind::CheckBox, "chkDrukCzteryOdcinki", -1, "Przelew - 4 odcinki (standard - 2 odcinki)", 2640, 640, 3900, 255, 0, "", "kartka(1)"},
        {Kind::CheckBox, "chkDrukCzteryNaStronie", -1, "Wydruk 4 odcinków na jednej stronie A4", 2640, 900, 3900, 255, 0, "", "kartka(1)"},
        {Kind::CheckBox, "ChkDrukSzary", -1, "Wydruk w skali szarości", 2640, 1160, 3900, 255, 0, "", "kartka(1)"},
        {Kind::CheckBox, "chkDrukStareWzory", -1, "Stare wzory przelewów", 2640, 1420, 3900, 255, 0, "", "kartka(1)"},
        {Kind::Frame, "kartka", 2, "", 120, 2980, 6600, 1200, 0, "", "SSTab1:1"},
        {Kind::CheckBox, "chkElixir", -1, "Exportuj przelew do pliku", 120, 200, 3000, 255, 0, "", "kartka(2)"},
        {Kind::Label, "lblPath", -1, "", 120, 520, 4200, 285, 0, "", "kartka(2)"},
        {Kind::TextBox, "txtPlik", -1, "", 4400, 520, 2000, 285, 255, "", "kartka(2)"},
        {Kind::CommandButton, "cmdzmien", -1, "", 7140, 240, 1140, 375},
        {Kind::CommandButton, "cmdok", -1, "", 7140, 720, 1140, 375},
        {Kind::CommandButton, "cmdanuluj", -1, "", 7140, 1200, 1140, 375},
        {Kind::CommandButton, "cmdpomoc", -1, "", 7140, 1680, 1140, 375},
        {Kind::CommandButton, "cmdkoniec", -1, "", 7140, 2160, 1140, 375},
    });
    SetCaption(QStringLiteral("Ustawienia"));
    bind(SSTab1, QStringLiteral("SSTab1"));
    bind(lstdrukna, QStringLiteral("lstdrukna"));
    bind(lstDrukarki, QStringLiteral("lstDrukarki"));
    bind(txtFont, QStringLiteral("txtFont"));
    bind(txtMargin, QStringLiteral("txtMargin"));
    bind(cmdZmienFont, QStringLiteral("cmdZmienFont"));
    bind(optdrukzlgr, QStringLiteral("optdrukzlgr"));
    bind(txtDataDzis, QStringLiteral("txtDataDzis"));
    bind(txtPlik, QStringLiteral("txtPlik"));
    bind(chkDrukDaty, QStringLiteral("chkDrukDaty"));
    bind(chkDrukWstawiany, QStringLiteral("chkDrukWstawiany"));
    bind(chkDrukCzteryOdcinki, QStringLiteral("chkDrukCzteryOdcinki"));
    bind(chkDrukCzteryNaStronie, QStringLiteral("chkDrukCzteryNaStronie"));
    bind(ChkDrukSzary, QStringLiteral("ChkDrukSzary"));
    bind(chkDrukStareWzory, QStringLiteral("chkDrukStareWzory"));
    bind(chkElixir, QStringLiteral("chkElixir"));
    bind(lblPath, QStringLiteral("lblPath"));
    bind(cmdzmien, QStringLiteral("cmdzmien"));
    bind(cmdok, QStringLiteral("cmdok"));
    bind(cmdanuluj, QStringLiteral("cmdanuluj"));
    bind(cmdpomoc, QStringLiteral("cmdpomoc"));
    bind(cmdkoniec, QStringLiteral("cmdkoniec"));
    lstdrukna->SetStyle(forms::vbComboDropdownList);
    lstdrukna->AddItem(QStringLiteral("Drukarce"));
    lstdrukna->AddItem(QStringLiteral("Ekranie"));
    lstDrukarki->SetStyle(forms::vbComboDropdownList);
    chkDrukStareWzory->SetVisible(false);
    lblPath->SetBorderStyle(1);
    common::AttachFieldChecks(*this);
    cmdZmienFont.events().onClick = [this](int i) { cmdZmienFont_Click(i); };
    optdrukzlgr.events().onClick = [](int i) { State().AmountFormat = std::int16_t(i); };
    chkDrukDaty->onClick = [this] { State().Flags.PrintDateFlag = std::int16_t(chkDrukDaty->Value()); };
    chkDrukCzteryOdcinki->onClick = [this] { showFourParts(); };
    chkDrukStareWzory->onClick = [this] { showFourParts(); };
    cmdzmien->onClick = [this] { SetBrowseMode(false); };
    cmdok->onClick = [this] { cmdok_Click(); };
    cmdanuluj->onClick = [this] {
        SetBrowseMode(true);
        LoadSettings();
    };
    cmdpomoc->onClick = [this] { common::ShowHelpTopic(this, QStringLiteral("Ustawienia")); };
    cmdkoniec->onClick = [this] { Unload(); };
}

void frmUstawienia::Form_Load()
{
    common::SetUpWindow(*this, {.size = {8500, 4860}, .captions = common::ButtonCaptions::Plain});
    SSTab1->SetTab(1);
    lblPath->SetCaption(GetDatabaseFolder());
    txtPlik->SetText(ElixirFileName());
    LoadSettings();
    SetBrowseMode(true);
    common::SetBusyCursor(-1);
}

void frmUstawienia::showFourParts()
{
    const bool old = chkDrukStareWzory->Value() == forms::vbChecked;
    chkDrukCzteryOdcinki->SetVisible(!old);
    chkDrukCzteryNaStronie->SetVisible(!old && chkDrukCzteryOdcinki->Value() == forms::vbChecked);
}

void frmUstawienia::LoadSettings()
{
    SettingsValue v;
    try {
        v = ReadSettings(common::CompanyDb);
    } catch (const vb::VbError &) {
        common::ShowTrappedError();
        return;
    }
    lstdrukna->SetListIndex(v.drukujNa);
    txtFont[0].SetText(v.fontPodglad);
    txtFont[1].SetText(v.fontDruk);
    txtFont[2].SetText(v.fontLista);
    txtDataDzis->SetText(v.dataDzis);
    const auto check = [](forms::CheckBox *b, bool on) { b->SetValue(on ? forms::vbChecked : forms::vbUnchecked); };
    check(chkDrukDaty, v.data);
    check(chkDrukWstawiany, v.wstawiany);
    check(chkDrukStareWzory, v.nowe);
    check(chkDrukCzteryOdcinki, v.czteryOdcinki);
    check(chkDrukCzteryNaStronie, v.czteryNaStronie);
    check(ChkDrukSzary, v.szary);
    check(chkElixir, v.eliksir);
    State().Flags.PrintDateFlag = v.data ? 1 : 0;
    State().Flags.EliksirFlag = v.eliksir ? 1 : 0;
    showFourParts();
    txtMargin[0].SetText(v.margLewy);
    txtMargin[1].SetText(v.margGorny);
    State().AmountFormat = v.amountFormat;
    optdrukzlgr[v.amountFormat].SetValue(true);
    FillPrinterList(v.drukarka);
}

void frmUstawienia::FillPrinterList(int stored) { common::print::FillPrinterList(*lstDrukarki, stored); }

void frmUstawienia::SetBrowseMode(bool browse)
{
    for (int i = 0; i <= 2; ++i)
        control(QStringLiteral("kartka"), i)->SetEnabled(!browse);
    cmdzmien->SetEnabled(browse);
    cmdok->SetEnabled(!browse);
    cmdanuluj->SetEnabled(!browse);
}

SettingsValue frmUstawienia::ValueFromControls() const
{
    SettingsValue v;
    v.drukujNa = std::int16_t(std::max(0, lstdrukna->ListIndex()));
    v.fontPodglad = txtFont[0].Text();
    v.fontDruk = txtFont[1].Text();
    v.fontLista = txtFont[2].Text();
    v.dataDzis = txtDataDzis->Text();
    v.margLewy = txtMargin[0].Text();
    v.margGorny = txtMargin[1].Text();
    v.drukarka = lstDrukarki->ListIndex();
    v.amountFormat = State().AmountFormat;
    const auto on = [](const forms::CheckBox *b) { return b->Value() == forms::vbChecked; };
    v.data = on(chkDrukDaty);
    v.wstawiany = on(chkDrukWstawiany);
    v.nowe = on(chkDrukStareWzory);
    v.czteryOdcinki = on(chkDrukCzteryOdcinki);
    v.czteryNaStronie = on(chkDrukCzteryNaStronie);
    v.szary = on(ChkDrukSzary);
    v.eliksir = on(chkElixir);
    return v;
}

bool frmUstawienia::cmdok_Click()
{
    const SettingsValue v = ValueFromControls();
    try {
        SaveSettings(common::CompanyDb, v);
    } catch (const FieldRefused &e) {
        forms::MsgBox(e.Message(), forms::vbExclamation, QStringLiteral("Błąd"));
        if (e.Field() == QStringLiteral("Lewy"))
            common::SelectAllText(txtMargin[0]);
        else if (e.Field() == QStringLiteral("Górny"))
            common::SelectAllText(txtMargin[1]);
        else
            common::SelectAllText(*txtDataDzis);
        return false;
    } catch (const vb::VbError &) {
        common::ShowTrappedError();
        return false;
    }
    txtFont[0].SetText(WithCeName(v.fontPodglad, false));
    txtFont[1].SetText(WithCeName(v.fontDruk, false));
    SetBrowseMode(true);
    return true;
}

void frmUstawienia::cmdZmienFont_Click(int index)
{
    forms::CommonDialog *dialog = frmglowna::IsLoadedNow() ? frmglowna::Instance().cmdialog : nullptr;
    if (!dialog)
        return;
    try {
        dialog->SetFlags(forms::CommonDialog::cdlCFPrinterFonts | forms::CommonDialog::cdlCFTTOnly);
        dialog->SetCancelError(true);
        dialog->SetDialogTitle(QStringLiteral("Wybierz font"));
        dialog->ShowFont();
        txtFont[index].SetText(dialog->FontName());
    } catch (const vb::VbError &) {
        // cancelled: the box keeps its font
    }
}

} // namespace vostira
