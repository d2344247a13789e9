#include "common/nip.h"
#include "platform/forms/dialogs.h"

namespace common {

NipDigit CheckNipDigit(const QString &text)
{
    QString compact;
    for (QChar c : text)
        if (c != u' ' && c != u'-' && c != u'\t')
            compact += c;
    if (compact.size() >= 2 && compact[0].isLetter() && compact[1].isLetter()) {
        if (compact.left(2).compare(QLatin1String("PL"), Qt::CaseInsensitive) != 0)
            return NipDigit::NotPolish;
        compact = compact.mid(2);
    }
    if (compact.size() != 10)
        return NipDigit::NotPolish;
    for (QChar c : compact)
        if (c < u'0' || c > u'9')
            return NipDigit::NotPolish;
    static constexpr int weights[9] = {6, 5, 7, 2, 3, 4, 5, 6, 7};
    int sum = 0;
    for (int i = 0; i < 9; ++i)
        sum += weights[i] * (compact[i].unicode() - u'0');
    // A remainder of 10 is no digit: no NIP is issued with it.
    const int check = sum % 11;
    return check == compact[9].unicode() - u'0' ? NipDigit::Valid : NipDigit::WrongCheckDigit;
}

bool ConfirmNipCheckDigit(const QString &text, const QString &title)
{
    if (CheckNipDigit(text) != NipDigit::WrongCheckDigit)
        return true;
    return forms::MsgBox(QStringLiteral("Numer NIP %1 ma błędną cyfrę kontrolną: sprawdź, czy został dobrze "
                                        "przepisany. Czy mimo to go zapisać?")
                             .arg(text.trimmed()),
                         forms::vbYesNo | forms::vbExclamation | forms::vbDefaultButton2, title) == forms::vbYes;
}

} // namespace common
