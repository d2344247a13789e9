// The upgrade killed for real in the middle of its run: a child process runs it on the file and
// is killed after a step; the file is then as it was, and the next opening raises it to the
// same file as an upgrade that was never interrupted.
#include "platform/dao/dao.h"
#include "platform/vb/app.h"
#include "vostira/database/schema.h"
#include "vostira/database/upgrade.h"
#include "vostira/vostira_support.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <csignal>
#include <gtest/gtest.h>

namespace {

const char *const KillFile = "VOSTIRA_UPGRADE_KILL_FILE";
const char *const KillStep = "VOSTIRA_UPGRADE_KILL_STEP";

// Run only as the child of the test below.
TEST(UpgradeKilled, ChildRunsTheUpgradeAndDies)
{
    if (qEnvironmentVariableIsEmpty(KillFile))
        GTEST_SKIP() << "run by UpgradeKilled.FileIsAsItWasAndTheNextOpeningCompletesIt";
    const int step = qEnvironmentVariableIntValue(KillStep);
    dao::Database db = dao::DBEngine::Workspaces(0).OpenDatabase(qEnvironmentVariable(KillFile));
    vostira::SetUpgradeStepHook([step](int s) {
        if (s == step)
            std::raise(SIGKILL);
    });
    vostira::UpgradeDb(db);
    ADD_FAILURE() << "the upgrade ran to its end";
}

QString newFile(const QString &name)
{
    const QString dir = vb::App::DataHome() + QStringLiteral("/bazy");
    QDir().mkpath(dir);
    const QString path = dir + u'/' + name;
    for (const char *suffix : {"", "-wal", "-shm", "-journal"})
        QFile::remove(path + QLatin1String(suffix));
    vostira::schema::clsStrukturaBazy().CreateDatabase(path, QString(), vb::Variant());
    return path;
}

TEST(UpgradeKilled, FileIsAsItWasAndTheNextOpeningCompletesIt)
{
    const QString clean = newFile(QStringLiteral("clean.db"));
    {
        dao::Database db = dao::DBEngine::Workspaces(0).OpenDatabase(clean);
        vostira::UpgradeDb(db);
        db.Close();
    }
    const QString cleanDump = vostiratest::DumpFile(clean);
    for (int step : {2, 5, 9}) {
        SCOPED_TRACE(step);
        const QString path = newFile(QStringLiteral("killed.db"));
        const QString before = vostiratest::DumpFile(path);
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(KillFile), path);
        env.insert(QString::fromLatin1(KillStep), QString::number(step));
        env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=UpgradeKilled.ChildRunsTheUpgradeAndDies")});
        ASSERT_TRUE(child.waitForFinished(120000));
        EXPECT_EQ(QProcess::CrashExit, child.exitStatus()) << child.readAll().toStdString();
        EXPECT_EQ(before, vostiratest::DumpFile(path));
        dao::Database db = dao::DBEngine::Workspaces(0).OpenDatabase(path);
        vostira::UpgradeDb(db);
        db.Close();
        EXPECT_EQ(cleanDump, vostiratest::DumpFile(path));
    }
}

} // namespace
