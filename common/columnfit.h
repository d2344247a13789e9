#pragma once
// Whether a value fits the column it is to be stored in, told before anything is written: a
// save refuses a value that its column cannot hold (a text too long, a number out of range, an
// amount with grosze for a whole-number column) with a message that names the field as the
// window shows it, instead of letting the database drop or cut it.
#include "platform/dao/dao.h"
#include <QString>

namespace common {

// The message for a value that does not fit a column of that DAO type and text size; empty when
// it fits. Null and Empty fit every column.
QString ColumnFitProblem(const vb::Variant &value, int daoType, int size, const QString &fieldCaption);
// The same for a column of a table definition.
QString ColumnFitProblem(const vb::Variant &value, const dao::Field &column, const QString &fieldCaption);

// The value a text takes in a Text or Memo column: an empty text is Null where the column
// refuses the empty text (as Jet's columns do unless they allow zero length).
vb::Variant StoredText(const QString &text, const dao::Field &column);

} // namespace common
