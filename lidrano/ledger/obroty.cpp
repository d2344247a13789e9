#include "lidrano/ledger/obroty.h"
#include "lidrano/ledger/ledgercolumns.h"
#include "common/columnfit.h"
#include "common/dictionaries.h"
#include "common/dbhelpers.h"
#include "common/programstate.h"
#include "platform/dao/dao.h"
#include "platform/vb/vbfunc.h"
#include <QRegularExpression>

namespace lidrano {

namespace {

std::int32_t countWhere(const QString &table, const QString &condition, const dao::Params &params)
{
    dao::Recordset rs = common::CompanyDb.OpenRecordset(QStringLiteral("SELECT count(*) AS n FROM [%1] WHERE ").arg(table) +
                                                            condition,
                                                        dao::dbOpenSnapshot, dao::dbReadOnly, params);
    const std::int32_t n = rs.EOF() ? 0 : vb::CLng(vb::Nz(rs["n"].Value(), 0));
    rs.Close();
    return n;
}

} // namespace

std::vector<ObrotItem> LoadObrotyByName()
{
    return common::LoadIdNames(QStringLiteral("SELECT %1, %2 FROM obroty ORDER BY %2, %1").arg(obrotycol::ID, obrotycol::NAZWA));
}

std::vector<ObrotItem> LoadObrotyById()
{
    return common::LoadIdNames(QStringLiteral("SELECT %1, %2 FROM obroty ORDER BY %1").arg(obrotycol::ID, obrotycol::NAZWA));
}

std::vector<QString> GrupaTables()
{
    static const QRegularExpression yearTable(QStringLiteral("^(ksiega|ewidsprz_vat|ewidzak_vat|ryczalt|br)[0-9]{2}$"),
                                              QRegularExpression::CaseInsensitiveOption);
    std::vector<QString> out;
    dao::TableDefs defs = common::CompanyDb.TableDefs();
    for (int i = 0; i < defs.Count(); ++i) {
        dao::TableDef td = defs[i];
        const QString name = td.Name();
        const bool kept = yearTable.match(name).hasMatch() || name.compare(u"REMANENTY", Qt::CaseInsensitive) == 0;
        if (kept && td.Fields().Contains(QString::fromLatin1(ksiegacol::GRUPA)))
            out.push_back(name);
    }
    return out;
}

ObrotSaveResult SaveObrot(std::int32_t id, const QString &nazwa)
{
    if (vb::Trim(nazwa).isEmpty())
        return {false, QStringLiteral("To pole nie może być puste"), 0};
    dao::Database &db = common::CompanyDb;
    const dao::Field column = db.TableDefs()[QStringLiteral("OBROTY")].Fields()[obrotycol::NAZWA];
    const QString problem = common::ColumnFitProblem(nazwa, column, QStringLiteral("Nazwa"));
    if (!problem.isEmpty())
        return {false, problem, 0};
    dao::Transaction tx(db);
    std::int32_t saved = id;
    if (id == 0) {
        dao::Recordset rs = db.OpenRecordset(QStringLiteral("obroty"), dao::dbOpenDynaset, dao::dbAppendOnly);
        rs.AddNew();
        saved = vb::CLng(rs[obrotycol::ID].Value());
        rs[obrotycol::NAZWA] = nazwa;
        rs.Update();
        rs.Close();
    } else {
        db.Execute(QStringLiteral("UPDATE obroty SET %1 = ? WHERE %2 = ?").arg(obrotycol::NAZWA, obrotycol::ID), dao::dbFailOnError,
                   {nazwa, id});
        if (db.RecordsAffected() < 1)
            vb::raise(dao::err::NoCurrentRecord);
    }
    tx.Commit();
    return {true, QString(), saved};
}

ObrotDeleteResult DeleteObrot(std::int32_t id)
{
    const std::vector<ObrotItem> kinds = LoadObrotyById();
    int position = -1;
    for (int i = 0; i < int(kinds.size()); ++i)
        if (kinds[i].id == id)
            position = i;
    if (position < 0)
        return {false, QStringLiteral("Tego rodzaju obrotów nie ma już w słowniku.")};

    const std::vector<QString> tables = GrupaTables();
    QStringList uses;
    for (const QString &t : tables)
        if (const std::int32_t n = countWhere(t, QStringLiteral("%1 = ?").arg(ksiegacol::GRUPA), {position}))
            uses << QStringLiteral("%1: %2").arg(t).arg(n);
    if (!uses.isEmpty())
        return {false, QStringLiteral("Nie można usunąć rodzaju obrotów \"%1\", bo mają go zapisane dokumenty (%2).")
                           .arg(kinds[position].nazwa, uses.join(QStringLiteral(", ")))};

    dao::Database &db = common::CompanyDb;
    dao::Transaction tx(db);
    db.Execute(QStringLiteral("DELETE FROM obroty WHERE %1 = ?").arg(obrotycol::ID), dao::dbFailOnError, {id});
    // GRUPA has the same name in every table that keeps a kind.
    for (const QString &t : tables)
        db.Execute(QStringLiteral("UPDATE [%1] SET %2 = %2 - 1 WHERE %2 > ?").arg(t, ksiegacol::GRUPA), dao::dbFailOnError, {position});
    tx.Commit();
    return {true, QString()};
}

} // namespace lidrano
