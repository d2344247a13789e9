#include "common/columnfit.h"
#include "platform/vb/vbfunc.h"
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

vb::Variant StoredText(const QString &text, const dao::Field &column)
{
    if (text.isEmpty() && !column.AllowZeroLength())
        return vb::Null;
    return text;
}

} // namespace common
