#pragma once
// The register saves' door to the ledger (LedgerPoster) over the ledger's one writer of KSIEGAyy
// rows (KsiegaWriter): the posting is written with the column meanings every ledger writer uses.
#include "lidrano/ledger/ksiegarow.h"
#include "lidrano/ledger/ksiegazapis.h"
#include "lidrano/registers/ledgerposter.h"

namespace lidrano {

struct RegisterContext;

// The ledger row of a posting, and back.
KsiegaRow ToKsiegaRow(const LedgerPosting &p);
LedgerPosting ToLedgerPosting(const KsiegaRow &row);
// The columns a posting writes: every column of LedgerPosting (not the research costs, the
// equipment and stock-take marks, which keep their stored values in a corrected row).
KsiegaColumns PostingColumns();

class KsiegaPoster final : public LedgerPoster {
public:
    KsiegaPoster(dao::Database db, QString table);
    // The working year's ledger of the company the context names.
    explicit KsiegaPoster(const RegisterContext &ctx);

    void Prepare() override;
    QString FitProblem(const LedgerPosting &row) const override;
    std::optional<LedgerPosting> Find(std::int32_t id) const override;
    void Lock() override;
    std::int32_t NextLp(std::int32_t counter) const override;
    std::int32_t Post(LedgerPosting &row) override;
    void Replace(std::int32_t id, const LedgerPosting &row) override;
    void Remove(std::int32_t id) override;

private:
    KsiegaWriter writer_;
};

} // namespace lidrano
