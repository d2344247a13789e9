/*
 * Ties each menu control to a QAction and, for a drop-down, to its QMenu, and turns their signals
 * into the control's Click. Text, check mark and shortcut live in the action alone, while enabled
 * and visible are set both there and in the Control base. A window list is rebuilt from the
 * frame's subwindows each time its drop-down opens.
 */
#include "platform/forms/menus.h"
#include "platform/forms/handlererrors.h"
#include "platform/forms/form.h"
#include "platform/forms/mdi.h"
#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

namespace forms {

Menu::Menu(Form *form, const QString &name, int index, QAction *action, QMenu *submenu, bool windowList)
    : Control(form, Kind::Menu, name, index), action_(action), submenu_(submenu), windowList_(windowList)
{
    if (submenu_) {
        // VB raises Click on an item with a drop-down as the drop-down opens.
        QObject::connect(submenu_, &QMenu::aboutToShow, submenu_, [this] {
            FromToolkit entered;
            // Click runs before the window list is filled, so items the handler adds or removes
            // are already settled when the list goes below them.
            fireClick();
            if (windowList_)
                fillWindowList();
        });
    } else {
        QObject::connect(action_, &QAction::triggered, action_, [this] { FromToolkit entered; fireClick(); });
    }
}

QString Menu::Caption() const { return action_->isSeparator() ? QStringLiteral("-") : action_->text(); }

void Menu::SetCaption(const QString &c)
{
    // An item with a drop-down does not become a separator; there "-" stays ordinary text.
    if (!submenu_)
        action_->setSeparator(c == QLatin1String("-"));
    // A separator carries no text: some styles draw a separator's text beside its line.
    action_->setText(action_->isSeparator() ? QString() : c);
}

bool Menu::Checked() const { return action_->isChecked(); }

void Menu::SetChecked(bool b)
{
    // Only a checkable action can be checked, so this comes first. Unchecking leaves the action
    // checkable.
    if (b)
        action_->setCheckable(true);
    action_->setChecked(b);
}

void Menu::SetEnabled(bool b)
{
    Control::SetEnabled(b);
    action_->setEnabled(b);
}

void Menu::SetVisible(bool b)
{
    Control::SetVisible(b);
    action_->setVisible(b);
    form_->menuItemsChanged();
}

QString Menu::Shortcut() const { return action_->shortcut().toString(); }
void Menu::SetShortcut(const QString &keys) { action_->setShortcut(QKeySequence(keys)); }

void Menu::Click()
{
    if (Enabled())
        fireClick();
}

void Menu::fillWindowList()
{
    // Deleting a QAction also takes it out of the submenu. The old entries go even when there is
    // no frame to list.
    for (QAction *a : windowItems_)
        delete a;
    windowItems_.clear();
    MdiForm *frame = MdiForm::main();
    if (!frame)
        return;
    const auto windows = frame->area()->subWindowList(QMdiArea::CreationOrder);
    int n = 0;
    for (QMdiSubWindow *sw : windows) {
        // A window without a caption (the picture panel behind the others) is no window the
        // user goes to.
        if (sw->isHidden() || sw->windowTitle().trimmed().isEmpty())
            continue;
        // The dividing line is added once, before the first listed window, and only if the submenu
        // has other items above it.
        if (n == 0 && !submenu_->actions().isEmpty())
            windowItems_.push_back(submenu_->addSeparator());
        ++n;
        // The first window reads "&1 Title", which makes 1 its access key. The title is filled in
        // last, so a "%1" inside it is left alone.
        QAction *a = submenu_->addAction(QStringLiteral("&%1 %2").arg(n).arg(sw->windowTitle()));
        a->setCheckable(true);
        a->setChecked(sw == frame->area()->currentSubWindow());
        QObject::connect(a, &QAction::triggered, a, [frame, sw] { FromToolkit entered; frame->area()->setActiveSubWindow(sw); });
        windowItems_.push_back(a);
    }
}

void Menu::copyDesignFrom(const Control &other)
{
    Control::copyDesignFrom(other);
    SetCaption(other.Caption());
}

} // namespace forms
