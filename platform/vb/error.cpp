/*
 * Turns a run-time error number into a thrown VbError, taking the message from a fixed table
 * unless the caller gives its own text.
 */
#include "platform/vb/error.h"

namespace vb {

static QString standardText(int number)
{
    switch (number) {
    case err::InvalidProcedureCall: return QStringLiteral("Invalid procedure call or argument");
    case err::Overflow: return QStringLiteral("Overflow");
    case err::SubscriptOutOfRange: return QStringLiteral("Subscript out of range");
    case err::DivisionByZero: return QStringLiteral("Division by zero");
    case err::TypeMismatch: return QStringLiteral("Type mismatch");
    case err::InvalidUseOfNull: return QStringLiteral("Invalid use of Null");
    // A number without an entry still raises, with this text; the error keeps the number itself.
    default: return QStringLiteral("Application-defined or object-defined error");
    }
}

void raise(int number) { throw VbError(number, standardText(number)); }
void raise(int number, const QString &text) { throw VbError(number, text); }

} // namespace vb
