#include "domelta/shell/routines.h"

#include "common/formhelpers.h"
#include "platform/forms/controls.h"
#include "platform/vb/error.h"
#include "platform/vb/vbfunc.h"

namespace domelta {

vb::Currency ParseAmount(QString &text)
{
    text = common::AmountText(vb::Trim(text));
    if (text.isEmpty())
        return vb::Currency();
    try {
        return vb::CCur(vb::Variant(text));
    } catch (const vb::VbError &) {
    }
    const qsizetype point = text.indexOf(u'.');
    if (point >= 0)
        text[point] = u',';
    else if (const qsizetype comma = text.indexOf(u','); comma >= 0)
        text[comma] = u'.';
    try {
        return vb::CCur(vb::Variant(text));
    } catch (const vb::VbError &) {
        return vb::Currency();
    }
}

QStringList YearList()
{
    QStringList years;
    for (int y = 1995; y <= 2023; ++y)
        years << QString::number(y);
    return years;
}

QStringList MonthList()
{
    return {QStringLiteral("Styczeń"),  QStringLiteral("Luty"),     QStringLiteral("Marzec"),      QStringLiteral("Kwiecień"),
            QStringLiteral("Maj"),      QStringLiteral("Czerwiec"), QStringLiteral("Lipiec"),      QStringLiteral("Sierpień"),
            QStringLiteral("Wrzesień"), QStringLiteral("Październik"), QStringLiteral("Listopad"), QStringLiteral("Grudzień")};
}

void FillYearCombo(forms::ComboBox &combo, bool noDefault, vb::Date today)
{
    combo.Clear();
    for (const QString &y : YearList())
        combo.AddItem(y);
    if (noDefault)
        return;
    // A year beyond the list is added at its end, so that the current year can be chosen.
    const QString year = QString::number(vb::Year(today));
    if (!YearList().contains(year))
        combo.AddItem(year);
    combo.SetText(year);
}

void FillMonthCombo(forms::ComboBox &combo, bool noDefault, vb::Date today)
{
    combo.Clear();
    for (const QString &m : MonthList())
        combo.AddItem(m);
    if (!noDefault)
        combo.SetListIndex(vb::Month(today) - 1);
}

QString GetNazwaById(dao::Database &db, std::int32_t id, NamedTable table)
{
    if (id == 0)
        return QString();
    static const char *const names[] = {"KASY", "OPERACJA", "TRESC", "KONTRAHENCI"};
    const QString sql = QStringLiteral("SELECT NAZWA FROM %1 WHERE ID = ?").arg(QString::fromLatin1(names[int(table)]));
    dao::Recordset rs = db.OpenRecordset(sql, dao::dbOpenSnapshot, 0, {vb::Variant(id)});
    if (rs.EOF())
        vb::raise(3021, QStringLiteral("Brak bieżącego rekordu."));
    const vb::Variant v = rs[0].Value();
    if (v.isNull())
        vb::raise(94, QStringLiteral("Nieprawidłowe użycie wartości Null"));
    return v.toString();
}

} // namespace domelta
