#pragma once
// Stand-ins for the tabbed dialog control (SSTab, which holds controls on its pages) and the
// tab strip (TabStrip, tabs only). Tabs are counted from 0 in both; Click fires whenever the
// current tab changes, from the user or from code, and PreviousTab tells which was current.
// Controls of a page are placed in the SSTab's own coordinates (tabs included), as designed.
#include "platform/forms/controls.h"
#include <QStringList>

class QTabBar;

namespace forms {

class TabControl : public Control {
public:
    TabControl(Form *form, Kind kind, const QString &name, int index, QWidget *parent, bool pages);
    QWidget *keyWidget() const override;
    int Tab() const;
    void SetTab(int i);
    int PreviousTab() const { return previous_; }
    int Tabs() const;
    void SetTabs(int n);
    QString TabCaption(int i) const;
    void SetTabCaption(int i, const QString &caption);
    bool TabEnabled(int i) const;
    void SetTabEnabled(int i, bool b);
    bool TabVisible(int i) const;
    void SetTabVisible(int i, bool b);
    void SetTabCaptions(const QStringList &captions);   // as many tabs as captions
    void copyDesignFrom(const Control &other) override;
    void layout();

protected:
    void checkTab(int i) const;                         // raises 380 outside 0 .. Tabs - 1
    void showPage(int i);
    QTabBar *bar_;
    std::vector<QWidget *> pages_;
    bool hasPages_;
    int previous_ = 0;
    int quiet_ = 0;
};

class SSTab : public TabControl {
public:
    SSTab(Form *form, const QString &name, int index, QWidget *parent);
    QWidget *hostWidget(int page) const override;      // the page's panel; -1 or none: the current page
};

class TabStrip : public TabControl {
public:
    TabStrip(Form *form, const QString &name, int index, QWidget *parent);
    int SelectedIndex() const { return Tab() + 1; }     // the 1-based index of VB's SelectedItem
};

} // namespace forms
