#include "common/amountwords.h"
#include "common/uihooks.h"
#include "platform/forms/dialogs.h"
#include "platform/vb/vbfunc.h"
#include <QStringList>
#include <cstdint>

namespace common {

namespace {

const char *const kUnits[] = {"", "jeden", "dwa", "trzy", "cztery", "pięć", "sześć", "siedem", "osiem", "dziewięć",
                              "dziesięć"};
const char *const kTeenStems[] = {"jede", "dwa", "trzy", "czter", "pięt", "szes", "siedem", "osiem", "dziewięt"};
const char *const kHundreds[] = {"", "sto", "dwieście", "trzysta", "czterysta", "pięćset", "sześćset", "siedemset",
                                 "osiemset", "dziewięćset"};
// Forms by kind 3-7: singular (selector 21), few (2-4), many (0, 1, 5-19), zero group (20).
const char *const kNouns[5][4] = {
    {"grosz", "grosze", "groszy", "groszy"},
    {"złoty", "złote", "złotych", "złotych"},
    {"tysiąc", "tysiące", "tysięcy", ""},
    {"milion", "miliony", "milionów", ""},
    {"miliard", "miliardy", "miliardów", ""},
};

constexpr std::int64_t MaxWholeZloty = 999'999'999'999;

QString u8(const char *s) { return QString::fromUtf8(s); }

void append(QStringList &words, const QString &w)
{
    if (!w.isEmpty())
        words << w;
}

// The words of a group of three digits; empty for 0.
QString groupWords(int n)
{
    QStringList words;
    append(words, NumberWord(2, n / 100));
    const int rest = n % 100;
    if (rest < 20) {
        append(words, NumberWord(0, rest));
    } else {
        append(words, NumberWord(1, rest / 10));
        append(words, NumberWord(0, rest % 10));
    }
    return words.join(u' ');
}

// The selector of the noun form after a group.
int selector(int n)
{
    if (n == 0)
        return 20;
    if (n == 1)
        return 21;
    if (n < 20)
        return n;
    const int lastTwo = n % 100;
    return lastTwo >= 10 && lastTwo <= 19 ? lastTwo : n % 10;
}

} // namespace

QString NumberWord(int kind, int n)
{
    switch (kind) {
    case 0:
        if (n >= 0 && n <= 10)
            return u8(kUnits[n]);
        if (n >= 11 && n <= 19)
            return u8(kTeenStems[n - 11]) + QStringLiteral("naście");
        return QString();
    case 1:
        if (n < 0 || n > 9)
            return QString();
        switch (n) {
        case 0: return QString();
        case 1: return QStringLiteral("dziesięć");
        case 2: return QStringLiteral("dwadzieścia");
        case 3: return QStringLiteral("trzydzieści");
        case 4: return QStringLiteral("czterdzieści");
        default: return u8(kUnits[n]) + QStringLiteral("dziesiąt");
        }
    case 2:
        return n >= 0 && n <= 9 ? u8(kHundreds[n]) : QString();
    case 3: case 4: case 5: case 6: case 7: {
        const char *const *forms = kNouns[kind - 3];
        if (n == 21)
            return u8(forms[0]);
        if (n >= 2 && n <= 4)
            return u8(forms[1]);
        if (n == 0 || n == 1 || (n >= 5 && n <= 19))
            return u8(forms[2]);
        if (n == 20)
            return u8(forms[3]);
        return QString();
    }
    default:
        return QString();
    }
}

QString AmountInWords(vb::Currency amount, GroszeForm grosze)
{
    const vb::Currency a = vb::Abs(amount);
    const std::int64_t raw = a.raw();   // ten-thousandths of a złoty
    // Whole złoty after adding half a grosz: what the words would have to say.
    if ((raw + 50) / vb::Currency::Scale > MaxWholeZloty) {
        forms::MsgBox(QStringLiteral("Kwota - ") + vb::CStr(a) +
                   QStringLiteral(" - jest za duża. Nie potrafię przedstawić jej słownie"),
               forms::vbOKOnly | forms::vbInformation, QStringLiteral("Przekroczony zakres"));
        return vb::Str(a);
    }

    const std::int64_t totalGrosze = (raw + 50) / 100;   // half a grosz and more goes up
    const std::int64_t zloty = totalGrosze / 100;
    const int g = static_cast<int>(totalGrosze % 100);
    const int billions = static_cast<int>(zloty / 1'000'000'000);
    const int millions = static_cast<int>(zloty / 1'000'000 % 1000);
    const int thousands = static_cast<int>(zloty / 1000 % 1000);
    const int units = static_cast<int>(zloty % 1000);

    QStringList words;
    const std::pair<int, int> groups[] = {{billions, 7}, {millions, 6}, {thousands, 5}};
    for (const auto &[n, kind] : groups) {
        append(words, groupWords(n));
        if (n != 0)
            append(words, NumberWord(kind, selector(n)));
    }
    append(words, groupWords(units));
    if (!words.isEmpty()) {
        // One złoty after a thousand or more is not "one złoty": the many form, as for 21.
        const bool higher = billions != 0 || millions != 0 || thousands != 0;
        append(words, NumberWord(4, units == 1 && higher ? 1 : selector(units)));
    }

    if (grosze == GroszeForm::Figures) {
        if (g != 0)
            words << QString::number(g) + QStringLiteral("/100");
    } else {
        const QString gw = groupWords(g);
        if (!gw.isEmpty()) {
            words << gw;
            append(words, NumberWord(3, selector(g)));
        }
    }
    return words.join(u' ').trimmed();
}

} // namespace common
