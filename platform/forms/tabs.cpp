/*
 * Builds tabbed controls from a QTabBar laid over a framed body, with one page widget per tab
 * where the control has pages. A tab change, by the user or by SetTab, arrives through the bar's
 * currentChanged signal, which shows the matching page and then fires Click. SetTabs is the one
 * place that adds or removes tabs and pages, keeping pages_[i] matched to tab i; quiet_ holds
 * Click back while it works. The current tab is read from the bar.
 */
#include "platform/forms/tabs.h"
#include "platform/forms/handlererrors.h"
#include "platform/vb/error.h"
#include <QPainter>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>

namespace forms {

namespace {
// The control's body: a tab bar along the top over a framed panel; the pages lie under the bar.
class TabW : public QWidget {
public:
    TabW(TabControl *owner, QWidget *parent) : QWidget(parent), owner_(owner) {}
    QTabBar *bar = nullptr;

protected:
    void resizeEvent(QResizeEvent *) override { owner_->layout(); }
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        QStyleOptionTabWidgetFrame opt;
        opt.initFrom(this);
        const int top = bar ? bar->height() : 0;
        // The frame starts one pixel above the bar's lower edge so that the two join: a bar 24
        // high puts the frame's top at 23.
        opt.rect = rect().adjusted(0, std::max(0, top - 1), 0, 0);
        opt.shape = QTabBar::RoundedNorth;
        style()->drawPrimitive(QStyle::PE_FrameTabWidget, &opt, &p, this);
    }

private:
    TabControl *owner_;
};
} // namespace

TabControl::TabControl(Form *form, Kind kind, const QString &name, int index, QWidget *parent, bool pages)
    : Control(form, kind, name, index), hasPages_(pages)
{
    auto *w = new TabW(this, parent);
    bar_ = new QTabBar(w);
    bar_->setDrawBase(false);
    bar_->setExpanding(false);
    bar_->setFocusPolicy(Qt::StrongFocus);
    w->bar = bar_;
    setWidget(w);
    QObject::connect(bar_, &QTabBar::currentChanged, bar_, [this](int i) {
        FromToolkit entered;
        showPage(i);
        // While SetTabs runs, the bar changes its current tab by itself; the page still follows,
        // but the program gets no Click.
        if (!quiet_)
            fireClick();
        // Set after Click, so that previous_ still holds the tab being left while the handler
        // runs.
        previous_ = i;
    });
}

QWidget *TabControl::keyWidget() const { return bar_; }

// Pages cover the whole control, including the part under the bar, so positions on a page count
// from the control's top edge and not from below the tabs. The bar must be raised afterwards or a
// page could cover it.
void TabControl::layout()
{
    QWidget *w = widget();
    const int h = bar_->sizeHint().height();
    bar_->setGeometry(0, 0, w->width(), h);
    for (QWidget *p : pages_)
        p->setGeometry(0, 0, w->width(), w->height());
    bar_->raise();
}

// With current at -1, as when the bar has no tab, every page is hidden.
void TabControl::showPage(int current)
{
    for (size_t i = 0; i < pages_.size(); ++i)
        pages_[i]->setVisible(static_cast<int>(i) == current);
    bar_->raise();
}

void TabControl::checkTab(int i) const
{
    if (i < 0 || i >= bar_->count())
        vb::raise(380, QStringLiteral("Invalid property value"));
}

int TabControl::Tab() const { return bar_->currentIndex(); }

void TabControl::SetTab(int i)
{
    checkTab(i);
    // Qt signals only a real change, so setting the tab that is already current fires no Click.
    bar_->setCurrentIndex(i);
}

int TabControl::Tabs() const { return bar_->count(); }

void TabControl::SetTabs(int n)
{
    if (n < 1)
        vb::raise(380, QStringLiteral("Invalid property value"));
    // A counter and not a flag, so nested quiet stretches would end only with the outermost one.
    ++quiet_;
    while (bar_->count() < n) {
        const int i = bar_->count();
        bar_->addTab(QStringLiteral("Tab %1").arg(i));
        if (hasPages_) {
            auto *page = new QWidget(widget());
            page->setObjectName(QStringLiteral("%1:%2").arg(Name()).arg(i));
            pages_.push_back(page);
        }
    }
    while (bar_->count() > n) {
        // Tabs go from the end, bar and page together, so the remaining indexes keep their pages.
        // Deleting a page also deletes the widgets placed on it.
        bar_->removeTab(bar_->count() - 1);
        if (hasPages_) {
            delete pages_.back();
            pages_.pop_back();
        }
    }
    --quiet_;
    // Needed even though the signal handler shows pages: the first addTab signals before its page
    // is in pages_, and new pages have no geometry yet.
    layout();
    showPage(bar_->currentIndex());
}

QString TabControl::TabCaption(int i) const
{
    checkTab(i);
    return bar_->tabText(i);
}

void TabControl::SetTabCaption(int i, const QString &caption)
{
    checkTab(i);
    bar_->setTabText(i, caption);
}

bool TabControl::TabEnabled(int i) const
{
    checkTab(i);
    return bar_->isTabEnabled(i);
}

void TabControl::SetTabEnabled(int i, bool b)
{
    checkTab(i);
    bar_->setTabEnabled(i, b);
}

bool TabControl::TabVisible(int i) const
{
    checkTab(i);
    return bar_->isTabVisible(i);
}

void TabControl::SetTabVisible(int i, bool b)
{
    checkTab(i);
    bar_->setTabVisible(i, b);
}

void TabControl::SetTabCaptions(const QStringList &captions)
{
    // An empty list still leaves one tab, since SetTabs refuses a count below 1; that tab keeps
    // the caption it had.
    SetTabs(static_cast<int>(std::max<qsizetype>(1, captions.size())));
    for (int i = 0; i < captions.size(); ++i)
        bar_->setTabText(i, captions[i]);
}

void TabControl::copyDesignFrom(const Control &other)
{
    // The cast is unchecked: other must be a TabControl.
    auto &o = static_cast<const TabControl &>(other);
    Control::copyDesignFrom(other);
    QStringList captions;
    for (int i = 0; i < o.Tabs(); ++i)
        captions << o.TabCaption(i);
    SetTabCaptions(captions);
}

SSTab::SSTab(Form *form, const QString &name, int index, QWidget *parent)
    : TabControl(form, Kind::SSTab, name, index, parent, true)
{
    SetTabs(3);   // a new tabbed dialog has three tabs
    for (int i = 0; i < 3; ++i)
        bar_->setTabText(i, QStringLiteral("Tab %1").arg(i));
}

QWidget *SSTab::hostWidget(int page) const
{
    // A page out of range means the current tab: with three tabs, both -1 and 7 give the page in
    // front. The max covers a bar without a current tab, where Tab() is -1.
    if (page < 0 || page >= static_cast<int>(pages_.size()))
        page = std::max(0, Tab());
    return pages_.empty() ? nullptr : pages_[static_cast<size_t>(page)];
}

TabStrip::TabStrip(Form *form, const QString &name, int index, QWidget *parent)
    : TabControl(form, Kind::TabStrip, name, index, parent, false)
{
    SetTabs(1);
    bar_->setTabText(0, QStringLiteral("Tab 1"));
}

} // namespace forms
