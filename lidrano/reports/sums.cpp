#include "lidrano/reports/sums.h"
#include "common/money.h"
#include "common/yeartables.h"
#include "platform/vb/vbfunc.h"
#include <array>

namespace lidrano::reports {

namespace {

SumsServices &services()
{
    static SumsServices s;
    return s;
}

// Replaces the year's rows of a sums table with twelve monthly rows: `sums` are the SUM
// expressions over the year table (one per column of `columns`), grouped by month.
void rebuild(dao::Database &db, int year, const QString &sumsTable, const QStringList &columns, const QStringList &sums,
             const QString &source, const QString &filter)
{
    const auto rok = vb::Variant(static_cast<std::int16_t>(year));
    std::array<std::vector<vb::Variant>, 12> months;
    for (auto &m : months)
        m.assign(static_cast<size_t>(columns.size()), vb::Variant(vb::Currency()));
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT miesiac, ") + sums.join(QStringLiteral(", ")) +
                                             QStringLiteral(" FROM ") + source + filter + QStringLiteral(" GROUP BY miesiac"),
                                         dao::dbOpenSnapshot, dao::dbForwardOnly);
    while (!rs.EOF()) {
        const vb::Variant m = rs[0].Value();
        const int month = m.isNull() ? 0 : vb::CLng(m);
        if (month >= 1 && month <= 12)
            for (int i = 0; i < columns.size(); ++i)
                months[static_cast<size_t>(month - 1)][static_cast<size_t>(i)] = vb::Variant(common::NullToZero(rs[i + 1].Value()));
        rs.MoveNext();
    }
    rs.Close();

    QString insert = QStringLiteral("INSERT INTO ") + sumsTable + QStringLiteral(" (rok, miesiac, ") +
                     columns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (?, ?");
    for (int i = 0; i < columns.size(); ++i)
        insert += QStringLiteral(", ?");
    insert += QLatin1Char(')');
    dao::Transaction tx(db);
    db.Execute(QStringLiteral("DELETE FROM ") + sumsTable + QStringLiteral(" WHERE rok=?"), dao::dbFailOnError, {rok});
    for (int m = 1; m <= 12; ++m) {
        dao::Params p{rok, vb::Variant(static_cast<std::int16_t>(m))};
        p.insert(p.end(), months[static_cast<size_t>(m - 1)].begin(), months[static_cast<size_t>(m - 1)].end());
        db.Execute(insert, dao::dbFailOnError, p);
    }
    tx.Commit();
}

} // namespace

void SetSumsServices(SumsServices s) { services() = std::move(s); }

void RebuildSums(dao::Database &db, int year)
{
    if (services().ksiega)
        services().ksiega(db, year);
    else
        KsiegaSumyZastepcze(db, year);
    if (services().sprzedaz)
        services().sprzedaz(db, year);
    else
        SprzedazSumyZastepcze(db, year);
}

void KsiegaSumyZastepcze(dao::Database &db, int year)
{
    rebuild(db, year, QStringLiteral("ksiega_sumy"),
            {QStringLiteral("przychody"), QStringLiteral("zakup"), QStringLiteral("koszty"), QStringLiteral("zysk")},
            {QStringLiteral("SUM(sprzedaz_razem)"), QStringLiteral("SUM(zakup_towarow + koszty_uboczne)"),
             QStringLiteral("SUM(koszty_razem)"),
             QStringLiteral("SUM(sprzedaz_razem - zakup_towarow - koszty_uboczne - koszty_razem)")},
            common::YearTableName(QStringLiteral("ksiega"), year), QString());
}

void SprzedazSumyZastepcze(dao::Database &db, int year)
{
    QStringList columns;
    for (int s = 1; s <= 4; ++s)
        columns << QStringLiteral("netto%1").arg(s) << QStringLiteral("vat%1").arg(s) << QStringLiteral("brutto%1").arg(s);
    columns << QStringLiteral("netto0_kraj") << QStringLiteral("netto0_exp") << QStringLiteral("sprz_zw")
            << QStringLiteral("netto_razem") << QStringLiteral("vat_razem") << QStringLiteral("brutto_razem");
    QStringList sums;
    for (const QString &c : columns)
        sums << QStringLiteral("SUM(") + c + QLatin1Char(')');
    rebuild(db, year, QStringLiteral("ewidsprz_vatsumy"), columns, sums,
            common::YearTableName(QStringLiteral("ewidsprz_vat"), year),
            year > 1999 ? QStringLiteral(" WHERE raport_fisk=0") : QString());
}

} // namespace lidrano::reports
