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
#include "platform/dao/rowsource.h"
#include "platform/dao/daojet.h"
#include <QSet>
#include <cstring>

namespace dao::detail {

namespace {

constexpr int kChunkCells = 16384;       // cells read by one query
constexpr int kMinChunkRows = 16;
constexpr int kMaxChunkRows = 1024;
constexpr size_t kCacheCells = 262144;   // row values kept (4 MB of cells, with their texts)
constexpr int kFillRows = 8192;          // keys read by one query when a count needs them all
constexpr size_t kTextBlock = CellStore::kBlockBytes;

// ---- the rows read lately -----------------------------------------------------------------------

class RowCache {
public:
    struct Chunk {
        quint32 serial = 0;
        std::vector<Cell> cells;
        int rows = 0;
        std::vector<void *> blocks;     // the texts, in pooled blocks
        std::vector<char *> big;        // texts too long for a block
        size_t used = kTextBlock;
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
            if (n > kTextBlock / 4) {
                at = new char[n];
                big.push_back(at);
            } else {
                if (used + n > kTextBlock) {
                    blocks.push_back(CellStore::takeBlock());
                    used = 0;
                }
                at = static_cast<char *>(blocks.back()) + used;
                used += n;
            }
            std::memcpy(at, p, n);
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
        c->cells.reserve(n_ * static_cast<size_t>(rows));
        last_ = c;
        return c;
    }

    // Copies the row the statement stands on (from column `off`); returns its place in the chunk.
    int add(Chunk *c, sqlite3_stmt *s, int off)
    {
        for (size_t k = 0; k < n_; ++k) {
            Cell cell = cellOf(s, static_cast<int>(k) + off);
            if (cell.kind == Cell::Text)
                cell.p = c->copy(cell.p, static_cast<size_t>(cell.len));
            c->cells.push_back(cell);
        }
        cells_ += n_;
        return c->rows++;
    }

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

    void clear()
    {
        last_ = nullptr;
        chunks_.clear();
        cells_ = 0;
    }

    // Drops the chunks read longest ago beyond the budget; never chunk `keep`.
    void trim(quint32 keep)
    {
        while (cells_ > kCacheCells && chunks_.size() > 1) {
            size_t oldest = chunks_.size();
            for (size_t i = 0; i < chunks_.size(); ++i)
                if (chunks_[i]->serial != keep && (oldest == chunks_.size() || chunks_[i]->tick < chunks_[oldest]->tick))
                    oldest = i;
            if (oldest == chunks_.size())
                break;
            cells_ -= static_cast<size_t>(chunks_[oldest]->rows) * n_;
            if (last_ == chunks_[oldest].get())
                last_ = nullptr;
            chunks_.erase(chunks_.begin() + static_cast<std::ptrdiff_t>(oldest));
        }
    }

private:
    size_t n_;
    std::vector<std::unique_ptr<Chunk>> chunks_;   // by serial
    size_t cells_ = 0;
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
    QString filter(const QString &extra) const;
    QString orderBy(bool backward, const QStringList &names, const QString &rowidName) const;
    std::vector<Range> ranges(const Cell *key, bool nullKey, bool backward, const QStringList &names,
                              const QString &rowidName) const;
    void bindKey(sqlite3_stmt *s, const Cell *key, qint64 rowid) const;
    void checkColumns();

    // ---- reading
    // Reads rows beside segment `si` (after its last, or before its first), up to `want`;
    // returns how many it added. Merges with the neighbouring segment when reaching it.
    int extend(int si, bool forward, bool keysOnly, int want);
    // Reads the first (or last) rows of the table as a segment of their own.
    void readEdge(bool atStart, bool keysOnly);
    void fillAll();                 // every key, in one segment
    void fillTo(int si);            // segments 0..si joined, from the start
    const Cell *readRow();
    void trimCache();
    void reseed();                  // table-type: only the current row stays known, with its key as read now
    void refreshIfChanged();

    // ---- positions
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
    void moved() { cur_ = nullptr; }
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
    const Cell *shown_ = nullptr;   // the current row's values as the program read them (till it moves)
    int chunk_ = kMinChunkRows;
    mutable Entry *cur_ = nullptr;
    QHash<QString, QString> criteria_;   // translations of the criteria used lately
};

Keyset::Keyset(RecordsetData &rs, QueryParts parts, KeysetOptions options)
    : rs_(rs), d_(*rs.db), q_(std::move(parts)), opt_(options), k_(static_cast<int>(q_.order.size())), cache_(rs.ncols)
{
    reload();
}

void Keyset::reload()
{
    moved();
    chunk_ = kMinChunkRows;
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
    chunk_ = std::min(chunk_ * 2, chunkRows());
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
    moved();
    checkColumns();
    const Entry edge = forward ? segs_[static_cast<size_t>(si)].rows.back() : segs_[static_cast<size_t>(si)].rows.front();
    OwnedCells key = keyCopy(edge);
    qint64 anchorId = edge.rowid;
    QStringList names;
    for (const OrderTerm &t : q_.order)
        names << t.expr;
    RowCache::Chunk *chunk = keysOnly ? nullptr : cache_.open(stampOf(d_), want);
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
            const QString sql = head(keysOnly) + filter(r.pred) + orderBy(!forward, names, QStringLiteral("rowid"))
                                + QStringLiteral(" LIMIT :lidn");
            Stmt s = d_.checkout(sql);
            try {
                bindProgramParams(s.get(), rs_.params);
                bindKey(s.get(), key.data(), anchorId);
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
                        e.chunk = chunk->serial;
                        e.row = static_cast<quint16>(cache_.add(chunk, s.get(), off));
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
        if (!merged && met < want)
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
    Entry e = current();
    const OwnedCells key = keyCopy(e);
    keys_.clear();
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
    chunk_ = kMinChunkRows;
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
    chunk_ = kMinChunkRows;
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
        c = readRow();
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

int Keyset::recordCount()
{
    if (opt_.live) {
        const DataStamp now = stampOf(d_);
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
        fillAll();
        return known_ - knownDeleted_ + addedLive;
    }
    return visited_ - visitedDeleted_ + addedLive;
}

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
    if (seg_ == static_cast<int>(segs_.size())) {
        fillAll();
        int n = known_ - knownDeleted_;
        for (size_t i = 0; i < off_; ++i)
            n += (added_[i].flags & kDeleted) ? 0 : 1;
        return n;
    }
    fillTo(seg_);
    int n = 0;
    for (size_t i = 0; i < off_; ++i)
        n += (segs_[0].rows[i].flags & kDeleted) ? 0 : 1;
    return n;
}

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
        sqlite3_bind_int(s.get(), sqlite3_bind_parameter_index(s.get(), ":lidn"), pos);
        const bool found = step(d_.db, s.get());
        const qint64 id = found ? sqlite3_column_int64(s.get(), 0) : 0;
        d_.checkin(sql, std::move(s));
        return found && toRowid(id);
    }
    if (!startKnown_)
        readEdge(true, false);
    int n = -1;
    size_t off = 0;
    while (!segs_.empty()) {
        Segment &s = segs_[0];
        for (; off < s.rows.size(); ++off)
            if (!(s.rows[off].flags & kDeleted) && ++n == pos) {
                setPos(0, off);
                return true;
            }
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

QByteArray Keyset::bookmark() const
{
    const qint64 id = current().rowid;
    return QByteArray(reinterpret_cast<const char *>(&id), sizeof id);
}

bool Keyset::locate(qint64 id, int &seg, size_t &off) const
{
    for (size_t i = 0; i < added_.size(); ++i)
        if (added_[i].rowid == id) {
            seg = static_cast<int>(segs_.size());
            off = i;
            return true;
        }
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
    moved();
    int seg;
    size_t off;
    if (k_ > 0) {
        if (!startKnown_)
            readEdge(true, true);
        while (!locate(id, seg, off)) {
            if (segs_.empty() || segs_[0].tail)
                return false;
            extend(0, true, true, kFillRows);
        }
        setPos(seg, off);
        return true;
    }
    (void)key;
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
    if (seg_ >= static_cast<int>(at))
        ++seg_;
    ++known_;
    if (at == 0)
        startKnown_ = false;
    setPos(static_cast<int>(at), 0);
    return true;
}

bool Keyset::place(qint64 id, const OwnedCells &key)
{
    chunk_ = kMinChunkRows;
    int seg;
    size_t off;
    if (locate(id, seg, off)) {
        setPos(seg, off);
        return true;
    }
    return placeUnknown(id, key);
}

bool Keyset::toRowid(qint64 id)
{
    chunk_ = kMinChunkRows;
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
    keys_.clear();
    Entry e;
    e.rowid = id;
    if (k_ > 0) {
        for (int i = 0; i < k_; ++i)
            keys_.push(key[i]);
        e.key = 0;
    }
    segs_.clear();
    Segment seg;
    seg.rows.push_back(e);
    segs_.push_back(std::move(seg));
    startKnown_ = false;
    windowStamp_ = stampOf(d_);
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
        if (cap_ >= 0)
            sql += QStringLiteral(" AND __lid_k <= :lidcap");
        if (!r.pred.isEmpty())
            sql += QStringLiteral(" AND (%1)").arg(r.pred);
        sql += orderBy(backward, names, QStringLiteral("__lid_k")) + QStringLiteral(" LIMIT 1");
        Stmt s;
        try {
            s = d_.checkout(sql);
        } catch (const vb::VbError &e) {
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
        Entry &e = current();
        e.chunk = serial;
        e.row = static_cast<quint16>(row);
        trimCache();
        return true;
    }
    return false;
}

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
        if (criteria_.size() > 64)
            criteria_.clear();
        it = criteria_.insert(criteria, jet::translateCriteria(criteria));
    }
    const QString expr = *it;
    // No match leaves the current row as it was: nothing moves until a row is found.
    const auto found = [](bool ok) { return ok; };
    const std::ptrdiff_t nAdded = static_cast<std::ptrdiff_t>(added_.size());
    const bool inAdded = hasCurrent() && seg_ == static_cast<int>(segs_.size());
    switch (from) {
    case FindFrom::First: return found(findBase(expr, params, nullptr, false) || findAdded(expr, params, 0, 1));
    case FindFrom::Last: return found(findAdded(expr, params, nAdded - 1, -1) || findBase(expr, params, nullptr, true));
    case FindFrom::Next:
        if (!hasCurrent())
            return found(findBase(expr, params, nullptr, false) || findAdded(expr, params, 0, 1));
        if (inAdded)
            return found(findAdded(expr, params, static_cast<std::ptrdiff_t>(off_) + 1, 1));
        {
            const Entry anchor = current();
            return found(findBase(expr, params, &anchor, false) || findAdded(expr, params, 0, 1));
        }
    case FindFrom::Previous:
        if (!hasCurrent())
            return found(findAdded(expr, params, nAdded - 1, -1) || findBase(expr, params, nullptr, true));
        if (inAdded)
            return found(findAdded(expr, params, static_cast<std::ptrdiff_t>(off_) - 1, -1) || findBase(expr, params, nullptr, true));
        {
            const Entry anchor = current();
            return found(findBase(expr, params, &anchor, true));
        }
    }
    return false;
}

} // namespace

std::unique_ptr<RowSource> makeKeyset(RecordsetData &rs, QueryParts parts, KeysetOptions options)
{
    return std::make_unique<Keyset>(rs, std::move(parts), options);
}

} // namespace dao::detail
