/*
 * Feeds a grid from a list of keys held in memory and a bounded cache of row pages read by those
 * keys. Open fills the list with the first page's keys and, when more rows follow, LoadKeys
 * replaces it with the keys of the whole result. Cells and CellText turn a row number into a page
 * and an offset, and a page not in the cache is read on demand. The object must be owned by a
 * shared_ptr, or the deferred key read never happens.
 */
#include "common/keysetsource.h"
#include "common/messages.h"
#include "platform/vb/error.h"
#include "platform/vb/vbfunc.h"
#include <QTimer>
#include <unordered_map>

namespace common {

namespace {

QString orderOf(const KeysetQuery &q)
{
    // Ending on the unique key leaves no ties, so the first page and the full key read agree on
    // the order: lp becomes "lp, id", while an order already ending in id is unchanged.
    QStringList order = q.orderBy;
    if (order.isEmpty() || order.back().compare(q.key, Qt::CaseInsensitive) != 0)
        order << q.key;
    return order.join(QStringLiteral(", "));
}

QString selectList(const KeysetQuery &q)
{
    // The key must stay first, since LoadKeys reads it as field 0.
    QStringList items{q.key};
    for (const QString &c : q.columns)
        if (c.compare(q.key, Qt::CaseInsensitive) != 0)
            items << c;
    return items.join(QStringLiteral(", "));
}

QString whereOf(const KeysetQuery &q) { return q.where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + q.where; }

} // namespace

QString KeysetSelect(const KeysetQuery &query, int top)
{
    return QStringLiteral("SELECT ") + (top > 0 ? QStringLiteral("TOP %1 ").arg(top) : QString()) + selectList(query) +
           QStringLiteral(" FROM [%1]").arg(query.table) + whereOf(query) + QStringLiteral(" ORDER BY ") + orderOf(query);
}

// A page size below 1 becomes 1, because row numbers are divided by it.
KeysetGridSource::KeysetGridSource(dao::Database db, KeysetQuery query, RowCells cells, int pageSize)
    : db_(std::move(db)), query_(std::move(query)), cells_(std::move(cells)), pageSize_(std::max(1, pageSize))
{
}

void KeysetGridSource::Open(bool deferKeys)
{
    // One row more than a page tells whether anything follows it.
    std::vector<std::int32_t> keys;
    std::vector<QStringList> rows;
    dao::Recordset rs = db_.OpenRecordset(KeysetSelect(query_, pageSize_ + 1), dao::dbOpenForwardOnly, dao::dbReadOnly,
                                          query_.params);
    // With 64 rows to a page, up to 65 keys but only 64 rows of cells are read; a 65th key proves
    // that more follow and is dropped again below.
    while (!rs.EOF() && static_cast<int>(keys.size()) <= pageSize_) {
        keys.push_back(vb::CLng(rs[query_.key].Value()));
        if (static_cast<int>(rows.size()) < pageSize_)
            rows.push_back(cells_(rs));
        rs.MoveNext();
    }
    rs.Close();
    // No member changes before the read is finished, so an error raised above leaves the previous
    // rows in place.
    const int old = RowCount();
    keysLoaded_ = static_cast<int>(keys.size()) <= pageSize_;
    if (!keysLoaded_)
        keys.pop_back();
    keys_ = std::move(keys);
    pages_.clear();
    keep(0, std::move(rows));
    CountChanged(old, RowCount());
    if (keysLoaded_)
        return;
    if (!deferKeys) {
        LoadKeys();
        return;
    }
    // The weak pointer allows the source to be destroyed before the timer fires, and the catch
    // keeps exceptions out of the event loop.
    QTimer::singleShot(0, [weak = weak_from_this()] {
        if (const std::shared_ptr<KeysetGridSource> self = weak.lock()) {
            try {
                self->LoadKeys();
            } catch (...) {
                ShowTrappedError();
            }
        }
    });
}

void KeysetGridSource::LoadKeys()
{
    if (keysLoaded_)
        return;
    std::vector<std::int32_t> keys;
    keys.reserve(keys_.size() * 4);
    KeysetQuery keyOnly = query_;
    keyOnly.columns.clear();
    dao::Recordset rs = db_.OpenRecordset(KeysetSelect(keyOnly), dao::dbOpenForwardOnly, dao::dbReadOnly, query_.params);
    const dao::Field key = rs.Fields()[0];
    while (!rs.EOF()) {
        keys.push_back(vb::CLng(key.Value()));
        rs.MoveNext();
    }
    rs.Close();
    // The first page was read before: it stays only when it still shows the same rows.
    const std::size_t first = std::min<std::size_t>(keys_.size(), static_cast<std::size_t>(pageSize_));
    // A row inserted ahead of them, for example, shifts the keys, and the cached page would then
    // show cells under the wrong row numbers.
    if (keys.size() < first || !std::equal(keys_.begin(), keys_.begin() + static_cast<std::ptrdiff_t>(first), keys.begin()))
        pages_.clear();
    const int old = RowCount();
    keys_ = std::move(keys);
    keysLoaded_ = true;
    CountChanged(old, RowCount());
}

const KeysetGridSource::Page &KeysetGridSource::page(int index)
{
    if (auto it = pages_.find(index); it != pages_.end()) {
        it->second.used = ++tick_;
        return it->second;
    }
    const int from = index * pageSize_;
    const int to = std::min(RowCount(), from + pageSize_);
    std::vector<QStringList> rows(static_cast<std::size_t>(std::max(0, to - from)));
    if (to > from) {
        dao::Params keys;
        QStringList marks;
        for (int r = from; r < to; ++r) {
            keys.emplace_back(keys_[static_cast<std::size_t>(r)]);
            marks << QStringLiteral("?");
        }
        KeysetQuery byKeys = query_;
        // The key list replaces the query's own condition and parameters, so a row that has since
        // stopped matching the condition still shows its cells.
        byKeys.where = query_.key + QStringLiteral(" IN (") + marks.join(u',') + u')';
        try {
            // Rows are placed by key, not by the order they arrive in, which may have changed
            // since the keys were read. They are placed only after the whole read, so a failure
            // leaves the entire page empty.
            std::unordered_map<std::int32_t, QStringList> read;
            dao::Recordset rs = db_.OpenRecordset(KeysetSelect(byKeys), dao::dbOpenForwardOnly, dao::dbReadOnly, keys);
            while (!rs.EOF()) {
                read.emplace(vb::CLng(rs[query_.key].Value()), cells_(rs));
                rs.MoveNext();
            }
            rs.Close();
            for (int r = from; r < to; ++r)
                if (auto it = read.find(keys_[static_cast<std::size_t>(r)]); it != read.end())
                    rows[static_cast<std::size_t>(r - from)] = std::move(it->second);
        } catch (const vb::VbError &e) {
            // Painting asked for these rows: they show empty, the error is kept for the owner.
            lastError_ = e.Number();
        }
    }
    // A failed page is cached too, so repainting does not repeat the query while the page is held.
    keep(index, std::move(rows));
    return pages_.at(index);
}

void KeysetGridSource::keep(int index, std::vector<QStringList> rows)
{
    // Expects an index that is not cached yet; otherwise a full cache would lose another page for
    // nothing. The page used longest ago goes.
    if (static_cast<int>(pages_.size()) >= MaxPages) {
        auto oldest = pages_.begin();
        for (auto it = pages_.begin(); it != pages_.end(); ++it)
            if (it->second.used < oldest->second.used)
                oldest = it;
        pages_.erase(oldest);
    }
    pages_[index] = Page{std::move(rows), ++tick_};
}

QStringList KeysetGridSource::Cells(int row)
{
    if (row < 0 || row >= RowCount())
        return {};
    const Page &p = page(row / pageSize_);
    const std::size_t at = static_cast<std::size_t>(row % pageSize_);
    return at < p.rows.size() ? p.rows[at] : QStringList();
}

QString KeysetGridSource::CellText(int row, int col)
{
    if (row < 0 || row >= RowCount())
        return {};
    const Page &p = page(row / pageSize_);
    const std::size_t at = static_cast<std::size_t>(row % pageSize_);
    // A row that is gone has an empty cell list, so the column is checked against that row's own
    // size.
    if (at >= p.rows.size() || col < 0 || col >= p.rows[at].size())
        return {};
    return p.rows[at][col];
}

std::int32_t KeysetGridSource::RowKey(int row)
{
    return row >= 0 && row < RowCount() ? keys_[static_cast<std::size_t>(row)] : 0;
}

int KeysetGridSource::CachedRows() const
{
    int n = 0;
    for (const auto &[index, p] : pages_)
        n += static_cast<int>(p.rows.size());
    return n;
}

} // namespace common
