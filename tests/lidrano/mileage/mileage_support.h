#pragma once
// Shared by the mileage tests: the company of the company windows' tests (2023, open as
// CompanyDb), a context of the books with its own ledger counter, and a dump of every table the
// mileage and business-trip windows write, to see that a refused save left them as they were.
#include "lidrano/books/bookscontext.h"
#include "lidrano/mileage/kmewid.h"
#include "support/company.h"
#include <QStringList>

namespace mileagetest {

class Mileage : public companytest::Company {
protected:
    lidrano::BooksContext Ctx(int closedYear = 0, int closedMonth = 0)
    {
        lidrano::BooksContext ctx;
        ctx.db = common::CompanyDb;
        ctx.taxYear = 2023;
        ctx.closedYear = closedYear;
        ctx.closedMonth = closedMonth;
        ctx.ksiegaNextLp = &nextLp_;
        return ctx;
    }
    // Every row of every table the mileage and trip saves write, and of the working year's ledger.
    QString Dump()
    {
        QStringList out;
        for (const char *table : {"KM_samochody", "KM_trasy", "KM_cele", "KM_ZaCo", "KM_ewid", "KM_koszty", "KM_kierowcy",
                                  "KM_Ryczalt", "KM_ustawienia", "KM_ksiegowania", "DEL_osoby", "DEL_trasy", "DEL_cele", "DEL_srodek", "DEL_ewid",
                                  "ksiega23"}) {
            dao::Recordset rs = common::CompanyDb.OpenRecordset(QStringLiteral("SELECT * FROM ") + QString::fromLatin1(table),
                                                                dao::dbOpenSnapshot);
            out << QString::fromLatin1(table);
            for (; !rs.EOF(); rs.MoveNext()) {
                QStringList cells;
                for (int i = 0; i < rs.Fields().Count(); ++i) {
                    const vb::Variant v = rs.Fields()[i].Value();
                    cells << (v.isNull() ? QStringLiteral("<Null>") : v.toString());
                }
                out << cells.join(u'|');
            }
            rs.Close();
        }
        return out.join(u'\n');
    }
    // "marka/rejestracja:lp" of a table's rows in the order of their dates and numbers.
    QStringList Numbers(const QString &table)
    {
        QStringList out;
        dao::Recordset rs = common::CompanyDb.OpenRecordset(
            QStringLiteral("SELECT MARKA, REJESTRACJA, LP, DATA FROM %1 ORDER BY MARKA, REJESTRACJA, DATA, LP").arg(table),
            dao::dbOpenSnapshot);
        for (; !rs.EOF(); rs.MoveNext())
            out << rs[QStringLiteral("MARKA")].Value().toString() + u'/' + rs[QStringLiteral("REJESTRACJA")].Value().toString() +
                       u':' + rs[QStringLiteral("LP")].Value().toString();
        rs.Close();
        return out;
    }
    // A car of the company (owner 0), an employee's (1) or the owner's (2).
    static lidrano::mileage::Samochod Car(const QString &marka, const QString &rej, std::int64_t capacity = 1600,
                                          std::int64_t rate = 11500, std::int16_t owner = 0)
    {
        return {marka, rej, vb::Currency::fromUnits(capacity), vb::Currency::fromRaw(rate), owner};
    }
    static lidrano::mileage::Wyjazd Trip(int month, int day, std::int64_t km, const QString &route = QStringLiteral("Łódź - Warszawa"))
    {
        return {vb::Date::fromYMD(2023, month, day), route, vb::Currency::fromUnits(km), QStringLiteral("Spotkanie")};
    }
    static lidrano::mileage::Koszt Cost(int month, int day, std::int64_t zloty)
    {
        return {vb::Date::fromYMD(2023, month, day), QStringLiteral("FV 1"), QStringLiteral("Paliwo"), vb::Currency::fromUnits(zloty)};
    }
    std::int32_t nextLp_ = 1;
};

} // namespace mileagetest
