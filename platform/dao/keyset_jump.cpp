// The keyset's counts, jumps and searches: RecordCount and AbsolutePosition, bookmarks, a row
// found by a query (Seek, FindFirst and its kin) and placed among the keys known.
#include "platform/dao/keyset.h"
#include "platform/dao/daojet.h"
#include <cstring>

namespace dao::detail {

// The live table is counted by a query. Otherwise the answer comes from the counters: before
// countAll_ is set it covers only the rows visited so far and grows as a walk goes on; afterwards
// it covers every row. Deleted entries stay in the deques, so each sum subtracts its own count of
// them.
int Keyset::recordCount()
{
    if (opt_.live) {
        const DataStamp now = stampOf(d_);
        // A negative cache means nothing was counted yet. While the data stamp is unchanged,
        // repeated calls, as in a loop's condition, cost no query.
        if (liveCountCache_ < 0 || !(liveCountStamp_ == now)) {
            const QString sql = QStringLiteral("SELECT count(*) FROM %1").arg(q_.from) + filter({});
            Stmt s = d_.checkout(sql);
            bindProgramParams(s.get(), rs_.params);
            bindKey(s.get(), nullptr, 0);
            liveCountCache_ = step(d_.db, s.get()) ? sqlite3_column_int(s.get(), 0) : 0;
            d_.checkin(sql, std::move(s));
            liveCountStamp_ = now;
        }
        return liveCountCache_;
    }
    const int addedLive = static_cast<int>(added_.size()) - addedDeleted_;
    if (countAll_) {
        // fillAll() must come first: known_ is the count of all rows only once every key was read.
        fillAll();
        return known_ - knownDeleted_ + addedLive;
    }
    return visited_ - visitedDeleted_ + addedLive;
}

// Zero-based, and -1 without a current row. Outside the live table deleted rows before the current
// one are skipped, so the position agrees with what toAbsolute() takes.
int Keyset::absolutePosition()
{
    if (!hasCurrent())
        return -1;
    if (opt_.live) {
        // The rows before the current one, counted range by range.
        QStringList names;
        for (const OrderTerm &t : q_.order)
            names << t.expr;
        const OwnedCells key = keyCopy(current());
        const qint64 id = current().rowid;
        int n = 0;
        // The ranges are asked for backward, so together they give the rows before the current
        // key, and the sum of their counts is the position. The query reads the table directly,
        // hence the order expressions themselves serve as names.
        for (const Range &r : ranges(key.data(), false, true, names, QStringLiteral("rowid"))) {
            const QString sql = QStringLiteral("SELECT count(*) FROM %1").arg(q_.from) + filter(r.pred);
            Stmt s = d_.checkout(sql);
            bindProgramParams(s.get(), rs_.params);
            bindKey(s.get(), key.data(), id);
            n += step(d_.db, s.get()) ? sqlite3_column_int(s.get(), 0) : 0;
            d_.checkin(sql, std::move(s));
        }
        return n;
    }
    // Added rows follow all the others. With 10 known rows, 2 of them deleted, and off_ 3 with one
    // deleted among the three added before it, the position is 8 + 2 = 10.
    if (seg_ == static_cast<int>(segs_.size())) {
        fillAll();
        int n = known_ - knownDeleted_;
        for (size_t i = 0; i < off_; ++i)
            n += (added_[i].flags & kDeleted) ? 0 : 1;
        return n;
    }
    // After this the segments up to the current one are joined from the table's start, so off_
    // counts from the first row and the loop can use segment 0 alone. Reading off_ before the call
    // would give an offset inside a later segment.
    fillTo(seg_);
    int n = 0;
    for (size_t i = 0; i < off_; ++i)
        n += (segs_[0].rows[i].flags & kDeleted) ? 0 : 1;
    return n;
}

// Goes to the live row with zero-based number `pos`; false when there are not that many, with the
// current row not set here. The live table lets the query skip the rows, while the keyset counts
// through its known keys and reads more as needed.
bool Keyset::toAbsolute(int pos)
{
    if (opt_.live) {
        QStringList names;
        for (const OrderTerm &t : q_.order)
            names << t.expr;
        const QString sql = QStringLiteral("SELECT rowid FROM %1").arg(q_.from) + filter({}) + orderBy(false, names, QStringLiteral("rowid"))
                            + QStringLiteral(" LIMIT 1 OFFSET :lidn");
        Stmt s = d_.checkout(sql);
        bindProgramParams(s.get(), rs_.params);
        bindKey(s.get(), nullptr, 0);
        // The offset is bound rather than written into the text, so one statement text serves
        // every position.
        sqlite3_bind_int(s.get(), sqlite3_bind_parameter_index(s.get(), ":lidn"), pos);
        const bool found = step(d_.db, s.get());
        const qint64 id = found ? sqlite3_column_int64(s.get(), 0) : 0;
        d_.checkin(sql, std::move(s));
        return found && toRowid(id);
    }
    // The count is right only from the first row on, so the start must be known. This read brings
    // values too; the later ones take keys only, since most rows are just counted past.
    if (!startKnown_)
        readEdge(true, false);
    // n is the number of the last live row passed. With rows A (deleted), B, C and pos 1, A is
    // skipped, B makes n 0 and C makes it 1, so C is the row.
    int n = -1;
    size_t off = 0;
    // `off` lives outside the loop, so rows already counted are not counted again after extend()
    // lengthens segment 0. The segment is looked up anew each round, because extend() may merge it
    // with its neighbour.
    while (!segs_.empty()) {
        Segment &s = segs_[0];
        for (; off < s.rows.size(); ++off)
            if (!(s.rows[off].flags & kDeleted) && ++n == pos) {
                setPos(0, off);
                return true;
            }
        // Only a single segment that reaches the end proves that no base row is left; then the
        // count runs on into the added rows.
        if (s.tail && segs_.size() == 1)
            break;
        extend(0, true, true, kFillRows);
    }
    for (size_t i = 0; i < added_.size(); ++i)
        if (!(added_[i].flags & kDeleted) && ++n == pos) {
            setPos(static_cast<int>(segs_.size()), i);
            return true;
        }
    return false;
}

// The bookmark is the rowid's raw bytes, so it does not depend on where the row stands in the
// segments. A current row is required; it is not checked here.
QByteArray Keyset::bookmark() const
{
    const qint64 id = current().rowid;
    return QByteArray(reinterpret_cast<const char *>(&id), sizeof id);
}

// Finds a known row without any query and without moving. Entries flagged deleted are found as
// well. `seg` and `off` are set only when the result is true, and they hold until the segments
// next change.
bool Keyset::locate(qint64 id, int &seg, size_t &off) const
{
    // Added rows belong to no segment; they are reported under segs_.size(), the index current()
    // takes to mean added_.
    for (size_t i = 0; i < added_.size(); ++i)
        if (added_[i].rowid == id) {
            seg = static_cast<int>(segs_.size());
            off = i;
            return true;
        }
    // offsetOf_ holds bare offsets, which is enough because an ordered keyset keeps its known rows
    // in one segment from the start.
    if (k_ > 0 && !opt_.live) {
        const auto it = offsetOf_.constFind(id);
        if (it == offsetOf_.cend() || segs_.empty())
            return false;
        seg = 0;
        off = static_cast<size_t>(*it);
        return true;
    }
    for (size_t si = 0; si < segs_.size(); ++si) {
        const std::deque<Entry> &rows = segs_[si].rows;
        // In rowid order each segment is sorted by rowid, so its two ends rule it out at once and
        // a binary search does the rest. The other branch must look at every row, as its rows are
        // sorted by other values.
        if (k_ == 0) {
            if (rows.empty() || id < rows.front().rowid || id > rows.back().rowid)
                continue;
            const auto it = std::lower_bound(rows.begin(), rows.end(), id, [](const Entry &e, qint64 v) { return e.rowid < v; });
            if (it != rows.end() && it->rowid == id) {
                seg = static_cast<int>(si);
                off = static_cast<size_t>(it - rows.begin());
                return true;
            }
        } else {
            for (size_t i = 0; i < rows.size(); ++i)
                if (rows[i].rowid == id) {
                    seg = static_cast<int>(si);
                    off = i;
                    return true;
                }
        }
    }
    return false;
}

bool Keyset::toBookmark(const QByteArray &b)
{
    // The size is checked before the bytes are copied, so a bookmark of another length is just not
    // found. Outside the live table only known rows are reached; an unknown rowid gives false
    // without a query.
    qint64 id = 0;
    if (b.size() != sizeof id)
        return false;
    std::memcpy(&id, b.constData(), sizeof id);
    int seg;
    size_t off;
    if (!opt_.live && locate(id, seg, off)) {
        setPos(seg, off);
        return true;
    }
    return opt_.live && toRowid(id);
}

// A row a query found that the keyset does not know yet: in rowid order it makes a segment of
// its own; in another order the keys are read up to it.
bool Keyset::placeUnknown(qint64 id, const OwnedCells &key)
{
    // Must precede the changes below: cur_ and walkAt_ point into the deques, and an insertion
    // would leave them dangling.
    moved();
    int seg;
    size_t off;
    if (k_ > 0) {
        if (!startKnown_)
            readEdge(true, true);
        // The row's offset is unknown until all keys before it are read, so the one segment grows
        // by up to kFillRows keys a time. Reaching the tail without meeting the rowid gives false.
        while (!locate(id, seg, off)) {
            if (segs_.empty() || segs_[0].tail)
                return false;
            extend(0, true, true, kFillRows);
        }
        setPos(seg, off);
        return true;
    }
    (void)key;
    // `at` becomes the first segment that begins at or after id. With segments 1 to 50 and 200 to
    // 250, id 120 gives 1 and a new segment between them, while a missing id 30 also gives 1 but
    // falls inside the first. No segment may be empty here, since front() is read.
    size_t at = 0;
    while (at < segs_.size() && segs_[at].rows.front().rowid < id)
        ++at;
    if (at > 0 && id < segs_[at - 1].rows.back().rowid) {
        // Within a segment's rowids (a row given an old number since): in its place there.
        std::deque<Entry> &rows = segs_[at - 1].rows;
        const auto it = std::lower_bound(rows.begin(), rows.end(), id, [](const Entry &e, qint64 v) { return e.rowid < v; });
        const size_t pos = static_cast<size_t>(it - rows.begin());
        Entry e;
        e.rowid = id;
        rows.insert(it, e);
        // The insertion shifts the rows from pos on, so the current row's offset follows its row
        // before setPos() leaves it.
        if (seg_ == static_cast<int>(at) - 1 && off_ >= pos)
            ++off_;
        ++known_;
        setPos(static_cast<int>(at) - 1, pos);
        return true;
    }
    Segment s;
    Entry e;
    e.rowid = id;
    s.rows.push_back(e);
    segs_.insert(segs_.begin() + static_cast<std::ptrdiff_t>(at), std::move(s));
    // Also right for an added row as the current one: its index is segs_.size(), which has just
    // grown by one.
    if (seg_ >= static_cast<int>(at))
        ++seg_;
    ++known_;
    // Rows may lie before this one that were not read, so the first segment no longer counts as
    // beginning at the table's start.
    if (at == 0)
        startKnown_ = false;
    setPos(static_cast<int>(at), 0);
    return true;
}

// A jump ends the walk, so the chunk size goes back to its first value. locate() comes first so
// that a known rowid is never entered twice.
bool Keyset::place(qint64 id, const OwnedCells &key)
{
    chunk_ = firstChunk();
    int seg;
    size_t off;
    if (locate(id, seg, off)) {
        setPos(seg, off);
        return true;
    }
    return placeUnknown(id, key);
}

// A known row is reached without a query. Otherwise its key is read through the recordset's own
// filter, so a row outside it is not found, and place() puts it among the known ones.
bool Keyset::toRowid(qint64 id)
{
    chunk_ = firstChunk();
    if (!opt_.live) {
        int seg;
        size_t off;
        if (locate(id, seg, off)) {
            setPos(seg, off);
            return true;
        }
    }
    // Read the row's key.
    QString sql = QStringLiteral("SELECT rowid");
    for (const OrderTerm &t : q_.order)
        sql += QStringLiteral(", ") + t.expr;
    sql += QStringLiteral(" FROM ") + q_.from + filter(QStringLiteral("rowid = :lidr"));
    Stmt s = d_.checkout(sql);
    bool found = false;
    OwnedCells key;
    try {
        bindProgramParams(s.get(), rs_.params);
        bindKey(s.get(), nullptr, id);
        found = step(d_.db, s.get());
        if (found && k_ > 0) {
            // Column 0 is the rowid, so the order values begin at 1. They are taken before the
            // statement is given back, as SQLite's column texts last only while it stands on the
            // row.
            std::vector<Cell> cells;
            for (int i = 0; i < k_; ++i)
                cells.push_back(cellOf(s.get(), 1 + i));
            key.assign(cells.data(), k_);
        }
    } catch (...) {
        d_.checkin(sql, std::move(s));
        throw;
    }
    d_.checkin(sql, std::move(s));
    if (!found)
        return false;
    if (!opt_.live)
        return place(id, key);
    // The live table: the window is this row alone.
    Entry e;
    e.rowid = id;
    windowOf(e, key);
    setPos(0, 0);
    return true;
}

// ---- finding ---------------------------------------------------------------------------------------------

bool Keyset::findBase(const QString &expr, const Params &params, const Entry *anchor, bool backward)
{
    QStringList names;
    for (int i = 0; i < k_; ++i)
        names << QStringLiteral("__lid_o%1").arg(i);
    QString inner = QStringLiteral("SELECT rowid AS __lid_k");
    for (int i = 0; i < k_; ++i)
        inner += QStringLiteral(", %1 AS __lid_o%2").arg(q_.order[static_cast<size_t>(i)].expr).arg(i);
    inner += QStringLiteral(", ") + q_.select + QStringLiteral(" FROM ") + q_.from;
    if (!q_.where.isEmpty())
        inner += QStringLiteral(" WHERE ") + q_.where;
    const OwnedCells key = anchor ? keyCopy(*anchor) : OwnedCells();
    const std::vector<Range> parts = ranges(key.data(), anchor == nullptr, backward, names, QStringLiteral("__lid_k"));
    for (const Range &r : parts) {
        // The whole row comes with its key: the found row needs no second read.
        QString sql = QStringLiteral("SELECT * FROM (%1) WHERE (%2)").arg(inner, expr);
        // Rows added since the opening are left out here; findAdded() searches those added through
        // the recordset.
        if (cap_ >= 0)
            sql += QStringLiteral(" AND __lid_k <= :lidcap");
        if (!r.pred.isEmpty())
            sql += QStringLiteral(" AND (%1)").arg(r.pred);
        sql += orderBy(backward, names, QStringLiteral("__lid_k")) + QStringLiteral(" LIMIT 1");
        Stmt s;
        try {
            s = d_.checkout(sql);
        } catch (const vb::VbError &e) {
            // Only this error is turned into 3070, which tells the caller that the criteria are at
            // fault; others pass unchanged.
            if (e.Number() == err::TooFewParameters)
                raise(3070, QStringLiteral("The criteria name a field the recordset does not have (%1).").arg(e.Description()));
            throw;
        }
        bool found = false;
        qint64 id = 0;
        OwnedCells foundKey;
        quint32 serial = 0;
        int row = 0;
        try {
            bindProgramParams(s.get(), rs_.params, params);
            bindKey(s.get(), key.data(), anchor ? anchor->rowid : 0);
            found = step(d_.db, s.get());
            if (found) {
                id = sqlite3_column_int64(s.get(), 0);
                std::vector<Cell> cells;
                for (int i = 0; i < k_; ++i)
                    cells.push_back(cellOf(s.get(), 1 + i));
                foundKey.assign(cells.data(), k_);
                // The values are copied while the statement stands on the row. With two order
                // terms, columns 0 to 2 are the rowid and the terms, so the values start at 3. The
                // serial is kept instead of the chunk's address, because a lookup by serial just
                // yields nothing once the chunk is dropped.
                RowCache::Chunk *c = cache_.open(stampOf(d_), 1);
                serial = c->serial;
                row = cache_.add(c, s.get(), 1 + k_);
            }
        } catch (...) {
            d_.checkin(sql, std::move(s));
            throw;
        }
        d_.checkin(sql, std::move(s));
        if (!found)
            continue;
        if (!place(id, foundKey))
            return false;
        // place() has made the found row current, so this is its entry, which now learns where its
        // values are.
        Entry &e = current();
        e.chunk = serial;
        e.row = static_cast<quint16>(row);
        trimCache();
        return true;
    }
    return false;
}

// Tests the added rows one at a time from `from` in steps of `dir`. Only the criteria are asked,
// not the recordset's own condition. A start outside the deque, such as -1, simply finds nothing.
bool Keyset::findAdded(const QString &expr, const Params &params, std::ptrdiff_t from, int dir)
{
    if (added_.empty())
        return false;
    const QString sql = QStringLiteral("SELECT 1 FROM (SELECT rowid AS __lid_k, %1 FROM %2) WHERE (%3) AND __lid_k = :lidr")
                            .arg(q_.select, q_.from, expr);
    Stmt s = d_.checkout(sql);
    try {
        for (std::ptrdiff_t i = from; i >= 0 && i < static_cast<std::ptrdiff_t>(added_.size()); i += dir) {
            const Entry &e = added_[static_cast<size_t>(i)];
            if (e.flags & kDeleted)
                continue;
            // SQLite refuses new bindings on a statement that was stepped and not reset.
            sqlite3_reset(s.get());
            bindProgramParams(s.get(), rs_.params, params);
            bindKey(s.get(), nullptr, e.rowid);
            if (step(d_.db, s.get())) {
                d_.checkin(sql, std::move(s));
                setPos(static_cast<int>(segs_.size()), static_cast<size_t>(i));
                return true;
            }
        }
    } catch (...) {
        d_.checkin(sql, std::move(s));
        throw;
    }
    d_.checkin(sql, std::move(s));
    return false;
}

bool Keyset::find(const QString &criteria, const Params &params, FindFrom from)
{
    auto it = criteria_.constFind(criteria);
    if (it == criteria_.cend()) {
        // A plain bound on memory: the translations are dropped together once more than 64 are
        // held, and criteria in use are translated again.
        if (criteria_.size() > 64)
            criteria_.clear();
        it = criteria_.insert(criteria, jet::translateCriteria(criteria, criteriaShape(rs_), static_cast<int>(rs_.params.size())));
    }
    const QString expr = *it;
    // No match leaves the current row as it was: nothing moves until a row is found.
    const auto found = [](bool ok) { return ok; };
    const std::ptrdiff_t nAdded = static_cast<std::ptrdiff_t>(added_.size());
    const bool inAdded = hasCurrent() && seg_ == static_cast<int>(segs_.size());
    switch (from) {
    // The added rows stand after the base rows, so a forward search takes the base first and a
    // backward one the added rows first. The || stops at the first match.
    case FindFrom::First: return found(findBase(expr, params, nullptr, false) || findAdded(expr, params, 0, 1));
    case FindFrom::Last: return found(findAdded(expr, params, nAdded - 1, -1) || findBase(expr, params, nullptr, true));
    case FindFrom::Next:
        if (!hasCurrent())
            return found(findBase(expr, params, nullptr, false) || findAdded(expr, params, 0, 1));
        // The base rows all lie behind an added row, so only later added rows remain to be
        // searched.
        if (inAdded)
            return found(findAdded(expr, params, static_cast<std::ptrdiff_t>(off_) + 1, 1));
        {
            // A copy, because place() may insert into the deque that holds the current entry.
            const Entry anchor = current();
            return found(findBase(expr, params, &anchor, false) || findAdded(expr, params, 0, 1));
        }
    case FindFrom::Previous:
        if (!hasCurrent())
            return found(findAdded(expr, params, nAdded - 1, -1) || findBase(expr, params, nullptr, true));
        // From the first added row the start is -1, so findAdded() gives false and the search goes
        // on from the end of the base rows.
        if (inAdded)
            return found(findAdded(expr, params, static_cast<std::ptrdiff_t>(off_) - 1, -1) || findBase(expr, params, nullptr, true));
        {
            const Entry anchor = current();
            return found(findBase(expr, params, &anchor, true));
        }
    }
    return false;
}

} // namespace dao::detail
