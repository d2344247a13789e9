#include "lidrano/registers/sprzedazsumy.h"
#include "common/yeartables.h"
#include "platform/vb/vbfunc.h"
#include "lidrano/books/tablenames.h"
#include <QStringList>
#include <array>

namespace lidrano {

void ZapiszSumySprzedazy(dao::Database db, int rok)
{
    QStringList columns, sums;
    for (const char *c : SprzedazSumyColumns) {
        columns << QString::fromLatin1(c);
        sums << QStringLiteral("SUM(%1)").arg(QString::fromLatin1(c));
    }
    const QString source = common::YearTableName(yeartable::ewidsprz_vat, rok);
    // The fiscal-till mark exists in the tables from 2000 on.
    namespace col = ewidsprzcol;
    const QString fiscal = rok > 1999 ? QStringLiteral(" AND %1 = 0").arg(col::RAPORT_FISK) : QString();

    dao::Transaction tx(db);
    db.Execute(QStringLiteral("DELETE FROM ewidsprz_vatsumy WHERE %1 = ?").arg(col::ROK), dao::dbFailOnError, {rok});
    db.Execute(QStringLiteral("INSERT INTO ewidsprz_vatsumy (%5, %6, %1) SELECT ?, %6, %2 FROM [%3] "
                              "WHERE %6 BETWEEN 1 AND 12%4 GROUP BY %6")
                   .arg(columns.join(u','), sums.join(u','), source, fiscal, col::ROK, col::MIESIAC),
               dao::dbFailOnError, {rok});

    std::array<bool, 13> present{};
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT %1 FROM ewidsprz_vatsumy WHERE %2 = ?").arg(col::MIESIAC, col::ROK),
                                         dao::dbOpenSnapshot, dao::dbReadOnly, {rok});
    for (; !rs.EOF(); rs.MoveNext())
        present[std::size_t(vb::CInt(rs[col::MIESIAC].Value()))] = true;
    rs.Close();
    for (int m = 1; m <= 12; ++m)
        if (!present[std::size_t(m)])
            db.Execute(QStringLiteral("INSERT INTO ewidsprz_vatsumy (%2, %3, %1) VALUES (?, ?%4)")
                           .arg(columns.join(u','), col::ROK, col::MIESIAC, QStringLiteral(", 0").repeated(int(columns.size()))),
                       dao::dbFailOnError, {rok, m});
    for (const QString &c : columns)
        db.Execute(QStringLiteral("UPDATE ewidsprz_vatsumy SET %1 = 0 WHERE %1 IS NULL").arg(c), dao::dbFailOnError);
    tx.Commit();
}

} // namespace lidrano
