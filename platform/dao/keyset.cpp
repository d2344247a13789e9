// The rows of one table in an order of its columns, read in chunks when the recordset reaches
// them (see rowsource.h).
//
// Every read is a query that starts after (or before) a known row's key: the values of the
// order's columns and the rowid, which ends every order so that keys are unique. "After" is
// cut into ranges that an index serves one by one (equal prefix, then one column beyond), so
// the next chunk costs a seek, wherever the walk stands.
//
// A dynaset or snapshot keeps the keys of the rows it has reached, as read, in segments of rows
// known to follow each other; a walk moves inside them and reads more at their edges. Rows the
// program moves by an edit are never visited twice (their rowids are known), and rows added
// after the opening stay out (the rowids above the highest one at the opening), except those
// added through the recordset, which come at its end. A table-type recordset keeps only the rows
// around the current one, read again when the data changes: it shows the live table.
#include "platform/dao/keyset.h"
#include <limits>

namespace dao::detail {

Keyset::Keyset(RecordsetData &rs, QueryParts parts, KeysetOptions options)
    : rs_(rs), d_(*rs.db), q_(std::move(parts)), opt_(options), k_(static_cast<int>(q_.order.size())), cache_(rs.ncols)
{
    reload();
}

void Keyset::reload()
{
    moved();
    chunk_ = firstChunk();
    shown_ = nullptr;
    cache_.clear();
    keys_.clear();
    segs_.clear();
    added_.clear();
    offsetOf_.clear();
    seg_ = -1;
    off_ = 0;
    known_ = knownDeleted_ = visited_ = visitedDeleted_ = addedDeleted_ = 0;
    countAll_ = false;
    startKnown_ = false;
    liveCountCache_ = -1;
    cap_ = -1;
    if (!opt_.live) {
        const QString sql = QStringLiteral("SELECT max(rowid) FROM %1").arg(q_.from);
        Stmt s = d_.checkout(sql);
        bindProgramParams(s.get(), rs_.params);
        cap_ = step(d_.db, s.get()) ? sqlite3_column_int64(s.get(), 0) : 0;
        d_.checkin(sql, std::move(s));
    }
    windowStamp_ = stampOf(d_);
    if (opt_.appendOnly) {
        startKnown_ = true;
        return;
    }
    readEdge(true, false);
}

// ---- queries --------------------------------------------------------------------------------------------

QString Keyset::head(bool keysOnly) const
{
    QString s = QStringLiteral("SELECT rowid");
    for (const OrderTerm &t : q_.order)
        s += QStringLiteral(", ") + t.expr;
    if (!keysOnly)
        s += QStringLiteral(", ") + q_.select;
    return s + QStringLiteral(" FROM ") + q_.from;
}

QString Keyset::filter(const QString &extra) const
{
    QStringList parts;
    if (!q_.where.isEmpty())
        parts << QLatin1Char('(') + q_.where + QLatin1Char(')');
    if (cap_ >= 0)
        parts << QStringLiteral("rowid <= :lidcap");
    if (!extra.isEmpty())
        parts << QLatin1Char('(') + extra + QLatin1Char(')');
    return parts.isEmpty() ? QString() : QStringLiteral(" WHERE ") + parts.join(QStringLiteral(" AND "));
}

QString Keyset::orderBy(bool backward, const QStringList &names, const QString &rowidName) const
{
    QStringList terms;
    for (int i = 0; i < k_; ++i)
        terms << names[i] + ((q_.order[static_cast<size_t>(i)].desc != backward) ? QStringLiteral(" DESC") : QString());
    terms << rowidName + (backward ? QStringLiteral(" DESC") : QString());
    return QStringLiteral(" ORDER BY ") + terms.join(QStringLiteral(", "));
}

// The rows after `key` in the order (before it when `backward`), as ranges in the order they
// are met. A null key (no row) is the start (or the end): all rows, one range.
std::vector<Keyset::Range> Keyset::ranges(const Cell *key, bool nullKey, bool backward, const QStringList &names,
                                          const QString &rowidName) const
{
    if (nullKey)
        return {Range{}};
    std::vector<Range> out;
    for (int level = k_; level >= 0; --level) {
        QStringList prefix;
        for (int i = 0; i < level; ++i)
            prefix << QStringLiteral("%1 IS :lidk%2").arg(names[i]).arg(i);
        const auto with = [&](const QString &term) {
            QStringList p = prefix;
            p << term;
            out.push_back({p.join(QStringLiteral(" AND "))});
        };
        if (level == k_) {
            with(rowidName + (backward ? QStringLiteral(" < :lidr") : QStringLiteral(" > :lidr")));
            continue;
        }
        const bool up = q_.order[static_cast<size_t>(level)].desc == backward;   // values met in rising order
        const bool null = key[level].kind == Cell::Null;
        const QString &n = names[level];
        if (up) {
            // Nulls come first: after a value, the greater values; after Null, every value.
            with(null ? n + QStringLiteral(" IS NOT NULL") : QStringLiteral("%1 > :lidk%2").arg(n).arg(level));
        } else if (!null) {
            // Falling values, Nulls last.
            with(QStringLiteral("%1 < :lidk%2").arg(n).arg(level));
            with(n + QStringLiteral(" IS NULL"));
        }
    }
    return out;
}

void Keyset::bindKey(sqlite3_stmt *s, const Cell *key, qint64 rowid) const
{
    if (cap_ >= 0)
        if (const int i = sqlite3_bind_parameter_index(s, ":lidcap"))
            sqlite3_bind_int64(s, i, cap_);
    if (const int i = sqlite3_bind_parameter_index(s, ":lidr"))
        sqlite3_bind_int64(s, i, rowid);
    for (int k = 0; key && k < k_; ++k)
        if (const int i = sqlite3_bind_parameter_index(s, QStringLiteral(":lidk%1").arg(k).toLatin1().constData()))
            bindCell(s, i, key[k]);
}

// A schema change since the columns were read: the recordset goes on only when its columns
// are still the same.
void Keyset::checkColumns()
{
    if (rs_.schemaGeneration == d_.schemaGeneration)
        return;
    shown_ = nullptr;
    cache_.clear();
    Stmt s = prepare(d_.db, head(false) + QStringLiteral(" LIMIT 0"));
    const int off = 1 + k_;
    bool same = sqlite3_column_count(s.get()) - off == rs_.ncols;
    for (int c = 0; same && c < rs_.ncols; ++c)
        same = QString::fromUtf8(sqlite3_column_name(s.get(), c + off)) == rs_.cols[static_cast<size_t>(c)].name;
    if (!same)
        raise(err::ObjectInvalid, QStringLiteral("The definition of '%1' has changed since the recordset was opened: "
                                                 "open the recordset again.")
                                      .arg(rs_.name));
    rs_.schemaGeneration = d_.schemaGeneration;
}

// ---- reading ---------------------------------------------------------------------------------------------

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
    while (added < want && !merged && !exhausted) {
        // One round: the rows after the anchor, range by range. Rows skipped (moved by an edit)
        // count too, and the next round starts after the last row met.
        int met = 0;
        qint64 lastId = anchorId;
        qint32 lastKeyAt = -1;
        for (const Range &r : ranges(key.data(), false, !forward, names, QStringLiteral("rowid"))) {
            if (met >= want || merged)
                break;
            // A whole read has no LIMIT: SQLite then sorts with its merge sorter, where a LIMIT
            // would make it keep the rows in a temporary B-tree, row by row.
            const QString sql = head(keysOnly) + filter(r.pred) + orderBy(!forward, names, QStringLiteral("rowid"))
                                + (whole ? QString() : QStringLiteral(" LIMIT :lidn"));
            Stmt s = d_.checkout(sql);
            try {
                bindProgramParams(s.get(), rs_.params);
                bindKey(s.get(), key.data(), anchorId);
                if (!whole)
                    sqlite3_bind_int(s.get(), sqlite3_bind_parameter_index(s.get(), ":lidn"), want - met);
                while (step(d_.db, s.get())) {
                    const qint64 id = sqlite3_column_int64(s.get(), 0);
                    if (k_ == 0) {
                        // Rowid order: the neighbouring segment is reached when the rowids meet it.
                        if (forward && si + 1 < static_cast<int>(segs_.size())
                            && id >= segs_[static_cast<size_t>(si) + 1].rows.front().rowid) {
                            merged = true;
                            break;
                        }
                        if (!forward && si > 0 && id <= segs_[static_cast<size_t>(si) - 1].rows.back().rowid) {
                            merged = true;
                            break;
                        }
                    }
                    ++met;
                    lastId = id;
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
                            chunk = cache_.bytes() < kCacheBytes / 4 * 3 ? cache_.open(stampOf(d_), perChunk) : nullptr;
                        }
                        if (chunk) {
                            e.chunk = chunk->serial;
                            e.row = static_cast<quint16>(cache_.add(chunk, s.get(), off));
                        }
                    }
                    // Rows come nearest first: behind the segment's end, or in front of its start.
                    std::deque<Entry> &rows = segs_[static_cast<size_t>(si)].rows;
                    if (forward) {
                        if (k_ > 0 && !opt_.live)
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
        if (!merged && (whole || met < want))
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
    const QString sql = head(keysOnly) + filter({}) + orderBy(!atStart, names, QStringLiteral("rowid")) + QStringLiteral(" LIMIT :lidn");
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
    const bool whole = !merged && got < want;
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
    cache_.trim(hasCurrent() ? current().chunk : 0);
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

// ---- positions ------------------------------------------------------------------------------------------

void Keyset::setPos(int seg, size_t off)
{
    seg_ = seg;
    off_ = off;
    cur_ = nullptr;
    shown_ = nullptr;
    Entry &e = current();
    if (seg < static_cast<int>(segs_.size()) && !(e.flags & kVisited)) {
        e.flags |= kVisited;
        ++visited_;
    }
}

bool Keyset::firstLiveFrom(int seg, size_t off)
{
    while (seg >= 0 && seg < static_cast<int>(segs_.size())) {
        Segment &s = segs_[static_cast<size_t>(seg)];
        for (; off < s.rows.size(); ++off)
            if (!(s.rows[off].flags & kDeleted)) {
                setPos(seg, off);
                return true;
            }
        if (s.tail)
            return firstAdded(0);
        // Read on after it: its rows keep their places, and the next segment's follow them
        // when the two meet.
        const size_t size = s.rows.size();
        extend(seg, true, false, nextChunk());
        off = size;
    }
    return false;
}

bool Keyset::lastLiveFrom(int seg, std::ptrdiff_t off)
{
    while (seg >= 0 && seg < static_cast<int>(segs_.size())) {
        for (; off >= 0; --off)
            if (!(segs_[static_cast<size_t>(seg)].rows[static_cast<size_t>(off)].flags & kDeleted)) {
                setPos(seg, static_cast<size_t>(off));
                return true;
            }
        if (seg == 0 && startKnown_)
            return false;
        // Read on before it: the rows come in front of the old first one, and a segment that
        // meets the one before joins it (at its end).
        const size_t before = segs_[static_cast<size_t>(seg)].rows.size();
        const size_t segsBefore = segs_.size();
        extend(seg, false, false, nextChunk());
        if (segs_.size() < segsBefore)
            --seg;
        off = static_cast<std::ptrdiff_t>(segs_[static_cast<size_t>(seg)].rows.size() - before) - 1;
    }
    return false;
}

bool Keyset::firstAdded(size_t from)
{
    for (size_t i = from; i < added_.size(); ++i)
        if (!(added_[i].flags & kDeleted)) {
            setPos(static_cast<int>(segs_.size()), i);
            return true;
        }
    return false;
}

bool Keyset::lastAdded(std::ptrdiff_t from)
{
    for (std::ptrdiff_t i = from; i >= 0; --i)
        if (!(added_[static_cast<size_t>(i)].flags & kDeleted)) {
            setPos(static_cast<int>(segs_.size()), static_cast<size_t>(i));
            return true;
        }
    return false;
}

bool Keyset::first()
{
    chunk_ = firstChunk();
    refreshIfChanged();
    if (opt_.live && !startKnown_) {
        segs_.clear();
        keys_.clear();
        seg_ = -1;
        readEdge(true, false);
        windowStamp_ = stampOf(d_);
    } else if (!startKnown_) {
        readEdge(true, false);
    }
    if (segs_.empty())
        return firstAdded(0);
    return firstLiveFrom(0, 0);
}

bool Keyset::last()
{
    chunk_ = firstChunk();
    refreshIfChanged();
    countAll_ = true;
    if (lastAdded(static_cast<std::ptrdiff_t>(added_.size()) - 1))
        return true;
    if (opt_.live) {
        segs_.clear();
        keys_.clear();
        seg_ = -1;
        startKnown_ = false;
        readEdge(false, false);
        windowStamp_ = stampOf(d_);
    } else if (k_ > 0) {
        fillAll();
    } else if (segs_.empty() || !segs_.back().tail) {
        readEdge(false, false);
    }
    if (segs_.empty())
        return false;
    const int si = static_cast<int>(segs_.size()) - 1;
    return lastLiveFrom(si, static_cast<std::ptrdiff_t>(segs_.back().rows.size()) - 1);
}

bool Keyset::next()
{
    if (!hasCurrent())
        return first();
    refreshIfChanged();
    if (seg_ == static_cast<int>(segs_.size()))
        return firstAdded(off_ + 1);
    const int seg = seg_;
    const size_t off = off_;
    const bool ok = firstLiveFrom(seg, off + 1);
    return ok;
}

bool Keyset::previous()
{
    if (!hasCurrent())
        return false;
    refreshIfChanged();
    if (seg_ == static_cast<int>(segs_.size())) {
        if (lastAdded(static_cast<std::ptrdiff_t>(off_) - 1))
            return true;
        // Before the added rows: the last row of the table.
        if (k_ > 0)
            fillAll();
        else if (segs_.empty() || !segs_.back().tail)
            readEdge(false, false);
        if (segs_.empty())
            return false;
        return lastLiveFrom(static_cast<int>(segs_.size()) - 1, static_cast<std::ptrdiff_t>(segs_.back().rows.size()) - 1);
    }
    return lastLiveFrom(seg_, static_cast<std::ptrdiff_t>(off_) - 1);
}

bool Keyset::empty()
{
    if (added_.size() > static_cast<size_t>(addedDeleted_))
        return false;
    if (known_ > knownDeleted_)
        return false;
    return startKnown_ && (segs_.empty() || (segs_.size() == 1 && segs_[0].tail));
}

// The current row's values. A dynaset reads a row again when the data changed since the row
// was read, once after each move: the values the program has read of the current row stay what
// Edit checks against.
const Cell *Keyset::row()
{
    if (shown_)
        return shown_;
    const Entry &e = current();
    if (e.flags & kDeleted)
        return nullptr;
    DataStamp stamp;
    const Cell *c = cache_.find(e.chunk, e.row, opt_.refresh ? &stamp : nullptr);
    if (!c || (opt_.refresh && !(stamp == stampOf(d_))))
        c = readRows();
    shown_ = c;
    return c;
}

void Keyset::noteCount(const Entry &e, int delta)
{
    if (seg_ == static_cast<int>(segs_.size())) {
        addedDeleted_ -= delta;
        return;
    }
    knownDeleted_ -= delta;
    if (e.flags & kVisited)
        visitedDeleted_ -= delta;
}

void Keyset::deleteCurrent()
{
    Entry &e = current();
    e.flags |= kDeleted;
    noteCount(e, -1);
    shown_ = nullptr;
    e.chunk = 0;
    liveCountCache_ = -1;
}

void Keyset::updated(const std::vector<int> &, const std::vector<vb::Variant> &)
{
    shown_ = nullptr;
    current().chunk = 0;
    liveCountCache_ = -1;
    if (opt_.live) {
        // The edited row stays the current one, in its new place in the order.
        const qint64 id = current().rowid;
        toRowid(id);
    }
}

QByteArray Keyset::added(qint64 id, const std::vector<vb::Variant> &, bool makeCurrent)
{
    liveCountCache_ = -1;
    if (opt_.live) {
        if (makeCurrent)
            toRowid(id);
    } else {
        Entry e;
        e.rowid = id;
        added_.push_back(e);
        if (makeCurrent)
            setPos(static_cast<int>(segs_.size()), added_.size() - 1);
    }
    return QByteArray(reinterpret_cast<const char *>(&id), sizeof id);
}

void Keyset::forget()
{
    shown_ = nullptr;
    if (hasCurrent())
        current().chunk = 0;
}

std::unique_ptr<RowSource> makeKeyset(RecordsetData &rs, QueryParts parts, KeysetOptions options)
{
    return std::make_unique<Keyset>(rs, std::move(parts), options);
}

} // namespace dao::detail
