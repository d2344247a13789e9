#include "common/progress.h"
#include "common/messages.h"
#include <QCoreApplication>
#include <QEventLoop>
#include <algorithm>

namespace common {

void ReportProgress(const Progress &progress, const QString &text, int percent)
{
    if (progress)
        progress(text, std::clamp(percent, 0, 100));
}

Progress SubProgress(const Progress &progress, int from, int to)
{
    if (!progress)
        return {};
    return [progress, from, to](const QString &text, int percent) {
        progress(text, from + (to - from) * std::clamp(percent, 0, 100) / 100);
    };
}

Progress StatusLineProgress()
{
    return [](const QString &text, int percent) {
        ShowStatusProgress(text, double(percent));
        // Paint what changed (the bar, windows uncovered meanwhile); user input stays queued,
        // so nothing else can start before the work ends.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
}

} // namespace common
