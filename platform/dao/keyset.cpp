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
    cacheBudget_ = kCacheBytes;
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

QString Keyset::filter(const QString &extra, bool withCap) const
{
    QStringList parts;
    if (!q_.where.isEmpty())
        parts << QLatin1Char('(') + q_.where + QLatin1Char(')');
    if (cap_ >= 0 && withCap)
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
