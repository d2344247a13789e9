// The list controls: ComboBox and ListBox, with their shared behaviour.
#include "platform/forms/controls.h"
#include "platform/forms/handlererrors.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/fonts.h"
#include "platform/forms/form.h"
#include "platform/vb/error.h"
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCollator>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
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

ListBox::ListBox(Form *form, const QString &name, int index, QWidget *parent)
    : ListControl(form, Kind::ListBox, name, index)
{
    auto *l = new QListWidget(parent);
    l->setUniformItemSizes(true);
    setWidget(l);
    QObject::connect(l, &QListWidget::currentRowChanged, l, [this](int row) {
        FromToolkit entered;
        if (!quiet_ && row >= 0 && multiSelect_ == vbMultiSelectNone)
            fireClick();
    });
    QObject::connect(l, &QListWidget::itemSelectionChanged, l, [this] {
        FromToolkit entered;
        if (!quiet_ && multiSelect_ != vbMultiSelectNone)
            fireClick();
    });
    QObject::connect(l, &QListWidget::itemDoubleClicked, l, [this] { FromToolkit entered; fireDblClick(); });
}

static QListWidget *listw(QWidget *w) { return static_cast<QListWidget *>(w); }

QString ListBox::Text() const
{
    const int i = ListIndex();
    return i >= 0 ? List(i) : QString();
}

void ListBox::AddItem(const QString &text, int index)
{
    QListWidget *l = listw(widget_);
    if (index > l->count() || index < -1)
        vb::raise(err::InvalidProcedureCall, QStringLiteral("Invalid procedure call or argument"));
    const int pos = index >= 0 ? index : sorted_ ? sortedPosition(text) : l->count();
    const int before = l->currentRow();
    ++quiet_;
    l->insertItem(pos, text);
    if (before < 0 && l->currentRow() >= 0)
        l->setCurrentRow(-1);
    --quiet_;
    newIndex_ = pos;
}

void ListBox::RemoveItem(int index)
{
    QListWidget *l = listw(widget_);
    if (index < 0 || index >= l->count())
        vb::raise(err::InvalidProcedureCall, QStringLiteral("Invalid procedure call or argument"));
    const int before = l->currentRow();
    ++quiet_;
    delete l->takeItem(index);
    if (index == before) {
        l->setCurrentRow(-1);
        if (multiSelect_ == vbMultiSelectNone)
            l->clearSelection();
    }
    --quiet_;
    newIndex_ = -1;
}

void ListBox::Clear()
{
    ++quiet_;
    listw(widget_)->clear();
    --quiet_;
    newIndex_ = -1;
}

int ListBox::ListCount() const { return listw(widget_)->count(); }

QString ListBox::List(int index) const
{
    QListWidget *l = listw(widget_);
    return index >= 0 && index < l->count() ? l->item(index)->text() : QString();
}

void ListBox::SetList(int index, const QString &text)
{
    checkIndex(index);
    listw(widget_)->item(index)->setText(text);
}

int ListBox::ListIndex() const { return listw(widget_)->currentRow(); }

void ListBox::SetListIndex(int index)
{
    QListWidget *l = listw(widget_);
    if (index < -1 || index >= l->count())
        vb::raise(380, QStringLiteral("Invalid property value"));
    if (index == l->currentRow())
        return;
    if (index == -1) {
        ++quiet_;
        l->setCurrentRow(-1);
        if (multiSelect_ == vbMultiSelectNone)
            l->clearSelection();
        --quiet_;
        return;
    }
    if (multiSelect_ == vbMultiSelectNone) {
        l->setCurrentRow(index);
    } else {
        ++quiet_;
        l->setCurrentRow(index, QItemSelectionModel::NoUpdate);
        --quiet_;
        fireClick();
    }
}

long ListBox::ItemData(int index) const
{
    checkIndex(index);
    return static_cast<long>(listw(widget_)->item(index)->data(Qt::UserRole).toLongLong());
}

void ListBox::SetItemData(int index, long data)
{
    checkIndex(index);
    listw(widget_)->item(index)->setData(Qt::UserRole, QVariant::fromValue<qlonglong>(data));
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
    return listw(widget_)->item(index)->isSelected();
}

void ListBox::SetSelected(int index, bool on)
{
    checkIndex(index);
    QListWidget *l = listw(widget_);
    if (multiSelect_ == vbMultiSelectNone) {
        if (on)
            SetListIndex(index);
        else if (index == l->currentRow())
            SetListIndex(-1);
        return;
    }
    l->item(index)->setSelected(on);
}

int ListBox::SelCount() const { return static_cast<int>(listw(widget_)->selectedItems().size()); }

int ListBox::TopIndex() const
{
    QListWidget *l = listw(widget_);
    const QModelIndex i = l->indexAt(QPoint(1, 1));
    return i.isValid() ? i.row() : (l->count() ? 0 : -1);
}

void ListBox::SetTopIndex(int index)
{
    checkIndex(index);
    QListWidget *l = listw(widget_);
    l->scrollToItem(l->item(index), QAbstractItemView::PositionAtTop);
}

void ListBox::copyDesignFrom(const Control &other)
{
    auto &o = static_cast<const ListBox &>(other);
    Control::copyDesignFrom(other);
    sorted_ = o.sorted_;
    SetMultiSelect(o.multiSelect_);
}

} // namespace forms
