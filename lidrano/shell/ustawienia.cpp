#include "lidrano/shell/ustawienia.h"
#include "common/dbhelpers.h"
#include "common/fieldcheck.h"
#include "common/formhelpers.h"
#include "common/messages.h"
#include "common/partnerprograms.h"
#include "common/programstate.h"
#include "common/settings.h"
#include "common/strings.h"
#include "lidrano/shell/firmaokna.h"
#include "platform/forms/dialogs.h"
#include "platform/printer/printer.h"
#include "platform/registry/registry.h"
#include "platform/vb/locale.h"
#include <QDir>
#include <QFileInfo>

namespace lidrano {

using forms::Kind;

namespace {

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
int checkValue(const vb::Variant &v) { return !v.isNull() && v.toLong() == 1 ? forms::vbChecked : forms::vbUnchecked; }
void setIndex(forms::ComboBox *c, int i) { c->SetListIndex(i >= 0 && i < c->ListCount() ? i : (c->ListCount() ? 0 : -1)); }
bool loadedOnce = false;
// An empty box is stored as an empty text where the column takes one, else as Null.
vb::Variant textValue(const dao::Field &f, const QString &text)
{
    if (!text.isEmpty())
        return text;
    return f.AllowZeroLength() ? vb::Variant(QString()) : vb::Variant(vb::Null);
}

} // namespace

PrintSettings &PrintSettingsState()
{
    static PrintSettings s;
    if (!loadedOnce) {
        loadedOnce = true;
        ReloadPrintSettings();
    }
    return s;
}

void ReloadPrintSettings()
{
    loadedOnce = true;
    PrintSettings &s = PrintSettingsState();
    s.WydrukCel = loadInt(QStringLiteral("DrukujNa"), 0);
    s.FontPodglad = load(QStringLiteral("FontPodglad"));
    s.FontDruk = load(QStringLiteral("FontDruk"));
    s.MarginesDruku = {loadInt(QStringLiteral("DodLewyMarginesDruku"), 0), loadInt(QStringLiteral("DodGornyMarginesDruku"), 0)};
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

    cmdzmien->onClick = [this] { LockSettings(false); };
    cmdok->onClick = [this] {
        if (SaveSettings())
            LockSettings(true);
    };
    cmdanuluj->onClick = [this] {
        LockSettings(true);
        ShowSettings();
    };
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

void frmUstawienia::Form_Load()
{
    common::CenterInMainWindow(*this, 7140, 5565);
    common::SetButtonCaptions(*this, false);
    ShowSettings();
    LockSettings(true);
    common::SetBusyCursor(-1);
}

void frmUstawienia::LockSettings(bool locked)
{
    cmdzmien->SetEnabled(locked);
    for (int i = 0; i < 3; ++i)
        kartka[i].SetEnabled(!locked);
    cmdok->SetEnabled(!locked);
    cmdanuluj->SetEnabled(!locked);
}

void frmUstawienia::ShowSettings()
{
    const PrintSettings &ps = PrintSettingsState();
    setIndex(lstdrukna, ps.WydrukCel == 2 ? 0 : ps.WydrukCel);
    txtFont[0].SetText(ps.FontPodglad);
    txtFont[1].SetText(ps.FontDruk);
    txtFont[2].SetText(common::ListFont);
    txtDataDzis->SetText(common::FormatDate(common::WorkDate));
    txtMargin[0].SetText(QString::number(ps.MarginesDruku[0]));
    txtMargin[1].SetText(QString::number(ps.MarginesDruku[1]));
    try {
        dao::Recordset rs = common::CompanyDb.OpenRecordset(QStringLiteral("tParametry"), dao::dbOpenTable);
        if (!rs.EOF()) {
            chkObroty->SetValue(checkValue(rs["OBROTY"].Value()));
            chkAkcyza->SetValue(checkValue(rs["AKCYZA"].Value()));
            chkKsiega->SetValue(checkValue(rs["KSIEGA"].Value()));
            chkVAT->SetValue(checkValue(rs["VAT"].Value()));
            const QString dm = common::NullToEmpty(rs["Baza_Domelta"].Value());
            const QString vs = common::NullToEmpty(rs["Baza_Vostira"].Value());
            txtServerPath[0].SetText(dm.isEmpty() ? common::DefaultDomeltaDatabase() : dm);
            txtServerPath[1].SetText(vs.isEmpty() ? common::DefaultVostiraDatabase() : vs);
            chkServery[0].SetValue(checkValue(rs["Wystaw_Domelta"].Value()));
            chkServery[1].SetValue(checkValue(rs["Wystaw_Vostira"].Value()));
            txtKatalogJPK->SetText(common::NullToEmpty(rs["KatalogJPK"].Value()));
        }
        rs.Close();
    } catch (...) {
        common::ShowTrappedError();
    }
    chkNowaKsiega->SetValue(forms::vbChecked);
    chkUbruttowienieZ->SetValue(loadInt(QStringLiteral("UbruttowienieZ"), 1) == 1 ? forms::vbChecked : forms::vbUnchecked);
    setIndex(lstCalaSprzedaz, loadInt(QStringLiteral("CalaSprzedaz"), 1));
    chkDrukZer->SetValue(loadInt(QStringLiteral("DrukZer"), 1) == 1 ? forms::vbChecked : forms::vbUnchecked);
    setIndex(lst_stawki_ryczaltu, loadInt(QStringLiteral("RyczaltStawka"), 1));
    FillPrinterList();
}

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

bool frmUstawienia::SaveSettings()
{
    // Everything typed is checked before anything is stored.
    vb::Date workDate;
    const QString dateText = txtDataDzis->Text().trimmed();
    if (dateText.isEmpty() || !vb::locale::parseDate(dateText, workDate)) {
        const common::FieldVerdict v = common::CheckDateText(dateText.isEmpty() ? QStringLiteral("?") : dateText);
        forms::MsgBox(v.message, forms::vbExclamation, v.title);
        common::SelectAllText(*txtDataDzis);
        return false;
    }
    std::array<int, 2> margins{};
    for (int i = 0; i < 2; ++i) {
        bool ok = false;
        margins[i] = txtMargin[i].Text().trimmed().toInt(&ok);
        if (!ok) {
            const common::FieldVerdict v = common::CheckIntegerText(txtMargin[i].Text().trimmed().isEmpty()
                                                                        ? QStringLiteral("?")
                                                                        : txtMargin[i].Text());
            forms::MsgBox(v.message, forms::vbExclamation, v.title);
            common::SelectAllText(txtMargin[i]);
            return false;
        }
    }
    const QString jpk = txtKatalogJPK->Text().trimmed();
    if (!jpk.isEmpty() && !QFileInfo(jpk).isDir()) {
        if (!QDir().mkdir(jpk)) {
            forms::MsgBox(QStringLiteral("Nie można utworzyć katalogu ") + jpk, forms::vbExclamation,
                          common::LoadResString(51));
            return false;
        }
    }

    dao::Database &db = common::CompanyDb;
    dao::Recordset rs;
    db.BeginTrans();
    try {
        rs = db.OpenRecordset(QStringLiteral("tParametry"), dao::dbOpenTable);
        if (rs.EOF())
            rs.AddNew();
        else
            rs.Edit();
        rs["OBROTY"] = std::int16_t(chkObroty->Value());
        rs["AKCYZA"] = std::int16_t(chkAkcyza->Value());
        rs["KSIEGA"] = std::int16_t(chkKsiega->Value());
        rs["VAT"] = std::int16_t(chkVAT->Value());
        rs["Baza_Domelta"] = textValue(rs["Baza_Domelta"], txtServerPath[0].Text());
        rs["Baza_Vostira"] = textValue(rs["Baza_Vostira"], txtServerPath[1].Text());
        rs["Wystaw_Domelta"] = std::int16_t(chkServery[0].Value());
        rs["Wystaw_Vostira"] = std::int16_t(chkServery[1].Value());
        rs["KatalogJPK"] = textValue(rs["KatalogJPK"], txtKatalogJPK->Text());
        rs.Update();
        rs.Close();
        db.CommitTrans();
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        common::AbandonSave(db, rs);
        common::ShowTrappedError(error);
        return false;
    }
    common::JpkFolder = txtKatalogJPK->Text();
    common::ObrotyFlag = std::int16_t(chkObroty->Value());
    common::AkcyzaFlag = std::int16_t(chkAkcyza->Value());
    common::KsiegaFlag = std::int16_t(chkKsiega->Value());
    common::VatFlag = std::int16_t(chkVAT->Value());
    common::NewKsiegaLayout = std::int16_t(chkNowaKsiega->Value());
    common::ListFont = txtFont[2].Text();
    common::WorkDate = workDate;

    PrintSettings &ps = PrintSettingsState();
    ps.WydrukCel = std::max(0, lstdrukna->ListIndex());
    ps.FontPodglad = txtFont[0].Text();
    ps.FontDruk = txtFont[1].Text();
    ps.MarginesDruku = margins;
    try {
        save(QStringLiteral("DrukujNa"), ps.WydrukCel);
        save(QStringLiteral("FontPodglad"), ps.FontPodglad);
        save(QStringLiteral("FontDruk"), ps.FontDruk);
        save(QStringLiteral("FontLista"), common::ListFont);
        save(QStringLiteral("UbruttowienieZ"), chkUbruttowienieZ->Value());
        save(QStringLiteral("CalaSprzedaz"), std::max(0, lstCalaSprzedaz->ListIndex()));
        save(QStringLiteral("DrukZer"), chkDrukZer->Value());
        save(QStringLiteral("MsgNauka"), chknauka->Value());
        save(QStringLiteral("DodLewyMarginesDruku"), margins[0]);
        save(QStringLiteral("DodGornyMarginesDruku"), margins[1]);
        if (lstDrukarki->ListIndex() >= 0) {
            save(QStringLiteral("Drukarka"), lstDrukarki->Text());
            printer::SetCurrentPrinter(lstDrukarki->Text());
        }
        save(QStringLiteral("katalogjpk"), txtKatalogJPK->Text());
        save(QStringLiteral("RyczaltStawka"), std::max(0, lst_stawki_ryczaltu->ListIndex()));
    } catch (...) {
        common::ShowTrappedError();
        return false;
    }
    return true;
}

} // namespace lidrano
