#pragma once
// A fresh company-like database per test, with a small ledger table and helpers.
#include "platform/dao/dao.h"
#include "platform/vb/error.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace vb {
inline void PrintTo(const Variant &v, std::ostream *os)
{
    *os << "VarType " << static_cast<int>(v.type()) << ": ";
    if (v.isNull())
        *os << "Null";
    else if (v.type() == VarType::Currency)
        *os << v.get<Currency>().toPlainString().toStdString();
    else if (v.type() == VarType::Date)
        *os << v.get<Date>().toIsoString().toStdString();
    else if (v.type() == VarType::Double)
        *os << v.get<double>();
    else
        *os << v.toString().toStdString();
}
inline void PrintTo(const Currency &c, std::ostream *os) { *os << c.toPlainString().toStdString(); }
} // namespace vb

namespace daotest {

// The Jet number of the error `f` raises; 0 when it raises none.
template <class F> int errorOf(F &&f)
{
    try {
        f();
    } catch (const vb::VbError &e) {
        return e.Number();
    }
    return 0;
}

inline vb::Variant v16(int i) { return vb::Variant(static_cast<std::int16_t>(i)); }
inline vb::Variant money(const char *text)
{
    vb::Currency c;
    vb::Currency::parse(QString::fromLatin1(text), c);
    return c;
}
inline vb::Variant date(int y, int m, int d) { return vb::Date::fromYMD(y, m, d); }

class DaoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("firma.db"));
        db = dao::DBEngine::Workspaces(0).CreateDatabase(path);
    }
    void TearDown() override
    {
        if (db.IsOpen())
            db.Close();
    }

    // KSIEGA: ID autonumber (PrimaryKey), LP Long, DATA Date, KWOTA Currency (default 0),
    // OPIS Text(10) allowing "", ZAKUP Boolean (default False), ILE Integer; index LP.
    void makeLedger(const QString &name = QStringLiteral("KSIEGA"))
    {
        dao::TableDef td = db.CreateTableDef(name);
        dao::Field f = td.CreateField(QStringLiteral("ID"), dao::dbLong);
        f.SetAttributes(f.Attributes() | dao::dbAutoIncrField);
        td.Fields().Append(f);
        td.Fields().Append(td.CreateField(QStringLiteral("LP"), dao::dbLong));
        td.Fields().Append(td.CreateField(QStringLiteral("DATA"), dao::dbDate));
        f = td.CreateField(QStringLiteral("KWOTA"), dao::dbCurrency);
        f.SetDefaultValue(v16(0));
        td.Fields().Append(f);
        f = td.CreateField(QStringLiteral("OPIS"), dao::dbText, 10);
        f.SetAllowZeroLength(true);
        td.Fields().Append(f);
        f = td.CreateField(QStringLiteral("ZAKUP"), dao::dbBoolean);
        f.SetDefaultValue(false);
        td.Fields().Append(f);
        td.Fields().Append(td.CreateField(QStringLiteral("ILE"), dao::dbInteger));
        dao::Index pk = td.CreateIndex(QStringLiteral("PrimaryKey"));
        pk.SetPrimary(true);
        pk.SetUnique(true);
        pk.Fields().Append(pk.CreateField(QStringLiteral("ID")));
        td.Indexes().Append(pk);
        dao::Index lp = td.CreateIndex(QStringLiteral("LP"));
        lp.Fields().Append(lp.CreateField(QStringLiteral("LP")));
        td.Indexes().Append(lp);
        db.TableDefs().Append(td);
    }

    void addRow(int lp, const vb::Variant &data, const vb::Variant &kwota, const QString &opis,
                const QString &table = QStringLiteral("KSIEGA"))
    {
        db.Execute(QStringLiteral("INSERT INTO %1 (LP, DATA, KWOTA, OPIS) VALUES (?, ?, ?, ?)").arg(table), dao::dbFailOnError,
                   {lp, data, kwota, opis});
    }

    vb::Variant scalar(const QString &sql, const dao::Params &p = {})
    {
        dao::Recordset rs = db.OpenRecordset(sql, dao::dbOpenSnapshot, 0, p);
        if (rs.EOF())
            return vb::Null;
        return rs[0].Value();
    }

    QStringList column(const QString &sql, const dao::Params &p = {})
    {
        QStringList out;
        dao::Recordset rs = db.OpenRecordset(sql, dao::dbOpenForwardOnly, 0, p);
        while (!rs.EOF()) {
            const vb::Variant v = rs[0].Value();
            out << (v.isNull() ? QStringLiteral("~") : v.toString());
            rs.MoveNext();
        }
        return out;
    }

    QTemporaryDir dir;
    QString path;
    dao::Database db;
};

} // namespace daotest
