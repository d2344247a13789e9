#pragma once
// The text of a settings file and the settings it holds (internal to platform/registry).
//
// One "[section]" line per section and one "key=value" line per key, UTF-8. Inside names and
// values a backslash escapes what would otherwise change the meaning of the line: "\\", "\=",
// "\;", "\#", "\[", "\]", "\n", "\r", "\t", "\xHH" for other control characters, and "\ " for a
// blank at either end (blanks around names and values are not part of them, so that a file
// edited by hand as "key = value" still reads). An unknown escape keeps its backslash, so a
// hand-written Windows path reads as written. Names are case-blind: a section or key written
// twice in any case is one, with the case it was first written with and the value written last.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <utility>
#include <vector>

namespace vb::ini {

struct Section {
    QString name;
    QList<std::pair<QString, QString>> entries;   // in the order they were first written
};

// The settings of one file, found by name in constant time.
class Settings {
public:
    const QList<Section> &sections() const { return sections_; }
    const Section *section(const QString &name) const;
    const QString *value(const QString &section, const QString &key) const;

    // Sets one value; true when the settings changed.
    bool set(const QString &section, const QString &key, const QString &text);
    // True when something was removed; a section left without keys goes too.
    bool removeSection(const QString &name);
    bool removeKey(const QString &section, const QString &key);

private:
    friend struct Reader;
    Section &sectionFor(const QString &name);   // found, or added at the end
    void reindex();

    QList<Section> sections_;
    QHash<QString, qsizetype> sectionAt_;              // case-folded name -> place
    std::vector<QHash<QString, qsizetype>> keyAt_;     // per section: case-folded key -> place
};

enum class FileState { Missing, Ok, Unreadable, Corrupt };

struct Parsed {
    FileState state = FileState::Missing;
    Settings settings;
    QString problem;   // why the file cannot be used ("line 3: line without '='")
};

// The file's bytes as settings: binary data, text that is not UTF-8 and malformed lines make it
// Corrupt (with no settings).
Parsed parse(const QByteArray &bytes);
QByteArray serialize(const Settings &settings);

} // namespace vb::ini
