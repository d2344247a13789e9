#pragma once
// Form: a window of the programs. A form class derives from Form, makes its controls from a
// table in its constructor, binds the members it uses, and overrides the VB events it handles:
//
//   class frmPrintkopie : public forms::Form {
//   public:
//       static frmPrintkopie &Instance() { return forms::instance<frmPrintkopie>(); }
//       frmPrintkopie() : Form("frmPrintkopie") {
//           createControls({{Kind::TextBox, "txtkopie", -1, "", 840, 120, 495, 285, 2}, ...});
//           bind(txtkopie, "txtkopie");
//           cmdok->onClick = [this] { ... Hide(); };
//       }
//       forms::TextBox *txtkopie = nullptr;
//   protected:
//       void Form_Load() override { ... }
//   };
//
// A form is loaded on first use (Load runs once until it is unloaded), shown modeless or modal
// (an MDI child lives in a subwindow of the MdiForm), hidden, and unloaded with QueryUnload
// knowing the cause and able to cancel. Sizes and positions are twips, 15 to the pixel.
#include "platform/forms/controls.h"
#include <QPointer>
#include <QWidget>
#include <initializer_list>
#include <map>
#include <memory>
#include <vector>

class QEventLoop;
class QMdiSubWindow;
class QMenuBar;

namespace forms {

class Menu;
class MdiForm;

// One row of a menu table. Level 0 is an item of the menu bar, 1 an item of its drop-down,
// 2 an item of a submenu. A caption "-" is a separator. The shortcut is in Qt's notation
// ("Ctrl+N", "F5"). The window-list item lists the MDI child windows under its own items.
struct MenuRow {
    int level;
    const char *name;
    int index = -1;
    const char *caption = "";
    const char *shortcut = "";
    bool visible = true;
    bool enabled = true;
    bool checked = false;
    bool windowList = false;
};

class Form : public QWidget {
public:
    explicit Form(const QString &name = QString(), QWidget *parent = nullptr);
    ~Form() override;

    QString Name() const { return objectName(); }

    // ---- life ----
    void Load();                                   // runs Form_Load once; Show and Hide load first
    bool IsLoaded() const { return loaded_; }
    void Show(int modal = vbModeless, Form *owner = nullptr);
    void Hide();
    bool Unload(int cause = vbFormCode);           // false when QueryUnload or Unload cancelled
    bool IsShown() const;                          // loaded and visible
    void ZOrder(int position = 0);                 // 0: bring to the front (and activate)
    void Refresh();
    static const std::vector<Form *> &Forms();     // the loaded forms, in the order they were loaded
    static bool UnloadAll(int cause);              // the session ends: every loaded form, MDI frames last

    // ---- look and place ----
    QString Caption() const;
    void SetCaption(const QString &c);
    int WindowState() const;
    void SetWindowState(int state);
    double Left() const;                           // outer position and size, twips (an MDI child:
    double Top() const;                            // in the frame's client area)
    double Width() const;
    double Height() const;
    void SetLeft(double v) { Move(v, Top(), Width(), Height()); }
    void SetTop(double v) { Move(Left(), v, Width(), Height()); }
    void SetWidth(double v) { Move(Left(), Top(), v, Height()); }
    void SetHeight(double v) { Move(Left(), Top(), Width(), v); }
    void Move(double left, double top, double width, double height);
    virtual double ScaleWidth() const;             // the inner area, twips
    virtual double ScaleHeight() const;
    bool KeyPreview() const { return keyPreview_; }
    void SetKeyPreview(bool b) { keyPreview_ = b; }
    // The form's keys that helpers attach (common::SetUpWindow): they run where KeyDown and
    // KeyPress reach the form, before Form_KeyDown and Form_KeyPress, which see the key as they
    // left it and are not called for a key set to 0.
    Event<int &, int> onFormKeyDown;   // keyCode, shift
    Event<int &> onFormKeyPress;       // keyAscii
    int MousePointer() const { return mousePointer_; }
    void SetMousePointer(int p);
    long BackColor() const;
    void SetBackColor(long vbColor);
    bool Enabled() const { return isEnabled(); }
    void SetEnabled(bool b) { setEnabled(b); }
    bool MDIChild() const { return mdiChild_; }
    void SetMDIChild(bool b) { mdiChild_ = b; }    // a design setting: set it in the constructor
    int BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(int s);
    void SetControlBox(bool b);
    void SetMinButton(bool b);
    void SetMaxButton(bool b);
    void SetShowInTaskbar(bool b);

    // ---- controls ----
    void createControls(const ControlRow *rows, int count);
    void createControls(std::initializer_list<ControlRow> rows);
    Control *control(const QString &name, int index = -1) const;        // raises 730 or 340
    Control *findControl(const QString &name, int index = -1) const;    // null when missing
    template <class T> T *ctl(const QString &name, int index = -1) const;
    const std::vector<Control *> &Controls() const { return controls_; } // creation order
    Control *ActiveControl() const;
    bool SendTab(bool forward = true);             // focus to the next control in TabIndex order
    Control *LoadControl(const QString &name, int index);   // a new array element, hidden, as the lowest one
    void UnloadControl(const QString &name, int index);
    template <class T> void bind(T *&member, const QString &name) { member = ctl<T>(name); }
    template <class T> void bind(ControlArray<T> &member, const QString &name);
    detail::ArrayData *arrayData(const QString &name) const;          // raises 730 when missing

    // ---- menus ----
    void createMenus(std::initializer_list<MenuRow> rows);
    void createMenus(const MenuRow *rows, int count);
    Menu *menu(const QString &name, int index = -1) const;
    QMenuBar *menuBar() const { return menuBar_; }

    // ---- look checked by eye ----
    bool SaveImage(const QString &pngPath);        // renders the form into a PNG file

    // ---- used by the layer ----
    std::vector<Control *> tabOrder() const { return tabOrder_; }
    void setTabIndexOf(Control *c, int index);
    int tabIndexOf(const Control *c) const;
    int clientTop() const;                         // pixels taken by the menu bar
    bool eventsOn() const { return loaded_ || loading_; }
    void controlDestroyed(Control *c);
    void layoutAligned();
    QMdiSubWindow *subWindow() const;
    QWidget *outerWindow() const;                  // the subwindow of an MDI child, else the form
    void setDeleteOnUnload(bool b) { deleteOnUnload_ = b; }
    bool deleteOnUnload() const { return deleteOnUnload_; }
    bool retired() const { return retired_; }      // unloaded and waiting to be deleted
    static void activate(Form *f);                 // the active form changes: Deactivate, Activate
    void fireActivate();
    void fireDeactivate();
    void fireResize();
    void detachFromMdi();
    void closeFromSubWindow();                     // the subwindow's close box
    bool runScriptedModal();                       // test mode: a queued script plays the modal form

protected:
    // The VB events of the form. KeyDown, KeyPress and KeyUp reach the form before the control
    // when KeyPreview is on; setting the key to 0 swallows it.
    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    virtual void Form_Deactivate() {}
    virtual void Form_Resize() {}
    virtual void Form_QueryUnload(int &cancel, int unloadMode) { (void)cancel, (void)unloadMode; }
    virtual void Form_Unload(int &cancel) { (void)cancel; }
    virtual void Form_KeyDown(int &keyCode, int shift) { (void)keyCode, (void)shift; }
    virtual void Form_KeyPress(int &keyAscii) { (void)keyAscii; }
    virtual void Form_KeyUp(int &keyCode, int shift) { (void)keyCode, (void)shift; }

    // Forms that go with this one when it unloads, and the cause they are told.
    virtual std::vector<Form *> dependents() const;
    virtual int dependentCause() const { return vbFormOwner; }
    virtual void placeClient(const QRect &r) { (void)r; }   // the area left by aligned controls

    bool eventFilter(QObject *watched, QEvent *event) override;
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    friend class Control;
    friend class MdiForm;
    friend class Menu;
    Control *makeControl(const ControlRow &row);
    void registerControl(Control *c);
    void watchWidget(Control *c);
    Control *controlOf(QObject *o) const;
    bool handleKey(Control *c, QWidget *target, QKeyEvent *e);
    bool handleKeyUp(Control *c, QWidget *target, QKeyEvent *e);
    bool ownsKey() const;
    void focusIn(Control *c);
    void focusOut(Control *c);
    bool queryTree(int cause);
    bool unloadTree();
    void endModal();
    CommandButton *findButton(bool isDefault) const;
    void placeInitialFocus();
    QRect pixelsFromTwips(double l, double t, double w, double h) const;
    void applyWindowFlags();
    bool fixedSize() const;
    void liftSizeLimits();
    void applySizeLimits();
    void placeOverMainWindow();
    void showInFrame();
    QRect outerRect() const;
    void menuBarChanged();
    void menuItemsChanged();

    std::vector<std::unique_ptr<Control>> owned_;
    std::vector<Control *> controls_;
    std::vector<Control *> tabOrder_;
    std::map<QString, std::unique_ptr<detail::ArrayData>> arrays_;
    std::map<QString, Control *> byKey_;
    std::map<const QObject *, Control *> widgetMap_;
    QMenuBar *menuBar_ = nullptr;
    std::vector<Menu *> windowListMenus_;
    QPointer<QWidget> subWindowPtr_;
    QEventLoop *modalLoop_ = nullptr;
    QPointer<Form> owner_;
    Control *focusCtl_ = nullptr;
    bool loaded_ = false, loading_ = false, unloading_ = false, dying_ = false, retired_ = false;
    bool keyPreview_ = false, mdiChild_ = false, deleteOnUnload_ = false, modalShown_ = false;
    bool redelivering_ = false;
    int mousePointer_ = vbDefault;
    int borderStyle_ = vbSizable;
    bool controlBox_ = true, minButton_ = true, maxButton_ = true, showInTaskbar_ = true;
    long backColor_ = -1;
    double designLeft_ = 0, designTop_ = 0, designWidth_ = 0, designHeight_ = 0;
    bool placed_ = false, menuBarShown_ = false;
    bool movedSinceLoad_ = false, sizeLimited_ = false;
    QSize limitedSize_;   // the size a fixed window keeps
    QRect placedPx_;
};

// Raised (VbError 13) when a control is asked for as the wrong kind.
[[noreturn]] void throwKindMismatch(const QString &name);

template <class T>
T *Form::ctl(const QString &name, int index) const
{
    if (T *t = dynamic_cast<T *>(control(name, index)))
        return t;
    throwKindMismatch(name);
}

template <class T>
void Form::bind(ControlArray<T> &member, const QString &name)
{
    detail::ArrayData *d = arrayData(name);
    for (auto &[i, c] : d->elements)
        if (!dynamic_cast<T *>(c))
            throwKindMismatch(name);
    member.attach(d);
}

// The one instance of a form class, made and loaded on first use and made again after it was
// unloaded (its controls then start from their design state, as in VB):
//   static frmX &Instance() { return forms::instance<frmX>(); }
template <class T>
T &instance()
{
    static QPointer<T> p;
    if (!p || p->retired()) {
        p = new T();
        p->setDeleteOnUnload(true);
    }
    p->Load();
    return *p;
}

// Whether the instance of a form class exists and is loaded, without loading it.
template <class T>
bool instanceLoaded()
{
    for (Form *f : Form::Forms())
        if (dynamic_cast<T *>(f) && !f->retired())
            return true;
    return false;
}

// The screen: the application-wide pointer (the hourglass) and its size in twips.
namespace Screen {
int MousePointer();
void SetMousePointer(int pointer);
double Width();
double Height();
Form *ActiveForm();
Control *ActiveControl();
} // namespace Screen

// Renders any widget into a PNG file; false when it could not be written.
bool renderToPng(QWidget *widget, const QString &pngPath);

} // namespace forms
