#include "lidrano/printouts/frmwydrukimiesieczne.h"
#include "common/formhelpers.h"
#include "common/messages.h"
#include "common/print/entry.h"
#include "common/print/session.h"
#include "common/programstate.h"
#include "common/windowsetup.h"
#include "lidrano/books/bookssession.h"
#include "lidrano/shell/names.h"
#include "lidrano/shell/okna.h"
#include "components/przegladarka.h"
#include "platform/shell/shell.h"

namespace lidrano::printouts {

using forms::Kind;

void RegisterMonthlyPrintWindow()
{
    RegisterWindow(window::FrmWydrukiMiesieczne, [](int) { common::ShowOrActivate(FrmWydrukiMiesieczne::Instance()); });
}

std::vector<QString> KluczeZestawu(const ZestawMiesieczny &zestaw, bool keepsKsiega)
{
    std::vector<QString> keys;
    if (zestaw.ksiega)
        keys.push_back(keepsKsiega ? QString::fromLatin1(printkey::ksiega) : QString::fromLatin1(printkey::ewidrycz));
    if (zestaw.ewidZak)
        keys.push_back(QStringLiteral("ewidzakup"));
    if (zestaw.ewidZakKor)
        keys.push_back(QStringLiteral("ewidzakupkor"));
    if (zestaw.ewidSprz)
        keys.push_back(QStringLiteral("ewidsprzedaz"));
    if (zestaw.ewidSprzKor)
        keys.push_back(QStringLiteral("ewidsprzedazkor"));
    return keys;
}

FrmWydrukiMiesieczne::FrmWydrukiMiesieczne() : Form(QStringLiteral("FrmWydrukiMiesieczne"))
{
    SetMDIChild(true);
    createControls({
        {Kind::Label, "Label1", -1, "Miesiąc:", 240, 330, 900, 255},
        {Kind::ComboBox, "lstmiesiac", -1, "", 1200, 300, 2400, 315},
        {Kind::CheckBox, "chkKsiega", -1, "Podatkowa księga przychodów i rozchodów", 240, 900, 4500, 255},
        {Kind::CheckBox, "chkewidZak", -1, "Ewidencja zakupów VAT", 240, 1320, 4500, 255},
        {Kind::CheckBox, "chkewidZakKor", -1, "Ewidencja zakupów VAT - korekty", 240, 1740, 4500, 255},
        {Kind::CheckBox, "chkewidSprz", -1, "Ewidencja sprzedaży VAT", 240, 2160, 4500, 255},
        {Kind::CheckBox, "chkewidSprzKor", -1, "Ewidencja sprzedaży VAT - korekty]", 240, 2580, 4500, 255},
        {Kind::PictureBox, "Picture1", -1, "", 5160, 0, 1515, 3180},
        {Kind::CommandButton, "cmdDrukuj", -1, "&Drukuj", 150, 180, 1215, 375, 0, "", "Picture1"},
        {Kind::CommandButton, "cmdpomoc", -1, "", 150, 660, 1215, 375, 0, "", "Picture1"},
        {Kind::CommandButton, "cmdkoniec", -1, "", 150, 1140, 1215, 375, 0, "", "Picture1"},
    });
    bind(Label1, QStringLiteral("Label1"));
    bind(lstmiesiac, QStringLiteral("lstmiesiac"));
    bind(chkKsiega, QStringLiteral("chkKsiega"));
    bind(chkewidZak, QStringLiteral("chkewidZak"));
    bind(chkewidZakKor, QStringLiteral("chkewidZakKor"));
    bind(chkewidSprz, QStringLiteral("chkewidSprz"));
    bind(chkewidSprzKor, QStringLiteral("chkewidSprzKor"));
    bind(Picture1, QStringLiteral("Picture1"));
    bind(cmdDrukuj, QStringLiteral("cmdDrukuj"));
    bind(cmdpomoc, QStringLiteral("cmdpomoc"));
    bind(cmdkoniec, QStringLiteral("cmdkoniec"));
    SetCaption(QStringLiteral("Zestaw comiesięcznych wydruków"));
    Move(0, 0, 6800, 3600);
    SetBackColor(0xC0C0C0);
    Picture1->SetAlign(forms::vbAlignRight);
    lstmiesiac->SetStyle(forms::vbComboDropdownList);
    cmdDrukuj->onClick = [this] { cmdDrukuj_Click(); };
    cmdpomoc->onClick = [this] {
        components::clsPrzegladarkaPomocy viewer;
        viewer.UstawAdres(shell::ProgramFolder() + u'\\' + common::HelpPageName());
        viewer.UstawOkno(this);
        viewer.PokazStrone();
    };
    cmdkoniec->onClick = [this] { Unload(); };
}

void FrmWydrukiMiesieczne::Form_Load()
{
    common::SetUpWindow(*this, {.size = {6800, 3600}, .captions = common::ButtonCaptions::WithNewDelete});
    keepsKsiega_ = Books().KeepsKsiega;
    if (!keepsKsiega_)
        chkKsiega->SetCaption(QStringLiteral("Ryczałt"));
    common::FillMonthCombo(*lstmiesiac, true);
    common::SetBusyCursor(-1);
}

void FrmWydrukiMiesieczne::cmdDrukuj_Click()
{
    ZestawMiesieczny zestaw;
    zestaw.ksiega = chkKsiega->Value() == forms::vbChecked;
    zestaw.ewidZak = chkewidZak->Value() == forms::vbChecked;
    zestaw.ewidZakKor = chkewidZakKor->Value() == forms::vbChecked;
    zestaw.ewidSprz = chkewidSprz->Value() == forms::vbChecked;
    zestaw.ewidSprzKor = chkewidSprzKor->Value() == forms::vbChecked;
    const vb::Variant month(static_cast<std::int16_t>(lstmiesiac->ListIndex() + 1));
    // Each print-out runs to its end before the next; a cancelled or failed one skips only itself.
    for (const QString &key : KluczeZestawu(zestaw, keepsKsiega_))
        common::print::DrukujWydruk(key, month, common::print::CelUstawiony);
}

} // namespace lidrano::printouts
