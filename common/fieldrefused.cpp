#include "common/fieldrefused.h"

namespace common {

void CheckTextFits(const QString &caption, const QString &text, int max)
{
    if (text.size() > max)
        throw FieldRefused(caption, QStringLiteral("Pole \u201E%1\u201D mieści najwyżej %2 znaków.").arg(caption).arg(max));
}

} // namespace common
