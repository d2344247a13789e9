#pragma once
// mdbtools trusts what a Jet file says about itself: a damaged catalog can make it allocate
// without end, loop for minutes and write gigabytes of warnings. Every reading of an outside
// Jet file therefore runs in a child process with a memory, a processor-time and a wall-clock
// limit, its error stream drained and cut to its first lines; what the child raises comes back
// as the same error, and a child that hits a limit or dies is a damaged file.
#include <QString>
#include <functional>

namespace dao {

struct JetReadLimits {
    // Growth of the child's resident memory. The reader holds one row of a table at a time, so
    // a sound file of any size needs a few tens of MB.
    qint64 memoryBytes = qint64(256) * 1024 * 1024;
    // Processor seconds for any file, and more for each started MB of the file: a sound file
    // is read at several MB a second.
    int cpuSeconds = 5;
    int cpuSecondsPerMegabyte = 1;
};

JetReadLimits jetReadLimits();
void setJetReadLimits(const JetReadLimits &limits);   // for tests

// Runs `work` in a child process under the limits. `file` names the file in the messages and
// its size sets the time limit. Raises VbError: what `work` raised (number and text), or 3049
// when the child was stopped.
void runJetReadLimited(const QString &file, const std::function<void()> &work);

// The first lines of what a child wrote to its error stream, kept at most (the rest is counted
// and left out).
inline constexpr qsizetype kJetChildErrorBytes = 16 * 1024;

} // namespace dao
