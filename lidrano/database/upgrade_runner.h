#pragma once
// The step runner of the company database upgrade. An upgrade is a list of steps; each step is
// guarded by a schema version and made of operations written as data (tables, columns and
// statements). The runner reads the stored version, runs every step whose guard lies above
// it in list order, each step in a transaction of its own (nested in one transaction of the
// whole run) that also stores the version the step reaches, and runs the work that stands
// outside the guards at every opening.
//
// An operation tolerates only what makes it safe to repeat: a column or table that exists
// already is left as it is, and a year table that does not exist (not made yet for the working
// year, or removed by a later step) is passed over. Any other failure rolls the step back and
// ends the upgrade with an UpgradeError; the stored version stays at the last completed step,
// so the next opening takes the upgrade up again from there.
#include "common/progress.h"
#include "platform/dao/dao.h"
#include "platform/vb/error.h"
#include <QString>
#include <optional>
#include <variant>
#include <vector>

namespace lidrano::upgrade {

// How an operation names its table.
struct TableRef {
    enum class Kind {
        Fixed,        // a single table of the company; it must exist
        Year,         // a year table named in full (KSIEGA03, ewidzak_vat99); passed over when missing
        WorkingYear,  // the working year's table of a base (GetYearTable); passed over when missing
    };
    Kind kind = Kind::Fixed;
    QString name;  // the table, or the base of the working year's table
};

TableRef Fixed(const QString &name);
TableRef Year(const QString &name);
TableRef WorkingYear(const QString &base);
// The year tables of a base for the two-digit years from..to ("EWIDZAK_VAT", 0, 9).
std::vector<TableRef> Years(const QString &base, int from, int to);

// Default value of a new column, and value that a fill or a default row writes.
enum class Value {
    None,             // no default
    Zero,             // the number 0
    One,              // the number 1
    EmptyText,        // the empty string; a Text column with it allows zero-length text
    VostiraDatabase,  // the default database path of vostira
    DomeltaDatabase,  // the default database path of domelta
    JpkFolder,        // the default folder of the JPK files, under the data folder
};

struct Column {
    QString name;
    int type = dao::dbInteger;  // DAO field type
    int size = 0;               // characters of a Text column; 0 for the type's own size
    Value def = Value::None;
    bool autoIncrement = false;
};

// Adds to each existing table the columns it does not hold yet, in the order given.
struct AddColumns {
    std::vector<TableRef> tables;
    std::vector<Column> columns;
};

// Creates the table with its columns when it does not exist; an existing table is left as it is.
struct CreateTable {
    QString name;
    std::vector<Column> columns;
};

// Makes a year table as a copy of another: "SELECT from.* INTO to From from [WHERE ...]", when
// `to` does not exist yet. The freshly made table may then be trimmed once of the rows whose
// date lies in another year than `trimYear`.
struct CopyTable {
    QString from;
    QString to;
    QString where;          // condition on the rows of `from`; empty: all rows
    int trimYear = 0;       // 0: no trim
    QString trimDateColumn = QStringLiteral("data_zdarzenia");
};

// Runs one statement written in the code (never with outside values in its text).
struct Execute {
    QString sql;
};

// Writes a value where a column holds Null, in each table that exists and holds the column.
struct FillNull {
    std::vector<TableRef> tables;
    std::vector<QString> columns;
    Value value = Value::Zero;
    QString fromColumn;  // when given, the value of this column of the same row instead
};

// Inserts one row of values when the table holds no row at all.
struct InsertIfEmpty {
    TableRef table;
    std::vector<std::pair<QString, Value>> values;
};

// One row of a set of tax constants.
struct ConstantRow {
    int id = 0;
    int typ = 0;
    QString nazwa;
    QString wartosc;  // as the set writes it ("3.0", "0.1")
    QString opis;
    // A row that a later step added to the year's tables written before it (AddConstants): it does
    // not count when WriteConstants tells a table's layout or set.
    bool addedLater = false;
};
using ConstantSet = std::vector<ConstantRow>;

// Writes a set of tax constants into a year's constants table, in place of what it holds,
// when the table is missing nothing: it is empty, or holds the constants of another set layout,
// or holds exactly one of the sets that earlier steps wrote into it. A table that already holds
// this set's constants, as the user may have corrected them, is left as it is. A table that
// does not exist is passed over. The rows added later (ConstantRow::addedLater) are written
// with the others but left out of both comparisons: a table with or without them is the same.
struct WriteConstants {
    QString table;
    const ConstantSet *set = nullptr;
    std::vector<const ConstantSet *> earlier;
};

// Adds to a year's constants table the rows of the set added later (ConstantRow::addedLater)
// whose ID it does not hold yet. The rows it holds, the user's corrections among them, stay as
// they are. A table that does not exist is passed over.
struct AddConstants {
    QString table;
    const ConstantSet *set = nullptr;
};

// The mark of a data change that belongs to the first run of its step: something the upgrade
// makes after the change (later in the same step, or in a step soon after). While the mark is
// missing the change has not been made yet; once it exists, a run of the step again (the repair
// from an older version, the tidy-up) passes the change over, so that rows the user has written
// since keep their values.
struct FirstPass {
    TableRef table;
    QString column;  // empty: the table itself is the mark
};

// One statement on one table, written in the code; "%1" in it stands for the table's name.
// Passed over when a year table, or a column that the statement names, is missing.
struct Update {
    TableRef table;
    QString sql;
    std::vector<QString> needs;       // the columns the statement names
    std::vector<Value> params;        // values bound to its '?' marks
    std::optional<FirstPass> once;    // when given, only on the first run of the step
};

// Statements chosen by one stored number (a constant of a year's table): a branch runs when the
// value equals its number; a value that cannot be read (no table, no row, Null) runs every branch.
struct ByValue {
    TableRef table;
    QString column;
    QString where;  // the row, as a condition written in the code
    std::vector<std::pair<int, std::vector<Update>>> branches;
    std::optional<FirstPass> once;
};

// Makes a year table as CopyTable does, when `to` does not exist yet and `from` does. A year
// that is in use (one of `siblings`, the other tables of that year, holds rows) whose table is
// missing has lost it to an outside tool: that is an error naming both tables, never a table
// made anew and empty in silence.
struct YearCopy {
    QString from;
    QString to;
    QString where;     // condition on the rows of `from`; empty: all rows
    int trimYear = 0;  // 0: no trim of the fresh copy
    std::vector<QString> siblings = {};
};

// Adds a Text column whose default is a text of the program's own ("PL") to each existing table
// that lacks it, then writes that text where the column holds Null.
struct AddTextColumn {
    std::vector<TableRef> tables;
    QString name;
    int size = 0;  // 0: the engine's default size
    QString text;
};

// Removes columns from a table; a column that is gone already is passed over.
struct DropColumns {
    TableRef table;
    std::vector<QString> columns;
};

// Widens a Text column through a copy column, keeping every value: the copy column is added and
// filled, the column is made anew at the new size after all the others, and the values go back.
// Null values become `nullText` first. A column that is wide enough already is left as it is.
// Without `keepCopy` the copy column is gone at the end.
struct WidenText {
    TableRef table;
    QString column;
    QString copy;
    int size = 0;
    QString nullText;
    bool keepCopy = true;
};

// Makes a single table anew, with its own definition, from a copy of itself, and keeps the copy
// under `backup`: copy, check that the copy holds every row, remove, copy back and check again. When `backup` exists
// already the table has been rebuilt before, and it is left as it is.
struct RebuildTable {
    QString table;
    QString backup;
};

// Gives the column of each existing table that holds it with another type the type and default
// of `column`, keeping its values (converted as the database converts them) through a copy
// column; the column moves to the end of the table. A column of that type already is left as it
// is, and so is a table that lacks the column.
struct RetypeColumn {
    std::vector<TableRef> tables;
    Column column;
};

// Makes a folder that the program writes into, when it does not exist yet.
struct MakeFolder {
    Value folder;
};

// Removes a group of tables that belong together (the tables of one year) when none of the
// `entries` tables holds a row: a group that holds entries of the user is kept whole. A table
// that does not exist is passed over.
struct RetireTables {
    std::vector<QString> tables;
    std::vector<QString> entries;
};

// Makes a table as CreateTable does and, only in the run that makes it, carries into it the rows
// of another table that meet a condition, each carried column taking the value of the column of
// the same name. A table made by an earlier run keeps its rows: running the step again never
// carries a row twice. Text columns of the new table allow the empty text.
struct CreateTableWithRows {
    CreateTable table;
    TableRef from;
    QString where;                 // condition on the rows of `from`, written in the code
    QString order;                 // the order in which the rows are carried and numbered
    std::vector<QString> columns;  // the carried columns
};

using Operation = std::variant<AddColumns, CreateTable, CopyTable, Execute, FillNull, InsertIfEmpty, WriteConstants,
                               AddConstants, Update, ByValue, YearCopy, AddTextColumn, DropColumns, WidenText,
                               RebuildTable, MakeFolder, RetireTables, CreateTableWithRows, RetypeColumn>;

// The condition of a probe: the table shows no value in the column of its first row (the table
// or the column is missing, the table has no row, or the value there is Null).
struct Probe {
    TableRef table;
    QString column;
};

// A step: guarded below `guard` it runs when the stored version is below the guard and then
// stores `sets` (the guard, as a rule). A step with guard 0 stands outside the guards and runs
// at every opening. A step with a probe runs its operations only when the probe finds no value.
struct Step {
    int guard = 0;
    int sets = 0;
    std::vector<Operation> operations;
    std::optional<Probe> probe;
};

constexpr int EveryOpening = 0;

// The failure of a step: the step's guard (0 for work outside the guards), the version that
// stays stored, and the cause with its number and text.
class UpgradeError : public vb::VbError {
public:
    UpgradeError(int guard, int storedVersion, const vb::VbError &cause);
    int Guard() const { return guard_; }
    int StoredVersion() const { return storedVersion_; }

private:
    int guard_;
    int storedVersion_;
};

// Reads the stored version (an error there is passed on unchanged: no step has run) and runs
// the steps, reporting each as it starts. Returns the version stored at the end.
int RunSteps(dao::Database &db, const std::vector<Step> &steps, const common::Progress &progress = {});

// The stored schema version of the database.
int StoredVersion(dao::Database &db);

// Makes the folders that the steps make, and nothing else (a database made in its final shape
// without running the steps still gets them).
void MakeFolders(const std::vector<Step> &steps);

} // namespace lidrano::upgrade
