#include "lidrano/shell/rodzajdzialalnosci.h"
#include "common/dbhelpers.h"
#include "common/fieldcheck.h"
#include "common/formhelpers.h"
#include "common/messages.h"
#include "common/settings.h"
#include "common/windowsetup.h"
#include "platform/forms/dialogs.h"

namespace lidrano {

using forms::Kind;

frmRodzajFirmy::frmRodzajFirmy() : Form(QStringLiteral("frmRodzajFirmy"))
{
    SetMDIChild(true);
    SetMaxButton(false);
    createControls({
        {Kind::Frame, "Frame1", -1, "Forma opodatkowania firmy:", 120, 120, 4200, 1500},
        {Kind::OptionButton, "optksiega", 0, "Podatkowa Księga Przychodów i Rozchodów", 120, 300, 3900, 255, 0, "", "Frame1"},
        {Kind::OptionButton, "optksiega", 1, "Ewidencja Ryczałtu", 120, 660, 3900, 255, 0, "", "Frame1"},
        {Kind::CheckBox, "chkvat", -1, "Ewidencja VAT (zakup i sprzedaż)", 120, 1020, 3900, 255, 0, "", "Frame1"},
        {Kind::Frame, "Frame2", -1, "Numery pierwszych wpisów:", 120, 1740, 4200, 1560},
        {Kind::Label, "lblksiegaryczalt", -1, "", 120, 330, 2400, 255, 0, "", "Frame2"},
        {Kind::TextBox, "txtKsiegaFirstLP", -1, "1", 2600, 300, 1200, 285, 0, "int", "Frame2"},
        {Kind::PictureBox, "picewidencja", -1, "", 60, 660, 4000, 800, 0, "", "Frame2"},
        {Kind::Label, "Label3", -1, "Ewidencja Sprzedaży VAT:", 60, 60, 2400, 255, 0, "", "picewidencja"},
        {Kind::TextBox, "txtEwidSprzFirstLp", -1, "1", 2540, 30, 1200, 285, 0, "int", "picewidencja"},
        {Kind::Label, "Label2", -1, "Ewidencja Zakupów VAT:", 60, 420, 2400, 255, 0, "", "picewidencja"},
        {Kind::TextBox, "txtEwidZakFirstLp", -1, "1", 2540, 390, 1200, 285, 0, "int", "picewidencja"},
        {Kind::CommandButton, "cmdok", -1, "", 4560, 180, 1215, 375},
        {Kind::CommandButton, "cmdpomoc", -1, "", 4560, 660, 1215, 375},
    });
    SetCaption(QStringLiteral("Rodzaj firmy"));
    bind(optksiega, QStringLiteral("optksiega"));
    bind(chkvat, QStringLiteral("chkvat"));
    bind(lblksiegaryczalt, QStringLiteral("lblksiegaryczalt"));
    bind(picewidencja, QStringLiteral("picewidencja"));
    bind(txtKsiegaFirstLP, QStringLiteral("txtKsiegaFirstLP"));
    bind(txtEwidSprzFirstLp, QStringLiteral("txtEwidSprzFirstLp"));
    bind(txtEwidZakFirstLp, QStringLiteral("txtEwidZakFirstLp"));
    bind(cmdok, QStringLiteral("cmdok"));
    bind(cmdpomoc, QStringLiteral("cmdpomoc"));
    picewidencja->SetBorderStyle(0);
    chkvat->SetValue(forms::vbChecked);
    common::AttachFieldChecks(*this);
    optksiega->onClick = [this](int) {
        lblksiegaryczalt->SetCaption(optksiega[0].Value() ? QStringLiteral("Lidrano") : QStringLiteral("Ryczałt"));
    };
    chkvat->onClick = [this] { picewidencja->SetVisible(chkvat->Value() == forms::vbChecked); };
    cmdok->onClick = [this] {
        if (Zapisz())
            Unload();
    };
    cmdpomoc->onClick = [this] { common::ShowHelpTopic(this, QStringLiteral("frmRodzajFirmy")); };
}

void frmRodzajFirmy::Form_Load()
{
    common::SetUpWindow(*this, {.size = {6000, 3900}, .captions = common::ButtonCaptions::Plain});
    common::SetBusyCursor(-1);
}

bool frmRodzajFirmy::Zapisz()
{
    // Each box must hold a whole number (an empty box stands for 0) before anything is written.
    int values[3] = {};
    forms::TextBox *boxes[3] = {txtKsiegaFirstLP, txtEwidSprzFirstLp, txtEwidZakFirstLp};
    for (int i = 0; i < 3; ++i) {
        const QString t = boxes[i]->Text().trimmed();
        if (t.isEmpty())
            continue;
        if (!common::CheckIntegerBox(*boxes[i]))
            return false;
        bool ok = false;
        values[i] = t.toInt(&ok);
        if (!ok) {
            common::SelectAllText(*boxes[i]);
            return false;
        }
    }
    common::SaveCompanySetting(QStringLiteral("firstload"), true);
    common::SaveCompanySetting(QStringLiteral("Ksiega"), optksiega[0].Value());
    common::SaveCompanySetting(QStringLiteral("EwidVat"), common::IntToBool(std::int16_t(chkvat->Value())));
    common::SaveCompanySetting(QStringLiteral("KsiegaFirstLp"), values[0]);
    common::SaveCompanySetting(QStringLiteral("RyczaltFirstLp"), values[0]);
    common::SaveCompanySetting(QStringLiteral("EwidSprzFirstLp"), values[1]);
    common::SaveCompanySetting(QStringLiteral("EwidZakFirstLp"), values[2]);
    return true;
}

} // namespace lidrano
