#pragma once
// Shared by the printing benchmarks: the program's surroundings (offscreen windows, a data
// folder of their own, scripted dialogs, the print faces) and the peak memory of the process.
#include "bench/bench_timing.h"
#include "platform/forms/dialogs.h"
#include "platform/printer/fonts.h"
#include <QApplication>
#include <QTemporaryDir>

namespace bench {

class PrintBench {
public:
    PrintBench(int &argc, char **argv) : app_(argc, argv)
    {
        qputenv("LIDRANO_HOME", home_.path().toUtf8());
        forms::DialogScript::enable();
        printer::EnsurePrintFonts();
    }
    QString File(const QString &name) const { return home_.filePath(name); }

private:
    struct Offscreen {
        Offscreen() { qputenv("QT_QPA_PLATFORM", "offscreen"); }
    } offscreen_;   // before the application is made
    QTemporaryDir home_;
    QApplication app_;
};

} // namespace bench
