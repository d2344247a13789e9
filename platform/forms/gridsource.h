#pragma once
// The rows of a grid that the grid does not hold: a source answers for the cells the view
// reaches, so that a result of a million rows costs only the rows on the screen. A grid shows a
// source below its fixed rows (MSFlexGrid::SetDataSource); the source tells the grid when its
// count grows or shrinks (a count still being read, a row gone).
#include <QString>
#include <cstdint>
#include <functional>

namespace forms {

class GridDataSource {
public:
    virtual ~GridDataSource() = default;

    // The rows known now (data rows only; the grid adds its fixed rows above them).
    virtual int RowCount() const = 0;
    // The text of a cell; row and column count from 0 among the data rows and all the columns.
    // Called from painting: a source never throws from here, it answers "" for what it cannot read.
    virtual QString CellText(int row, int col) = 0;
    // The number the row carries for its owner (the grid's RowData), as a key of the stored row.
    virtual std::int32_t RowKey(int row) = 0;

    // The grid that shows the source listens for changes of the count.
    using CountListener = std::function<void(int oldCount, int newCount)>;
    void SetCountListener(CountListener listener) { listener_ = std::move(listener); }

protected:
    void CountChanged(int oldCount, int newCount)
    {
        if (listener_ && oldCount != newCount)
            listener_(oldCount, newCount);
    }

private:
    CountListener listener_;
};

} // namespace forms
