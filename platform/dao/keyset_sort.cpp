// The keyset of an order no index gives. Reading it in chunks would make SQLite sort the rows
// again for every chunk (each is a query "after this key, the next n"); instead the rows are
// read once, unsorted, with their keys, and sorted here in the order SQLite gives them (the
// column's collation for texts, numbers before texts, Null first, the rowid last). Their values
// come along while the row cache has room for them; the walk reads the others by rowid.
//
// The sort compares the first bytes of each row's sort key (made once a row: bytes whose order
// is the rows' order) and the keys themselves only where those bytes are equal.
#include "platform/dao/keyset.h"
#include "platform/dao/sqlfunctions.h"
#include "platform/vb/vbfunc.h"
#include <algorithm>
#include <cmath>
#include <cstring>

namespace dao::detail {

// The first bytes of a row's sort key: per term a kind byte (Null < number < text), then the
// value's bytes in its order; a term in descending order inverted. Every term's bytes are
// prefix-free, so rows whose bytes differ differ there, and equal bytes leave the full comparison.
constexpr int kSortPrefix = 32;
struct SortPrefix {
    quint64 k[kSortPrefix / 8] = {};
    // -1, 0 or 1 in one pass over the words (the sort's hottest comparison).
    int compare(const SortPrefix &o) const
    {
        for (int i = 0; i < kSortPrefix / 8; ++i)
            if (k[i] != o.k[i])
                return k[i] < o.k[i] ? -1 : 1;
        return 0;
    }
};

namespace {

int sign(qint64 a, qint64 b) { return a < b ? -1 : (a > b ? 1 : 0); }

// An integer against a real as SQLite compares them: exactly.
int compareIntReal(qint64 i, double r)
{
    if (r < -9223372036854775808.0)
        return 1;
    if (r >= 9223372036854775808.0)
        return -1;
    const qint64 whole = static_cast<qint64>(r);
    if (i != whole)
        return i < whole ? -1 : 1;
    const double rest = r - static_cast<double>(whole);
    return rest > 0 ? -1 : (rest < 0 ? 1 : 0);
}

void putOrdered64(unsigned char *out, quint64 v)
{
    for (int b = 0; b < 8; ++b)
        out[b] = static_cast<unsigned char>(v >> (8 * (7 - b)));
}

// A double's bits in an order that unsigned comparison keeps.
quint64 orderedDouble(double d)
{
    quint64 bits;
    std::memcpy(&bits, &d, sizeof bits);
    return (bits & (quint64(1) << 63)) ? ~bits : bits | (quint64(1) << 63);
}

int rank(const Cell &c)
{
    switch (c.kind) {
    case Cell::Null: return 0;
    case Cell::Int:
    case Cell::Real: return 1;
    case Cell::Text: return 2;
    }
    return 0;
}

} // namespace

// The sort key's first bytes of the row whose key cells are `key`.
SortPrefix Keyset::abbreviate(const Cell *key) const
{
    unsigned char b[kSortPrefix + 32] = {};
    int at = 0;
    for (int t = 0; t < k_ && at < kSortPrefix; ++t) {
        const Cell &c = key[t];
        const int start = at;
        switch (c.kind) {
        case Cell::Null: b[at++] = 1; break;
        case Cell::Int:
        case Cell::Real: {
            // The value as a double, then what the double missed of an integer: exact for both
            // kinds, and an integer equals the real of its value as in SQLite.
            b[at++] = 2;
            const double d = c.kind == Cell::Int ? static_cast<double>(c.i) : c.d;
            putOrdered64(b + at, orderedDouble(d));
            at += 8;
            const qint64 rest = c.kind == Cell::Int ? static_cast<qint64>(static_cast<long double>(c.i) - static_cast<long double>(d)) : 0;
            putOrdered64(b + at, static_cast<quint64>(rest) ^ (quint64(1) << 63));
            at += 8;
            break;
        }
        case Cell::Text:
            b[at++] = 3;
            if (termOrder_[static_cast<size_t>(t)] == kPolish) {
                at += static_cast<int>(vb::TextSortKeyUtf8(c.p, c.len, b + at, kSortPrefix - at));
            } else {
                // The bytes, a zero byte written as 0 255, the end as 0 0.
                for (int i = 0; i < c.len && at < kSortPrefix; ++i) {
                    const unsigned char x = static_cast<unsigned char>(c.p[i]);
                    b[at++] = x;
                    if (x == 0)
                        b[at++] = 255;
                }
                b[at++] = 0;
                b[at++] = 0;
            }
            break;
        }
        at = std::min(at, kSortPrefix);
        if (q_.order[static_cast<size_t>(t)].desc)
            for (int i = start; i < at; ++i)
                b[i] = static_cast<unsigned char>(~b[i]);
    }
    SortPrefix a;
    for (int w = 0; w < kSortPrefix / 8; ++w)
        for (int i = 0; i < 8; ++i)
            a.k[w] = (a.k[w] << 8) | b[w * 8 + i];
    return a;
}

bool Keyset::needsSort()
{
    if (sortPlan_ != SortPlan::Unknown)
        return sortPlan_ == SortPlan::Sort;
    sortPlan_ = SortPlan::Index;
    if (k_ == 0 || opt_.live)
        return false;
    QStringList names;
    for (const OrderTerm &t : q_.order)
        names << t.expr;
    {
        Stmt plan = prepare(d_.db, QStringLiteral("EXPLAIN QUERY PLAN ") + head(true) + filter({})
                                       + orderBy(false, names, QStringLiteral("rowid")) + QStringLiteral(" LIMIT 1"));
        while (sqlite3_step(plan.get()) == SQLITE_ROW) {
            const char *detail = reinterpret_cast<const char *>(sqlite3_column_text(plan.get(), 3));
            // A sort of the whole order; one of its last terms only ("RIGHT PART", "LAST TERM")
            // sorts small groups that an index gives in order, which chunks read cheaply.
            if (detail && std::strstr(detail, "USE TEMP B-TREE FOR ORDER BY"))
                sortPlan_ = SortPlan::Sort;
        }
    }
    if (sortPlan_ != SortPlan::Sort)
        return false;
    // How each term's texts compare: the collation of its column.
    Stmt s = prepare(d_.db, QStringLiteral("SELECT %1 FROM %2 LIMIT 0").arg(names.join(QStringLiteral(", ")), q_.from));
    termOrder_.clear();
    for (int i = 0; i < k_; ++i) {
        const char *table = sqlite3_column_table_name(s.get(), i);
        const char *column = sqlite3_column_origin_name(s.get(), i);
        const char *schema = sqlite3_column_database_name(s.get(), i);
        const char *collation = nullptr;
        if (!table || !column || !schema
            || sqlite3_table_column_metadata(d_.db, schema, table, column, nullptr, &collation, nullptr, nullptr, nullptr) != SQLITE_OK
            || !collation) {
            termOrder_.clear();
            break;
        }
        if (qstricmp(collation, "BINARY") == 0) {
            termOrder_.push_back(kBinary);
        } else if (qstricmp(collation, sqlfn::kTextCollation) == 0 || qstricmp(collation, "NOCASE") == 0) {
            termOrder_.push_back(kPolish);   // the layer registers its own order under both names
        } else {
            termOrder_.clear();
            break;
        }
    }
    return true;
}

int Keyset::compareTerm(const Cell &a, const Cell &b, int term) const
{
    int r = 0;
    const int ra = rank(a), rb = rank(b);
    if (ra != rb) {
        r = ra < rb ? -1 : 1;
    } else if (a.kind == Cell::Text) {
        if (termOrder_[static_cast<size_t>(term)] == kPolish) {
            r = sqlfn::compareText(a.p, a.len, b.p, b.len);
        } else {
            r = std::memcmp(a.p, b.p, static_cast<size_t>(std::min(a.len, b.len)));
            if (r == 0)
                r = sign(a.len, b.len);
        }
    } else if (a.kind == Cell::Int && b.kind == Cell::Int) {
        r = sign(a.i, b.i);
    } else if (a.kind == Cell::Real && b.kind == Cell::Real) {
        r = a.d < b.d ? -1 : (a.d > b.d ? 1 : 0);
    } else if (a.kind == Cell::Int) {
        r = compareIntReal(a.i, b.d);
    } else if (a.kind == Cell::Real) {
        r = -compareIntReal(b.i, a.d);
    }
    r = (r > 0) - (r < 0);
    return q_.order[static_cast<size_t>(term)].desc ? -r : r;
}

bool Keyset::readSorted(bool keysOnly)
{
    if (termOrder_.empty())
        return false;
    moved();
    checkColumns();
    const bool haveEdge = !segs_.empty() && !segs_[0].rows.empty();
    const Entry edge = haveEdge ? segs_[0].rows.back() : Entry();
    const OwnedCells edgeKey = haveEdge ? keyCopy(edge) : OwnedCells();
    const auto afterEdge = [&](const Cell *key, qint64 id) {
        for (int i = 0; i < k_; ++i)
            if (const int c = compareTerm(key[i], edgeKey[i], i))
                return c > 0;
        return id > edge.rowid;
    };
    // The values come along, as many as the cache has room for, unless there is room for few of
    // them (a wide table of many rows): then the walk reads them by rowid, and the read here
    // stays a read of the keys.
    const qint64 rest = std::max<qint64>(cap_ - known_, 0);
    keysOnly = keysOnly || rest * std::max(rs_.ncols, 1) * qint64(sizeof(Cell)) > qint64(2 * kCacheBytes);
    if (!keysOnly)
        cacheBudget_ = 2 * kCacheBytes;
    const int perChunk = chunkRows();
    const int off = 1 + k_;
    const size_t keysBefore = keys_.size();
    struct Item {
        SortPrefix abbrev;
        Entry e;
    };
    std::vector<Item> fresh;
    fresh.reserve(static_cast<size_t>(std::min<qint64>(rest, qint64(1) << 24)));
    std::vector<Cell> key(static_cast<size_t>(k_));
    RowCache::Chunk *chunk = nullptr;
    const quint32 firstChunk = cache_.lastSerial() + 1;   // the chunks this read opens
    const DataStamp readStamp = stampOf(d_);
    bool blob = false;
    const QString sql = head(keysOnly) + filter({});
    Stmt s = d_.checkout(sql);
    try {
        bindProgramParams(s.get(), rs_.params);
        bindKey(s.get(), nullptr, 0);
        while (step(d_.db, s.get())) {
            const qint64 id = sqlite3_column_int64(s.get(), 0);
            if (offsetOf_.contains(id))
                continue;   // known already: it keeps its place, even when an edit moved it since
            for (int i = 0; i < k_; ++i) {
                blob = blob || sqlite3_column_type(s.get(), 1 + i) == SQLITE_BLOB;
                key[static_cast<size_t>(i)] = cellOf(s.get(), 1 + i);
            }
            if (blob)
                break;   // SQLite's order of blobs is left to SQLite
            if (haveEdge && !afterEdge(key.data(), id))
                continue;   // another writer moved it before the place the walk has reached
            Entry e;
            e.rowid = id;
            e.key = storeKey(s.get(), 1);
            if (!keysOnly) {
                if (!chunk || chunk->rows >= perChunk)
                    chunk = cache_.bytes() < cacheBudget_ / 4 * 3 ? cache_.open(readStamp, perChunk) : nullptr;
                if (chunk) {
                    e.chunk = chunk->serial;
                    e.row = static_cast<quint16>(cache_.add(chunk, s.get(), off));
                }
            }
            fresh.push_back({abbreviate(key.data()), e});
        }
    } catch (...) {
        d_.checkin(sql, std::move(s));
        keys_.truncate(keysBefore);
        throw;
    }
    d_.checkin(sql, std::move(s));
    if (blob) {
        keys_.truncate(keysBefore);
        termOrder_.clear();
        return false;
    }
    const size_t kk = static_cast<size_t>(k_);
    std::sort(fresh.begin(), fresh.end(), [&](const Item &x, const Item &y) {
        if (const int c = x.abbrev.compare(y.abbrev))
            return c < 0;
        const size_t ka = static_cast<size_t>(x.e.key) * kk, kb = static_cast<size_t>(y.e.key) * kk;
        for (size_t i = 0; i < kk; ++i)
            if (const int c = compareTerm(keys_[ka + i], keys_[kb + i], static_cast<int>(i)))
                return c < 0;
        return x.e.rowid < y.e.rowid;
    });
    // The walk meets the rows in the sorted order: their values are laid out again in that order
    // (in the order they were read, a walk would meet a cache miss on every row), from the first
    // row on while the cache has room; the rows after that are read by rowid when reached.
    if (!keysOnly && cache_.lastSerial() >= firstChunk) {
        const quint32 lastChunk = cache_.lastSerial();
        const size_t scanned = cache_.bytes();
        // Where each row's values are now; they are fetched from memory a few rows ahead of
        // the copy (the rows lie in random order: one wait per row otherwise).
        std::vector<const Cell *> from(fresh.size());
        for (size_t i = 0; i < fresh.size(); ++i)
            from[i] = cache_.find(fresh[i].e.chunk, fresh[i].e.row);
        constexpr size_t kAhead = 16;
        RowCache::Chunk *to = nullptr;
        for (size_t i = 0; i < fresh.size(); ++i) {
            if (i + kAhead < from.size() && from[i + kAhead])
                __builtin_prefetch(from[i + kAhead]);
            if (i + kAhead / 2 < from.size() && from[i + kAhead / 2])
                for (int c = 0; c < rs_.ncols; ++c)
                    if (from[i + kAhead / 2][c].kind == Cell::Text)
                        __builtin_prefetch(from[i + kAhead / 2][c].p);
            const Cell *cells = from[i];
            if (cells && cache_.bytes() - scanned >= cacheBudget_ / 4 * 3)
                cells = nullptr;
            if (!cells) {
                fresh[i].e.chunk = 0;   // the walk reads its values by rowid
                continue;
            }
            if (!to || to->rows >= perChunk)
                to = cache_.open(readStamp, perChunk);
            fresh[i].e.chunk = to->serial;
            fresh[i].e.row = static_cast<quint16>(cache_.addCells(to, cells));
        }
        cache_.drop(firstChunk, lastChunk);
    }
    if (segs_.empty()) {
        segs_.emplace_back();
        if (seg_ >= 0)
            ++seg_;   // the rows added through the recordset come after the new segment
    }
    std::deque<Entry> &rows = segs_[0].rows;
    offsetOf_.reserve(static_cast<qsizetype>(offsetOf_.size() + fresh.size()));
    for (const Item &item : fresh) {
        offsetOf_.insert(item.e.rowid, static_cast<int>(rows.size()));
        rows.push_back(item.e);
    }
    segs_[0].tail = true;
    startKnown_ = true;
    known_ += static_cast<int>(fresh.size());
    moved();
    trimCache();
    return true;
}

} // namespace dao::detail
