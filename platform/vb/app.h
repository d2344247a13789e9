#pragma once
// VB's App object and the one data folder of the programs. LIDRANO_HOME moves all settings
// and data (databases, JPK files) to another folder; tests always set it to a fresh one.
#include <QString>

namespace vb::App {

QString DataHome();    // $LIDRANO_HOME, else ~/.local/share/lidrano; created when missing
QString Path();        // the folder of the running program
QString EXEName();     // the program's file name without folder

} // namespace vb::App
