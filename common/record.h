#pragma once
// The data side of the dictionary and data windows: a table of controls and the columns they
// show (FieldBinding), the values of one row (Record), the checks of a save and the writing of
// a row, and what a save reports (SaveResult). The window side is recordeditor.h.
//
// A save is a data function over a Record: it checks the values, writes in one transaction and
// reports; the window only maps its controls to the Record and shows the report. Tests call the
// same function with a Record of their own:
//
//   // wspolnicy.cpp: the table, shared by the window and the data functions
//   const common::FieldBinding kWspolnicy[] = {
//       {.control = "txtNazwisko", .column = "Nazwisko", .required = true},
//       {.control = "txtudzial", .column = "UDZIAL", .kind = common::FieldKind::Amount, .emptyText = "0"},
//       ...
//   };
//   common::SaveResult SaveWspolnik(std::int32_t id, common::Record values)
//   {
//       return common::SaveRow(QStringLiteral("WSPOLNICY"), id, kWspolnicy, std::move(values));
//   }
//
//   // a test
//   common::Record r;
//   r.set("Nazwisko", "Nowak");
//   EXPECT_FALSE(SaveWspolnik(0, r).ok);   // "Imie1" is required
#include "common/idname.h"
#include "platform/dao/dao.h"
#include "platform/vb/variant.h"
#include <QString>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace vb {
class VbError;
}

namespace common {

// How a box's text becomes a stored value and back.
enum class FieldKind {
    Text,       // stored as typed; an empty box stores the empty text where the column takes it, else Null
    Date,       // dd-mm-yyyy; an empty box stores Null
    Amount,     // Currency; an empty box stores 0
    Integer,    // a whole number; an empty box stores 0
    Check,      // a check box, 1 when ticked: a Boolean column stores True for 1, a number column the number
    ListIndex,  // the position chosen in a list (0 for none)
};

// One row of a window's control-to-column table.
struct FieldBinding {
    const char *control = "";       // the control on the form ("txtNazwisko")
    const char *column = "";        // the column (or setting) it shows and writes ("Nazwisko")
    FieldKind kind = FieldKind::Text;
    int index = -1;                 // the element of a control array ("txtFont", 2); -1: a single control
    const char *emptyText = "";     // shown for a Null value and when the window is cleared ("0000", "0";
                                    // "1": a check box ticked)
    bool keepWhenEmpty = false;     // an empty box leaves the stored value as it is
    bool required = false;          // an empty box refuses the save: "To pole nie może być puste"
};
using FieldTable = std::span<const FieldBinding>;

// The values of one row by column (case-blind), in the order they were set.
class Record {
public:
    bool contains(const QString &column) const;
    vb::Variant value(const QString &column) const;   // Null when the record has no such column
    QString text(const QString &column) const;        // the value as text; "" for Null
    int number(const QString &column) const;          // the value as a whole number; 0 for Null or text that is none
    void set(const QString &column, const vb::Variant &value);
    const std::vector<std::pair<QString, vb::Variant>> &values() const { return values_; }

private:
    std::vector<std::pair<QString, vb::Variant>> values_;
};

// What a save reports.
struct SaveResult {
    bool ok = true;
    std::int32_t id = 0;        // the key of the row written, when its table has one
    QString column;             // a refused value's column: its control gets the focus
    QString message;            // refused: the message shown; failed: the error's text
    QString title;              // refused: the message's title
    int error = 0;              // failed: the database's error number (shown in the error box)

    static SaveResult Saved(std::int32_t id = 0);
    static SaveResult Refused(const QString &column, const QString &message, const QString &title = QString());
    static SaveResult Failed(const vb::VbError &error);
    // In a catch block: the error being handled (anything that is no VbError as error 51).
    static SaveResult Failed();
};

// The message of a required value left empty.
QString RequiredText();

// Turns the texts read from the controls into the values to store, by the table's kinds: a
// required value must not be empty, dates, amounts and whole numbers must read as such. The
// first value that fails refuses the save with the message its box check shows; the record is
// then left half converted.
SaveResult PrepareRecord(FieldTable fields, Record &record);

// Writes the prepared values into the recordset's row being added or edited; a column the
// table does not have (a database of an older version) is passed over, and so is an empty value
// of a keepWhenEmpty column.
void WriteRecord(dao::Recordset &rs, FieldTable fields, const Record &record);

// The stored values of the recordset's current row for the table's columns (those it has).
Record ReadRecord(const dao::Recordset &rs, FieldTable fields);

// ---- Rows of a dictionary table keyed by its autonumber ID (the table is named by the
// program, never by the user)

// The rows of a query that gives the key first and the shown text second, in its order.
std::vector<IdName> LoadRows(const QString &sql, const dao::Params &params = {});
// The row with that ID; an empty record when there is none.
Record LoadRow(const QString &table, std::int32_t id, FieldTable fields);
// PrepareRecord, then in one transaction adds the row (id 0) or changes the row with that ID,
// and reports the row's ID. A row that is gone is reported as the database's 3021.
SaveResult SaveRow(const QString &table, std::int32_t id, FieldTable fields, Record values);
SaveResult DeleteRow(const QString &table, std::int32_t id);

// ---- One-row tables (FIRMA, tParametry, USTAWIENIA)

// Writes the prepared values into the first row of the table (adding the row when the table
// has none) in one transaction, and reports.
SaveResult WriteOnlyRow(const QString &table, FieldTable fields, const Record &values);

} // namespace common
