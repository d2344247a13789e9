#include "common/nrb.h"
#include "platform/forms/dialogs.h"

namespace common {

namespace {

int nrbCharValue(QChar c) { return c.isDigit() ? c.unicode() - u'0' : c.unicode() - u'A' + 10; }

// ISO 13616: the country code and the check digits moved behind the account, letters as 10-35,
// the whole read as one number, modulo 97, gives 1.
bool nrbIbanAgrees(const QString &iban)
{
    const QString rearranged = iban.mid(4) + iban.left(4);
    int rest = 0;
    for (QChar c : rearranged) {
        const int v = nrbCharValue(c);
        rest = (v >= 10 ? rest * 100 + v : rest * 10 + v) % 97;
    }
    return rest == 1;
}

bool nrbAllDigits(const QString &s)
{
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return !s.isEmpty();
}

} // namespace

NrbCheck CheckNrb(const QString &text)
{
    // Only a field left empty is no number to check: a word typed in its place ("brak") is a
    // number written wrong, asked about or refused as one.
    if (text.trimmed().isEmpty())
        return NrbCheck::Empty;
    QString compact;
    for (QChar c : text) {
        if (c == u' ' || c == u'-' || c == u'\t' || c == QChar(0xA0))
            continue;
        compact += c.toUpper();
    }
    const bool country = compact.size() >= 2 && compact[0] >= u'A' && compact[0] <= u'Z' && compact[1] >= u'A' &&
                         compact[1] <= u'Z';
    if (country && compact.left(2) != QLatin1String("PL")) {
        // Another country's IBAN: two letters, two check digits, 11 to 30 letters and digits.
        if (compact.size() < 15 || compact.size() > 34 || !nrbAllDigits(compact.mid(2, 2)))
            return NrbCheck::Malformed;
        for (QChar c : compact.mid(4))
            if (!c.isDigit() && !(c >= u'A' && c <= u'Z'))
                return NrbCheck::Malformed;
        return nrbIbanAgrees(compact) ? NrbCheck::Valid : NrbCheck::WrongCheckDigits;
    }
    const QString digits = country ? compact.mid(2) : compact;
    if (digits.size() != 26 || !nrbAllDigits(digits))
        return NrbCheck::Malformed;
    return nrbIbanAgrees(QStringLiteral("PL") + digits) ? NrbCheck::Valid : NrbCheck::WrongCheckDigits;
}

QString NrbProblem(const QString &text)
{
    switch (CheckNrb(text)) {
    case NrbCheck::WrongCheckDigits:
        return QStringLiteral("Numer rachunku %1 ma błędne cyfry kontrolne: sprawdź, czy został dobrze przepisany.")
            .arg(text.trimmed());
    case NrbCheck::Malformed:
        return QStringLiteral("%1 nie jest numerem rachunku: numer rachunku w Polsce (NRB) ma 26 cyfr, a numer "
                              "zagraniczny (IBAN) zaczyna się od kodu kraju i dwóch cyfr kontrolnych.")
            .arg(text.trimmed());
    case NrbCheck::Empty:
    case NrbCheck::Valid:
        break;
    }
    return {};
}

bool ConfirmNrb(const QString &text, const QString &title)
{
    const QString problem = NrbProblem(text);
    if (problem.isEmpty())
        return true;
    return forms::MsgBox(problem + QStringLiteral("\r\nCzy mimo to go zapisać?"),
                         forms::vbYesNo | forms::vbExclamation | forms::vbDefaultButton2, title) == forms::vbYes;
}

} // namespace common
