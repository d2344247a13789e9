#pragma once
// The messages of the database, settings and window layers in Polish. Those layers describe
// their errors in English, with Jet's and the run time's numbers; what the user reads is the
// Polish text of the number, with the name the layer's text quotes (a file, a table, a field).
#include <QString>

namespace common {

// The Polish text of an error. A description the program wrote itself (in Polish: it holds a
// Polish letter) is kept; so is one whose number has no Polish text here.
QString PolishErrorText(int number, const QString &description);

// Why a settings file cannot be used, in Polish, from the settings layer's own words
// (vb::SettingsFileProblem).
QString PolishSettingsProblem(const QString &problem);

} // namespace common
