#include "vostira/transfers/frmprzelew.h"

#include "common/fieldcheck.h"
#include "common/formhelpers.h"
#include "common/messages.h"
#include "common/nrb.h"
#include "common/print/amounts.h"
#include "common/programstate.h"
#include "common/windowsetup.h"
#include "platform/forms/dialogs.h"
#include "platform/vb/error.h"
#include "platform/vb/vbfunc.h"
#include "vostira/shell/company.h"
#include "vostira/shell/druk.h"
#include "vostira/shell/fieldcheck.h"
#include "vostira/shell/frmglowna.h"
#include "platform/registry/registry.h"
#include "vostira/shell/frmkontrahenci.h"
#include "vostira/shell/names.h"
#include "vostira/shell/state.h"
#include "vostira/transfers/frmzbiorowka.h"
#include "vostira/transfers/kinds.h"
#include <QFile>

namespace vostira {

using forms::Kind;

int &WydrukBezKwoty()
{
    static int value = 0;
    return value;
}

namespace {

const int FirstZusYear = 1995;   // lstRok's first entry; the stored code counts from 1999
const int FirstTaxYear = 1999;   // lstOkresRok's first entry and the code's base

QString amountText(vb::Currency c) { return common::print::FormatKwota(c); }

vb::Currency amountOf(const forms::TextBox &box)
{
    QString t = box.Text();
    try {
        return common::ParseAmountOrRaise(t);
    } catch (const vb::VbError &) {
        return vb::Currency();
    }
}

} // namespace

frmprzelew::frmprzelew() : Form(QStringLiteral("frmprzelew"))
{
    SetMDIChild(true);
    SetMaxButton(false);
    createControls({
        {Kind::Label, "lblrodzaj", -1, "", 120, 60, 5000, 420},
        {Kind::Label, "Label1", -1, "Data dokumentu:", 5200, 140, 1400, 255},
        {Kind::TextBox, "txtdata", -1, "", 6600, 100, 1140, 285, 10, "data"},
        {Kind::Frame, "kartkaBank", -1, "Z banku/ konta", 120, 560, 7620, 800},
        {Kind::ComboBox, "lstbank", -1, "", 120, 300, 3600, 315, 0, "", "kartkaBank"},
        {Kind::Label, "lblbankkonto", -1, "", 3840, 300, 3700, 285, 0, "", "kartkaBank"},
        {Kind::Frame, "kartkaKlient", -1, "Dla kogo:", 120, 1440, 7620, 2400},
        {Kind::Label, "Label2", -1, "Nazwa:", 120, 300, 1000, 255, 0, "", "kartkaKlient"},
        {Kind::TextBox, "txtnazwa", -1, "", 1200, 260, 4200, 285, 50, "", "kartkaKlient"},
        {Kind::Label, "Label3", -1, "Nazwa cd.", 120, 640, 1000, 255, 0, "", "kartkaKlient"},
        {Kind::TextBox, "txtnazwa1", -1, "", 1200, 600, 4200, 285, 50, "", "kartkaKlient"},
        {Kind::Label, "Label4", -1, "Ulica:", 120, 980, 1000, 255, 0, "", "kartkaKlient"},
        {Kind::TextBox, "txtulica", -1, "", 1200, 940, 4200, 285, 40, "", "kartkaKlient"},
        {Kind::Label, "Label5", -1, "Kod:", 120, 1320, 1000, 255, 0, "", "kartkaKlient"},
        {Kind::TextBox, "txtkod", -1, "", 1200, 1280, 800, 285, 6, "kodpoczt", "kartkaKlient"},
        {Kind::Label, "Label6", -1, "Miasto:", 2100, 1320, 700, 255, 0, "", "kartkaKlient"},
        {Kind::TextBox, "txtmiasto", -1, "", 2800, 1280, 2600, 285, 30, "", "kartkaKlient"},
        {Kind::Label, "Label7", -1, "NIP:", 5500, 1320, 500, 255, 0, "", "kartkaKlient"},
        {Kind::TextBox, "txtNIP", -1, "", 6000, 1280, 1500, 285, 13, "", "kartkaKlient"},
        {Kind::Label, "lblbank", -1, "Bank:", 120, 1660, 1000, 255, 0, "", "kartkaKlient"},
        {Kind::TextBox, "txtbank", -1, "", 1200, 1620, 4200, 285, 40, "", "kartkaKlient"},
        {Kind::Label, "lblkonto", -1, "Konto:", 120, 2000, 1000, 255, 0, "", "kartkaKlient"},
        {Kind::TextBox, "txtkonto", -1, "", 1200, 1960, 4200, 285, 40, "", "kartkaKlient"},
        {Kind::CommandButton, "cmdszukaj", -1, "&Szukaj {F2}", 5600, 260, 1900, 375, 0, "", "kartkaKlient"},
        {Kind::Frame, "kartkaZaCo", -1, "Za co:", 120, 3920, 7620, 1100},
        {Kind::Label, "Label8", -1, "Tytułem:", 120, 300, 1000, 255, 0, "", "kartkaZaCo"},
        {Kind::TextBox, "txtzadokument", -1, "", 1200, 260, 6300, 285, 60, "", "kartkaZaCo"},
        {Kind::Label, "Label9", -1, "Wartość:", 120, 680, 1000, 255, 0, "", "kartkaZaCo"},
        {Kind::TextBox, "txtwartosc", -1, "", 1200, 640, 1600, 285, 11, "cur", "kartkaZaCo"},
        {Kind::Frame, "frmZus", -1, "Należność z tytułu składek", 120, 1440, 7620, 2400},
        {Kind::Label, "Label10", -1, "Nr rachunku ZUS:", 120, 300, 1500, 255, 0, "", "frmZus"},
        {Kind::ComboBox, "lstNrZus", -1, "", 1700, 260, 3600, 315, 0, "", "frmZus"},
        {Kind::Label, "Label11", -1, "Typ wpłaty:", 120, 700, 1500, 255, 0, "", "frmZus"},
        {Kind::ComboBox, "lstTypWpl", -1, "", 1700, 660, 4200, 315, 0, "", "frmZus"},
        {Kind::Label, "Label12", -1, "Deklaracja:", 120, 1100, 1500, 255, 0, "", "frmZus"},
        {Kind::ComboBox, "lstRok", -1, "", 1700, 1060, 1000, 315, 0, "", "frmZus"},
        {Kind::ComboBox, "lstMiesiac", -1, "", 2800, 1060, 700, 315, 0, "", "frmZus"},
        {Kind::Label, "Label13", -1, "Nr deklaracji:", 3700, 1100, 1200, 255, 0, "", "frmZus"},
        {Kind::TextBox, "txtNrDekl", -1, "", 4900, 1060, 500, 285, 2, "", "frmZus"},
        {Kind::Label, "Label14", -1, "Kwota:", 120, 1500, 1500, 255, 0, "", "frmZus"},
        {Kind::TextBox, "txtWartoscZus", -1, "", 1700, 1460, 1600, 285, 11, "cur", "frmZus"},
        {Kind::Frame, "frmPodatki", -1, "Należność z tytułu podatków", 120, 3920, 7620, 1100},
        {Kind::Label, "Label15", -1, "Deklaracja za rok:", 120, 300, 1500, 255, 0, "", "frmPodatki"},
        {Kind::ComboBox, "lstOkresRok", -1, "", 1700, 260, 1000, 315, 0, "", "frmPodatki"},
        {Kind::Label, "Label16", -1, "Typ okresu:", 2800, 300, 1000, 255, 0, "", "frmPodatki"},
        {Kind::ComboBox, "lstTypOkresu", -1, "", 3800, 260, 1700, 315, 0, "", "frmPodatki"},
        {Kind::Label, "Label17", -1, "Nr okresu:", 5600, 300, 900, 255, 0, "", "frmPodatki"},
        {Kind::TextBox, "txtNrOkresu", -1, "", 6600, 260, 800, 285, 4, "", "frmPodatki"},
        {Kind::Label, "Label18", -1, "Symbol formularza:", 120, 700, 1500, 255, 0, "", "frmPodatki"},
        {Kind::TextBox, "txtsymbol", -1, "", 1700, 660, 1000, 285, 6, "", "frmPodatki"},
        {Kind::Label, "Label19", -1, "Ident. zobowiązania:", 2800, 700, 1700, 255, 0, "", "frmPodatki"},
        {Kind::TextBox, "txtidentyfikacja", -1, "", 4500, 660, 2000, 285, 20, "", "frmPodatki"},
        {Kind::Label, "Label20", -1, "Kwota:", 120, 1100, 1500, 255, 0, "", "frmPodatki"},
        {Kind::TextBox, "txtWartoscPod", -1, "", 1700, 1060, 1600, 285, 11, "cur", "frmPodatki"},
        {Kind::CommandButton, "cmdwystaw", -1, "&Wystaw", 7830, 120, 930, 375},
        {Kind::CommandButton, "cmdanuluj", -1, "", 7830, 600, 930, 375},
        {Kind::CommandButton, "cmdpomoc", -1, "", 7830, 1080, 930, 375},
        {Kind::CommandButton, "cmdkoniec", -1, "", 7830, 1560, 930, 375},
    });
    SetCaption(QStringLiteral("Dokument - "));
    bind(lblrodzaj, QStringLiteral("lblrodzaj"));
    bind(lblbankkonto, QStringLiteral("lblbankkonto"));
    bind(lblbank, QStringLiteral("lblbank"));
    bind(lblkonto, QStringLiteral("lblkonto"));
    bind(txtdata, QStringLiteral("txtdata"));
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
    bind(txtNrDekl, QStringLiteral("txtNrDekl"));
    bind(txtWartoscZus, QStringLiteral("txtWartoscZus"));
    bind(txtNrOkresu, QStringLiteral("txtNrOkresu"));
    bind(txtsymbol, QStringLiteral("txtsymbol"));
    bind(txtidentyfikacja, QStringLiteral("txtidentyfikacja"));
    bind(txtWartoscPod, QStringLiteral("txtWartoscPod"));
    bind(lstbank, QStringLiteral("lstbank"));
    bind(lstNrZus, QStringLiteral("lstNrZus"));
    bind(lstTypWpl, QStringLiteral("lstTypWpl"));
    bind(lstRok, QStringLiteral("lstRok"));
    bind(lstMiesiac, QStringLiteral("lstMiesiac"));
    bind(lstOkresRok, QStringLiteral("lstOkresRok"));
    bind(lstTypOkresu, QStringLiteral("lstTypOkresu"));
    bind(kartkaBank, QStringLiteral("kartkaBank"));
    bind(kartkaKlient, QStringLiteral("kartkaKlient"));
    bind(kartkaZaCo, QStringLiteral("kartkaZaCo"));
    bind(frmZus, QStringLiteral("frmZus"));
    bind(frmPodatki, QStringLiteral("frmPodatki"));
    bind(cmdszukaj, QStringLiteral("cmdszukaj"));
    bind(cmdwystaw, QStringLiteral("cmdwystaw"));
    bind(cmdanuluj, QStringLiteral("cmdanuluj"));
    bind(cmdpomoc, QStringLiteral("cmdpomoc"));
    bind(cmdkoniec, QStringLiteral("cmdkoniec"));

    lblrodzaj->SetForeColor(0xFF0000);   // blue, as VB's BGR
    lblrodzaj->SetFontBold(true);
    lblbankkonto->SetBorderStyle(1);
    for (forms::ComboBox *c : {lstbank, lstNrZus, lstTypWpl, lstRok, lstMiesiac, lstOkresRok, lstTypOkresu})
        c->SetStyle(forms::vbComboDropdownList);
    for (const char *t : {"Ubezpieczenie społeczne", "Ubezpieczenie zdrowotne", "FP i FGŚP", "Fund. Emerytur Pomostowych"})
        lstNrZus->AddItem(QString::fromUtf8(t));
    for (const char *t : {"S - składka za 1 m-c", "M - składka dłuższa niż m-c", "U - układ ratalny",
                          "T - odroczenie terminu", "D - opłata dodatkowa", "E - koszty egzekucyjne",
                          "A - dodatkowa opłata za błędy płatnika"})
        lstTypWpl->AddItem(QString::fromUtf8(t));
    for (int m = 1; m <= 12; ++m)
        lstMiesiac->AddItem(QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')));
    // The years run on to the current year when it is later than the last year of the forms.
    const int lastYear = std::max(2023, vb::Year(vb::Today()));
    for (int y = FirstTaxYear; y <= lastYear; ++y)
        lstOkresRok->AddItem(QString::number(y));
    for (const char *t : {"M - miesiąc", "P - półrocze", "R - rok", "K - kwartał", "D - dekada"})
        lstTypOkresu->AddItem(QString::fromUtf8(t));

    common::FilterBoxKeys(*txtkod, common::KeysCode);
    txtdata->onLostFocus = [this] { common::CheckDateBox(*txtdata); };
    txtkod->onLostFocus = [this] { common::CheckPostalCodeBox(*txtkod); };
    for (forms::TextBox *b : {txtwartosc, txtWartoscZus, txtWartoscPod}) {
        common::FilterBoxKeys(*b, common::KeysAmount);
        b->onLostFocus = [b] {
            if (common::CheckAmountBox(*b))
                b->SetText(amountText(amountOf(*b)));
        };
    }
    lstbank->onClick = [this] {
        const int i = lstbank->ListIndex();
        lblbankkonto->SetCaption(i >= AccountSlots ? extraKonto_ : AccountNumber(i + 1));
    };
    cmdszukaj->onClick = [this] { szukaj(); };
    cmdwystaw->onClick = [this] { cmdwystaw_Click(); };
    cmdanuluj->onClick = [this] {
        ClearDocumentFields();
        State().CurrentDocumentMode = 0;
        duePayment_.clear();
        onStored_ = nullptr;
        Init();
    };
    cmdpomoc->onClick = [this] { common::ShowHelpTopic(this, QStringLiteral("wystawianiedokumentow")); };
    cmdkoniec->onClick = [this] { Hide(); };
}

void frmprzelew::Form_Load()
{
    common::SetUpWindow(*this, {.size = {8925, 6075},
                                .captions = common::ButtonCaptions::Plain,
                                .enter = common::EnterKey::MovesOnAtKeyDown,
                                .keys = {{forms::vbKeyF2, [this] { szukaj(); }},
                                         {forms::vbKeyF10, [this] { cmdwystaw_Click(); }, cmdwystaw, true}}});
    cmdwystaw->SetEnabled(true);
    lstRok->Clear();
    FillYearCombo(*lstRok);
    lstRok->SetListIndex(-1);
    State().CurrentDocumentMode = 0;
    State().CurrentDocumentKind = 1;
    Init();
    common::SetBusyCursor(-1);
}

void frmprzelew::Form_QueryUnload(int &cancel, int unloadMode) { common::HideInsteadOfUnload(*this, cancel, unloadMode); }

void frmprzelew::szukaj()
{
    State().ContractorPickCaller = PickPrzelew;
    OpenWindow(window::frmKontrahenci, QStringLiteral("Kontrahenci"));
}

void frmprzelew::ClearDocumentFields()
{
    for (forms::TextBox *b : {txtnazwa, txtnazwa1, txtulica, txtkod, txtmiasto, txtbank, txtkonto, txtzadokument,
                              txtwartosc, txtNIP})
        b->SetText(QString());
    txtdata->SetText(common::FormatDate(vb::Today()));
}

void frmprzelew::Init()
{
    const int mode = State().CurrentDocumentMode;
    const int kind = State().CurrentDocumentKind;
    if (mode == 0 || mode == 1 || mode == 2) {
        const bool editing = mode != 2;
        for (forms::Control *c : std::initializer_list<forms::Control *>{kartkaBank, kartkaKlient, kartkaZaCo, txtdata})
            c->SetEnabled(editing);
        SetCaption(editing ? QStringLiteral("Dokument - [Wprowadzanie]") : QStringLiteral("Dokument [Przeglądanie]"));
        cmdwystaw->SetCaption(mode == 0 ? QStringLiteral("&Wystaw")
                                        : mode == 1 ? QStringLiteral("&Popraw") : QStringLiteral("&Drukuj"));
        cmdwystaw->SetEnabled(true);
        if (mode == 0)
            ClearDocumentFields();
    }
    lblrodzaj->SetCaption(TransferKindName(kind));
    if (kind >= 1 && kind <= 6) {
        kartkaBank->SetVisible(KindPaidFromAccount(kind));
        kartkaKlient->SetVisible(kind != 5);
        for (forms::Control *c : std::initializer_list<forms::Control *>{txtbank, txtkonto, lblbank, lblkonto})
            c->SetVisible(KindHasRecipientAccount(kind));
        kartkaZaCo->SetVisible(kind <= 4);
        frmZus->SetVisible(kind == 5);
        frmPodatki->SetVisible(kind == 6);
        if (mode == 0 && kind == 5)
            setZusDefaults();
        if (mode == 0 && kind == 6)
            setTaxDefaults();
    }
    FillAccountList(*lstbank);
    lstOkresRok->SetListIndex(lstOkresRok->ListCount() - 1);
    txtdata->SetText(common::FormatDate(vb::Today()));
}

void frmprzelew::setZusDefaults()
{
    lstNrZus->SetListIndex(0);
    lstTypWpl->SetListIndex(0);
    lstRok->SetListIndex(vb::Year(vb::Today()) - FirstZusYear);
    lstMiesiac->SetListIndex(vb::Month(vb::Today()) - 1);
    txtNrDekl->SetText(QStringLiteral("01"));
    txtWartoscZus->SetText(amountText(vb::Currency()));
}

void frmprzelew::setTaxDefaults()
{
    for (forms::TextBox *b : {txtNrOkresu, txtsymbol, txtidentyfikacja})
        b->SetText(QString());
    lstOkresRok->SetListIndex(lstOkresRok->ListCount() - 1);
    lstTypOkresu->SetListIndex(0);
    txtWartoscPod->SetText(amountText(vb::Currency()));
}

void frmprzelew::SprBank(const QString &nazwa, const QString &konto)
{
    // The stored number is shown, not the slot's current one.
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

void frmprzelew::PokazDok(std::int32_t id)
{
    Init();
    storedSlot_ = 0;
    std::optional<TransferValue> t;
    try {
        t = ReadTransfer(common::CompanyDb, id);
    } catch (const vb::VbError &) {
        common::ShowTrappedError();
        return;
    }
    if (!t)
        return;
    State().CurrentTransferId = id;
    storedSlot_ = t->bankNr;
    SprBank(t->bankFirmy, t->kontoFirmy);
    txtnazwa->SetText(t->klientNazwa);
    txtnazwa1->SetText(t->klientNazwa1);
    txtulica->SetText(t->klientUlica);
    txtkod->SetText(t->klientKod);
    txtmiasto->SetText(t->klientMiasto);
    txtNIP->SetText(t->klientNip);
    txtbank->SetText(t->klientBank);
    txtkonto->SetText(t->klientKonto);
    txtzadokument->SetText(t->zaDokument);
    txtdata->SetText(t->dataDokumentu ? common::FormatDate(*t->dataDokumentu) : QString());
    State().CurrentDocumentKind = t->rodzaj;
    lblrodzaj->SetCaption(TransferKindName(t->rodzaj));
    const QString amount = amountText(t->wartosc);
    if (t->rodzaj <= 4)
        txtwartosc->SetText(amount);
    if (t->rodzaj == 5) {
        lstNrZus->SetListIndex(t->zusNrRachunku);
        lstTypWpl->SetListIndex(t->zusTypWplaty);
        lstMiesiac->SetListIndex(t->zusMiesiac);
        lstRok->SetListIndex(std::min(t->zusRok + (1999 - FirstZusYear), lstRok->ListCount() - 1));
        txtNrDekl->SetText(t->zusNrDeklaracji);
        txtWartoscZus->SetText(amount);
    }
    if (t->rodzaj == 6) {
        lstOkresRok->SetListIndex(std::min<int>(t->podRok, lstOkresRok->ListCount() - 1));
        lstTypOkresu->SetListIndex(t->podTypOkresu);
        txtNrOkresu->SetText(t->podNrOkresu);
        txtsymbol->SetText(t->podSymbol);
        txtidentyfikacja->SetText(t->podIdentyfikacja);
        txtWartoscPod->SetText(amount);
    }
}

TransferValue frmprzelew::Value() const
{
    TransferValue t;
    const int kind = State().CurrentDocumentKind;
    t.id = State().CurrentDocumentMode == 1 ? State().CurrentTransferId : 0;
    t.rodzaj = std::int16_t(kind);
    const int index = lstbank->ListIndex();
    // The extra entry of a bank no longer among the slots keeps the stored document's slot.
    // A kind with the account list hidden falls back on slot 1, as a document from the menu has.
    int slot = index + 1;
    if (index >= AccountSlots)
        slot = (storedSlot_ >= 1 && storedSlot_ <= AccountSlots) ? storedSlot_ : KindPaidFromAccount(kind) ? 0 : 1;
    t.bankNr = std::int16_t(slot);
    t.bankFirmy = lstbank->Text();
    t.kontoFirmy = KindPaidFromAccount(kind) ? lblbankkonto->Caption() : QStringLiteral(" ");
    t.klientNazwa = txtnazwa->Text();
    t.klientNazwa1 = txtnazwa1->Text();
    t.klientUlica = txtulica->Text();
    t.klientKod = txtkod->Text();
    t.klientMiasto = txtmiasto->Text();
    t.klientNip = txtNIP->Text();
    t.klientBank = txtbank->Text();
    t.klientKonto = txtkonto->Text();
    t.zaDokument = txtzadokument->Text();
    t.wartosc = amountOf(kind == 5 ? *txtWartoscZus : kind == 6 ? *txtWartoscPod : *txtwartosc);
    if (vb::IsDate(vb::Variant(txtdata->Text())))
        t.dataDokumentu = vb::CDate(vb::Variant(txtdata->Text()));
    t.zusNrRachunku = std::int16_t(lstNrZus->ListIndex());
    t.zusTypWplaty = std::int16_t(lstTypWpl->ListIndex());
    t.zusRok = std::int16_t(lstRok->ListIndex() - (1999 - FirstZusYear));
    t.zusMiesiac = std::int16_t(lstMiesiac->ListIndex());
    t.zusNrDeklaracji = txtNrDekl->Text();
    t.podRok = std::int16_t(lstOkresRok->ListIndex());
    t.podTypOkresu = std::int16_t(lstTypOkresu->ListIndex());
    t.podNrOkresu = txtNrOkresu->Text();
    t.podSymbol = txtsymbol->Text();
    t.podIdentyfikacja = txtidentyfikacja->Text();
    return t;
}

forms::Control *frmprzelew::controlOfField(const QString &field) const
{
    const std::pair<const char *, forms::Control *> map[] = {
        {"DATA_DOKUMENTU", txtdata}, {"BANKNR", lstbank},          {"BANK_FIRMY", lstbank},
        {"KLIENT_NAZWA", txtnazwa},  {"KLIENT_NAZWA1", txtnazwa1}, {"KLIENT_ULICA", txtulica},
        {"KLIENT_KOD", txtkod},      {"KLIENT_MIASTO", txtmiasto}, {"Klient_NIP", txtNIP},
        {"KLIENT_BANK", txtbank},    {"KLIENT_KONTO", txtkonto},   {"ZA_DOKUMENT_NAZWA", txtzadokument},
    };
    for (const auto &[name, control] : map)
        if (field == QString::fromLatin1(name))
            return control;
    return nullptr;
}

bool frmprzelew::SaveTransfer()
{
    if (common::CheckFormFields(*this))
        return false;
    const int kind = State().CurrentDocumentKind;
    // The amount of the kind is required (an empty box would be stored as 0).
    forms::TextBox *amountBox = kind == 5 ? txtWartoscZus : kind == 6 ? txtWartoscPod : txtwartosc;
    if (kind != 6 && common::CheckRequired({amountBox}))
        return false;
    if (State().Flags.EliksirFlag == 1) {
        const QString file = GetDatabaseFolder() +
                             vb::GetSetting(QString::fromLatin1(ProductApp), QStringLiteral("frmprzelew"),
                                                  QStringLiteral("PlikElixir"), vb::Variant(QStringLiteral("Przelew.pli")));
        QFile f(file);
        (void)f.open(QIODevice::Append | QIODevice::Text);
    }
    try {
        const TransferValue t = Value();
        // What the document lacks is said first; then the recipient's account, whose check
        // digits the user may confirm, before anything is stored.
        CheckTransfer(t);
        if (KindHasRecipientAccount(t.rodzaj) && !common::ConfirmNrb(t.klientKonto, Caption())) {
            common::SelectAllText(*txtkonto);
            return false;
        }
        const IssueOutcome o = IssueTransfer(common::CompanyDb, t, vb::Today(), duePayment_);
        State().CurrentTransferId = o.id;
        duePayment_.clear();
        if (auto stored = std::exchange(onStored_, nullptr))
            stored();
        if (o.contractorAdded && frmKontrahenci::IsLoadedNow() && frmKontrahenci::Instance().IsShown())
            frmKontrahenci::Instance().FillLista();
        return true;
    } catch (const TransferRefused &e) {
        // The message names the box it is about, as the label beside the box reads.
        forms::Control *c = controlOfField(e.Field());
        forms::MsgBox(c ? common::NamingField(e.Message(), *c) : e.Message(), forms::vbInformation);
        if (c && c->Visible() && c->Enabled())
            common::SelectAllText(*c);
    } catch (const vb::VbError &) {
        common::ShowTrappedError();
    }
    return false;
}

void frmprzelew::cmdwystaw_Click()
{
    common::SetBusyCursor(0);
    WydrukBezKwoty() = forms::MsgBox(QStringLiteral("Czy drukowac kwotę?"), forms::vbYesNo, QStringLiteral("Druk kwoty")) ==
                               forms::vbYes
                           ? 0
                           : -1;
    const int kind = State().CurrentDocumentKind;
    const PrintChoice p = TransferPrintChoice(kind);
    if (State().CurrentDocumentMode == 2) {
        DrukujWydruk(p.key, vb::Variant(State().CurrentTransferId), p.orientation, 0);
    } else if (SaveTransfer()) {
        DrukujWydruk(p.key, vb::Variant(State().CurrentTransferId), p.orientation, 0);
        ClearDocumentFields();
    }
    common::SetBusyCursor(-1);
}

} // namespace vostira
