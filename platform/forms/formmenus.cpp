// A form's menus: the bar and its drop-downs made from their rows.
#include "platform/forms/form.h"
#include "platform/forms/menus.h"
#include "platform/vb/error.h"
#include <QMenu>
#include <QMenuBar>
#include <algorithm>

namespace forms {

void Form::createMenus(std::initializer_list<MenuRow> rows) { createMenus(rows.begin(), static_cast<int>(rows.size())); }

// Rows come in the order they read on screen, each with its depth, and a row is known to open a
// drop-down by the deeper row after it. Levels 0, 1, 1, 2, 0 make a bar entry holding two items,
// the second with one item of its own, and then a new bar entry.
void Form::createMenus(const MenuRow *rows, int count)
{
    if (!menuBar_) {
        menuBar_ = new QMenuBar(this);
        menuBar_->setNativeMenuBar(false);
    }
    std::vector<QMenu *> parents;   // the open drop-down of each level
    for (int i = 0; i < count; ++i) {
        const MenuRow &r = rows[i];
        const QString name = QString::fromUtf8(r.name);
        const QString caption = QString::fromUtf8(r.caption ? r.caption : "");
        const bool hasItems = i + 1 < count && rows[i + 1].level > r.level;
        // The level is capped at the number of open drop-downs, so a row that jumps from 0 to 3
        // hangs at level 1, and the resize below only closes deeper ones and never adds a null
        // parent.
        const int level = std::clamp(r.level, 0, static_cast<int>(parents.size()));
        parents.resize(static_cast<size_t>(level));
        QAction *action = nullptr;
        QMenu *sub = nullptr;
        // A window list needs a drop-down even when no deeper row follows it.
        if (hasItems || r.windowList) {
            sub = new QMenu(caption, this);
            action = sub->menuAction();
            if (level == 0)
                menuBar_->addAction(action);
            else
                parents.back()->addAction(action);
            parents.push_back(sub);
        } else {
            QWidget *owner = level == 0 ? static_cast<QWidget *>(menuBar_) : parents.back();
            action = new QAction(caption, owner);
            if (level == 0)
                menuBar_->addAction(action);
            else
                parents.back()->addAction(action);
        }
        if (findControl(name, r.index))
            vb::raise(err::ControlArrayElementExists, QStringLiteral("Object already loaded: %1").arg(name));
        auto *m = new Menu(this, name, r.index, action, sub, r.windowList);
        registerControl(m);
        // Arrays are keyed by the lower-case name; a negative index means no array.
        m->attach(nullptr, -1, r.index >= 0 ? arrays_[name.toLower()].get() : nullptr);
        m->SetCaption(caption);
        if (r.shortcut && *r.shortcut)
            m->SetShortcut(QString::fromUtf8(r.shortcut));
        m->SetChecked(r.checked);
        m->SetEnabled(r.enabled);
        m->SetVisible(r.visible);
        if (level == 0)
            m->SetTag(QString());
    }
    menuBarChanged();
}

Menu *Form::menu(const QString &name, int index) const { return ctl<Menu>(name, index); }

void Form::menuBarChanged()
{
    if (!menuBar_)
        return;
    bool any = false;
    for (QAction *a : menuBar_->actions())
        any = any || a->isVisible();
    if (any == menuBarShown_ && !menuBar_->isHidden() == any)
        return;
    // clientTop() reads this flag, so it is set before anything is placed again. The loop below
    // places the unaligned controls, and layoutAligned() the aligned ones.
    menuBarShown_ = any;
    menuBar_->setVisible(any);
    menuBar_->setGeometry(0, 0, width(), any ? menuBar_->sizeHint().height() : 0);
    for (Control *c : controls_)
        if (!c->Container() && c->Align() == vbAlignNone)
            c->applyGeometry();
    layoutAligned();
}

void Form::menuItemsChanged() { menuBarChanged(); }

} // namespace forms
