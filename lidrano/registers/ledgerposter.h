#pragma once
// The door through which a register save writes its ledger (KPiR) row: the register saves never
// write KSIEGAyy themselves; the year tables' one writer does, over the ledger's own row type
// (KsiegaRow), inside the register's transaction. The door is an interface so that a test can
// put a ledger whose write fails, as a full disk would, in the place of the real one.
#include "lidrano/books/yeartablewriter.h"
#include "lidrano/ledger/ksiegarow.h"
#include <QString>
#include <cstdint>
#include <optional>

namespace lidrano {

struct BooksContext;

// What a register save needs of the ledger. A save calls the first three before its transaction
// and the rest inside it, Lock first.
class LedgerPoster {
public:
    virtual ~LedgerPoster() = default;
    // Outside the transaction: whatever makes the writes below fast (indexes).
    virtual void Prepare() = 0;
    // The first value of the row that cannot be stored, as a message naming the field.
    virtual QString FitProblem(const KsiegaRow &row) const = 0;
    // The row with that ID as stored; nothing when there is none.
    virtual std::optional<KsiegaRow> Find(std::int32_t id) const = 0;

    // ---- inside the register's transaction
    virtual void Lock() = 0;
    // The number of a new ledger row for the counter.
    virtual std::int32_t NextLp(std::int32_t counter) const = 0;
    // Adds the row with its number as it stands; returns its ID (also set in row.id).
    virtual std::int32_t Post(KsiegaRow &row) = 0;
    // Rewrites the row with that ID (every column a posting writes); raises 3021 when none.
    virtual void Replace(std::int32_t id, const KsiegaRow &row) = 0;
    // Removes the row with that ID; raises 3021 when none.
    virtual void Remove(std::int32_t id) = 0;
};

// The columns a posting writes: all but the research costs, the equipment and the stock-take
// marks, which keep their stored values in a corrected row.
KsiegaColumns PostingColumns();

// The working year's ledger, written through the year tables' one writer.
class KsiegaPoster final : public LedgerPoster {
public:
    KsiegaPoster(dao::Database db, QString table, int taxYear);
    // The working year's ledger of the company the context names.
    explicit KsiegaPoster(const BooksContext &ctx);

    void Prepare() override;
    QString FitProblem(const KsiegaRow &row) const override;
    std::optional<KsiegaRow> Find(std::int32_t id) const override;
    void Lock() override;
    std::int32_t NextLp(std::int32_t counter) const override;
    std::int32_t Post(KsiegaRow &row) override;
    void Replace(std::int32_t id, const KsiegaRow &row) override;
    void Remove(std::int32_t id) override;

private:
    YearTableWriter writer_;
};

} // namespace lidrano
