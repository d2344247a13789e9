#pragma once
// The rows of a browse window's grid read from the company database as the grid reaches them.
//
// A browse window shows a query's result in a grid bound to a KeysetGridSource
// (forms::MSFlexGrid::SetDataSource). Opening reads the first page of rows, which is what the
// first screen shows; the keys of the whole result (its unique key column, in the result's
// order) follow once control is back in the event loop, and from then on the count is exact.
// The cells of any other row are read by pages of keys when the view reaches them, and only
// a bounded number of pages is kept: scrolling to the last of a million rows reads the keys
// and the rows on the screen, not every row.
//
//   common::KeysetQuery q;
//   q.table = QStringLiteral("KASA23");
//   q.columns = {QStringLiteral("lp"), QStringLiteral("data")};
//   q.where = QStringLiteral("rok = ? AND miesiac = ?");
//   q.params = {2023, 5};
//   q.orderBy = {QStringLiteral("lp")};                 // the key follows: a total order
//   auto source = std::make_shared<common::KeysetGridSource>(common::CompanyDb, q, cellsOfRow);
//   source->Open();                                     // the first page; raises the database's error
//   grid->SetDataSource(source);
//
// The rows are those of the moment each page is read: a row deleted since the keys were read
// shows empty cells, as a snapshot's deleted row would. Everything named in a query (table,
// columns, order) comes from the program; values go in `params`.
#include "platform/dao/dao.h"
#include "platform/forms/gridsource.h"
#include <QStringList>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace common {

struct KeysetQuery {
    QString table;                          // the table read
    QStringList columns;                    // the columns the cells are made of
    QString where;                          // a Jet condition with '?' markers; empty for every row
    dao::Params params;                     // the markers' values, in order
    QStringList orderBy;                    // the order of the result; the key is added last
    QString key = QStringLiteral("id");     // a unique Long column of the table
};

// The Jet SELECT of the query with the key first, then the columns; top > 0 takes that many
// rows from the top of the result.
QString KeysetSelect(const KeysetQuery &query, int top = 0);

class KeysetGridSource : public forms::GridDataSource, public std::enable_shared_from_this<KeysetGridSource> {
public:
    // The cells of the recordset's current row; called once for every row read.
    using RowCells = std::function<QStringList(const dao::Recordset &row)>;

    KeysetGridSource(dao::Database db, KeysetQuery query, RowCells cells, int pageSize = 64);

    // Reads the first page. When the result may have more rows, their keys are read by
    // LoadKeys: from the event loop (deferKeys, the first screen is drawn first; a failure then
    // shows the error box and the grid keeps the first page), or at once. Raises the database's
    // error.
    void Open(bool deferKeys = true);
    // Reads the keys of the whole result once; the count is then exact (the grid is told).
    // Raises the database's error.
    void LoadKeys();
    bool KeysLoaded() const { return keysLoaded_; }

    int RowCount() const override { return static_cast<int>(keys_.size()); }
    QString CellText(int row, int col) override;
    std::int32_t RowKey(int row) override;
    // The cells of a row (empty when the row is gone or could not be read).
    QStringList Cells(int row);

    int PageSize() const { return pageSize_; }
    // Rows whose cells are held now (at most MaxPages pages).
    int CachedRows() const;
    static constexpr int MaxPages = 32;
    // The last error met while reading a page for the screen (0 when none); its cells read "".
    int LastErrorNumber() const { return lastError_; }

private:
    struct Page {
        std::vector<QStringList> rows;
        std::uint64_t used = 0;
    };
    const Page &page(int index);
    void keep(int index, std::vector<QStringList> rows);

    dao::Database db_;
    KeysetQuery query_;
    RowCells cells_;
    int pageSize_;
    std::vector<std::int32_t> keys_;
    bool keysLoaded_ = false;
    std::map<int, Page> pages_;
    std::uint64_t tick_ = 0;
    int lastError_ = 0;
};

} // namespace common
