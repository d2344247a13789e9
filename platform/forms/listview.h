#pragma once
// ListView stand-in in report view: column headings and rows of items with sub-items. Items and
// columns are counted from 1 as in VB's collections; SubItems(i) is the text of column i + 1.
#include "platform/forms/controls.h"
#include <memory>

class QTreeWidget;
class QTreeWidgetItem;

namespace forms {

class ListView;

class ListItem {
public:
    QString Text() const;
    void SetText(const QString &t);
    QString SubItems(int i) const;                 // 35600 outside 1 .. columns - 1
    void SetSubItems(int i, const QString &t);
    QString Tag() const { return tag_; }
    void SetTag(const QString &t) { tag_ = t; }
    QString Key() const { return key_; }
    bool Selected() const;
    void SetSelected(bool b);
    int Index() const;                             // 1-based position in the list as shown
    QTreeWidgetItem *item() const { return item_; }

private:
    friend class ListItemList;
    ListItem(ListView *lv, QTreeWidgetItem *item, const QString &key) : lv_(lv), item_(item), key_(key) {}
    ListView *lv_;
    QTreeWidgetItem *item_;
    QString key_, tag_;
};

class ColumnHeader {
public:
    enum Alignment : int { lvwColumnLeft = 0, lvwColumnRight = 1, lvwColumnCenter = 2 };
    QString Text() const;
    void SetText(const QString &t);
    double Width() const;                          // twips
    void SetWidth(double twips);
    int Alignment() const { return alignment_; }
    void SetAlignment(int a);
    int Index() const { return column_ + 1; }

private:
    friend class ColumnHeaderList;
    ColumnHeader(ListView *lv, int column) : lv_(lv), column_(column) {}
    ListView *lv_;
    int column_;
    int alignment_ = lvwColumnLeft;
};

class ColumnHeaderList {
public:
    explicit ColumnHeaderList(ListView *lv) : lv_(lv) {}
    ColumnHeader &Add(const QString &text, double widthTwips = -1, int alignment = ColumnHeader::lvwColumnLeft);
    int Count() const { return static_cast<int>(columns_.size()); }
    ColumnHeader &operator()(int index) const;     // 1-based; 35600 outside
    void Clear();

private:
    ListView *lv_;
    std::vector<std::unique_ptr<ColumnHeader>> columns_;
};

class ListItemList {
public:
    explicit ListItemList(ListView *lv) : lv_(lv) {}
    // A new item at the end, or at the 1-based position; keys must be unique (35602).
    ListItem &Add(const QString &text, const QString &key = QString(), int index = 0);
    int Count() const;
    ListItem &operator()(int index) const;         // 1-based as shown; 35600 outside
    ListItem &operator()(const QString &key) const; // 35601 when no item has the key
    void Remove(int index);
    void Clear();
    ListItem *find(QTreeWidgetItem *item) const;

private:
    ListView *lv_;
    std::vector<std::unique_ptr<ListItem>> items_;
};

class ListView : public Control {
public:
    enum SortOrderValue : int { lvwAscending = 0, lvwDescending = 1 };
    ListView(Form *form, const QString &name, int index, QWidget *parent);
    ~ListView() override;
    ColumnHeaderList &ColumnHeaders() { return headers_; }
    ListItemList &ListItems() { return items_; }
    ListItem *SelectedItem() const;                // null when none
    void SetSelectedItem(ListItem *item);
    bool Sorted() const { return sorted_; }
    void SetSorted(bool b);
    int SortKey() const { return sortKey_; }       // 0: the item text, i: sub-item i
    void SetSortKey(int k);
    int SortOrder() const { return sortOrder_; }
    void SetSortOrder(int o);
    bool MultiSelect() const;
    void SetMultiSelect(bool b);
    bool FullRowSelect() const;
    void SetFullRowSelect(bool b);
    bool GridLines() const { return gridLines_; }
    void SetGridLines(bool b);

    std::function<void(ListItem &item)> onItemClick;
    std::function<void(ColumnHeader &column)> onColumnClick;

    QTreeWidget *tree() const { return tree_; }
    void sortNow();
    bool itemLess(const QTreeWidgetItem &a, const QTreeWidgetItem &b) const;

private:
    QTreeWidget *tree_;
    ColumnHeaderList headers_;
    ListItemList items_;
    bool sorted_ = false, gridLines_ = false;
    int sortKey_ = 0, sortOrder_ = lvwAscending;
};

} // namespace forms
