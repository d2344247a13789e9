#include "vostira/transfers/kinds.h"
#include "vostira/shell/names.h"

namespace vostira {

QString TransferKindName(int kind)
{
    switch (kind) {
    case 1: return QStringLiteral("Przelew bankowy");
    case 2: return QStringLiteral("Bankowy dowod wpłaty");
    case 3: return QStringLiteral("Przekaz pocztowy na konto");
    case 4: return QStringLiteral("Przekaz imienny");
    case 5: return QStringLiteral("Przelew na konto ZUS");
    case 6: return QStringLiteral("Przelew na podatki");
    default: return QString();
    }
}

bool KindPaidFromAccount(int kind) { return kind == 1 || kind == 5 || kind == 6; }

bool KindHasRecipientAccount(int kind) { return kind == 1 || kind == 2 || kind == 3 || kind == 6; }

PrintChoice TransferPrintChoice(int kind)
{
    if (kind == 5)
        return {QString::fromLatin1(printkey::dprzelewZus), 1};
    const bool landscape = kind == 1 || kind == 3 || kind == 6;
    return {QString::fromLatin1(printkey::dprzelew), landscape ? 2 : 1};
}

PrintChoice GroupPrintChoice(int kind)
{
    if (kind == 5)
        return {QString::fromLatin1(printkey::dprzelewZus), 1};
    return {QString::fromLatin1(printkey::dprzelew), (kind == 1 || kind == 3) ? 2 : 1};
}

} // namespace vostira
