#include "platform/shell/shell.h"
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

struct StartRequest {
    QString program;
    QStringList args;
    QString folder;
};

// Hooks that record what would be opened or started; nothing real is launched.
class Shell : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        previousOpen_ = shell::SetOpenHook([this](const QUrl &url) {
            opened_.append(url);
            return openAnswer_;
        });
        previousStart_ = shell::SetStartHook([this](const QString &program, const QStringList &args, const QString &folder) {
            started_.append({program, args, folder});
            return startAnswer_;
        });
    }
    void TearDown() override
    {
        shell::SetOpenHook(previousOpen_);
        shell::SetStartHook(previousStart_);
    }

    QString makeFile(const QString &name, bool executable = false)
    {
        const QString path = dir_.path() + QLatin1Char('/') + name;
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n");
        f.close();
        if (executable)
            f.setPermissions(f.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
        return path;
    }

    QTemporaryDir dir_;
    QList<QUrl> opened_;
    QList<StartRequest> started_;
    bool openAnswer_ = true;
    bool startAnswer_ = true;
    shell::OpenHook previousOpen_;
    shell::StartHook previousStart_;
};

TEST_F(Shell, OpenUrlHandsTheAddressToTheDesktop)
{
    const QUrl url(QStringLiteral("https://example.com/pomoc?x=1#sekcja"));
    const shell::Result r = shell::OpenUrl(url);
    EXPECT_TRUE(r.ok);
    EXPECT_TRUE(r.message.isEmpty());
    ASSERT_EQ(opened_.size(), 1);
    EXPECT_EQ(opened_[0], url);

    openAnswer_ = false;   // the desktop has no program for it
    const shell::Result refused = shell::OpenUrl(url);
    EXPECT_FALSE(refused.ok);
    EXPECT_TRUE(refused.message.contains(QStringLiteral("example.com"))) << refused.message.toStdString();

    EXPECT_FALSE(shell::OpenUrl(QUrl()).ok);
    EXPECT_FALSE(shell::OpenUrl(QUrl(QStringLiteral("http://exa mple.com:99999"))).ok);
    EXPECT_EQ(opened_.size(), 2);
}

TEST_F(Shell, OpenFileOpensAnExistingFileAndReportsAMissingOne)
{
    const QString path = makeFile(QStringLiteral("Zestawienie ąę #1.pdf"));
    ASSERT_TRUE(shell::OpenFile(path).ok);
    ASSERT_EQ(opened_.size(), 1);
    EXPECT_TRUE(opened_[0].isLocalFile());
    EXPECT_EQ(opened_[0].toLocalFile(), path);   // blanks, Polish letters and '#' stay part of the name
    EXPECT_TRUE(opened_[0].fragment().isEmpty());

    const QString missing = dir_.path() + QStringLiteral("/brak.pdf");
    const shell::Result r = shell::OpenFile(missing);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.message.contains(QStringLiteral("brak.pdf")));
    EXPECT_FALSE(shell::OpenFile(QString()).ok);
    EXPECT_EQ(opened_.size(), 1);
}

TEST_F(Shell, HelpPagesOpenAsLocalFilesWithTheTopic)
{
    const QString page = makeFile(QStringLiteral("help/lidrano.htm"));
    ASSERT_TRUE(shell::OpenHelp(page, QStringLiteral("Ewidencja_VAT")).ok);
    ASSERT_EQ(opened_.size(), 1);
    EXPECT_EQ(opened_[0].toLocalFile(), page);
    EXPECT_EQ(opened_[0].fragment(), QStringLiteral("Ewidencja_VAT"));
    EXPECT_TRUE(opened_[0].toString().endsWith(QStringLiteral("lidrano.htm#Ewidencja_VAT")));

    // Without a topic there is no fragment; a relative page is in the program's folder.
    EXPECT_FALSE(shell::HelpUrl(page).hasFragment());
    const QUrl relative = shell::HelpUrl(QStringLiteral("lidrano.htm"), QStringLiteral("Księga"));
    EXPECT_EQ(relative.toLocalFile(), QCoreApplication::applicationDirPath() + QStringLiteral("/lidrano.htm"));
    EXPECT_EQ(relative.fragment(), QStringLiteral("Księga"));

    const shell::Result missing = shell::OpenHelp(dir_.path() + QStringLiteral("/none.htm"), QStringLiteral("x"));
    EXPECT_FALSE(missing.ok);
    EXPECT_TRUE(missing.message.contains(QStringLiteral("none.htm")));
    EXPECT_EQ(opened_.size(), 1);
}

TEST_F(Shell, FindProgramTakesTheFirstCandidateThatCanRun)
{
    const QString tool = makeFile(QStringLiteral("bin/kalkulator"), true);
    const QString plain = makeFile(QStringLiteral("bin/notatki"));   // not executable
    const QString missing = dir_.path() + QStringLiteral("/bin/calc.exe");

    EXPECT_EQ(shell::FindProgram({missing, plain, tool}), tool);
    EXPECT_EQ(shell::FindProgram({missing, plain}), QString());
    EXPECT_EQ(shell::FindProgram({}), QString());
    EXPECT_EQ(shell::FindProgram({QString(), QStringLiteral("  ")}), QString());

    // Bare names are looked up on PATH.
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFileInfo(tool).path().toUtf8() + ':' + path);
    EXPECT_EQ(shell::FindProgram({QStringLiteral("no-such-program-here"), QStringLiteral("kalkulator")}), tool);
    qputenv("PATH", path);
}

TEST_F(Shell, StartDetachedPassesTheArgumentsAsTheyAre)
{
    const QString tool = makeFile(QStringLiteral("bin/zumtek"), true);
    const QStringList args = {QStringLiteral("1"), QStringLiteral("lidrano1"), QStringLiteral("a b; rm -rf \"x\" $(y)")};
    ASSERT_TRUE(shell::StartDetached(tool, args, dir_.path()).ok);
    ASSERT_EQ(started_.size(), 1);
    EXPECT_EQ(started_[0].program, tool);
    EXPECT_EQ(started_[0].args, args);
    EXPECT_EQ(started_[0].folder, dir_.path());

    startAnswer_ = false;
    const shell::Result refused = shell::StartDetached(tool);
    EXPECT_FALSE(refused.ok);
    EXPECT_TRUE(refused.message.contains(QStringLiteral("zumtek")));
}

TEST_F(Shell, StartingWhatIsNotThereFailsQuietly)
{
    const QString tool = makeFile(QStringLiteral("bin/tool"), true);
    const struct {
        const char *what;
        QString program;
        QString folder;
        const char *named;
    } cases[] = {
        {"missing program", dir_.path() + QStringLiteral("/bin/calc.exe"), QString(), "calc.exe"},
        {"name not on PATH", QStringLiteral("no-such-program-here"), QString(), "no-such-program-here"},
        {"empty name", QString(), QString(), ""},
        {"file that cannot run", makeFile(QStringLiteral("lidrano.doc")), QString(), "lidrano.doc"},
        {"missing working folder", tool, dir_.path() + QStringLiteral("/eZumdok"), "eZumdok"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        shell::Result r;
        EXPECT_NO_THROW(r = shell::StartDetached(c.program, {}, c.folder));
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.message.contains(QString::fromUtf8(c.named))) << r.message.toStdString();
    }
    EXPECT_TRUE(started_.isEmpty());
}

TEST_F(Shell, StartFirstFoundTriesTheCandidatesInOrder)
{
    const QString second = makeFile(QStringLiteral("system32/calc"), true);
    const QStringList candidates = {dir_.path() + QStringLiteral("/calc"), second};
    ASSERT_TRUE(shell::StartFirstFound(candidates).ok);
    ASSERT_EQ(started_.size(), 1);
    EXPECT_EQ(started_[0].program, second);

    const shell::Result none = shell::StartFirstFound({dir_.path() + QStringLiteral("/calc")});
    EXPECT_FALSE(none.ok);
    EXPECT_EQ(started_.size(), 1);
}

// A scripted lookup stands for the disk: a program it names is started as it answers, one it
// does not know is missing, for every way a program is looked up; an empty hook looks again.
TEST_F(Shell, AScriptedLookupDecidesWhichProgramsThereAre)
{
    const QString real = makeFile(QStringLiteral("bin/kalkulator"), true);
    QStringList asked;
    const shell::FindHook previous = shell::SetFindHook([&](const QString &name) {
        asked << name;
        return name == QStringLiteral("xcalc") ? QStringLiteral("/opt/x/xcalc") : QString();
    });
    EXPECT_EQ(shell::FindProgram({real, QStringLiteral("kcalc"), QStringLiteral("xcalc")}), QStringLiteral("/opt/x/xcalc"));
    EXPECT_EQ(asked, QStringList({real, QStringLiteral("kcalc"), QStringLiteral("xcalc")}));
    ASSERT_TRUE(shell::StartDetached(QStringLiteral("xcalc"), {QStringLiteral("-rpn")}).ok);
    ASSERT_EQ(started_.size(), 1);
    EXPECT_EQ(started_[0].program, QStringLiteral("/opt/x/xcalc"));
    EXPECT_EQ(started_[0].args, QStringList{QStringLiteral("-rpn")});
    const shell::Result none = shell::StartFirstFound({real, QStringLiteral("kcalc")});
    EXPECT_FALSE(none.ok);
    EXPECT_TRUE(none.message.contains(QStringLiteral("kcalc")));
    EXPECT_FALSE(shell::StartDetached(real).ok);
    EXPECT_EQ(started_.size(), 1);

    shell::SetFindHook(previous);
    EXPECT_EQ(shell::FindProgram({real}), real);
}

TEST_F(Shell, ProgramFolderIsTheFolderOfTheRunningProgram)
{
    EXPECT_EQ(shell::ProgramFolder(), QCoreApplication::applicationDirPath());
}

#ifdef Q_OS_UNIX
// One real start: a shell script receives each argument unchanged, metacharacters included, and
// runs in the given folder.
TEST(ShellRealStart, ArgumentsArriveUnchangedInTheWorkingFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString script = dir.path() + QStringLiteral("/record");
    {
        QFile f(script);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > args.tmp\npwd >> args.tmp\nmv args.tmp args.txt\n");
        f.close();
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    }
    const QStringList args = {QStringLiteral("a b"), QStringLiteral("$(touch pwned)"), QStringLiteral("x;y|z"),
                              QStringLiteral("zażółć")};
    ASSERT_TRUE(shell::StartDetached(script, args, dir.path()).ok);

    const QString out = dir.path() + QStringLiteral("/args.txt");
    QElapsedTimer timer;
    timer.start();
    while (!QFileInfo::exists(out) && timer.elapsed() < 20000)
        QThread::msleep(20);
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_EQ(lines, args + QStringList{QFileInfo(dir.path()).canonicalFilePath()});
    EXPECT_FALSE(QFileInfo::exists(dir.path() + QStringLiteral("/pwned")));
}
#endif

} // namespace
