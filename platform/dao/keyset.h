#pragma once
// The keyset: how a recordset of one table's rows reaches them (see keyset.cpp). Internal to
// platform/dao.
#include "platform/dao/rowsource.h"
#include <cstring>
#include <deque>

namespace dao::detail {

struct SortPrefix;   // keyset_sort.cpp

constexpr int kChunkCells = 16384;       // cells read by one query
constexpr int kMinChunkRows = 16;
constexpr int kMaxChunkRows = 4096;     // a narrow row: fewer queries (each begins a read) for the same cells
constexpr size_t kCacheBytes = size_t(8) << 20;   // row values kept: their cells and their texts
constexpr int kFillRows = 8192;          // keys read by one query when a count needs them all
constexpr int kBatchRows = 128;          // known rows whose values one query reads by their rowids
constexpr int kExactRows = 4;            // a chunk of so few rows keeps each text in its own allocation
constexpr size_t kTextBlock = CellStore::kBlockBytes;

// ---- the rows read lately -----------------------------------------------------------------------

// The short texts of a row (dates, numbers, names) copied without a call: two overlapping
// pieces, each inside both buffers.
inline void copyBytes(char *to, const char *from, size_t n)
{
    if (n > 16 && n <= 32) {
        char a[16], b[16];
        std::memcpy(a, from, 16);
        std::memcpy(b, from + n - 16, 16);
        std::memcpy(to, a, 16);
        std::memcpy(to + n - 16, b, 16);
    } else if (n >= 8 && n <= 16) {
        std::uint64_t a, b;
        std::memcpy(&a, from, 8);
        std::memcpy(&b, from + n - 8, 8);
        std::memcpy(to, &a, 8);
        std::memcpy(to + n - 8, &b, 8);
    } else if (n >= 4 && n < 8) {
        std::uint32_t a, b;
        std::memcpy(&a, from, 4);
        std::memcpy(&b, from + n - 4, 4);
        std::memcpy(to, &a, 4);
        std::memcpy(to + n - 4, &b, 4);
    } else if (n < 4) {
        for (size_t i = 0; i < n; ++i)
            to[i] = from[i];
    } else {
        std::memcpy(to, from, n);
    }
}

class RowCache {
public:
    struct Chunk {
        quint32 serial = 0;
        std::vector<Cell> cells;
        int rows = 0;
        std::vector<void *> blocks;     // the texts, in pooled blocks
        std::vector<char *> big;        // texts too long for a block
        size_t used = kTextBlock;
        size_t bytes = 0;               // the memory it holds (cells, text blocks, texts of their own)
        bool exact = false;             // few rows: a text block would mostly stay empty
        quint64 tick = 0;
        DataStamp stamp;
        ~Chunk()
        {
            for (void *b : blocks)
                CellStore::giveBlock(b);
            for (char *b : big)
                delete[] b;
        }
        const char *copy(const char *p, size_t n)
        {
            if (n == 0)
                return "";
            char *at;
            if (exact || n > kTextBlock / 4) {
                at = new char[n];
                big.push_back(at);
                bytes += n;
            } else {
                if (used + n > kTextBlock) {
                    blocks.push_back(CellStore::takeBlock());
                    used = 0;
                    bytes += kTextBlock;
                }
                at = static_cast<char *>(blocks.back()) + used;
                used += n;
            }
            copyBytes(at, p, n);
            return at;
        }
    };

    explicit RowCache(int ncols) : n_(static_cast<size_t>(std::max(ncols, 0))) {}

    Chunk *open(const DataStamp &stamp, int rows)
    {
        chunks_.push_back(std::make_unique<Chunk>());
        Chunk *c = chunks_.back().get();
        c->serial = ++serial_;
        c->stamp = stamp;
        c->tick = ++tick_;
        c->exact = rows <= kExactRows;
        c->cells.reserve(n_ * static_cast<size_t>(rows));
        c->bytes = sizeof(Chunk) + c->cells.capacity() * sizeof(Cell);
        bytes_ += c->bytes;
        last_ = c;
        return c;
    }

    // Copies the row the statement stands on (from column `off`); returns its place in the chunk.
    int add(Chunk *c, sqlite3_stmt *s, int off)
    {
        const size_t before = c->bytes;
        const size_t capacity = c->cells.capacity();
        const size_t at = c->cells.size();
        c->cells.resize(at + n_);   // room reserved at open(): no move on a walk
        Cell *out = c->cells.data() + at;
        for (size_t k = 0; k < n_; ++k) {
            Cell &cell = out[k];
            readCell(s, static_cast<int>(k) + off, cell);
            if (cell.kind == Cell::Text)
                cell.p = c->copy(cell.p, static_cast<size_t>(cell.len));
        }
        if (c->cells.capacity() != capacity)
            c->bytes += (c->cells.capacity() - capacity) * sizeof(Cell);
        bytes_ += c->bytes - before;
        return c->rows++;
    }

    // Copies a row of cells read before (their texts too) into chunk `c`; returns its place.
    // Written apart from add(): one templated body for both measurably slowed the reads.
    int addCells(Chunk *c, const Cell *cells)
    {
        const size_t before = c->bytes;
        const size_t capacity = c->cells.capacity();
        const size_t at = c->cells.size();
        c->cells.resize(at + n_);
        Cell *out = c->cells.data() + at;
        for (size_t k = 0; k < n_; ++k) {
            out[k] = cells[k];
            if (out[k].kind == Cell::Text)
                out[k].p = c->copy(out[k].p, static_cast<size_t>(out[k].len));
        }
        if (c->cells.capacity() != capacity)
            c->bytes += (c->cells.capacity() - capacity) * sizeof(Cell);
        bytes_ += c->bytes - before;
        return c->rows++;
    }

    // Drops the chunks whose serials lie in [from, to].
    void drop(quint32 from, quint32 to)
    {
        last_ = nullptr;
        std::erase_if(chunks_, [&](const std::unique_ptr<Chunk> &c) {
            if (c->serial < from || c->serial > to)
                return false;
            bytes_ -= c->bytes;
            return true;
        });
    }

    quint32 lastSerial() const { return serial_; }

    // The row at (serial, row); nullptr when its chunk was dropped.
    const Cell *find(quint32 serial, int row, DataStamp *stamp = nullptr)
    {
        if (serial == 0 || row < 0)
            return nullptr;
        Chunk *c = last_;
        if (!c || c->serial != serial) {
            const auto it = std::lower_bound(chunks_.begin(), chunks_.end(), serial,
                                             [](const std::unique_ptr<Chunk> &x, quint32 v) { return x->serial < v; });
            if (it == chunks_.end() || (*it)->serial != serial)
                return nullptr;
            c = last_ = it->get();
            c->tick = ++tick_;
        }
        if (row >= c->rows)
            return nullptr;
        if (stamp)
            *stamp = c->stamp;
        return c->cells.data() + static_cast<size_t>(row) * n_;
    }

    size_t bytes() const { return bytes_; }

    void clear()
    {
        last_ = nullptr;
        chunks_.clear();
        bytes_ = 0;
    }

    // Drops the chunks read longest ago beyond `budget` bytes; never chunk `keep`.
    void trim(quint32 keep, size_t budget)
    {
        while (bytes_ > budget && chunks_.size() > 1) {
            size_t oldest = chunks_.size();
            for (size_t i = 0; i < chunks_.size(); ++i)
                if (chunks_[i]->serial != keep && (oldest == chunks_.size() || chunks_[i]->tick < chunks_[oldest]->tick))
                    oldest = i;
            if (oldest == chunks_.size())
                break;
            bytes_ -= chunks_[oldest]->bytes;
            if (last_ == chunks_[oldest].get())
                last_ = nullptr;
            chunks_.erase(chunks_.begin() + static_cast<std::ptrdiff_t>(oldest));
        }
    }

private:
    size_t n_;
    std::vector<std::unique_ptr<Chunk>> chunks_;   // by serial
    size_t bytes_ = 0;
    quint64 tick_ = 0;
    quint32 serial_ = 0;
    Chunk *last_ = nullptr;   // the chunk found last (a walk reads its rows one after another)
};

// ---- the keyset ---------------------------------------------------------------------------------------

class Keyset : public RowSource {
public:
    Keyset(RecordsetData &rs, QueryParts parts, KeysetOptions options);

    bool first() override;
    bool last() override;
    bool next() override;
    bool previous() override;
    bool empty() override;
    const Cell *row() override;
    qint64 rowid() const override { return current().rowid; }
    bool deleted() const override { return hasCurrent() && (current().flags & kDeleted); }
    void deleteCurrent() override;
    void updated(const std::vector<int> &cols, const std::vector<vb::Variant> &values) override;
    QByteArray added(qint64 rowid, const std::vector<vb::Variant> &values, bool current) override;
    void forget() override;
    int recordCount() override;
    int absolutePosition() override;
    bool toAbsolute(int pos) override;
    QByteArray bookmark() const override;
    bool toBookmark(const QByteArray &b) override;
    bool find(const QString &criteria, const Params &params, FindFrom from) override;
    bool toRowid(qint64 rowid) override;
    void reload() override;
    bool hasCurrent() const override { return seg_ >= 0; }

private:
    enum Flag : quint8 { kDeleted = 1, kVisited = 2 };
    struct Entry {
        qint64 rowid = 0;
        qint32 key = -1;     // index of its order values in keys_ (times k_)
        quint32 chunk = 0;   // where its values are in the cache (0: not read)
        quint16 row = 0;
        quint8 flags = 0;
    };
    struct Segment {
        std::deque<Entry> rows;
        bool tail = false;   // nothing follows it (it reaches the end)
    };
    // A part of the rows after (or before) a key that one index range gives.
    struct Range {
        QString pred;
    };

    // ---- queries
    QString head(bool keysOnly) const;
    // `withCap`: the rows added since the opening are left out by the query (a forward read in
    // rowid order leaves them out itself: they come last, and a bound in the query would cost a
    // comparison on every row).
    QString filter(const QString &extra, bool withCap = true) const;
    bool capInCode(bool forward) const { return k_ == 0 && forward && cap_ >= 0; }
    QString orderBy(bool backward, const QStringList &names, const QString &rowidName) const;
    std::vector<Range> ranges(const Cell *key, bool nullKey, bool backward, const QStringList &names,
                              const QString &rowidName) const;
    void bindKey(sqlite3_stmt *s, const Cell *key, qint64 rowid) const;
    void checkColumns();

    // ---- reading (keyset_read.cpp)
    // Reads rows beside segment `si` (after its last, or before its first), up to `want`;
    // returns how many it added. Merges with the neighbouring segment when reaching it.
    int extend(int si, bool forward, bool keysOnly, int want);
    // Reads the first (or last) rows of the table as a segment of their own.
    void readEdge(bool atStart, bool keysOnly);
    void fillAll();                 // every key, in one segment
    void fillTo(int si);            // segments 0..si joined, from the start
    const Cell *readRow();
    // The values of the current row with those of the known rows next to it in the way the walk
    // goes that have none in the cache (rows whose keys were read alone, for a count).
    const Cell *readRows();
    void trimCache();
    void reseed();                  // table-type: only the current row stays known, with its key as read now
    void windowOf(Entry e, const OwnedCells &key);
    void refreshIfChanged();

    // ---- positions (keyset_walk.cpp)
    // The current entry; found again after every change of the segments (moved() forgets it).
    const Entry &current() const
    {
        if (!cur_)
            cur_ = const_cast<Entry *>(seg_ < static_cast<int>(segs_.size()) ? &segs_[static_cast<size_t>(seg_)].rows[off_] : &added_[off_]);
        return *cur_;
    }
    Entry &current()
    {
        static_cast<const Keyset *>(this)->current();
        return *cur_;
    }
    // Every change of the segments' rows comes through here (or setPos): the places known of the
    // current row are dropped.
    void moved()
    {
        cur_ = nullptr;
        walkAtSet_ = false;
    }
    void setPos(int seg, size_t off);
    bool firstLiveFrom(int seg, size_t off);      // forward from (seg, off) inclusive
    bool lastLiveFrom(int seg, std::ptrdiff_t off);
    bool firstAdded(size_t from);
    bool lastAdded(std::ptrdiff_t from);
    bool locate(qint64 rowid, int &seg, size_t &off) const;
    bool placeUnknown(qint64 rowid, const OwnedCells &key);   // a row found by a query, not known yet
    bool place(qint64 rowid, const OwnedCells &key);          // a row found by a query
    int chunkRows() const;
    int nextChunk();                // rows of the next read: small at first, larger as a walk goes on
    // A snapshot is mostly read through; a dynaset or table is mostly opened for a few rows.
    int firstChunk() const { return opt_.refresh || opt_.live ? kMinChunkRows : std::min(256, chunkRows()); }
    OwnedCells keyCopy(const Entry &e) const;
    qint32 storeKey(sqlite3_stmt *s, int off);
    void noteCount(const Entry &e, int delta);
    bool findAdded(const QString &expr, const Params &params, std::ptrdiff_t from, int dir);
    bool findBase(const QString &expr, const Params &params, const Entry *anchor, bool backward);

    RecordsetData &rs_;
    DatabaseData &d_;
    QueryParts q_;
    KeysetOptions opt_;
    int k_ = 0;
    qint64 cap_ = -1;               // the highest rowid at the opening (-1: none, the live table)
    RowCache cache_;
    // What the cache may hold: a keyset sorted here keeps twice as much, the values of every row
    // its sort read them for (its walk meets them out of the order they were read in, so a
    // dropped chunk would be read again row by row).
    size_t cacheBudget_ = kCacheBytes;
    CellStore keys_;
    std::vector<Segment> segs_;
    bool startKnown_ = false;       // segs_[0] begins at the first row (or there is no row)
    std::deque<Entry> added_;       // rows added through the recordset
    QHash<qint64, int> offsetOf_;   // k_ > 0: the rows known, by rowid (one segment from the start)
    int seg_ = -1;                  // the current row: segment, or segs_.size() for the added rows
    size_t off_ = 0;
    int known_ = 0, knownDeleted_ = 0, visited_ = 0, visitedDeleted_ = 0;
    int addedDeleted_ = 0;
    bool countAll_ = false;         // MoveLast was used: RecordCount counts every row
    DataStamp windowStamp_;         // table-type: the data the known rows were read from
    mutable int liveCountCache_ = -1;
    DataStamp liveCountStamp_;
    int chunk_ = kMinChunkRows;   // see firstChunk()
    mutable Entry *cur_ = nullptr;
    // The current row's place in its segment when next() put it there: the next step of a walk
    // is one increment. Dropped by moved() and setPos().
    std::deque<Entry>::iterator walkAt_;
    bool walkAtSet_ = false;
    QHash<QString, QString> criteria_;   // translations of the criteria used lately
    QString batchSql_;                   // the query of readRows
    // ---- an order no index gives (keyset_sort.cpp)
    enum class SortPlan : quint8 { Unknown, Index, Sort };
    enum TermOrder : quint8 { kBinary, kPolish };
    // True when SQLite would sort the rows for the order (no index gives it); found once.
    bool needsSort();
    // Every row after the known ones (all, when none is known) in one read, sorted here, at the
    // end of the first segment; false when the order's collation is not one known here (SQLite
    // then sorts: extend's whole read).
    bool readSorted(bool keysOnly);
    int compareTerm(const Cell &a, const Cell &b, int term) const;
    SortPrefix abbreviate(const Cell *key) const;
    SortPlan sortPlan_ = SortPlan::Unknown;
    std::vector<TermOrder> termOrder_;   // per order term; empty: a collation not known here
};

} // namespace dao::detail
