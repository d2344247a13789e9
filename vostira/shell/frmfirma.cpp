#include "vostira/shell/frmfirma.h"
#include "common/nrb.h"

#include "common/fieldcheck.h"
#include "common/formhelpers.h"
#include "common/messages.h"
#include "common/programstate.h"
#include "common/windowsetup.h"
#include "components/listafirm.h"
#include "platform/forms/dialogs.h"
#include "platform/vb/error.h"
#include "vostira/shell/company.h"
#include "vostira/shell/fieldcheck.h"
#include "vostira/shell/frmglowna.h"
#include "platform/vb/format.h"
#include <QFileInfo>
#include <deque>

namespace vostira {

using forms::Kind;

namespace {

// Texts that outlive the control table (captions built at run time).
const char *keep(const QString &s)
{
    static std::deque<QByteArray> texts;
    texts.push_back(s.toUtf8());
    return texts.back().constData();
}

std::vector<forms::ControlRow> firmaLayout()
{
    std::vector<forms::ControlRow> r = {
        {Kind::SSTab, "zakladki", -1, "&Dane firmy|&Bank/Konto|Bank/Konto|Bank/Konto", 120, 120, 7500, 5500},
        {Kind::Label, "Label1", -1, "Nazwa:", 120, 540, 1500, 255, 0, "", "zakladki:0"},
        {Kind::TextBox, "txtnazwa", -1, "", 1700, 500, 5500, 285, 50, "", "zakladki:0"},
        {Kind::Label, "Label2", -1, "Nazwa cd:", 120, 900, 1500, 255, 0, "", "zakladki:0"},
        {Kind::TextBox, "txtnazwa1", -1, "", 1700, 860, 5500, 285, 50, "", "zakladki:0"},
        {Kind::Label, "Label3", -1, "Ulica:", 120, 1260, 1500, 255, 0, "", "zakladki:0"},
        {Kind::TextBox, "txtulica", -1, "", 1700, 1220, 3000, 285, 40, "", "zakladki:0"},
        {Kind::Label, "Label4", -1, "Nr domu:", 4800, 1260, 800, 255, 0, "", "zakladki:0"},
        {Kind::TextBox, "txtnrdomu", -1, "", 5600, 1220, 600, 285, 10, "", "zakladki:0"},
        {Kind::Label, "Label5", -1, "Nr mieszk.", 120, 1620, 1500, 255, 0, "", "zakladki:0"},
        {Kind::TextBox, "txtnrlokalu", -1, "", 1700, 1580, 900, 285, 10, "", "zakladki:0"},
        {Kind::Label, "Label6", -1, "Kod:", 2800, 1620, 500, 255, 0, "", "zakladki:0"},
        {Kind::TextBox, "txtkod", -1, "", 3300, 1580, 900, 285, 6, "", "zakladki:0"},
        {Kind::Label, "Label7", -1, "Miasto:", 4300, 1620, 700, 255, 0, "", "zakladki:0"},
        {Kind::TextBox, "txtmiasto", -1, "", 5000, 1580, 2200, 285, 30, "", "zakladki:0"},
        {Kind::Label, "Label8", -1, "NIP:", 120, 1980, 1500, 255, 0, "", "zakladki:0"},
        {Kind::TextBox, "txtNIP", -1, "", 1700, 1940, 1800, 285, 13, "", "zakladki:0"},
        {Kind::Label, "Label9", -1, "Nazwa skrócona", 120, 2460, 1500, 255, 0, "", "zakladki:0"},
        {Kind::TextBox, "txtnazwaskrocona", -1, "", 1700, 2420, 3600, 285, 27, "", "zakladki:0"},
        {Kind::Label, "Label10", -1, "Nazwa skrócona cd.", 120, 2820, 1500, 255, 0, "", "zakladki:0"},
        {Kind::TextBox, "txtnazwaskroconacd", -1, "", 1700, 2780, 3600, 285, 27, "", "zakladki:0"},
        {Kind::Frame, "fraZus", -1, "ZUS", 120, 3240, 3600, 1500, 0, "", "zakladki:0"},
        {Kind::Label, "Label11", -1, "Typ identyfikatora uzupełniającego", 120, 240, 3300, 255, 0, "", "fraZus"},
        {Kind::ComboBox, "lstTypIdentZus", -1, "", 120, 520, 3300, 315, 0, "", "fraZus"},
        {Kind::Label, "Label12", -1, "Identyfikator", 120, 900, 3300, 255, 0, "", "fraZus"},
        {Kind::TextBox, "txtIdentyfikatorZus", -1, "", 120, 1140, 3300, 285, 14, "", "fraZus"},
        {Kind::Frame, "fraPodatki", -1, "Podatki", 3840, 3240, 3600, 1500, 0, "", "zakladki:0"},
        {Kind::Label, "Label13", -1, "Typ identyfikatora uzupełniającego", 120, 240, 3300, 255, 0, "", "fraPodatki"},
        {Kind::ComboBox, "lstTypIdentPodatki", -1, "", 120, 520, 3300, 315, 0, "", "fraPodatki"},
        {Kind::Label, "Label14", -1, "Identyfikator", 120, 900, 3300, 255, 0, "", "fraPodatki"},
        {Kind::TextBox, "txtIdentyfikatorPodatki", -1, "", 120, 1140, 3300, 285, 14, "", "fraPodatki"},
    };
    for (int i = 0; i < 10; ++i) {
        const int page = i < 4 ? 1 : (i < 8 ? 2 : 3);
        const double top = 500 + (i % 4) * 1150;
        const char *container = keep(QStringLiteral("zakladki:%1").arg(page));
        r.push_back({Kind::Label, keep(QStringLiteral("lblbank%1").arg(i)), -1,
                     keep(QStringLiteral("Nazwa banku %1:").arg(i + 1)), 120, top + 40, 1500, 255, 0, "", container});
        r.push_back({Kind::TextBox, "txtbank", i, "", 1700, top, 5500, 285, 40, "", container});
        r.push_back({Kind::Label, keep(QStringLiteral("lblkonto%1").arg(i)), -1, keep(QStringLiteral("Konto %1:").arg(i + 1)),
                     120, top + 400, 1500, 255, 0, "", container});
        r.push_back({Kind::TextBox, "txtkonto", i, "", 1700, top + 360, 5500, 285, 40, "", container});
        r.push_back({Kind::Label, keep(QStringLiteral("lblstan%1").arg(i)), -1, "Stan konta:", 120, top + 760, 1500, 255,
                     0, "", container});
        r.push_back({Kind::TextBox, "txtstan", i, "", 1700, top + 720, 1800, 285, 20, "", container});
    }
    r.insert(r.end(), {
        {Kind::Frame, "fraBank11", -1, "Konta 11 - 40", 120, 2900, 7200, 2300, 0, "", "zakladki:3"},
        {Kind::ComboBox, "lstBank", -1, "", 120, 300, 1800, 315, 0, "", "fraBank11"},
        {Kind::Label, "lblbank11", -1, "Nazwa banku:", 120, 760, 1500, 255, 0, "", "fraBank11"},
        {Kind::TextBox, "txtbank11", -1, "", 1700, 720, 5300, 285, 40, "", "fraBank11"},
        {Kind::Label, "lblkonto11", -1, "Konto:", 120, 1120, 1500, 255, 0, "", "fraBank11"},
        {Kind::TextBox, "txtkonto11", -1, "", 1700, 1080, 5300, 285, 40, "", "fraBank11"},
        {Kind::Label, "lblstan11", -1, "Stan konta:", 120, 1480, 1500, 255, 0, "", "fraBank11"},
        {Kind::TextBox, "txtstan11", -1, "", 1700, 1440, 1800, 285, 20, "", "fraBank11"},
        {Kind::CommandButton, "cmdzmien", -1, "", 7800, 240, 1215, 375},
        {Kind::CommandButton, "cmdok", -1, "", 7800, 720, 1215, 375},
        {Kind::CommandButton, "cmdanuluj", -1, "", 7800, 1200, 1215, 375},
        {Kind::CommandButton, "cmdpomoc", -1, "", 7800, 1680, 1215, 375},
        {Kind::CommandButton, "cmdkoniec", -1, "", 7800, 2160, 1215, 375},
    });
    return r;
}

QString plainAmount(vb::Currency c) { return vb::Format(vb::Variant(c)); }

} // namespace

frmfirma::frmfirma() : Form(QStringLiteral("frmfirma"))
{
    SetMDIChild(true);
    SetMaxButton(false);
    const std::vector<forms::ControlRow> rows = firmaLayout();
    createControls(rows.data(), int(rows.size()));
    SetCaption(QStringLiteral("Dane firmy"));
    bind(zakladki, QStringLiteral("zakladki"));
    bind(txtnazwa, QStringLiteral("txtnazwa"));
    bind(txtnazwa1, QStringLiteral("txtnazwa1"));
    bind(txtulica, QStringLiteral("txtulica"));
    bind(txtnrdomu, QStringLiteral("txtnrdomu"));
    bind(txtnrlokalu, QStringLiteral("txtnrlokalu"));
    bind(txtkod, QStringLiteral("txtkod"));
    bind(txtmiasto, QStringLiteral("txtmiasto"));
    bind(txtNIP, QStringLiteral("txtNIP"));
    bind(txtnazwaskrocona, QStringLiteral("txtnazwaskrocona"));
    bind(txtnazwaskroconacd, QStringLiteral("txtnazwaskroconacd"));
    bind(txtIdentyfikatorZus, QStringLiteral("txtIdentyfikatorZus"));
    bind(txtIdentyfikatorPodatki, QStringLiteral("txtIdentyfikatorPodatki"));
    bind(lstTypIdentZus, QStringLiteral("lstTypIdentZus"));
    bind(lstTypIdentPodatki, QStringLiteral("lstTypIdentPodatki"));
    bind(lstBank, QStringLiteral("lstBank"));
    bind(txtbank, QStringLiteral("txtbank"));
    bind(txtkonto, QStringLiteral("txtkonto"));
    bind(txtstan, QStringLiteral("txtstan"));
    bind(txtbank11, QStringLiteral("txtbank11"));
    bind(txtkonto11, QStringLiteral("txtkonto11"));
    bind(txtstan11, QStringLiteral("txtstan11"));
    bind(cmdzmien, QStringLiteral("cmdzmien"));
    bind(cmdok, QStringLiteral("cmdok"));
    bind(cmdanuluj, QStringLiteral("cmdanuluj"));
    bind(cmdpomoc, QStringLiteral("cmdpomoc"));
    bind(cmdkoniec, QStringLiteral("cmdkoniec"));
    for (forms::ComboBox *c : {lstTypIdentZus, lstTypIdentPodatki, lstBank})
        c->SetStyle(forms::vbComboDropdownList);
    for (const char *t : {"R - REGON", "P - PESEL", "1 - Dowód osobisty", "2 - Paszport"})
        lstTypIdentZus->AddItem(QString::fromUtf8(t));
    for (const char *t : {"N - NIP", "R - REGON", "P - PESEL", "1 - Dowód osobisty", "2 - Paszport"})
        lstTypIdentPodatki->AddItem(QString::fromUtf8(t));
    for (int n = 11; n <= 40; ++n)
        lstBank->AddItem(QStringLiteral("Bank %1").arg(n));
    common::FilterBoxKeys(*txtkod, common::KeysCode);
    txtkod->onLostFocus = [this] { common::CheckPostalCodeBox(*txtkod); };
    lstBank->onClick = [this] { ShowSharedSlot(); };
    cmdzmien->onClick = [this] {
        SetBrowseMode(false);
        ShowCompany();
    };
    cmdok->onClick = [this] { cmdok_Click(); };
    cmdanuluj->onClick = [this] {
        SetBrowseMode(true);
        ShowCompany();
    };
    cmdpomoc->onClick = [this] { common::ShowHelpTopic(this, QStringLiteral("danefirmy")); };
    cmdkoniec->onClick = [this] { Unload(); };
}

void frmfirma::Form_Load()
{
    common::SetUpWindow(*this, {.size = {9240, 6165},
                                .captions = common::ButtonCaptions::Plain,
                                .enter = common::EnterKey::MovesOn,
                                .functionKeys = common::FunctionKeys::OkOnF10AndPageKeys});
    ShowCompany();
    SetBrowseMode(true);
    common::SetBusyCursor(-1);
}

int frmfirma::SharedSlot() const { return std::max(0, lstBank->ListIndex()) + 11; }

void frmfirma::ShowCompany()
{
    try {
        stored_ = ReadFirma(common::CompanyDb);
    } catch (const vb::VbError &) {
        stored_.reset();
    }
    lstBank->SetListIndex(0);
    if (!stored_)
        return;   // no company row yet: the boxes keep their texts
    const FirmaRow &r = *stored_;
    txtnazwa->SetText(r.nazwa);
    txtnazwa1->SetText(r.nazwa1);
    txtulica->SetText(r.ulica);
    txtnrdomu->SetText(r.nrDomu);
    txtnrlokalu->SetText(r.nrLokalu);
    txtkod->SetText(r.kod);
    txtmiasto->SetText(r.miasto);
    txtNIP->SetText(r.nip);
    txtnazwaskrocona->SetText(r.nazwaSkrocona);
    txtnazwaskroconacd->SetText(r.nazwaSkroconaCd);
    txtIdentyfikatorZus->SetText(r.identZus);
    txtIdentyfikatorPodatki->SetText(r.identPod);
    lstTypIdentZus->SetListIndex(r.typIdentZus < lstTypIdentZus->ListCount() ? r.typIdentZus : -1);
    lstTypIdentPodatki->SetListIndex(r.typIdentPod < lstTypIdentPodatki->ListCount() ? r.typIdentPod : -1);
    for (int i = 0; i < 10; ++i) {
        const AccountSlotValue &s = r.accounts[std::size_t(i + 1)];
        txtbank[i].SetText(s.bank);
        txtkonto[i].SetText(s.konto);
        txtstan[i].SetText(plainAmount(s.stan));
    }
    ShowSharedSlot();
}

void frmfirma::ShowSharedSlot()
{
    // What was typed for the slot shown before is dropped: the chosen slot shows what is stored.
    const int n = SharedSlot();
    std::optional<FirmaRow> r;
    try {
        r = ReadFirma(common::CompanyDb);
    } catch (const vb::VbError &) {
    }
    const AccountSlotValue s = r ? r->accounts[std::size_t(n)] : AccountSlotValue{};
    txtbank11->SetText(s.bank);
    txtkonto11->SetText(s.konto);
    txtstan11->SetText(r ? plainAmount(s.stan) : QString());
}

void frmfirma::SetBrowseMode(bool browse)
{
    for (forms::Control *c : Controls())
        if (dynamic_cast<forms::TextBox *>(c) || dynamic_cast<forms::ComboBox *>(c))
            c->SetEnabled(!browse);
    cmdzmien->SetEnabled(browse);
    cmdok->SetEnabled(!browse);
    cmdanuluj->SetEnabled(!browse);
    if (!browse)
        common::SelectAllText(*txtnazwa);
}

std::optional<FirmaRow> frmfirma::RowFromBoxes()
{
    FirmaRow r = stored_.value_or(FirmaRow{});
    r.nazwa = txtnazwa->Text();
    r.nazwa1 = txtnazwa1->Text();
    r.ulica = txtulica->Text();
    r.nrDomu = txtnrdomu->Text();
    r.nrLokalu = txtnrlokalu->Text();
    r.kod = txtkod->Text();
    r.miasto = txtmiasto->Text();
    r.nip = txtNIP->Text();
    r.nazwaSkrocona = txtnazwaskrocona->Text();
    r.nazwaSkroconaCd = txtnazwaskroconacd->Text();
    r.identZus = txtIdentyfikatorZus->Text();
    r.identPod = txtIdentyfikatorPodatki->Text();
    r.typIdentZus = std::int16_t(lstTypIdentZus->ListIndex());
    r.typIdentPod = std::int16_t(lstTypIdentPodatki->ListIndex());
    const auto amount = [](forms::TextBox &box, const QString &field, vb::Currency &into, bool emptyKeeps) {
        QString text = box.Text();
        if (emptyKeeps && text.trimmed().isEmpty())
            return true;
        try {
            into = common::ParseAmountOrRaise(text);
            return true;
        } catch (const vb::VbError &) {
            common::SelectAllText(box);
            forms::MsgBox(QStringLiteral("%1:\r\n'%2' nie jest kwotą.").arg(field, box.Text().trimmed()), forms::vbExclamation,
                          QStringLiteral("Błąd"));
            return false;
        }
    };
    for (int i = 0; i < 10; ++i) {
        AccountSlotValue &s = r.accounts[std::size_t(i + 1)];
        s.bank = txtbank[i].Text();
        s.konto = txtkonto[i].Text();
        if (!amount(txtstan[i], QStringLiteral("Stan konta %1").arg(i + 1), s.stan, false)) {
            zakladki->SetTab(i < 4 ? 1 : (i < 8 ? 2 : 3));
            return std::nullopt;
        }
    }
    AccountSlotValue &shared = r.accounts[std::size_t(SharedSlot())];
    shared.bank = txtbank11->Text();
    shared.konto = txtkonto11->Text();
    if (!amount(*txtstan11, QStringLiteral("Stan konta %1").arg(SharedSlot()), shared.stan, true)) {
        zakladki->SetTab(3);
        return std::nullopt;
    }
    return r;
}

bool frmfirma::accountsConfirmed(const FirmaRow &row)
{
    // A number stored before and not changed is not asked about again at every save.
    const auto confirmed = [&](int slot, forms::TextBox &box, int tab) {
        const QString &konto = row.accounts[std::size_t(slot)].konto;
        if ((stored_ && stored_->accounts[std::size_t(slot)].konto == konto) || common::ConfirmNrb(konto, Caption()))
            return true;
        zakladki->SetTab(tab);
        common::SelectAllText(box);
        return false;
    };
    for (int i = 0; i < 10; ++i)
        if (!confirmed(i + 1, txtkonto[i], i < 4 ? 1 : (i < 8 ? 2 : 3)))
            return false;
    return confirmed(SharedSlot(), *txtkonto11, 3);
}

bool frmfirma::cmdok_Click()
{
    if (common::CheckFormFields(*this))
        return false;
    if (common::CheckRequired({txtnazwa}))
        return false;
    const std::optional<FirmaRow> row = RowFromBoxes();
    if (!row || !accountsConfirmed(*row))
        return false;
    try {
        SaveFirma(common::CompanyDb, *row, SharedSlot());
    } catch (const FieldRefused &e) {
        forms::MsgBox(e.Message(), forms::vbExclamation, QStringLiteral("Błąd"));
        return false;
    } catch (const vb::VbError &) {
        common::ShowTrappedError();
        return false;
    }
    stored_ = row;
    try {
        components::clsListaFirm list;
        list.UstawKatalog(frmglowna::ProgramFolder());
        list.ZmienNazweFirmy(common::CompanyDb.Name(), row->nazwa.trimmed());
    } catch (...) {
        // the company list only shows the name; the company itself is saved
    }
    try {
        LoadBankAccounts(common::CompanyDb);
    } catch (const vb::VbError &) {
    }
    if (frmglowna::IsLoadedNow())
        frmglowna::Instance().LoadFirma();
    SetBrowseMode(true);
    return true;
}

} // namespace vostira
