#include "vostira/transfers/frmslzapl_term.h"

#include "common/fieldcheck.h"
#include "common/formhelpers.h"
#include "common/messages.h"
#include "common/nrb.h"
#include "common/print/amounts.h"
#include "common/programstate.h"
#include "common/windowsetup.h"
#include "platform/forms/dialogs.h"
#include "platform/vb/error.h"
#include "vostira/shell/fieldcheck.h"
#include "vostira/shell/frmglowna.h"
#include "vostira/shell/names.h"
#include "vostira/shell/state.h"
#include "vostira/transfers/frmzbiorowka.h"
#include "vostira/transfers/kinds.h"
#include "vostira/transfers/przelew.h"

namespace vostira {

using forms::Kind;

frmslzapl_term::frmslzapl_term() : Form(QStringLiteral("frmslzapl_term"))
{
    SetMDIChild(true);
    createControls({
        {Kind::ListBox, "lstzaplaty", -1, "", 120, 120, 7200, 1000},
        {Kind::SSTab, "zakladki", -1, "Dane|Wypełnienie", 120, 1200, 7200, 4600},
        {Kind::Label, "Label1", -1, "Nazwa zapłaty:", 240, 560, 1500, 255, 0, "", "zakladki:0"},
        {Kind::TextBox, "txtnazwazaplaty", -1, "", 1800, 520, 3000, 285, 25, "", "zakladki:0"},
        {Kind::Label, "Label2", -1, "Rodzaj przekazu/przelewu:", 240, 940, 2200, 255, 0, "", "zakladki:0"},
        {Kind::ComboBox, "lstrodzaj", -1, "", 2500, 900, 3000, 315, 0, "", "zakladki:0"},
        {Kind::Frame, "Frame1", -1, "Terminy płatności:", 240, 1320, 4800, 1500, 0, "", "zakladki:0"},
        {Kind::CheckBox, "chkmiesiac", 0, "Styczeń", 120, 300, 1400, 255, 0, "", "Frame1"},
        {Kind::CheckBox, "chkmiesiac", 1, "Luty", 1620, 300, 1400, 255, 0, "", "Frame1"},
        {Kind::CheckBox, "chkmiesiac", 2, "Marzec", 3120, 300, 1400, 255, 0, "", "Frame1"},
        {Kind::CheckBox, "chkmiesiac", 3, "Kwiecień", 120, 600, 1400, 255, 0, "", "Frame1"},
        {Kind::CheckBox, "chkmiesiac", 4, "Maj", 1620, 600, 1400, 255, 0, "", "Frame1"},
        {Kind::CheckBox, "chkmiesiac", 5, "Czerwiec", 3120, 600, 1400, 255, 0, "", "Frame1"},
        {Kind::CheckBox, "chkmiesiac", 6, "Lipiec", 120, 900, 1400, 255, 0, "", "Frame1"},
        {Kind::CheckBox, "chkmiesiac", 7, "Sierpień", 1620, 900, 1400, 255, 0, "", "Frame1"},
        {Kind::CheckBox, "chkmiesiac", 8, "Wrzesień", 3120, 900, 1400, 255, 0, "", "Frame1"},
        {Kind::CheckBox, "chkmiesiac", 9, "Październik", 120, 1200, 1400, 255, 0, "", "Frame1"},
        {Kind::CheckBox, "chkmiesiac", 10, "Listopad", 1620, 1200, 1400, 255, 0, "", "Frame1"},
        {Kind::CheckBox, "chkmiesiac", 11, "Grudzień", 3120, 1200, 1400, 255, 0, "", "Frame1"},
        {Kind::Label, "Label3", -1, "Dzień płatności:", 240, 3000, 1500, 255, 0, "", "zakladki:0"},
        {Kind::TextBox, "txtdzien", -1, "", 1800, 2960, 500, 285, 2, "", "zakladki:0"},
        {Kind::Label, "Label4", -1, "Dzień alarmu:", 2500, 3000, 1300, 255, 0, "", "zakladki:0"},
        {Kind::TextBox, "txtalarm", -1, "", 3900, 2960, 500, 285, 2, "", "zakladki:0"},
        {Kind::Frame, "Frame2", -1, "Z banku/ konta", 240, 440, 6700, 700, 0, "", "zakladki:1"},
        {Kind::ComboBox, "lstbank", -1, "", 120, 260, 3000, 315, 0, "", "Frame2"},
        {Kind::Label, "lblbankkonto", -1, "", 3240, 260, 3300, 285, 0, "", "Frame2"},
        {Kind::Frame, "Frame3", -1, "Dla kogo:", 240, 1200, 6700, 2300, 0, "", "zakladki:1"},
        {Kind::Label, "Label5", -1, "Nazwa:", 120, 300, 900, 255, 0, "", "Frame3"},
        {Kind::TextBox, "txtnazwa", -1, "", 1050, 260, 3400, 285, 50, "", "Frame3"},
        {Kind::Label, "Label6", -1, "Nazwa cd.", 120, 620, 900, 255, 0, "", "Frame3"},
        {Kind::TextBox, "txtnazwa1", -1, "", 1050, 580, 3400, 285, 0, "", "Frame3"},
        {Kind::Label, "Label7", -1, "Ulica:", 120, 940, 900, 255, 0, "", "Frame3"},
        {Kind::TextBox, "txtulica", -1, "", 1050, 900, 3400, 285, 40, "", "Frame3"},
        {Kind::Label, "Label8", -1, "Kod:", 120, 1260, 900, 255, 0, "", "Frame3"},
        {Kind::TextBox, "txtkod", -1, "", 1050, 1220, 800, 285, 6, "", "Frame3"},
        {Kind::Label, "Label9", -1, "Miasto:", 1950, 1260, 700, 255, 0, "", "Frame3"},
        {Kind::TextBox, "txtmiasto", -1, "", 2650, 1220, 1800, 285, 30, "", "Frame3"},
        {Kind::Label, "Label10", -1, "NIP:", 4550, 1260, 500, 255, 0, "", "Frame3"},
        {Kind::TextBox, "txtNIP", -1, "", 5050, 1220, 1500, 285, 15, "", "Frame3"},
        {Kind::Label, "Label11", -1, "Bank:", 120, 1580, 900, 255, 0, "", "Frame3"},
        {Kind::TextBox, "txtbank", -1, "", 1050, 1540, 3400, 285, 40, "", "Frame3"},
        {Kind::Label, "Label12", -1, "Konto:", 120, 1900, 900, 255, 0, "", "Frame3"},
        {Kind::TextBox, "txtkonto", -1, "", 1050, 1860, 3400, 285, 26, "", "Frame3"},
        {Kind::CommandButton, "cmdszukaj", -1, "&Szukaj {F2}", 4600, 260, 1900, 375, 0, "", "Frame3"},
        {Kind::Frame, "Frame4", -1, "Za co:", 240, 3560, 6700, 900, 0, "", "zakladki:1"},
        {Kind::Label, "Label13", -1, "Tytułem:", 120, 280, 900, 255, 0, "", "Frame4"},
        {Kind::TextBox, "txtzadokument", -1, "", 1050, 240, 5400, 285, 60, "", "Frame4"},
        {Kind::Label, "Label14", -1, "Wartość:", 120, 580, 900, 255, 0, "", "Frame4"},
        {Kind::TextBox, "txtwartosc", -1, "", 1050, 540, 1600, 285, 0, "", "Frame4"},
        {Kind::CommandButton, "cmdnowy", -1, "", 7500, 120, 1215, 375},
        {Kind::CommandButton, "cmdzmien", -1, "", 7500, 560, 1215, 375},
        {Kind::CommandButton, "cmdusun", -1, "", 7500, 1000, 1215, 375},
        {Kind::CommandButton, "cmdok", -1, "", 7500, 1440, 1215, 375},
        {Kind::CommandButton, "cmdanuluj", -1, "", 7500, 1880, 1215, 375},
        {Kind::CommandButton, "cmdpomoc", -1, "", 7500, 2320, 1215, 375},
        {Kind::CommandButton, "cmdkoniec", -1, "", 7500, 2760, 1215, 375},
    });
    SetCaption(QStringLiteral("Rodzaje zaplat terminowych"));
    bind(lstzaplaty, QStringLiteral("lstzaplaty"));
    bind(zakladki, QStringLiteral("zakladki"));
    bind(txtnazwazaplaty, QStringLiteral("txtnazwazaplaty"));
    bind(txtdzien, QStringLiteral("txtdzien"));
    bind(txtalarm, QStringLiteral("txtalarm"));
    bind(txtnazwa, QStringLiteral("txtnazwa"));
    bind(txtnazwa1, QStringLiteral("txtnazwa1"));
    bind(txtulica, QStringLiteral("txtulica"));
    bind(txtkod, QStringLiteral("txtkod"));
    bind(txtmiasto, QStringLiteral("txtmiasto"));
    bind(txtNIP, QStringLiteral("txtNIP"));
    bind(txtbank, QStringLiteral("txtbank"));
    bind(txtkonto, QStringLiteral("txtkonto"));
    bind(txtzadokument, QStringLiteral("txtzadokument"));
    bind(txtwartosc, QStringLiteral("txtwartosc"));
    bind(lstrodzaj, QStringLiteral("lstrodzaj"));
    bind(lstbank, QStringLiteral("lstbank"));
    bind(lblbankkonto, QStringLiteral("lblbankkonto"));
    bind(chkmiesiac, QStringLiteral("chkmiesiac"));
    bind(cmdnowy, QStringLiteral("cmdnowy"));
    bind(cmdzmien, QStringLiteral("cmdzmien"));
    bind(cmdusun, QStringLiteral("cmdusun"));
    bind(cmdok, QStringLiteral("cmdok"));
    bind(cmdanuluj, QStringLiteral("cmdanuluj"));
    bind(cmdpomoc, QStringLiteral("cmdpomoc"));
    bind(cmdkoniec, QStringLiteral("cmdkoniec"));
    bind(cmdszukaj, QStringLiteral("cmdszukaj"));
    lstrodzaj->SetStyle(forms::vbComboDropdownList);
    lstbank->SetStyle(forms::vbComboDropdownList);
    lblbankkonto->SetBorderStyle(1);
    for (const char *t : {"Przelewy Bankowe", "Bankowe Dowody Wpłaty", "Przekazy Pocztowe na konto", "Przekazy Imienne"})
        lstrodzaj->AddItem(QString::fromUtf8(t));

    common::FilterBoxKeys(*txtdzien, common::KeysWhole);
    common::FilterBoxKeys(*txtalarm, common::KeysWhole);
    common::FilterBoxKeys(*txtkod, common::KeysCode);
    common::FilterBoxKeys(*txtwartosc, common::KeysAmount);
    txtdzien->onLostFocus = [this] { dayLeft(*txtdzien); };
    txtalarm->onLostFocus = [this] { dayLeft(*txtalarm); };
    txtkod->onLostFocus = [this] { common::CheckPostalCodeBox(*txtkod); };
    txtwartosc->onLostFocus = [this] {
        if (common::CheckAmountBox(*txtwartosc)) {
            QString t = txtwartosc->Text();
            txtwartosc->SetText(common::print::FormatKwota(common::ParseAmountOrRaise(t)));
        }
    };
    lstbank->onClick = [this] {
        const int i = lstbank->ListIndex();
        lblbankkonto->SetCaption(i >= AccountSlots ? extraKonto_ : AccountNumber(i + 1));
    };
    lstzaplaty->onClick = [this] { ShowPayment(); };
    zakladki->onClick = [this] { ShowPayment(); };
    cmdnowy->onClick = [this] {
        SetBrowseState(false);
        ClearBoxes();
        editMode_ = 1;
    };
    cmdzmien->onClick = [this] {
        if (lstzaplaty->ListIndex() < 0) {
            forms::Beep();
            return;
        }
        SetBrowseState(false);
        editMode_ = 2;
    };
    cmdok->onClick = [this] { cmdok_Click(); };
    cmdanuluj->onClick = [this] {
        SetBrowseState(true);
        ShowPayment();
    };
    cmdusun->onClick = [this] {
        const int i = lstzaplaty->ListIndex();
        if (i < 0) {
            forms::Beep();
            return;
        }
        if (forms::MsgBox(QStringLiteral("Jesteś pewien że chcesz usunąć - ") + lstzaplaty->List(i),
                          forms::vbYesNo | forms::vbQuestion, QStringLiteral("Uwaga")) != forms::vbYes)
            return;
        try {
            DeleteScheduledPayment(common::CompanyDb, lstzaplaty->List(i));
        } catch (const vb::VbError &) {
            common::ShowTrappedError();
            return;
        }
        lstzaplaty->RemoveItem(i);
        ClearBoxes();
        SetBrowseState(true);
    };
    cmdszukaj->onClick = [] {
        State().ContractorPickCaller = PickZaplaty;
        OpenWindow(window::frmKontrahenci, QStringLiteral("Kontrahenci"));
    };
    cmdpomoc->onClick = [this] { common::ShowHelpTopic(this, QStringLiteral("slownikzaplatterminowych")); };
    cmdkoniec->onClick = [this] { Unload(); };
}

void frmslzapl_term::Form_Load()
{
    common::SetUpWindow(*this, {.size = {8910, 6345},
                                .captions = common::ButtonCaptions::WithNewDelete,
                                .enter = common::EnterKey::MovesOnAtKeyDown,
                                .keys = {{forms::vbKeyF10, [this] { cmdok_Click(); }, cmdok, true},
                                         {forms::vbKeyF2, [this] { cmdszukaj->Click(); }}}});
    FillAccountList(*lstbank);
    FillLista();
    zakladki->SetTab(1);
    SetBrowseState(true);
    common::SetBusyCursor(-1);
}

void frmslzapl_term::dayLeft(forms::TextBox &box)
{
    if (common::CheckIntegerBox(box) && box.Text().trimmed().toInt() > 31) {
        forms::Beep();
        forms::MsgBox(QStringLiteral("Miesiąc ma tylko 31 dni"), forms::vbExclamation);
        common::InputError = true;
        common::SelectAllText(box);
    }
}

void frmslzapl_term::FillLista()
{
    lstzaplaty->Clear();
    try {
        for (const QString &n : ListScheduledPayments(common::CompanyDb))
            lstzaplaty->AddItem(n);
    } catch (const vb::VbError &) {
        common::ShowTrappedError();
    }
    ClearBoxes();
}

void frmslzapl_term::ClearBoxes()
{
    for (forms::TextBox *b : {txtnazwazaplaty, txtdzien, txtalarm, txtnazwa, txtnazwa1, txtulica, txtkod, txtmiasto,
                              txtNIP, txtbank, txtkonto, txtzadokument, txtwartosc})
        b->SetText(QString());
    lstrodzaj->SetListIndex(0);
    for (int m = 0; m < 12; ++m)
        chkmiesiac[m].SetValue(forms::vbUnchecked);
}

void frmslzapl_term::SetBrowseState(bool browse)
{
    for (forms::Control *c : std::initializer_list<forms::Control *>{txtnazwazaplaty, lstrodzaj, txtdzien, txtalarm,
                                                                      ctl<forms::Frame>(QStringLiteral("Frame1")),
                                                                      ctl<forms::Frame>(QStringLiteral("Frame2")),
                                                                      ctl<forms::Frame>(QStringLiteral("Frame3")),
                                                                      ctl<forms::Frame>(QStringLiteral("Frame4"))})
        c->SetEnabled(!browse);
    for (forms::Control *c : std::initializer_list<forms::Control *>{lstzaplaty, cmdnowy, cmdusun, cmdzmien})
        c->SetEnabled(browse);
    cmdok->SetEnabled(!browse);
    cmdanuluj->SetEnabled(!browse);
    if (!browse)
        editMode_ = 0;
}

void frmslzapl_term::SprBank(const QString &nazwa, const QString &konto)
{
    extraKonto_ = konto;
    int found = -1;
    for (int i = 0; i < lstbank->ListCount(); ++i)
        if (lstbank->List(i) == nazwa) {
            found = i;
            break;
        }
    if (found < 0) {
        while (lstbank->ListCount() > AccountSlots)
            lstbank->RemoveItem(lstbank->ListCount() - 1);
        lstbank->AddItem(nazwa);
        found = lstbank->ListCount() - 1;
    }
    lstbank->SetListIndex(found);
    lblbankkonto->SetCaption(konto);
}

void frmslzapl_term::ShowPayment()
{
    if (cmdok->Enabled())
        return;
    const int i = lstzaplaty->ListIndex();
    if (i < 0)
        return;
    std::optional<ScheduledPayment> p;
    try {
        p = ReadScheduledPayment(common::CompanyDb, lstzaplaty->List(i));
    } catch (const vb::VbError &) {
    }
    if (!p)
        return;
    shown_ = p->nazwa;
    txtnazwazaplaty->SetText(p->nazwa);
    lstrodzaj->SetListIndex(std::clamp<int>(p->rodzaj - 1, 0, 3));
    for (int m = 0; m < 12; ++m)
        chkmiesiac[m].SetValue(p->miesiace[std::size_t(m)] ? forms::vbChecked : forms::vbUnchecked);
    txtdzien->SetText(QString::number(p->dzienPlatnosci));
    txtalarm->SetText(QString::number(p->dzienAlarmu));
    SprBank(p->bankFirmy, p->kontoFirmy);
    txtnazwa->SetText(p->klientNazwa);
    txtnazwa1->SetText(p->klientNazwa1);
    txtulica->SetText(p->klientUlica);
    txtkod->SetText(p->klientKod);
    txtmiasto->SetText(p->klientMiasto);
    txtNIP->SetText(p->klientNip);
    txtbank->SetText(p->klientBank);
    txtkonto->SetText(p->klientKonto);
    txtzadokument->SetText(p->zaDokument);
    txtwartosc->SetText(common::print::FormatKwota(p->wartosc));
}

ScheduledPayment frmslzapl_term::Value() const
{
    ScheduledPayment p;
    p.nazwa = txtnazwazaplaty->Text().trimmed();
    p.rodzaj = std::int16_t(lstrodzaj->ListIndex() + 1);
    for (int m = 0; m < 12; ++m)
        p.miesiace[std::size_t(m)] = chkmiesiac[m].Value() == forms::vbChecked;
    p.dzienPlatnosci = std::int16_t(txtdzien->Text().trimmed().toInt());
    p.dzienAlarmu = std::int16_t(txtalarm->Text().trimmed().toInt());
    p.bankFirmy = lstbank->Text();
    p.kontoFirmy = lblbankkonto->Caption();
    p.klientNazwa = txtnazwa->Text();
    p.klientNazwa1 = txtnazwa1->Text();
    p.klientUlica = txtulica->Text();
    p.klientKod = txtkod->Text();
    p.klientMiasto = txtmiasto->Text();
    p.klientNip = txtNIP->Text();
    p.klientBank = txtbank->Text();
    p.klientKonto = txtkonto->Text();
    p.zaDokument = txtzadokument->Text();
    QString amount = txtwartosc->Text();
    try {
        p.wartosc = common::ParseAmountOrRaise(amount);
    } catch (const vb::VbError &) {
    }
    return p;
}

bool frmslzapl_term::cmdok_Click()
{
    if (common::CheckFormFields(*this))
        return false;
    if (common::CheckRequired({txtnazwazaplaty, txtdzien, txtalarm})) {
        forms::MsgBox(QStringLiteral("Wypełnij pola nazwa, dzień alarmu i płatności"));
        return false;
    }
    const int mode = editMode_;
    const ScheduledPayment p = Value();
    if (KindHasRecipientAccount(p.rodzaj) && !common::ConfirmNrb(p.klientKonto, Caption())) {
        zakladki->SetTab(1);
        common::SelectAllText(*txtkonto);
        return false;
    }
    try {
        SaveScheduledPayment(common::CompanyDb, p, mode == 2 ? shown_ : QString());
    } catch (const TransferRefused &e) {
        forms::MsgBox(e.Message(), forms::vbExclamation);
        zakladki->SetTab(0);
        common::SelectAllText(*txtnazwazaplaty);
        return false;
    } catch (const vb::VbError &) {
        common::ShowTrappedError();
        return false;
    }
    ClearBoxes();
    SetBrowseState(true);
    FillLista();
    if (lstzaplaty->ListCount() > 0)
        lstzaplaty->SetListIndex(0);
    zakladki->SetTab(0);
    return true;
}

} // namespace vostira
