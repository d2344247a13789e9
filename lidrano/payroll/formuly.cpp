#include "lidrano/payroll/formuly.h"
#include "common/money.h"
#include "platform/vb/error.h"
#include <QRegularExpression>

namespace lidrano::payroll {

namespace {

QString formulaQuoted(const QString &text) { return QLatin1Char('\'') + text + QLatin1Char('\''); }

BladFormuly formulaError(const QString &text) { return BladFormuly{text}; }

// "K12" -> 12; nothing when the rest after the letter is not a whole number written plainly.
std::optional<int> formulaColumnNumber(const QString &token)
{
    const QString digits = token.mid(1);
    if (digits.isEmpty() || digits.size() > 6)
        return std::nullopt;
    for (QChar ch : digits)
        if (!ch.isDigit() || ch.unicode() > 127)
            return std::nullopt;
    return digits.toInt();
}

bool isFormulaOperator(QChar ch)
{
    return ch == QLatin1Char('+') || ch == QLatin1Char('-') || ch == QLatin1Char('*') || ch == QLatin1Char('/');
}

} // namespace

std::optional<vb::Currency> CzytajLiczbe(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^[+-]?([0-9]+([.,][0-9]*)?|[.,][0-9]+)$"));
    const QString t = text.trimmed();
    if (!pattern.match(t).hasMatch())
        return std::nullopt;
    vb::Currency out;
    if (!vb::Currency::parse(t, out))
        return std::nullopt;
    return out;
}

WynikParsowania ParsujFormule(const QString &text)
{
    WynikParsowania w;
    if (text.trimmed().isEmpty())
        return w;
    w.formula.pusta = false;
    if (const auto number = CzytajLiczbe(text)) {
        w.formula.liczba = true;
        w.formula.wartosc = *number;
        return w;
    }
    using R = ElementFormuly::Rodzaj;
    const QStringList tokens = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &token : tokens) {
        const QChar first = token.at(0).toUpper();
        ElementFormuly e;
        e.tekst = token;
        if (first == QLatin1Char('{'))
            break;
        if (first == QLatin1Char('K') || first == QLatin1Char('P')) {
            const auto n = formulaColumnNumber(token);
            if (!n) {
                w.blad = formulaError(QStringLiteral("Nie rozumiem elementu formuły %1: po literze %2 ma stać numer kolumny.")
                                          .arg(formulaQuoted(token), QString(first)));
                return w;
            }
            if (*n < 1 || *n > LiczbaKolumn) {
                w.blad = formulaError(QStringLiteral("Formuła odwołuje się do kolumny %1, której nie ma (są kolumny 1 do %2).")
                                          .arg(formulaQuoted(token))
                                          .arg(LiczbaKolumn));
                return w;
            }
            e.rodzaj = first == QLatin1Char('K') ? R::Kolumna : R::Poprzedni;
            e.kolumna = *n;
        } else if (first == QLatin1Char('Z')) {
            if (token.size() < 2 || token.at(1) != QLatin1Char(':')) {
                w.blad = formulaError(
                    QStringLiteral("Nie rozumiem elementu formuły %1: zaokrąglenie zapisuje się Z:krok, np. Z:0,01.")
                        .arg(formulaQuoted(token)));
                return w;
            }
            const auto step = CzytajLiczbe(token.mid(2));
            if (!step) {
                w.blad = formulaError(QStringLiteral("Krok zaokrąglenia w %1 nie jest liczbą.").arg(formulaQuoted(token)));
                return w;
            }
            if (step->raw() == 0) {
                w.blad = formulaError(QStringLiteral("Krok zaokrąglenia w %1 nie może być zerem.").arg(formulaQuoted(token)));
                return w;
            }
            e.rodzaj = R::Zaokraglenie;
            e.wartosc = *step;
        } else if (isFormulaOperator(first)) {
            if (token.size() != 1) {
                w.blad = formulaError(QStringLiteral("Znak działania w %1 musi stać osobno, oddzielony spacjami.")
                                          .arg(formulaQuoted(token)));
                return w;
            }
            e.rodzaj = R::Dzialanie;
            e.dzialanie = first;
        } else if (const auto number = CzytajLiczbe(token)) {
            e.rodzaj = R::Liczba;
            e.wartosc = *number;
        } else {
            w.blad = formulaError(QStringLiteral("Nie rozumiem elementu formuły %1.").arg(formulaQuoted(token)));
            return w;
        }
        w.formula.elementy.push_back(e);
    }
    return w;
}

QString KomunikatZPrawej() { return QStringLiteral("Nie można pobierać wartości z prawej strony obliczanej komórki"); }

WynikObliczenia ObliczFormule(const Formula &formula, int kolumna, const ZrodloWartosci &zrodlo)
{
    WynikObliczenia w;
    if (formula.pusta)
        return w;
    if (formula.liczba) {
        w.wartosc = formula.wartosc;
        return w;
    }
    using R = ElementFormuly::Rodzaj;
    vb::Currency amount;
    QChar pending;
    for (const ElementFormuly &e : formula.elementy) {
        vb::Currency operand;
        switch (e.rodzaj) {
        case R::Dzialanie:
            pending = e.dzialanie;
            continue;
        case R::Zaokraglenie:
            try {
                amount = common::RoundToMultiple(amount, e.wartosc);
            } catch (const vb::VbError &) {
                w.blad = formulaError(QStringLiteral("Kwota poza zakresem przy zaokrągleniu %1.").arg(formulaQuoted(e.tekst)));
                return w;
            }
            continue;
        case R::Kolumna:
            if (e.kolumna >= kolumna) {
                w.blad = formulaError(KomunikatZPrawej());
                w.zPrawej = true;
                return w;
            }
            operand = zrodlo.biezacy ? zrodlo.biezacy(e.kolumna) : vb::Currency();
            break;
        case R::Poprzedni:
            operand = zrodlo.poprzedni ? zrodlo.poprzedni(e.kolumna) : vb::Currency();
            break;
        case R::Liczba:
            operand = e.wartosc;
            break;
        }
        try {
            if (pending.isNull())
                amount = operand;
            else if (pending == QLatin1Char('+'))
                amount = amount + operand;
            else if (pending == QLatin1Char('-'))
                amount = amount - operand;
            else if (pending == QLatin1Char('*'))
                amount = amount * operand;
            else {
                if (operand.raw() == 0) {
                    w.blad = formulaError(QStringLiteral("Dzielenie przez zero: %1 ma wartość 0.").arg(formulaQuoted(e.tekst)));
                    return w;
                }
                amount = vb::Currency::fromDouble(amount / operand);
            }
        } catch (const vb::VbError &) {
            w.blad = formulaError(QStringLiteral("Kwota poza zakresem przy %1.").arg(formulaQuoted(e.tekst)));
            return w;
        }
    }
    w.wartosc = amount;
    return w;
}

QString PrzenumerujFormule(const QString &formula, int kolumna, int kierunek)
{
    // A reference is the letter and a whole number whose next character is no digit (K1 is not
    // found in K12); a number with a leading zero is no reference the sheet writes.
    static const QRegularExpression reference(QStringLiteral("([KP])([1-9][0-9]*)(?![0-9])"));
    const QString upper = formula.toUpper();
    QString out;
    qsizetype from = 0;
    auto it = reference.globalMatch(upper);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        bool ok = false;
        const int n = m.captured(2).toInt(&ok);
        if (!ok || n < kolumna || n > LiczbaKolumn)
            continue;
        out += upper.mid(from, m.capturedStart(2) - from);
        out += QString::number(n + (kierunek > 0 ? 1 : -1));
        from = m.capturedEnd(2);
    }
    out += upper.mid(from);
    return out;
}

} // namespace lidrano::payroll
