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

bool IsValidNrb(const QString &text)
{
    QString digits = text.trimmed().toUpper();
    if (digits.startsWith(QStringLiteral("PL")))
        digits = digits.mid(2);
    digits.remove(u' ');
    digits.remove(u'-');
    if (digits.size() != 26)
        return false;
    for (QChar c : digits)
        if (c < u'0' || c > u'9')
            return false;
    // IBAN order: the 24 digits of the account, "PL" as 25 21, then the two check digits.
    const QString rearranged = digits.mid(2) + QStringLiteral("2521") + digits.left(2);
    int rest = 0;
    for (QChar c : rearranged)
        rest = (rest * 10 + (c.unicode() - u'0')) % 97;
    return rest == 1;
}

QString NrbMessage(const QString &text)
{
    return QStringLiteral("'%1' nie jest poprawnym numerem rachunku bankowego (NRB).").arg(text);
}

} // namespace vostira
