#pragma once
// The hand-over of a VAT declaration to the outside e-declaration program: the key=value file
// "WinZumdar.zmk" beside the program, then the program "zumtek.exe" of the folder "eZumdok"
// started with the arguments 1 and lidrano1. What that program does with the file is its own
// business; the file and the start are what this program guarantees.
#include "platform/shell/shell.h"
#include "platform/vb/date.h"
#include <QString>
#include <QStringList>

namespace lidrano::declarations {

// The 68 lines of the file from the declaration values (wartosci.h): "D=VAT-7 (17)", "P1=" and
// element 1, "P4=" to "P68=" with the elements 4 to 68, "P74=" and the working date dd-mm-yyyy.
QStringList HandOverLines(vb::Date workDate);
QString HandOverPath();          // WinZumdar.zmk beside the program
QString EDeclarationFolder();    // eZumdok beside the program, with a trailing '/'
QString EDeclarationProgram();   // zumtek.exe in it

// Writes the file whole or not at all (the previous one stays when it cannot); raises the
// file's error.
void WriteHandOverFile(vb::Date workDate);

// Starts the program without waiting for it; a failure tells, in Polish, that it is missing
// or could not be started.
shell::Result StartEDeclarationProgram();

} // namespace lidrano::declarations
