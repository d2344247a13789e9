// A form's life: made, loaded, shown (modal, or in the frame), hidden and unloaded together
// with the forms it owns; its activation, and the Qt events it turns into the form's events.
#include "platform/forms/form.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/formimpl.h"
#include "platform/forms/fonts.h"
#include "platform/forms/handlererrors.h"
#include "platform/forms/mdi.h"
#include "platform/vb/error.h"
#include <QCloseEvent>
#include <QEventLoop>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStyle>
#include <algorithm>

namespace forms {

namespace detail {

// The loaded forms in load order, not owned here. Load adds a form; unloadTree and the destructor
// take it out.
std::vector<Form *> &loadedForms()
{
    static std::vector<Form *> forms;
    return forms;
}

// A QPointer, so it turns null by itself if the active form is destroyed.
QPointer<Form> &activeForm()
{
    static QPointer<Form> f;
    return f;
}

} // namespace detail

void throwKindMismatch(const QString &name) { vb::raise(13, QStringLiteral("Type mismatch: control '%1' is of another kind").arg(name)); }

// ---- life ------------------------------------------------------------------------------------

Form::Form(const QString &name, QWidget *parent) : QWidget(parent)
{
    setObjectName(name);
    // Closing a window must not delete the form, which can be loaded and shown again.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFocusPolicy(Qt::ClickFocus);
    setFont(ProgramFont());   // the layouts' font, whatever the desktop's
    if (!parent)
        setWindowFlag(Qt::Window);
    // No title until the window gives its caption: its internal name is never the user's.
}

Form::~Form()
{
    // From here closeEvent accepts a close without starting an unload.
    dying_ = true;
    auto &forms = detail::loadedForms();
    forms.erase(std::remove(forms.begin(), forms.end(), this), forms.end());
    if (detail::activeForm() == this)
        detail::activeForm() = nullptr;
    if (QMdiSubWindow *sw = subWindow()) {
        // The link and the filter go first, so taking the widget out sends no events back to the
        // form. The form must also leave its subwindow, since Qt deletes children with their
        // parent.
        subWindowPtr_ = nullptr;
        sw->removeEventFilter(this);
        sw->setWidget(nullptr);
        setParent(nullptr);
        sw->deleteLater();
    }
    focusCtl_ = nullptr;
    widgetMap_.clear();
    // Contained controls were made after their containers and go first.
    while (!owned_.empty())
        owned_.pop_back();
}

const std::vector<Form *> &Form::Forms() { return detail::loadedForms(); }

QMdiSubWindow *Form::subWindow() const { return static_cast<QMdiSubWindow *>(subWindowPtr_.data()); }

void Form::Load()
{
    // A retired form is waiting for deleteLater and must not come back to life.
    if (loaded_ || retired_)
        return;
    // Set before Form_Load runs, so a Show or Hide called inside it does not load the form a
    // second time, and so timers started by formLoaded find it loaded.
    loaded_ = true;
    loading_ = true;
    detail::loadedForms().push_back(this);
    for (Control *c : controls_)
        c->formLoaded();
    try {
        Form_Load();
    } catch (...) {
        // A form whose Form_Load throws stays loaded and listed; only the loading mark is taken
        // back before the error goes on to the caller.
        loading_ = false;
        throw;
    }
    loading_ = false;
}

bool Form::IsShown() const
{
    if (!loaded_)
        return false;
    // isVisible would also be false when the frame around the subwindow is hidden, so inside the
    // frame only the form's and the subwindow's own hidden states count.
    if (subWindow())
        return !subWindow()->isHidden() && !isHidden();
    return isVisible();
}

void Form::placeInitialFocus()
{
    // Focus already given to a control, for example in Form_Load, is kept.
    if (focusWidget() && focusWidget() != this)
        return;
    // The control with the lowest TabIndex that can take the focus gets it when the form shows.
    for (Control *c : tabOrder_) {
        QWidget *k = c->keyWidget();
        // Show calls this before the form is visible, when isVisible would be false for every
        // control; isVisibleTo asks whether the control would show along with the form.
        if (c->TabStop() && k && k->focusPolicy() != Qt::NoFocus && k->isEnabled() && k->isVisibleTo(this)) {
            if (c->kind() == Kind::CheckBox || c->kind() == Kind::OptionButton || c->kind() == Kind::CommandButton ||
                c->kind() == Kind::TextBox || c->kind() == Kind::ComboBox || c->kind() == Kind::ListBox ||
                c->kind() == Kind::PictureBox || c->kind() == Kind::SSTab || c->kind() == Kind::TabStrip ||
                c->kind() == Kind::MSFlexGrid || c->kind() == Kind::ListView) {
                k->setFocus(Qt::OtherFocusReason);
                return;
            }
        }
    }
}

void Form::Show(int modal, Form *owner)
{
    Load();
    if (!loaded_)
        return;   // Form_Load unloaded the form again
    // An owned form is unloaded together with its owner. A later Show without an owner keeps the
    // earlier one.
    if (owner && owner != this)
        owner_ = owner;
    if (modal == vbModal) {
        if (IsShown())
            vb::raise(400, QStringLiteral("Form already displayed; can't show modally"));
        if (!placed_ && designWidth_ > 0)
            Move(designLeft_, designTop_, designWidth_, designHeight_);
        placeOverMainWindow();
        modalShown_ = true;
        placeInitialFocus();
        // In test mode the queued script takes the place of the event loop, and a form it leaves
        // open is hidden so that Show can return.
        if (Dialogs::scripted()) {
            show();
            activateWindow();
            Dialogs::runScriptedForm(*this);
            if (loaded_ && isVisible())
                Hide();
            modalShown_ = false;
            return;
        }
        setWindowModality(Qt::ApplicationModal);
        show();
        raise();
        activateWindow();
        // Show waits here until Hide or an unload reaches endModal, which quits the loop through
        // modalLoop_. The loop lives on the stack, so the pointer is cleared as soon as it ends.
        QEventLoop loop;
        modalLoop_ = &loop;
        loop.exec(QEventLoop::DialogExec);
        modalLoop_ = nullptr;
        setWindowModality(Qt::NonModal);
        modalShown_ = false;
        return;
    }
    if (mdiChild_ && MdiForm::main() && MdiForm::main() != this) {
        showInFrame();
        return;
    }
    if (!IsShown())
        placeOverMainWindow();
    placeInitialFocus();
    show();
    if (!Dialogs::scripted())   // window stacking means nothing to the test platforms
        raise();
    activateWindow();
}

// The subwindow is made at the first show and kept through Hide; unloading drops it, so the next
// show makes a new one.
void Form::showInFrame()
{
    MdiForm *frame = MdiForm::main();
    frame->Load();
    if (!frame->IsShown())
        frame->Show();
    if (!subWindow()) {
        auto *sw = new QMdiSubWindow;
        sw->setAttribute(Qt::WA_DeleteOnClose, false);
        // Read before the subwindow takes the form, which can resize it. With a frame width of 4
        // and a title of 24, a 400 x 300 form gets a subwindow of 408 x 328.
        const QSize inner = size();
        sw->setWidget(this);
        frame->area()->addSubWindow(sw);
        sw->installEventFilter(this);
        subWindowPtr_ = sw;
        applyWindowFlags();
        if (placed_) {
            sw->setGeometry(pixelsFromTwips(designLeft_, designTop_, designWidth_, designHeight_));
        } else {
            const int fw = sw->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, sw);
            const int th = sw->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, sw);
            sw->resize(inner.width() + 2 * fw, inner.height() + th + fw);
        }
        placedPx_ = sw->geometry();
        applySizeLimits();
    }
    placeInitialFocus();
    show();
    subWindow()->show();
    frame->area()->setActiveSubWindow(subWindow());
}

void Form::Hide()
{
    // Hiding a form not yet loaded loads it, and so runs Form_Load. The form stays loaded
    // afterwards, so the caller of a modal Show can still read its controls.
    Load();
    if (subWindow())
        subWindow()->hide();
    hide();
    endModal();
}

void Form::endModal()
{
    if (modalLoop_)
        modalLoop_->quit();
}

bool Form::Unload(int cause)
{
    // A call made from within the form's own unload returns true and does nothing more.
    if (!loaded_ || unloading_)
        return true;
    // Two passes: first the form and those it owns are asked, then they are unloaded. A refusal in
    // the first pass leaves all of them loaded.
    if (!queryTree(cause))
        return false;
    return unloadTree();
}

// Returns a list of its own, since unloading changes loadedForms while the callers walk through
// it.
std::vector<Form *> Form::dependents() const
{
    std::vector<Form *> out;
    for (Form *f : detail::loadedForms())
        if (f != this && f->owner_ == this)
            out.push_back(f);
    return out;
}

bool Form::queryTree(int cause)
{
    int cancel = 0;
    Form_QueryUnload(cancel, cause);
    if (cancel)
        return false;
    for (Form *d : dependents())
        if (d->loaded_ && !d->unloading_ && !d->queryTree(dependentCause()))
            return false;
    return true;
}

bool Form::unloadTree()
{
    unloading_ = true;
    // Owned forms go before their owner. If one refuses, this form stays, but those already
    // unloaded are not brought back.
    for (Form *d : dependents())
        if (d->loaded_ && !d->unloading_ && !d->unloadTree()) {
            unloading_ = false;
            return false;
        }
    int cancel = 0;
    try {
        Form_Unload(cancel);
    } catch (...) {
        // The mark must be cleared on each way out; otherwise later calls of Unload would return
        // true without unloading.
        unloading_ = false;
        throw;
    }
    if (cancel) {
        unloading_ = false;
        return false;
    }
    for (Control *c : controls_)
        c->formUnloaded();
    endModal();
    if (detail::activeForm() == this)
        detail::activeForm() = nullptr;
    focusCtl_ = nullptr;
    // Without an owner the form no longer counts among the dependents of the old one.
    owner_ = nullptr;
    detachFromMdi();
    hide();
    auto &forms = detail::loadedForms();
    forms.erase(std::remove(forms.begin(), forms.end(), this), forms.end());
    loaded_ = false;
    unloading_ = false;
    movedSinceLoad_ = false;
    if (deleteOnUnload_) {
        // Deletion waits for the event loop because a handler of this form may still be on the
        // call stack.
        retired_ = true;
        deleteLater();
    }
    return true;
}

void Form::detachFromMdi()
{
    QMdiSubWindow *sw = subWindow();
    if (!sw)
        return;
    subWindowPtr_ = nullptr;
    sizeLimited_ = false;   // the limits went with the subwindow
    sw->removeEventFilter(this);
    sw->hide();
    if (QMdiArea *area = sw->mdiArea())
        area->removeSubWindow(sw);
    sw->setWidget(nullptr);
    // Makes the form a separate window again before the subwindow is deleted, which would
    // otherwise take it along.
    setParent(nullptr, Qt::Window);
    applyWindowFlags();
    sw->deleteLater();
}

void Form::closeFromSubWindow()
{
    RunHandler([this] { Unload(vbFormControlMenu); });
}

bool Form::UnloadAll(int cause)
{
    // A copy, since unloadTree removes entries. Every form is asked before the first one is
    // unloaded.
    std::vector<Form *> all = detail::loadedForms();
    for (Form *f : all) {
        int cancel = 0;
        f->Form_QueryUnload(cancel, cause);
        if (cancel)
            return false;
    }
    // Children and plain forms first, the frames last.
    std::stable_partition(all.begin(), all.end(), [](Form *f) { return !dynamic_cast<MdiForm *>(f); });
    // Forms already unloaded as dependents of an earlier one are skipped. With frame, A and B
    // loaded in that order, the unloading order is A, B, frame.
    for (Form *f : all) {
        if (!f->loaded_)
            continue;
        f->unloading_ = false;
        if (!f->unloadTree())
            return false;
    }
    return true;
}

void Form::ZOrder(int position)
{
    QWidget *w = outerWindow();
    if (position != 0) {
        w->lower();
        return;
    }
    // Inside the frame the subwindow is what gets stacked, so raising the form itself would change
    // nothing there.
    if (subWindow()) {
        if (QMdiArea *area = subWindow()->mdiArea())
            area->setActiveSubWindow(subWindow());
        subWindow()->raise();
    } else {
        if (!Dialogs::scripted())
            raise();
        activateWindow();
    }
}

void Form::Refresh() { outerWindow()->repaint(); }

void Form::activate(Form *f)
{
    QPointer<Form> &current = detail::activeForm();
    if (current == f)
        return;
    // The new form is stored before the handlers run, so a repeated activate of it from a handler
    // returns at once. Deactivate comes before Activate, and a null form only deactivates the old
    // one.
    QPointer<Form> old = current;
    current = f;
    if (old)
        old->fireDeactivate();
    if (f)
        f->fireActivate();
}

void Form::fireActivate()
{
    if (eventsOn())
        RunHandler([this] { Form_Activate(); });
}

void Form::fireDeactivate()
{
    if (eventsOn())
        RunHandler([this] { Form_Deactivate(); });
}

void Form::fireResize()
{
    if (eventsOn())
        RunHandler([this] { Form_Resize(); });
}

// ---- Qt events -------------------------------------------------------------------------------

bool Form::event(QEvent *e)
{
    FromToolkit entered;
    // A form inside the frame is not a window of its own, so this test passes over it.
    if (e->type() == QEvent::WindowActivate && isWindow() && loaded_ && !dynamic_cast<MdiForm *>(this))
        activate(this);
    return QWidget::event(e);
}

void Form::closeEvent(QCloseEvent *e)
{
    FromToolkit entered;
    // Nothing is asked when the form is not loaded or its unload is already under way. Otherwise a
    // refused Unload ignores the close and the window stays open.
    if (dying_ || !loaded_ || unloading_) {
        e->accept();
        return;
    }
    if (RunHandler([this] { return Unload(vbFormControlMenu); }, false))
        e->accept();
    else
        e->ignore();
}

void Form::resizeEvent(QResizeEvent *e)
{
    FromToolkit entered;
    QWidget::resizeEvent(e);
    // The menu bar is placed by hand on each resize, with height 0 while it is not shown.
    if (menuBar_)
        menuBar_->setGeometry(0, 0, width(), menuBarShown_ ? menuBar_->sizeHint().height() : 0);
    layoutAligned();
    if (!isHidden())   // the first resize comes as the form shows, before it is visible
        fireResize();
}

void Form::changeEvent(QEvent *e)
{
    FromToolkit entered;
    QWidget::changeEvent(e);
    // Minimizing, maximizing and restoring count as a resize, so Form_Resize can run here as well
    // as from resizeEvent.
    if (e->type() == QEvent::WindowStateChange && isWindow())
        fireResize();
}

} // namespace forms
