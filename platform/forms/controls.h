#pragma once
// The controls of a form: the common Control (name, index, position in twips, Tag, Enabled,
// Visible, TabIndex, focus, the VB events as std::function members) and the intrinsic kinds.
//
// Controls are made from a table of rows (see ControlRow and Form::createControls); the form
// owns them. Events follow VB: setting Text fires Change, setting ListIndex fires Click, a
// check box clicks only when its value changes, an option button clicks when set on.
//
//   txtNazwa->onChange = [this] { ... };
//   txtKwota->onKeyPress = [this](int index, int &keyAscii) { ... };   // a control array
#include "platform/forms/constants.h"
#include "platform/forms/event.h"
#include "platform/vb/error.h"
#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QTimer;

namespace forms {

class Form;
class Control;
class GridDataSource;

// The kinds a control table can make.
enum class Kind : int {
    TextBox, Label, CommandButton, CheckBox, OptionButton, Frame, ComboBox, ListBox, PictureBox, Image,
    Shape, Line, Timer,
    SSTab, TabStrip, MSFlexGrid, ListView, Toolbar, StatusBar, ImageList, CommonDialog,
    Menu,
};

// One row of a control table. Positions and sizes are twips relative to the container.
// For a Line the four numbers are X1, Y1, X2, Y2. The caption is the initial Text of a text
// box or combo box, the tab captions of SSTab and TabStrip ("Dane|Adres"), the panel texts of
// a StatusBar and the column headings of a ListView, separated by "|". The container names
// a Frame, PictureBox or Toolbar ("Frame1", "Frame1(2)" for an array element) or a page of an
// SSTab ("Zakladki:1"); empty means the form. The length is a text box's or combo box's
// MaxLength and a Timer's Interval in milliseconds.
struct ControlRow {
    Kind kind;
    const char *name;
    int index = -1;            // -1: not an array element
    const char *caption = "";
    double left = 0, top = 0, width = 0, height = 0;
    int maxLength = 0;
    const char *tag = "";
    const char *container = "";
};

// The events of a control array: the same as a single control's, with the element's index first.
struct ArrayEvents {
    Event<int> onClick, onDblClick, onChange, onGotFocus, onLostFocus;   // the element's index
    Event<int, int &, int> onKeyDown, onKeyUp;                           // index, keyCode, shift
    Event<int, int &> onKeyPress;                                        // index, keyAscii
    Event<int> onTimer;
};

namespace detail {
struct ArrayData {
    QString name;
    std::map<int, Control *> elements;
    ArrayEvents events;
};
} // namespace detail

class Control {
public:
    Control(Form *form, Kind kind, const QString &name, int index);
    virtual ~Control();
    Control(const Control &) = delete;
    Control &operator=(const Control &) = delete;

    Kind kind() const { return kind_; }
    const QString &Name() const { return name_; }
    int Index() const { return index_; }                  // -1 when not in an array
    Form *Parent() const { return form_; }
    Control *Container() const { return container_; }     // null: the form itself
    int ContainerPage() const { return containerPage_; }  // the SSTab page, else -1
    QWidget *widget() const { return widget_; }           // null for Timer, ImageList, CommonDialog, Menu
    virtual QWidget *keyWidget() const { return widget_; } // the widget that takes focus and keys
    virtual QWidget *hostWidget(int page) const;           // where contained controls live; null: not a container

    // Position and size in twips, relative to the container.
    double Left() const { return left_; }
    double Top() const { return top_; }
    double Width() const { return width_; }
    double Height() const { return height_; }
    void SetLeft(double v) { Move(v, top_, width_, height_); }
    void SetTop(double v) { Move(left_, v, width_, height_); }
    void SetWidth(double v) { Move(left_, top_, v, height_); }
    void SetHeight(double v) { Move(left_, top_, width_, v); }
    virtual void Move(double left, double top, double width, double height);
    int Align() const { return align_; }
    void SetAlign(int align);

    const QString &Tag() const { return tag_; }
    void SetTag(const QString &t) { tag_ = t; }
    bool Enabled() const { return enabled_; }             // the control's own setting
    virtual void SetEnabled(bool b);
    bool Visible() const { return visible_; }             // the control's own setting
    virtual void SetVisible(bool b);
    QString ToolTipText() const;
    void SetToolTipText(const QString &t);
    long BackColor() const;
    void SetBackColor(long vbColor);
    long ForeColor() const;
    void SetForeColor(long vbColor);
    QString FontName() const;
    void SetFontName(const QString &name);
    double FontSize() const;
    void SetFontSize(double points);
    bool FontBold() const;
    void SetFontBold(bool b);
    bool FontItalic() const;
    void SetFontItalic(bool b);
    bool FontUnderline() const;
    void SetFontUnderline(bool b);

    // Tab order. Kinds without a TabIndex (Line, Shape, Image, Timer, ...) report HasTabIndex false.
    bool HasTabIndex() const;
    int TabIndex() const;
    void SetTabIndex(int i);                              // the others move up or down as in VB
    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool b) { tabStop_ = b; }
    bool CanTakeFocus() const;                            // focusable kind, enabled and visible with its containers
    void SetFocus();                                      // raises 5 when the control cannot take the focus
    bool HasFocus() const;

    // Text-bearing members; kinds without them raise 438 as VB does.
    virtual QString Text() const;
    virtual void SetText(const QString &t);
    virtual QString Caption() const;
    virtual void SetCaption(const QString &c);
    virtual int SelStart() const;
    virtual void SetSelStart(int s);
    virtual int SelLength() const;
    virtual void SetSelLength(int n);

    void Refresh();
    void ZOrder(int position = 0);                        // 0 front, 1 back

    // Events (single controls). Array elements also call their array's handlers with the index.
    // Assigning sets the window's handler; helpers attach theirs beside it (event.h).
    Event<> onClick, onDblClick, onChange, onGotFocus, onLostFocus;
    Event<int &, int> onKeyDown, onKeyUp;   // keyCode, shift
    Event<int &> onKeyPress;                // keyAscii

    // Raise an event as the control itself would (the form's own events come first where VB says so).
    void fireClick();
    void fireDblClick();
    void fireChange();
    void fireGotFocus();
    void fireLostFocus();
    void fireKeyDown(int &keyCode, int shift);
    void fireKeyPress(int &keyAscii);
    void fireKeyUp(int &keyCode, int shift);

    // Set up by the form.
    void attach(Control *container, int page, detail::ArrayData *array);
    detail::ArrayData *array() const { return array_; }
    void applyGeometry();                                  // twips to pixels on the widget
    void setGeometryFromLayout(int x, int y, int w, int h); // aligned controls, in pixels
    virtual void formLoaded() {}
    virtual void formUnloaded() {}
    virtual void copyDesignFrom(const Control &other);     // a new array element made at run time

protected:
    void setWidget(QWidget *w);
    bool eventsOn() const;
    void applyColors();
    void applyFontChange(const std::function<void(QFont &)> &change);

    Form *form_;
    QPointer<QWidget> widget_;
    detail::ArrayData *array_ = nullptr;
    Control *container_ = nullptr;

private:
    Kind kind_;
    QString name_;
    int index_;
    int containerPage_ = -1;
    double left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    int align_ = vbAlignNone;
    QString tag_;
    bool enabled_ = true, visible_ = true, tabStop_ = true;
    long backColor_ = -1, foreColor_ = -1;
};

// A control array of one kind, bound to the form's elements of one name:
//   ControlArray<TextBox> txtKwota;   ... bind(txtKwota, "txtKwota");   txtKwota[7].SetText("1");
class ControlArrayBase {
public:
    bool bound() const { return d_ != nullptr; }
    const QString &Name() const;
    int Count() const;
    int LBound() const;
    int UBound() const;
    std::vector<int> Indexes() const;
    bool Exists(int index) const;
    ArrayEvents *operator->() const;                      // txtKwota->onChange = [](int i) {...}
    ArrayEvents &events() const { return *operator->(); }
    void attach(detail::ArrayData *d) { d_ = d; }

protected:
    Control *element(int index) const;                    // raises 340 when the element does not exist
    detail::ArrayData *d_ = nullptr;
};

template <class T>
class ControlArray : public ControlArrayBase {
public:
    T &operator[](int index) const { return static_cast<T &>(*element(index)); }
};

// ---- intrinsic controls -------------------------------------------------------------------

class TextBox : public Control {
public:
    TextBox(Form *form, const QString &name, int index, QWidget *parent);
    QWidget *keyWidget() const override;
    QString Text() const override;
    void SetText(const QString &t) override;              // fires Change when the text changes
    int MaxLength() const { return maxLength_; }          // 0: no limit; limits typing, not code
    void SetMaxLength(int n);
    bool Locked() const;
    void SetLocked(bool b);
    int SelStart() const override;
    void SetSelStart(int s) override;
    int SelLength() const override;
    void SetSelLength(int n) override;
    QString SelText() const;
    void SetSelText(const QString &t);
    int Alignment() const { return alignment_; }
    void SetAlignment(int a);
    bool MultiLine() const { return multi_ != nullptr; }
    void SetMultiLine(bool b);                            // a design setting: set it before the form shows
    QString PasswordChar() const { return passwordChar_; }
    void SetPasswordChar(const QString &c);
    void copyDesignFrom(const Control &other) override;

    // Pastes the clipboard's text at the cursor as the user's Ctrl+V, Shift+Insert or the
    // context menu do: through the input filter, cut to MaxLength; nothing in a locked box.
    void Paste();
    // Text pasted into the box passes through the filter first (a box that refuses some
    // characters as they are typed refuses them when they are pasted); empty: no filter.
    // Dropping text on a box with a filter is not possible.
    void SetInputFilter(std::function<QString(const QString &)> filter);

    bool acceptsTyped(int extra) const;                   // MaxLength check of typed input

private:
    void hookSignals();
    void showContextMenu(const QPoint &pos);
    std::function<QString(const QString &)> inputFilter_;
    QLineEdit *line_ = nullptr;
    QPlainTextEdit *multi_ = nullptr;
    int maxLength_ = 0;
    int alignment_ = vbLeftJustify;
    QString passwordChar_;
    int acceptedLength_ = 0;
};

class Label : public Control {
public:
    Label(Form *form, const QString &name, int index, QWidget *parent);
    QString Caption() const override { return caption_; }
    void SetCaption(const QString &c) override;           // "&" marks an access key, "&&" is one "&"
    int Alignment() const { return alignment_; }
    void SetAlignment(int a);
    bool WordWrap() const;
    void SetWordWrap(bool b);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool b);
    int BackStyle() const { return backStyle_; }          // 0 transparent, 1 opaque
    void SetBackStyle(int s);
    int BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(int s);
    void copyDesignFrom(const Control &other) override;

private:
    QString caption_;
    int alignment_ = vbLeftJustify, backStyle_ = 1, borderStyle_ = 0;
    bool autoSize_ = false;
};

class CommandButton : public Control {
public:
    CommandButton(Form *form, const QString &name, int index, QWidget *parent);
    QString Caption() const override;
    void SetCaption(const QString &c) override;           // "&" is the access key in both worlds
    bool Default() const { return default_; }
    void SetDefault(bool b);                              // Enter anywhere on the form presses it
    bool Cancel() const { return cancel_; }
    void SetCancel(bool b);                               // Esc anywhere on the form presses it
    void SetValue(bool b);                                // True fires Click, as in code
    void Click();                                         // the user's click: nothing when disabled
    void copyDesignFrom(const Control &other) override;
    // The button whose Click handler runs now (the innermost one), or null.
    static CommandButton *Clicking();

private:
    void clicked();
    bool default_ = false, cancel_ = false;
};

class CheckBox : public Control {
public:
    CheckBox(Form *form, const QString &name, int index, QWidget *parent);
    QString Caption() const override;
    void SetCaption(const QString &c) override;
    int Value() const;                                    // vbUnchecked, vbChecked, vbGrayed
    void SetValue(int v);                                 // Click only when the value changes
    void copyDesignFrom(const Control &other) override;
};

class OptionButton : public Control {
public:
    OptionButton(Form *form, const QString &name, int index, QWidget *parent);
    QString Caption() const override;
    void SetCaption(const QString &c) override;
    bool Value() const;
    void SetValue(bool on);                               // True fires Click; the others of the container go off
    void copyDesignFrom(const Control &other) override;
};

// Where a frame draws its caption: on its line, near its left edge.
QRect FrameCaptionRect(const QGroupBox &box);

class Frame : public Control {
public:
    Frame(Form *form, const QString &name, int index, QWidget *parent);
    QWidget *hostWidget(int page) const override;
    QString Caption() const override;
    void SetCaption(const QString &c) override;
    void copyDesignFrom(const Control &other) override;
};

// Shared list behaviour of ComboBox and ListBox.
class ListControl : public Control {
public:
    using Control::Control;
    virtual void AddItem(const QString &text, int index = -1) = 0;
    virtual void RemoveItem(int index) = 0;
    virtual void Clear() = 0;
    virtual int ListCount() const = 0;
    virtual QString List(int index) const = 0;
    virtual void SetList(int index, const QString &text) = 0;
    virtual int ListIndex() const = 0;
    virtual void SetListIndex(int index) = 0;
    virtual long ItemData(int index) const = 0;
    virtual void SetItemData(int index, long data) = 0;
    int NewIndex() const { return newIndex_; }            // where the last AddItem put its item; -1 after removal
    bool Sorted() const { return sorted_; }
    void SetSorted(bool b) { sorted_ = b; }

protected:
    int sortedPosition(const QString &text) const;        // Polish order, case-blind
    void checkIndex(int index) const;                     // raises 381 as VB's List does
    int newIndex_ = -1;
    bool sorted_ = false;
};

class ComboBox : public ListControl {
public:
    ComboBox(Form *form, const QString &name, int index, QWidget *parent);
    int Style() const { return style_; }
    void SetStyle(int s);                                 // vbComboDropdown (typed text allowed) or vbComboDropdownList
    QString Text() const override;
    void SetText(const QString &t) override;              // a drop-down list selects the item or raises 383
    void AddItem(const QString &text, int index = -1) override;
    void RemoveItem(int index) override;
    void Clear() override;
    int ListCount() const override;
    QString List(int index) const override;
    void SetList(int index, const QString &text) override;
    int ListIndex() const override;
    void SetListIndex(int index) override;                // fires Click when it changes to an item
    long ItemData(int index) const override;
    void SetItemData(int index, long data) override;
    bool Locked() const { return locked_; }
    void SetLocked(bool b);
    int SelStart() const override;
    void SetSelStart(int s) override;
    int SelLength() const override;
    void SetSelLength(int n) override;
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int n);
    void copyDesignFrom(const Control &other) override;

private:
    int style_ = vbComboDropdown;
    QLineEdit *hooked_ = nullptr;                         // the edit part whose typing raises Change
    bool locked_ = false;
    int maxLength_ = 0;
    int quiet_ = 0;
};

namespace detail {
class ListBoxModel;
}

// A list box holds its items, or shows the rows of a source (SetDataSource): its lines are then
// the first column of the source's rows, read as the view reaches them, and ItemData a row's
// key. Bound to a source it takes no items (AddItem, RemoveItem, SetList and SetItemData raise
// 5); Clear unbinds it.
class ListBox : public ListControl {
public:
    ListBox(Form *form, const QString &name, int index, QWidget *parent);
    void SetDataSource(std::shared_ptr<GridDataSource> source);   // null: items of its own, none yet
    GridDataSource *DataSource() const { return source_.get(); }
    QString Text() const override;                        // the text of the ListIndex item
    void AddItem(const QString &text, int index = -1) override;
    void RemoveItem(int index) override;
    void Clear() override;
    int ListCount() const override;
    QString List(int index) const override;
    void SetList(int index, const QString &text) override;
    int ListIndex() const override;
    void SetListIndex(int index) override;                // fires Click when it changes
    long ItemData(int index) const override;
    void SetItemData(int index, long data) override;
    int MultiSelect() const { return multiSelect_; }
    void SetMultiSelect(int m);
    bool Selected(int index) const;
    void SetSelected(int index, bool on);
    int SelCount() const;
    int TopIndex() const;
    void SetTopIndex(int index);
    void copyDesignFrom(const Control &other) override;

private:
    void requireOwnItems() const;
    int multiSelect_ = vbMultiSelectNone;
    int quiet_ = 0;
    detail::ListBoxModel *model_ = nullptr;
    std::shared_ptr<GridDataSource> source_;
};

// A panel that holds controls, shows a picture, and keeps what is drawn on it (AutoRedraw).
class PictureBox : public Control {
public:
    PictureBox(Form *form, const QString &name, int index, QWidget *parent);
    QWidget *hostWidget(int page) const override;
    bool LoadPicture(const QString &path);                // false, with a message, when the file can't be read
    void SetPicture(const QPixmap &p);
    QPixmap Picture() const { return picture_; }
    int BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(int s);
    // Drawing, in twips of the box; colour -1 means ForeColor. box: 0 a line, 1 a rectangle, 2 filled.
    void Line(double x1, double y1, double x2, double y2, long vbColor = -1, int box = 0);
    void Cls();
    QImage &canvas();                                     // the kept drawing; call Refresh after painting on it
    void copyDesignFrom(const Control &other) override;
    void paintOn(QWidget *w);

private:
    QPixmap picture_;
    QImage canvas_;
    int borderStyle_ = 1;
};

class Image : public Control {
public:
    Image(Form *form, const QString &name, int index, QWidget *parent);
    bool LoadPicture(const QString &path);                // false, with a message, when the file can't be read
    void SetPicture(const QPixmap &p);
    QPixmap Picture() const { return picture_; }
    bool Stretch() const { return stretch_; }
    void SetStretch(bool b);
    void copyDesignFrom(const Control &other) override;

private:
    void show();
    QPixmap picture_;
    bool stretch_ = false;
};

class Shape : public Control {
public:
    Shape(Form *form, const QString &name, int index, QWidget *parent);
    int ShapeKind() const { return shape_; }
    void SetShape(int s);
    long BorderColor() const { return borderColor_; }
    void SetBorderColor(long c);
    int BorderWidth() const { return borderWidth_; }
    void SetBorderWidth(int w);
    long FillColor() const { return fillColor_; }
    void SetFillColor(long c);
    int FillStyle() const { return fillStyle_; }          // 0 solid, 1 transparent
    void SetFillStyle(int s);
    int BackStyle() const { return backStyle_; }          // 0 transparent, 1 opaque
    void SetBackStyle(int s);
    void copyDesignFrom(const Control &other) override;
    void paintOn(QWidget *w);

private:
    int shape_ = vbShapeRectangle, borderWidth_ = 1, fillStyle_ = 1, backStyle_ = 0;
    long borderColor_ = vbBlack, fillColor_ = vbBlack;
};

class Line : public Control {
public:
    Line(Form *form, const QString &name, int index, QWidget *parent);
    double X1() const { return x1_; }
    double Y1() const { return y1_; }
    double X2() const { return x2_; }
    double Y2() const { return y2_; }
    void SetPoints(double x1, double y1, double x2, double y2);
    void Move(double left, double top, double width, double height) override;  // a table row: X1, Y1, X2, Y2
    long BorderColor() const { return borderColor_; }
    void SetBorderColor(long c);
    int BorderWidth() const { return borderWidth_; }
    void SetBorderWidth(int w);
    void copyDesignFrom(const Control &other) override;
    void paintOn(QWidget *w);

private:
    double x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
    long borderColor_ = vbBlack;
    int borderWidth_ = 1;
};

class Timer : public Control {
public:
    Timer(Form *form, const QString &name, int index);
    ~Timer() override;
    int Interval() const { return interval_; }
    void SetInterval(int ms);
    void SetEnabled(bool b) override;
    std::function<void()> onTimer;
    void fireTimer();
    void formLoaded() override;
    void formUnloaded() override;
    void copyDesignFrom(const Control &other) override;

private:
    void update();
    QTimer *timer_;
    int interval_ = 0;
};

// Pixels and twips.
int twipsToPixels(double twips);
double pixelsToTwips(int pixels);
// A VB colour number (&H00BBGGRR or a system colour &H800000nn) as a Qt colour, and back.
QColor vbColor(long c);
long toVbColor(const QColor &c);
// VB's caption of a label ("&" access key, "&&" for "&") as plain text.
QString plainCaption(const QString &caption);

} // namespace forms
