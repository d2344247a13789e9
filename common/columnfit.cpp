#include "common/columnfit.h"
#include "platform/vb/error.h"
#include "platform/vb/vbfunc.h"
#include <QRegularExpression>
#include <cmath>
#include <cstdint>
#include <limits>

namespace common {

namespace {

QString outOfRange(const vb::Variant &value, const QString &field)
{
    return QStringLiteral("Wartość %1 w polu \"%2\" jest poza zakresem, który może przechować baza danych.")
        .arg(vb::CStr(value), field);
}

QString notWhole(const vb::Variant &value, const QString &field)
{
    return QStringLiteral("Pole \"%1\" przyjmuje tylko liczby całkowite, a wpisano %2.").arg(field, vb::CStr(value));
}

// A number that must be whole and within lo..hi.
QString wholeProblem(const vb::Variant &value, std::int64_t lo, std::int64_t hi, const QString &field)
{
    if (!value.isNumeric())
        return {};   // texts and dates are the database's own conversion
    if (value.holds<double>() || value.holds<float>()) {
        const double d = value.toDouble();
        if (d != vb::Int(d))
            return notWhole(value, field);
        if (d < double(lo) || d > double(hi))
            return outOfRange(value, field);
        return {};
    }
    const vb::Currency c = value.toCurrency();
    if (c.raw() % vb::Currency::Scale != 0)
        return notWhole(value, field);
    const std::int64_t units = c.wholeUnits();
    if (units < lo || units > hi)
        return outOfRange(value, field);
    return {};
}

} // namespace

QString ColumnFitProblem(const vb::Variant &value, int daoType, int size, const QString &fieldCaption)
{
    if (value.isNull() || value.isEmpty())
        return {};
    switch (daoType) {
    case dao::dbText: {
        const int len = value.holds<QString>() ? int(value.get<QString>().size()) : int(vb::CStr(value).size());
        if (size > 0 && len > size)
            return QStringLiteral("Pole \"%1\" może mieć najwyżej %2 znaków, a ma %3.").arg(fieldCaption).arg(size).arg(len);
        return {};
    }
    case dao::dbByte: return wholeProblem(value, 0, 255, fieldCaption);
    case dao::dbInteger:
        return wholeProblem(value, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max(),
                            fieldCaption);
    case dao::dbLong:
        return wholeProblem(value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(),
                            fieldCaption);
    default: return {};
    }
}

QString ColumnFitProblem(const vb::Variant &value, const dao::Field &column, const QString &fieldCaption)
{
    return ColumnFitProblem(value, column.Type(), column.Size(), fieldCaption);
}

namespace {

// How an imported value is named in a message: a text in quotes, a number as it stands.
QString importedShown(const vb::Variant &value)
{
    if (value.holds<QString>())
        return QStringLiteral("'%1'").arg(value.get<QString>());
    if (value.holds<double>() || value.holds<float>())
        return QString::number(value.toDouble(), 'g', 17);
    try {
        return vb::CStr(value);
    } catch (const vb::VbError &) {
        return QStringLiteral("?");
    }
}

// The number an imported value stands for: a number, or a text that is one (a plain decimal
// number, "." or "," as its point); nothing for any other value, an infinite number included.
std::optional<double> importedNumber(const vb::Variant &value)
{
    if (value.holds<bool>())
        return value.get<bool>() ? -1.0 : 0.0;
    if (value.isNumeric()) {
        if (value.holds<vb::Currency>())
            return std::nullopt;   // exact: taken apart below
        const double d = value.toDouble();
        return std::isfinite(d) ? std::optional(d) : std::nullopt;
    }
    if (!value.holds<QString>())
        return std::nullopt;
    QString t = value.get<QString>().trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    static const QRegularExpression plain(QStringLiteral("^[-+]?(\\d+\\.?\\d*|\\.\\d+)$"));
    if (!plain.match(t).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double d = t.toDouble(&ok);
    return ok && std::isfinite(d) ? std::optional(d) : std::nullopt;
}

} // namespace

std::optional<vb::Variant> ImportedValue(const vb::Variant &value, int daoType, int size, QString *problem)
{
    const auto refuse = [&](const QString &why) -> std::optional<vb::Variant> {
        if (problem)
            *problem = why;
        return std::nullopt;
    };
    const QString shown = importedShown(value);
    if (value.isNull() || value.isEmpty())
        return vb::Variant(vb::Null);
    switch (daoType) {
    case dao::dbText:
    case dao::dbMemo: {
        QString text;
        try {
            text = value.toString();   // a number or a date as the regional settings write it
        } catch (const vb::VbError &) {
            return refuse(QStringLiteral("wartość %1 nie jest tekstem").arg(shown));
        }
        if (daoType == dao::dbText && size > 0 && text.size() > size)
            return refuse(QStringLiteral("tekst ma %1 znaków, a kolumna mieści %2").arg(text.size()).arg(size));
        return vb::Variant(text);
    }
    case dao::dbBoolean: {
        const std::optional<double> d = importedNumber(value);
        if (!d)
            return refuse(QStringLiteral("wartość %1 nie jest wartością logiczną").arg(shown));
        return vb::Variant(*d != 0);
    }
    case dao::dbByte:
    case dao::dbInteger:
    case dao::dbLong: {
        const std::int64_t lo = daoType == dao::dbByte ? 0 : daoType == dao::dbInteger ? INT16_MIN : INT32_MIN;
        const std::int64_t hi = daoType == dao::dbByte ? 255 : daoType == dao::dbInteger ? INT16_MAX : INT32_MAX;
        double d = 0;
        if (value.holds<vb::Currency>()) {
            const vb::Currency c = value.get<vb::Currency>();
            if (c.raw() % vb::Currency::Scale != 0)
                return refuse(QStringLiteral("wartość %1 nie jest liczbą całkowitą").arg(shown));
            d = double(c.wholeUnits());
        } else if (const std::optional<double> n = importedNumber(value)) {
            d = *n;
        } else {
            return refuse(QStringLiteral("wartość %1 nie jest liczbą całkowitą").arg(shown));
        }
        if (d != std::floor(d))
            return refuse(QStringLiteral("wartość %1 nie jest liczbą całkowitą").arg(shown));
        if (d < double(lo) || d > double(hi))
            return refuse(QStringLiteral("wartość %1 jest poza zakresem kolumny (%2 do %3)").arg(shown).arg(lo).arg(hi));
        if (daoType == dao::dbByte)
            return vb::Variant(std::uint8_t(d));
        if (daoType == dao::dbInteger)
            return vb::Variant(std::int16_t(d));
        return vb::Variant(std::int32_t(d));
    }
    case dao::dbCurrency: {
        if (value.holds<vb::Currency>())
            return value;
        const std::optional<double> d = importedNumber(value);
        if (!d)
            return refuse(QStringLiteral("wartość %1 nie jest kwotą").arg(shown));
        try {
            return vb::Variant(vb::Currency::fromDouble(*d));
        } catch (const vb::VbError &) {
            return refuse(QStringLiteral("kwota %1 jest poza zakresem kolumny").arg(shown));
        }
    }
    case dao::dbSingle:
    case dao::dbDouble: {
        if (value.holds<vb::Currency>())
            return vb::Variant(value.toDouble());
        const std::optional<double> d = importedNumber(value);
        if (!d)
            return refuse(QStringLiteral("wartość %1 nie jest liczbą").arg(shown));
        if (daoType == dao::dbSingle && std::fabs(*d) > double(std::numeric_limits<float>::max()))
            return refuse(QStringLiteral("wartość %1 jest poza zakresem kolumny").arg(shown));
        return vb::Variant(*d);
    }
    case dao::dbDate: {
        vb::Date date;
        if (value.holds<vb::Date>()) {
            date = value.get<vb::Date>();
        } else if (value.holds<QString>()) {
            // A date as the database or the regional settings write it: "2023-02-01", "01-02-2023".
            const QString t = value.get<QString>().trimmed();
            if (!vb::Date::fromIsoString(t, date)) {
                static const QRegularExpression dmy(QStringLiteral("^(\\d{1,2})[-./](\\d{1,2})[-./](\\d{4})$"));
                const QRegularExpressionMatch m = dmy.match(t);
                const QDate q = m.hasMatch() ? QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt()) : QDate();
                if (!q.isValid())
                    return refuse(QStringLiteral("wartość %1 nie jest datą").arg(shown));
                date = vb::Date::fromQDate(q);
            }
        } else if (const std::optional<double> d = importedNumber(value)) {
            date = vb::Date::fromSerial(*d);   // the serial Jet keeps a date as
        } else {
            return refuse(QStringLiteral("wartość %1 nie jest datą").arg(shown));
        }
        if (!date.isInRange())
            return refuse(QStringLiteral("data %1 jest poza kalendarzem").arg(shown));
        return vb::Variant(date);
    }
    default: return value;
    }
}

vb::Variant StoredText(const QString &text, const dao::Field &column)
{
    if (text.isEmpty() && !column.AllowZeroLength())
        return vb::Null;
    return text;
}

} // namespace common
