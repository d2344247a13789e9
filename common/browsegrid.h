#pragma once
// What the browse windows (the ledger's, the registers') share about their grid: the grid
// filling the window beside the buttons' panel, the grid's heading row over rows read from a
// source, and the data row the commands act on.
#include <memory>

namespace forms {
class Form;
class Control;
class MSFlexGrid;
class GridDataSource;
} // namespace forms

namespace common {

// On the window's resize: nothing while it is minimised; a window smaller than 9350 x 3000
// twips grows back to that size; the grid fills the window at left 60, top 420 but for
// `besideGrid` twips at its right, where the panel stands (120 to the right of the grid, its
// own width) and the list above it (its left edge at the grid's width + listFromGrid).
void PlaceBrowseControls(forms::Form &form, forms::MSFlexGrid &grid, forms::Control &panel, forms::Control &list,
                         double besideGrid, double listFromGrid);

// The grid as a heading row (fixed) over no rows, `cols` columns wide; the caller writes the
// headings, widths and alignments next.
void ResetBrowseGrid(forms::MSFlexGrid &grid, int cols);
// The heading row `headerHeight` high, every data row 400, the rows those of the source.
void FinishBrowseGrid(forms::MSFlexGrid &grid, double headerHeight, std::shared_ptr<forms::GridDataSource> source);
// The grid shows the source's rows, drawn once.
void ShowBrowseRows(forms::MSFlexGrid &grid, std::shared_ptr<forms::GridDataSource> source);

// The grid's current row when it is a data row (1 .. Rows - 1); 0 otherwise.
int CurrentDataRow(const forms::MSFlexGrid &grid);

} // namespace common
