#include "common/print/frmprintkopie.h"
#include "common/fieldcheck.h"
#include "common/formhelpers.h"
#include "common/print/entry.h"
#include "common/print/session.h"
#include "common/strings.h"
#include "platform/forms/dialogs.h"
#include "platform/vb/vbfunc.h"

namespace common::print {

using forms::Kind;

namespace {
constexpr long Green = 0x00FF00;
}

frmPrintkopie::frmPrintkopie() : Form(QStringLiteral("frmPrintkopie"))
{
    SetBorderStyle(forms::vbFixedDialog);
    SetControlBox(false);
    SetMinButton(false);
    SetMaxButton(false);
    SetShowInTaskbar(false);
    createControls({
        {Kind::Label, "Label1", -1, "Kopie:", 120, 150, 600, 255},
        {Kind::TextBox, "txtkopie", -1, "", 780, 120, 495, 285, 2},
        {Kind::CheckBox, "chkpodglad", -1, "Podgląd przed wydrukiem", 120, 480, 2280, 255},
        {Kind::CommandButton, "cmdok", -1, "&OK", 2460, 60, 1095, 345},
        {Kind::CommandButton, "cmdanuluj", -1, "&Anuluj", 2460, 450, 1095, 345},
    });
    bind(Label1, QStringLiteral("Label1"));
    bind(txtkopie, QStringLiteral("txtkopie"));
    bind(chkpodglad, QStringLiteral("chkpodglad"));
    bind(cmdok, QStringLiteral("cmdok"));
    bind(cmdanuluj, QStringLiteral("cmdanuluj"));
    SetCaption(QStringLiteral("Wydruk"));
    Move(0, 0, 3720, 1170);
    SetBackColor(Green);
    Label1->SetBackStyle(0);
    chkpodglad->SetBackColor(Green);
    cmdok->SetDefault(true);
    cmdanuluj->SetCancel(true);
    FilterBoxKeys(*txtkopie, KeysWhole);
    txtkopie->onLostFocus = [this] { txtkopie_LostFocus(); };
    cmdok->onClick = [this] { cmdok_Click(); };
    cmdanuluj->onClick = [this] { cmdanuluj_Click(); };
}

void frmPrintkopie::Form_Activate() { CenterOnScreenIfNormal(*this); }

void frmPrintkopie::Form_QueryUnload(int &cancel, int unloadMode)
{
    // Closing from the system menu or from code is a cancel; the dialog stays for the next time.
    if (unloadMode == forms::vbFormControlMenu || unloadMode == forms::vbFormCode) {
        cancel = 1;
        cmdanuluj_Click();
    }
}

void frmPrintkopie::txtkopie_LostFocus()
{
    CheckIntegerBox(*txtkopie);
    SaveProposedCopies(static_cast<int>(vb::Val(txtkopie->Text())));
}

void frmPrintkopie::cmdok_Click()
{
    const std::optional<int> copies = ParseKopie(txtkopie->Text());
    if (!copies) {
        forms::MsgBox(KopieRefusedText(), forms::vbExclamation, LoadResString(res::TitleError));
        SelectAllText(*txtkopie);
        return;
    }
    Drukowac = true;
    Session().WydrukKopie = static_cast<std::int16_t>(*copies);
    // Also when Enter confirmed the box without leaving it: the next print-out proposes this count.
    SaveProposedCopies(*copies);
    Hide();
}

void frmPrintkopie::cmdanuluj_Click()
{
    Drukowac = false;
    Hide();
}

bool AskCopies(int &copies, bool &preview)
{
    frmPrintkopie &f = frmPrintkopie::Instance();
    f.chkpodglad->SetValue(preview ? forms::vbChecked : forms::vbUnchecked);
    f.txtkopie->SetText(QString::number(copies));
    f.Drukowac = false;
    f.Show(forms::vbModal);
    // Windows closing at the end of the session unload the dialog: that is no answer either.
    if (!forms::instanceLoaded<frmPrintkopie>() || !f.Drukowac)
        return false;
    copies = ParseKopie(f.txtkopie->Text()).value_or(0);
    preview = f.chkpodglad->Value() == forms::vbChecked;
    return true;
}

} // namespace common::print
