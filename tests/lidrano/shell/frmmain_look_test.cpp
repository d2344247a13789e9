// The main window as the user sees it: disabled menus that read as disabled, separators
// without text, the status line after a company closes, Info and Pomoc techniczna, the icon.
#include "common/about.h"
#include "common/print/dispatch.h"
#include "common/programstate.h"
#include "common/settings.h"
#include "support/company.h"
#include "lidrano/modules/modules.h"
#include "lidrano/shell/frmmain.h"
#include "lidrano/shell/narzedzia.h"
#include "lidrano/shell/stale.h"
#include "lidrano/shell/ustawienia.h"
#include "lidrano/shell/okna.h"
#include "lidrano/shell/start.h"
#include "platform/forms/menus.h"
#include <QApplication>
#include <QMenuBar>

namespace {

using lidrano::frmMain;

// The relative luminance and contrast ratio of two colours (WCAG).
double luminance(const QColor &c)
{
    auto lin = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * lin(c.redF()) + 0.7152 * lin(c.greenF()) + 0.0722 * lin(c.blueF());
}
double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The darkest pixel inside a rectangle of the image: the colour of its text.
QColor darkest(const QImage &img, const QRect &r)
{
    QColor best = Qt::white;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = img.pixelColor(x, y);
            if (luminance(c) < luminance(best))
                best = c;
        }
    return best;
}

// The main window without a company (most of these need none, and making one takes a while).
template <class Base>
class MainWindowFixture : public Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        common::ResetProgramState();
        common::SetCurrentProgram(common::ProgramKind::Lidrano);
        forms::DialogScript::enable();
        forms::DialogScript::reset();
        lidrano::ResetShellRegistry();
        (void)lidrano::MainWindowHooks();
        lidrano::InstallModules();
        common::InitProgramFolders();
        common::AppWorkspace = dao::DBEngine::CreateWorkspace(QStringLiteral("Lidrano2"));
    }
    void TearDown() override
    {
        if (frmMain::IsLoadedNow())
            frmMain::Instance().Unload(forms::vbFormCode);
        EXPECT_TRUE(forms::DialogScript::failures().isEmpty());
        lidrano::ResetShellRegistry();
        common::ResetProgramState();
        Base::TearDown();
    }
};
using MainWindowLook = MainWindowFixture<::testing::Test>;

// With a company made by the creation and the upgrade, opened by the main window.
class MainWindowWithCompany : public MainWindowFixture<companytest::Company> {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        if (common::CompanyDb.IsOpen())
            common::CompanyDb.Close();
    }
};

TEST_F(MainWindowLook, DisabledMenusReadAsDisabled)
{
    frmMain &m = frmMain::Instance();
    m.Show();
    m.Menu(true);   // the company bars show
    m.menu(QStringLiteral("mnuraportybar"))->SetEnabled(false);
    QCoreApplication::processEvents();
    QMenuBar *bar = m.menuBar();
    const QImage img = bar->grab().toImage();
    const QColor back = img.pixelColor(bar->width() - 2, bar->height() / 2);
    const QColor enabled = darkest(img, bar->actionGeometry(m.menu(QStringLiteral("mnupomocbar"))->action()));
    const QColor disabled = darkest(img, bar->actionGeometry(m.menu(QStringLiteral("mnuraportybar"))->action()));
    EXPECT_GE(contrast(disabled, back), 3.0) << "a disabled bar can be read";
    EXPECT_GE(luminance(disabled) - luminance(enabled), 0.05) << "and is plainly lighter than an enabled one";

    // The drop-downs' colours as their style gives them.
    EXPECT_GE(contrast(QColor(QString::fromLatin1(frmMain::DisabledItemText)), QColor(0xC0, 0xC0, 0xFF)), 3.0);
    EXPECT_GE(contrast(QColor(QString::fromLatin1(frmMain::DisabledBarText)), QColor(0xE0, 0xE0, 0xE0)), 3.0);
}

TEST_F(MainWindowLook, SeparatorsCarryNoText)
{
    frmMain &m = frmMain::Instance();
    int separators = 0;
    for (forms::Control *c : m.Controls())
        if (auto *menu = dynamic_cast<forms::Menu *>(c); menu && menu->Caption() == QLatin1String("-")) {
            ++separators;
            EXPECT_TRUE(menu->action()->isSeparator()) << menu->Name().toStdString();
            EXPECT_TRUE(menu->action()->text().isEmpty()) << menu->Name().toStdString();
        }
    EXPECT_GT(separators, 10);
}

TEST_F(MainWindowWithCompany, TheStatusLineClearsWhenTheCompanyCloses)
{
    frmMain &m = frmMain::Instance();
    m.Show();
    ASSERT_TRUE(m.OpenDb(QString(), path_));
    EXPECT_TRUE(m.lblRok->Caption().startsWith(QStringLiteral("Rok podatkowy: ")));
    m.menu(QStringLiteral("mnuclosedb"))->Click();
    EXPECT_FALSE(m.CompanyOpen());
    EXPECT_EQ(m.lblRok->Caption(), "");
    EXPECT_FALSE(m.lblmsg->Visible());
}

// "Okna" > "Zamknij wszystkie" closes every child window, the tools and constants windows too;
// when the tools window closes the others itself (its change of the working year), it stays.
TEST_F(MainWindowWithCompany, CloseAllFromTheMenuClosesEveryChildWindow)
{
    frmMain &m = frmMain::Instance();
    m.Show();
    ASSERT_TRUE(m.OpenDb(QString(), path_));
    common::InitAdminRights();
    m.SprLogowanie(QStringLiteral("Administrator"));   // every area, "Konfiguracja" too
    const auto openAll = [&] {
        for (const char *item : {"mnunarzedzia", "mnustale", "mnuustawienia"})
            m.menu(QString::fromLatin1(item))->Click();
        ASSERT_TRUE(forms::instanceLoaded<lidrano::FrmNarzedzia>());
        ASSERT_TRUE(forms::instanceLoaded<lidrano::frmStale>());
        ASSERT_TRUE(forms::instanceLoaded<lidrano::frmUstawienia>());
    };
    openAll();
    m.mnucloseall_Click();   // as the tools and constants windows call it
    EXPECT_TRUE(forms::instanceLoaded<lidrano::FrmNarzedzia>());
    EXPECT_TRUE(forms::instanceLoaded<lidrano::frmStale>());
    EXPECT_FALSE(forms::instanceLoaded<lidrano::frmUstawienia>());

    openAll();
    m.menu(QStringLiteral("mnucloseall"))->Click();
    EXPECT_FALSE(forms::instanceLoaded<lidrano::FrmNarzedzia>());
    EXPECT_FALSE(forms::instanceLoaded<lidrano::frmStale>());
    EXPECT_FALSE(forms::instanceLoaded<lidrano::frmUstawienia>());
    EXPECT_TRUE(m.CompanyOpen()) << "the company stays open";
}

TEST_F(MainWindowLook, InfoAndSupportOpenTheirWindows)
{
    frmMain &m = frmMain::Instance();
    m.Show();
    m.menu(QStringLiteral("mnuo"))->Click();
    ASSERT_TRUE(forms::instanceLoaded<common::frmo>());
    EXPECT_TRUE(common::frmo::Instance().IsShown());
    m.menu(QStringLiteral("mnuhotline"))->Click();
    ASSERT_TRUE(forms::instanceLoaded<common::frmhotline>());
    EXPECT_TRUE(common::frmhotline::Instance().IsShown());
    EXPECT_TRUE(forms::DialogScript::shown().empty()) << "no \"not available\" message";
}

TEST_F(MainWindowLook, WindowsCarryTheProgramsIcon)
{
    const QIcon icon = lidrano::ProgramIcon();
    ASSERT_FALSE(icon.isNull());
    EXPECT_FALSE(icon.pixmap(32, 32).isNull());
    frmMain &m = frmMain::Instance();
    EXPECT_FALSE(m.windowIcon().isNull());
    EXPECT_EQ(m.windowIcon().pixmap(32, 32).toImage(), icon.pixmap(32, 32).toImage());
}

// "Zestawienie obrotów z Księgi": the month picker first, then the print key of the turnover
// summary with the chosen month, which the start-up has registered.
TEST_F(MainWindowLook, TurnoverSummaryPrintsTheChosenMonth)
{
    frmMain &m = frmMain::Instance();
    EXPECT_TRUE(common::print::HasPrintBody(QStringLiteral("zestawienieobrotow")));
    lidrano::SetMonthDialog([] {
        common::SelectedMonth = 3;
        return true;
    });
    QStringList printed;
    lidrano::SetPrintEntry([&](const QString &key, vb::Variant &param, int destination) {
        printed << key << vb::CStr(param) << QString::number(destination);
        return true;
    });
    m.menu(QStringLiteral("mnuZestawienieObrotow"))->onClick();
    EXPECT_EQ(printed, (QStringList{"zestawienieobrotow", "3", "2"}));
}

} // namespace

// The VAT summaries of "&Raporty": the month picker, the corrections flag of the items that have
// a corrections twin, then the summary's print key with the month; each key has its body.
TEST_F(MainWindowLook, VatSummariesPrintTheChosenMonthUnderTheirKeys)
{
    frmMain &m = frmMain::Instance();
    lidrano::SetMonthDialog([] {
        common::SelectedMonth = 11;
        return true;
    });
    QStringList printed;
    lidrano::SetPrintEntry([&](const QString &key, vb::Variant &param, int destination) {
        printed << QStringLiteral("%1 %2 %3 %4")
                       .arg(key, vb::CStr(param))
                       .arg(destination)
                       .arg(common::SummaryCorrections ? QStringLiteral("korekty") : QStringLiteral("-"));
        return true;
    });
    const struct {
        const char *menu;
        int index;
        const char *printed;
    } cases[] = {
        {"mnuZestawienieVat", 0, "zestawienieVAT 11 2 -"},
        {"mnuZestawienieVat", 1, "zestawienieVAT 11 2 korekty"},
        {"mnuZestawienieTowaryHandlowe", 1, "zestawienieTowaryhandlowe 11 2 korekty"},
        {"mnuZestawienieTowaryHandlowe", 0, "zestawienieTowaryhandlowe 11 2 -"},
        {"mnuZestawienieZakupow", 1, "zestawieniezakupow 11 2 korekty"},
        {"mnuZestawienieZakupow", 0, "zestawieniezakupow 11 2 -"},
        {"mnuZestawienieSprzedazyBR", -1, "zestawieniesprzedazyBR 11 2 -"},
        {"mnuZestawienieAkcyzy", -1, "zestawienieakcyzy 11 2 -"},
    };
    for (const auto &c : cases) {
        printed.clear();
        if (c.index < 0)
            m.menu(QString::fromLatin1(c.menu))->onClick();
        else
            m.arrayData(QString::fromLatin1(c.menu))->events.onClick(c.index);
        ASSERT_EQ(printed.size(), 1) << c.menu;
        EXPECT_EQ(printed[0], QString::fromLatin1(c.printed)) << c.menu;
        EXPECT_TRUE(common::print::HasPrintBody(printed[0].section(u' ', 0, 0))) << c.menu;
    }
}
