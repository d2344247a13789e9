#pragma once
// mdbtools trusts what a Jet file says about itself: a damaged catalog can make it allocate
// without end or loop for minutes. Every reading of an outside Jet file therefore runs in a
// child process with a memory and a processor-time limit; what the child raises comes back
// as the same error, and a child that hits a limit or dies is a damaged file.
#include <QString>
#include <functional>

namespace dao {

struct JetReadLimits {
    qint64 memoryBytes = qint64(1536) * 1024 * 1024;   // more than the largest sound file needs
    int cpuSeconds = 180;
};

JetReadLimits jetReadLimits();
void setJetReadLimits(const JetReadLimits &limits);   // for tests

// Runs `work` in a child process under the limits. `file` names the file in the messages.
// Raises VbError: what `work` raised (number and text), or 3049 when the child was stopped.
void runJetReadLimited(const QString &file, const std::function<void()> &work);

} // namespace dao
