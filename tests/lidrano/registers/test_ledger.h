#pragma once
// The register tests' ledger: the program's own poster (KsiegaPoster over the year tables' writer),
// whose next write a test can make fail as a full disk would.
#include "lidrano/registers/ledgerposter.h"
#include "platform/dao/dao.h"
#include "platform/vb/error.h"
#include <optional>

namespace regtest {

class TestLedger final : public lidrano::LedgerPoster {
public:
    TestLedger(dao::Database db, QString table, int taxYear = 2023) : real_(std::move(db), std::move(table), taxYear) {}
    bool failNextWrite = false;

    void Prepare() override { real_.Prepare(); }
    QString FitProblem(const lidrano::KsiegaRow &row) const override { return real_.FitProblem(row); }
    std::optional<lidrano::KsiegaRow> Find(std::int32_t id) const override { return real_.Find(id); }
    void Lock() override { real_.Lock(); }
    std::int32_t NextLp(std::int32_t counter) const override { return real_.NextLp(counter); }
    std::int32_t Post(lidrano::KsiegaRow &row) override
    {
        fail();
        return real_.Post(row);
    }
    void Replace(std::int32_t id, const lidrano::KsiegaRow &row) override
    {
        fail();
        real_.Replace(id, row);
    }
    void Remove(std::int32_t id) override { real_.Remove(id); }

private:
    void fail()
    {
        if (failNextWrite) {
            failNextWrite = false;
            vb::raise(dao::err::DiskFull, QStringLiteral("Dysk jest pełny."));
        }
    }
    lidrano::KsiegaPoster real_;
};

} // namespace regtest
