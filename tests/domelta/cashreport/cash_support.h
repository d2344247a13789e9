#pragma once
// Shared by the cash report tests: an open company whose KP/KW documents and cash reports are
// seeded with plain statements (dates and amounts as bound values), and a failure planted in
// the file with an SQLite trigger to prove that a save stores nothing when it fails part-way.
#include "../shell/shell_support.h"
#include "platform/vb/vbfunc.h"
#include <QFile>
#include <sqlite3.h>

namespace cashtest {

inline vb::Date Day(int y, int m, int d) { return vb::Date::fromYMD(y, m, d); }
inline vb::Currency Zl(const char *text)
{
    vb::Currency c;
    vb::Currency::parse(QString::fromLatin1(text), c);
    return c;
}

class Cash : public domeltatest::Domelta {
public:
    void SetUp() override
    {
        domeltatest::Domelta::SetUp();
        commontest::SetToday(2024, 3, 15);
        open();
    }
    // A document with one line; returns its ID.
    std::int32_t doc(const char *kind, int kasa, vb::Date date, const char *amount, int numer = 1)
    {
        db().Execute(QStringLiteral("INSERT INTO kpkw (RODZAJ, NR_KASY, DATA_DOKUMENTU, WARTOSC, NUMER, NUMER_R, "
                                    "OPERACJA) VALUES (?, ?, ?, ?, ?, '01/2024', 'wpłata')"),
                     dao::dbFailOnError,
                     {vb::Variant(QString::fromLatin1(kind)), vb::Variant(kasa), vb::Variant(date),
                      vb::Variant(Zl(amount)), vb::Variant(numer)});
        const std::int32_t id = value(QStringLiteral("SELECT Max(ID) FROM kpkw")).toLong();
        db().Execute(QStringLiteral("INSERT INTO kpkw_lista (KPKW_ID, TRESC, WARTOSC) VALUES (?, 'linia', ?)"),
                     dao::dbFailOnError, {vb::Variant(id), vb::Variant(Zl(amount))});
        return id;
    }
    // A stored report row as another save left it.
    std::int32_t report(int kasa, int numer, vb::Date od, vb::Date to, const char *opening, const char *closing)
    {
        db().Execute(QStringLiteral("INSERT INTO rk (NUMER, NUMER_R, OD_DNIA, DO_DNIA, NR_KASY, STAN_KASY_P, "
                                    "STAN_KASY_O) VALUES (?, '01/2024', ?, ?, ?, ?, ?)"),
                     dao::dbFailOnError,
                     {vb::Variant(numer), vb::Variant(od), vb::Variant(to), vb::Variant(kasa),
                      vb::Variant(Zl(opening)), vb::Variant(Zl(closing))});
        return value(QStringLiteral("SELECT Max(ID) FROM rk")).toLong();
    }
    long count(const QString &sql) { return value(sql).toLong(); }
    // Plants a trigger that fails the statement it names (the file is closed around it).
    void plantFailure(const char *triggerSql)
    {
        const QString p = db().Name();
        db().Close();
        sqlite3 *raw = nullptr;
        ASSERT_EQ(SQLITE_OK, sqlite3_open(QFile::encodeName(p).constData(), &raw));
        char *err = nullptr;
        const int rc = sqlite3_exec(raw, triggerSql, nullptr, nullptr, &err);
        const std::string message = err ? err : "";
        sqlite3_free(err);
        sqlite3_close(raw);
        common::CompanyDb = dao::DBEngine::Workspaces(0).OpenDatabase(p);
        ASSERT_EQ(SQLITE_OK, rc) << message;
    }
};

} // namespace cashtest
