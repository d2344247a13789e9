#include "lidrano/shell/firmadane.h"
#include "common/companydata.h"
#include "common/dbhelpers.h"
#include "common/fieldcheck.h"
#include "common/formhelpers.h"
#include "common/messages.h"
#include "common/nip.h"
#include "common/nrb.h"
#include "common/programstate.h"
#include "common/recordeditor.h"
#include "common/windowsetup.h"
#include "platform/vb/vbfunc.h"
#include "lidrano/shell/firmaokna.h"
#include "platform/forms/dialogs.h"
#include "platform/vb/locale.h"
#include <QVarLengthArray>
#include <algorithm>

namespace lidrano {

namespace {

using common::FieldKind;
using forms::Kind;

// Where each box stands: its caption, the page (5: the owner box of the third page) and its
// maximum length, in the order of the binding table.
struct Layout {
    const char *caption;
    int page;
    int maxLength;
    const char *tag;
};

// The tax office's bank goes to US_BANK_NAZWA / US_BANK_KONTO: the columns the tax-transfer
// hand-off reads, so that there is one place for it.
const common::FieldBinding kFields[] = {
    {.control = "txtnazwa", .column = "NAZWA", .required = true},
    {.control = "txtnazwa1", .column = "NAZWA1"},
    {.control = "txtnazwaskr", .column = "NAZWA_SKROCONA"},
    {.control = "txtprzedstawiciel", .column = "PRZEDSTAWICIEL"},
    {.control = "txtulica", .column = "ULICA"},
    {.control = "txtnr_domu", .column = "NR_DOMU"},
    {.control = "txtnr_lokalu", .column = "NR_LOKALU"},
    {.control = "txtgmina", .column = "GMINA"},
    {.control = "txtskrytka_pocztowa", .column = "SKRYTKA_POCZTOWA"},
    {.control = "txtkod", .column = "KOD"},
    {.control = "txtpoczta", .column = "POCZTA"},
    {.control = "txtmiasto", .column = "MIASTO"},
    {.control = "txtwojewodztwo", .column = "WOJEWODZTWO"},
    {.control = "txtpowiat", .column = "POWIAT"},
    {.control = "txttelefon", .column = "TELEFON"},
    {.control = "txtfax", .column = "FAX"},
    {.control = "txttelex", .column = "TELEX"},
    {.control = "txtnip", .column = "NIP"},
    {.control = "txtregon", .column = "REGON"},
    {.control = "txtforma_prawna", .column = "FORMA_PRAWNA"},
    {.control = "txtpesel", .column = "PESEL"},
    {.control = "txtnazwisko", .column = "NAZWISKO"},
    {.control = "txtpierwszeimie", .column = "PIERWSZEIMIE"},
    {.control = "txtdrugieimie", .column = "DRUGIEIMIE"},
    {.control = "txtimieojca", .column = "IMIEOJCA"},
    {.control = "txtimiematki", .column = "IMIEMATKI"},
    {.control = "txtdataurodzenia", .column = "DATAURODZENIA", .kind = FieldKind::Date, .keepWhenEmpty = true},
    {.control = "txtmiejsceurodzenia", .column = "MIEJSCEURODZENIA"},
    {.control = "txtorg_rej_nazwa", .column = "ORG_REJ_NAZWA"},
    {.control = "txtorg_rej_nazwa_rejestru", .column = "ORG_REJ_NAZWA_REJESTRU"},
    {.control = "txtorg_rej_data_rejestracji", .column = "ORG_REJ_DATA_REJ", .kind = FieldKind::Date, .keepWhenEmpty = true},
    {.control = "txtorg_rej_numer", .column = "ORG_REJ_NUMER"},
    {.control = "txtdatarozpoczecia", .column = "DATA_ROZP_DZIAL", .kind = FieldKind::Date, .keepWhenEmpty = true},
    {.control = "txtEmail", .column = "EMAIL"},
    {.control = "txtbanknazwa", .column = "BANK_NAZWA_F"},
    {.control = "txtbankkonto", .column = "BANK_KONTO_F"},
    {.control = "txtusnazwa", .column = "US_NAZWA"},
    {.control = "txtusbanknazwa", .column = "US_BANK_NAZWA"},
    {.control = "txtusbankkonto", .column = "US_BANK_KONTO"},
    {.control = "txtKodUS", .column = "KOD_US", .emptyText = "0000"},
    {.control = "txtKodKraju", .column = "KODKRAJU", .emptyText = "PL"},
    {.control = "chkplatnikvat", .column = "PLATNIK_VAT", .kind = FieldKind::Check},
    {.control = "chkfizyczna", .column = "PRAWNA_FIZYCZNA", .kind = FieldKind::Check, .emptyText = "1"},
    {.control = "lstokres", .column = "OKRES", .kind = FieldKind::ListIndex},
};

// The text boxes: the first kTextBoxes bindings.
constexpr int kTextBoxes = 41;
const Layout kLayout[kTextBoxes] = {
    {"Nazwa firmy:", 0, 50, ""}, {"Nazwa cd.:", 0, 50, ""}, {"Nazwa skrócona:", 0, 50, ""},
    {"Przedstawiciel:", 0, 40, ""}, {"Ulica:", 1, 40, ""}, {"Nr domu:", 1, 10, ""}, {"Nr lokalu:", 1, 10, ""},
    {"Gmina:", 1, 50, ""}, {"Skr. pocztowa:", 1, 15, ""}, {"Kod pocztowy:", 1, 6, ""}, {"Poczta:", 1, 20, ""},
    {"Miasto:", 1, 30, ""}, {"Województwo:", 1, 50, ""}, {"Powiat:", 1, 50, ""}, {"Telefon:", 1, 20, ""},
    {"Fax:", 1, 20, ""}, {"Telex:", 1, 20, ""}, {"NIP:", 2, 13, ""}, {"Regon:", 2, 50, ""},
    {"Forma prawna:", 2, 20, ""}, {"PESEL:", 5, 11, ""}, {"Nazwisko:", 5, 20, ""}, {"Pierwsze imię:", 5, 20, ""},
    {"Drugie imię:", 5, 20, ""}, {"Imię ojca:", 5, 20, ""}, {"Imię matki:", 5, 20, ""},
    {"Data urodzenia:", 5, 10, "data"}, {"Miejsce urodzenia:", 5, 20, ""}, {"Nazwa organu rejestrowego:", 3, 50, ""},
    {"Nazwa rejestru:", 3, 50, ""}, {"Data rejestracji:", 3, 10, "data"}, {"Numer w rejestrze:", 3, 11, ""},
    {"Data rozpoczęcia działalności:", 3, 10, "data"}, {"Adres e-mail na potrzeby JPK:", 3, 50, ""},
    {"Bank firmy - nazwa:", 4, 50, ""}, {"Bank firmy - konto:", 4, 50, ""}, {"Nazwa Urzędu:", 4, 50, ""},
    {"US - Nazwa Banku:", 4, 50, ""}, {"US - Konto:", 4, 50, ""}, {"Kod Urzędu Skarbowego:", 4, 50, ""},
    {"Kod kraju:", 4, 50, ""},
};

// Where an older company kept the tax office's bank; shown when the columns above are empty.
const std::pair<const char *, const char *> kLegacyColumns[] = {
    {"US_BANK_NAZWA", "BANK_NAZWA_US"},
    {"US_BANK_KONTO", "BANK_KONTO_US"},
};

} // namespace

common::FieldTable FirmaFields() { return kFields; }

common::Record LoadFirma()
{
    const common::CompanyData &firma = common::Company();
    common::Record r;
    if (!firma.present)
        return r;
    for (const common::FieldBinding &f : kFields) {
        const QString column = QString::fromLatin1(f.column);
        if (firma.HasColumn(column))
            r.set(column, firma.Stored(column));
    }
    for (const auto &[column, old] : kLegacyColumns) {
        const vb::Variant kept = firma.Stored(QString::fromLatin1(old));
        if (r.text(QString::fromLatin1(column)).isEmpty() && !kept.isNull())
            r.set(QString::fromLatin1(column), kept);
    }
    return r;
}

common::SaveResult SaveFirma(common::Record values)
{
    if (common::SaveResult checked = common::PrepareRecord(kFields, values); !checked.ok)
        return checked;
    if (common::SaveResult written = common::WriteOnlyRow(QStringLiteral("firma"), kFields, values); !written.ok)
        return written;
    try {
        if (CompanyHooks().renameCompany)
            CompanyHooks().renameCompany(common::CompanyDb.Name(), values.text(QStringLiteral("NAZWA")).trimmed());
    } catch (...) {
        // The company list keeps its old name; the row itself is stored.
    }
    // Everything that names the company from now on reads the row as stored. A row that cannot
    // be read back now leaves nothing held: its next reader reads it again and shows the error.
    try {
        common::LoadCompanyData();
    } catch (...) {
    }
    return common::SaveResult::Saved();
}

frmFirmaDane::frmFirmaDane() : Form(QStringLiteral("frmFirmaDane"))
{
    SetMDIChild(true);
    SetMaxButton(false);
    SetKeyPreview(true);
    std::vector<forms::ControlRow> rows;
    rows.push_back({Kind::SSTab, "zakladki", -1, "&Nazwa|&Adres|&VAT/Personalne|&Rejestr|&Bank/US", 60, 60, 7680, 4380});
    static const char *pages[] = {"zakladki:0", "zakladki:1", "zakladki:2", "zakladki:3", "zakladki:4"};
    for (int p = 0; p < 5; ++p)
        rows.push_back({Kind::PictureBox, "Kartka", p, "", 60, 380, 7560, 3940, 0, "", pages[p]});
    static const char *kartki[] = {"Kartka(0)", "Kartka(1)", "Kartka(2)", "Kartka(3)", "Kartka(4)"};
    rows.push_back({Kind::CheckBox, "chkplatnikvat", -1, "Płatnik VAT", 120, 60, 2000, 255, 0, "", kartki[2]});
    rows.push_back({Kind::CheckBox, "chkfizyczna", -1, "Osoba fizyczna", 120, 1500, 2000, 255, 0, "", kartki[2]});
    rows.push_back({Kind::PictureBox, "picosoba", -1, "", 3700, 40, 3800, 3000, 0, "", kartki[2]});
    rows.push_back({Kind::ComboBox, "lstokres", -1, "", 120, 3500, 3000, 315, 0, "", kartki[3]});
    int rowOf[6] = {0, 0, 1, 0, 0, 0};
    // Labels are made beside each box; the names are kept alive by a static store.
    static std::vector<QByteArray> labelNames;
    labelNames.clear();
    labelNames.reserve(kTextBoxes);
    for (int i = 0; i < kTextBoxes; ++i)
        labelNames.push_back(QByteArray("lbl") + QByteArray(kFields[i].control).mid(3));
    for (int i = 0; i < kTextBoxes; ++i) {
        const Layout &b = kLayout[i];
        const int r = rowOf[b.page]++;
        const bool owner = b.page == 5;
        const char *container = owner ? "picosoba" : kartki[b.page];
        const double left = owner ? 60 : 120;
        const double boxLeft = owner ? 1500 : (b.page == 2 ? 1300 : 2700);
        const double boxWidth = owner ? 2200 : (b.page == 2 ? 2300 : 4600);
        const double top = owner ? 40 + r * 330 : 60 + r * (b.page == 1 ? 295 : 360);
        rows.push_back({Kind::Label, labelNames[i].constData(), -1, b.caption, left, top + 30, boxLeft - left - 60, 255, 0, "", container});
        rows.push_back({Kind::TextBox, kFields[i].control, -1, "", boxLeft, top, boxWidth, 285, b.maxLength, b.tag, container});
    }
    rows.push_back({Kind::CommandButton, "cmdzmien", -1, "", 7860, 120, 1215, 375});
    rows.push_back({Kind::CommandButton, "cmdok", -1, "", 7860, 600, 1215, 375});
    rows.push_back({Kind::CommandButton, "cmdanuluj", -1, "", 7860, 1080, 1215, 375});
    rows.push_back({Kind::CommandButton, "cmdpomoc", -1, "", 7860, 1560, 1215, 375});
    rows.push_back({Kind::CommandButton, "cmdkoniec", -1, "", 7860, 2040, 1215, 375});
    createControls(rows.data(), int(rows.size()));
    SetCaption(QStringLiteral("Dane firmy"));

    bind(zakladki, QStringLiteral("zakladki"));
    bind(Kartka, QStringLiteral("Kartka"));
    bind(picosoba, QStringLiteral("picosoba"));
    bind(txtnazwa, QStringLiteral("txtnazwa"));
    bind(txtkod, QStringLiteral("txtkod"));
    bind(txtpesel, QStringLiteral("txtpesel"));
    bind(txtnip, QStringLiteral("txtnip"));
    bind(txtforma_prawna, QStringLiteral("txtforma_prawna"));
    bind(txtEmail, QStringLiteral("txtEmail"));
    bind(txtKodUS, QStringLiteral("txtKodUS"));
    bind(txtKodKraju, QStringLiteral("txtKodKraju"));
    bind(txtdataurodzenia, QStringLiteral("txtdataurodzenia"));
    bind(txtorg_rej_data_rejestracji, QStringLiteral("txtorg_rej_data_rejestracji"));
    bind(txtdatarozpoczecia, QStringLiteral("txtdatarozpoczecia"));
    bind(txtusbanknazwa, QStringLiteral("txtusbanknazwa"));
    bind(txtusbankkonto, QStringLiteral("txtusbankkonto"));
    bind(lblnip, QStringLiteral("lblnip"));
    bind(lblforma_prawna, QStringLiteral("lblforma_prawna"));
    bind(chkplatnikvat, QStringLiteral("chkplatnikvat"));
    bind(chkfizyczna, QStringLiteral("chkfizyczna"));
    bind(lstokres, QStringLiteral("lstokres"));
    bind(cmdzmien, QStringLiteral("cmdzmien"));
    bind(cmdok, QStringLiteral("cmdok"));
    bind(cmdanuluj, QStringLiteral("cmdanuluj"));
    bind(cmdpomoc, QStringLiteral("cmdpomoc"));
    bind(cmdkoniec, QStringLiteral("cmdkoniec"));
    cmdanuluj->SetCancel(true);

    lstokres->SetStyle(forms::vbComboDropdownList);
    for (const char *t : {"Nie więcej niż 5 miesięcy", "6 miesięcy", "Powyżej 6 miesięcy"})
        lstokres->AddItem(QString::fromUtf8(t));
    lstokres->SetVisible(false);
    zakladki->SetTab(2);

    std::vector<forms::Control *> pagesOf;
    for (int i = 0; i < 5; ++i)
        pagesOf.push_back(&Kartka[i]);
    using common::RecordEditor;
    editor_ = std::make_unique<RecordEditor>(
        *this, kFields, RecordEditor::Controls{.panels = pagesOf, .firstField = txtnazwa, .browseFocus = zakladki},
        RecordEditor::Data{
            .load = [](std::int32_t) { return LoadFirma(); },
            .save = [this](std::int32_t, const common::Record &r) {
                // The company's NIP heads every declaration and JPK file: a wrong check digit is
                // asked about first, and the page of the box is shown to mend it.
                if (!common::ConfirmNipCheckDigit(r.text(QStringLiteral("NIP")), Caption())) {
                    zakladki->SetTab(2);
                    return common::SaveResult::Refused(QStringLiteral("NIP"), QString());
                }
                // The company's account and the tax office's, which tax transfers are paid to:
                // a number typed anew that is not a valid account number is asked about as the NIP is.
                const common::Record stored = LoadFirma();
                for (const char *column : {"BANK_KONTO_F", "US_BANK_KONTO"}) {
                    const QString konto = r.text(QString::fromLatin1(column));
                    if (konto != stored.text(QString::fromLatin1(column)) && !common::ConfirmNrb(konto, Caption())) {
                        zakladki->SetTab(4);
                        return common::SaveResult::Refused(QString::fromLatin1(column), QString());
                    }
                }
                return SaveFirma(r);
            },
            // The main window's title shows the new name.
            .changed =
                [] {
                    if (CompanyHooks().loadFirma)
                        CompanyHooks().loadFirma();
                },
        });

    chkplatnikvat->onClick = [this] { dependentControls(); };
    chkfizyczna->onClick = [this] { dependentControls(); };
    cmdkoniec->onClick = [this] { Unload(); };
    cmdpomoc->onClick = [this] { common::ShowHelpTopic(this, QStringLiteral("frmFirmaDane")); };

    common::AttachFieldChecks(*this);
    for (forms::TextBox *b : {txtkod, txtpesel})
        common::FilterBoxKeys(*b, common::KeysCode);
    txtkod->onLostFocus = [this] { common::CheckPostalCodeBox(*txtkod); };
    txtpesel->onLostFocus = [this] { common::CheckPeselBox(*txtpesel); };

    // Leaving a box turns no page (a click on another box of the same page stays there); Enter
    // walks the fields of every page in the order they are read, the e-mail of the JPK files
    // included, turns the page to the field it reaches and from the last field reaches OK. Tab
    // follows the same order on a page.
    for (int i = 0; i < kTextBoxes; ++i) {
        forms::Control *box = control(QString::fromLatin1(kFields[i].control));
        if (box == txtnip)
            fields_.push_back(chkplatnikvat);
        if (box == txtpesel)
            fields_.push_back(chkfizyczna);
        fields_.push_back(box);
    }
    int tab = 0;
    for (forms::Control *c : fields_)
        c->SetTabIndex(tab++);
    for (forms::Control *c : std::initializer_list<forms::Control *>{cmdzmien, cmdok, cmdanuluj, cmdpomoc, cmdkoniec})
        c->SetTabIndex(tab++);
}

frmFirmaDane::~frmFirmaDane() = default;

void frmFirmaDane::Form_Load()
{
    common::SetUpWindow(*this, {.size = {9255, 4920},
                                .captions = common::ButtonCaptions::Plain,
                                .functionKeys = common::FunctionKeys::OkOnF10AndPageKeys});
    editor_->Start();
    dependentControls();
    common::SetBusyCursor(-1);
}

void frmFirmaDane::Form_KeyPress(int &keyAscii)
{
    if (keyAscii != forms::vbKeyReturn)
        return;
    keyAscii = enterToNextField() ? 0 : common::EnterToNextControl(*this);
}

bool frmFirmaDane::reachable(const forms::Control *c) const
{
    // Enabled and shown by its own settings and its containers' up to the pages: a box on a page
    // not shown now is reachable all the same.
    for (; c && c != zakladki; c = c->Container())
        if (!c->Enabled() || !c->Visible())
            return false;
    return c == zakladki;
}

int frmFirmaDane::pageOf(const forms::Control *c) const
{
    for (; c; c = c->Container())
        if (c->Container() == zakladki)
            return c->ContainerPage();
    return -1;
}

bool frmFirmaDane::enterToNextField()
{
    const auto at = std::find(fields_.begin(), fields_.end(), ActiveControl());
    if (at == fields_.end())
        return false;
    // From the last field Enter goes on to OK, never back to the first field.
    for (auto it = at + 1; it != fields_.end(); ++it) {
        forms::Control *next = *it;
        if (!reachable(next))
            continue;
        const int page = pageOf(next);
        if (page >= 0 && zakladki->Tab() != page)
            zakladki->SetTab(page);
        if (!next->CanTakeFocus())
            continue;
        next->SetFocus();
        return true;
    }
    if (!cmdok->CanTakeFocus())
        return false;
    cmdok->SetFocus();
    return true;
}

void frmFirmaDane::dependentControls()
{
    const bool vat = chkplatnikvat->Value() == forms::vbChecked;
    lblnip->SetEnabled(vat);
    txtnip->SetEnabled(vat);
    const bool person = chkfizyczna->Value() == forms::vbChecked;
    lblforma_prawna->SetVisible(!person);
    txtforma_prawna->SetVisible(!person);
    picosoba->SetEnabled(person);
}

void frmFirmaDane::PokazDaneFirmy() { editor_->ShowSelected(); }

void frmFirmaDane::BlokujEdycje(bool locked) { editor_->SetLocked(locked); }

void frmFirmaDane::cmdok_Click() { editor_->Ok(); }

bool frmFirmaDane::ZapiszDaneFirmy() { return editor_->Ok(); }

} // namespace lidrano
