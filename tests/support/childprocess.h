#pragma once
// A second program in a test: one test of the running test program started in a process of its
// own, with the environment it needs beside the test's own (the file to work on, what to do).
// The child test skips itself when that environment is missing, as a plain run of the program
// starts it too.
#include <QByteArray>
#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <utility>
#include <vector>

namespace testsupport {

struct ChildRun {
    int exitCode = -1;    // -1: it did not finish within the time given
    QByteArray output;    // its standard output and errors together
};

// Runs the test ("Suite.Name") of this program as a child process and waits for its end.
inline ChildRun RunTestInChild(const QString &test, const std::vector<std::pair<QString, QString>> &environment,
                               int timeoutMs = 120000)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const auto &[name, value] : environment)
        env.insert(name, value);
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + test});
    ChildRun run;
    if (!child.waitForFinished(timeoutMs)) {
        child.kill();
        child.waitForFinished();
        return run;
    }
    run.exitCode = child.exitCode();
    run.output = child.readAll();
    return run;
}

} // namespace testsupport
