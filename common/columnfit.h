#pragma once
// Whether a value fits the column it is to be stored in, told before anything is written: a
// save refuses a value that its column cannot hold (a text too long, a number out of range, an
// amount with grosze for a whole-number column) with a message that names the field as the
// window shows it, instead of letting the database drop or cut it.
#include "platform/dao/dao.h"
#include <QString>
#include <optional>

namespace common {

// The message for a value that does not fit a column of that DAO type and text size; empty when
// it fits. Null and Empty fit every column.
QString ColumnFitProblem(const vb::Variant &value, int daoType, int size, const QString &fieldCaption);
// The same for a column of a table definition.
QString ColumnFitProblem(const vb::Variant &value, const dao::Field &column, const QString &fieldCaption);

// The value a text takes in a Text or Memo column: an empty text is Null where the column
// refuses the empty text (as Jet's columns do unless they allow zero length).
vb::Variant StoredText(const QString &text, const dao::Field &column);

// A value read from another program's file (an older company file) as a column of that DAO
// type and text size holds it: converted into the column's kind, or nothing, with the reason in
// `problem`, when it is not one: a text that is no number in a number column (a month
// "marzec"), a number that is not whole or out of the column's range, one that is no number at
// all (infinite), a text that is no date in a date column ("wczoraj") or a date outside the
// calendar, a text too long. Null and Empty are Null.
std::optional<vb::Variant> ImportedValue(const vb::Variant &value, int daoType, int size, QString *problem);

} // namespace common
