#include "lidrano/shell/firmadane.h"
#include "common/dbhelpers.h"
#include "common/fieldcheck.h"
#include "common/formhelpers.h"
#include "common/messages.h"
#include "common/programstate.h"
#include "lidrano/shell/firmaokna.h"
#include "platform/forms/dialogs.h"
#include "platform/vb/locale.h"
#include <QVarLengthArray>

namespace lidrano {

namespace {

using forms::Kind;

// A box of the window and the column of FIRMA it shows and writes. Page 5 is the owner box.
struct Box {
    const char *name;
    const char *caption;
    int page;
    int maxLength;
    const char *column;
    const char *tag;
    bool date;
};

// The tax office's bank goes to US_BANK_NAZWA / US_BANK_KONTO: the columns the tax-transfer
// hand-off reads, so that there is one place for it.
const Box kBoxes[] = {
    {"txtnazwa", "Nazwa firmy:", 0, 50, "NAZWA", "", false},
    {"txtnazwa1", "Nazwa cd.:", 0, 50, "NAZWA1", "", false},
    {"txtnazwaskr", "Nazwa skrócona:", 0, 50, "NAZWA_SKROCONA", "", false},
    {"txtprzedstawiciel", "Przedstawiciel:", 0, 40, "PRZEDSTAWICIEL", "", false},
    {"txtulica", "Ulica:", 1, 40, "ULICA", "", false},
    {"txtnr_domu", "Nr domu:", 1, 10, "NR_DOMU", "", false},
    {"txtnr_lokalu", "Nr lokalu:", 1, 10, "NR_LOKALU", "", false},
    {"txtgmina", "Gmina:", 1, 50, "GMINA", "", false},
    {"txtskrytka_pocztowa", "Skr. pocztowa:", 1, 15, "SKRYTKA_POCZTOWA", "", false},
    {"txtkod", "Kod pocztowy:", 1, 6, "KOD", "", false},
    {"txtpoczta", "Poczta:", 1, 20, "POCZTA", "", false},
    {"txtmiasto", "Miasto:", 1, 30, "MIASTO", "", false},
    {"txtwojewodztwo", "Województwo:", 1, 50, "WOJEWODZTWO", "", false},
    {"txtpowiat", "Powiat:", 1, 50, "POWIAT", "", false},
    {"txttelefon", "Telefon:", 1, 20, "TELEFON", "", false},
    {"txtfax", "Fax:", 1, 20, "FAX", "", false},
    {"txttelex", "Telex:", 1, 20, "TELEX", "", false},
    {"txtnip", "NIP:", 2, 13, "NIP", "", false},
    {"txtregon", "Regon:", 2, 50, "REGON", "", false},
    {"txtforma_prawna", "Forma prawna:", 2, 20, "FORMA_PRAWNA", "", false},
    {"txtpesel", "PESEL:", 5, 11, "PESEL", "", false},
    {"txtnazwisko", "Nazwisko:", 5, 20, "NAZWISKO", "", false},
    {"txtpierwszeimie", "Pierwsze imię:", 5, 20, "PIERWSZEIMIE", "", false},
    {"txtdrugieimie", "Drugie imię:", 5, 20, "DRUGIEIMIE", "", false},
    {"txtimieojca", "Imię ojca:", 5, 20, "IMIEOJCA", "", false},
    {"txtimiematki", "Imię matki:", 5, 20, "IMIEMATKI", "", false},
    {"txtdataurodzenia", "Data urodzenia:", 5, 10, "DATAURODZENIA", "data", true},
    {"txtmiejsceurodzenia", "Miejsce urodzenia:", 5, 20, "MIEJSCEURODZENIA", "", false},
    {"txtorg_rej_nazwa", "Nazwa organu rejestrowego:", 3, 50, "ORG_REJ_NAZWA", "", false},
    {"txtorg_rej_nazwa_rejestru", "Nazwa rejestru:", 3, 50, "ORG_REJ_NAZWA_REJESTRU", "", false},
    {"txtorg_rej_data_rejestracji", "Data rejestracji:", 3, 10, "ORG_REJ_DATA_REJ", "data", true},
    {"txtorg_rej_numer", "Numer w rejestrze:", 3, 11, "ORG_REJ_NUMER", "", false},
    {"txtdatarozpoczecia", "Data rozpoczęcia działalności:", 3, 10, "DATA_ROZP_DZIAL", "data", true},
    {"txtEmail", "Adres e-mail na potrzeby JPK:", 3, 50, "EMAIL", "", false},
    {"txtbanknazwa", "Bank firmy - nazwa:", 4, 50, "BANK_NAZWA_F", "", false},
    {"txtbankkonto", "Bank firmy - konto:", 4, 50, "BANK_KONTO_F", "", false},
    {"txtusnazwa", "Nazwa Urzędu:", 4, 50, "US_NAZWA", "", false},
    {"txtusbanknazwa", "US - Nazwa Banku:", 4, 50, "US_BANK_NAZWA", "", false},
    {"txtusbankkonto", "US - Konto:", 4, 50, "US_BANK_KONTO", "", false},
    {"txtKodUS", "Kod Urzędu Skarbowego:", 4, 50, "KOD_US", "", false},
    {"txtKodKraju", "Kod kraju:", 4, 50, "KODKRAJU", "", false},
};

// Where an older company kept the tax office's bank; shown when the columns above are empty.
const char *legacyColumn(const QString &column)
{
    if (column == QLatin1String("US_BANK_NAZWA"))
        return "BANK_NAZWA_US";
    if (column == QLatin1String("US_BANK_KONTO"))
        return "BANK_KONTO_US";
    return nullptr;
}

// The value to store for a box's text: an empty box stores an empty text where the column
// takes one, else Null, so that clearing a box clears the column.
vb::Variant textValue(const dao::Field &f, const QString &text)
{
    if (!text.isEmpty())
        return text;
    return f.AllowZeroLength() ? vb::Variant(QString()) : vb::Variant(vb::Null);
}

} // namespace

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
    labelNames.reserve(std::size(kBoxes));
    for (const Box &b : kBoxes)
        labelNames.push_back(QByteArray("lbl") + QByteArray(b.name).mid(3));
    int i = 0;
    for (const Box &b : kBoxes) {
        const int r = rowOf[b.page]++;
        const bool owner = b.page == 5;
        const char *container = owner ? "picosoba" : kartki[b.page];
        const double left = owner ? 60 : (b.page == 2 ? 120 : 120);
        const double boxLeft = owner ? 1500 : (b.page == 2 ? 1300 : 2700);
        const double boxWidth = owner ? 2200 : (b.page == 2 ? 2300 : 4600);
        const double top = owner ? 40 + r * 330 : 60 + r * (b.page == 1 ? 295 : 360);
        rows.push_back({Kind::Label, labelNames[i].constData(), -1, b.caption, left, top + 30, boxLeft - left - 60, 255, 0, "", container});
        rows.push_back({Kind::TextBox, b.name, -1, "", boxLeft, top, boxWidth, 285, b.maxLength, b.tag, container});
        ++i;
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

    txtKodUS->SetText(QStringLiteral("0000"));
    txtKodKraju->SetText(QStringLiteral("PL"));
    chkfizyczna->SetValue(forms::vbChecked);
    lstokres->SetStyle(forms::vbComboDropdownList);
    for (const char *t : {"Nie więcej niż 5 miesięcy", "6 miesięcy", "Powyżej 6 miesięcy"})
        lstokres->AddItem(QString::fromUtf8(t));
    lstokres->SetVisible(false);
    zakladki->SetTab(2);

    chkplatnikvat->onClick = [this] { dependentControls(); };
    chkfizyczna->onClick = [this] { dependentControls(); };
    cmdzmien->onClick = [this] { BlokujEdycje(false); };
    cmdanuluj->onClick = [this] {
        BlokujEdycje(true);
        PokazDaneFirmy();
    };
    cmdok->onClick = [this] { cmdok_Click(); };
    cmdkoniec->onClick = [this] { Unload(); };
    cmdpomoc->onClick = [this] { common::ShowHelpTopic(this, QStringLiteral("frmFirmaDane")); };

    common::AttachFieldChecks(*this);
    for (forms::TextBox *b : {txtkod, txtpesel})
        common::FilterBoxKeys(*b, common::KeysCode);
    txtkod->onLostFocus = [this] { common::CheckPostalCodeBox(*txtkod); };
    txtpesel->onLostFocus = [this] { common::CheckPeselBox(*txtpesel); };
    for (const char *n : {"txtprzedstawiciel", "txttelex", "txtforma_prawna", "txtmiejsceurodzenia"})
        ctl<forms::TextBox>(QString::fromLatin1(n))->onLostFocus = [this] { nextPage(); };
    txtdatarozpoczecia->onLostFocus = [this] {
        if (common::CheckDateBox(*txtdatarozpoczecia))
            nextPage();
    };
}

void frmFirmaDane::Form_Load()
{
    common::CenterInMainWindow(*this, 9255, 4920);
    common::SetButtonCaptions(*this, false);
    lstokres->SetListIndex(0);
    PokazDaneFirmy();
    BlokujEdycje(true);
    dependentControls();
    common::SetBusyCursor(-1);
}

void frmFirmaDane::Form_KeyDown(int &keyCode, int)
{
    keyCode = common::HandleFunctionKeys(*this, keyCode, 4);
}

void frmFirmaDane::Form_KeyPress(int &keyAscii)
{
    if (keyAscii == forms::vbKeyReturn)
        keyAscii = common::EnterToNextControl(*this);
}

void frmFirmaDane::nextPage()
{
    if (zakladki->Tab() + 1 < 5)
        zakladki->SetTab(zakladki->Tab() + 1);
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

void frmFirmaDane::PokazDaneFirmy()
{
    dao::Recordset rs;
    try {
        rs = common::CompanyDb.OpenRecordset(QStringLiteral("SELECT * FROM firma"), dao::dbOpenSnapshot);
    } catch (const vb::VbError &) {
        return;
    }
    if (rs.EOF())
        return;
    const dao::Fields fields = rs.Fields();
    for (const Box &b : kBoxes) {
        QString column = QString::fromLatin1(b.column);
        if (!fields.Contains(column))
            continue;
        vb::Variant v = rs[column].Value();
        if (const char *old = legacyColumn(column); old && (v.isNull() || v.toString().isEmpty()) &&
                                                    fields.Contains(QString::fromLatin1(old)))
            v = rs[old].Value();
        if (v.isNull())
            continue;
        forms::TextBox *box = ctl<forms::TextBox>(QString::fromLatin1(b.name));
        box->SetText(b.date ? common::FormatDate(v) : v.toString());
    }
    const vb::Variant vat = rs["PLATNIK_VAT"].Value();
    if (!vat.isNull())
        chkplatnikvat->SetValue(vat.toBool() ? forms::vbChecked : forms::vbUnchecked);
    const vb::Variant person = rs["PRAWNA_FIZYCZNA"].Value();
    if (!person.isNull())
        chkfizyczna->SetValue(person.toBool() ? forms::vbChecked : forms::vbUnchecked);
    const vb::Variant okres = rs["OKRES"].Value();
    const int o = okres.isNull() ? 0 : okres.toInt();
    lstokres->SetListIndex(o >= 0 && o < lstokres->ListCount() ? o : 0);
    rs.Close();
    dependentControls();
}

void frmFirmaDane::BlokujEdycje(bool locked)
{
    for (int i = 0; i < 5; ++i)
        Kartka[i].SetEnabled(!locked);
    cmdzmien->SetEnabled(locked);
    cmdok->SetEnabled(!locked);
    cmdanuluj->SetEnabled(!locked);
    try {
        if (locked)
            zakladki->SetFocus();
        else if (txtnazwa->CanTakeFocus())
            txtnazwa->SetFocus();
    } catch (const vb::VbError &) {
    }
}

void frmFirmaDane::cmdok_Click()
{
    if (!cmdok->Enabled())
        return;
    if (ZapiszDaneFirmy()) {
        if (CompanyHooks().loadFirma)
            CompanyHooks().loadFirma();
        BlokujEdycje(true);
    }
}

bool frmFirmaDane::ZapiszDaneFirmy()
{
    if (common::CheckFormFields(*this))
        return false;
    if (common::CheckRequired({txtnazwa}))
        return false;

    dao::Database &db = common::CompanyDb;
    dao::Recordset rs;
    db.BeginTrans();
    try {
        rs = db.OpenRecordset(QStringLiteral("SELECT * FROM firma"), dao::dbOpenDynaset);
        if (rs.EOF())
            rs.AddNew();
        else
            rs.Edit();
        const dao::Fields fields = rs.Fields();
        for (const Box &b : kBoxes) {
            const QString column = QString::fromLatin1(b.column);
            if (!fields.Contains(column))
                continue;
            const QString text = ctl<forms::TextBox>(QString::fromLatin1(b.name))->Text();
            if (b.date) {
                // An empty date box keeps the stored date.
                if (text.trimmed().isEmpty())
                    continue;
                vb::Date d;
                vb::locale::parseDate(text.trimmed(), d);
                rs[column] = d;
            } else {
                rs[column] = textValue(rs[column], text);
            }
        }
        rs["PLATNIK_VAT"] = common::IntToBool(std::int16_t(chkplatnikvat->Value()));
        rs["PRAWNA_FIZYCZNA"] = common::IntToBool(std::int16_t(chkfizyczna->Value()));
        rs["OKRES"] = std::int16_t(std::max(0, lstokres->ListIndex()));
        rs.Update();
        rs.Close();
        db.CommitTrans();
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        common::AbandonSave(db, rs);
        common::ShowTrappedError(error);
        return false;
    }
    try {
        const QString name = txtnazwa->Text().trimmed();
        if (CompanyHooks().renameCompany)
            CompanyHooks().renameCompany(db.Name(), name);
    } catch (...) {
        // The company list keeps its old name; the row itself is stored.
    }
    return true;
}

} // namespace lidrano
