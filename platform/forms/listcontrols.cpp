// The list controls: ComboBox and ListBox, with their shared behaviour.
#include "platform/forms/controls.h"
#include "platform/forms/handlererrors.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/fonts.h"
#include "platform/forms/form.h"
#include "platform/forms/gridsource.h"
#include "platform/vb/error.h"
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCollator>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QAbstractListModel>
#include <QItemSelectionModel>
#include <QListView>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOption>
#include <qdrawutil.h>
#include <QTimer>
#include <QValidator>
#include <cmath>


namespace forms {

[[noreturn]] static void notSupportedByList()
{
    vb::raise(err::NotSupported, QStringLiteral("Object doesn't support this property or method"));
}

// ---- ListControl -----------------------------------------------------------------------------

int ListControl::sortedPosition(const QString &text) const
{
    static QCollator collator = [] {
        QCollator c{QLocale(QLocale::Polish, QLocale::Poland)};
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    int lo = 0, hi = ListCount();
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (collator.compare(List(mid), text) <= 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

void ListControl::checkIndex(int index) const
{
    if (index < 0 || index >= ListCount())
        vb::raise(381, QStringLiteral("Invalid property array index"));
}

// ---- ComboBox --------------------------------------------------------------------------------

namespace {
// A locked combo neither drops down nor changes its choice from the keyboard or the wheel.
class ComboW : public QComboBox {
public:
    ComboW(const ComboBox *owner, QWidget *parent) : QComboBox(parent), owner_(owner) {}
    void showPopup() override
    {
        if (!owner_->Locked())
            QComboBox::showPopup();
    }

protected:
    void keyPressEvent(QKeyEvent *e) override
    {
        if (owner_->Locked() && !isEditable())
            return;
        QComboBox::keyPressEvent(e);
    }
    void wheelEvent(QWheelEvent *e) override
    {
        if (!owner_->Locked())
            QComboBox::wheelEvent(e);
    }

private:
    const ComboBox *owner_;
};
} // namespace

ComboBox::ComboBox(Form *form, const QString &name, int index, QWidget *parent)
    : ListControl(form, Kind::ComboBox, name, index)
{
    auto *c = new ComboW(this, parent);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setCompleter(nullptr);
    c->setMaxVisibleItems(8);
    setWidget(c);
    QObject::connect(c, &QComboBox::currentIndexChanged, c, [this](int i) {
        FromToolkit entered;
        if (!quiet_ && i >= 0)
            fireClick();
    });
    SetStyle(vbComboDropdown);
}

static QComboBox *combo(QWidget *w) { return static_cast<QComboBox *>(w); }

void ComboBox::SetStyle(int s)
{
    style_ = s == vbComboDropdownList ? vbComboDropdownList : vbComboDropdown;
    QComboBox *c = combo(widget_);
    ++quiet_;
    const int keep = c->currentIndex();
    c->setEditable(style_ != vbComboDropdownList);
    if (c->isEditable()) {
        c->setCompleter(nullptr);
        c->lineEdit()->setMaxLength(maxLength_ > 0 ? maxLength_ : 32767);
        c->lineEdit()->setReadOnly(locked_);
        if (hooked_ != c->lineEdit()) {
            hooked_ = c->lineEdit();
            QObject::connect(hooked_, &QLineEdit::textEdited, c, [this] { FromToolkit entered; fireChange(); });
        }
    } else {
        hooked_ = nullptr;
    }
    c->setCurrentIndex(keep);
    --quiet_;
}

QString ComboBox::Text() const { return combo(widget_)->currentText(); }

void ComboBox::SetText(const QString &t)
{
    QComboBox *c = combo(widget_);
    if (style_ == vbComboDropdownList) {
        for (int i = 0; i < c->count(); ++i)
            if (c->itemText(i).compare(t, Qt::CaseInsensitive) == 0) {
                SetListIndex(i);
                return;
            }
        vb::raise(err::PropertyReadOnly, QStringLiteral("'Text' property is read-only"));
    }
    if (c->currentText() == t)
        return;
    c->setEditText(t);
    fireChange();
}

void ComboBox::AddItem(const QString &text, int index)
{
    QComboBox *c = combo(widget_);
    if (index > c->count() || index < -1)
        vb::raise(err::InvalidProcedureCall, QStringLiteral("Invalid procedure call or argument"));
    const int pos = index >= 0 ? index : sorted_ ? sortedPosition(text) : c->count();
    const int before = c->currentIndex();
    const QString edit = c->currentText();
    ++quiet_;
    c->insertItem(pos, text);
    // Adding items never chooses one, and the typed text stays.
    if (before < 0 && c->currentIndex() != -1)
        c->setCurrentIndex(-1);
    if (c->isEditable() && c->currentText() != edit)
        c->setEditText(edit);
    --quiet_;
    newIndex_ = pos;
}

void ComboBox::RemoveItem(int index)
{
    QComboBox *c = combo(widget_);
    if (index < 0 || index >= c->count())
        vb::raise(err::InvalidProcedureCall, QStringLiteral("Invalid procedure call or argument"));
    const int before = c->currentIndex();
    const QString edit = c->currentText();
    ++quiet_;
    c->removeItem(index);
    if (index == before) {
        c->setCurrentIndex(-1);
        if (c->isEditable())
            c->setEditText(edit);
    }
    --quiet_;
    newIndex_ = -1;
}

void ComboBox::Clear()
{
    QComboBox *c = combo(widget_);
    ++quiet_;
    c->clear();
    if (c->isEditable())
        c->clearEditText();
    --quiet_;
    newIndex_ = -1;
}

int ComboBox::ListCount() const { return combo(widget_)->count(); }

QString ComboBox::List(int index) const
{
    QComboBox *c = combo(widget_);
    return index >= 0 && index < c->count() ? c->itemText(index) : QString();
}

void ComboBox::SetList(int index, const QString &text)
{
    checkIndex(index);
    combo(widget_)->setItemText(index, text);
}

int ComboBox::ListIndex() const { return combo(widget_)->currentIndex(); }

void ComboBox::SetListIndex(int index)
{
    QComboBox *c = combo(widget_);
    if (index < -1 || index >= c->count())
        vb::raise(380, QStringLiteral("Invalid property value"));
    if (index == c->currentIndex())
        return;
    if (index == -1) {
        ++quiet_;
        c->setCurrentIndex(-1);
        --quiet_;
        return;
    }
    c->setCurrentIndex(index);
}

static long ItemDataOf(QComboBox *c, int i) { return static_cast<long>(c->itemData(i, Qt::UserRole).toLongLong()); }

long ComboBox::ItemData(int index) const
{
    checkIndex(index);
    return ItemDataOf(combo(widget_), index);
}

void ComboBox::SetItemData(int index, long data)
{
    checkIndex(index);
    combo(widget_)->setItemData(index, QVariant::fromValue<qlonglong>(data), Qt::UserRole);
}

void ComboBox::SetLocked(bool b)
{
    locked_ = b;
    if (QLineEdit *e = combo(widget_)->lineEdit())
        e->setReadOnly(b);
}

static QLineEdit *editOf(QWidget *w)
{
    QLineEdit *e = combo(w)->lineEdit();
    if (!e)
        notSupportedByList();
    return e;
}

int ComboBox::SelStart() const
{
    QLineEdit *e = editOf(widget_);
    return e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
}
void ComboBox::SetSelStart(int s) { editOf(widget_)->setCursorPosition(std::max(0, s)); }
int ComboBox::SelLength() const { return static_cast<int>(editOf(widget_)->selectedText().size()); }
void ComboBox::SetSelLength(int n)
{
    QLineEdit *e = editOf(widget_);
    const int start = SelStart();
    n = std::clamp(n, 0, static_cast<int>(e->text().size()) - start);
    if (n == 0)
        e->setCursorPosition(start);
    else
        e->setSelection(start, n);
}

void ComboBox::SetMaxLength(int n)
{
    maxLength_ = std::max(0, n);
    if (QLineEdit *e = combo(widget_)->lineEdit())
        e->setMaxLength(maxLength_ > 0 ? maxLength_ : 32767);
}

void ComboBox::copyDesignFrom(const Control &other)
{
    auto &o = static_cast<const ComboBox &>(other);
    Control::copyDesignFrom(other);
    sorted_ = o.sorted_;
    SetMaxLength(o.maxLength_);
    SetStyle(o.style_);
    SetLocked(o.locked_);
}

// ---- ListBox ---------------------------------------------------------------------------------

namespace detail {
// The lines of a list box: its own items, or the first column of a source's rows.
class ListBoxModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;
    // The list's item data by row stands beside the model's roles, not in their place.
    using QAbstractListModel::itemData;
    using QAbstractListModel::setItemData;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        if (parent.isValid())
            return 0;
        return source_ ? source_->RowCount() : static_cast<int>(items_.size());
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
            return {};
        return text(index.row());
    }
    Qt::ItemFlags flags(const QModelIndex &) const override { return Qt::ItemIsEnabled | Qt::ItemIsSelectable; }

    QString text(int row) const
    {
        if (row < 0 || row >= rowCount())
            return {};
        return source_ ? source_->CellText(row, 0) : items_[static_cast<std::size_t>(row)].text;
    }
    long itemData(int row) const
    {
        return source_ ? static_cast<long>(source_->RowKey(row)) : items_[static_cast<std::size_t>(row)].data;
    }
    void setItemData(int row, long data) { items_[static_cast<std::size_t>(row)].data = data; }
    void setText(int row, const QString &text)
    {
        items_[static_cast<std::size_t>(row)].text = text;
        const QModelIndex i = index(row);
        emit dataChanged(i, i);
    }
    void insert(int row, const QString &text)
    {
        beginInsertRows(QModelIndex(), row, row);
        items_.insert(items_.begin() + row, Item{text, 0});
        endInsertRows();
    }
    void remove(int row)
    {
        beginRemoveRows(QModelIndex(), row, row);
        items_.erase(items_.begin() + row);
        endRemoveRows();
    }
    // Items of its own (none) or the source's rows.
    void reset(GridDataSource *source)
    {
        beginResetModel();
        items_.clear();
        items_.shrink_to_fit();
        source_ = source;
        endResetModel();
    }
    void countChanged(int oldCount, int newCount)
    {
        if (newCount > oldCount) {
            beginInsertRows(QModelIndex(), oldCount, newCount - 1);
            endInsertRows();
        } else if (newCount < oldCount) {
            beginRemoveRows(QModelIndex(), newCount, oldCount - 1);
            endRemoveRows();
        }
    }

private:
    struct Item {
        QString text;
        long data = 0;
    };
    std::vector<Item> items_;
    GridDataSource *source_ = nullptr;
};
} // namespace detail

ListBox::ListBox(Form *form, const QString &name, int index, QWidget *parent)
    : ListControl(form, Kind::ListBox, name, index)
{
    auto *l = new QListView(parent);
    l->setUniformItemSizes(true);
    model_ = new detail::ListBoxModel(l);
    l->setModel(model_);
    setWidget(l);
    QItemSelectionModel *selection = l->selectionModel();
    QObject::connect(selection, &QItemSelectionModel::currentRowChanged, l, [this](const QModelIndex &current) {
        FromToolkit entered;
        if (!quiet_ && current.isValid() && multiSelect_ == vbMultiSelectNone)
            fireClick();
    });
    QObject::connect(selection, &QItemSelectionModel::selectionChanged, l, [this] {
        FromToolkit entered;
        if (!quiet_ && multiSelect_ != vbMultiSelectNone)
            fireClick();
    });
    QObject::connect(l, &QAbstractItemView::doubleClicked, l, [this](const QModelIndex &i) {
        if (!i.isValid())
            return;
        FromToolkit entered;
        fireDblClick();
    });
}

static QListView *listw(QWidget *w) { return static_cast<QListView *>(w); }

// The current row set as a list widget sets it: selected with it in a single-selection list.
static void setCurrentRow(QListView *l, const QModelIndex &index)
{
    QItemSelectionModel::SelectionFlags command = QItemSelectionModel::SelectCurrent;
    if (l->selectionMode() == QAbstractItemView::SingleSelection)
        command = QItemSelectionModel::ClearAndSelect;
    else if (l->selectionMode() == QAbstractItemView::NoSelection)
        command = QItemSelectionModel::NoUpdate;
    l->selectionModel()->setCurrentIndex(index, command);
}

void ListBox::requireOwnItems() const
{
    if (source_)
        vb::raise(err::InvalidProcedureCall, QStringLiteral("Invalid procedure call or argument"));
}

void ListBox::SetDataSource(std::shared_ptr<GridDataSource> source)
{
    if (source_)
        source_->SetCountListener({});
    ++quiet_;
    QListView *l = listw(widget_);
    l->selectionModel()->clear();
    source_ = std::move(source);
    model_->reset(source_.get());
    if (source_)
        source_->SetCountListener([this](int oldCount, int newCount) {
            ++quiet_;
            model_->countChanged(oldCount, newCount);
            --quiet_;
        });
    --quiet_;
    newIndex_ = -1;
}

QString ListBox::Text() const
{
    const int i = ListIndex();
    return i >= 0 ? List(i) : QString();
}

void ListBox::AddItem(const QString &text, int index)
{
    requireOwnItems();
    QListView *l = listw(widget_);
    const int count = model_->rowCount();
    if (index > count || index < -1)
        vb::raise(err::InvalidProcedureCall, QStringLiteral("Invalid procedure call or argument"));
    const int pos = index >= 0 ? index : sorted_ ? sortedPosition(text) : count;
    const int before = ListIndex();
    ++quiet_;
    model_->insert(pos, text);
    if (before < 0 && ListIndex() >= 0)
        setCurrentRow(l, QModelIndex());
    --quiet_;
    newIndex_ = pos;
}

void ListBox::RemoveItem(int index)
{
    requireOwnItems();
    QListView *l = listw(widget_);
    if (index < 0 || index >= model_->rowCount())
        vb::raise(err::InvalidProcedureCall, QStringLiteral("Invalid procedure call or argument"));
    const int before = ListIndex();
    ++quiet_;
    model_->remove(index);
    if (index == before) {
        setCurrentRow(l, QModelIndex());
        if (multiSelect_ == vbMultiSelectNone)
            l->clearSelection();
    }
    --quiet_;
    newIndex_ = -1;
}

void ListBox::Clear()
{
    if (source_) {
        SetDataSource(nullptr);
        return;
    }
    ++quiet_;
    listw(widget_)->selectionModel()->clear();
    model_->reset(nullptr);
    --quiet_;
    newIndex_ = -1;
}

int ListBox::ListCount() const { return model_->rowCount(); }

QString ListBox::List(int index) const { return model_->text(index); }

void ListBox::SetList(int index, const QString &text)
{
    requireOwnItems();
    checkIndex(index);
    model_->setText(index, text);
}

int ListBox::ListIndex() const
{
    const QModelIndex i = listw(widget_)->selectionModel()->currentIndex();
    return i.isValid() ? i.row() : -1;
}

void ListBox::SetListIndex(int index)
{
    QListView *l = listw(widget_);
    if (index < -1 || index >= ListCount())
        vb::raise(380, QStringLiteral("Invalid property value"));
    if (index == ListIndex())
        return;
    QItemSelectionModel *selection = l->selectionModel();
    if (index == -1) {
        ++quiet_;
        setCurrentRow(l, QModelIndex());
        if (multiSelect_ == vbMultiSelectNone)
            l->clearSelection();
        --quiet_;
        return;
    }
    if (multiSelect_ == vbMultiSelectNone) {
        setCurrentRow(l, model_->index(index));
    } else {
        ++quiet_;
        selection->setCurrentIndex(model_->index(index), QItemSelectionModel::NoUpdate);
        --quiet_;
        fireClick();
    }
}

long ListBox::ItemData(int index) const
{
    checkIndex(index);
    return model_->itemData(index);
}

void ListBox::SetItemData(int index, long data)
{
    requireOwnItems();
    checkIndex(index);
    model_->setItemData(index, data);
}

void ListBox::SetMultiSelect(int m)
{
    multiSelect_ = m;
    listw(widget_)->setSelectionMode(m == vbMultiSelectSimple ? QAbstractItemView::MultiSelection
                                     : m == vbMultiSelectExtended ? QAbstractItemView::ExtendedSelection
                                                                  : QAbstractItemView::SingleSelection);
}

bool ListBox::Selected(int index) const
{
    checkIndex(index);
    return listw(widget_)->selectionModel()->isSelected(model_->index(index));
}

void ListBox::SetSelected(int index, bool on)
{
    checkIndex(index);
    if (multiSelect_ == vbMultiSelectNone) {
        if (on)
            SetListIndex(index);
        else if (index == ListIndex())
            SetListIndex(-1);
        return;
    }
    listw(widget_)->selectionModel()->select(model_->index(index), on ? QItemSelectionModel::Select : QItemSelectionModel::Deselect);
}

int ListBox::SelCount() const { return static_cast<int>(listw(widget_)->selectionModel()->selectedIndexes().size()); }

int ListBox::TopIndex() const
{
    QListView *l = listw(widget_);
    const QModelIndex i = l->indexAt(QPoint(1, 1));
    return i.isValid() ? i.row() : (ListCount() ? 0 : -1);
}

void ListBox::SetTopIndex(int index)
{
    checkIndex(index);
    listw(widget_)->scrollTo(model_->index(index), QAbstractItemView::PositionAtTop);
}

void ListBox::copyDesignFrom(const Control &other)
{
    auto &o = static_cast<const ListBox &>(other);
    Control::copyDesignFrom(other);
    sorted_ = o.sorted_;
    SetMultiSelect(o.multiSelect_);
}

} // namespace forms
