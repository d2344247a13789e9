#pragma once
// The messages of the database, settings and window layers in Polish. Those layers describe
// their errors in English, with Jet's and the run time's numbers; what the user reads is the
// Polish text of the number, with the name the layer's text quotes (a file, a table, a field).
#include <QString>

namespace common {

// The Polish text of an error. A description the program wrote itself (in Polish: it holds a
// Polish letter) is kept; so is one whose number has no Polish text here.
QString PolishErrorText(int number, const QString &description);

// What an error met while opening or writing a company file says of the file, in Polish: that
// it is damaged, lacks a table or a column the program needs, or holds values of another kind,
// naming the file, and what to do (the repair, or a copy). Empty for an error that says nothing
// of the file. Without `file`, the file the description quotes.
QString FileProblemText(int number, const QString &description, const QString &file);

// The fault of the file alone, in a few words ("brakuje tabeli firma"); empty as above.
QString FileFault(int number, const QString &description);
// What to do with a company file that is damaged or changed by another program.
QString FileAdvice();
// What to do with a company file that cannot be opened for what another program did to it.
QString CopyAdvice();

// Why a settings file cannot be used, in Polish, from the settings layer's own words
// (vb::SettingsFileProblem).
QString PolishSettingsProblem(const QString &problem);

} // namespace common
