#pragma once
// The files the declarations keep beside the program: the layout templates, the value files,
// the hand-over file of the e-declaration program and the form's page images. They live in the
// program's data folder (which LIDRANO_HOME moves), as text in the Polish Windows code page
// with CR LF line ends, the form the outside programs and the user's editor expect.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace lidrano::declarations {

// The folder of those files, with a trailing '/'.
QString KatalogProgramu();
// The folder and the name joined with one separator.
QString PlikProgramu(const QString &name);
// The file of that name in the folder, its letter case not minded (as Windows finds it); the
// name as given when the folder holds no such file.
QString FindFileCaseBlind(const QString &folder, const QString &name);

// Text to and from the Polish Windows code page (1250); a character it lacks becomes "?".
QByteArray ToAnsi(const QString &text);
QString FromAnsi(const QByteArray &bytes);

// Writes the lines, each ended by CR LF, whole or not at all: into a temporary file that then
// replaces the old one. Raises 75 (76 for a missing folder) naming the file when it cannot.
void WriteAnsiLines(const QString &path, const QStringList &lines);
// The lines of the file without their ends; raises 53 naming the file when it is missing,
// 75 when it cannot be read.
QStringList ReadAnsiLines(const QString &path);

} // namespace lidrano::declarations
