// The keyset's reads: the chunks of keys and values at the edges of what it knows, a row's
// values by its rowid, and the window of rows a table-type recordset keeps around the current
// one (see keyset.cpp).
#include "platform/dao/keyset.h"
#include <limits>

namespace dao::detail {

int Keyset::chunkRows() const { return std::clamp(kChunkCells / std::max(rs_.ncols, 1), kMinChunkRows, kMaxChunkRows); }

int Keyset::nextChunk()
{
    const int n = std::min(chunk_, chunkRows());
    chunk_ = std::min(chunk_ * 4, chunkRows());
    return n;
}

// The order values of a row as read (a key may span two blocks of the store).
OwnedCells Keyset::keyCopy(const Entry &e) const
{
    OwnedCells out;
    if (k_ == 0 || e.key < 0)
        return out;
    std::vector<Cell> cells(static_cast<size_t>(k_));
    for (int i = 0; i < k_; ++i)
        cells[static_cast<size_t>(i)] = keys_[static_cast<size_t>(e.key) * static_cast<size_t>(k_) + static_cast<size_t>(i)];
    out.assign(cells.data(), k_);
    return out;
}

qint32 Keyset::storeKey(sqlite3_stmt *s, int off)
{
    if (k_ == 0)
        return -1;
    const qint32 at = static_cast<qint32>(keys_.size() / static_cast<size_t>(k_));
    for (int i = 0; i < k_; ++i)
        keys_.push(cellOf(s, off + i));
    return at;
}

int Keyset::extend(int si, bool forward, bool keysOnly, int want)
{
    // An order no index gives is sorted once: every row after the edge in one read (see
    // keyset_sort.cpp); SQLite sorts them when the order's collation is not one known here.
    const bool whole = forward && needsSort();
    if (whole) {
        const int before = known_;
        if (readSorted(keysOnly))
            return known_ - before;
    }
    moved();
    checkColumns();
    if (whole) {
        const qint64 rows = std::max<qint64>(cap_, 0) - known_;
        keysOnly = keysOnly || rows * std::max(rs_.ncols, 1) * qint64(sizeof(Cell)) > qint64(kCacheBytes / 2);
        want = std::numeric_limits<int>::max();
    }
    const Entry edge = forward ? segs_[static_cast<size_t>(si)].rows.back() : segs_[static_cast<size_t>(si)].rows.front();
    OwnedCells key = keyCopy(edge);
    qint64 anchorId = edge.rowid;
    QStringList names;
    for (const OrderTerm &t : q_.order)
        names << t.expr;
    const int perChunk = whole ? chunkRows() : want;
    RowCache::Chunk *chunk = keysOnly ? nullptr : cache_.open(stampOf(d_), perChunk);
    const int off = 1 + k_;
    bool merged = false, exhausted = false;
    int added = 0;
    // Rowid order: the neighbouring segment is reached when the rowids meet it.
    const bool meetsNext = k_ == 0 && forward && si + 1 < static_cast<int>(segs_.size());
    const bool meetsPrevious = k_ == 0 && !forward && si > 0;
    const qint64 nextStart = meetsNext ? segs_[static_cast<size_t>(si) + 1].rows.front().rowid : 0;
    const qint64 previousEnd = meetsPrevious ? segs_[static_cast<size_t>(si) - 1].rows.back().rowid : 0;
    std::deque<Entry> &rows = segs_[static_cast<size_t>(si)].rows;
    const bool noteOffsets = forward && k_ > 0 && !opt_.live;
    const bool capHere = capInCode(forward);
    bool capped = false;   // met a row added since the opening: none of the rest is ours
    while (added < want && !merged && !exhausted) {
        // One round: the rows after the anchor, range by range. Rows skipped (moved by an edit)
        // count too, and the next round starts after the last row met.
        int met = 0;
        qint64 lastId = anchorId;
        qint32 lastKeyAt = -1;
        for (const Range &r : ranges(key.data(), false, !forward, names, QStringLiteral("rowid"))) {
            if (met >= want || merged || capped)
                break;
            // A whole read has no LIMIT: SQLite then sorts with its merge sorter, where a LIMIT
            // would make it keep the rows in a temporary B-tree, row by row.
            const QString sql = head(keysOnly) + filter(r.pred, !capHere) + orderBy(!forward, names, QStringLiteral("rowid"))
                                + (whole ? QString() : QStringLiteral(" LIMIT :lidn"));
            Stmt s = d_.checkout(sql);
            try {
                bindProgramParams(s.get(), rs_.params);
                bindKey(s.get(), key.data(), anchorId);
                if (!whole)
                    sqlite3_bind_int(s.get(), sqlite3_bind_parameter_index(s.get(), ":lidn"), want - met);
                while (step(d_.db, s.get())) {
                    const qint64 id = sqlite3_column_int64(s.get(), 0);
                    if ((meetsNext && id >= nextStart) || (meetsPrevious && id <= previousEnd)) {
                        merged = true;
                        break;
                    }
                    if (capHere && id > cap_) {
                        capped = true;
                        break;
                    }
                    ++met;
                    lastId = id;
                    if (k_ > 0)
                        lastKeyAt = storeKey(s.get(), 1);
                    if (!opt_.live && k_ > 0 && offsetOf_.contains(id))
                        continue;   // moved by an edit since it was read: it keeps its first place
                    Entry e;
                    e.rowid = id;
                    e.key = lastKeyAt;
                    if (chunk) {
                        if (chunk->rows >= perChunk) {
                            // A whole read keeps values while the cache has room, in chunks of
                            // the usual size.
                            chunk = cache_.bytes() < cacheBudget_ / 4 * 3 ? cache_.open(stampOf(d_), perChunk) : nullptr;
                        }
                        if (chunk) {
                            e.chunk = chunk->serial;
                            e.row = static_cast<quint16>(cache_.add(chunk, s.get(), off));
                        }
                    }
                    // Rows come nearest first: behind the segment's end, or in front of its start.
                    if (forward) {
                        if (noteOffsets)
                            offsetOf_.insert(id, static_cast<int>(rows.size()));
                        rows.push_back(e);
                    } else {
                        rows.push_front(e);
                    }
                    ++added;
                }
            } catch (...) {
                d_.checkin(sql, std::move(s));
                throw;
            }
            d_.checkin(sql, std::move(s));
        }
        if (!merged && (whole || met < want || capped))
            exhausted = true;
        anchorId = lastId;
        if (k_ > 0 && lastKeyAt >= 0) {
            Entry last;
            last.key = lastKeyAt;
            key = keyCopy(last);
        }
    }
    Segment &target = segs_[static_cast<size_t>(si)];
    if (!forward && seg_ == si)
        off_ += static_cast<size_t>(added);
    known_ += added;
    if (forward && (merged || exhausted)) {
        if (si + 1 < static_cast<int>(segs_.size())) {
            // The gap to the next segment is closed: one segment.
            Segment &next = segs_[static_cast<size_t>(si) + 1];
            if (seg_ == si + 1) {
                seg_ = si;
                off_ += target.rows.size();
            } else if (seg_ > si + 1) {
                --seg_;
            }
            for (const Entry &e : next.rows)
                target.rows.push_back(e);
            target.tail = next.tail;
            segs_.erase(segs_.begin() + si + 1);
        } else {
            target.tail = true;
        }
    } else if (!forward && (merged || exhausted)) {
        if (si > 0) {
            Segment &prev = segs_[static_cast<size_t>(si) - 1];
            const size_t before = prev.rows.size();
            for (const Entry &e : target.rows)
                prev.rows.push_back(e);
            prev.tail = target.tail;
            if (seg_ == si) {
                seg_ = si - 1;
                off_ += before;
            } else if (seg_ > si) {
                --seg_;
            }
            segs_.erase(segs_.begin() + si);
        } else {
            startKnown_ = true;
        }
    }
    moved();
    trimCache();
    return added;
}

void Keyset::readEdge(bool atStart, bool keysOnly)
{
    // An order no index gives: a snapshot, mostly read through, sorts every row at once; a
    // dynaset, mostly opened for a few rows, reads its first ones as usual.
    if (atStart && segs_.empty() && (!opt_.refresh || keysOnly) && needsSort() && readSorted(keysOnly))
        return;
    moved();
    checkColumns();
    QStringList names;
    for (const OrderTerm &t : q_.order)
        names << t.expr;
    const int want = keysOnly ? kFillRows : nextChunk();
    const bool capHere = capInCode(atStart);
    bool capped = false;
    const QString sql = head(keysOnly) + filter({}, !capHere) + orderBy(!atStart, names, QStringLiteral("rowid")) + QStringLiteral(" LIMIT :lidn");
    RowCache::Chunk *chunk = keysOnly ? nullptr : cache_.open(stampOf(d_), want);
    std::deque<Entry> fresh;
    Stmt s = d_.checkout(sql);
    int got = 0;
    bool merged = false;
    try {
        bindProgramParams(s.get(), rs_.params);
        bindKey(s.get(), nullptr, 0);
        sqlite3_bind_int(s.get(), sqlite3_bind_parameter_index(s.get(), ":lidn"), want);
        while (step(d_.db, s.get())) {
            const qint64 id = sqlite3_column_int64(s.get(), 0);
            if (!segs_.empty() && k_ == 0) {
                if (atStart && id >= segs_.front().rows.front().rowid) {
                    merged = true;
                    break;
                }
                if (!atStart && id <= segs_.back().rows.back().rowid) {
                    merged = true;
                    break;
                }
            }
            if (capHere && id > cap_) {
                capped = true;
                break;
            }
            ++got;
            Entry e;
            e.rowid = id;
            e.key = storeKey(s.get(), 1);
            if (chunk) {
                e.chunk = chunk->serial;
                e.row = static_cast<quint16>(cache_.add(chunk, s.get(), 1 + k_));
            }
            fresh.push_back(e);
        }
    } catch (...) {
        d_.checkin(sql, std::move(s));
        throw;
    }
    d_.checkin(sql, std::move(s));
    known_ += static_cast<int>(fresh.size());
    const bool whole = !merged && (got < want || capped);
    if (fresh.empty()) {
        if (segs_.empty()) {
            startKnown_ = true;   // no row at all
        } else if (atStart) {
            startKnown_ = true;
        } else {
            segs_.back().tail = true;
        }
        return;
    }
    Segment seg;
    if (atStart) {
        seg.rows = std::move(fresh);
        seg.tail = whole;
        if (!opt_.live && k_ > 0)
            for (size_t i = 0; i < seg.rows.size(); ++i)
                offsetOf_.insert(seg.rows[i].rowid, static_cast<int>(i));
        segs_.insert(segs_.begin(), std::move(seg));
        if (seg_ >= 0)
            ++seg_;
        startKnown_ = true;
        if ((merged || whole) && segs_.size() > 1) {
            Segment &a = segs_[0];
            Segment &b = segs_[1];
            if (seg_ == 1)
                off_ += a.rows.size(), seg_ = 0;
            else if (seg_ > 1)
                --seg_;
            for (const Entry &e : b.rows)
                a.rows.push_back(e);
            a.tail = b.tail;
            segs_.erase(segs_.begin() + 1);
        }
    } else {
        for (const Entry &e : fresh)
            seg.rows.push_front(e);
        seg.tail = true;
        const bool join = (merged || whole) && !segs_.empty();
        if (join) {
            Segment &a = segs_.back();
            for (const Entry &e : seg.rows)
                a.rows.push_back(e);
            a.tail = true;
        } else {
            if (seg_ == static_cast<int>(segs_.size()))
                ++seg_;   // the added rows stay after the base
            segs_.push_back(std::move(seg));
            if (whole)
                startKnown_ = true;
        }
    }
    moved();
    trimCache();
}

void Keyset::fillAll()
{
    if (!startKnown_)
        readEdge(true, true);
    while (!segs_.empty() && (segs_.size() > 1 || !segs_[0].tail))
        extend(0, true, true, kFillRows);
}

void Keyset::fillTo(int si)
{
    if (!startKnown_)
        readEdge(true, true);
    while (si > 0 && seg_ > 0 && segs_.size() > 1) {
        extend(0, true, true, kFillRows);
        si = seg_;
    }
}

// Reads the current row by its rowid (its values were dropped from the cache, or are old).
const Cell *Keyset::readRow()
{
    checkColumns();
    Entry &e = current();
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE rowid = :lidr").arg(q_.select, q_.from);
    Stmt s = d_.checkout(sql);
    const Cell *out = nullptr;
    try {
        bindProgramParams(s.get(), rs_.params);
        sqlite3_bind_int64(s.get(), sqlite3_bind_parameter_index(s.get(), ":lidr"), e.rowid);
        e.chunk = 0;
        if (step(d_.db, s.get())) {
            RowCache::Chunk *c = cache_.open(stampOf(d_), 1);
            e.chunk = c->serial;
            e.row = static_cast<quint16>(cache_.add(c, s.get(), 0));
            out = cache_.find(e.chunk, e.row);
        }
    } catch (...) {
        d_.checkin(sql, std::move(s));
        throw;
    }
    d_.checkin(sql, std::move(s));
    trimCache();
    return out;
}

const Cell *Keyset::readRows()
{
    if (seg_ < 0 || seg_ >= static_cast<int>(segs_.size()))
        return readRow();   // a row added through the recordset
    checkColumns();
    std::deque<Entry> &rows = segs_[static_cast<size_t>(seg_)].rows;
    const DataStamp now = stampOf(d_);
    const auto lacks = [&](size_t i) {
        const Entry &e = rows[i];
        if (e.flags & kDeleted)
            return false;
        DataStamp stamp;
        return !cache_.find(e.chunk, e.row, &stamp) || (opt_.refresh && !(stamp == now));
    };
    // A walk backwards reads the rows before the current one; any other, those after it. Rows
    // the cache holds are passed over (a sorted read keeps the values of some rows only,
    // scattered over the order), up to a few batches' length ahead.
    const bool backward = off_ > 0 && lacks(off_ - 1) && (off_ + 1 >= rows.size() || !lacks(off_ + 1));
    std::vector<size_t> wanted{off_};
    const std::ptrdiff_t reach = 8 * kBatchRows;
    for (std::ptrdiff_t i = static_cast<std::ptrdiff_t>(off_) + (backward ? -1 : 1), seen = 0;
         i >= 0 && i < static_cast<std::ptrdiff_t>(rows.size()) && static_cast<int>(wanted.size()) < kBatchRows && seen < reach;
         i += backward ? -1 : 1, ++seen) {
        if (rows[static_cast<size_t>(i)].flags & kDeleted)
            continue;
        if (!lacks(static_cast<size_t>(i)))
            continue;
        wanted.push_back(static_cast<size_t>(i));
    }
    if (batchSql_.isEmpty()) {
        batchSql_ = QStringLiteral("SELECT rowid, %1 FROM %2 WHERE rowid IN (").arg(q_.select, q_.from);
        for (int i = 0; i < kBatchRows; ++i)
            batchSql_ += (i ? QStringLiteral(", :lidb") : QStringLiteral(":lidb")) + QString::number(i);
        batchSql_ += u')';
    }
    const QString &sql = batchSql_;
    Stmt s = d_.checkout(sql);
    try {
        bindProgramParams(s.get(), rs_.params);
        // The batch's parameters come one after another in the text: numbered in that order.
        const int first = sqlite3_bind_parameter_index(s.get(), ":lidb0");
        for (int i = 0; i < kBatchRows; ++i)
            sqlite3_bind_int64(s.get(), first + i, rows[wanted[std::min(static_cast<size_t>(i), wanted.size() - 1)]].rowid);
        for (size_t i : wanted)
            rows[i].chunk = 0;   // a row another writer deleted meanwhile is not found
        RowCache::Chunk *c = cache_.open(now, static_cast<int>(wanted.size()));
        // The rows come in rowid order: found among the wanted ones by their rowids, sorted.
        std::vector<std::pair<qint64, size_t>> byId;
        byId.reserve(wanted.size());
        for (size_t i : wanted)
            byId.emplace_back(rows[i].rowid, i);
        std::sort(byId.begin(), byId.end());
        while (step(d_.db, s.get())) {
            const qint64 id = sqlite3_column_int64(s.get(), 0);
            const auto it = std::lower_bound(byId.begin(), byId.end(), std::pair<qint64, size_t>(id, 0));
            if (it != byId.end() && it->first == id) {
                Entry &e = rows[it->second];
                e.chunk = c->serial;
                e.row = static_cast<quint16>(cache_.add(c, s.get(), 1));
            }
        }
    } catch (...) {
        d_.checkin(sql, std::move(s));
        throw;
    }
    d_.checkin(sql, std::move(s));
    trimCache();
    const Entry &e = current();
    return cache_.find(e.chunk, e.row);
}

void Keyset::trimCache()
{
    shown_ = nullptr;
    cache_.trim(hasCurrent() ? current().chunk : 0, cacheBudget_);
}

// A table-type recordset shows the live table: when the data changed since the rows around the
// current one were read, only the current row stays, with its key read again.
void Keyset::reseed()
{
    moved();
    windowStamp_ = stampOf(d_);
    if (!hasCurrent()) {
        segs_.clear();
        keys_.clear();
        startKnown_ = false;
        return;
    }
    const Entry e = current();
    windowOf(e, keyCopy(e));
}

// Table-type: the rows known are this one alone, with the key given.
void Keyset::windowOf(Entry e, const OwnedCells &key)
{
    keys_.clear();
    e.key = -1;
    if (k_ > 0) {
        for (int i = 0; i < k_; ++i)
            keys_.push(key[i]);
        e.key = 0;
    }
    segs_.clear();
    Segment s;
    s.rows.push_back(e);
    segs_.push_back(std::move(s));
    startKnown_ = false;
    windowStamp_ = stampOf(d_);
    seg_ = 0;
    off_ = 0;
    moved();
}

void Keyset::refreshIfChanged()
{
    if (opt_.live && !(stampOf(d_) == windowStamp_))
        reseed();
}

} // namespace dao::detail
