#pragma once
// Menu items of a form, made from a table of MenuRow (form.h). A menu item is a control: it
// has a name and an index (menu arrays) and is found with Form::menu or Form::ctl<Menu>.
// Click fires when the user chooses an item, and for an item with a drop-down just before the
// drop-down opens (as VB does, so that the program can update the items).
#include "platform/forms/controls.h"

class QAction;
class QMenu;

namespace forms {

class Menu : public Control {
public:
    Menu(Form *form, const QString &name, int index, QAction *action, QMenu *submenu, bool windowList);
    QString Caption() const override;
    void SetCaption(const QString &c) override;         // "-" is a separator
    bool Checked() const;
    void SetChecked(bool b);
    void SetEnabled(bool b) override;
    void SetVisible(bool b) override;
    QString Shortcut() const;
    void SetShortcut(const QString &keys);              // Qt's notation: "Ctrl+N", "F5"
    bool WindowList() const { return windowList_; }
    void Click();                                       // as if the user chose it; nothing when disabled
    QAction *action() const { return action_; }
    QMenu *submenu() const { return submenu_; }
    void copyDesignFrom(const Control &other) override;

private:
    void fillWindowList();
    QAction *action_;
    QMenu *submenu_;
    bool windowList_;
    std::vector<QAction *> windowItems_;
};

} // namespace forms
