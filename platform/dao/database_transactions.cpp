// Transactions: Jet's nesting of BeginTrans, CommitTrans and Rollback over SQLite's savepoints,
// and the Transaction guard of a save.
#include "platform/dao/daoimpl.h"

namespace dao {

namespace detail {
namespace {

constexpr int kMaxTransactions = 5;  // Jet's nesting limit

} // namespace
} // namespace detail

using namespace detail;

void Database::BeginTrans()
{
    DatabaseData &d = dbOf(d_);
    d.beforeWrite();
    if (d.transDepth >= kMaxTransactions)
        raise(err::TooManyTransactions);
    if (d.transDepth == 0) {
        // The outermost transaction takes the file for writing at once: a save that reads
        // first and writes after cannot then find another program's commit in between.
        exec(d.db, d.readOnly ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE"));
        ++d.txnSerial;
    } else {
        exec(d.db, QStringLiteral("SAVEPOINT lid_trans_%1").arg(d.transDepth + 1));
    }
    ++d.transDepth;
}

void Database::CommitTrans()
{
    DatabaseData &d = dbOf(d_);
    if (d.transDepth == 0 && d.lostDepth == 0)
        raise(err::NoTransaction);
    d.writing([&] {
        if (d.transDepth == 1)
            exec(d.db, QStringLiteral("COMMIT"));
        else
            exec(d.db, QStringLiteral("RELEASE lid_trans_%1").arg(d.transDepth));
    });
    --d.transDepth;
}

void Database::Rollback()
{
    DatabaseData &d = dbOf(d_);
    if (d.lostDepth > 0) {
        // SQLite has rolled it back already.
        --d.lostDepth;
        return;
    }
    if (d.transDepth == 0)
        raise(err::NoTransaction);
    for (RecordsetData *rs : d.recordsets)
        rs->settle();
    const int version = d.schemaVersion;
    try {
        if (d.transDepth == 1) {
            exec(d.db, QStringLiteral("ROLLBACK"));
        } else {
            exec(d.db, QStringLiteral("ROLLBACK TO lid_trans_%1").arg(d.transDepth));
            exec(d.db, QStringLiteral("RELEASE lid_trans_%1").arg(d.transDepth));
        }
    } catch (...) {
        if (!d.noticeLostTransaction())
            throw;
        --d.lostDepth;
        return;
    }
    --d.transDepth;
    ++d.txnSerial;
    if (d.transDepth == 0)
        for (DatabaseData::Reservation &r : d.reservations)
            r.pending = false;
    // What the rolled-back statements did to the schema is gone again.
    d.checkSchema();
    if (d.schemaVersion != version) {
        d.schemaNote = {};
        d.schemaChanged();
    }
}

bool Database::InTransaction() const { return d_ && d_->db && (d_->transDepth > 0 || d_->lostDepth > 0); }

Transaction::Transaction(Database db) : db_(std::move(db))
{
    db_.BeginTrans();
    depth_ = db_.data()->transDepth;
}

Transaction::~Transaction()
{
    if (done_)
        return;
    try {
        // Only its own transaction, and those begun inside it and left open: never one that
        // was open before it.
        const auto &d = db_.data();
        while (d && d->db && d->transDepth + d->lostDepth >= depth_)
            db_.Rollback();
    } catch (...) {
        // Nothing more can be done from a destructor; the error that brought us here is the one
        // the caller sees.
    }
}

void Transaction::Commit()
{
    if (done_)
        raise(err::NoTransaction);
    const auto &d = db_.data();
    if (!d || !d->db || d->transDepth + d->lostDepth != depth_)
        raise(err::InvalidOperation, QStringLiteral("Invalid operation: a transaction begun inside this one is still open."));
    db_.CommitTrans();
    done_ = true;
}

} // namespace dao
