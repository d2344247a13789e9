#include "platform/forms/listview.h"
#include "platform/forms/handlererrors.h"
#include "platform/vb/error.h"
#include <QCollator>
#include <QHeaderView>
#include <QTreeWidget>

namespace forms {

namespace {
[[noreturn]] void listIndexOutOfBounds() { vb::raise(35600, QStringLiteral("Index out of bounds")); }

const QCollator &polishOrder()
{
    static QCollator c = [] {
        QCollator col{QLocale(QLocale::Polish, QLocale::Poland)};
        col.setCaseSensitivity(Qt::CaseInsensitive);
        return col;
    }();
    return c;
}

// Items compare by the list's sort key, in Polish order without regard to case.
class Item : public QTreeWidgetItem {
public:
    explicit Item(const ListView *lv) : lv_(lv) {}
    bool operator<(const QTreeWidgetItem &other) const override { return lv_->itemLess(*this, other); }

private:
    const ListView *lv_;
};
} // namespace

// ---- ListItem --------------------------------------------------------------------------------

QString ListItem::Text() const { return item_->text(0); }

void ListItem::SetText(const QString &t)
{
    item_->setText(0, t);
    if (lv_->Sorted())
        lv_->sortNow();
}

QString ListItem::SubItems(int i) const
{
    if (i < 1 || i >= std::max(1, lv_->tree()->columnCount()))
        listIndexOutOfBounds();
    return item_->text(i);
}

void ListItem::SetSubItems(int i, const QString &t)
{
    if (i < 1 || i >= std::max(1, lv_->tree()->columnCount()))
        listIndexOutOfBounds();
    item_->setText(i, t);
    if (lv_->Sorted() && lv_->SortKey() == i)
        lv_->sortNow();
}

bool ListItem::Selected() const { return item_->isSelected(); }

void ListItem::SetSelected(bool b)
{
    if (b && !lv_->MultiSelect())
        lv_->tree()->setCurrentItem(item_);
    item_->setSelected(b);
}

int ListItem::Index() const { return lv_->tree()->indexOfTopLevelItem(item_) + 1; }

// ---- ColumnHeader ----------------------------------------------------------------------------

QString ColumnHeader::Text() const { return lv_->tree()->headerItem()->text(column_); }
void ColumnHeader::SetText(const QString &t) { lv_->tree()->headerItem()->setText(column_, t); }
double ColumnHeader::Width() const { return pixelsToTwips(lv_->tree()->columnWidth(column_)); }
void ColumnHeader::SetWidth(double twips) { lv_->tree()->setColumnWidth(column_, twipsToPixels(twips)); }

void ColumnHeader::SetAlignment(int a)
{
    // The first column is always left-aligned, as in the original control.
    alignment_ = column_ == 0 ? lvwColumnLeft : a;
    const Qt::Alignment h = alignment_ == lvwColumnRight ? Qt::AlignRight : alignment_ == lvwColumnCenter ? Qt::AlignHCenter : Qt::AlignLeft;
    QTreeWidget *t = lv_->tree();
    t->headerItem()->setTextAlignment(column_, h | Qt::AlignVCenter);
    for (int i = 0; i < t->topLevelItemCount(); ++i)
        t->topLevelItem(i)->setTextAlignment(column_, h | Qt::AlignVCenter);
}

ColumnHeader &ColumnHeaderList::Add(const QString &text, double widthTwips, int alignment)
{
    const int column = Count();
    QTreeWidget *t = lv_->tree();
    t->setColumnCount(column + 1);
    columns_.push_back(std::unique_ptr<ColumnHeader>(new ColumnHeader(lv_, column)));
    ColumnHeader &h = *columns_.back();
    h.SetText(text);
    h.SetWidth(widthTwips >= 0 ? widthTwips : 1440);
    h.SetAlignment(alignment);
    return h;
}

ColumnHeader &ColumnHeaderList::operator()(int index) const
{
    if (index < 1 || index > Count())
        listIndexOutOfBounds();
    return *columns_[static_cast<size_t>(index - 1)];
}

void ColumnHeaderList::Clear()
{
    columns_.clear();
    lv_->tree()->setColumnCount(1);
    lv_->tree()->headerItem()->setText(0, QString());
}

// ---- ListItemList ----------------------------------------------------------------------------

ListItem &ListItemList::Add(const QString &text, const QString &key, int index)
{
    QTreeWidget *t = lv_->tree();
    if (!key.isEmpty())
        for (auto &i : items_)
            if (i->Key() == key)
                vb::raise(35602, QStringLiteral("Key is not unique in collection"));
    if (index < 0 || index > t->topLevelItemCount() + 1)
        listIndexOutOfBounds();
    auto *item = new Item(lv_);
    item->setText(0, text);
    for (int c = 1; c < t->columnCount(); ++c)
        item->setTextAlignment(c, Qt::Alignment(t->headerItem()->textAlignment(c)));
    if (lv_->Sorted()) {
        // Binary insertion keeps a sorted list sorted as it fills.
        int lo = 0, hi = t->topLevelItemCount();
        const bool desc = lv_->SortOrder() == ListView::lvwDescending;
        while (lo < hi) {
            const int mid = (lo + hi) / 2;
            const QTreeWidgetItem *m = t->topLevelItem(mid);
            const bool before = desc ? lv_->itemLess(*m, *item) : lv_->itemLess(*item, *m);
            if (before)
                hi = mid;
            else
                lo = mid + 1;
        }
        t->insertTopLevelItem(lo, item);
    } else if (index == 0) {
        t->addTopLevelItem(item);
    } else {
        t->insertTopLevelItem(index - 1, item);
    }
    items_.push_back(std::unique_ptr<ListItem>(new ListItem(lv_, item, key)));
    return *items_.back();
}

int ListItemList::Count() const { return lv_->tree()->topLevelItemCount(); }

ListItem *ListItemList::find(QTreeWidgetItem *item) const
{
    for (auto &i : items_)
        if (i->item() == item)
            return i.get();
    return nullptr;
}

ListItem &ListItemList::operator()(int index) const
{
    if (index < 1 || index > Count())
        listIndexOutOfBounds();
    return *find(lv_->tree()->topLevelItem(index - 1));
}

ListItem &ListItemList::operator()(const QString &key) const
{
    for (auto &i : items_)
        if (i->Key() == key)
            return *i;
    vb::raise(35601, QStringLiteral("Element not found"));
}

void ListItemList::Remove(int index)
{
    ListItem &li = (*this)(index);
    QTreeWidgetItem *item = li.item();
    items_.erase(std::remove_if(items_.begin(), items_.end(), [&](const auto &p) { return p.get() == &li; }), items_.end());
    delete item;
}

void ListItemList::Clear()
{
    items_.clear();
    lv_->tree()->clear();
}

// ---- ListView --------------------------------------------------------------------------------

ListView::ListView(Form *form, const QString &name, int index, QWidget *parent)
    : Control(form, Kind::ListView, name, index), headers_(this), items_(this)
{
    tree_ = new QTreeWidget(parent);
    tree_->setRootIsDecorated(false);
    tree_->setItemsExpandable(false);
    tree_->setUniformRowHeights(true);
    tree_->setAllColumnsShowFocus(true);
    tree_->setSelectionBehavior(QAbstractItemView::SelectRows);
    tree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree_->header()->setStretchLastSection(false);
    tree_->header()->setSectionsClickable(true);
    tree_->header()->setSectionsMovable(false);
    tree_->setColumnCount(1);
    tree_->headerItem()->setText(0, QString());
    setWidget(tree_);
    QObject::connect(tree_, &QTreeWidget::itemClicked, tree_, [this](QTreeWidgetItem *item) {
        FromToolkit entered;
        fireClick();
        if (ListItem *li = items_.find(item))
            if (eventsOn())
                if (auto f = onItemClick)
                    RunHandler([&] { f(*li); });
    });
    QObject::connect(tree_, &QTreeWidget::itemDoubleClicked, tree_, [this] { FromToolkit entered; fireDblClick(); });
    QObject::connect(tree_->header(), &QHeaderView::sectionClicked, tree_, [this](int section) {
        FromToolkit entered;
        if (section < headers_.Count() && eventsOn())
            if (auto f = onColumnClick)
                RunHandler([&] { f(headers_(section + 1)); });
    });
}

ListView::~ListView() = default;

ListItem *ListView::SelectedItem() const
{
    QTreeWidgetItem *cur = tree_->currentItem();
    if (!cur || !cur->isSelected()) {
        const auto sel = tree_->selectedItems();
        cur = sel.isEmpty() ? cur : sel.first();
    }
    return cur ? items_.find(cur) : nullptr;
}

void ListView::SetSelectedItem(ListItem *item)
{
    if (!item) {
        tree_->clearSelection();
        return;
    }
    tree_->setCurrentItem(item->item());
    item->item()->setSelected(true);
}

bool ListView::itemLess(const QTreeWidgetItem &a, const QTreeWidgetItem &b) const
{
    return polishOrder().compare(a.text(sortKey_), b.text(sortKey_)) < 0;
}

void ListView::sortNow()
{
    if (sorted_)
        tree_->sortItems(sortKey_, sortOrder_ == lvwDescending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void ListView::SetSorted(bool b)
{
    sorted_ = b;
    sortNow();
}

void ListView::SetSortKey(int k)
{
    sortKey_ = std::max(0, k);
    sortNow();
}

void ListView::SetSortOrder(int o)
{
    sortOrder_ = o;
    sortNow();
}

bool ListView::MultiSelect() const { return tree_->selectionMode() == QAbstractItemView::ExtendedSelection; }
void ListView::SetMultiSelect(bool b) { tree_->setSelectionMode(b ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection); }
bool ListView::FullRowSelect() const { return tree_->selectionBehavior() == QAbstractItemView::SelectRows; }
void ListView::SetFullRowSelect(bool b) { tree_->setSelectionBehavior(b ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems); }

void ListView::SetGridLines(bool b)
{
    gridLines_ = b;
    tree_->setStyleSheet(b ? QStringLiteral("QTreeView::item { border-right: 1px solid #d0d0d0; border-bottom: 1px solid #d0d0d0; }") : QString());
}

} // namespace forms
