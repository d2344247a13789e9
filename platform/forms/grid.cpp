/*
 * Shows a table of text cells in a QTableView, while the grid itself keeps the texts, colours,
 * current cell and selection in coordinates that count the fixed rows and columns. FlexModel hands
 * the non-fixed cells to the view as items and the fixed ones as headings, so a view index is a
 * grid index less the fixed count. Data rows are either the grid's own or a bound source's, and
 * then only the fixed rows are stored. Program changes go through the model and end in syncView();
 * user moves return by the selection model's signals, which quiet_ mutes during the grid's own
 * updates.
 */
#include "platform/forms/grid.h"
#include "platform/forms/gridcells.h"
#include "platform/forms/handlererrors.h"
#include "platform/vb/error.h"
#include "platform/vb/locale.h"
#include <QAbstractButton>
#include <QAbstractTableModel>
#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QPainter>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>
#include <QScrollBar>
#include <QTableView>

namespace forms {

namespace detail {
// The non-fixed cells as the view's items; the fixed rows and columns as its headings.
class FlexModel : public QAbstractTableModel {
public:
    FlexModel(MSFlexGrid *grid, QObject *parent) : QAbstractTableModel(parent), g_(grid) {}
    // The grid's own row changes below stand beside the model's, not in their place.
    using QAbstractTableModel::insertRows;
    using QAbstractTableModel::removeRows;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : std::max(0, g_->Rows() - g_->FixedRows());
    }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : std::max(0, g_->Cols() - g_->FixedCols());
    }
    // Model positions start after the fixed rows and columns, so with one of each fixed, item (0,
    // 0) is grid cell (1, 1). A colour of -1 means none set and gives an empty value, which leaves
    // the choice to the view.
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid())
            return {};
        const int r = index.row() + g_->FixedRows(), c = index.column() + g_->FixedCols();
        switch (role) {
        case Qt::DisplayRole: return g_->cellText(r, c);
        case Qt::TextAlignmentRole: return QVariant::fromValue(g_->qtAlignment(c, g_->cellText(r, c)));
        case Qt::BackgroundRole: {
            const long back = g_->cellBack(r, c);
            return back == -1 ? QVariant() : QVariant(QBrush(vbColor(back)));
        }
        case Qt::ForegroundRole: {
            const long fore = g_->cellFore(r, c);
            return fore == -1 ? QVariant() : QVariant(QBrush(vbColor(fore)));
        }
        default: return {};
        }
    }
    // One heading section stands for all fixed cells of its column or row: the texts of two fixed
    // rows become two lines of one heading, those of fixed columns one line with blanks between.
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(o == Qt::Horizontal && g_->WrapsHeadings() ? Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap)
                                                                                 : Qt::Alignment(Qt::AlignCenter));
        if (role != Qt::DisplayRole)
            return {};
        QStringList parts;
        if (o == Qt::Horizontal) {
            const int c = section + g_->FixedCols();
            for (int r = 0; r < g_->FixedRows(); ++r)
                parts << g_->cellText(r, c);
            return parts.join(u'\n');
        }
        const int r = section + g_->FixedRows();
        for (int c = 0; c < g_->FixedCols(); ++c)
            parts << g_->cellText(r, c);
        return parts.join(u' ');
    }
    Qt::ItemFlags flags(const QModelIndex &) const override { return Qt::ItemIsEnabled | Qt::ItemIsSelectable; }

    // rowCount() and columnCount() read the grid's own counts, so change must alter them between
    // the begin and end calls, as Qt requires. The row numbers given to the functions below are
    // model rows, without the fixed ones.
    void reset(const std::function<void()> &change)
    {
        beginResetModel();
        change();
        endResetModel();
    }
    void insertRow(int row, const std::function<void()> &change)
    {
        beginInsertRows(QModelIndex(), row, row);
        change();
        endInsertRows();
    }
    void removeRow(int row, const std::function<void()> &change) { removeRows(row, row, change); }
    void insertRows(int first, int last, const std::function<void()> &change)
    {
        beginInsertRows(QModelIndex(), first, last);
        change();
        endInsertRows();
    }
    void removeRows(int first, int last, const std::function<void()> &change)
    {
        beginRemoveRows(QModelIndex(), first, last);
        change();
        endRemoveRows();
    }
    void cellChanged(int r, int c)
    {
        const int fr = g_->FixedRows(), fc = g_->FixedCols();
        if (r >= fr && c >= fc) {
            const QModelIndex i = index(r - fr, c - fc);
            emit dataChanged(i, i);
            return;
        }
        if (r < fr && c >= fc)
            emit headerDataChanged(Qt::Horizontal, c - fc, c - fc);
        if (c < fc && r >= fr)
            emit headerDataChanged(Qt::Vertical, r - fr, r - fr);
    }
    void headingsChanged()
    {
        if (columnCount())
            emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    }
    void allChanged()
    {
        if (rowCount() && columnCount())
            emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
        if (columnCount())
            emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
        if (rowCount())
            emit headerDataChanged(Qt::Vertical, 0, rowCount() - 1);
    }

private:
    MSFlexGrid *g_;
};

// The headings of the fixed rows and columns. A heading of a fixed size (the fixed rows' given
// height, the fixed columns' given width) is not measured from its sections' texts: the view
// asks its size at every change of the current cell and after every new set of rows, and
// measuring the texts of up to two hundred sections each time is most of what binding a new
// result costs.
class FlexHeader : public QHeaderView {
public:
    using QHeaderView::QHeaderView;
    QSize sizeHint() const override
    {
        // Equal limits mean that refreshHeaders() or applyColumnWidths() fixed the size. Once
        // refreshHeaders() lifts the limits, the header measures its texts again.
        if (orientation() == Qt::Horizontal && minimumHeight() == maximumHeight())
            return QSize(defaultSectionSize(), minimumHeight());
        if (orientation() == Qt::Vertical && minimumWidth() == maximumWidth())
            return QSize(minimumWidth(), defaultSectionSize());
        return QHeaderView::sizeHint();
    }
};

// The corner where the fixed rows meet the fixed columns: the view leaves it blank, the grid
// shows the text of its cells there as a heading (the heading of the fixed column).
class FlexCorner : public QObject {
public:
    FlexCorner(MSFlexGrid *grid, QObject *parent) : QObject(parent), g_(grid) {}
    // Draws the corner in the button's stead and returns true to keep the button from painting
    // over it. With nothing but blanks to show it returns false and the button paints as usual.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *button = qobject_cast<QAbstractButton *>(watched);
        if (!button || event->type() != QEvent::Paint)
            return false;
        QStringList lines;
        for (int r = 0; r < g_->FixedRows(); ++r) {
            QStringList cells;
            for (int c = 0; c < g_->FixedCols(); ++c)
                cells << g_->TextMatrix(r, c);
            lines << cells.join(u' ');
        }
        const QString text = lines.join(u'\n');
        if (text.trimmed().isEmpty())
            return false;
        QStyleOptionHeader opt;
        opt.initFrom(button);
        opt.state |= QStyle::State_Raised;
        opt.rect = button->rect();
        opt.position = QStyleOptionHeader::OnlyOneSection;
        opt.text = text;
        opt.textAlignment = Qt::AlignCenter;
        QPainter painter(button);
        button->style()->drawControl(QStyle::CE_Header, &opt, &painter, button);
        return true;
    }

private:
    MSFlexGrid *g_;
};
} // namespace detail

MSFlexGrid::MSFlexGrid(Form *form, const QString &name, int index, QWidget *parent)
    : Control(form, Kind::MSFlexGrid, name, index)
{
    view_ = new QTableView(parent);
    for (Qt::Orientation o : {Qt::Horizontal, Qt::Vertical}) {
        auto *header = new detail::FlexHeader(o, view_);
        header->setSectionsClickable(true);
        if (o == Qt::Horizontal)
            view_->setHorizontalHeader(header);
        else
            view_->setVerticalHeader(header);
    }
    model_ = new detail::FlexModel(this, view_);
    // setModel() gives the view a new selection model, so the connections to it below have to come
    // after this.
    view_->setModel(model_);
    auto *delegate = new detail::FlexDelegate(view_);
    view_->setItemDelegate(delegate);
    view_->viewport()->installEventFilter(new detail::FlexScreenStart(delegate, view_));
    view_->setShowGrid(false);   // the delegate draws the grid's lines with the cells
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setTabKeyNavigation(false);
    view_->setSelectionMode(QAbstractItemView::ContiguousSelection);
    view_->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    view_->setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    view_->setWordWrap(false);
    view_->horizontalHeader()->setHighlightSections(false);
    view_->verticalHeader()->setHighlightSections(false);
    view_->horizontalHeader()->setSectionsClickable(true);
    view_->verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    view_->verticalHeader()->setMinimumSectionSize(1);
    view_->horizontalHeader()->setMinimumSectionSize(0);
    view_->verticalHeader()->setDefaultSectionSize(view_->fontMetrics().height() + 4);
    if (auto *corner = view_->findChild<QAbstractButton *>())
        corner->installEventFilter(new detail::FlexCorner(this, view_));
    setWidget(view_);

    QObject::connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, view_, [this] { FromToolkit entered; viewCurrentChanged(); });
    QObject::connect(view_->selectionModel(), &QItemSelectionModel::selectionChanged, view_, [this] {
        FromToolkit entered;
        // The grid's own selection change must not be read back as the user's.
        if (quiet_)
            return;
        const QItemSelection sel = view_->selectionModel()->selection();
        if (sel.isEmpty())
            return;
        const QItemSelectionRange &r = sel.first();
        // The far corner is the edge of the block opposite the current cell. With one fixed row,
        // row_ 3 and selected model rows 2 to 5, the top 2 + 1 is the current row, so rowSel_ is 5
        // + 1 = 6.
        rowSel_ = (row_ == r.top() + fixedRows_ ? r.bottom() : r.top()) + fixedRows_;
        colSel_ = (col_ == r.left() + fixedCols_ ? r.right() : r.left()) + fixedCols_;
    });
    QObject::connect(view_, &QTableView::clicked, view_, [this](const QModelIndex &i) {
        FromToolkit entered;
        mouseRow_ = i.row() + fixedRows_;
        mouseCol_ = i.column() + fixedCols_;
        fireClick();
    });
    QObject::connect(view_, &QTableView::doubleClicked, view_, [this](const QModelIndex &i) {
        FromToolkit entered;
        mouseRow_ = i.row() + fixedRows_;
        mouseCol_ = i.column() + fixedCols_;
        fireDblClick();
    });
    QObject::connect(view_->horizontalHeader(), &QHeaderView::sectionClicked, view_, [this](int section) {
        FromToolkit entered;
        // A heading covers all fixed rows at once, so a click on it counts as row 0.
        mouseRow_ = 0;
        mouseCol_ = section + fixedCols_;
        fireClick();
    });
    QObject::connect(view_->verticalHeader(), &QHeaderView::sectionClicked, view_, [this](int section) {
        FromToolkit entered;
        mouseRow_ = section + fixedRows_;
        mouseCol_ = 0;
        fireClick();
    });

    // A new grid has two rows and two columns, one of each fixed.
    fixedRows_ = 1;
    fixedCols_ = 1;
    reshape(2, 2);
    row_ = rowSel_ = 1;
    col_ = colSel_ = 1;
    syncView();
}

// The source is shared and may outlive the grid, and its listener calls into this object.
MSFlexGrid::~MSFlexGrid()
{
    if (source_)
        source_->SetCountListener({});
}

// Does not check the cell; callers pass one inside the grid. A source counts its rows from the
// first data row but its columns from the grid's first, fixed ones included.
QString MSFlexGrid::cellText(int row, int col) const
{
    if (isSourceRow(row))
        return source_->CellText(row - fixedRows_, col);
    return cells_[static_cast<size_t>(row)][static_cast<size_t>(col)].text;
}

long MSFlexGrid::cellBack(int row, int col) const
{
    return isSourceRow(row) ? -1 : cells_[static_cast<size_t>(row)][static_cast<size_t>(col)].back;
}

long MSFlexGrid::cellFore(int row, int col) const
{
    return isSourceRow(row) ? -1 : cells_[static_cast<size_t>(row)][static_cast<size_t>(col)].fore;
}

// Calls that change the set of rows pass fixedRows_, the first row a source can supply, to ask
// whether the data rows belong to a source.
void MSFlexGrid::requireOwnRow(int row) const
{
    if (isSourceRow(row))
        vb::raise(vb::err::InvalidProcedureCall, QStringLiteral("The rows of a data source cannot be changed in the grid"));
}

void MSFlexGrid::checkCell(int row, int col) const
{
    if (row < 0 || row >= rows_ || col < 0 || col >= cols_)
        vb::raise(381, QStringLiteral("Subscript out of range"));
}

// Common path of the four setters of row, column and fixed counts. Cells that still fit keep their
// content and new ones are blank. The current cell is pulled back inside the grid, the selection
// shrinks to it, and no enter or leave events fire.
void MSFlexGrid::reshape(int rows, int cols)
{
    ++quiet_;
    model_->reset([&] {
        // With a source the grid stores its fixed rows only, and they may stand alone.
        if (!source_)
            fixedRows_ = std::min(fixedRows_, std::max(0, rows - 1));
        const int stored = source_ ? fixedRows_ : rows;
        cells_.resize(static_cast<size_t>(stored));
        rowData_.resize(static_cast<size_t>(stored), 0);
        for (auto &r : cells_)
            r.resize(static_cast<size_t>(cols));
        rows_ = rows;
        cols_ = cols;
        colAlign_.resize(static_cast<size_t>(cols), flexAlignGeneral);
        colWidth_.resize(static_cast<size_t>(cols), -1);
        // Fixed rows and columns give way when the grid has no room for a non-fixed one.
        fixedCols_ = std::min(fixedCols_, std::max(0, cols - 1));
        fixedRowHeight_.resize(static_cast<size_t>(fixedRows_), -1);
    });
    // The inner min keeps the lower bound from passing the upper, which std::clamp demands. With 5
    // rows, 1 of them fixed, row 8 becomes 4 and row 0 becomes 1; with no rows it is 0.
    row_ = std::clamp(row_, std::min(fixedRows_, std::max(0, rows_ - 1)), std::max(0, rows_ - 1));
    col_ = std::clamp(col_, std::min(fixedCols_, std::max(0, cols_ - 1)), std::max(0, cols_ - 1));
    rowSel_ = row_;
    colSel_ = col_;
    refreshHeaders();
    applyColumnWidths();
    --quiet_;
    syncView();
}

// All fixed rows share the one horizontal header, so its height is the sum of theirs, with the
// default row height for those without one (-1). A single fixed row with no given height leaves
// the header to measure itself.
void MSFlexGrid::refreshHeaders()
{
    view_->horizontalHeader()->setVisible(fixedRows_ > 0);
    view_->verticalHeader()->setVisible(fixedCols_ > 0);
    if (fixedRows_ > 0) {
        int h = 0;
        bool any = false;
        for (double t : fixedRowHeight_)
            if (t >= 0)
                h += twipsToPixels(t), any = true;
            else
                h += view_->verticalHeader()->defaultSectionSize();
        if (any || fixedRows_ > 1)
            view_->horizontalHeader()->setFixedHeight(h);
        else
            view_->horizontalHeader()->setMinimumHeight(0), view_->horizontalHeader()->setMaximumHeight(QWIDGETSIZE_MAX);
        // A heading row of more than one line's height wraps its headings at blanks, as the
        // layouts that give it that height meant ("Data rozp. amort." in a narrow column).
        const bool wraps = fixedRows_ == 1 && any && h >= 2 * QFontMetrics(view_->font()).height();
        // The elide mode and the alignment from headerData() depend on this, so the headings are
        // announced as changed, and only when the answer flips.
        if (wraps != wrapHeadings_) {
            wrapHeadings_ = wraps;
            view_->horizontalHeader()->setTextElideMode(wraps ? Qt::ElideNone : Qt::ElideRight);
            model_->headingsChanged();
        }
    }
}

// Fixed columns share the vertical header: one given width of 40 pixels and one without make 40 +
// 64 = 104. Other columns go to the view one by one; those with -1 keep the width the view has.
void MSFlexGrid::applyColumnWidths()
{
    int fixedWidth = 0;
    bool anyFixed = false;
    for (int c = 0; c < cols_; ++c) {
        const double t = colWidth_[static_cast<size_t>(c)];
        if (c < fixedCols_) {
            if (t >= 0)
                fixedWidth += twipsToPixels(t), anyFixed = true;
            else
                fixedWidth += 64;
            continue;
        }
        if (t >= 0) {
            view_->setColumnWidth(c - fixedCols_, twipsToPixels(t));
            view_->setColumnHidden(c - fixedCols_, t == 0);
        }
    }
    if (fixedCols_ > 0 && anyFixed)
        view_->verticalHeader()->setFixedWidth(fixedWidth);
}

void MSFlexGrid::SetRows(int n)
{
    requireOwnRow(fixedRows_);
    if (n < 0)
        vb::raise(380, QStringLiteral("Invalid property value"));
    reshape(n, cols_);
}

void MSFlexGrid::SetCols(int n)
{
    if (n < 0)
        vb::raise(380, QStringLiteral("Invalid property value"));
    reshape(rows_, n);
}

void MSFlexGrid::SetFixedRows(int n)
{
    requireOwnRow(fixedRows_);
    // At least one non-fixed row must remain, but 0 is accepted even in an empty grid.
    if (n < 0 || (n > 0 && n >= rows_))
        vb::raise(380, QStringLiteral("Invalid property value"));
    fixedRows_ = n;
    fixedRowHeight_.resize(static_cast<size_t>(n), -1);
    reshape(rows_, cols_);
}

void MSFlexGrid::SetFixedCols(int n)
{
    if (n < 0 || (n > 0 && n >= cols_))
        vb::raise(380, QStringLiteral("Invalid property value"));
    fixedCols_ = n;
    reshape(rows_, cols_);
}

QString MSFlexGrid::TextMatrix(int row, int col) const
{
    checkCell(row, col);
    return cellText(row, col);
}

void MSFlexGrid::SetTextMatrix(int row, int col, const QString &text)
{
    checkCell(row, col);
    requireOwnRow(row);
    cells_[static_cast<size_t>(row)][static_cast<size_t>(col)].text = text;
    model_->cellChanged(row, col);
    // The model has no item or heading for a cell where fixed rows meet fixed columns, so
    // cellChanged() emits nothing and the corner is repainted here.
    if (row < fixedRows_ && col < fixedCols_)
        if (auto *corner = view_->findChild<QAbstractButton *>())
            corner->update();
}

QString MSFlexGrid::Text() const
{
    // Reading from an empty grid gives an empty text; SetText() there raises 381 from checkCell().
    if (rows_ == 0 || cols_ == 0)
        return QString();
    return TextMatrix(row_, col_);
}

void MSFlexGrid::SetText(const QString &t) { SetTextMatrix(row_, col_, t); }

// An index of -1 appends. In a grid of three columns, two tabbed parts leave the third cell blank,
// and a fourth part is dropped. row_ keeps its number, so the current cell may hold another row's
// text afterwards.
void MSFlexGrid::AddItem(const QString &tabSeparated, int index)
{
    requireOwnRow(fixedRows_);
    if (index == -1)
        index = rows_;
    if (index < 0 || index > rows_)
        vb::raise(381, QStringLiteral("Subscript out of range"));
    std::vector<Cell> row(static_cast<size_t>(cols_));
    const QStringList parts = tabSeparated.split(u'\t');
    for (int c = 0; c < cols_ && c < parts.size(); ++c)
        row[static_cast<size_t>(c)].text = parts[c];
    ++quiet_;
    auto insert = [&] {
        cells_.insert(cells_.begin() + index, std::move(row));
        rowData_.insert(rowData_.begin() + index, 0);
        ++rows_;
    };
    // A row put among the fixed ones pushes the last fixed row down into the data, which changes
    // headings and items alike, so the whole model is reset.
    if (index >= fixedRows_)
        model_->insertRow(index - fixedRows_, insert);
    else
        model_->reset(insert);
    --quiet_;
    syncView();
}

void MSFlexGrid::RemoveItem(int index)
{
    requireOwnRow(fixedRows_);
    if (index < 0 || index >= rows_)
        vb::raise(381, QStringLiteral("Subscript out of range"));
    if (index >= fixedRows_ && rows_ - fixedRows_ <= 1)
        vb::raise(err::GridCannotRemoveLastRow, QStringLiteral("Cannot remove last non-fixed row"));
    ++quiet_;
    auto remove = [&] {
        cells_.erase(cells_.begin() + index);
        rowData_.erase(rowData_.begin() + index);
        --rows_;
    };
    if (index >= fixedRows_)
        model_->removeRow(index - fixedRows_, remove);
    else
        model_->reset(remove);
    if (index < fixedRows_)
        fixedRows_ = std::min(fixedRows_, rows_ - 1), fixedRowHeight_.resize(static_cast<size_t>(fixedRows_), -1);
    // rows_ is already the new count here. Removing row 4, the last of 5, while it is current
    // makes row 3 current.
    row_ = std::clamp(row_, 0, rows_ - 1);
    rowSel_ = std::clamp(rowSel_, 0, rows_ - 1);
    --quiet_;
    syncView();
}

// Blanks the texts and colours of the stored cells, which under a source are the fixed rows alone.
// Sizes, row data and the current cell stay.
void MSFlexGrid::Clear()
{
    for (auto &r : cells_)
        for (Cell &c : r)
            c = Cell();
    model_->allChanged();
}

// A given width comes back in the very twips it was set with; one never given is worked out from
// the view. Several fixed columns share one header, so each counts as 64 pixels, as in
// applyColumnWidths().
double MSFlexGrid::ColWidth(int col) const
{
    checkCell(0, col);
    const double t = colWidth_[static_cast<size_t>(col)];
    if (t >= 0)
        return t;
    if (col < fixedCols_)
        return pixelsToTwips(fixedCols_ == 1 ? view_->verticalHeader()->width() : 64);
    return pixelsToTwips(view_->columnWidth(col - fixedCols_));
}

void MSFlexGrid::SetColWidth(int col, double twips)
{
    if (col < 0 || col >= cols_)
        vb::raise(381, QStringLiteral("Subscript out of range"));
    colWidth_[static_cast<size_t>(col)] = twips < 0 ? -1 : twips;
    applyColumnWidths();
}

double MSFlexGrid::RowHeight(int row) const
{
    checkCell(row, 0);
    if (row < fixedRows_) {
        const double t = fixedRowHeight_[static_cast<size_t>(row)];
        return t >= 0 ? t : pixelsToTwips(view_->verticalHeader()->defaultSectionSize());
    }
    return pixelsToTwips(view_->rowHeight(row - fixedRows_));
}

void MSFlexGrid::SetRowHeight(int row, double twips)
{
    if (row < 0 || row >= rows_)
        vb::raise(381, QStringLiteral("Subscript out of range"));
    // Fixed rows have no row in the view; their height is kept here and goes into the height of
    // the header.
    if (row < fixedRows_) {
        fixedRowHeight_[static_cast<size_t>(row)] = twips;
        refreshHeaders();
        return;
    }
    view_->setRowHeight(row - fixedRows_, twipsToPixels(twips));
    view_->setRowHidden(row - fixedRows_, twips == 0);
}

int MSFlexGrid::ColAlignment(int col) const
{
    checkCell(0, col);
    return colAlign_[static_cast<size_t>(col)];
}

void MSFlexGrid::SetColAlignment(int col, int alignment)
{
    if (col < 0 || col >= cols_ || alignment < 0 || alignment > flexAlignGeneral)
        vb::raise(380, QStringLiteral("Invalid property value"));
    colAlign_[static_cast<size_t>(col)] = alignment;
    model_->allChanged();
}

// Values 0 to 2 are left, 3 to 5 centred, above that right; the remainder by 3 gives top, middle
// or bottom. So 7 is right and, with remainder 1, middle. General is first turned into one of
// these by the cell's own text, so cells in one column can differ.
Qt::Alignment MSFlexGrid::qtAlignment(int col, const QString &text) const
{
    int a = colAlign_[static_cast<size_t>(col)];
    if (a == flexAlignGeneral) {
        // General: numbers to the right, text to the left.
        double d;
        a = vb::locale::parseNumber(text.trimmed(), d) ? flexAlignRightCenter : flexAlignLeftCenter;
    }
    const Qt::Alignment h = a <= 2 ? Qt::AlignLeft : a <= 5 ? Qt::AlignHCenter : Qt::AlignRight;
    const Qt::Alignment v = a % 3 == 0 ? Qt::AlignTop : a % 3 == 1 ? Qt::AlignVCenter : Qt::AlignBottom;
    return h | v;
}

// The leave handler runs while row_ and col_ still name the old cell, the enter handler once they
// and the view have the new one. Setting the present cell again only drops the selection back to
// it, without events.
void MSFlexGrid::moveCurrent(int row, int col, bool fire)
{
    if (row == row_ && col == col_) {
        rowSel_ = row, colSel_ = col;
        syncView();
        return;
    }
    if (fire && eventsOn())
        if (auto f = onLeaveCell)
            RunHandler(f);
    row_ = rowSel_ = row;
    col_ = colSel_ = col;
    syncView();
    if (fire && eventsOn())
        if (auto f = onEnterCell)
            RunHandler(f);
}

void MSFlexGrid::SetRow(int r)
{
    if (r < 0 || r >= rows_)
        vb::raise(30009, QStringLiteral("Invalid Row value"));
    moveCurrent(r, col_, true);
}

void MSFlexGrid::SetCol(int c)
{
    if (c < 0 || c >= cols_)
        vb::raise(30010, QStringLiteral("Invalid Col value"));
    moveCurrent(row_, c, true);
}

// Moves only the far corner of the selection; the current cell stays and no enter or leave events
// fire.
void MSFlexGrid::SetRowSel(int r)
{
    if (r < 0 || r >= rows_)
        vb::raise(30009, QStringLiteral("Invalid Row value"));
    rowSel_ = r;
    syncView();
}

void MSFlexGrid::SetColSel(int c)
{
    if (c < 0 || c >= cols_)
        vb::raise(30010, QStringLiteral("Invalid Col value"));
    colSel_ = c;
    syncView();
}

// Carries row_, col_, rowSel_ and colSel_ over to the view; quiet_ keeps the signals this causes
// from coming back as user moves. A current cell among the fixed rows or columns has no item, so
// nothing is selected then.
void MSFlexGrid::syncView()
{
    ++quiet_;
    QItemSelectionModel *sm = view_->selectionModel();
    if (row_ >= fixedRows_ && col_ >= fixedCols_ && row_ < rows_ && col_ < cols_) {
        const QModelIndex cur = model_->index(row_ - fixedRows_, col_ - fixedCols_);
        sm->setCurrentIndex(cur, QItemSelectionModel::NoUpdate);
        // The corners can stand in either order, and the part among fixed rows is cut off: row_ 4
        // and rowSel_ 0 with one fixed row select grid rows 1 to 4, model rows 0 to 3.
        const int r0 = std::max(fixedRows_, std::min(row_, rowSel_)), r1 = std::max(row_, rowSel_);
        const int c0 = std::max(fixedCols_, std::min(col_, colSel_)), c1 = std::max(col_, colSel_);
        QItemSelection sel(model_->index(r0 - fixedRows_, c0 - fixedCols_), model_->index(r1 - fixedRows_, c1 - fixedCols_));
        QItemSelectionModel::SelectionFlags how = QItemSelectionModel::ClearAndSelect;
        if (selectionMode_ == flexSelectionByRow)
            how |= QItemSelectionModel::Rows;
        else if (selectionMode_ == flexSelectionByColumn)
            how |= QItemSelectionModel::Columns;
        sm->select(sel, how);
    } else {
        sm->clearSelection();
    }
    --quiet_;
}

// The user's counterpart of moveCurrent(): the same order of leave, change and enter, but no
// syncView(), since the view has already moved.
void MSFlexGrid::viewCurrentChanged()
{
    if (quiet_)
        return;
    const QModelIndex i = view_->selectionModel()->currentIndex();
    if (!i.isValid())
        return;
    const int r = i.row() + fixedRows_, c = i.column() + fixedCols_;
    if (r == row_ && c == col_)
        return;
    if (eventsOn())
        if (auto f = onLeaveCell)
            RunHandler(f);
    row_ = rowSel_ = r;
    col_ = colSel_ = c;
    if (eventsOn())
        if (auto f = onEnterCell)
            RunHandler(f);
}

// With scrolling per item the bar counts rows, not pixels: a value of 10 with one fixed row and
// none hidden means row 11 is on top.
int MSFlexGrid::TopRow() const { return fixedRows_ + std::max(0, view_->verticalScrollBar()->value()); }

void MSFlexGrid::SetTopRow(int r)
{
    if (r < 0 || r >= rows_)
        vb::raise(30009, QStringLiteral("Invalid Row value"));
    view_->verticalScrollBar()->setValue(std::max(0, r - fixedRows_));
}

int MSFlexGrid::LeftCol() const { return fixedCols_ + std::max(0, view_->horizontalScrollBar()->value()); }

void MSFlexGrid::SetLeftCol(int c)
{
    if (c < 0 || c >= cols_)
        vb::raise(30010, QStringLiteral("Invalid Col value"));
    view_->horizontalScrollBar()->setValue(std::max(0, c - fixedCols_));
}

long MSFlexGrid::CellBackColor() const { return rows_ && cols_ ? cellBack(row_, col_) : -1; }

void MSFlexGrid::SetCellBackColor(long c)
{
    checkCell(row_, col_);
    requireOwnRow(row_);
    cells_[static_cast<size_t>(row_)][static_cast<size_t>(col_)].back = c;
    model_->cellChanged(row_, col_);
}

long MSFlexGrid::CellForeColor() const { return rows_ && cols_ ? cellFore(row_, col_) : -1; }

void MSFlexGrid::SetCellForeColor(long c)
{
    checkCell(row_, col_);
    requireOwnRow(row_);
    cells_[static_cast<size_t>(row_)][static_cast<size_t>(col_)].fore = c;
    model_->cellChanged(row_, col_);
}

void MSFlexGrid::SetSelectionMode(int m)
{
    selectionMode_ = m;
    // This governs what the user selects; syncView() widens the selections the program makes.
    view_->setSelectionBehavior(m == flexSelectionByRow ? QAbstractItemView::SelectRows
                                : m == flexSelectionByColumn ? QAbstractItemView::SelectColumns
                                                             : QAbstractItemView::SelectItems);
    syncView();
}

void MSFlexGrid::SetRowHeightMin(double twips)
{
    if (twips < 0)
        vb::raise(380, QStringLiteral("Invalid property value"));
    rowHeightMin_ = twips;
    const int fontHeight = view_->fontMetrics().height() + 4;
    // Sets the height of rows given none of their own, not a lower limit. Zero goes back to the
    // font's height plus 4, and a tiny value still gives 1 pixel.
    view_->verticalHeader()->setDefaultSectionSize(twips > 0 ? std::max(twipsToPixels(twips), 1) : fontHeight);
}

std::int32_t MSFlexGrid::RowData(int row) const
{
    checkCell(row, 0);
    // For a source row the value is the source's own key, which SetRowData() refuses to change.
    return isSourceRow(row) ? source_->RowKey(row - fixedRows_) : rowData_[static_cast<size_t>(row)];
}

void MSFlexGrid::SetRowData(int row, std::int32_t value)
{
    checkCell(row, 0);
    requireOwnRow(row);
    rowData_[static_cast<size_t>(row)] = value;
}

// Binds a source or, given null, goes back to the grid's own rows. The old source's listener is
// removed first, for it would go on changing rows_ here.
void MSFlexGrid::SetDataSource(std::shared_ptr<GridDataSource> source)
{
    if (source_)
        source_->SetCountListener({});
    ++quiet_;
    model_->reset([&] {
        source_ = std::move(source);
        // With one fixed row, a source of 50 rows leaves 1 row stored and makes rows_ 51; without
        // a source 2 rows are stored.
        const int stored = source_ ? fixedRows_ : std::max(fixedRows_ + 1, 1);
        // Cutting to the fixed rows first drops the old data rows, so the row added for an unbound
        // grid is blank.
        cells_.resize(static_cast<size_t>(fixedRows_));
        rowData_.resize(static_cast<size_t>(fixedRows_));
        // Back to rows of its own: one empty row under the fixed ones.
        cells_.resize(static_cast<size_t>(stored), std::vector<Cell>(static_cast<size_t>(cols_)));
        rowData_.resize(static_cast<size_t>(stored), 0);
        rows_ = source_ ? fixedRows_ + source_->RowCount() : stored;
    });
    // Set after the reset, when rows_ agrees with the source's count, from which the next change
    // starts.
    if (source_)
        source_->SetCountListener([this](int oldCount, int newCount) { sourceCountChanged(oldCount, newCount); });
    // The first data row is current, as after a data binding; with none, the last fixed row.
    row_ = rowSel_ = rows_ > fixedRows_ ? fixedRows_ : std::max(0, rows_ - 1);
    col_ = colSel_ = std::clamp(col_, std::min(fixedCols_, std::max(0, cols_ - 1)), std::max(0, cols_ - 1));
    refreshHeaders();
    applyColumnWidths();
    --quiet_;
    syncView();
}

// Rows come and go at the end only. The counts are of data rows, which are model rows too, so no
// offset is needed: 10 growing to 13 inserts model rows 10 to 12. A current row that still exists
// is kept.
void MSFlexGrid::sourceCountChanged(int oldCount, int newCount)
{
    ++quiet_;
    if (newCount > oldCount)
        model_->insertRows(oldCount, newCount - 1, [&] { rows_ = fixedRows_ + newCount; });
    else
        model_->removeRows(newCount, oldCount - 1, [&] { rows_ = fixedRows_ + newCount; });
    if (row_ >= rows_)
        row_ = std::max(0, rows_ - 1);
    rowSel_ = std::clamp(rowSel_, 0, std::max(0, rows_ - 1));
    --quiet_;
    syncView();
}

void MSFlexGrid::SetRedraw(bool b)
{
    // Only painting stops; the model and the current cell go on changing.
    redraw_ = b;
    view_->setUpdatesEnabled(b);
}

} // namespace forms
