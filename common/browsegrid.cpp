#include "common/browsegrid.h"
#include "platform/forms/form.h"
#include "platform/forms/grid.h"

namespace common {

void PlaceBrowseControls(forms::Form &form, forms::MSFlexGrid &grid, forms::Control &panel, forms::Control &list,
                         double besideGrid, double listFromGrid)
{
    if (form.WindowState() == forms::vbMinimized)
        return;
    if (form.Width() < 9350)
        form.SetWidth(9350);
    if (form.Height() < 3000)
        form.SetHeight(3000);
    const double gridWidth = std::max(0.0, form.ScaleWidth() - besideGrid);
    grid.Move(60, 420, gridWidth, std::max(0.0, form.ScaleHeight() - 500));
    panel.Move(gridWidth + 120, 420, panel.Width(), std::max(0.0, form.ScaleHeight() - 480));
    // The list stands over the panel, inside the window also when the window is narrow.
    list.SetLeft(std::max(0.0, std::min(gridWidth + listFromGrid, form.ScaleWidth() - list.Width() - 60)));
}

void ResetBrowseGrid(forms::MSFlexGrid &grid, int cols)
{
    grid.SetDataSource(nullptr);
    grid.SetFixedCols(0);
    grid.SetCols(cols);
    grid.SetRows(2);
    grid.SetFixedRows(1);
}

void FinishBrowseGrid(forms::MSFlexGrid &grid, double headerHeight, std::shared_ptr<forms::GridDataSource> source)
{
    grid.SetRowHeight(0, headerHeight);
    grid.SetRowHeightMin(400);
    grid.SetDataSource(std::move(source));
}

void ShowBrowseRows(forms::MSFlexGrid &grid, std::shared_ptr<forms::GridDataSource> source)
{
    grid.SetRedraw(false);
    grid.SetDataSource(std::move(source));
    grid.SetRedraw(true);
}

int CurrentDataRow(const forms::MSFlexGrid &grid)
{
    const int r = grid.Row();
    return r >= 1 && r <= grid.Rows() - 1 ? r : 0;
}

} // namespace common
