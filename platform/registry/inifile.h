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
    bool setIn(qsizetype section, const QString &key, const QString &text);   // set() in a section found
    void reindex();

    // The keys of one section by their case-folded names: a few keys (a company's section) are
    // found by a look along them, many (the company list) by a hash made once they are many.
    class KeyIndex {
    public:
        // The place of the key (case-folded) among the section's entries, or -1.
        qsizetype find(const QList<std::pair<QString, QString>> &entries, const QString &foldedKey) const;
        // The entry at `place` was appended with that key.
        void add(const QList<std::pair<QString, QString>> &entries, const QString &foldedKey, qsizetype place);

    private:
        static constexpr qsizetype kHashFrom = 16;
        QHash<QString, qsizetype> hash_;   // once the section has kHashFrom keys
    };

    QList<Section> sections_;
    QHash<QString, qsizetype> sectionAt_;              // case-folded name -> place
    std::vector<KeyIndex> keyAt_;                      // per section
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
Parsed parseText(const QString &text);   // of text already decoded (an outline's)
QByteArray serialize(const Settings &settings);

// The file's bytes checked as parse() checks them (the same state and problem), with the places
// of its sections, so that one section can be read without the others: a reader of one section
// of a big file (the company list among the sections of thousands of companies) decodes that
// section's lines only.
struct Outline {
    struct Part {
        qsizetype from = 0, to = 0;   // the lines after one header of the section
    };
    struct Place {
        QString name;                 // as first written
        QList<Part> parts;
    };
    FileState state = FileState::Missing;
    QString problem;
    QString text;
    QList<Place> places;
    QHash<QString, qsizetype> placeAt;   // case-folded name -> place
};
Outline outline(const QByteArray &bytes);
// The settings parse() gives, of the one section only (no section when the file has none of
// that name); an outline of a file that is not Ok gives its state and problem.
Parsed parseSection(const Outline &outline, const QString &section);

} // namespace vb::ini
