#include "domelta/shell/frmustawienia.h"

#include "common/formhelpers.h"
#include "common/messages.h"
#include "common/print/printerlist.h"
#include "common/print/session.h"
#include "common/programstate.h"
#include "common/settings.h"
#include "common/windowsetup.h"
#include "domelta/shell/frmglowna.h"
#include "domelta/shell/state.h"
#include "domelta/shell/ustawienia.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/tabs.h"
#include "platform/registry/registry.h"
#include "platform/vb/error.h"
#include <QTabBar>
#include <algorithm>

namespace domelta {

using forms::Kind;

frmUstawienia::frmUstawienia() : Form(QStringLiteral("frmUstawienia"))
{
    SetMDIChild(true);
    SetMaxButton(false);
    createControls({
        {Kind::SSTab, "SSTab1", -1, "Kasy|Czcionki|Numeracja dokumentów|Rozszerzenie numeru", 120, 120, 5600, 3180},
        {Kind::Frame, "kartka", 1, "", 120, 420, 5300, 2700, 0, "", "SSTab1:0"},
        {Kind::Label, "Label1", 0, "Ilość kas:", 120, 240, 1200, 255, 0, "", "kartka(1)"},
        {Kind::TextBox, "txtIleKas", -1, "", 1400, 200, 700, 285, 3, "", "kartka(1)"},
        {Kind::Label, "Label1", 1, " (max. 399)", 2200, 240, 1200, 255, 0, "", "kartka(1)"},
        {Kind::CheckBox, "chkKonto", -1, "Podpowiadać konto z NIP-u", 120, 640, 4800, 255, 0, "", "kartka(1)"},
        {Kind::CheckBox, "chkDwaKp", -1, "Dwa dokumenty KP/KW na jednej stronie", 120, 960, 4800, 255, 0, "", "kartka(1)"},
        {Kind::Frame, "kartka", 0, "", 120, 420, 5300, 2700, 0, "", "SSTab1:1"},
        {Kind::Label, "Label2", 0, "Drukować na:", 120, 240, 1500, 255, 0, "", "kartka(0)"},
        {Kind::ComboBox, "lstdrukna", -1, "", 1700, 200, 1800, 315, 0, "", "kartka(0)"},
        {Kind::Label, "Label2", 1, "Drukarka:", 120, 600, 1500, 255, 0, "", "kartka(0)"},
        {Kind::ComboBox, "lstDrukarki", -1, "", 1700, 560, 3400, 315, 0, "", "kartka(0)"},
        {Kind::Label, "Label2", 2, "Czcionka podglądu:", 120, 960, 1500, 255, 0, "", "kartka(0)"},
        {Kind::TextBox, "txtFont", 0, "", 1700, 920, 2400, 285, 0, "", "kartka(0)"},
        {Kind::CommandButton, "cmdZmienFont", 0, "Zmień", 4200, 910, 900, 315, 0, "", "kartka(0)"},
        {Kind::Label, "Label2", 3, "Czcionka wydruku:", 120, 1320, 1500, 255, 0, "", "kartka(0)"},
        {Kind::TextBox, "txtFont", 1, "", 1700, 1280, 2400, 285, 0, "", "kartka(0)"},
        {Kind::CommandButton, "cmdZmienFont", 1, "Zmień", 4200, 1270, 900, 315, 0, "", "kartka(0)"},
        {Kind::Label, "Label2", 4, "Czcionka list", 120, 1680, 1500, 255, 0, "", "kartka(0)"},
        {Kind::TextBox, "txtFont", 2, "", 1700, 1640, 2400, 285, 0, "", "kartka(0)"},
        {Kind::CommandButton, "cmdZmienFont", 2, "Zmień", 4200, 1630, 900, 315, 0, "", "kartka(0)"},
        {Kind::Label, "Label2", 5, "Dodatkowe marginesy przy wydrukach:", 120, 2040, 3600, 255, 0, "", "kartka(0)"},
        {Kind::Label, "Label2", 6, "Lewy:", 120, 2360, 600, 255, 0, "", "kartka(0)"},
        {Kind::TextBox, "txtMargin", 0, "", 800, 2320, 700, 285, 3, "", "kartka(0)"},
        {Kind::Label, "Label2", 7, "Górny:", 1700, 2360, 600, 255, 0, "", "kartka(0)"},
        {Kind::TextBox, "txtMargin", 1, "", 2400, 2320, 700, 285, 3, "", "kartka(0)"},
        {Kind::Frame, "kartka", 3, "", 120, 420, 5300, 2700, 0, "", "SSTab1:2"},
        {Kind::Label, "Label3", 0, "Kasa:", 120, 240, 900, 255, 0, "", "kartka(3)"},
        {Kind::ComboBox, "lstKasy", -1, "", 1100, 200, 1500, 315, 0, "", "kartka(3)"},
        {Kind::Label, "Label3", 1, "Nr KP:", 120, 640, 900, 255, 0, "", "kartka(3)"},
        {Kind::TextBox, "txtnr", 0, "", 1100, 600, 1200, 285, 9, "", "kartka(3)"},
        {Kind::Label, "Label3", 2, "Nr KW:", 120, 1000, 900, 255, 0, "", "kartka(3)"},
        {Kind::TextBox, "txtnr", 1, "", 1100, 960, 1200, 285, 9, "", "kartka(3)"},
        {Kind::Label, "Label3", 3, "Nr RK:", 120, 1360, 900, 255, 0, "", "kartka(3)"},
        {Kind::TextBox, "txtnr", 2, "", 1100, 1320, 1200, 285, 9, "", "kartka(3)"},
        {Kind::Frame, "kartka", 2, "", 120, 420, 5300, 2700, 0, "", "SSTab1:3"},
        {Kind::Label, "Label4", 0, "Tekst użytkownika", 120, 240, 1700, 255, 0, "", "kartka(2)"},
        {Kind::TextBox, "txtNrR1", -1, "", 120, 520, 900, 285, 5, "", "kartka(2)"},
        {Kind::Label, "Label4", 1, "Tekst użytkownika", 2400, 240, 1700, 255, 0, "", "kartka(2)"},
        {Kind::TextBox, "txtNrR2", -1, "", 2400, 520, 1500, 285, 10, "", "kartka(2)"},
        {Kind::Label, "Label4", 2,
         "Jeżeli chcesz zmienić rozszerzenie numeru określonego dokumentu - kliknij dwukrotnie na polu numeru.", 120, 1000, 5000,
         600, 0, "", "kartka(2)"},
        {Kind::CommandButton, "cmdzmien", -1, "", 5800, 120, 1140, 375},
        {Kind::CommandButton, "cmdok", -1, "", 5800, 560, 1140, 375},
        {Kind::CommandButton, "cmdanuluj", -1, "", 5800, 1000, 1140, 375},
        {Kind::CommandButton, "cmdpomoc", -1, "", 5800, 1440, 1140, 375},
        {Kind::CommandButton, "cmdkoniec", -1, "", 5800, 1880, 1140, 375},
    });
    SetCaption(QStringLiteral("Ustawienia"));
    bind(SSTab1, QStringLiteral("SSTab1"));
    bind(txtIleKas, QStringLiteral("txtIleKas"));
    bind(txtNrR1, QStringLiteral("txtNrR1"));
    bind(txtNrR2, QStringLiteral("txtNrR2"));
    bind(chkKonto, QStringLiteral("chkKonto"));
    bind(chkDwaKp, QStringLiteral("chkDwaKp"));
    bind(lstdrukna, QStringLiteral("lstdrukna"));
    bind(lstDrukarki, QStringLiteral("lstDrukarki"));
    bind(lstKasy, QStringLiteral("lstKasy"));
    bind(txtFont, QStringLiteral("txtFont"));
    bind(txtMargin, QStringLiteral("txtMargin"));
    bind(txtnr, QStringLiteral("txtnr"));
    bind(cmdZmienFont, QStringLiteral("cmdZmienFont"));
    bind(cmdzmien, QStringLiteral("cmdzmien"));
    bind(cmdok, QStringLiteral("cmdok"));
    bind(cmdanuluj, QStringLiteral("cmdanuluj"));
    bind(cmdpomoc, QStringLiteral("cmdpomoc"));
    bind(cmdkoniec, QStringLiteral("cmdkoniec"));
    lstdrukna->AddItem(QStringLiteral("Drukarce"));
    lstdrukna->AddItem(QStringLiteral("Ekranie"));
    cmdanuluj->SetCancel(true);
    lstKasy->onClick = [this] { showNumbers(); };
    for (int i = 0; i < 3; ++i)
        cmdZmienFont[i].onClick = [this, i] { cmdZmienFont_Click(i); };
    cmdzmien->onClick = [this] { setViewState(false); };
    cmdok->onClick = [this] { cmdok_Click(); };
    cmdanuluj->onClick = [this] {
        setViewState(true);
        ShowValues();
    };
    cmdpomoc->onClick = [this] { common::ShowHelpTopic(this, QStringLiteral("ustawienia")); };
    cmdkoniec->onClick = [this] { Unload(); };
}

void frmUstawienia::fitTabRow()
{
    // The four tabs need more than the row's design width in the program's font ("Rozszerzenie
    // numeru" came under the row's scroll arrows): the tab control and its pages widen by what
    // they lack, the buttons move beside it and the window widens with it.
    auto *bar = qobject_cast<QTabBar *>(SSTab1->keyWidget());
    if (!bar)
        return;
    bar->ensurePolished();
    const int lack = bar->sizeHint().width() - forms::twipsToPixels(SSTab1->Width());
    if (lack > 0)
        SSTab1->Move(SSTab1->Left(), SSTab1->Top(), SSTab1->Width() + forms::pixelsToTwips(lack + 2), SSTab1->Height());
    const double wider = std::max(0.0, SSTab1->Width() - DesignTabWidth);
    for (forms::CommandButton *b : {cmdzmien, cmdok, cmdanuluj, cmdpomoc, cmdkoniec})
        b->Move(DesignButtonsLeft + wider, b->Top(), b->Width(), b->Height());
    for (int i = 0; i < 4; ++i) {
        forms::Control *page = control(QStringLiteral("kartka"), i);
        page->Move(page->Left(), page->Top(), DesignPageWidth + wider, page->Height());
    }
    windowWidth_ = DesignWidth + wider;
}

void frmUstawienia::Form_Load()
{
    fitTabRow();
    common::SetUpWindow(*this, {.size = {windowWidth_, 3780}, .captions = common::ButtonCaptions::Plain});
    lstKasy->Clear();
    int count = 399;
    try {
        const QString ile = ReadCompanySettings(common::CompanyDb, 1).ileKas;
        count = std::clamp(ile.toInt(), 1, 399);
    } catch (const vb::VbError &) {
    }
    const auto &regs = State().CashRegisters;
    for (int n = 1; n <= count; ++n)
        lstKasy->AddItem(std::size_t(n) < regs.size() ? regs[std::size_t(n)].nazwa : QString::number(n));
    if (lstKasy->ListCount() > 0)
        lstKasy->SetListIndex(0);
    ShowValues();
    setViewState(true);
    SSTab1->SetTab(0);
    common::SetBusyCursor(-1);
}

void frmUstawienia::ShowValues()
{
    const auto &print = common::print::Session();
    txtMargin[0].SetText(QString::number(print.MarginesDruku[0]));
    txtMargin[1].SetText(QString::number(print.MarginesDruku[1]));
    bool ok = false;
    const int stored = vb::GetSetting(QString::fromLatin1(ProductApp), QString::fromLatin1(common::LoadSection),
                                      QStringLiteral("Drukarka"), QStringLiteral("-1")).toInt(&ok);
    common::print::FillPrinterList(*lstDrukarki, ok ? stored : -1);
    lstdrukna->SetListIndex(print.WydrukCel == 1 ? 1 : 0);
    txtFont[0].SetText(State().ScreenFont);
    txtFont[1].SetText(State().PrinterFont);
    txtFont[2].SetText(State().ListFont);
    try {
        const CompanySettings s = ReadCompanySettings(common::CompanyDb, lstKasy->ListIndex() + 1);
        txtIleKas->SetText(s.ileKas);
        txtNrR1->SetText(s.rnr1);
        txtNrR2->SetText(s.rnr2);
        chkDwaKp->SetValue(s.dwaNaStr ? forms::vbChecked : forms::vbUnchecked);
    } catch (const vb::VbError &) {
        common::ShowTrappedError();
    }
    chkKonto->SetValue(State().SuggestAccount ? forms::vbChecked : forms::vbUnchecked);
    showNumbers();
}

void frmUstawienia::showNumbers()
{
    const int kasa = lstKasy->ListIndex() + 1;
    const auto &regs = State().CashRegisters;
    if (kasa < 1 || std::size_t(kasa) >= regs.size())
        return;
    txtnr[0].SetText(QString::number(regs[std::size_t(kasa)].nrKp));
    txtnr[1].SetText(QString::number(regs[std::size_t(kasa)].nrKw));
    txtnr[2].SetText(QString::number(regs[std::size_t(kasa)].nrRk));
}

void frmUstawienia::setViewState(bool view)
{
    for (int i = 0; i <= 3; ++i)
        control(QStringLiteral("kartka"), i)->SetEnabled(!view);
    cmdzmien->SetEnabled(view);
    cmdok->SetEnabled(!view);
    cmdanuluj->SetEnabled(!view);
}

bool frmUstawienia::cmdok_Click()
{
    CompanySettings c;
    c.ileKas = txtIleKas->Text();
    c.rnr1 = txtNrR1->Text();
    c.rnr2 = txtNrR2->Text();
    c.dwaNaStr = chkDwaKp->Value() == forms::vbChecked;
    c.kasa = lstKasy->ListIndex() + 1;
    for (std::size_t i = 0; i < 3; ++i)
        c.nr[i] = txtnr[int(i)].Text();
    ProgramSettings p;
    p.drukujNa = std::int16_t(lstdrukna->ListIndex() == 1 ? 1 : 0);
    p.drukarka = lstDrukarki->ListIndex();
    p.fontPodglad = txtFont[0].Text();
    p.fontDruk = txtFont[1].Text();
    p.fontLista = txtFont[2].Text();
    p.marginLeft = txtMargin[0].Text();
    p.marginTop = txtMargin[1].Text();
    p.podpKonto = chkKonto->Value() == forms::vbChecked;
    try {
        // Everything is checked before anything is stored.
        (void)CheckCompanySettings(c);
        CheckProgramSettings(p);
        SaveCompanySettings(common::CompanyDb, c);
        SaveProgramSettings(p);
    } catch (const common::FieldRefused &e) {
        forms::MsgBox(e.Message(), forms::vbInformation);
        return false;
    } catch (const vb::VbError &) {
        common::ShowTrappedError();
        return false;
    }
    try {
        txtIleKas->SetText(ReadCompanySettings(common::CompanyDb, c.kasa).ileKas);   // 0 shows as 1, empty as 99
    } catch (const vb::VbError &) {
    }
    setViewState(true);
    return true;
}

void frmUstawienia::cmdZmienFont_Click(int index)
{
    forms::CommonDialog *dialog = frmglowna::IsLoadedNow() ? frmglowna::Instance().CmDialog : nullptr;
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

} // namespace domelta
