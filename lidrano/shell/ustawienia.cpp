#include "lidrano/shell/ustawienia.h"
#include "common/dbhelpers.h"
#include "common/fieldcheck.h"
#include "common/formhelpers.h"
#include "common/messages.h"
#include "common/print/session.h"
#include "common/programstate.h"
#include "common/recordeditor.h"
#include "common/session.h"
#include "common/settings.h"
#include "common/strings.h"
#include "common/windowsetup.h"
#include "lidrano/books/bookssession.h"
#include "lidrano/books/partners.h"
#include "lidrano/shell/firmaokna.h"
#include "platform/forms/dialogs.h"
#include "platform/printer/printer.h"
#include "platform/registry/registry.h"
#include "platform/vb/locale.h"
#include "platform/vb/vbfunc.h"
#include <QDir>
#include <QFileInfo>

namespace lidrano {

using forms::Kind;

namespace {

using common::FieldKind;

QString app() { return common::CurrentProgram().registryApp; }
QString load(const QString &key, const vb::Variant &def = vb::Variant())
{
    return vb::GetSetting(app(), QString::fromLatin1(common::LoadSection), key, def);
}
void save(const QString &key, const vb::Variant &v) { vb::SaveSetting(app(), QString::fromLatin1(common::LoadSection), key, v); }
int loadInt(const QString &key, int def)
{
    bool ok = false;
    const int v = load(key, def).trimmed().toInt(&ok);
    return ok ? v : def;
}

// The columns of tParametry come first: the save writes those kParametry rows to the table.
const common::FieldBinding kUstawieniaFields[] = {
    {.control = "chkObroty", .column = "OBROTY", .kind = FieldKind::Check},
    {.control = "chkAkcyza", .column = "AKCYZA", .kind = FieldKind::Check},
    {.control = "chkKsiega", .column = "KSIEGA", .kind = FieldKind::Check},
    {.control = "chkVAT", .column = "VAT", .kind = FieldKind::Check},
    {.control = "txtServerPath", .column = "Baza_Domelta", .index = 0},
    {.control = "txtServerPath", .column = "Baza_Vostira", .index = 1},
    {.control = "chkServery", .column = "Wystaw_Domelta", .kind = FieldKind::Check, .index = 0},
    {.control = "chkServery", .column = "Wystaw_Vostira", .kind = FieldKind::Check, .index = 1},
    {.control = "txtKatalogJPK", .column = "KatalogJPK"},
    {.control = "lstdrukna", .column = "DrukujNa", .kind = FieldKind::ListIndex},
    {.control = "txtFont", .column = "FontPodglad", .index = 0},
    {.control = "txtFont", .column = "FontDruk", .index = 1},
    {.control = "txtFont", .column = "FontLista", .index = 2},
    {.control = "txtMargin", .column = "DodLewyMarginesDruku", .kind = FieldKind::Integer, .index = 0},
    {.control = "txtMargin", .column = "DodGornyMarginesDruku", .kind = FieldKind::Integer, .index = 1},
    {.control = "txtDataDzis", .column = "WorkDate", .kind = FieldKind::Date, .required = true},
    {.control = "lstCalaSprzedaz", .column = "CalaSprzedaz", .kind = FieldKind::ListIndex},
    {.control = "chkUbruttowienieZ", .column = "UbruttowienieZ", .kind = FieldKind::Check},
    {.control = "chkDrukZer", .column = "DrukZer", .kind = FieldKind::Check},
    {.control = "chkNowaKsiega", .column = "NowaKsiega", .kind = FieldKind::Check},
    {.control = "lst_stawki_ryczaltu", .column = "RyczaltStawka", .kind = FieldKind::ListIndex},
    {.control = "chknauka", .column = "MsgNauka", .kind = FieldKind::Check},
};
constexpr size_t kParametry = 9;
const common::FieldTable kParametryFields = common::FieldTable(kUstawieniaFields).first(kParametry);

const char *const kPaths[] = {"Baza_Domelta", "Baza_Vostira", "KatalogJPK"};

} // namespace

common::FieldTable UstawieniaFields() { return kUstawieniaFields; }

common::Record LoadUstawienia()
{
    common::Record r;
    const common::PrintSettings &ps = common::print::Session();
    r.set(QStringLiteral("DrukujNa"), ps.WydrukCel == 2 ? 0 : ps.WydrukCel);
    r.set(QStringLiteral("FontPodglad"), ps.FontPodglad);
    r.set(QStringLiteral("FontDruk"), ps.FontDruk);
    r.set(QStringLiteral("FontLista"), common::ListFont);
    r.set(QStringLiteral("DodLewyMarginesDruku"), ps.MarginesDruku[0]);
    r.set(QStringLiteral("DodGornyMarginesDruku"), ps.MarginesDruku[1]);
    r.set(QStringLiteral("WorkDate"), common::WorkDate);
    dao::Recordset rs = common::CompanyDb.OpenRecordset(QStringLiteral("tParametry"), dao::dbOpenTable, dao::dbReadOnly);
    if (!rs.EOF()) {
        const common::Record stored = common::ReadRecord(rs, kParametryFields);
        for (const auto &[column, value] : stored.values())
            r.set(column, value);
    }
    rs.Close();
    // The partner programs' databases as they will be opened: an empty or default path shows
    // the partner's company that goes with this one (empty while the partner has none).
    r.set(QStringLiteral("Baza_Domelta"), PartnerDatabase(Partner::Domelta, r.text(QStringLiteral("Baza_Domelta")), OpenCompanyName()));
    r.set(QStringLiteral("Baza_Vostira"), PartnerDatabase(Partner::Vostira, r.text(QStringLiteral("Baza_Vostira")), OpenCompanyName()));
    r.set(QStringLiteral("KatalogJPK"), common::ResolveDataPath(r.text(QStringLiteral("KatalogJPK"))));
    // The new ledger layout is in force whenever the window shows its values.
    r.set(QStringLiteral("NowaKsiega"), 1);
    r.set(QStringLiteral("UbruttowienieZ"), loadInt(QStringLiteral("UbruttowienieZ"), 1) == 1 ? 1 : 0);
    r.set(QStringLiteral("CalaSprzedaz"), loadInt(QStringLiteral("CalaSprzedaz"), 1));
    r.set(QStringLiteral("DrukZer"), loadInt(QStringLiteral("DrukZer"), 1) == 1 ? 1 : 0);
    r.set(QStringLiteral("RyczaltStawka"), loadInt(QStringLiteral("RyczaltStawka"), 1));
    r.set(QStringLiteral("MsgNauka"), 1);
    return r;
}

common::SaveResult SaveUstawienia(common::Record values)
{
    // Everything typed is checked before anything is stored.
    if (common::SaveResult checked = common::PrepareRecord(kUstawieniaFields, values); !checked.ok)
        return checked;
    const QString jpk = values.text(QStringLiteral("KatalogJPK")).trimmed();
    if (!jpk.isEmpty()) {
        const QString folder = common::ResolveDataPath(jpk);
        if (!QFileInfo(folder).isDir() && !QDir().mkdir(folder))
            return common::SaveResult::Refused(QStringLiteral("KatalogJPK"), QStringLiteral("Nie można utworzyć katalogu ") + folder,
                                               common::LoadResString(common::res::TitleError));
    }
    for (const char *path : kPaths)
        values.set(QString::fromLatin1(path), common::DataRelativePath(values.text(QString::fromLatin1(path))));

    if (common::SaveResult written = common::WriteOnlyRow(QStringLiteral("tParametry"), kParametryFields, values); !written.ok)
        return written;

    // The values in force from now on. KeepsKsiega and IsVatPayer follow at the next opening.
    BooksSession &s = Books();
    common::PrintSettings &print = common::print::Session();
    s.JpkFolder = common::ResolveDataPath(values.text(QStringLiteral("KatalogJPK")));
    s.VostiraDatabase = common::ResolveDataPath(values.text(QStringLiteral("Baza_Vostira")));
    s.DomeltaDatabase = common::ResolveDataPath(values.text(QStringLiteral("Baza_Domelta")));
    s.ObrotyFlag = std::int16_t(values.number(QStringLiteral("OBROTY")));
    s.AkcyzaFlag = std::int16_t(values.number(QStringLiteral("AKCYZA")));
    s.KsiegaFlag = std::int16_t(values.number(QStringLiteral("KSIEGA")));
    s.VatFlag = std::int16_t(values.number(QStringLiteral("VAT")));
    print.WydrukCel = std::int16_t(values.number(QStringLiteral("DrukujNa")));
    print.FontPodglad = values.text(QStringLiteral("FontPodglad"));
    print.FontDruk = values.text(QStringLiteral("FontDruk"));
    print.MarginesDruku = {values.number(QStringLiteral("DodLewyMarginesDruku")),
                             values.number(QStringLiteral("DodGornyMarginesDruku"))};
    lidrano::NewKsiegaLayout = std::int16_t(values.number(QStringLiteral("NowaKsiega")));
    common::ListFont = values.text(QStringLiteral("FontLista"));
    common::WorkDate = vb::CDate(values.value(QStringLiteral("WorkDate")));
    try {
        common::WritePrintSettings(print);
        save(QStringLiteral("FontLista"), common::ListFont);
        for (const char *key : {"UbruttowienieZ", "CalaSprzedaz", "DrukZer", "MsgNauka", "RyczaltStawka"})
            save(QString::fromLatin1(key), values.number(QString::fromLatin1(key)));
        const QString printerName = values.text(QStringLiteral("Drukarka"));
        if (!printerName.isEmpty()) {
            // Kept by its name, so that a new order of the printers finds it again.
            save(QStringLiteral("Drukarka"), printerName);
            printer::SetCurrentPrinter(printerName);
        }
        save(QStringLiteral("katalogjpk"), values.text(QStringLiteral("KatalogJPK")));
    } catch (...) {
        return common::SaveResult::Failed();
    }
    return common::SaveResult::Saved();
}

frmUstawienia::frmUstawienia() : Form(QStringLiteral("frmUstawienia"))
{
    SetMDIChild(true);
    SetMaxButton(false);
    createControls({
        {Kind::SSTab, "SSTab1", -1, "Wydruki|Inne|Vostira,Domelta", 60, 60, 5580, 5040},
        {Kind::Frame, "kartka", 0, "", 60, 400, 5460, 4000, 0, "", "SSTab1:0"},
        {Kind::Label, "Label1", -1, "Drukować na:", 120, 270, 1600, 255, 0, "", "kartka(0)"},
        {Kind::ComboBox, "lstdrukna", -1, "", 1800, 240, 1800, 315, 0, "", "kartka(0)"},
        {Kind::Label, "Label2", 0, "Czcionka podglądu:", 120, 690, 1600, 255, 0, "", "kartka(0)"},
        {Kind::TextBox, "txtFont", 0, "", 1800, 660, 2400, 285, 0, "", "kartka(0)"},
        {Kind::CommandButton, "cmdZmienFont", 0, "Zmień", 4300, 630, 1000, 345, 0, "", "kartka(0)"},
        {Kind::Label, "Label2", 1, "Czcionka wydruku:", 120, 1110, 1600, 255, 0, "", "kartka(0)"},
        {Kind::TextBox, "txtFont", 1, "", 1800, 1080, 2400, 285, 0, "", "kartka(0)"},
        {Kind::CommandButton, "cmdZmienFont", 1, "Zmień", 4300, 1050, 1000, 345, 0, "", "kartka(0)"},
        {Kind::Label, "Label2", 2, "Czcionka list:", 120, 1530, 1600, 255, 0, "", "kartka(0)"},
        {Kind::TextBox, "txtFont", 2, "", 1800, 1500, 2400, 285, 0, "", "kartka(0)"},
        {Kind::CommandButton, "cmdZmienFont", 2, "Zmień", 4300, 1470, 1000, 345, 0, "", "kartka(0)"},
        {Kind::Frame, "Frame1", -1, "Dodatkowe marginesy przy wydrukach:", 120, 1920, 5200, 660, 0, "", "kartka(0)"},
        {Kind::Label, "Label3", 0, "Lewy:", 120, 300, 600, 255, 0, "", "Frame1"},
        {Kind::TextBox, "txtMargin", 0, "", 760, 270, 600, 285, 0, "int", "Frame1"},
        {Kind::Label, "Label3", 1, "Górny:", 1600, 300, 600, 255, 0, "", "Frame1"},
        {Kind::TextBox, "txtMargin", 1, "", 2240, 270, 600, 285, 0, "int", "Frame1"},
        {Kind::Label, "Label4", -1, "Drukarka:", 120, 2730, 1600, 255, 0, "", "kartka(0)"},
        {Kind::ComboBox, "lstDrukarki", -1, "", 1800, 2700, 3500, 315, 0, "", "kartka(0)"},
        {Kind::CommandButton, "cmdporzadkuj", -1, "Porządkuj bazę", 120, 4500, 1800, 375, 0, "", "SSTab1:0"},
        {Kind::Frame, "kartka", 1, "", 60, 400, 5460, 4560, 0, "", "SSTab1:1"},
        {Kind::Label, "Label5", -1, "Data \"Dziś\":", 120, 270, 1600, 255, 0, "", "kartka(1)"},
        {Kind::TextBox, "txtDataDzis", -1, "", 1800, 240, 1300, 285, 10, "data", "kartka(1)"},
        {Kind::CheckBox, "chkObroty", -1, "Podział obrotów", 120, 660, 2500, 255, 0, "", "kartka(1)"},
        {Kind::CheckBox, "chkAkcyza", -1, "Ewidencja akcyzy", 2700, 660, 2500, 255, 0, "", "kartka(1)"},
        {Kind::CheckBox, "chkKsiega", -1, "Lidrano", 120, 960, 2500, 255, 0, "", "kartka(1)"},
        {Kind::CheckBox, "chkVAT", -1, "Ewidencje VAT", 2700, 960, 2500, 255, 0, "", "kartka(1)"},
        {Kind::Label, "Label6", -1, "Do struktury zakupów brana jest:", 120, 1290, 3000, 255, 0, "", "kartka(1)"},
        {Kind::ComboBox, "lstCalaSprzedaz", -1, "", 120, 1560, 3200, 315, 0, "", "kartka(1)"},
        {Kind::CheckBox, "chkUbruttowienieZ", -1, "Ubruttawiać zakupy nie odliczone", 120, 1980, 4500, 255, 0, "", "kartka(1)"},
        {Kind::CheckBox, "chkDrukZer", -1, "Drukować \"0\" w tabulogramach", 120, 2280, 4500, 255, 0, "", "kartka(1)"},
        {Kind::CheckBox, "chkNowaKsiega", -1, "Nowy wzór księgi - obowiązuje od 08.04.2016r.", 120, 2580, 5000, 255, 0, "", "kartka(1)"},
        {Kind::Label, "Label7", -1, "Domyślna stawka ryczałtu - import", 120, 2910, 3000, 255, 0, "", "kartka(1)"},
        {Kind::ComboBox, "lst_stawki_ryczaltu", -1, "", 3200, 2880, 1200, 315, 0, "", "kartka(1)"},
        {Kind::Label, "Label8", -1, "Katalog w którym są zapisywanie pliki JPK:", 120, 3330, 5000, 255, 0, "", "kartka(1)"},
        {Kind::TextBox, "txtKatalogJPK", -1, "", 120, 3600, 5200, 285, 0, "", "kartka(1)"},
        {Kind::CheckBox, "Check1", -1, "Terminy płatności", 120, 4000, 2000, 255, 0, "", "kartka(1)"},
        {Kind::CheckBox, "chknauka", -1, "Tryb nauki (pokazywanie komunikatów)", 2200, 4000, 3200, 255, 0, "", "kartka(1)"},
        {Kind::Frame, "kartka", 2, "Zewnętrzna Domelta i Vostira:", 60, 400, 5460, 3000, 0, "", "SSTab1:2"},
        {Kind::CheckBox, "chkServery", 0, "Wystawiać dokumenty płatności", 120, 300, 4000, 255, 0, "", "kartka(2)"},
        {Kind::Label, "Label9", 0, "Ścieżka dostępu do bazy danych w programie Domelta", 120, 630, 5000, 255, 0, "", "kartka(2)"},
        {Kind::TextBox, "txtServerPath", 0, "", 120, 900, 5200, 285, 255, "", "kartka(2)"},
        {Kind::CheckBox, "chkServery", 1, "Wystawiać przelewy", 120, 1380, 4000, 255, 0, "", "kartka(2)"},
        {Kind::Label, "Label9", 1, "Ścieżka dostępu do bazy danych w programie Vostira", 120, 1710, 5000, 255, 0, "", "kartka(2)"},
        {Kind::TextBox, "txtServerPath", 1, "", 120, 1980, 5200, 285, 255, "", "kartka(2)"},
        {Kind::CommandButton, "cmdzmien", -1, "", 5760, 120, 1215, 375},
        {Kind::CommandButton, "cmdok", -1, "", 5760, 600, 1215, 375},
        {Kind::CommandButton, "cmdanuluj", -1, "", 5760, 1080, 1215, 375},
        {Kind::CommandButton, "cmdpomoc", -1, "", 5760, 1560, 1215, 375},
        {Kind::CommandButton, "cmdkoniec", -1, "", 5760, 2040, 1215, 375},
    });
    SetCaption(QStringLiteral("Ustawienia"));
    bind(SSTab1, QStringLiteral("SSTab1"));
    bind(kartka, QStringLiteral("kartka"));
    bind(lstdrukna, QStringLiteral("lstdrukna"));
    bind(lstDrukarki, QStringLiteral("lstDrukarki"));
    bind(lstCalaSprzedaz, QStringLiteral("lstCalaSprzedaz"));
    bind(lst_stawki_ryczaltu, QStringLiteral("lst_stawki_ryczaltu"));
    bind(txtFont, QStringLiteral("txtFont"));
    bind(txtMargin, QStringLiteral("txtMargin"));
    bind(txtServerPath, QStringLiteral("txtServerPath"));
    bind(cmdZmienFont, QStringLiteral("cmdZmienFont"));
    bind(chkServery, QStringLiteral("chkServery"));
    bind(txtDataDzis, QStringLiteral("txtDataDzis"));
    bind(txtKatalogJPK, QStringLiteral("txtKatalogJPK"));
    bind(chkObroty, QStringLiteral("chkObroty"));
    bind(chkAkcyza, QStringLiteral("chkAkcyza"));
    bind(chkKsiega, QStringLiteral("chkKsiega"));
    bind(chkVAT, QStringLiteral("chkVAT"));
    bind(chkUbruttowienieZ, QStringLiteral("chkUbruttowienieZ"));
    bind(chkDrukZer, QStringLiteral("chkDrukZer"));
    bind(chkNowaKsiega, QStringLiteral("chkNowaKsiega"));
    bind(chknauka, QStringLiteral("chknauka"));
    bind(Check1, QStringLiteral("Check1"));
    bind(cmdzmien, QStringLiteral("cmdzmien"));
    bind(cmdok, QStringLiteral("cmdok"));
    bind(cmdanuluj, QStringLiteral("cmdanuluj"));
    bind(cmdpomoc, QStringLiteral("cmdpomoc"));
    bind(cmdkoniec, QStringLiteral("cmdkoniec"));
    bind(cmdporzadkuj, QStringLiteral("cmdporzadkuj"));
    cmdanuluj->SetCancel(true);
    Check1->SetVisible(false);
    chknauka->SetVisible(false);
    chknauka->SetValue(forms::vbChecked);
    for (forms::ComboBox *c : {lstdrukna, lstDrukarki, lstCalaSprzedaz, lst_stawki_ryczaltu})
        c->SetStyle(forms::vbComboDropdownList);
    lstdrukna->AddItem(QStringLiteral("Drukarce"));
    lstdrukna->AddItem(QStringLiteral("Ekranie"));
    lstCalaSprzedaz->AddItem(QStringLiteral("Tylko sprzedaż bezrachunkowa"));
    lstCalaSprzedaz->AddItem(QStringLiteral("Cała sprzedaż"));
    for (const char *s : {"3 %", "5,5 %", "8,5 %", "10 %", "12 %", "12,5 %", "14 %", "15 %", "17 %"})
        lst_stawki_ryczaltu->AddItem(QString::fromUtf8(s));
    SSTab1->SetTab(1);
    common::AttachFieldChecks(*txtDataDzis);
    for (int i = 0; i < 2; ++i)
        common::AttachFieldChecks(txtMargin[i]);

    std::vector<forms::Control *> pages;
    for (int i = 0; i < 3; ++i)
        pages.push_back(&kartka[i]);
    using common::RecordEditor;
    editor_ = std::make_unique<RecordEditor>(
        *this, kUstawieniaFields, RecordEditor::Controls{.panels = pages, .firstField = txtDataDzis, .browseFocus = SSTab1},
        RecordEditor::Data{
            .load =
                [this](std::int32_t) {
                    FillPrinterList();
                    return LoadUstawienia();
                },
            .save =
                [this](std::int32_t, const common::Record &r) {
                    common::Record values = r;
                    values.set(QStringLiteral("Drukarka"), lstDrukarki->ListIndex() >= 0 ? lstDrukarki->Text() : QString());
                    return SaveUstawienia(values);
                },
        });
    cmdkoniec->onClick = [this] { Unload(); };
    cmdpomoc->onClick = [this] { common::ShowHelpTopic(this, QStringLiteral("frmUstawienia")); };
    cmdZmienFont->onClick = [this](int i) {
        forms::FontChoice f;
        f.name = txtFont[i].Text();
        if (forms::Dialogs::chooseFont(f, 0x40002, QStringLiteral("Wybierz font")))
            txtFont[i].SetText(f.name);
    };
    cmdporzadkuj->onClick = [] {
        try {
            if (CompanyHooks().porzadkujBaze)
                CompanyHooks().porzadkujBaze();
            else
                common::CompanyDb.Execute(QStringLiteral("UPDATE twersja SET Wersja=180"), dao::dbFailOnError);
        } catch (...) {
            common::ShowTrappedError();
        }
    };
}

frmUstawienia::~frmUstawienia() = default;

void frmUstawienia::Form_Load()
{
    common::SetUpWindow(*this, {.size = {7140, 5565}, .captions = common::ButtonCaptions::Plain});
    editor_->Start();
    common::SetBusyCursor(-1);
}

void frmUstawienia::LockSettings(bool locked) { editor_->SetLocked(locked); }

void frmUstawienia::ShowSettings() { editor_->ShowSelected(); }

bool frmUstawienia::SaveSettings() { return editor_->Ok(); }

void frmUstawienia::FillPrinterList()
{
    lstDrukarki->Clear();
    const QList<printer::DeviceInfo> printers = printer::Printers();
    for (const printer::DeviceInfo &d : printers)
        lstDrukarki->AddItem(d.DeviceName);
    // The choice is kept by the printer's name; a number is the position an older version stored.
    const QString stored = load(QStringLiteral("Drukarka"));
    int n = -1;
    if (!stored.isEmpty()) {
        for (int i = 0; i < lstDrukarki->ListCount(); ++i)
            if (lstDrukarki->List(i).compare(stored, Qt::CaseInsensitive) == 0)
                n = i;
        bool isNumber = false;
        const int pos = stored.toInt(&isNumber);
        if (n < 0 && isNumber)
            n = pos >= 0 && pos < lstDrukarki->ListCount() ? pos : 0;
        if (n < 0)
            n = 0;
    }
    if (n < 0 || lstDrukarki->ListCount() == 0) {
        if (lstDrukarki->ListCount() == 0)
            return;
        const QString current = printer::CurrentPrinter().DeviceName();
        for (int i = 0; i < lstDrukarki->ListCount(); ++i)
            if (lstDrukarki->List(i) == current) {
                lstDrukarki->SetListIndex(i);
                return;
            }
        return;
    }
    lstDrukarki->SetListIndex(n);
    printer::SetCurrentPrinter(lstDrukarki->List(n));
}

} // namespace lidrano
