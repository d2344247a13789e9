#pragma once
// A second program on the same files: one test of this test program run in a process of its own,
// told what to work on through an environment variable. The test it runs skips itself when the
// variable is not set, so that it does nothing when the whole program runs.
//
//   TEST(PostingChild, PostsDecember) { if (qEnvironmentVariableIsEmpty("ASSETS_CHILD_FILE")) GTEST_SKIP(); ... }
//   EXPECT_EQ(0, testsupport::RunSecondProgram("PostingChild.PostsDecember", "ASSETS_CHILD_FILE", path));
#include <QCoreApplication>
#include <QProcess>
#include <QString>
#include <gtest/gtest.h>

namespace testsupport {

// Runs the test and waits for it; its exit code (-1 when it did not end within two minutes). Its
// output is added to the failure when it fails.
inline int RunSecondProgram(const char *test, const char *variable, const QString &value)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(variable), value);
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + QLatin1String(test)});
    if (!child.waitForFinished(120000))
        return -1;
    if (child.exitCode() != 0)
        ADD_FAILURE() << test << ":\n" << child.readAll().toStdString();
    return child.exitCode();
}

} // namespace testsupport
