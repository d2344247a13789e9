#include "lidrano/jpk/declarationpositions.h"
#include "common/money.h"
#include "lidrano/jpk/xmlwriter.h"
#include <optional>
#include <set>

namespace lidrano::jpk {

namespace {

using vb::Currency;

QString field(int n) { return QStringLiteral("P_%1").arg(n); }

// The amount of a box: 0 for an empty box, nothing for a text that is no amount.
std::optional<Currency> amount(const QString &text)
{
    QString t = text.trimmed();
    t.remove(u' ');
    if (t.isEmpty())
        return Currency();
    Currency c;
    if (!Currency::parse(t, c))
        return std::nullopt;
    return c;
}

class Builder {
public:
    Builder(const DeclarationFields &f, QStringList &e) : fields(f), errors(e) {}

    bool empty(int n) const { return fields[n].trimmed().isEmpty(); }

    // The box as whole złoty within the schema's bounds (sign: +1 not negative, -1 not
    // positive, 0 either); nothing after a message.
    std::optional<Currency> whole(int n, int sign = 0)
    {
        const std::optional<Currency> k = amount(fields[n]);
        if (!k) {
            errors << QStringLiteral("Pole %1 nie zawiera kwoty: '%2'.").arg(field(n), fields[n].trimmed());
            return std::nullopt;
        }
        const Currency z = common::RoundZlotyByMagnitude(*k);
        if (sign > 0 && z < Currency()) {
            errors << QStringLiteral("Pole %1 nie może być ujemne (%2).").arg(field(n), WholeZlotyText(z));
            return std::nullopt;
        }
        if (sign < 0 && z > Currency()) {
            errors << QStringLiteral("Pole %1 nie może być dodatnie (%2).").arg(field(n), WholeZlotyText(z));
            return std::nullopt;
        }
        // Fourteen digits at most.
        static const Currency limit = Currency::fromUnits(99999999999999LL);
        if (z > limit || z < -limit) {
            errors << QStringLiteral("Kwota w polu %1 jest za duża.").arg(field(n));
            return std::nullopt;
        }
        return z;
    }

    // A yes-field: true for 1, false for an empty box or 0.
    bool yes(int n)
    {
        if (empty(n))
            return false;
        const std::optional<Currency> k = amount(fields[n]);
        if (k && *k == Currency::fromUnits(1))
            return true;
        if (k && *k == Currency())
            return false;
        errors << QStringLiteral("Pole %1 przyjmuje tylko wartość 1 (tak) albo pozostaje puste.").arg(field(n));
        return false;
    }

    void amountField(int n, int sign = 0)
    {
        if (const std::optional<Currency> z = whole(n, sign))
            out.push_back({field(n), WholeZlotyText(*z)});
    }

    const DeclarationFields &fields;
    QStringList &errors;
    std::vector<XmlElement> out;
};

const std::set<int> NotNegative = {33, 34, 35, 36, 39, 47, 49, 50, 51, 52, 53, 54, 62};

} // namespace

std::vector<XmlElement> DeclarationPositions(const DeclarationFields &fields, QStringList &errors)
{
    Builder b(fields, errors);
    for (int n = 10; n <= 51; ++n)
        b.amountField(n, n == 46 ? -1 : NotNegative.count(n) ? 1 : 0);
    for (int n : {52, 53})
        if (!b.empty(n))
            b.amountField(n, 1);

    // The refund: P_54 with exactly one of its terms, and P_59 only with P_60 and P_61.
    const std::optional<Currency> p54 = b.whole(54, 1);
    const bool refund = p54 && *p54 > Currency();
    std::vector<int> terms;
    for (int n : {55, 56, 57, 58})
        if (b.yes(n))
            terms.push_back(n);
    const bool p59 = b.yes(59);
    const bool p60 = !b.empty(60), p61 = !TokenText(fields.futureLiability).isEmpty();
    if (refund) {
        b.out.push_back({field(54), WholeZlotyText(*p54)});
        if (terms.size() != 1)
            errors << QStringLiteral("Przy zwrocie nadwyżki (P_54) wpisz 1 w jednym z pól P_55, P_56, P_57 albo P_58.");
        else
            b.out.push_back({field(terms.front()), QStringLiteral("1")});
        if (p59 != p60 || p59 != p61)
            errors << QStringLiteral("Zaliczenie zwrotu na poczet przyszłych zobowiązań wymaga wypełnienia pól P_59, P_60 i P_61.");
        else if (p59) {
            const std::optional<Currency> k60 = b.whole(60, 1);
            if (k60 && *k60 == Currency())
                errors << QStringLiteral("Pole P_60 musi być większe od zera.");
            else if (k60) {
                b.out.push_back({field(59), QStringLiteral("1")});
                b.out.push_back({field(60), WholeZlotyText(*k60)});
                b.out.push_back({QStringLiteral("P_61"), TokenText(fields.futureLiability)});
            }
        }
    } else if (!terms.empty() || p59 || p60 || p61) {
        errors << QStringLiteral("Pola P_55 do P_61 wypełnia się tylko przy zwrocie nadwyżki (P_54).");
    }

    if (!b.empty(62))
        b.amountField(62, 1);
    for (int n : {63, 64, 65, 66, 67})
        if (b.yes(n))
            b.out.push_back({field(n), QStringLiteral("1")});
    // P_68 and P_69 go together.
    if (!b.empty(68) || !b.empty(69)) {
        const std::optional<Currency> k68 = b.whole(68, -1), k69 = b.whole(69, -1);
        if (k68 && k69) {
            b.out.push_back({field(68), WholeZlotyText(*k68)});
            b.out.push_back({field(69), WholeZlotyText(*k69)});
        }
    }
    const QString ordzu = XmlText(fields.ordzu).trimmed();
    b.out.push_back({QStringLiteral("P_ORDZU"), ordzu.isEmpty() ? QStringLiteral("0") : ordzu});
    return b.out;
}

} // namespace lidrano::jpk
