#include "domelta/shell/frmglowna.h"

#include "common/about.h"
#include "common/companydata.h"
#include "common/formhelpers.h"
#include "common/mainframe.h"
#include "common/messages.h"
#include "common/print/session.h"
#include "common/programstate.h"
#include "common/session.h"
#include "common/settings.h"
#include "common/splash.h"
#include "components/uzytkownicy.h"
#include "domelta/shell/names.h"
#include "domelta/cashreport/frmbilanskasy.h"
#include "domelta/cashreport/frmrk.h"
#include "domelta/database/schema.h"
#include "domelta/shell/company.h"
#include "domelta/shell/frmfirma.h"
#include "domelta/shell/frmimportfirm.h"
#include "domelta/shell/frmkontrahenci.h"
#include "domelta/shell/frmslownik.h"
#include "domelta/shell/frmustawienia.h"
#include "domelta/shell/state.h"
#include "platform/forms/menus.h"
#include "platform/registry/registry.h"
#include "platform/vb/error.h"
#include "platform/vb/vbfunc.h"
#include <QCoreApplication>
#include <map>
#include <QMdiArea>

namespace domelta {

using forms::Kind;

namespace {

const forms::MenuRow MenuTree[] = {
    {0, "mnusystembar", -1, "System"},
    {1, "mnufirmatram", 0, "Nowa firma"},
    {1, "mnuopen", 1, "Otwórz firmę..."},
    {1, "mnufirmadane", -1, "Dane firmy", "", false},
    {1, "mnuImportWin", -1, "Import danych", "", false},
    {1, "mnuclosedb", -1, "Zamknij firmę"},
    {1, "mnusep1", -1, "-"},
    {1, "mnuochrona", -1, "Ochrona", "", true, false},
    {1, "mnuuser", -1, "Zmień użytkownika", "", true, false},
    {1, "mnusep2", -1, "-"},
    {1, "mnukoniec", -1, "Koniec"},

    {0, "mnudokumentybar", -1, "Dokumenty", "", false},
    {1, "mnudok", 0, "KP - Kasa przyjmie"},
    {1, "mnudok", 1, "KW - Kasa wyda"},
    {1, "mnurapkas", -1, "RK - Raport kasowy"},
    {1, "mnusep3", -1, "-"},
    {1, "mnuprzeglad", -1, "Przeglądanie/Korekta"},

    {0, "mnuoperacjebar", -1, "Operacje", "", false},
    {1, "mnuustaw", -1, "Ustawienia"},
    {1, "mnuBilansKasy", -1, "Bilans kasy"},

    {0, "mnuraportybar", -1, "Raporty", "", false},
    {1, "mnuraporty", 0, "Lista KP i KW"},
    {1, "mnuraporty", 10, "Raporty kasowe"},

    {0, "mnuslownikibar", -1, "Słowniki", "", false},
    {1, "mnukontrahenci", -1, "Kontrahenci"},
    {1, "mnusep4", -1, "-"},
    {1, "mnusl", 0, "Kasy"},
    {1, "mnusl", 1, "Operacje"},
    {1, "mnusl", 2, "Treści"},

    {0, "mnuoknabar", -1, "Okna", "", false, true, false, true},
    {1, "mnutoolbar", -1, "Toolbar", "", false},
    {1, "mnustatus", -1, "Status"},
    {1, "mnujednookno", -1, "Tylko jedno na raz", "", false},
    {1, "mnusep5", -1, "-"},
    {1, "mnuokno", 0, "Kaskada"},
    {1, "mnuokno", 1, "Uporządkuj ikony"},
    {1, "mnusep6", -1, "-"},
    {1, "mnucloseall", -1, "Zamknij wszystkie"},
    {1, "mnuminall", -1, "Zminimalizuj wszystkie"},

    {0, "mnupomocbar", -1, "Pomoc"},
    {1, "mnuspis", -1, "Spis treści"},
    {1, "mnuszukaj", -1, "Szukaj..."},
    {1, "mnuhotline", -1, "Gorąca linia", "", false},
    {1, "mnusep7", -1, "-"},
    {1, "mnuo", -1, "Info"},
};

// The menus shown only while a company is open.
const char *const CompanyMenus[] = {"mnufirmadane",   "mnudokumentybar", "mnuraportybar", "mnuslownikibar",
                                    "mnuoperacjebar", "mnuoknabar",      "mnuImportWin"};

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

long readLong(const QString &key, long def)
{
    bool ok = false;
    const long v = vb::GetSetting(app(), loadSection(), key, QString::number(def)).trimmed().toLong(&ok);
    return ok ? v : def;
}

} // namespace

namespace {

std::map<QString, std::function<void()>> &registeredWindows()
{
    static std::map<QString, std::function<void()>> windows;
    return windows;
}

} // namespace

void RegisterWindow(const QString &formName, std::function<void()> opener)
{
    registeredWindows()[formName.toLower()] = std::move(opener);
}

QStringList RegisteredWindows()
{
    QStringList names;
    for (const auto &[name, opener] : registeredWindows())
        names << name;
    return names;
}

bool OpenWindow(const QString &formName, const QString &caption)
{
    const auto it = registeredWindows().find(formName.toLower());
    if (it == registeredWindows().end() || !it->second) {
        forms::MsgBox(QStringLiteral("Funkcja \"%1\" nie jest jeszcze dostępna w tej wersji programu.").arg(caption),
                      forms::vbInformation);
        return false;
    }
    it->second();
    return true;
}

void ShowStatusProgress(const QString &text)
{
    if (text.isEmpty() || !frmglowna::IsLoadedNow())
        return;
    frmglowna &main = frmglowna::Instance();
    if (main.StatusBar->Visible())
        main.StatusBar->Panels()(1).SetText(text + QStringLiteral("..."));
}

frmglowna &frmglowna::Instance() { return forms::instance<frmglowna>(); }
bool frmglowna::IsLoadedNow() { return forms::instanceLoaded<frmglowna>(); }

QString frmglowna::RightsAreas()
{
    return QStringLiteral("Admin,Dane firmy,Dokumenty,Operacje (zmiana i kasowanie dokumentów),Raporty,Slowniki");
}

QList<bool> frmglowna::MenuRights(QList<bool> rights)
{
    if (rights.size() == 1)
        return QList<bool>(5, true);
    // A shorter collection allows only the areas it names.
    while (rights.size() < 6)
        rights.append(false);
    return rights.mid(1, 5);
}

QString frmglowna::ProgramFolder() { return QCoreApplication::applicationDirPath(); }

frmglowna::frmglowna() : MdiForm(QStringLiteral("frmglowna"))
{
    SetCaption(common::CurrentProgram().productName);
    // The client area is dark grey, as the picture panel that sits in it.
    SetBackColor(common::CurrentLook().panelColor);
    createMenus(MenuTree, int(std::size(MenuTree)));
    createControls({
        {Kind::PictureBox, "toolbar", -1, "", 0, 0, 12000, 645},
        {Kind::CommandButton, "Command1", -1, "", 60, 60, 435, 405, 0, "", "toolbar"},
        {Kind::TextBox, "txtpomoc", -1, "", 600, 120, 2000, 195, 0, "", "toolbar"},
        {Kind::StatusBar, "StatusBar", -1, "||Qelvo TRAMONDI", 0, 0, 12000, 285},
        {Kind::CommonDialog, "CmDialog", -1, ""},
        {Kind::Timer, "zegar", -1, "", 0, 0, 0, 0, 500},
    });
    bind(toolbar, QStringLiteral("toolbar"));
    bind(Command1, QStringLiteral("Command1"));
    bind(txtpomoc, QStringLiteral("txtpomoc"));
    bind(StatusBar, QStringLiteral("StatusBar"));
    bind(CmDialog, QStringLiteral("CmDialog"));
    bind(zegar, QStringLiteral("zegar"));
    zegar->SetEnabled(false);
    zegar->onTimer = [this] { zegar_Timer(); };
    toolbar->SetAlign(forms::vbAlignTop);
    toolbar->SetVisible(false);
    txtpomoc->SetVisible(false);
    txtpomoc->SetLocked(true);
    StatusBar->SetAlign(forms::vbAlignBottom);
    StatusBar->Panels()(1).SetAutoSize(forms::Panel::sbrSpring);
    StatusBar->Panels()(3).SetWidth(3000);
    // Pointing at the button shows its hint; the free area and the toolbar hide it.
    hints_ = std::make_unique<common::MainWindowHints>(*this);
    hints_->Attach(*this, *Command1, QStringLiteral("Przycisk"));
    hints_->HideOver(toolbar->widget());
    hints_->HideOver(area());
    bindCommands();
    endProcess_ = [] { QCoreApplication::exit(0); };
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
    on("mnuImportWin", -1, [this] { ShowOrActivate([]() -> forms::Form & { return frmImportFirm::Instance(); }); });
    on("mnuclosedb", -1, [this] { mnuclosedb_Click(); });
    on("mnuochrona", -1, [this] { mnuochrona_Click(); });
    on("mnuuser", -1, [this] { mnuuser_Click(); });
    on("mnukoniec", -1, [this] { Unload(forms::vbFormControlMenu); });   // asks, as closing the window does
    on("mnufirmadane", -1, [this] { ShowOrActivate([]() -> forms::Form & { return frmfirma::Instance(); }); });
    for (int i = 0; i <= 1; ++i)
        on("mnudok", i, [this, i] {
            State().CashDocKind = std::int16_t(i);
            State().CashDocMode = 0;
            OpenWindow(window::frmKpKw, menu(QStringLiteral("mnudok"), i)->Caption());
        });
    on("mnurapkas", -1, [this] { ShowOrActivate([]() -> forms::Form & { return frmRK::Instance(); }); });
    on("mnuprzeglad", -1, [] { OpenWindow(window::frmprzegladanie, QStringLiteral("Przeglądanie/Korekta")); });
    on("mnuustaw", -1, [this] { ShowOrActivate([]() -> forms::Form & { return frmUstawienia::Instance(); }); });
    on("mnuBilansKasy", -1, [this] { ShowOrActivate([]() -> forms::Form & { return frmBilansKasy::Instance(); }); });
    for (int i : {0, 10})
        on("mnuraporty", i, [this, i] {
            OpenWindow(window::ReportCriteria(i), menu(QStringLiteral("mnuraporty"), i)->Caption());
        });
    on("mnukontrahenci", -1, [this] {
        ShowOrActivate([]() -> forms::Form & { return frmKontrahenci::Instance(); });
        frmKontrahenci::Instance().Show();
    });
    for (int i = 0; i <= 2; ++i)
        on("mnusl", i, [this, i] {
            static const char *const tryb[] = {"kasy", "operacja", "tresc"};
            ShowOrActivate([]() -> forms::Form & { return frmSlownik::Instance(); });
            frmSlownik::Instance().Tryb(QString::fromLatin1(tryb[i]));
        });
    on("mnutoolbar", -1, [this] { ToggleOption(QStringLiteral("mnutoolbar")); });
    on("mnustatus", -1, [this] { ToggleOption(QStringLiteral("mnustatus")); });
    on("mnujednookno", -1, [this] { ToggleOption(QStringLiteral("mnujednookno")); });
    on("mnuokno", 0, [this] { Arrange(forms::vbCascade); });
    on("mnuokno", 1, [this] { Arrange(forms::vbArrangeIcons); });
    on("mnucloseall", -1, [this] { mnucloseall_Click(); });
    on("mnuminall", -1, [this] { mnuminall_Click(); });
    on("mnuspis", -1, [this] { common::ShowHelpTopic(this, QStringLiteral("Spis")); });
    on("mnuszukaj", -1, [this] { common::ShowHelpTopic(this, QStringLiteral("Spis")); });
    on("mnuo", -1, [this] { ShowOrActivate([]() -> forms::Form & { return common::frmo::Instance(); }); });
}

void frmglowna::ShowOrActivate(const std::function<forms::Form &()> &form)
{
    common::ShowOrActivate(*this, [this] { mnucloseall_Click(); }, form);
}

void frmglowna::ShowHint(forms::Form &form, const forms::Control &control, const QString &text, std::optional<double> x)
{
    hints_->ShowHint(form, control, text, x);
}

void frmglowna::HideHint() { hints_->HideHint(); }

void frmglowna::zegar_Timer() { hints_->Tick(); }

const QString &frmglowna::HintFormName() const { return hints_->FormName(); }

std::unique_ptr<components::clsListaFirm> frmglowna::companyList()
{
    if (companyList_)
        return companyList_();
    return std::make_unique<components::clsListaFirm>();
}

void frmglowna::Form_Load()
{
    // 1: the placement saved at exit.
    const long state = readLong(QStringLiteral("WinState"), 2);
    if (state == 2) {
        SetWindowState(forms::vbMaximized);
    } else {
        Move(double(readLong(QStringLiteral("Left"), 0)), double(readLong(QStringLiteral("Top"), 0)),
             double(readLong(QStringLiteral("Width"), 9600)), double(readLong(QStringLiteral("Height"), 7200)));
    }
    // 2: the background picture.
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
    // 3, 4: the settings of section Load and the fonts of this run.
    const bool toolbarOn = readBool(QStringLiteral("Toolbar"), false);
    menu(QStringLiteral("mnutoolbar"))->SetChecked(toolbarOn);
    toolbar->SetVisible(toolbarOn);
    menu(QStringLiteral("mnustatus"))->SetChecked(readBool(QStringLiteral("Status"), true));
    common::HelpBarShown = readBool(QStringLiteral("ShowHelpBar"), true) ? 1 : 0;
    menu(QStringLiteral("mnujednookno"))->SetChecked(readBool(QStringLiteral("JednoOkno"), false));
    auto &print = common::print::Session();
    print.WydrukCel = std::int16_t(readLong(QStringLiteral("DrukujNa"), 0));
    print.MarginesDruku[0] = std::int32_t(readLong(QStringLiteral("DodLewyMarginesDruku"), 0));
    print.MarginesDruku[1] = std::int32_t(readLong(QStringLiteral("DodGornyMarginesDruku"), 0));
    State().SuggestAccount = readBool(QStringLiteral("PodpKonto"), true);
    State().ScreenFont = print.FontPodglad = QStringLiteral("Arial CE");
    State().PrinterFont = print.FontDruk = QStringLiteral("Arial CE");
    State().ListFont = QStringLiteral("Courier New CE");
    // 5: the start-up company.
    QString start;
    try {
        std::unique_ptr<components::clsListaFirm> list = companyList();
        list->UstawKatalog(ProgramFolder());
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
    const OpenOutcome o = domelta::OpenCompany(NazwaFirmy, NazwaBazy);
    if (!o.opened) {
        UkryjMenu(true);
        SetCaption(MainCaption(std::nullopt));
        if (!o.error.isEmpty())
            forms::MsgBox(QStringLiteral("Nie można otworzyć firmy:\r\n%1\r\n\r\n%2").arg(CompanyFilePath(NazwaBazy), o.error),
                          forms::vbExclamation, common::CurrentProgram().productName);
        return false;
    }
    companyOpened_ = true;
    UkryjMenu(false);
    LoadFirma();
    toolbar->SetVisible(readBool(QStringLiteral("Toolbar"), false));
    return true;
}

void frmglowna::CloseDB()
{
    mnucloseall_Click();
    toolbar->SetVisible(false);
    UkryjMenu(true);
    SetCaption(MainCaption(std::nullopt));
    // The company's file is closed too: nothing of it stays open while none is shown.
    if (domelta::CompanyOpen())
        CloseCompany();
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
    SetCaption(MainCaption(common::Company().name));
}

void frmglowna::UkryjMenu(bool hide)
{
    for (const char *m : CompanyMenus)
        menu(QString::fromLatin1(m))->SetVisible(!hide);
    menu(QStringLiteral("mnuochrona"))->SetEnabled(!hide);
    menu(QStringLiteral("mnuuser"))->SetEnabled(!hide);
    if (!hide) {
        common::print::Session().WydrukCel = CompanyPrintTarget();
        menu(QStringLiteral("mnutoolbar"))->SetChecked(readBool(QStringLiteral("toolbar"), true));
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
        StatusBar->SetVisible(on);
        key = QStringLiteral("Status");
    } else if (menuName == QStringLiteral("mnutoolbar")) {
        toolbar->SetVisible(on);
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

void frmglowna::mnuminall_Click()
{
    for (forms::Form *f : children())
        if (f->IsShown() && !dynamic_cast<common::frmglowna_img *>(f))
            f->SetWindowState(forms::vbMinimized);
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
    const QList<bool> on = MenuRights(rights);
    const char *const governed[] = {"mnufirmadane", "mnudokumentybar", "mnuoperacjebar", "mnuraportybar", "mnuslownikibar"};
    for (int i = 0; i < 5; ++i)
        menu(QString::fromLatin1(governed[i]))->SetEnabled(on[i]);
    menu(QStringLiteral("mnuoknabar"))->SetEnabled(true);
    menu(QStringLiteral("mnuImportWin"))->SetEnabled(true);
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

void frmglowna::mnuclosedb_Click()
{
    if (CompanyOpen())
        CloseDB();
}

void frmglowna::mnuochrona_Click() { components::EditCurrentProgramRights(RightsAreas()); }

void frmglowna::mnuuser_Click()
{
    mnucloseall_Click();
    std::unique_ptr<common::clsUzytkownicy> users = common::CreateUzytkownicy();
    users->UstawProgram(common::CurrentProgram().productName);
    const QString user = users->Zaloguj();
    // An abandoned login (no name) keeps the user who was logged in.
    if (vb::Trim(user).isEmpty())
        return;
    common::UserName = user;
    SprLogowanie(user);
}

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

void frmglowna::Form_QueryUnload(int &cancel, int unloadMode)
{
    if (ending_ || unloadMode == forms::vbFormCode)
        return;
    if (forms::MsgBox(QStringLiteral("Zakończyć pracę?"), forms::vbYesNo | forms::vbQuestion, QStringLiteral("Koniec")) !=
        forms::vbYes) {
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

} // namespace domelta
