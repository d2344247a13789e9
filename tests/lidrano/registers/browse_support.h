#pragma once
// Shared by the tests of the register browse window: the company of the company windows' tests
// (open as CompanyDb for 2023, March of 2024 on the clock, January 2023 closed), a ledger writer
// over KSIEGA23, and helpers that store register, ledger and lump-sum rows as given.
#include "common/programstate.h"
#include "common/settings.h"
#include "common/yeartables.h"
#include "lidrano/books/bookssession.h"
#include "lidrano/books/companylists.h"
#include "lidrano/books/yeartablewriter.h"
#include "lidrano/ledger/ryczaltrow.h"
#include "lidrano/registers/registertable.h"
#include "lidrano/registers/sprzedazrow.h"
#include "lidrano/registers/zakuprow.h"
#include "support/company.h"
#include "registers_support.h"
#include "test_ledger.h"
#include <optional>

namespace browsetest {

using regtest::Cur;
using regtest::D;

// A ledger writer whose Remove removes the row and then fails, as a disk that fills up halfway.
class FailingRemoveLedger final : public lidrano::LedgerPoster {
public:
    explicit FailingRemoveLedger(regtest::TestLedger &inner) : inner_(inner) {}
    void Prepare() override { inner_.Prepare(); }
    QString FitProblem(const lidrano::KsiegaRow &row) const override { return inner_.FitProblem(row); }
    std::optional<lidrano::KsiegaRow> Find(std::int32_t id) const override { return inner_.Find(id); }
    void Lock() override { inner_.Lock(); }
    std::int32_t NextLp(std::int32_t counter) const override { return inner_.NextLp(counter); }
    std::int32_t Post(lidrano::KsiegaRow &row) override { return inner_.Post(row); }
    void Replace(std::int32_t id, const lidrano::KsiegaRow &row) override { inner_.Replace(id, row); }
    void Remove(std::int32_t id) override
    {
        inner_.Remove(id);
        vb::raise(dao::err::DiskFull, QStringLiteral("Dysk jest pełny."));
    }

private:
    regtest::TestLedger &inner_;
};

// A ledger writer on a disk that cannot be read: every call fails.
class UnreadableLedger final : public lidrano::LedgerPoster {
public:
    void Prepare() override { fail(); }
    QString FitProblem(const lidrano::KsiegaRow &) const override { fail(); }
    std::optional<lidrano::KsiegaRow> Find(std::int32_t) const override { fail(); }
    void Lock() override { fail(); }
    std::int32_t NextLp(std::int32_t) const override { fail(); }
    std::int32_t Post(lidrano::KsiegaRow &) override { fail(); }
    void Replace(std::int32_t, const lidrano::KsiegaRow &) override { fail(); }
    void Remove(std::int32_t) override { fail(); }

private:
    [[noreturn]] static void fail() { vb::raise(dao::err::DiskFull, QStringLiteral("Dysk jest pełny.")); }
};

class Browse : public companytest::Company {
protected:
    void SetUp() override
    {
        Company::SetUp();
        common::SaveCompanySetting(QStringLiteral("ZamknietyRok"), 2023);
        common::SaveCompanySetting(QStringLiteral("ZamknietyMiesiac"), 1);
        lidrano::Books().ObrotyFlag = 1;
        lidrano::LoadVatRates();
        ledger.emplace(common::CompanyDb, QStringLiteral("KSIEGA23"));
    }
    void TearDown() override
    {
        ledger.reset();
        Company::TearDown();
    }

    // A column of a register row by its name, and its value.
    struct Cell {
        const char *name;
        vb::Variant value;
    };
    using Cells = std::vector<Cell>;

    // A register row of the working year (10 March unless given), numbered lp, with the
    // columns given on top, stored through the year tables' writer; a Null given is stored after
    // it, as another program may leave it. Returns its ID.
    template <class Row>
    std::int32_t AddRegisterRow(const QString &table, std::int32_t lp, const QString &nr, const Cells &more)
    {
        Row r;
        r.rok = 2023;
        r.miesiac = 3;
        r.lp = lp;
        r.dataZdarzenia = D(2023, 3, 10);
        r.nrDowodu = nr;
        r.kontrahentNip = QStringLiteral("525-000-00-01");
        r.kontrahentNazwa = QStringLiteral("Hurtownia");
        r.kontrahentUlica = QStringLiteral("Długa 1");
        r.kontrahentKod = QStringLiteral("00-950");
        r.kontrahentMiasto = QStringLiteral("Łódź");
        r.opis = QStringLiteral("Towar");
        QStringList nulls;
        for (const Cell &c : more) {
            if (c.value.isNull()) {
                nulls << QString::fromLatin1(c.name);
                continue;
            }
            const auto table = Row::Columns();
            const auto col = std::find_if(table.begin(), table.end(),
                                          [&](const auto &t) { return qstricmp(t.name, c.name) == 0; });
            if (col == table.end()) {
                ADD_FAILURE() << "no column " << c.name;
                continue;
            }
            lidrano::SetColumnValue(r, *col, c.value);
        }
        const std::int32_t id = lidrano::YearTableWriter(common::CompanyDb, table, 2023).Insert(r);
        for (const QString &column : nulls)
            Exec(QStringLiteral("UPDATE %1 SET %2 = NULL WHERE id = ?").arg(table, column), {id});
        return id;
    }
    std::int32_t AddPurchase(std::int32_t lp, const QString &nr, const Cells &more = {})
    {
        return AddRegisterRow<lidrano::ZakupRow>(QStringLiteral("ewidzak_vat23"), lp, nr, more);
    }
    std::int32_t AddSale(std::int32_t lp, const QString &nr, const Cells &more = {})
    {
        return AddRegisterRow<lidrano::SprzedazRow>(QStringLiteral("ewidsprz_vat23"), lp, nr, more);
    }
    // A ledger row as a register posts it; returns its ID.
    std::int32_t AddLedgerRow(std::int32_t lp, vb::Date date, const QString &nr)
    {
        lidrano::KsiegaRow p;
        p.SetDate(date);
        p.lp = lp;
        p.nrDowodu = nr;
        p.opis = QStringLiteral("Towar");
        return ledger->Post(p);
    }
    std::int32_t AddLumpSumRow(std::int32_t lp, vb::Date date, const QString &nr)
    {
        lidrano::RyczaltRow r;
        r.SetDate(date);
        r.lp = lp;
        r.nrDowodu = nr;
        return lidrano::YearTableWriter(common::CompanyDb, QStringLiteral("ryczalt23"), 2023).Insert(r);
    }
    std::int32_t Count(const QString &table) { return Scalar(QStringLiteral("SELECT count(*) FROM ") + table).toLong(); }
    bool Has(const QString &table, std::int32_t id)
    {
        return Scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE id = ?").arg(table), {id}).toLong() == 1;
    }
    // The numbers of a table in ID order, as "nr=lp".
    QStringList Numbers(const QString &table)
    {
        QStringList out;
        dao::Recordset rs = common::CompanyDb.OpenRecordset(QStringLiteral("SELECT nr_dowodu, lp FROM %1 ORDER BY id").arg(table),
                                                            dao::dbOpenSnapshot, dao::dbReadOnly);
        for (; !rs.EOF(); rs.MoveNext())
            out << rs["nr_dowodu"].Value().toString() + u'=' + rs["lp"].Value().toString();
        rs.Close();
        return out;
    }

    std::optional<regtest::TestLedger> ledger;
};

} // namespace browsetest
