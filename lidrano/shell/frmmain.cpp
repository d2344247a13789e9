/*
 * Runs the main window: it builds the menus, toolbar and status line, ties commands to window
 * openers or handlers, and restores the settings kept in the registry. The constructor creates and
 * binds the controls with the company menus hidden; Form_Load then fills the company hooks, reads
 * the settings and opens the start-up company. Two pieces of state decide what the user can reach:
 * rights_, set at login, and companyOpen_, set by Menu; applyEnabled turns both into enabled or
 * grey menus and buttons. Closing passes through Form_QueryUnload, which closes the child windows
 * before the company file, and then Form_Unload, which ends the application.
 */
#include "lidrano/shell/frmmain.h"
#include "common/session.h"
#include "lidrano/books/bookssession.h"
#include "lidrano/shell/frmmainimpl.h"
#include "common/formhelpers.h"
#include "common/messages.h"
#include "common/programstate.h"
#include "common/settings.h"
#include "common/splash.h"
#include "components/listafirm.h"
#include "components/uzytkownicy.h"
#include "lidrano/shell/companyfile.h"
#include "lidrano/shell/firmaokna.h"
#include "lidrano/shell/names.h"
#include "lidrano/shell/okna.h"
#include "platform/forms/menus.h"
#include "platform/registry/registry.h"
#include "platform/shell/shell.h"
#include "platform/vb/vbfunc.h"
#include <QCoreApplication>
#include <QMenuBar>

namespace lidrano {

using forms::Kind;

namespace {

// A QPointer turns null by itself when the window is destroyed, so Instance and IsLoadedNow never
// follow a pointer to a deleted window.
QPointer<frmMain> g_main;

constexpr long MainBackColor = 0x0062B455;
constexpr double MinimumSize = 3000;   // twips

QString loadApp() { return common::CurrentProgram().registryApp; }
QString loadSection() { return QString::fromLatin1(common::LoadSection); }

QString readLoad(const QString &key, const QString &def = QString())
{
    return vb::GetSetting(loadApp(), loadSection(), key, def);
}

bool readLoadBool(const QString &key, bool def)
{
    // CBool throws on text that is neither a boolean nor a number, so a damaged setting gives the
    // default instead of stopping start-up. A missing setting takes the same path, because the
    // default is handed over as the text "True" or "False".
    try {
        return vb::CBool(vb::Variant(readLoad(key, def ? QStringLiteral("True") : QStringLiteral("False"))));
    } catch (const vb::VbError &) {
        return def;
    }
}

void saveLoad(const QString &key, bool value)
{
    // Written as the same two words that readLoadBool uses for its defaults, so a saved value
    // reads back through CBool.
    vb::SaveSetting(loadApp(), loadSection(), key, value ? QStringLiteral("True") : QStringLiteral("False"));
}

// The result is a position in RightsAreas: button 4 gives 2, which is "Dane firmy" there. The
// buttons that open a company (2) and show the help (13) belong to no area and give 0.
int toolbarArea(int button)
{
    // The rights area (1-based) that each toolbar button's command belongs to; 0: none.
    switch (button) {
    case 4: return 2;          // Dane firmy
    case 6: return 6;          // Raporty
    case 7: case 8: return 3;  // Dokumenty
    case 10: return 5;         // Deklaracje
    case 11: return 8;         // Konfiguracja
    default: return 0;
    }
}

} // namespace

// Creates the window when there is none or the last one is retired. g_main is assigned before Load
// runs, so code reached from Form_Load finds this window instead of making a second one.
frmMain &frmMain::Instance()
{
    if (!g_main || g_main->retired()) {
        g_main = new frmMain();
        g_main->setDeleteOnUnload(true);
    }
    g_main->Load();
    return *g_main;
}

// Asks without creating: Instance() would build and load the window merely to answer the question.
bool frmMain::IsLoadedNow() { return g_main && !g_main->retired() && g_main->IsLoaded(); }

// The order is a contract. A name's place, counted from 1, is the area number used by
// applyEnabled, toolbarArea and the check given to SetGrantedAreas; "Raporty" is sixth and is
// tested as right(6). A name put in the middle would shift the rights of those after it.
QString frmMain::RightsAreas()
{
    return QStringLiteral("Admin,Dane firmy,Dokumenty,Dodatki,Deklaracje,Raporty,Słowniki,Konfiguracja");
}

frmMain::frmMain() : MdiForm(QStringLiteral("frmMain"))
{
    SetCaption(common::CurrentProgram().productName + QStringLiteral(" - []"));
    // The menus come before bindCommands, which looks them up by name to attach the handlers. In
    // the same way the Toolbar pointer has to be bound before buildToolbar adds buttons to it.
    buildMenus();
    createControls({
        {Kind::Toolbar, "Toolbar", -1, "", 0, 0, 12000, 420},
        {Kind::ComboBox, "lstStart", -1, "", 0, 0, 1200, 315, 0, "", "Toolbar"},
        {Kind::PictureBox, "status", -1, "", 0, 0, 12000, 300},
        {Kind::Label, "lblmsg", -1, "", 60, 30, 4500, 240, 0, "", "status"},
        {Kind::PictureBox, "picmsg", -1, "", 4680, 30, 2400, 240, 0, "", "status"},
        {Kind::Label, "lblRok", -1, "", 7200, 30, 2400, 240, 0, "", "status"},
        {Kind::Label, "lblidea", -1, "", 9700, 30, 2200, 240, 0, "", "status"},
        {Kind::CommonDialog, "cmdialog", -1, ""},
    });
    bind(Toolbar, QStringLiteral("Toolbar"));
    bind(lstStart, QStringLiteral("lstStart"));
    bind(status, QStringLiteral("status"));
    bind(lblmsg, QStringLiteral("lblmsg"));
    bind(picmsg, QStringLiteral("picmsg"));
    bind(lblRok, QStringLiteral("lblRok"));
    bind(lblidea, QStringLiteral("lblidea"));
    bind(cmdialog, QStringLiteral("cmdialog"));
    Toolbar->SetAlign(forms::vbAlignTop);
    status->SetAlign(forms::vbAlignBottom);
    lstStart->SetStyle(forms::vbComboDropdownList);
    lstStart->SetEnabled(false);
    lstStart->SetVisible(false);
    picmsg->SetVisible(false);
    buildToolbar();
    applyMenuStyle();
    bindCommands();
    calculatorCommands_ = {QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"),
                           QStringLiteral("galculator"), QStringLiteral("mate-calc"), QStringLiteral("xcalc")};
    // Start with no company open. This comes last because applyEnabled, called inside, touches the
    // menus, toolbar buttons 3 to 14 and lstStart, which must all exist by then.
    Menu(false);
}

frmMain::~frmMain()
{
    // The rights check installed by SprLogowanie is dropped with the window. The shared
    // main-window pointer is cleared only while it still points here, so another window that has
    // taken the place keeps it.
    StopPrograms();
    SetGrantedAreas({});
    if (common::MainWindow() == this)
        common::SetMainWindow(nullptr);
}

void frmMain::buildToolbar()
{
    // Buttons are numbered from 1 and the arrays from 0, so tips[3], "Dane firmy", is button 4. An
    // empty tip makes a separator, and separators take a number too. Adding or moving an entry
    // therefore means changing the numbers in Toolbar_ButtonClick, toolbarArea and the loop in
    // applyEnabled.
    static const char *const tips[14] = {"", "Otwórz firmę", "", "Dane firmy", "", "Raporty", "Ewidencja - sprzedaż",
                                         "Ewidencja - zakup", "", "Deklaracje", "Ustawienia", "", "Pomoc", ""};
    static const char *const captions[14] = {"", "Otwórz", "", "Firma", "", "Raporty", "Sprzedaż",
                                             "Zakup", "", "Deklaracje", "Ustawienia", "", "Pomoc", ""};
    for (int i = 0; i < 14; ++i) {
        const bool gap = tips[i][0] == '\0';
        forms::ToolButton &b = Toolbar->AddButton(QString(), QString::fromUtf8(captions[i]),
                                                  gap ? forms::ToolButton::tbrSeparator : forms::ToolButton::tbrDefault);
        b.SetToolTipText(QString::fromUtf8(tips[i]));
    }
    Toolbar->AddButton(QStringLiteral("rok"), QString(), forms::ToolButton::tbrPlaceholder);
    Toolbar->onButtonClick = [this](forms::ToolButton &b) { Toolbar_ButtonClick(b.Index()); };
}

void frmMain::Toolbar_ButtonClick(int index)
{
    // Most buttons run the handler that bindCommands stored on the matching menu, so a click does
    // exactly what the menu does, window caption included. Buttons 7 and 8 pass index 0, the first
    // item of their menu array.
    switch (index) {
    case 2: mnufirmatram_Click(1); break;
    case 4: menu(QStringLiteral("mnudanefirmy"))->onClick(); break;
    case 6: menu(QStringLiteral("mnuanalizy"))->onClick(); break;
    case 7: arrayData(QStringLiteral("mnuewidsprzedazy"))->events.onClick(0); break;
    case 8: arrayData(QStringLiteral("mnuewidzakupow"))->events.onClick(0); break;
    case 11: menu(QStringLiteral("mnuustawienia"))->onClick(); break;
    case 13: mnuspis_Click(); break;
    default: break;   // 10 runs the Deklaracje bar's click, which does nothing
    }
}

// The two disabled colours come from the constants DisabledBarText and DisabledItemText, put in
// for %1 and %2.
void frmMain::applyMenuStyle()
{
    // The menus' own look: Arial CE 9 pt (Liberation Sans), lavender items, white pop-up frame.
    // A disabled item is grey enough to read and plainly unlike an enabled one (the light grey
    // of the old skin, #E0E0E0 on lavender, could not be read at all); the bar marks its own
    // disabled items the same way.
    menuBar()->setStyleSheet(QStringLiteral(
        "QMenuBar { background: #E0E0E0; color: #000000; font-family: 'Liberation Sans'; font-size: 9pt; }"
        "QMenuBar::item:selected { background: #C0C0FF; color: #FFFFFF; }"
        "QMenuBar::item:disabled { color: %1; }"
        "QMenu { background: #C0C0FF; color: #000000; border: 1px solid #FFFFFF; font-family: 'Liberation Sans'; font-size: 9pt; }"
        "QMenu::item:selected { background: #C0C0FF; color: #FFFFFF; border: 1px solid #8080FF; }"
        "QMenu::item:disabled { background: #C0C0FF; color: %2; border: 1px solid #8080FF; }"
        "QMenu::indicator { background: #C0C0FF; }"
        "QMenu::separator { background: #FFFFFF; height: 1px; }")
                                   .arg(QLatin1String(DisabledBarText), QLatin1String(DisabledItemText)));
}

void frmMain::clearStatusLine()
{
    common::HideStatusProgress();
    lblRok->SetCaption(QString());
}

void frmMain::openWindow(const char *formName, const QString &caption, int arg)
{
    OpenWindow(QString::fromLatin1(formName), caption, arg);
}

void frmMain::bindCommands()
{
    // Three ways to attach a command: on() for a single menu, onArray() for a menu array whose
    // handler receives the clicked index, and opens() for a menu that just opens a form.
    auto on = [this](const char *name, std::function<void()> f) { menu(QString::fromLatin1(name))->onClick = std::move(f); };
    auto onArray = [this](const char *name, std::function<void(int)> f) {
        forms::ControlArray<forms::Menu> arr;
        bind(arr, QString::fromLatin1(name));
        arr->onClick = std::move(f);
    };
    auto opens = [this](const char *menuName, const char *formName) {
        forms::Menu *m = menu(QString::fromLatin1(menuName));
        // The caption is read at the click, so a caption changed later is the one the window gets.
        // Only the pointer formName is kept, so the text it points to has to outlive the handler.
        m->onClick = [this, m, formName] { openWindow(formName, m->Caption()); };
    };

    // System
    onArray("mnufirmatram", [this](int i) { mnufirmatram_Click(i); });
    onArray("mnuopen", [this](int) { mnuopen_Click(); });
    opens("mnudanefirmy", window::frmFirmaDane);
    opens("mnuwspolnicy", window::frmWspolnicy);
    opens("mnuimportdos", window::frmimportKPIRDos);
    opens("mnuimportwin", window::frmImportKPiRWin);
    on("mnuclosedb", [this] { mnuclosedb_Click(); });
    on("mnuochrona", [this] { mnuochrona_Click(); });
    on("mnuuser", [this] { mnuuser_Click(); });
    on("mnukoniec", [this] { mnukoniec_Click(); });

    // Dokumenty
    onArray("mnuewidsprzedazy", [](int k) {
        // Entry forms are hidden even when the company is no VAT payer, in which case nothing
        // opens afterwards. IsVatPayer is read at the click, so the answer follows the company
        // open at that moment.
        common::HideEntryForms();
        if (lidrano::Books().IsVatPayer)
            OpenWindow(window::FrmEwidSprzWpis, QStringLiteral("Ewidencja VAT - sprzedaż"), k);
    });
    onArray("mnuewidzakupow", [](int k) {
        // Set before OpenWindow, so that the chosen kind is already in place while the entry
        // window opens.
        common::PurchaseEntryKind = static_cast<std::int16_t>(k);
        common::HideEntryForms();
        if (lidrano::Books().IsVatPayer)
            OpenWindow(window::FrmEwidZakWpis, QStringLiteral("Ewidencja VAT - zakup"), k);
    });
    onArray("mnuWNT", [](int k) {
        // The two values differ on purpose: for k = 2 PurchaseEntryKind holds 2, while the
        // window's argument is 12.
        common::PurchaseEntryKind = static_cast<std::int16_t>(k);
        common::HideEntryForms();
        if (lidrano::Books().IsVatPayer)   // the opener shows the intra-Community panel for arg >= 10
            OpenWindow(window::FrmEwidZakWpis, QStringLiteral("Ewidencja VAT - zakup (W.N.T.)"), 10 + k);
    });
    opens("mnusprzbezrach", window::frmbrwpis);
    opens("mnurozliczeniesprzbr", window::frmbrrozlicz);
    opens("mnuwpisdw", window::frmDW);
    // Picks the window by the kind of books the company keeps at the time of the click. typDok is
    // 0 for a sale and 1 for a purchase. The lambda captures nothing, so the handlers below can
    // hold copies of it after bindCommands returns.
    auto ledgerEntry = [](int typDok) {
        common::HideEntryForms();
        if (lidrano::Books().KeepsKsiega)
            OpenWindow(window::frmksiegawpis, QStringLiteral("Księga"), typDok);
        else
            OpenWindow(window::frmryczalt, QStringLiteral("Ryczałt"), typDok);
    };
    on("mnuwpissprzedaz", [ledgerEntry] { ledgerEntry(0); });
    on("mnuwpiszakup", [ledgerEntry] { ledgerEntry(1); });
    opens("mnuewidencjaprzegladanie", window::frmEwidPrzegladanie);
    on("mnuprzegladanie", [this] {
        if (lidrano::Books().KeepsKsiega)
            openWindow(window::frmksiegaprzegladanie, QStringLiteral("Lidrano - przeglądanie"));
        else
            openWindow(window::frmryczaltprzegladanie, QStringLiteral("Przeglądanie/Korekta Ryczałtu"));
    });

    // Dodatki
    opens("mnuimportzmagazynu", window::frmimport_m);
    opens("mnuimportzmagazynuDOS", window::FrmImportMagDos);
    opens("mnuimportzkadr", window::frmImportzKadr);
    opens("mnueksportdoprzelewow", window::frmEksport);
    opens("mnuWydrukiMiesieczne", window::FrmWydrukiMiesieczne);
    on("mnuwartoscipoczatkowe", [this] {
        common::HideEntryForms();
        openWindow(window::FrmWartosciPoczatkowe, QStringLiteral("Wartości początkowe w Księdze"));
    });
    opens("mnuremanenty", window::FrmRemanent);
    opens("mnunarzedzia", window::FrmNarzedzia);
    on("mnunaprawabazy", [this] { mnunaprawabazy_Click(); });
    opens("mnuamortyzacjawprowadzanie", window::frmAmorWpis);
    opens("mnuprzegladaniesrodkow", window::frmAmorPrzeg);
    onArray("amraporty", [](int k) {
        vb::Variant param(static_cast<std::int16_t>(k));
        DrukujWydruk(printkey::amor_raport, param, 2);
    });
    opens("mnukmewid", window::frmKMEwid);
    opens("mnukmryczalt", window::frmKMryczalt);
    opens("mnukmustawienia", window::frmKMUstawienia);
    opens("mnudelegacje", window::frmDelegacje);
    onArray("mnuServer", [this](int k) { mnuServer_Click(k); });

    // Deklaracje
    opens("mnudeklaracjeVAT", window::frmDeklaracje);
    opens("mnuJPK_V7", window::frm_JPK);

    // Raporty
    onArray("mnuraporty", [](int k) { OpenWindow(window::frmraport_kryteria, QStringLiteral("Raport kryteria"), k); });
    opens("mnuanalizy", window::frmAnaliza);
    onArray("mnuZestawienieVat", [this](int k) { ZestawienieMiesieczne(printkey::zestawienieVAT, k); });
    onArray("mnuZestawienieZakupow", [this](int k) { ZestawienieMiesieczne(printkey::zestawieniezakupow, k); });
    onArray("mnuZestawienieTowaryHandlowe",
            [this](int k) { ZestawienieMiesieczne(printkey::zestawienieTowaryhandlowe, k); });
    // These menus are not arrays, so they pass -1 where the arrays above pass the clicked index.
    on("mnuZestawienieSprzedazyBR", [this] { ZestawienieMiesieczne(printkey::zestawieniesprzedazyBR, -1); });
    on("mnuZestawienieAkcyzy", [this] { ZestawienieMiesieczne(printkey::zestawienieakcyzy, -1); });
    on("mnuZestawienieObrotow", [this] { ZestawienieMiesieczne(printkey::zestawienieobrotow, -1); });
    on("mnuZestawienieRyczaltu", [this] { mnuZestawienieRyczaltu_Click(); });
    on("mnuZestawienieRyczaltuKwartal", [this] { mnuZestawienieRyczaltuKwartal_Click(); });
    on("mnuZestawienieRyczaltuRoczne", [this] { mnuZestawienieRyczaltuRoczne_Click(); });
    opens("mnuJPK", window::mnuJPK);
    opens("mnuJPK3", window::mnuJPK3);
    // Both items open the same form as mnuJPK_V7; from here only the caption passed along can
    // differ.
    opens("mnuJPK_v7m", window::frm_JPK);
    opens("mnuJPK_v7k", window::frm_JPK);

    // Słowniki
    on("mnurodzajezakupow", [] { OpenWindow(window::frmrodzaj, QStringLiteral("Rodzaje zakupów"), 1); });
    // One form serves both dictionaries, and the argument chooses between them: 1 for purchases, 0
    // for sales.
    on("mnurodzajesprzedazy", [] { OpenWindow(window::frmrodzaj, QStringLiteral("Rodzaje sprzedaży"), 0); });
    opens("mnurodzajeobrotow", window::frmobroty);
    on("mnukontrahenci", [this] {
        common::PartnerListCaller = QStringLiteral("MENU");
        openWindow(window::frmKontrahenci, QStringLiteral("Kontrahenci"));
    });
    opens("mnustale", window::frmStale);
    opens("mnuustawienia", window::frmUstawienia);
    on("mnuKalkulator", [this] { mnuKalkulator_Click(); });

    // Okna
    on("mnutoolbar", [this] { mnutoolbar_Click(); });
    on("mnustatus", [this] { mnustatus_Click(); });
    on("mnujednookno", [this] { mnujednookno_Click(); });
    onArray("mnuokno", [this](int k) { mnuokno_Click(k); });
    // The menu's "Zamknij wszystkie" closes every child window; the tools and constants windows
    // stay open only when they close the others themselves (mnucloseall_Click).
    on("mnucloseall", [this] { closeAllExcept({QStringLiteral("frmMain"), QStringLiteral("frmstart")}); });
    on("mnuminall", [this] { mnuminall_Click(); });

    // Pomoc
    on("mnuspis", [this] { mnuspis_Click(); });
    opens("mnuhotline", window::frmhotline);
    opens("mnuo", window::frmo);
}

// ---- Load, rights, menus

void frmMain::Form_Load()
{
    common::RestoreMainWindow(*this);
    SetBackColor(MainBackColor);
    // Has to precede ShowStatusProgress further down, which works on the status controls
    // registered here.
    common::SetStatusControls(status, lblmsg, picmsg);
    // A reference to the single shared object, so filling it changes what the company windows
    // call. It is done before OpenDb, because opening a company can load such windows, the owners
    // list among them.
    CompanyWindowHooks &hooks = CompanyHooks();
    hooks.closeAllWindows = [this] { mnucloseall_Click(); };
    hooks.reopenCompany = [this] {
        // Copied before CloseDb, since the session's own path cannot be relied on once the company
        // is closed.
        const QString path = common::Session().Path;
        CloseDb();
        OpenDb(QString(), path);
    };
    hooks.setYearLabel = [this](const QString &text) { lblRok->SetCaption(text); };
    hooks.loadFirma = [this] { LoadFirma(); };
    hooks.porzadkujBaze = [this] { PorzadkujBaze(); };

    bool showPicture = true;
    try {
        // This setting is kept under the program's exeName and not under registryApp, so
        // readLoadBool cannot be used for it. Text that is no boolean leaves showPicture at true.
        showPicture = vb::CBool(vb::Variant(vb::GetSetting(common::CurrentProgram().exeName, loadSection(),
                                                           QStringLiteral("show_picture"), QStringLiteral("True"))));
    } catch (const vb::VbError &) {
    }
    if (showPicture) {
        detail::ignoring([] { common::frmglowna_img::Instance().Show(); });
    } else if (forms::instanceLoaded<common::frmglowna_img>()) {
        // Reached only when the picture window is already loaded, so a switched-off picture does
        // not create the window just to unload it.
        common::frmglowna_img::Instance().Unload();
    }
    cmdialog->SetHelpFile(shell::ProgramFolder() + QStringLiteral("/lidrano.hlp"));

    // The check mark and the visibility are set from one value. mnutoolbar_Click flips each of
    // them on its own, so they stay in step only if they start equal; the same holds for the
    // status line.
    const bool toolbar = readLoadBool(QStringLiteral("Toolbar1"), true);
    menu(QStringLiteral("mnutoolbar"))->SetChecked(toolbar);
    Toolbar->SetVisible(toolbar);
    const bool statusShown = readLoadBool(QStringLiteral("Status"), true);
    menu(QStringLiteral("mnustatus"))->SetChecked(statusShown);
    status->SetVisible(statusShown);
    // -1 is Visual Basic's True, kept as a number here.
    common::HelpBarShown = readLoadBool(QStringLiteral("ShowHelpBar"), false) ? -1 : 0;
    menu(QStringLiteral("mnujednookno"))->SetChecked(readLoadBool(QStringLiteral("JednoOkno"), false));
    common::ListFont = readLoad(QStringLiteral("FontLista"), QStringLiteral("Courier New CE"));
    // Settings that read back empty are written out with their starting values, so later readers
    // find something stored. Only empty text counts as missing; a stored "0" does not.
    if (readLoad(QStringLiteral("DodLewyMarginesDruku")).isEmpty()) {
        vb::SaveSetting(loadApp(), loadSection(), QStringLiteral("DodLewyMarginesDruku"), QStringLiteral("0"));
        vb::SaveSetting(loadApp(), loadSection(), QStringLiteral("DodGornyMarginesDruku"), QStringLiteral("0"));
    }
    if (readLoad(QStringLiteral("UbruttowienieZ")).isEmpty())
        vb::SaveSetting(loadApp(), loadSection(), QStringLiteral("UbruttowienieZ"), QStringLiteral("0"));
    if (readLoad(QStringLiteral("CalaSprzedaz")).isEmpty())
        vb::SaveSetting(loadApp(), loadSection(), QStringLiteral("CalaSprzedaz"), QStringLiteral("1"));
    if (readLoad(QStringLiteral("DrukZer")).isEmpty())
        vb::SaveSetting(loadApp(), loadSection(), QStringLiteral("DrukZer"), QStringLiteral("1"));

    lidrano::NewKsiegaLayout = 1;
    common::WorkDate = vb::Today();
    rOdl_1 = rOdl_2 = rOdl_3 = rOdl_4 = rOdl_5 = rOdl_6 = vb::Currency();
    Kwartal = 0;

    // The start-up company.
    components::clsListaFirm lista;
    lista.UstawKatalog(shell::ProgramFolder());
    common::ShowStatusProgress(QStringLiteral("Archiwizacja"));
    const QString path = lista.FirmaStartowa();
    // Opening the company is the last step: the hooks, status line, settings and work date set
    // above have to be ready for whatever it loads. The first argument is empty because the
    // company is given by its path.
    OpenDb(QString(), path);
}

void frmMain::SprLogowanie(const QString &User)
{
    components::clsUzytkownicy users;
    users.UstawProgram(common::CurrentProgram().productName);
    QList<bool> list;
    users.PobierzUprawnienia(User, list);
    // A single true stands for full rights and is stretched to AreaCount entries. A single false
    // is not stretched and grants nothing, and a list of true, false, true grants areas 1 and 3
    // only.
    if (list.size() == 1 && list.front())
        while (list.size() < AreaCount)
            list.append(true);
    // Any other count: the areas not given are not granted.
    for (int i = 0; i < AreaCount; ++i)
        rights_[static_cast<size_t>(i)] = i < list.size() && list.at(i);
    // The windows check these on their opening path, whichever command opens them.
    SetGrantedAreas([granted = rights_](int area) { return area >= 1 && area <= AreaCount && granted[size_t(area - 1)]; });
    // The check installed above holds its own copy of rights_, while applyEnabled reads the
    // member. A change of rights therefore has to go through this method, or the windows and the
    // menus would disagree.
    applyEnabled();
}

void frmMain::applyEnabled()
{
    // Areas count from 1 and the array from 0: right(6) reads rights_[5]. Area 0 must not be
    // passed, as it would index far outside the array; the toolbar loop below tests for 0 first.
    const auto right = [this](int area) { return rights_[static_cast<size_t>(area - 1)]; };
    menu(QStringLiteral("mnuochrona"))->SetEnabled(right(1));
    menu(QStringLiteral("mnudanefirmy"))->SetEnabled(right(2));
    menu(QStringLiteral("mnuwspolnicy"))->SetEnabled(right(2));
    menu(QStringLiteral("mnudokumentybar"))->SetEnabled(right(3));
    menu(QStringLiteral("mnudodatkibar"))->SetEnabled(right(4));
    menu(QStringLiteral("mnudeklaracjebar"))->SetEnabled(right(5));
    menu(QStringLiteral("mnuraportybar"))->SetEnabled(right(6));
    // Under "Raporty", but they store a declaration.
    menu(QStringLiteral("mnuJPK_v7m"))->SetEnabled(right(5));
    menu(QStringLiteral("mnuJPK_v7k"))->SetEnabled(right(5));
    menu(QStringLiteral("mnuslownikibar"))->SetEnabled(right(7));
    menu(QStringLiteral("mnuustawienia"))->SetEnabled(right(8));
    menu(QStringLiteral("mnuoknabar"))->SetEnabled(true);
    menu(QStringLiteral("mnuimportwin"))->SetEnabled(true);
    // Starts at 3 so that button 2 can still open a company when none is open, and stops before
    // the placeholder "rok" at 15. With a company open and only area 3 granted, buttons 7 and 8
    // work, 6 is grey, and 13 works because it belongs to no area.
    for (int i = 3; i <= 14; ++i) {
        const int area = toolbarArea(i);
        Toolbar->Buttons(i).SetEnabled(companyOpen_ && (area == 0 || right(area)));
    }
    lstStart->SetEnabled(companyOpen_);
}

void frmMain::Menu(bool Jak)
{
    // Visibility follows the open company, while enabling follows the user's rights. The two are
    // kept apart so that a menu can be shown and still be grey.
    for (const char *name : {"mnudanefirmy", "mnufirma", "mnudokumentybar", "mnudodatkibar", "mnuraportybar",
                             "mnudeklaracjebar", "mnuslownikibar", "mnuoknabar", "mnuimport"})
        menu(QString::fromLatin1(name))->SetVisible(Jak);
    // Set before applyEnabled, which reads it for the toolbar and lstStart.
    companyOpen_ = Jak;
    applyEnabled();
}

bool frmMain::CompanyOpen() const { return companyOpen_; }

// ---- User, rights, exit

void frmMain::mnuuser_Click()
{
    // Windows opened under the previous user's rights must not stay open for the next one. They
    // are closed before the login is shown, so they are gone even when it is abandoned.
    closeAllExcept({QStringLiteral("frmMain"), QStringLiteral("frmstart")});
    std::unique_ptr<common::clsUzytkownicy> users = common::CreateUzytkownicy();
    users->UstawProgram(common::CurrentProgram().productName);
    const QString user = users->Zaloguj();
    // A login abandoned ("Anuluj") leaves the user who was logged in, with their rights.
    if (vb::Trim(user).isEmpty())
        return;
    common::UserName = user;
    SprLogowanie(common::UserName);
}

void frmMain::mnuochrona_Click()
{
    components::clsUzytkownicy users;
    users.UstawProgram(common::CurrentProgram().productName);
    QString areas = RightsAreas();
    // rights_ is not reloaded here; edited rights reach the menus when SprLogowanie next reads
    // them.
    users.EdytujUprawnienia(common::UserName, areas);
}

void frmMain::mnukoniec_Click()
{
    // The question is asked here, and vbFormCode tells Form_QueryUnload not to ask it a second
    // time.
    if (forms::MsgBox(QStringLiteral("Zakończyć pracę ?"), forms::vbYesNo | forms::vbQuestion, QStringLiteral("KONIEC ?")) == forms::vbYes)
        Unload(forms::vbFormCode);
}

void frmMain::Form_QueryUnload(int &cancel, int unloadMode)
{
    // Asks only when the closing comes from outside the program's own code, such as the window's
    // close button. Once ending_ is set, a repeated query passes without a question. On any answer
    // but yes, cancel stops the unload before anything has been closed.
    if (unloadMode != forms::vbFormCode && !ending_) {
        if (forms::MsgBox(QStringLiteral("Zakończyć pracę ?"), forms::vbYesNo | forms::vbQuestion, QStringLiteral("Koniec?")) != forms::vbYes) {
            cancel = 1;
            return;
        }
    }
    ending_ = true;
    common::SetBusyCursor(0);
    // The child windows go first, while the company file is still open, because a closing window
    // may still need its data.
    mnuzamknijall_Click();
    CloseCompanyFile();
    common::SetBusyCursor(-1);
}

void frmMain::Form_Unload(int &cancel)
{
    (void)cancel;
    StopPrograms();
    // Detached before the window goes away, so a later status message does not reach for controls
    // that no longer exist.
    common::SetStatusControls(nullptr, nullptr, nullptr);
    if (common::MainWindow() == this)
        common::SetMainWindow(nullptr);
    // Only asks the event loop to end; the rest of the unload still runs before control returns to
    // it.
    QCoreApplication::exit(0);
}

// ---- Windows

void frmMain::closeAllExcept(const QStringList &keep)
{
    // A copy of the list, because unloading a form can change the set of loaded forms during the
    // loop. IsLoaded is tested again for each form, as closing one window may already have
    // unloaded another.
    const std::vector<forms::Form *> loaded = forms::Form::Forms();
    for (forms::Form *f : loaded) {
        if (f == this || keep.contains(f->Name(), Qt::CaseInsensitive))
            continue;
        if (f->IsLoaded())
            f->Unload(forms::vbFormCode);
    }
}

void frmMain::mnucloseall_Click()
{
    // This is what the closeAllWindows hook runs. The picture window is not in the list, so it
    // closes too.
    closeAllExcept({QStringLiteral("frmMain"), QStringLiteral("frmstart"), QStringLiteral("FrmNarzedzia"), QStringLiteral("frmStale")});
}

void frmMain::mnuzamknijall_Click()
{
    // Used on the way out of the program: the tools and constants windows close here, unlike in
    // mnucloseall_Click, and the picture stays behind until the end.
    closeAllExcept({QStringLiteral("frmMain"), QStringLiteral("frmstart"), QStringLiteral("frmglowna_img")});
}

void frmMain::mnuokno_Click(int index)
{
    // Index 1 lines up the icons; any other index cascades the shown windows.
    if (index == 1) {
        Arrange(forms::vbArrangeIcons);
        return;
    }
    int n = 0;
    const std::vector<forms::Form *> loaded = forms::Form::Forms();
    for (forms::Form *f : loaded) {
        if (f == this || f->Name() == QLatin1String("frmglowna_img") || !f->IsShown())
            continue;
        // A maximized window is first made normal, so that the next test picks it up and it joins
        // the cascade. Minimized windows fail that test and stay as they are.
        if (f->WindowState() == forms::vbMaximized) {
            f->SetWindowState(forms::vbNormal);
            f->Show();
        }
        if (f->WindowState() == forms::vbNormal) {
            // n counts only the windows placed, so skipped ones leave no gap: the third one (n =
            // 2) lands at 300, 600. ZOrder brings each to the front, which leaves the later
            // windows on top of the earlier.
            f->Move(150.0 * n, 300.0 * n, f->Width(), f->Height());
            f->ZOrder(0);
            ++n;
        }
    }
}

void frmMain::mnuminall_Click()
{
    const std::vector<forms::Form *> loaded = forms::Form::Forms();
    for (forms::Form *f : loaded) {
        // Windows that are loaded but hidden are passed over, because the Show below would bring
        // them up.
        if (f == this || f->Name() == QLatin1String("frmglowna_img") || !f->IsShown())
            continue;
        f->SetWindowState(forms::vbMinimized);
        f->Show();
    }
}

void frmMain::mnutoolbar_Click()
{
    forms::Menu *m = menu(QStringLiteral("mnutoolbar"));
    m->SetChecked(!m->Checked());
    Toolbar->SetVisible(!Toolbar->Visible());
    // The check mark's new state is what gets saved; Form_Load applies it at the next start.
    saveLoad(QStringLiteral("Toolbar1"), m->Checked());
}

void frmMain::mnustatus_Click()
{
    forms::Menu *m = menu(QStringLiteral("mnustatus"));
    m->SetChecked(!m->Checked());
    status->SetVisible(!status->Visible());
    saveLoad(QStringLiteral("Status"), m->Checked());
}

void frmMain::mnujednookno_Click()
{
    forms::Menu *m = menu(QStringLiteral("mnujednookno"));
    m->SetChecked(!m->Checked());
    // Only the choice is stored here; windows already open are not touched.
    saveLoad(QStringLiteral("JednoOkno"), m->Checked());
}

void frmMain::Form_Resize()
{
    // A minimized window is left alone, since its size then is not the one the user works with.
    if (WindowState() == forms::vbMinimized)
        return;
    // If setting the size raises another resize, that pass finds the width at the minimum, not
    // below it, and does not set it again.
    if (Width() < MinimumSize)
        SetWidth(MinimumSize);
    if (Height() < MinimumSize)
        SetHeight(MinimumSize);
    // Keeps the label against the right edge: with a scale width of 12000 and a label of 2200 it
    // starts at 9800. When the window is narrower than the label, max holds it at 0 instead of a
    // negative position.
    lblidea->SetLeft(std::max(0.0, ScaleWidth() - lblidea->Width()));
}

} // namespace lidrano
