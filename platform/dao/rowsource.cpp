// What the ways of reaching rows share, the reading of a query's parts, and the rows kept in
// memory (queries that are not rows of one table).
#include "platform/dao/rowsource.h"
#include "platform/dao/daojet.h"
#include "platform/dao/sqlfunctions.h"
#include <QSet>
#include <cstring>

namespace dao::detail {

// ---- cells ----------------------------------------------------------------------------------------

void OwnedCells::assign(const Cell *cells, int n)
{
    // Makes the cells independent of where they came from: the cells are copied first, then their
    // texts go into one buffer, and the pointers are turned to it.
    cells_.assign(cells, cells + n);
    size_t bytes = 0;
    for (const Cell &c : cells_)
        if (c.kind == Cell::Text)
            bytes += static_cast<size_t>(c.len);
    // Sized in full beforehand, because growing it later could move the buffer and leave the
    // pointers already set dangling. The texts "ab" and "cde" need 5 bytes and start at 0 and 2.
    text_.assign(bytes, '\0');
    size_t at = 0;
    for (Cell &c : cells_) {
        if (c.kind != Cell::Text)
            continue;
        // An empty text may come with a null pointer, which memcpy must not be given even for zero
        // bytes.
        if (c.len > 0)
            std::memcpy(text_.data() + at, c.p, static_cast<size_t>(c.len));
        c.p = text_.data() + at;
        at += static_cast<size_t>(c.len);
    }
}

// Compares storage, not SQL values: two nulls are the same, the integer 1 and the real 1.0 are
// not, and texts must agree byte for byte, case included.
bool sameCell(const Cell &a, const Cell &b)
{
    if (a.kind != b.kind)
        return false;
    switch (a.kind) {
    case Cell::Null: return true;
    case Cell::Int: return a.i == b.i;
    // Compared by bits, so a NaN equals itself, which == would deny, while 0.0 and -0.0 differ.
    case Cell::Real: return std::memcmp(&a.d, &b.d, sizeof a.d) == 0;
    case Cell::Text: return a.len == b.len && (a.len == 0 || std::memcmp(a.p, b.p, static_cast<size_t>(a.len)) == 0);
    }
    return false;
}

// Pairs two counters because sqlite3_total_changes64 covers only the changes made through this
// connection. Two stamps are equal just when both parts are.
DataStamp stampOf(DatabaseData &d) { return {sqlite3_total_changes64(d.db), d.dataVersion()}; }

// Treats params and more as one list, params first. With two values in params and one in more,
// ":p3" takes more[0].
void bindProgramParams(sqlite3_stmt *s, const Params &params, const Params &more)
{
    // The translator's ":p<n>..." takes the n-th value (the same name may stand in several
    // places of the text); another marker the next one in order.
    const int n = sqlite3_bind_parameter_count(s);
    const size_t given = params.size() + more.size();
    size_t next = 0;
    size_t wanted = 0;
    for (int i = 1; i <= n; ++i) {
        const char *name = sqlite3_bind_parameter_name(s, i);
        // Markers beginning with ":lid" belong to the engine, which binds them itself, as find
        // does with its column values; they use up no value of the caller's.
        if (name && std::strncmp(name, ":lid", 4) == 0)
            continue;
        const int place = paramPlace(s, i);
        // Places count from 1. A marker without a place takes the next number in turn, and
        // numbered markers do not advance that count.
        const size_t k = place > 0 ? static_cast<size_t>(place - 1) : next++;
        // Keeps the highest place asked for. A missing value is left unbound and reported once
        // after the loop: ":p5" with three values given says 2 are expected.
        wanted = std::max(wanted, k + 1);
        if (k < params.size())
            bindValue(s, i, params[k]);
        else if (k < given)
            bindValue(s, i, more[k - params.size()]);
    }
    if (wanted > given)
        raise(err::TooFewParameters, QStringLiteral("Too few parameters. Expected %1.").arg(static_cast<int>(wanted - given)));
}

// Describes the recordset's columns, in their order, in the form translateCriteria needs to
// understand the names in a criterion.
jet::TableShape criteriaShape(const RecordsetData &rs)
{
    jet::TableShape shape;
    shape.reserve(rs.cols.size());
    for (const ColumnInfo &ci : rs.cols)
        shape.push_back(jet::ColumnType{ci.name, ci.type, ci.size});
    return shape;
}

// ---- the parts of a query --------------------------------------------------------------------------

namespace {

// The top-level words of a statement (outside quotes, brackets and parentheses), with where
// each starts and ends.
struct Word {
    QString upper;
    int begin = 0;
    int end = 0;
};

// Scans once from left to right and keeps positions in the original text, so callers can cut
// clauses out of it unchanged. "SELECT a, (b) FROM t" gives SELECT, A, a comma, FROM and T; quoted
// names leave no word.
std::vector<Word> topLevelWords(const QString &sql)
{
    std::vector<Word> out;
    int depth = 0;
    const int n = static_cast<int>(sql.size());
    for (int i = 0; i < n;) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"' || c == u'`' || c == u'[') {
            const QChar close = c == u'[' ? QChar(u']') : c;
            int j = i + 1;
            while (j < n) {
                if (sql[j] == close) {
                    // A doubled quote stands for the quote itself, so 'it''s' is skipped as one
                    // piece. Brackets have no such doubling.
                    if (close != u']' && j + 1 < n && sql[j + 1] == close) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            // With the closing quote missing, j has reached n, this goes past the end and the scan
            // stops.
            i = j + 1;
            continue;
        }
        if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            while (i < n && sql[i] != u'\n')
                ++i;
            continue;
        }
        if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            const int e = sql.indexOf(QStringLiteral("*/"), i + 2);
            i = e < 0 ? n : e + 2;
            continue;
        }
        // The depth keeps the words of a subquery or a function call out of the result, so their
        // FROM or ORDER is not taken for the statement's own.
        if (c == u'(') {
            ++depth;
            ++i;
            continue;
        }
        if (c == u')') {
            --depth;
            ++i;
            continue;
        }
        if (c.isLetter() || c == u'_') {
            int j = i;
            while (j < n && (sql[j].isLetterOrNumber() || sql[j] == u'_' || sql[j] == u'$'))
                ++j;
            // Inside parentheses the word is still passed over as a whole, just not recorded.
            if (depth == 0)
                out.push_back({sql.mid(i, j - i).toUpper(), i, j});
            i = j;
            continue;
        }
        if (depth == 0 && c == u',')
            out.push_back({QStringLiteral(","), i, i + 1});
        ++i;
    }
    return out;
}

} // namespace

// "SELECT ALL a, b FROM t WHERE a > 1 ORDER BY b DESC" gives select "a, b", from "t", where "a >
// 1" and one descending term b. After a false result the parts may be half filled and must not be
// used.
bool splitQuery(const QString &sql, QueryParts &parts)
{
    const std::vector<Word> words = topLevelWords(sql);
    if (words.empty() || words[0].upper != QLatin1String("SELECT"))
        return false;
    int from = -1, where = -1, order = -1;
    for (size_t i = 1; i < words.size(); ++i) {
        const QString &w = words[i].upper;
        if (w == QLatin1String("DISTINCT") && i == 1)
            return false;
        // These either combine or group rows or limit them, and QueryParts has no place for them
        // here; dropping one silently would change the result, so the query is refused.
        if (w == QLatin1String("GROUP") || w == QLatin1String("HAVING") || w == QLatin1String("LIMIT")
            || w == QLatin1String("UNION") || w == QLatin1String("INTERSECT") || w == QLatin1String("EXCEPT")
            || w == QLatin1String("WINDOW") || w == QLatin1String("OFFSET") || w == QLatin1String("VALUES"))
            return false;
        // The first FROM counts. WHERE and ORDER BY are accepted only after it, and WHERE only
        // before ORDER BY.
        if (w == QLatin1String("FROM") && from < 0)
            from = static_cast<int>(i);
        else if (w == QLatin1String("WHERE") && from >= 0 && where < 0 && order < 0)
            where = static_cast<int>(i);
        else if (w == QLatin1String("ORDER") && i + 1 < words.size() && words[i + 1].upper == QLatin1String("BY") && from >= 0)
            order = static_cast<int>(i);
    }
    if (from < 0)
        return false;
    const auto at = [&](int w) { return words[static_cast<size_t>(w)]; };
    const int selectBegin = at(0).end;
    int selectEnd = at(from).begin;
    QString select = sql.mid(selectBegin, selectEnd - selectBegin).trimmed();
    if (select.startsWith(QLatin1String("ALL "), Qt::CaseInsensitive))
        select = select.mid(4).trimmed();
    // A clause ends where the next one present begins, or else with the text.
    const int fromEnd = where >= 0 ? at(where).begin : (order >= 0 ? at(order).begin : static_cast<int>(sql.size()));
    parts.select = select;
    parts.from = sql.mid(at(from).end, fromEnd - at(from).end).trimmed();
    parts.where.clear();
    if (where >= 0) {
        const int whereEnd = order >= 0 ? at(order).begin : static_cast<int>(sql.size());
        parts.where = sql.mid(at(where).end, whereEnd - at(where).end).trimmed();
    }
    parts.order.clear();
    if (order >= 0) {
        // Word order + 1 is BY, so the terms begin right after it.
        QString text = sql.mid(at(order + 1).end).trimmed();
        while (text.endsWith(u';'))
            text.chop(1);
        // The terms, split at the commas of the top level.
        const std::vector<Word> termWords = topLevelWords(text);
        int start = 0;
        std::vector<QString> terms;
        // Commas inside parentheses or quotes are not among these words, so they do not split a
        // term.
        for (const Word &w : termWords)
            if (w.upper == QLatin1String(",")) {
                terms.push_back(text.mid(start, w.begin - start).trimmed());
                start = w.end;
            }
        // The last term has no comma behind it; without any comma this is the whole text.
        terms.push_back(text.mid(start).trimmed());
        for (QString t : terms) {
            OrderTerm term;
            const std::vector<Word> tw = topLevelWords(t);
            // The direction is the last word of a term and is cut off: "City DESC" leaves "City"
            // with desc set, and a term without a direction is ascending.
            if (!tw.empty() && (tw.back().upper == QLatin1String("DESC") || tw.back().upper == QLatin1String("ASC"))) {
                term.desc = tw.back().upper == QLatin1String("DESC");
                t = t.left(tw.back().begin).trimmed();
            }
            // A term carries just its expression and direction, so a collation or a placing of
            // nulls would be lost.
            for (const Word &w : topLevelWords(t))
                if (w.upper == QLatin1String("COLLATE") || w.upper == QLatin1String("NULLS"))
                    return false;
            // ORDER BY 2 means the second column, but the same 2 put among selected columns would
            // be the number itself. Calls are refused too, and an empty term comes from a stray
            // comma.
            if (t.isEmpty() || t[0].isDigit() || t.contains(u'('))
                return false;
            term.expr = t;
            parts.order.push_back(term);
        }
    }
    return !parts.select.isEmpty() && !parts.from.isEmpty();
}

// ---- rows kept in memory --------------------------------------------------------------------------

namespace {

// Keeps the cells in one flat store, row r and column c at r * n_ + c, with rowids and deletion
// marks beside it by row number. Deleted rows are only marked and new ones go to the end, so a row
// number once given stays good for bookmarks.
class MemoryRows : public RowSource {
public:
    // The number of columns is taken here for good, so rs must have been described before.
    MemoryRows(RecordsetData &rs, bool withRowid) : rs_(rs), withRowid_(withRowid), n_(static_cast<size_t>(rs.ncols)) {}

    void readAll(sqlite3_stmt *s, int off)
    {
        int rc;
        // The row in hand when the loop ends is the final step's result, which tells a normal end
        // from an error.
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
            if (withRowid_)
                rowids_.push_back(sqlite3_column_int64(s, 0));
            for (size_t c = 0; c < n_; ++c)
                cells_.push(cellOf(s, static_cast<int>(c) + off));
            ++nrows_;
        }
        if (rc != SQLITE_DONE) {
            const int code = sqlite3_reset(s);
            raiseSqlite(rs_.db->db, code ? code : rc);
        }
        // Counts a row pushed before reading too: one given and four read make five original rows.
        // The marks are then set anew for all, so this must run before anything is deleted.
        nOriginal_ = nrows_;
        deleted_.assign(static_cast<size_t>(nrows_), 0);
    }

    // Adds a row that was read elsewhere and counts it as original, not as added. It stores no
    // rowid, so it suits only rows kept without them.
    void pushValues(const std::vector<vb::Variant> &values)
    {
        for (const vb::Variant &v : values)
            cells_.pushValue(v);
        ++nrows_;
        ++nOriginal_;
        deleted_.push_back(0);
    }

    // The moves skip deleted rows. When there is none to go to, they answer false and leave the
    // position as it was.
    bool first() override { return moveTo(nextLive(0)); }
    bool last() override { return moveTo(prevLive(nrows_ - 1)); }
    bool next() override { return moveTo(nextLive(cur_ < 0 ? 0 : cur_ + 1)); }
    bool previous() override { return cur_ > 0 && moveTo(prevLive(cur_ - 1)); }
    bool empty() override { return nrows_ - ndeleted_ == 0; }
    bool hasCurrent() const override { return cur_ >= 0; }

    const Cell *row() override
    {
        // A current row must exist. After its deletion it stays current, and null tells the caller
        // that it has no values any more.
        if (deleted_[static_cast<size_t>(cur_)])
            return nullptr;
        // The row is gathered from the store once and reused until the position or the values
        // change; the pointer is good for the current row only.
        if (rowAt_ != cur_) {
            row_.resize(n_);
            const size_t at = static_cast<size_t>(cur_) * n_;
            for (size_t c = 0; c < n_; ++c)
                row_[c] = cells_[at + c];
            rowAt_ = cur_;
        }
        return row_.data();
    }
    qint64 rowid() const override { return withRowid_ ? rowids_[static_cast<size_t>(cur_)] : 0; }
    bool deleted() const override { return cur_ >= 0 && deleted_[static_cast<size_t>(cur_)]; }

    // To be called once for a row, as each call raises the count that recordCount and empty
    // subtract. The position stays on the deleted row until the next move.
    void deleteCurrent() override
    {
        deleted_[static_cast<size_t>(cur_)] = 1;
        ++ndeleted_;
    }

    // The two lists run in parallel: values[i] goes into column cols[i] of the current row. The
    // gathered copy is dropped afterwards so that row() does not show old values.
    void updated(const std::vector<int> &cols, const std::vector<vb::Variant> &values) override
    {
        const size_t at = static_cast<size_t>(cur_) * n_;
        for (size_t i = 0; i < cols.size(); ++i)
            cells_.setValue(at + static_cast<size_t>(cols[i]), values[i]);
        rowAt_ = -1;
    }

    // Needs one value for each column, since a shorter or longer row would shift all cells after
    // it. The result is the new row's bookmark, given even when the position does not move there.
    QByteArray added(qint64 rowid, const std::vector<vb::Variant> &values, bool current) override
    {
        for (const vb::Variant &v : values)
            cells_.pushValue(v);
        rowids_.push_back(rowid);
        deleted_.push_back(0);
        ++nrows_;
        if (current)
            moveTo(nrows_ - 1);
        const qint32 v = nrows_ - 1;
        return QByteArray(reinterpret_cast<const char *>(&v), sizeof v);
    }

    void forget() override { rowAt_ = -1; }

    // With 100 rows read, the first 10 reached, 2 added and 1 deleted, a dynaset answers 10 + 2 -
    // 1 = 11 and a table-type recordset 101.
    int recordCount() override
    {
        if (rs_.type == dbOpenTable)
            return nrows_ - ndeleted_;
        // Like Jet: the rows reached so far (all of them after MoveLast), with the added ones.
        return std::min(visitedHigh_, nOriginal_) + (nrows_ - nOriginal_) - ndeleted_;
    }

    // Counts the live rows before the current one, from 0: on row 3 with row 1 deleted the
    // position is 2.
    int absolutePosition() override
    {
        int n = 0;
        for (int i = 0; i < cur_; ++i)
            n += deleted_[static_cast<size_t>(i)] ? 0 : 1;
        return n;
    }

    bool toAbsolute(int pos) override
    {
        int n = -1;
        // The count rises for live rows alone, because a deleted one ends the condition before
        // ++n. A negative position is never met and gives false.
        for (int i = 0; i < nrows_; ++i)
            if (!deleted_[static_cast<size_t>(i)] && ++n == pos)
                return moveTo(i);
        return false;
    }

    // The bookmark is the row number as four raw bytes, with a meaning only within this set of
    // rows.
    QByteArray bookmark() const override
    {
        const qint32 v = cur_;
        return QByteArray(reinterpret_cast<const char *>(&v), sizeof v);
    }

    bool toBookmark(const QByteArray &b) override
    {
        qint32 row = -1;
        // Bytes of another length leave the row at -1, which is refused. A deleted row is
        // accepted, and deleted() then says so; the count of rows reached is not raised.
        if (b.size() == sizeof row)
            std::memcpy(&row, b.constData(), sizeof row);
        if (row < 0 || row >= nrows_)
            return false;
        cur_ = row;
        return true;
    }

    bool find(const QString &criteria, const Params &params, FindFrom from) override;

    // Searches from the start, so the cost grows with the number of rows. It needs rows that were
    // read with their rowids.
    bool toRowid(qint64 rowid) override
    {
        for (int i = 0; i < nrows_; ++i)
            if (rowids_[static_cast<size_t>(i)] == rowid && !deleted_[static_cast<size_t>(i)])
                return moveTo(i);
        return false;
    }

    // Nothing to do: the rows stay as read, and loadWhole builds a new source when the query is
    // run again.
    void reload() override {}
    bool readWhole() const override { return true; }

private:
    // Refuses -1, the helpers' sign for "no row", without touching the position. The highest row
    // reached is noted here, so going to the last row makes recordCount complete.
    bool moveTo(int i)
    {
        if (i < 0 || i >= nrows_)
            return false;
        cur_ = i;
        visitedHigh_ = std::max(visitedHigh_, i + 1);
        return true;
    }
    // Looks from the given row onward, itself included, and gives -1 if the rest is deleted;
    // prevLive does the same backwards, where running off the front yields -1 by itself.
    int nextLive(int from) const
    {
        int i = std::max(from, 0);
        while (i < nrows_ && deleted_[static_cast<size_t>(i)])
            ++i;
        return i < nrows_ ? i : -1;
    }
    int prevLive(int from) const
    {
        int i = std::min(from, nrows_ - 1);
        while (i >= 0 && deleted_[static_cast<size_t>(i)])
            --i;
        return i;
    }

    RecordsetData &rs_;
    bool withRowid_;
    size_t n_;
    CellStore cells_;
    std::vector<qint64> rowids_;
    std::vector<quint8> deleted_;
    int nrows_ = 0, nOriginal_ = 0, ndeleted_ = 0, visitedHigh_ = 0;
    int cur_ = -1;
    std::vector<Cell> row_;
    // The row that row_ holds a copy of, or -1 when it must be gathered again.
    int rowAt_ = -1;
};

// The criteria are evaluated by SQLite over the row's values, bound as parameters named after
// the columns; text columns keep their case-blind Polish collation.
bool MemoryRows::find(const QString &criteria, const Params &params, FindFrom from)
{
    const QString expr = jet::translateCriteria(criteria, criteriaShape(rs_));
    const QString lower = expr.toLower();
    QStringList cols;
    QSet<QString> seen;
    for (int c = 0; c < rs_.ncols; ++c) {
        const ColumnInfo &ci = rs_.cols[static_cast<size_t>(c)];
        const QString key = ci.name.toLower();
        // A column is bound only if its name occurs in the criterion; a chance match inside a
        // longer word costs a binding and no more. Of two columns with one name the first is used.
        if (seen.contains(key) || !lower.contains(key))
            continue;
        seen.insert(key);
        const bool text = ci.type == dbText || ci.type == dbMemo;
        // The column's number is part of the marker, so ":lidc3" can be led back to column 3 after
        // preparing.
        cols << QStringLiteral(":lidc%1%2 AS %3")
                    .arg(c)
                    .arg(text ? QStringLiteral(" COLLATE ") + QLatin1String(sqlfn::kTextCollation) : QString())
                    .arg(quoteName(ci.name));
    }
    // The inner SELECT needs at least one column, even for a criterion such as 1 = 1 that names
    // none.
    if (cols.isEmpty())
        cols << QStringLiteral("NULL AS \"__lid_none\"");
    // The CASE turns an unknown result into 0, so comparing with a null field is no match.
    const QString sql = QStringLiteral("SELECT CASE WHEN (%1) THEN 1 ELSE 0 END FROM (SELECT %2)").arg(expr, cols.join(QStringLiteral(", ")));
    Stmt s;
    try {
        s = prepare(rs_.db->db, sql);
    } catch (const vb::VbError &e) {
        // Here a name that is no column shows up as a missing parameter, and is reported in terms
        // of the criterion instead.
        if (e.Number() == err::TooFewParameters)
            raise(3070, QStringLiteral("The criteria '%1' name a field the recordset does not have (%2).").arg(criteria, e.Description()));
        throw;
    }
    // The caller's values stay the same for all rows and are bound once; the ":lidc" markers are
    // left for matches.
    bindProgramParams(s.get(), params);
    std::vector<std::pair<int, int>> colParams; // (parameter, column)
    for (int i = 1; i <= sqlite3_bind_parameter_count(s.get()); ++i) {
        const char *pn = sqlite3_bind_parameter_name(s.get(), i);
        if (pn && std::strncmp(pn, ":lidc", 5) == 0)
            colParams.emplace_back(i, std::atoi(pn + 5));
    }
    auto matches = [&](int row) {
        const size_t at = static_cast<size_t>(row) * n_;
        for (const auto &[p, c] : colParams)
            bindCell(s.get(), p, cells_[at + static_cast<size_t>(c)]);
        const bool hit = step(rs_.db->db, s.get()) && sqlite3_column_int(s.get(), 0) != 0;
        // SQLite refuses new bindings on a statement that has been stepped and not reset, so this
        // must happen before the next row is tried.
        sqlite3_reset(s.get());
        return hit;
    };
    int start = 0, dir = 1;
    switch (from) {
    case FindFrom::First: start = 0; dir = 1; break;
    case FindFrom::Last: start = nrows_ - 1; dir = -1; break;
    // The current row is left out in both directions. Going back from row 0 starts at -1, so the
    // loop does not run and the answer is false.
    case FindFrom::Next: start = cur_ < 0 ? 0 : cur_ + 1; dir = 1; break;
    case FindFrom::Previous: start = cur_ < 0 ? nrows_ - 1 : cur_ - 1; dir = -1; break;
    }
    // Deleted rows are passed over without evaluating the criterion. If nothing matches, the
    // position stays where it was.
    for (int i = start; i >= 0 && i < nrows_; i += dir)
        if (!deleted_[static_cast<size_t>(i)] && matches(i))
            return moveTo(i);
    return false;
}

} // namespace

// The columns of rs must be described first. In append-only mode the statement is not stepped and
// the source starts empty, ready for added rows.
std::unique_ptr<RowSource> makeMemoryRows(RecordsetData &rs, sqlite3_stmt *s, int off, bool withRowid, bool appendOnly)
{
    auto rows = std::make_unique<MemoryRows>(rs, withRowid);
    if (!appendOnly)
        rows->readAll(s, off);
    return rows;
}

// Continues a reading already begun: first is the row in hand and rest must stand just behind it.
// A null rest means that no more rows follow. No rowids are kept, and the columns start at 0.
std::unique_ptr<RowSource> makeMemoryRows(RecordsetData &rs, const std::vector<vb::Variant> &first, sqlite3_stmt *rest)
{
    auto rows = std::make_unique<MemoryRows>(rs, false);
    rows->pushValues(first);
    if (rest)
        rows->readAll(rest, 0);
    return rows;
}

} // namespace dao::detail
