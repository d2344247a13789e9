/*
 * Turns the declaration window's text boxes into the ordered XML elements of the declaration part,
 * and gathers a message for each rule a box breaks. PozycjeDeklaracji walks the fields in
 * ascending order through one Budowa, which parses, rounds, checks and appends. Elements and
 * messages are independent results: the list comes back even when there are messages, so a caller
 * must look at bledy before using it.
 */
#include "lidrano/jpk/pozycje.h"
#include "common/money.h"
#include "lidrano/jpk/xmlpisarz.h"
#include <optional>
#include <set>

namespace lidrano::jpk {

namespace {

using vb::Currency;

QString pole(int n) { return QStringLiteral("P_%1").arg(n); }

// The amount of a box: 0 for an empty box, nothing for a text that is no amount.
std::optional<Currency> kwota(const QString &text)
{
    // Spaces between digit groups are dropped before parsing, so "1 234" is read as 1234.
    QString t = text.trimmed();
    t.remove(u' ');
    if (t.isEmpty())
        return Currency();
    Currency c;
    if (!Currency::parse(t, c))
        return std::nullopt;
    return c;
}

// Holds references to the boxes and to the caller's message list, so both must outlive it.
// Messages go straight to the caller, while the elements gather in out.
class Budowa {
public:
    Budowa(const DeklaracjaPola &p, QStringList &b) : pola(p), bledy(b) {}

    bool puste(int n) const { return pola[n].trimmed().isEmpty(); }

    // The box as whole złoty within the schema's bounds (sign: +1 not negative, -1 not
    // positive, 0 either); nothing after a message.
    std::optional<Currency> calkowita(int n, int znak = 0)
    {
        const std::optional<Currency> k = kwota(pola[n]);
        if (!k) {
            bledy << QStringLiteral("Pole %1 nie zawiera kwoty: '%2'.").arg(pole(n), pola[n].trimmed());
            return std::nullopt;
        }
        // Rounding comes before the sign and size tests, so a box that rounds to zero passes
        // whichever sign is asked for, and the messages show the rounded amount.
        const Currency z = common::RoundToZloty(*k);
        if (znak > 0 && z < Currency()) {
            bledy << QStringLiteral("Pole %1 nie może być ujemne (%2).").arg(pole(n), TekstZlotych(z));
            return std::nullopt;
        }
        if (znak < 0 && z > Currency()) {
            bledy << QStringLiteral("Pole %1 nie może być dodatnie (%2).").arg(pole(n), TekstZlotych(z));
            return std::nullopt;
        }
        // Fourteen digits at most.
        static const Currency granica = Currency::fromUnits(99999999999999LL);
        if (z > granica || z < -granica) {
            bledy << QStringLiteral("Kwota w polu %1 jest za duża.").arg(pole(n));
            return std::nullopt;
        }
        return z;
    }

    // A yes-field: true for 1, false for an empty box or 0.
    bool tak(int n)
    {
        if (puste(n))
            return false;
        const std::optional<Currency> k = kwota(pola[n]);
        if (k && *k == Currency::fromUnits(1))
            return true;
        if (k && *k == Currency())
            return false;
        bledy << QStringLiteral("Pole %1 przyjmuje tylko wartość 1 (tak) albo pozostaje puste.").arg(pole(n));
        return false;
    }

    // An empty box counts as 0 and is written as such. A box with a message adds no element, so a
    // caller who wants an optional field left out has to test puste first.
    void kwotaPola(int n, int znak = 0)
    {
        if (const std::optional<Currency> z = calkowita(n, znak))
            out.push_back({pole(n), TekstZlotych(*z)});
    }

    const DeklaracjaPola &pola;
    QStringList &bledy;
    std::vector<ElementXml> out;
};

const std::set<int> NieUjemne = {33, 34, 35, 36, 39, 47, 49, 50, 51, 52, 53, 54, 62};

} // namespace

std::vector<ElementXml> PozycjeDeklaracji(const DeklaracjaPola &pola, QStringList &bledy)
{
    Budowa b(pola, bledy);
    // P_10 to P_51 are written even when empty. P_46 is the only one here that may not be
    // positive; those in NieUjemne may not be negative, and the rest take either sign.
    for (int n = 10; n <= 51; ++n)
        b.kwotaPola(n, n == 46 ? -1 : NieUjemne.count(n) ? 1 : 0);
    for (int n : {52, 53})
        if (!b.puste(n))
            b.kwotaPola(n, 1);

    // The refund: P_54 with exactly one of its terms, and P_59 only with P_60 and P_61.
    const std::optional<Currency> p54 = b.calkowita(54, 1);
    // An empty, zero or rejected P_54 means no refund, and then P_54 itself is not written.
    const bool zwrot = p54 && *p54 > Currency();
    std::vector<int> terminy;
    // tak is called on each of the four, so every badly filled box gets its message, not just the
    // first.
    for (int n : {55, 56, 57, 58})
        if (b.tak(n))
            terminy.push_back(n);
    const bool p59 = b.tak(59);
    // P_60 counts as filled by its text alone, even "0"; its value is checked later, once the
    // three fields are known to agree.
    const bool p60 = !b.puste(60), p61 = !TekstJpk(pola.rodzajPrzyszlego).isEmpty();
    if (zwrot) {
        b.out.push_back({pole(54), TekstZlotych(*p54)});
        if (terminy.size() != 1)
            bledy << QStringLiteral("Przy zwrocie nadwyżki (P_54) wpisz 1 w jednym z pól P_55, P_56, P_57 albo P_58.");
        else
            b.out.push_back({pole(terminy.front()), QStringLiteral("1")});
        // All three or none: with P_59 marked, P_60 filled and P_61 empty, the second comparison
        // fails and the message is given.
        if (p59 != p60 || p59 != p61)
            bledy << QStringLiteral("Zaliczenie zwrotu na poczet przyszłych zobowiązań wymaga wypełnienia pól P_59, P_60 i P_61.");
        else if (p59) {
            const std::optional<Currency> k60 = b.calkowita(60, 1);
            if (k60 && *k60 == Currency())
                bledy << QStringLiteral("Pole P_60 musi być większe od zera.");
            else if (k60) {
                b.out.push_back({pole(59), QStringLiteral("1")});
                b.out.push_back({pole(60), TekstZlotych(*k60)});
                b.out.push_back({QStringLiteral("P_61"), TekstJpk(pola.rodzajPrzyszlego)});
            }
        }
    } else if (!terminy.empty() || p59 || p60 || p61) {
        bledy << QStringLiteral("Pola P_55 do P_61 wypełnia się tylko przy zwrocie nadwyżki (P_54).");
    }

    if (!b.puste(62))
        b.kwotaPola(62, 1);
    for (int n : {63, 64, 65, 66, 67})
        if (b.tak(n))
            b.out.push_back({pole(n), QStringLiteral("1")});
    // P_68 and P_69 go together.
    if (!b.puste(68) || !b.puste(69)) {
        // When one of the pair is filled, the empty one is read as 0, so both are written. If
        // either is rejected, neither is.
        const std::optional<Currency> k68 = b.calkowita(68, -1), k69 = b.calkowita(69, -1);
        if (k68 && k69) {
            b.out.push_back({pole(68), TekstZlotych(*k68)});
            b.out.push_back({pole(69), TekstZlotych(*k69)});
        }
    }
    // P_ORDZU is written in every case, with 0 standing for an empty text.
    const QString ordzu = TekstXml(pola.ordzu).trimmed();
    b.out.push_back({QStringLiteral("P_ORDZU"), ordzu.isEmpty() ? QStringLiteral("0") : ordzu});
    return b.out;
}

} // namespace lidrano::jpk
