// Autonumbers handed out by AddNew: reserved in the table's sequence in the file, so that no
// other row of this connection or of another program can take the number shown.
//
// Outside a transaction the reservation is a transaction of its own, committed without a sync
// of the disk: other programs see it at once, and the save that stores the row syncs it along
// (a reservation lost in a power cut had no row stored with it). Inside the program's own
// transaction nobody else can write: the sequence is written only before this connection's
// next other write, or at the commit; the row's own INSERT moves the sequence by itself.
#include "platform/dao/daoimpl.h"

namespace dao::detail {

namespace {

QString sequenceTable(const QString &schema) { return quoteName(schema) + QStringLiteral(".sqlite_sequence"); }

} // namespace

void DatabaseData::writeReservation(const QString &schema, const QString &table, Reservation &r)
{
    const QString seqTable = sequenceTable(schema);
    if (r.seqRowid > 0) {
        const QString q = QStringLiteral("UPDATE %1 SET seq = max(seq, ?) WHERE rowid = ?").arg(seqTable);
        Stmt s = checkout(q);
        sqlite3_bind_int64(s.get(), 1, r.last);
        sqlite3_bind_int64(s.get(), 2, r.seqRowid);
        try {
            step(db, s.get());
        } catch (...) {
            checkin(q, std::move(s));
            throw;
        }
        checkin(q, std::move(s));
    }
    if (r.seqRowid == 0 || sqlite3_changes(db) == 0) {
        Stmt s = prepare(db, QStringLiteral("INSERT INTO %1 (name, seq) VALUES (?, ?)").arg(seqTable));
        bindValue(s.get(), 1, table);
        sqlite3_bind_int64(s.get(), 2, r.last);
        step(db, s.get());
        r.seqRowid = sqlite3_last_insert_rowid(db);
    }
    r.pending = false;
}

void DatabaseData::flushReservations()
{
    for (auto it = reservations.begin(); it != reservations.end(); ++it)
        if (it->pending)
            writeReservation(it->schema, it->table, *it);
}

qint64 DatabaseData::reserveAutoNumber(const TableInfo &t)
{
    Reservation &r = reservations[t.key];
    r.schema = t.schema;
    r.table = t.name;
    const auto nextNumber = [&] {
        if (transDepth > 0 && r.txn == txnSerial && r.last > 0 && r.changesAfter == sqlite3_total_changes64(db))
            return r.last + 1;   // our transaction, nothing written since the last number
        qint64 top = 0;
        const QString q = QStringLiteral("SELECT max(rowid) FROM %1.%2").arg(quoteName(t.schema), quoteName(t.name));
        Stmt s = checkout(q);
        if (step(db, s.get()))
            top = sqlite3_column_int64(s.get(), 0);
        checkin(q, std::move(s));
        Stmt seq = prepare(db, QStringLiteral("SELECT rowid, seq FROM %1 WHERE name = ?").arg(sequenceTable(t.schema)));
        bindValue(seq.get(), 1, t.name);
        r.seqRowid = 0;
        if (step(db, seq.get())) {
            r.seqRowid = sqlite3_column_int64(seq.get(), 0);
            top = std::max<qint64>(top, sqlite3_column_int64(seq.get(), 1));
        }
        return top + 1;
    };
    if (sqlite3_get_autocommit(db)) {
        if (wal)
            exec(db, QStringLiteral("PRAGMA synchronous = NORMAL"));
        try {
            exec(db, QStringLiteral("BEGIN IMMEDIATE"));
            try {
                r.last = nextNumber();
                writeReservation(t.schema, t.name, r);
                exec(db, QStringLiteral("COMMIT"));
            } catch (...) {
                sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
                r.seqRowid = 0;
                r.last = 0;
                throw;
            }
        } catch (...) {
            if (wal)
                sqlite3_exec(db, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
            throw;
        }
        if (wal)
            exec(db, QStringLiteral("PRAGMA synchronous = FULL"));
        r.txn = 0;
    } else {
        r.last = nextNumber();
        r.pending = true;
        r.txn = txnSerial;
    }
    r.changesAfter = sqlite3_total_changes64(db);
    return r.last;
}

void DatabaseData::noteInserted(const TableInfo &t, qint64 id, qint64 changesBefore)
{
    // The next number follows this one only when nothing else was written since it was given.
    Reservation &r = reservations[t.key];
    if (id == r.last && changesBefore == r.changesAfter)
        r.changesAfter = sqlite3_total_changes64(db);
    else
        r.changesAfter = -1;
}

bool DatabaseData::insertingReserved(const TableInfo &t, qint64 id, bool inserting)
{
    // The INSERT of the reserved number moves the sequence to it by itself; an INSERT that
    // failed leaves the reservation to be written as before.
    const auto it = reservations.find(t.key);
    if (it == reservations.end() || it->last != id || it->pending != inserting || it->txn != txnSerial || transDepth == 0)
        return false;
    it->pending = !inserting;
    return true;
}

} // namespace dao::detail
