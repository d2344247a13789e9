#include "domelta/cash/frmkpkw.h"

#include "common/fieldcheck.h"
#include "common/formhelpers.h"
#include "common/messages.h"
#include "common/print/amounts.h"
#include "common/programstate.h"
#include "common/windowsetup.h"
#include "domelta/cash/kasa.h"
#include "domelta/shell/names.h"
#include "domelta/cash/wydruk.h"
#include "domelta/shell/frmglowna.h"
#include "domelta/shell/frmkontrahenci.h"
#include "domelta/shell/routines.h"
#include "domelta/shell/state.h"
#include "platform/forms/dialogs.h"
#include "platform/vb/error.h"
#include "platform/vb/vbfunc.h"

namespace domelta {

using forms::Kind;

namespace {

// The plain number of a typed amount ("12,5"), as the list shows a line typed in.
QString kpkwPlainAmount(vb::Currency c) { return vb::CStr(vb::Variant(c)); }

std::optional<vb::Date> kpkwDateOf(const forms::TextBox &box)
{
    const vb::Variant v(box.Text().trimmed());
    if (box.Text().trimmed().isEmpty() || !vb::IsDate(v))
        return std::nullopt;
    return vb::CDate(v);
}

} // namespace

QString KpKwListLine(const QString &tresc, const QString &amount, const QString &konto)
{
    return tresc.leftJustified(50, u' ', true) + u' ' + amount.leftJustified(16, u' ', true) + u' ' +
           konto.leftJustified(50, u' ', true);
}

QString NumberChangedText(const QString &rodzaj, std::int32_t asked, std::int32_t stored)
{
    if (stored < asked)
        return QStringLiteral("Numeracja dokumentów %1 tej kasy została w międzyczasie zmieniona (na przykład bilansem "
                              "kasy): numer %2 nie jest już kolejnym numerem. Dokument zapisano pod numerem %3.")
            .arg(rodzaj)
            .arg(asked)
            .arg(stored);
    return QStringLiteral("Numer %1 został w międzyczasie nadany innemu dokumentowi %2. Dokument zapisano pod numerem %3.")
        .arg(asked)
        .arg(rodzaj)
        .arg(stored);
}

vb::Currency RoundToGrosz(vb::Currency amount)
{
    const std::int64_t r = amount.raw() + 50;
    std::int64_t q = r / 100;
    if (r % 100 != 0 && r < 0)
        --q;   // floor, as Int does
    return vb::Currency::fromRaw(q * 100);
}

frmKpKw::frmKpKw() : Form(QStringLiteral("frmKpKw"))
{
    SetMDIChild(true);
    SetMaxButton(false);
    createControls({
        {Kind::Label, "lbldok", -1, "KP", 120, 60, 900, 420},
        {Kind::Label, "Label1", -1, "Numer:", 1200, 140, 700, 255},
        {Kind::TextBox, "txtnumer", -1, "", 1900, 100, 900, 285, 9},
        {Kind::Label, "lblnumer", -1, "", 2850, 100, 2900, 285},
        {Kind::Label, "Label2", -1, "Z dnia:", 5850, 140, 700, 255},
        {Kind::TextBox, "txtdata", -1, "", 6550, 100, 1200, 285, 10},
        {Kind::Label, "Label3", -1, "Kasa:", 120, 560, 700, 255},
        {Kind::ComboBox, "lstKasy", -1, "", 900, 520, 2000, 315},
        {Kind::Frame, "lblkogo", -1, "Od kogo", 120, 940, 7600, 1760},
        {Kind::Label, "Label4", -1, "Nazwa:", 120, 300, 900, 255, 0, "", "lblkogo"},
        {Kind::TextBox, "txtnazwa", -1, "", 1050, 260, 4300, 285, 50, "", "lblkogo"},
        {Kind::TextBox, "txtNazwa1", -1, "", 1050, 580, 4300, 285, 50, "", "lblkogo"},
        {Kind::Label, "Label5", -1, "Ulica:", 120, 940, 900, 255, 0, "", "lblkogo"},
        {Kind::TextBox, "txtulica", -1, "", 1050, 900, 4300, 285, 40, "", "lblkogo"},
        {Kind::Label, "Label6", -1, "Kod:", 120, 1260, 900, 255, 0, "", "lblkogo"},
        {Kind::TextBox, "txtkod", -1, "", 1050, 1220, 800, 285, 6, "", "lblkogo"},
        {Kind::Label, "Label7", -1, "Miasto:", 1950, 1260, 700, 255, 0, "", "lblkogo"},
        {Kind::TextBox, "txtmiasto", -1, "", 2650, 1220, 2700, 285, 30, "", "lblkogo"},
        {Kind::Label, "Label8", -1, "NIP:", 5450, 1260, 500, 255, 0, "", "lblkogo"},
        {Kind::TextBox, "txtnip", -1, "", 5950, 1220, 1500, 285, 14, "", "lblkogo"},
        {Kind::CommandButton, "cmdszukaj", -1, "&Szukaj {F2}", 5500, 260, 1900, 375, 0, "", "lblkogo"},
        {Kind::Label, "Label9", -1, "Operacja", 120, 2800, 900, 255},
        {Kind::ComboBox, "lstOperacja", -1, "", 1050, 2760, 4300, 315},
        {Kind::Label, "Label10", -1, "Treść:", 120, 3200, 900, 255},
        {Kind::ComboBox, "lstTresc", -1, "", 1050, 3160, 3200, 315},
        {Kind::Label, "Label11", -1, "Wartość:", 4350, 3200, 800, 255},
        {Kind::TextBox, "txtwartosc", -1, "", 5150, 3160, 1200, 285, 15},
        {Kind::Label, "Label12", -1, "Konto:", 6400, 3200, 560, 255},
        {Kind::TextBox, "txtKonto", -1, "", 7000, 3160, 750, 285, 15},
        {Kind::ListBox, "lstLista", -1, "", 120, 3560, 7600, 900},
        // The buttons stand in a row under the list, where the issue button's long caption fits.
        {Kind::CommandButton, "cmdok", -1, "    &Wystaw          {F10}", 120, 4530, 1900, 375},
        {Kind::CommandButton, "cmdanuluj", -1, "&Anuluj", 2140, 4530, 1215, 375},
        {Kind::CommandButton, "cmdpomoc", -1, "&Pomoc", 3475, 4530, 1215, 375},
        {Kind::CommandButton, "cmdkoniec", -1, "&Zamknij", 4810, 4530, 1215, 375},
        {Kind::Label, "Label13", -1, "Razem:", 6150, 4590, 700, 255},
        {Kind::Label, "lblSuma", -1, "", 6850, 4560, 1500, 285},
    });
    SetCaption(QStringLiteral("Dokumenty płatności"));
    bind(lbldok, QStringLiteral("lbldok"));
    bind(lblnumer, QStringLiteral("lblnumer"));
    bind(lblSuma, QStringLiteral("lblSuma"));
    bind(txtnumer, QStringLiteral("txtnumer"));
    bind(txtdata, QStringLiteral("txtdata"));
    bind(txtnazwa, QStringLiteral("txtnazwa"));
    bind(txtNazwa1, QStringLiteral("txtNazwa1"));
    bind(txtulica, QStringLiteral("txtulica"));
    bind(txtkod, QStringLiteral("txtkod"));
    bind(txtmiasto, QStringLiteral("txtmiasto"));
    bind(txtnip, QStringLiteral("txtnip"));
    bind(txtwartosc, QStringLiteral("txtwartosc"));
    bind(txtKonto, QStringLiteral("txtKonto"));
    bind(lblkogo, QStringLiteral("lblkogo"));
    bind(lstOperacja, QStringLiteral("lstOperacja"));
    bind(lstTresc, QStringLiteral("lstTresc"));
    bind(lstKasy, QStringLiteral("lstKasy"));
    bind(lstLista, QStringLiteral("lstLista"));
    bind(cmdszukaj, QStringLiteral("cmdszukaj"));
    bind(cmdok, QStringLiteral("cmdok"));
    bind(cmdanuluj, QStringLiteral("cmdanuluj"));
    bind(cmdpomoc, QStringLiteral("cmdpomoc"));
    bind(cmdkoniec, QStringLiteral("cmdkoniec"));

    lbldok->SetFontSize(18);
    lbldok->SetFontBold(true);
    lblnumer->SetBorderStyle(1);
    cmdok->SetFontBold(true);
    lstKasy->SetStyle(forms::vbComboDropdownList);
    common::FilterBoxKeys(*txtnumer, common::KeysWhole);
    common::FilterBoxKeys(*txtkod, common::KeysCode);
    common::FilterBoxKeys(*txtwartosc, common::KeysAmount);
    txtdata->onLostFocus = [this] {
        if (common::CheckDateBox(*txtdata))
            if (const auto d = kpkwDateOf(*txtdata))
                txtdata->SetText(common::FormatDate(*d));
    };
    txtnumer->onLostFocus = [this] { numberLeft(); };
    txtwartosc->onLostFocus = [this] { common::CheckAmountBox(*txtwartosc); };
    txtKonto->onGotFocus = [this] {
        if (State().SuggestAccount) {
            txtKonto->SetText(txtnip->Text());
            common::SelectAllText(*txtKonto);
        }
    };
    txtKonto->onLostFocus = [this] {
        if (!txtwartosc->Text().trimmed().isEmpty())
            AddLine();
    };
    lstKasy->onClick = [this] { registerChanged(); };
    lblnumer->onDblClick = [this] {
        try {
            if (EditNumberTexts(common::CompanyDb))
                registerChanged();
        } catch (const vb::VbError &) {
            common::ShowTrappedError();
        }
    };
    lstLista->onDblClick = [this] { TakeLineBack(); };
    cmdszukaj->onClick = [this] { szukaj(); };
    cmdok->onClick = [this] { cmdok_Click(); };
    cmdanuluj->onClick = [this] { newDocument(); };
    cmdpomoc->onClick = [this] { common::ShowHelpTopic(this, QStringLiteral("wystawianiedokumentow")); };
    cmdkoniec->onClick = [this] { Hide(); };
}

void frmKpKw::Form_Load()
{
    common::SetUpWindow(*this, {.size = {8625, 5355},
                                .enter = common::EnterKey::MovesOnAtKeyDown,
                                .keys = {{forms::vbKeyF2, [this] { szukaj(); }},
                                         {forms::vbKeyF10, [this] { if (cmdok->Enabled()) cmdok_Click(); }},
                                         {forms::vbKeyEscape, [this] { newDocument(); }}}});
    cmdok->SetEnabled(true);
    registerClick_ = true;
    listsFilled_ = false;   // a company opened since the window was last loaded has its own lists
    txtdata->SetText(common::FormatDate(vb::Today()));
    showTotal();
    common::SetBusyCursor(-1);
}

void frmKpKw::Form_QueryUnload(int &cancel, int unloadMode)
{
    // The close box only hides the window: its lists and register stay for the next document.
    if (unloadMode == forms::vbFormControlMenu) {
        cancel = 1;
        Hide();
    }
}

void frmKpKw::szukaj()
{
    State().PartnerListCaller = PartnerKpKw;
    OpenWindow(window::frmKontrahenci, QStringLiteral("Kontrahenci"));
}

void frmKpKw::showTotal()
{
    vb::Currency total;
    for (const KpKwLine &l : lines_)
        total += l.wartosc;
    lblSuma->SetCaption(common::FormatCurrency(vb::Variant(total)));
}

void frmKpKw::clearForm()
{
    for (forms::TextBox *b : {txtnazwa, txtNazwa1, txtulica, txtkod, txtmiasto, txtnip, txtwartosc, txtKonto})
        b->SetText(QString());
    lstOperacja->SetText(QString());
    lstTresc->SetText(QString());
    lstLista->Clear();
    lines_.clear();
    showTotal();
}

void frmKpKw::Init()
{
    Load();
    const bool kw = State().CashDocKind == 1;
    lbldok->SetCaption(kw ? QStringLiteral("KW") : QStringLiteral("KP"));
    lblkogo->SetCaption(kw ? QStringLiteral("Dla kogo") : QStringLiteral("Od kogo"));
    mode_ = State().CashDocMode;
    shownId_ = 0;
    storedKasy_ = 0;
    cmdok->SetEnabled(true);
    clearForm();
    if (!listsFilled_ || !common::IsFormShown(*this)) {
        listsFilled_ = true;
        lstTresc->Clear();
        for (const QString &t : State().TrescList)
            lstTresc->AddItem(t);
        lstOperacja->Clear();
        for (const QString &o : State().OperacjaList)
            lstOperacja->AddItem(o);
        registerClick_ = false;
        try {
            FillKasyCombo(*lstKasy, common::CompanyDb);
        } catch (const vb::VbError &) {
            common::ShowTrappedError();
        }
        registerClick_ = true;
    }
    if (!IsShown())
        Show();
    registerChanged();
    if (txtnazwa->Visible() && txtnazwa->Enabled())
        common::SelectAllText(*txtnazwa);
}

void frmKpKw::newDocument()
{
    mode_ = 0;
    shownId_ = 0;
    storedKasy_ = 0;
    cmdok->SetEnabled(true);
    clearForm();
    registerChanged();
    common::SelectAllText(*txtnazwa);
}

void frmKpKw::registerChanged()
{
    if (!registerClick_)
        return;
    // Without a valid date the number takes today's year; the save refuses the date itself.
    const vb::Date date = kpkwDateOf(*txtdata).value_or(vb::Today());
    try {
        const ProposedNumber p = FillDocumentNumber(common::CompanyDb, RegisterOfPosition(lstKasy->ListIndex()),
                                                    lbldok->Caption(), date, vb::Today());
        const QString n = p.numer ? QString::number(*p.numer) : QString();
        txtnumer->SetText(n);
        txtnumer->SetTag(n);
        numberProposed_ = p.numer.has_value();
        lblnumer->SetCaption(p.numerR);
    } catch (const vb::VbError &) {
        common::ShowTrappedError();
    }
}

void frmKpKw::numberLeft()
{
    const long typed = txtnumer->Text().trimmed().toLong();
    const long least = txtnumer->Tag().trimmed().toLong();
    if (typed < least) {
        forms::MsgBox(QStringLiteral("Numer nie może być mniejszy niż - ") + txtnumer->Tag(), forms::vbInformation);
        txtnumer->SetText(txtnumer->Tag());
        common::SelectAllText(*txtnumer);
    }
}

void frmKpKw::AddLine()
{
    if (lstLista->ListCount() >= MaxKpKwLines) {
        forms::MsgBox(QStringLiteral("Nie można wprowadzić wiecej niż 40 pozycji na tym dokumencie"), forms::vbInformation);
        return;
    }
    QString typed = txtwartosc->Text();
    KpKwLine l;
    l.tresc = lstTresc->Text().left(KpKwTextLength);
    l.wartosc = RoundToGrosz(ParseAmount(typed));
    l.konto = txtKonto->Text();
    lines_.push_back(l);
    lstLista->AddItem(KpKwListLine(l.tresc, kpkwPlainAmount(l.wartosc), l.konto));
    showTotal();
    lstTresc->SetText(QString());
    txtwartosc->SetText(QString());
    txtKonto->SetText(QString());
    common::SelectAllText(*lstTresc);
}

void frmKpKw::TakeLineBack()
{
    const int i = lstLista->ListIndex();
    if (i < 0 || std::size_t(i) >= lines_.size())
        return;
    const KpKwLine l = lines_[std::size_t(i)];
    lines_.erase(lines_.begin() + i);
    lstLista->RemoveItem(i);
    lstTresc->SetText(l.tresc.trimmed());
    txtwartosc->SetText(kpkwPlainAmount(l.wartosc));
    txtKonto->SetText(l.konto.trimmed());
    showTotal();
}

KpKwDocument frmKpKw::Value() const
{
    KpKwDocument d;
    d.id = mode_ == 1 ? shownId_ : 0;
    d.rodzaj = lbldok->Caption();
    d.numer = std::int32_t(txtnumer->Text().trimmed().toLong());
    // The number left as proposed; one typed over it is the user's.
    d.numerProposed = numberProposed_ && txtnumer->Text().trimmed() == txtnumer->Tag().trimmed();
    d.numerR = lblnumer->Caption();
    d.klientNazwa = txtnazwa->Text();
    d.klientNazwa1 = txtNazwa1->Text();
    d.klientUlica = txtulica->Text();
    d.klientKod = txtkod->Text();
    d.klientMiasto = txtmiasto->Text();
    d.klientNip = txtnip->Text();
    d.operacja = lstOperacja->Text().left(KpKwTextLength);
    // A stored register the list does not offer (beyond the registers shown) stays the
    // document's register; it is never replaced by another in silence.
    const int pos = lstKasy->ListIndex();
    d.nrKasy = pos >= 0 ? RegisterOfPosition(pos) : (mode_ == 1 && storedKasy_ > 0 ? storedKasy_ : 1);
    d.data = kpkwDateOf(*txtdata);
    d.lines = lines_;
    return d;
}

forms::Control *frmKpKw::controlOfField(const QString &field) const
{
    const std::pair<const char *, forms::Control *> map[] = {
        {"KLIENT_NAZWA", txtnazwa}, {"KLIENT_NAZWA1", txtNazwa1}, {"KLIENT_ULICA", txtulica},
        {"KLIENT_KOD", txtkod},     {"KLIENT_MIASTO", txtmiasto}, {"KLIENT_NIP", txtnip},
        {"OPERACJA", lstOperacja},  {"LISTA", lstTresc},          {"TRESC", lstTresc},
        {"KONTO", txtKonto},        {"DATA_DOKUMENTU", txtdata},  {"NUMER", txtnumer},
        {"NR_KASY", lstKasy},
    };
    for (const auto &[name, control] : map)
        if (field == QString::fromLatin1(name))
            return control;
    return nullptr;
}

bool frmKpKw::cmdok_Click()
{
    if (mode_ == 2 || !cmdok->Enabled())
        return false;
    if (common::CheckRequired({txtnazwa}))
        return false;
    if (lines_.empty()) {
        forms::MsgBox(QStringLiteral("Brak kwot"), forms::vbExclamation);
        common::SelectAllText(*lstTresc);
        return false;
    }
    const KpKwDocument d = Value();
    try {
        const KpKwSaved s = SaveKpKw(common::CompanyDb, d);
        savedId_ = s.id;
        if (d.numer != 0 && s.numer != d.numer)
            forms::MsgBox(NumberChangedText(d.rodzaj, d.numer, s.numer), forms::vbInformation);
        if (s.contractorAdded && frmKontrahenci::Instance().IsShown())
            frmKontrahenci::Instance().FillLista();
    } catch (const common::FieldRefused &e) {
        forms::MsgBox(e.Message(), forms::vbInformation);
        if (forms::Control *c = controlOfField(e.Field()))
            if (c->Visible() && c->Enabled())
                common::SelectAllText(*c);
        return false;
    } catch (const vb::VbError &e) {
        // Nothing of the document was stored: the transaction was rolled back.
        forms::MsgBox(QStringLiteral("Dokument nie został zapisany.\r\n%1 (%2)").arg(e.Description()).arg(e.Number()),
                      forms::vbCritical);
        return false;
    }
    PrintCashDocument(KluczKpKw, vb::Variant(savedId_), 1, 2);
    newDocument();
    return true;
}

void frmKpKw::PokazDok(std::int32_t id)
{
    clearForm();
    cmdok->SetEnabled(mode_ != 2);
    std::optional<KpKwDocument> d;
    try {
        d = ReadKpKw(common::CompanyDb, id);
    } catch (const vb::VbError &) {
        common::ShowTrappedError();
        return;
    }
    if (!d) {
        forms::MsgBox(QStringLiteral("Dokument został usunięty."), forms::vbInformation);
        newDocument();
        return;
    }
    shownId_ = id;
    storedKasy_ = d->nrKasy;
    lbldok->SetCaption(d->rodzaj);
    lblkogo->SetCaption(d->rodzaj == QStringLiteral("KW") ? QStringLiteral("Dla kogo") : QStringLiteral("Od kogo"));
    txtnumer->SetText(QString::number(d->numer));
    txtnumer->SetTag(QString::number(d->numer));
    numberProposed_ = false;
    lblnumer->SetCaption(d->numerR);
    txtdata->SetText(d->data ? common::FormatDate(*d->data) : QString());
    txtnazwa->SetText(d->klientNazwa);
    txtNazwa1->SetText(d->klientNazwa1);
    txtulica->SetText(d->klientUlica);
    txtkod->SetText(d->klientKod);
    txtmiasto->SetText(d->klientMiasto);
    txtnip->SetText(d->klientNip);
    lstOperacja->SetText(d->operacja);
    registerClick_ = false;
    lstKasy->SetListIndex(d->nrKasy >= 1 && d->nrKasy <= lstKasy->ListCount() ? d->nrKasy - 1 : -1);
    registerClick_ = true;
    lines_ = d->lines;
    for (const KpKwLine &l : lines_)
        lstLista->AddItem(KpKwListLine(l.tresc, common::print::FormatKwota(l.wartosc), l.konto));
    showTotal();
}

} // namespace domelta
