#pragma once
// The register tests' ledger: the program's own poster (KsiegaPoster over the year tables' writer),
// whose next write a test can make fail as a full disk would, or slow as a slow disk would.
#include "lidrano/registers/ledgerposter.h"
#include "platform/dao/dao.h"
#include "platform/vb/error.h"
#include <QThread>
#include <optional>

namespace regtest {

class TestLedger final : public lidrano::LedgerPoster {
public:
    TestLedger(dao::Database db, QString table, int taxYear = 2023) : real_(std::move(db), std::move(table), taxYear) {}
    bool failNextWrite = false;
    int postDelayMs = 0;   // each posting takes this long, as on a slow disk

    void Prepare() override { real_.Prepare(); }
    QString FitProblem(const lidrano::KsiegaRow &row) const override { return real_.FitProblem(row); }
    std::optional<lidrano::KsiegaRow> Find(std::int32_t id) const override { return real_.Find(id); }
    void Lock() override { real_.Lock(); }
    std::int32_t NextLp(std::int32_t counter) const override { return real_.NextLp(counter); }
    std::int32_t Post(lidrano::KsiegaRow &row) override
    {
        fail();
        if (postDelayMs > 0)
            QThread::msleep(static_cast<unsigned long>(postDelayMs));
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
