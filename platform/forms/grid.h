#pragma once
// MSFlexGrid stand-in: a grid of text cells with fixed heading rows and columns. Rows and
// columns are counted from 0 and include the fixed ones, as in TextMatrix(r, c). The fixed rows
// show as the column headings and the fixed columns as the row headings, so they stay in view
// when the grid scrolls. Widths and heights are twips.
//
// Bound to a data source (SetDataSource) the grid holds only its fixed rows: the rows below
// them are the source's, read as the view reaches them, so a grid of a million rows keeps the
// rows on the screen and no more. Rows is then FixedRows plus the source's count, TextMatrix
// and RowData of a data row ask the source, and what would change the data rows (AddItem,
// RemoveItem, SetRows, SetTextMatrix or a cell colour of a data row) raises 5. The fixed rows
// may then stand alone: a result without rows shows its headings only.
//
//   grid->SetCols(3); grid->SetRows(2); grid->SetFixedRows(1);   // the headings
//   grid->SetTextMatrix(0, 0, "Lp."); ...
//   grid->SetRowHeightMin(400);                                // every data row
//   grid->SetDataSource(source);                               // Rows() == 1 + source->RowCount()
//   std::int32_t key = grid->RowData(grid->Row());             // the row's key, from the source
#include "platform/forms/controls.h"
#include "platform/forms/gridsource.h"
#include <cstdint>
#include <memory>

class QTableView;

namespace forms {

namespace detail {
class FlexModel;
}

class MSFlexGrid : public Control {
public:
    enum Alignment : int {
        flexAlignLeftTop = 0, flexAlignLeftCenter = 1, flexAlignLeftBottom = 2, flexAlignCenterTop = 3,
        flexAlignCenterCenter = 4, flexAlignCenterBottom = 5, flexAlignRightTop = 6, flexAlignRightCenter = 7,
        flexAlignRightBottom = 8, flexAlignGeneral = 9,
    };
    enum SelectionModeValue : int { flexSelectionFree = 0, flexSelectionByRow = 1, flexSelectionByColumn = 2 };

    MSFlexGrid(Form *form, const QString &name, int index, QWidget *parent);
    ~MSFlexGrid() override;

    int Rows() const { return rows_; }
    void SetRows(int n);                       // fixed rows give way when fewer rows remain
    int Cols() const { return cols_; }
    void SetCols(int n);
    int FixedRows() const { return fixedRows_; }
    void SetFixedRows(int n);                  // below Rows, else 380
    int FixedCols() const { return fixedCols_; }
    void SetFixedCols(int n);

    QString TextMatrix(int row, int col) const;               // 381 outside the grid
    void SetTextMatrix(int row, int col, const QString &text);
    QString Text() const override;                            // the current cell
    void SetText(const QString &t) override;
    void AddItem(const QString &tabSeparated, int index = -1); // a new row; cells split at tabs
    void RemoveItem(int index);                                // 30015 for the last non-fixed row
    void Clear();                                              // all texts and cell colours; the shape stays

    // The data rows from a source (null: back to rows of its own, one empty row under the fixed
    // ones). The fixed rows keep their texts, heights and the columns their widths.
    void SetDataSource(std::shared_ptr<GridDataSource> source);
    GridDataSource *DataSource() const { return source_.get(); }
    // A number kept with each row (the key of the stored row it shows); 0 until set.
    std::int32_t RowData(int row) const;
    void SetRowData(int row, std::int32_t value);

    double ColWidth(int col) const;
    void SetColWidth(int col, double twips);                   // 0 hides the column
    double RowHeight(int row) const;
    void SetRowHeight(int row, double twips);
    double RowHeightMin() const { return rowHeightMin_; }
    void SetRowHeightMin(double twips);                        // every row not sized on its own; 0: the font's
    int ColAlignment(int col) const;
    void SetColAlignment(int col, int alignment);

    int Row() const { return row_; }
    void SetRow(int r);                                        // 30009 outside the grid; resets RowSel
    int Col() const { return col_; }
    void SetCol(int c);                                        // 30010 outside the grid; resets ColSel
    int RowSel() const { return rowSel_; }
    void SetRowSel(int r);
    int ColSel() const { return colSel_; }
    void SetColSel(int c);
    int TopRow() const;
    void SetTopRow(int r);
    int LeftCol() const;
    void SetLeftCol(int c);
    int MouseRow() const { return mouseRow_; }
    int MouseCol() const { return mouseCol_; }
    long CellBackColor() const;                                // of the current cell; -1 default
    void SetCellBackColor(long vbColor);
    long CellForeColor() const;
    void SetCellForeColor(long vbColor);
    int SelectionMode() const { return selectionMode_; }
    void SetSelectionMode(int m);
    bool Redraw() const { return redraw_; }
    void SetRedraw(bool b);                                    // off while filling many rows

    std::function<void()> onEnterCell;                         // the current cell changed
    std::function<void()> onLeaveCell;                         // the current cell is about to change

    // Used by the grid's model.
    struct Cell {
        QString text;
        long back = -1, fore = -1;
    };
    QString cellText(int row, int col) const;
    long cellBack(int row, int col) const;
    long cellFore(int row, int col) const;
    Qt::Alignment qtAlignment(int col, const QString &text) const;
    bool WrapsHeadings() const { return wrapHeadings_; }       // one heading row of several lines' height

private:
    bool isSourceRow(int row) const { return source_ && row >= fixedRows_; }
    void requireOwnRow(int row) const;                         // raises 5 for a source's row
    void sourceCountChanged(int oldCount, int newCount);
    void checkCell(int row, int col) const;
    void reshape(int rows, int cols);
    void refreshHeaders();
    void syncView();
    void moveCurrent(int row, int col, bool fire);
    void viewCurrentChanged();
    void applyColumnWidths();

    QTableView *view_;
    detail::FlexModel *model_;
    std::vector<std::vector<Cell>> cells_;                     // every row; with a source the fixed rows only
    std::vector<std::int32_t> rowData_;                        // beside cells_
    std::shared_ptr<GridDataSource> source_;
    double rowHeightMin_ = 0;
    std::vector<int> colAlign_;
    std::vector<double> colWidth_;                             // twips; -1 default
    std::vector<double> fixedRowHeight_;
    int rows_ = 0, cols_ = 0, fixedRows_ = 0, fixedCols_ = 0;
    int row_ = 0, col_ = 0, rowSel_ = 0, colSel_ = 0;
    int mouseRow_ = 0, mouseCol_ = 0;
    int selectionMode_ = flexSelectionFree;
    bool redraw_ = true;
    bool wrapHeadings_ = false;
    int quiet_ = 0;
};

} // namespace forms
