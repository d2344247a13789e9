/*
 * Shows a short-lived hint box for the control under the mouse and opens child windows. Filters
 * installed by Attach call ShowHint, which stores the position and form name here and the text in
 * the timer's Tag. Tick shows a waiting text and empties the Tag; a tick that finds the Tag empty
 * hides the box and stops the timer. Tick relies on the timer's owner to call it.
 */
#include "common/mainframe.h"
#include "common/formhelpers.h"
#include "common/programstate.h"
#include "platform/forms/controls.h"
#include "platform/forms/mdi.h"
#include "platform/forms/menus.h"
#include "platform/vb/vbfunc.h"
#include <QEvent>
#include <QFontMetricsF>
#include <QObject>
#include <QWidget>
#include <vector>

namespace common {

namespace {

// Calls its action when the mouse enters the widget it watches.
class HintEnterFilter : public QObject {
public:
    explicit HintEnterFilter(std::function<void()> action) : action_(std::move(action)) {}
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Movement counts as well as entry, so a hint can return while the pointer stays inside
        // the widget. The event is then passed on, so the widget still handles it.
        if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove)
            action_();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> action_;
};

} // namespace

MainWindowHints::MainWindowHints(forms::MdiForm &main)
    : main_(main),
      txtpomoc_(dynamic_cast<forms::TextBox *>(main.findControl(QStringLiteral("txtpomoc")))),
      zegar_(dynamic_cast<forms::Timer *>(main.findControl(QStringLiteral("zegar")))),
      toolbar_(main.findControl(QStringLiteral("toolbar")))
{
}

MainWindowHints::~MainWindowHints()
{
    // The filters call back into this object, so they must not outlive it; deleting a QObject also
    // removes it from the widget it watches.
    for (QObject *f : filters_)
        delete f;
}

// A child window's box is found only while that window is the active one; otherwise the result is
// null and Tick waits.
forms::TextBox *MainWindowHints::box(const QString &formName) const
{
    if (formName == main_.Name())
        return txtpomoc_;
    forms::Form *active = main_.ActiveForm();
    if (!active || active->Name() != formName)
        return nullptr;
    return dynamic_cast<forms::TextBox *>(active->findControl(QStringLiteral("txtpomoc")));
}

double MainWindowHints::width(const forms::Control &on, const QString &text) const
{
    const QWidget *w = on.widget() ? on.widget() : static_cast<const QWidget *>(&main_);
    // Converts pixels to twips at 15 per pixel: a text 40 pixels wide gives 600, and the callers
    // add 100 for a box of 700.
    return QFontMetricsF(w->font()).horizontalAdvance(text) * 15.0;
}

void MainWindowHints::ShowHint(forms::Form &form, const forms::Control &control, const QString &text, std::optional<double> x)
{
    if (HelpBarShown == 0 || !zegar_ || !txtpomoc_)
        return;
    const bool onMain = &form == &main_;
    forms::TextBox *hint = onMain ? txtpomoc_ : dynamic_cast<forms::TextBox *>(form.findControl(QStringLiteral("txtpomoc")));
    if (!hint)
        return;
    if (zegar_->Tag() == text && hint->Visible())
        return;
    // For a control at top 100 with height 300 the bottom is 400, so the hint goes to 250 when x
    // is given and to 450 when it is not.
    const double bottom = control.Top() + control.Height();
    if (x) {
        left_ = double(vb::CLng(vb::Variant(*x)));
        top_ = bottom - 150;
    } else {
        left_ = control.Left() + 200;
        top_ = bottom + 50;
    }
    if (onMain)
        top_ = 380;
    form_ = form.Name();
    if (!hint->Visible()) {
        zegar_->SetTag(text);
        zegar_->SetEnabled(true);
        return;
    }
    hint->SetText(text);
    hint->Move(left_, top_, width(onMain && toolbar_ ? *toolbar_ : static_cast<const forms::Control &>(*hint), text) + 100,
               hint->Height());
    // Filling the Tag again makes the next tick show the hint rather than hide it, so it stays up
    // while the mouse keeps moving.
    zegar_->SetTag(text);
}

void MainWindowHints::Tick()
{
    if (!zegar_)
        return;
    const bool onMain = form_ == main_.Name();
    forms::TextBox *hint = box(form_);
    if (!hint)
        return;   // the hint's window is not the active one: wait
    if (zegar_->Tag().isEmpty()) {
        hint->SetVisible(false);
        zegar_->SetEnabled(false);
        return;
    }
    const QString text = zegar_->Tag();
    hint->SetText(text);
    hint->Move(left_, top_, width(onMain && toolbar_ ? *toolbar_ : static_cast<const forms::Control &>(*hint), text) + 100,
               hint->Height());
    hint->SetVisible(true);
    zegar_->SetTag(QString());
    // The shown hint lasts about 1.5 seconds, unless ShowHint refills the Tag before the next
    // tick.
    zegar_->SetInterval(1500);
}

void MainWindowHints::HideHint()
{
    if (forms::TextBox *hint = box(form_))
        hint->SetVisible(false);
    if (zegar_)
        zegar_->SetEnabled(false);
}

void MainWindowHints::Attach(forms::Form &form, forms::Control &control, const QString &text)
{
    if (!control.widget())
        return;
    // The filter keeps plain pointers, so the form and control must live for as long as the widget
    // can deliver mouse events; the text is copied.
    forms::Form *f = &form;
    forms::Control *c = &control;
    auto *filter = new HintEnterFilter([this, f, c, text] { ShowHint(*f, *c, text); });
    control.widget()->installEventFilter(filter);
    filters_.push_back(filter);
}

void MainWindowHints::HideOver(QWidget *widget)
{
    if (!widget)
        return;
    auto *filter = new HintEnterFilter([this] { HideHint(); });
    widget->installEventFilter(filter);
    filters_.push_back(filter);
}

void ShowOrActivate(forms::MdiForm &main, const std::function<void()> &closeAll, const std::function<forms::Form &()> &form)
{
    if (forms::Menu *one = main.menu(QStringLiteral("mnujednookno")); one && one->Checked() && closeAll)
        closeAll();
    // Calls the one-argument overload, not this function. The accessor runs after closeAll, so the
    // new window is not closed with the others.
    ShowOrActivate(form());
}

} // namespace common
