#include "platform/printer/errors.h"

namespace printer {

void raiseInvalidProperty(const QString &what)
{
    vb::raise(err::InvalidPropertyValue, QStringLiteral("Invalid property value: %1").arg(what));
}

} // namespace printer
