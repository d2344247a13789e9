#include "vostira/shell/frmglowna.h"

#include "common/about.h"
#include "components/uzytkownicy.h"
#include "common/companydata.h"
#include "common/formhelpers.h"
#include "common/login.h"
#include "common/mainframe.h"
#include "common/messages.h"
#include "common/programstate.h"
#include "common/session.h"
#include "common/settings.h"
#include "common/splash.h"
#include "platform/forms/menus.h"
#include "platform/registry/registry.h"
#include "platform/shell/shell.h"
#include "platform/vb/error.h"
#include "platform/vb/vbfunc.h"
#include "vostira/database/schema.h"
#include "vostira/shell/names.h"
#include "vostira/shell/company.h"
#include "vostira/shell/state.h"
#include "vostira/shell/ustawienia.h"
#include <QCoreApplication>
#include <QUrl>
#include <QDir>
#include <map>

namespace vostira {

using forms::Kind;

namespace {

std::map<QString, std::function<void()>> &windows()
{
    static std::map<QString, std::function<void()>> w;
    return w;
}

const forms::MenuRow MenuTree[] = {
    {0, "mnusystembar", -1, "System"},
    {1, "mnufirmatram", 0, "Nowa firma"},
    {1, "mnuopen", 1, "Otwórz firmę..."},
    {1, "mnufirmadane", -1, "Dane firmy", "", false},
    {1, "mnuImportWin", -1, "Import danych", "", false},
    {1, "mnuclosedb", -1, "Zamknij firmę"},
    {1, "mnusep1", -1, "-"},
    {1, "mnuochrona", -1, "Ochrona", "", false, false},
    {1, "mnuuser", -1, "Zmień użytkownika", "", false, false},
    {1, "mnusep2", -1, "-", "", false},
    {1, "mnukoniec", -1, "Koniec"},

    {0, "mnudokumentybar", -1, "Dokumenty", "", false},
    {1, "mnuprzelewy", 0, "Przelewy Bankowe"},
    {1, "mnuprzelewy", 1, "Bankowy dowód wpłaty"},
    {1, "mnuprzelewy", 2, "Przekaz pocztowy na konto"},
    {1, "mnuprzelewy", 3, "Przekaz imienny"},
    {1, "mnuprzelewy", 4, "Przelew na konto ZUS"},
    {1, "mnuprzelewy", 5, "Przelew za podatki"},
    {1, "mnusep3", -1, "-"},
    {1, "mnuzbior", -1, "Zbiorówka do przelewów"},
    {1, "mnusep4", -1, "-"},
    {1, "mnuzaplatyterm", -1, "Zapłaty terminowe"},
    {1, "mnusep5", -1, "-"},
    {1, "mnuimport", -1, "Import z pliku"},
    {1, "mnusep6", -1, "-"},
    {1, "mnuprzeglad", -1, "Przeglądanie/Korekta"},

    {0, "mnuraportybar", -1, "Raporty", "", false},
    {1, "mnuraporty", 0, "Lista Przelewów bankowych"},
    {1, "mnuraporty", 1, "Lista Bankowych dowodów wpłat"},
    {1, "mnuraporty", 2, "Lista Przekazów na konto"},
    {1, "mnuraporty", 3, "Lista Przekazów imiennych"},

    {0, "mnuslownikibar", -1, "Słowniki", "", false},
    {1, "mnukontrahenci", -1, "Kontrahenci"},
    {1, "mnuzaplat", -1, "Zapłaty terminowe"},

    {0, "mnuustawbar", -1, "Ustawienia", "", false},

    {0, "mnuoknabar", -1, "Okna", "", false, true, false, true},
    {1, "mnutoolbar", -1, "Toolbar", "", false},
    {1, "mnustatus", -1, "Status"},
    {1, "mnujednookno", -1, "Tylko jedno na raz", "", false},
    {1, "mnusep7", -1, "-"},
    {1, "mnuokno", 0, "Kaskada"},
    {1, "mnuokno", 1, "Uporządkuj ikony"},
    {1, "mnusep8", -1, "-"},
    {1, "mnucloseall", -1, "Zamknij wszystkie"},
    {1, "mnuminall", -1, "Zminimalizuj wszystkie"},

    {0, "mnupomocbar", -1, "Pomoc"},
    {1, "mnuspis", -1, "Spis treści"},
    {1, "mnuinternet", -1, "Internet"},
    {1, "mnuhotline", -1, "Gorąca linia"},
    {1, "mnusep9", -1, "-"},
    {1, "mnuo", -1, "Info"},
};

// The menus shown only while a company is open.
const char *const CompanyMenus[] = {"mnufirmadane", "mnudokumentybar", "mnuraportybar", "mnuslownikibar",
                                    "mnuustawbar",  "mnuoknabar",      "mnuImportWin"};

QString app() { return QString::fromLatin1(ProductApp); }
QString loadSection() { return QString::fromLatin1(common::LoadSection); }

bool readBool(const QString &key, bool def)
{
    try {
        return vb::CBool(vb::Variant(vb::GetSetting(app(), loadSection(), key, def ? QStringLiteral("True") : QStringLiteral("False"))));
    } catch (const vb::VbError &) {
        return def;
    }
}

} // namespace

void RegisterWindow(const QString &formName, std::function<void()> opener)
{
    windows()[formName.toLower()] = std::move(opener);
}

QStringList RegisteredWindows()
{
    QStringList names;
    for (const auto &[name, opener] : windows())
        names << name;
    return names;
}

bool OpenWindow(const QString &formName, const QString &caption)
{
    const auto it = windows().find(formName.toLower());
    if (it == windows().end()) {
        forms::MsgBox(QStringLiteral("Funkcja \"%1\" nie jest jeszcze dostępna w tej wersji programu.").arg(caption),
                      forms::vbInformation);
        return false;
    }
    it->second();
    return true;
}

frmglowna &frmglowna::Instance() { return forms::instance<frmglowna>(); }
bool frmglowna::IsLoadedNow() { return forms::instanceLoaded<frmglowna>(); }

QString frmglowna::RightsAreas() { return QStringLiteral("Admin,Dane firmy,Dokumenty,Raporty,Slowniki,Ustawienia"); }

QString frmglowna::ProgramFolder() { return QCoreApplication::applicationDirPath(); }

frmglowna::frmglowna() : MdiForm(QStringLiteral("frmglowna"))
{
    SetCaption(common::CurrentProgram().productName);
    // The client area is dark grey, as the picture panel that sits in it.
    SetBackColor(common::CurrentLook().panelColor);
    createMenus(MenuTree, int(std::size(MenuTree)));
    createControls({
        {Kind::PictureBox, "toolbar", -1, "", 0, 0, 12000, 555},
        {Kind::CommandButton, "Command1", -1, "", 60, 60, 435, 405, 0, "", "toolbar"},
        {Kind::TextBox, "txtpomoc", -1, "", 600, 120, 2000, 195, 0, "", "toolbar"},
        {Kind::StatusBar, "StatusBar", -1, "||", 0, 0, 12000, 285},
        {Kind::PictureBox, "status", -1, "", 0, 0, 12000, 300},
        {Kind::Label, "lblmsg", -1, "", 60, 30, 4500, 240, 0, "", "status"},
        {Kind::PictureBox, "picmsg", -1, "", 4680, 30, 3195, 195, 0, "", "status"},
        {Kind::Label, "lblidea", -1, "", 9000, 30, 2800, 240, 0, "", "status"},
        {Kind::CommonDialog, "cmdialog", -1, ""},
        {Kind::Timer, "zegar", -1, "", 0, 0, 0, 0, 500},
    });
    bind(toolbar, QStringLiteral("toolbar"));
    bind(Command1, QStringLiteral("Command1"));
    bind(txtpomoc, QStringLiteral("txtpomoc"));
    bind(StatusBar, QStringLiteral("StatusBar"));
    bind(status, QStringLiteral("status"));
    bind(lblmsg, QStringLiteral("lblmsg"));
    bind(picmsg, QStringLiteral("picmsg"));
    bind(lblidea, QStringLiteral("lblidea"));
    bind(cmdialog, QStringLiteral("cmdialog"));
    bind(zegar, QStringLiteral("zegar"));
    zegar->SetEnabled(false);
    zegar->onTimer = [this] { zegar_Timer(); };
    toolbar->SetAlign(forms::vbAlignTop);
    toolbar->SetVisible(false);
    txtpomoc->SetVisible(false);
    txtpomoc->SetLocked(true);
    StatusBar->SetAlign(forms::vbAlignBottom);
    StatusBar->Panels()(1).SetAutoSize(forms::Panel::sbrSpring);
    StatusBar->Panels()(2).SetWidth(2000);
    StatusBar->Panels()(3).SetWidth(3000);
    status->SetAlign(forms::vbAlignBottom);
    status->SetVisible(false);
    picmsg->SetVisible(false);
    hints_ = std::make_unique<common::MainWindowHints>(*this);
    bindCommands();
    endProcess_ = [] { QCoreApplication::exit(0); };
    // The child windows that its load opens centre themselves in it.
    common::SetMainWindow(this);
}

frmglowna::~frmglowna()
{
    if (common::MainWindow() == this)
        common::SetMainWindow(nullptr);
}

void frmglowna::bindCommands()
{
    const auto on = [this](const char *name, int index, std::function<void()> f) {
        menu(QString::fromLatin1(name), index)->onClick = std::move(f);
    };
    on("mnufirmatram", 0, [this] { mnufirmatram_Click(0); });
    on("mnuopen", 1, [this] { mnufirmatram_Click(1); });
    on("mnufirmadane", -1, [this] { openWindow(window::frmfirma, QStringLiteral("Dane firmy")); });
    on("mnuImportWin", -1, [this] { openWindow(window::frmImportFirm, QStringLiteral("Import danych")); });
    on("mnuclosedb", -1, [this] { mnuclosedb_Click(); });
    on("mnuochrona", -1, [this] { mnuochrona_Click(); });
    on("mnuuser", -1, [this] { mnuuser_Click(); });
    on("mnukoniec", -1, [this] { mnukoniec_Click(); });
    for (int i = 0; i <= 5; ++i)
        on("mnuprzelewy", i, [this, i] { mnuprzelewy_Click(i); });
    on("mnuzbior", -1, [this] { openWindow(window::frmZbiorowka, QStringLiteral("Zbiorówka do przelewów")); });
    on("mnuzaplatyterm", -1, [this] { openWindow(window::frmzap_term, QStringLiteral("Zapłaty terminowe")); });
    on("mnuimport", -1, [this] { openWindow(window::frmImport, QStringLiteral("Import z pliku")); });
    on("mnuprzeglad", -1, [this] { openWindow(window::frmprzegladanie, QStringLiteral("Przeglądanie/Korekta")); });
    for (int i = 0; i <= 3; ++i)
        on("mnuraporty", i, [this, i] {
            openWindow(window::ReportCriteria(i), menu(QStringLiteral("mnuraporty"), i)->Caption());
        });
    on("mnukontrahenci", -1, [this] { openWindow(window::frmKontrahenci, QStringLiteral("Kontrahenci")); });
    on("mnuzaplat", -1, [this] { openWindow(window::frmslzapl_term, QStringLiteral("Zapłaty terminowe")); });
    on("mnuustawbar", -1, [this] { openWindow(window::frmUstawienia, QStringLiteral("Ustawienia")); });
    on("mnutoolbar", -1, [this] { ToggleOption(QStringLiteral("mnutoolbar")); });
    on("mnustatus", -1, [this] { ToggleOption(QStringLiteral("mnustatus")); });
    on("mnujednookno", -1, [this] { ToggleOption(QStringLiteral("mnujednookno")); });
    on("mnuokno", 0, [this] { Arrange(forms::vbCascade); });
    on("mnuokno", 1, [this] { Arrange(forms::vbArrangeIcons); });
    on("mnucloseall", -1, [this] { mnucloseall_Click(); });
    on("mnuminall", -1, [this] { mnuminall_Click(); });
    on("mnuspis", -1, [this] { common::ShowHelpTopic(this, QStringLiteral("Spis")); });
    on("mnuinternet", -1, [this] { mnuinternet_Click(); });
    on("mnuhotline", -1, [this] { ShowOrActivate([]() -> forms::Form & { return common::frmhotline::Instance(); }); });
    on("mnuo", -1, [this] { ShowOrActivate([]() -> forms::Form & { return common::frmo::Instance(); }); });
}

QUrl InternetPage() { return QUrl(QStringLiteral("https://www.google.com/search?q=Vostira")); }

QString PageNotOpenedText(const QUrl &page)
{
    return QStringLiteral("Nie można otworzyć strony:\r\n%1\r\n\r\nNie znaleziono przeglądarki internetowej.")
        .arg(page.toDisplayString());
}

void frmglowna::mnuinternet_Click()
{
    const QUrl page = InternetPage();
    if (!shell::OpenUrl(page))
        forms::MsgBox(PageNotOpenedText(page), forms::vbOKOnly | forms::vbExclamation);
}

void frmglowna::openWindow(const QString &formName, const QString &caption) { OpenWindow(formName, caption); }

void frmglowna::ShowOrActivate(const std::function<forms::Form &()> &form)
{
    common::ShowOrActivate(*this, [this] { mnucloseall_Click(); }, form);
}

std::unique_ptr<components::clsListaFirm> frmglowna::companyList()
{
    if (companyList_)
        return companyList_();
    return std::make_unique<components::clsListaFirm>();
}

void frmglowna::Form_Load()
{
    // The placement saved at exit is kept for the record only: the window opens maximised.
    SetWindowState(forms::vbMaximized);
    common::SetStatusControls(status, lblmsg, picmsg);
    bool showPicture = true;
    try {
        showPicture = vb::CBool(vb::Variant(vb::GetSetting(common::CurrentProgram().exeName, loadSection(),
                                                           QStringLiteral("show_picture"), QStringLiteral("True"))));
    } catch (const vb::VbError &) {
    }
    if (showPicture) {
        try {
            common::frmglowna_img::Instance().Show();
        } catch (const vb::VbError &) {
        }
    }
    lblidea->SetCaption(QStringLiteral("© %1").arg(vb::Year(vb::Today())));
    try {
        LoadProgramSettings();
    } catch (const vb::VbError &) {
        common::ShowTrappedError();
    }
    QString start;
    try {
        std::unique_ptr<components::clsListaFirm> list = companyList();
        list->UstawKatalog(ProgramFolder());
        common::ShowStatusProgress(QStringLiteral("Archiwizacja"));
        start = list->FirmaStartowa();
    } catch (...) {
        start.clear();
    }
    OpenDb(QString(), start);
}

void frmglowna::Form_Resize()
{
    if (WindowState() == forms::vbMinimized)
        return;
    if (Width() < 3000)
        SetWidth(3000);
    if (Height() < 3000)
        SetHeight(3000);
}

bool frmglowna::CompanyOpen() const { return menu(QStringLiteral("mnuoknabar"))->Visible(); }

bool frmglowna::OpenDb(const QString &NazwaFirmy, const QString &NazwaBazy)
{
    common::ShowStatusProgress(QStringLiteral("Ładuję firmę"), 10);
    const OpenOutcome o = vostira::OpenCompany(NazwaFirmy, NazwaBazy);
    if (!o.opened) {
        common::HideStatusProgress();
        UkryjMenu(true);
        SetCaption(MainCaption(std::nullopt));
        if (!o.error.isEmpty())
            forms::MsgBox(QStringLiteral("Nie można otworzyć firmy:\r\n%1\r\n\r\n%2")
                              .arg(QDir::toNativeSeparators(CompanyFilePath(NazwaBazy)), o.error),
                          forms::vbExclamation, common::CurrentProgram().productName);
        return false;
    }
    common::ShowStatusProgress(QStringLiteral("Ładuję dodatki"), 40);
    companyOpened_ = true;
    common::ShowStatusProgress(QString(), 50);
    LoadFirma();
    common::ShowStatusProgress(QString(), 65);
    reloadContractors();
    common::ShowStatusProgress(QStringLiteral("Sprawdzam terminowe"), 80);
    if (const auto due = windows().find(QString::fromLatin1(window::FindDuePayments)); due != windows().end())
        due->second();
    common::ShowStatusProgress(QString(), 100);
    UkryjMenu(false);
    common::HideStatusProgress();
    return true;
}

void frmglowna::reloadContractors()
{
    const auto it = windows().find(QStringLiteral("reload:frmkontrahenci"));
    if (it != windows().end())
        it->second();
}

void frmglowna::CloseDB()
{
    mnucloseall_Click();
    if (CompanyOpen())
        CloseCompany();
    UkryjMenu(true);
    SetCaption(MainCaption(std::nullopt));
}

void frmglowna::LoadFirma()
{
    if (!common::CompanyDb.IsOpen())
        return;
    // Read at the opening, and again after a save or an import changed them.
    try {
        common::Company();
    } catch (const vb::VbError &) {
        return;
    }
    const common::CompanyData &firma = common::Company();
    SetCaption(MainCaption(firma.present ? std::optional<QString>(firma.name) : std::nullopt));
}

void frmglowna::UkryjMenu(bool Jak)
{
    for (const char *m : CompanyMenus)
        menu(QString::fromLatin1(m))->SetVisible(!Jak);
    menu(QStringLiteral("mnuochrona"))->SetEnabled(!Jak);
    menu(QStringLiteral("mnuuser"))->SetEnabled(!Jak);
    if (Jak) {
        StatusBar->Panels()(1).SetText(QStringLiteral("Nie została otworzona żadna firma"));
    } else {
        menu(QStringLiteral("mnutoolbar"))->SetChecked(readBool(QStringLiteral("toolbar"), true));
        StatusBar->Panels()(1).SetText(QString());
    }
    const bool statusShown = readBool(QStringLiteral("status"), true);
    StatusBar->SetVisible(statusShown);
    menu(QStringLiteral("mnustatus"))->SetChecked(statusShown);
    Form_Resize();
}

void frmglowna::ToggleOption(const QString &menuName)
{
    forms::Menu *m = menu(menuName);
    const bool on = !m->Checked();
    m->SetChecked(on);
    QString key;
    if (menuName == QStringLiteral("mnustatus")) {
        status->SetVisible(!status->Visible());
        key = QStringLiteral("Status");
    } else if (menuName == QStringLiteral("mnutoolbar")) {
        toolbar->SetVisible(!toolbar->Visible());
        key = QStringLiteral("Toolbar");
    } else {
        key = QStringLiteral("JednoOkno");
    }
    vb::SaveSetting(app(), loadSection(), key, on ? QStringLiteral("True") : QStringLiteral("False"));
}

void frmglowna::mnucloseall_Click()
{
    const std::vector<forms::Form *> loaded = forms::Form::Forms();
    for (forms::Form *f : loaded) {
        if (f == this || f->retired() || dynamic_cast<common::frmstart *>(f) || dynamic_cast<common::frmglowna_img *>(f))
            continue;
        if (f->MDIChild())
            f->Unload();
    }
}

void frmglowna::mnuzamknijall_Click() { mnucloseall_Click(); }

void frmglowna::mnuminall_Click()
{
    for (forms::Form *f : children())
        if (f->IsShown() && !dynamic_cast<common::frmglowna_img *>(f))
            f->SetWindowState(forms::vbMinimized);
}

void frmglowna::mnuprzelewy_Click(int index)
{
    State().CurrentDocumentMode = 0;
    State().CurrentDocumentKind = std::int16_t(index + 1);
    openWindow(window::frmprzelew, menu(QStringLiteral("mnuprzelewy"), index)->Caption());
}

void frmglowna::SprLogowanie(const QString &user)
{
    StatusBar->Panels()(3).SetText(common::UserName);
    QList<bool> rights;
    try {
        components::clsUzytkownicy users;
        users.UstawProgram(common::CurrentProgram().productName);
        users.PobierzUprawnienia(user, rights);
    } catch (const vb::VbError &) {
        rights.clear();
    }
    if (rights.size() == 1)
        rights = QList<bool>(6, true);
    else if (rights.empty())
        rights = QList<bool>(6, false);
    while (rights.size() < 6)
        rights.append(false);
    menu(QStringLiteral("mnufirmadane"))->SetEnabled(rights[1]);
    menu(QStringLiteral("mnudokumentybar"))->SetEnabled(rights[2]);
    menu(QStringLiteral("mnuraportybar"))->SetEnabled(rights[3]);
    menu(QStringLiteral("mnuslownikibar"))->SetEnabled(rights[4]);
    menu(QStringLiteral("mnuustawbar"))->SetEnabled(rights[5]);
    menu(QStringLiteral("mnuoknabar"))->SetEnabled(true);
    menu(QStringLiteral("mnuImportWin"))->SetEnabled(true);
}

void frmglowna::mnuochrona_Click() { components::EditCurrentProgramRights(RightsAreas()); }

void frmglowna::mnuuser_Click()
{
    mnuzamknijall_Click();
    std::unique_ptr<common::clsUzytkownicy> users = common::CreateUzytkownicy();
    users->UstawProgram(common::CurrentProgram().productName);
    // An abandoned login gives an empty name, which is shown and whose rights (none) apply.
    common::UserName = users->Zaloguj();
    SprLogowanie(common::UserName);
}

void frmglowna::mnufirmatram_Click(int index)
{
    CloseDB();
    QString path;
    std::unique_ptr<components::clsListaFirm> list = companyList();
    list->UstawKatalog(ProgramFolder());
    if (index == 0) {
        QStringList kinds{QStringLiteral("Firma standardowa")};
        schema::clsStrukturaBazy builder;
        path = list->NowaFirma(kinds, builder);
    } else {
        path = list->WybierzFirme();
    }
    if (path.isEmpty())
        return;
    OpenDb(QString(), path);
}

void frmglowna::mnukoniec_Click() { Unload(); }

void frmglowna::saveMainWindow()
{
    if (WindowState() == forms::vbMinimized)
        return;
    if (WindowState() == forms::vbMaximized) {
        vb::SaveSetting(app(), loadSection(), QStringLiteral("WinState"), QStringLiteral("2"));
        return;
    }
    vb::SaveSettings(app(), {{loadSection(), QStringLiteral("Left"), QString::number(Left())},
                             {loadSection(), QStringLiteral("Top"), QString::number(Top())},
                             {loadSection(), QStringLiteral("Width"), QString::number(Width())},
                             {loadSection(), QStringLiteral("Height"), QString::number(Height())},
                             {loadSection(), QStringLiteral("WinState"), QStringLiteral("0")}});
}

void frmglowna::Form_QueryUnload(int &cancel, int)
{
    if (ending_)
        return;
    if (forms::MsgBox(QStringLiteral("Zakończyć pracę?"), forms::vbYesNo | forms::vbQuestion,
                      QStringLiteral("Koniec - Vostira")) != forms::vbYes) {
        cancel = 1;
        return;
    }
    ending_ = true;
    saveMainWindow();
    mnucloseall_Click();
    CloseDB();
    if (endProcess_)
        endProcess_();
}

void frmglowna::ShowHint(forms::Form &form, const forms::Control &control, const QString &text, std::optional<double> x)
{
    hints_->ShowHint(form, control, text, x);
}

void frmglowna::zegar_Timer() { hints_->Tick(); }

void frmglowna::HideHint() { hints_->HideHint(); }

const QString &frmglowna::HintFormName() const { return hints_->FormName(); }

} // namespace vostira
