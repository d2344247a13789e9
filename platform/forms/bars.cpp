/*
 * Builds toolbars, status bars and image lists on Qt widgets, with entries counted from 1 and keys
 * compared without regard to case. A toolbar button pairs its own record with a QAction, and
 * refreshIcon looks its picture up by number, so the image list and the button's number may be set
 * in either order. A placeholder button is a blank spacer, and a control adopted by the toolbar is
 * laid over it again when the spacer moves or is resized. Status bar panels are labels that
 * layoutPanels sets side by side, while one timer keeps the time and date panels current.
 */
#include "platform/forms/bars.h"
#include "platform/forms/handlererrors.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/form.h"
#include "platform/vb/error.h"
#include <QAction>
#include <QActionGroup>
#include <QDate>
#include <QEvent>
#include <QLabel>
#include <QTime>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace forms {

namespace {
[[noreturn]] void outOfBounds() { vb::raise(35600, QStringLiteral("Index out of bounds")); }
[[noreturn]] void noSuchKey() { vb::raise(35601, QStringLiteral("Element not found")); }

// Calls back when a watched widget moves or changes size.
class GeometryWatch : public QObject {
public:
    GeometryWatch(std::function<void()> f, QObject *parent) : QObject(parent), f_(std::move(f)) {}
    bool eventFilter(QObject *, QEvent *e) override
    {
        // Show counts as well, so that a hosted control is placed when its spacer first appears,
        // even if no move or resize follows.
        if (e->type() == QEvent::Move || e->type() == QEvent::Resize || e->type() == QEvent::Show)
            f_();
        // False lets the event go on to the widget; the watch only observes it.
        return false;
    }

private:
    std::function<void()> f_;
};
} // namespace

// ---- ImageList -------------------------------------------------------------------------------

ImageList::ImageList(Form *form, const QString &name, int index) : Control(form, Kind::ImageList, name, index) {}

int ImageList::Add(const QPixmap &picture, const QString &key)
{
    // IndexOf answers 0 for an unknown key, so any positive answer is a duplicate. Empty keys skip
    // the test, and many images may go without one.
    if (!key.isEmpty() && IndexOf(key) > 0)
        vb::raise(35602, QStringLiteral("Key is not unique in collection"));
    images_.emplace_back(key, picture);
    return Count();
}

bool ImageList::AddFile(const QString &path, const QString &key)
{
    QPixmap p;
    // An empty or unreadable path leaves the list as it was. A duplicate key is a different
    // matter: Add raises 35602 for it instead of false being returned.
    if (path.isEmpty() || !p.load(path)) {
        MsgBox(QStringLiteral("Nie można odczytać obrazu z pliku \"%1\".").arg(path), vbExclamation);
        return false;
    }
    Add(p, key);
    return true;
}

QPixmap ImageList::Picture(int index) const
{
    if (index < 1 || index > Count())
        outOfBounds();
    return images_[static_cast<size_t>(index - 1)].second;
}

QPixmap ImageList::Picture(const QString &key) const
{
    const int i = IndexOf(key);
    if (i == 0)
        noSuchKey();
    return Picture(i);
}

// A linear search that ignores case. The position becomes an index by adding 1, so a match at
// position 0 answers 1 and 0 stays free to mean "not found". An empty key finds the first image
// added without one.
int ImageList::IndexOf(const QString &key) const
{
    for (size_t i = 0; i < images_.size(); ++i)
        if (images_[i].first.compare(key, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i) + 1;
    return 0;
}

// Toolbars are not told. Their buttons keep the icons they show until refreshIcon runs again and
// finds the numbers out of range.
void ImageList::Clear() { images_.clear(); }

// ---- Toolbar ---------------------------------------------------------------------------------

int ToolButton::Index() const
{
    // The index is not stored but found by comparing addresses along the toolbar, so it follows
    // from the order in which the buttons were added.
    for (int i = 1; i <= bar_->ButtonCount(); ++i)
        if (&bar_->Buttons(i) == this)
            return i;
    return 0;
}

QString ToolButton::Caption() const { return style_ == tbrPlaceholder || style_ == tbrSeparator ? QString() : action_->text(); }

void ToolButton::SetCaption(const QString &c)
{
    if (style_ == tbrPlaceholder || style_ == tbrSeparator)
        return;
    action_->setText(c);
    // The caption decides the button's layout too: an icon-only button that is given text must
    // change to text under the icon.
    bar_->refreshIcon(*this);
}

// A QAction without a tooltip of its own answers with one made from its text, so a tooltip equal
// to the caption is reported as none.
QString ToolButton::ToolTipText() const { return action_->toolTip() == action_->text() ? QString() : action_->toolTip(); }
void ToolButton::SetToolTipText(const QString &t) { action_->setToolTip(t); }
bool ToolButton::Enabled() const { return action_->isEnabled(); }
void ToolButton::SetEnabled(bool b) { action_->setEnabled(b); }
bool ToolButton::Visible() const { return action_->isVisible(); }
void ToolButton::SetVisible(bool b) { action_->setVisible(b); }
bool ToolButton::Value() const { return action_->isChecked(); }

void ToolButton::SetValue(bool b)
{
    // Buttons that are not check or group buttons ignore the value. setChecked does not emit
    // triggered, so onButtonClick stays silent when code presses a button.
    if (action_->isCheckable())
        action_->setChecked(b);
}

void ToolButton::SetImage(int index)
{
    // Any number is accepted here. refreshIcon shows no picture for one outside the list, so it
    // may be set before the images are added.
    image_ = index;
    bar_->refreshIcon(*this);
}

void ToolButton::SetImage(const QString &key)
{
    ImageList *il = bar_->GetImageList();
    image_ = il ? il->IndexOf(key) : 0;
    // An unknown key is an error only when there is a list to look in; without a list the button
    // is simply left with no image.
    if (il && image_ == 0)
        noSuchKey();
    bar_->refreshIcon(*this);
}

double ToolButton::Left() const
{
    // A placeholder is measured by its spacer, any other button by the widget the QToolBar made
    // for its action.
    QWidget *w = spacer_ ? spacer_ : bar_->widget() ? static_cast<QToolBar *>(bar_->widget())->widgetForAction(action_) : nullptr;
    return w ? pixelsToTwips(w->x()) : 0;
}

double ToolButton::Width() const
{
    QWidget *w = spacer_ ? spacer_ : static_cast<QToolBar *>(bar_->widget())->widgetForAction(action_);
    return w ? pixelsToTwips(w->width()) : 0;
}

void ToolButton::SetWidth(double twips)
{
    // The new width makes the toolbar lay itself out again, and the spacer's resize event then
    // takes the hosted control along through placeHosted.
    if (spacer_)
        spacer_->setFixedWidth(twipsToPixels(twips));
}

Toolbar::Toolbar(Form *form, const QString &name, int index, QWidget *parent)
    : Control(form, Kind::Toolbar, name, index)
{
    bar_ = new QToolBar(parent);
    bar_->setMovable(false);
    bar_->setFloatable(false);
    bar_->setIconSize(QSize(16, 16));
    // A click on the toolbar leaves the keyboard focus in the field being edited.
    bar_->setFocusPolicy(Qt::NoFocus);
    // The widget is handed over before SetAlign, which may ask the form for a layout straight
    // away.
    setWidget(bar_);
    SetAlign(vbAlignTop);
}

Toolbar::~Toolbar()
{
    // Only the links are dropped, the hosted controls themselves are not deleted. A placeHosted
    // that comes after this loop finds nothing to move.
    for (auto &b : buttons_)
        b->hosted_ = nullptr;
    waiting_.clear();
}

// Hosted controls need the bar as their parent: placeHosted gives them the spacer's coordinates,
// which count from the bar.
QWidget *Toolbar::hostWidget(int) const { return bar_; }

ToolButton &Toolbar::AddButton(const QString &key, const QString &caption, int style, int image)
{
    // Checked before anything is made, so a duplicate key leaves the toolbar unchanged.
    if (!key.isEmpty())
        for (auto &b : buttons_)
            if (b->Key().compare(key, Qt::CaseInsensitive) == 0)
                vb::raise(35602, QStringLiteral("Key is not unique in collection"));
    QAction *a = nullptr;
    QWidget *spacer = nullptr;
    if (style == ToolButton::tbrSeparator) {
        a = bar_->addSeparator();
    } else if (style == ToolButton::tbrPlaceholder) {
        spacer = new QWidget(bar_);
        // A placeholder starts an inch wide: 1440 twips at 15 to the pixel are 96 pixels. The
        // control it hosts later replaces this width by its own.
        spacer->setFixedWidth(twipsToPixels(1440));
        a = bar_->addWidget(spacer);
    } else {
        a = bar_->addAction(caption);
        // The focus policy set on the bar does not reach the button the bar makes for the action,
        // so it is set here again.
        if (QWidget *w = bar_->widgetForAction(a))
            w->setFocusPolicy(Qt::NoFocus);
        if (style == ToolButton::tbrCheck || style == ToolButton::tbrButtonGroup)
            a->setCheckable(true);
    }
    // Each button has its own allocation, so its address holds while the vector grows. The
    // references given out by AddButton and the pointer kept by the click connection depend on
    // this.
    buttons_.push_back(std::unique_ptr<ToolButton>(new ToolButton(this, a, key, style)));
    ToolButton &b = *buttons_.back();
    b.spacer_ = spacer;
    if (spacer)
        spacer->installEventFilter(new GeometryWatch([this] { placeHosted(); }, spacer));
    // Consecutive group buttons are exclusive, one of them down at a time.
    if (style == ToolButton::tbrButtonGroup) {
        QActionGroup *group = nullptr;
        // The new button is already in the list, so its neighbour is at size - 2. With styles 2,
        // 2, 0, 2 the first two buttons share a group and the last one starts another, because the
        // plain button breaks the run.
        if (buttons_.size() > 1) {
            ToolButton &prev = *buttons_[buttons_.size() - 2];
            if (prev.style_ == ToolButton::tbrButtonGroup)
                group = prev.action_->actionGroup();
        }
        if (!group)
            group = new QActionGroup(bar_);
        group->addAction(a);
    }
    if (style != ToolButton::tbrSeparator && style != ToolButton::tbrPlaceholder) {
        ToolButton *bp = &b;
        // triggered comes from the user's action and not from SetValue. The handler is copied
        // before the call so that it may replace itself while it runs.
        QObject::connect(a, &QAction::triggered, a, [this, bp] {
            FromToolkit entered;
            if (eventsOn())
                if (auto f = onButtonClick)
                    RunHandler([&] { f(*bp); });
        });
    }
    b.image_ = image;
    refreshIcon(b);
    // Controls adopted before their placeholder existed are served in the order they came, one for
    // each new placeholder.
    if (spacer && !waiting_.empty()) {
        Control *c = waiting_.front();
        waiting_.erase(waiting_.begin());
        b.hosted_ = c;
        spacer->setFixedWidth(c->widget()->width());
        placeHosted();
    }
    return b;
}

ToolButton &Toolbar::Buttons(int index) const
{
    if (index < 1 || index > ButtonCount())
        outOfBounds();
    return *buttons_[static_cast<size_t>(index - 1)];
}

ToolButton &Toolbar::Buttons(const QString &key) const
{
    for (auto &b : buttons_)
        if (b->Key().compare(key, Qt::CaseInsensitive) == 0)
            return *b;
    noSuchKey();
}

void Toolbar::SetImageList(ImageList *images)
{
    // The list is borrowed, not owned. Every button is refreshed because its number may have been
    // set before there was a list.
    images_ = images;
    for (auto &b : buttons_)
        refreshIcon(*b);
}

void Toolbar::refreshIcon(ToolButton &b)
{
    if (b.style_ == ToolButton::tbrSeparator || b.style_ == ToolButton::tbrPlaceholder)
        return;
    // A number outside the list counts as no image: number 3 with two images shows the caption
    // alone. With a picture, an empty caption gives the icon alone, otherwise the text goes under
    // it.
    const bool hasImage = images_ && b.image_ >= 1 && b.image_ <= images_->Count();
    b.action_->setIcon(hasImage ? QIcon(images_->Picture(b.image_)) : QIcon());
    if (auto *tb = qobject_cast<QToolButton *>(bar_->widgetForAction(b.action_)))
        tb->setToolButtonStyle(!hasImage ? Qt::ToolButtonTextOnly
                               : b.action_->text().isEmpty() ? Qt::ToolButtonIconOnly
                                                             : Qt::ToolButtonTextUnderIcon);
}

// A control without a widget has nothing to lay over a spacer and is passed over. The others take
// the free placeholder that was added first, or wait for AddButton to make one.
void Toolbar::adopt(Control *c)
{
    if (!c->widget())
        return;
    for (auto &b : buttons_)
        if (b->style_ == ToolButton::tbrPlaceholder && !b->hosted_) {
            b->hosted_ = c;
            b->spacer_->setFixedWidth(c->widget()->width());
            placeHosted();
            return;
        }
    waiting_.push_back(c);
}

void Toolbar::placeHosted()
{
    for (auto &b : buttons_) {
        if (!b->hosted_ || !b->spacer_)
            continue;
        // The control takes the spacer's width but keeps its own height, centred on the spacer. A
        // spacer at y 2 and 30 high puts a control 20 high at 2 + (30 - 20) / 2 = 7.
        const QRect g = b->spacer_->geometry();
        const int h = b->hosted_->widget()->height();
        b->hosted_->setGeometryFromLayout(g.x(), g.y() + (g.height() - h) / 2, g.width(), h);
        // The spacer is a sibling of the control and could otherwise cover it.
        b->hosted_->widget()->raise();
    }
}

// ---- StatusBar -------------------------------------------------------------------------------

namespace {
// The panels are in no Qt layout, so the bar's own resize is the moment to spread them again.
class StatusW : public QWidget {
public:
    StatusW(StatusBar *owner, QWidget *parent) : QWidget(parent), owner_(owner) {}

protected:
    void resizeEvent(QResizeEvent *) override { owner_->layoutPanels(); }

private:
    StatusBar *owner_;
};
} // namespace

int Panel::Index() const
{
    const auto &all = bar_->Panels().panels_;
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i].get() == this)
            return static_cast<int>(i) + 1;
    return 0;
}

QString Panel::Text() const { return text_; }

void Panel::SetText(const QString &t)
{
    text_ = t;
    // Other styles keep the text stored without showing it; SetStyle puts it on the label when the
    // panel becomes a text panel again.
    if (style_ == sbrText)
        label_->setText(t);
    // The text affects the width of contents-sized panels alone, so the others are spared a new
    // layout.
    if (autoSize_ == sbrContents)
        bar_->layoutPanels();
}

void Panel::SetWidth(double twips)
{
    // A negative width becomes 0. For spring and contents panels this is the least width, not the
    // exact one.
    width_ = std::max(0.0, twips);
    bar_->layoutPanels();
}

void Panel::SetStyle(int s)
{
    style_ = s;
    switch (s) {
    case sbrCaps: label_->setText(QStringLiteral("CAPS")); break;
    case sbrNum: label_->setText(QStringLiteral("NUM")); break;
    case sbrIns: label_->setText(QStringLiteral("INS")); break;
    case sbrScrl: label_->setText(QStringLiteral("SCRL")); break;
    // refreshClock fills in the label at once and also starts the timer if it is not running yet.
    case sbrTime: case sbrDate: bar_->refreshClock(); break;
    default: label_->setText(text_); break;
    }
}

void Panel::SetAutoSize(int a)
{
    autoSize_ = a;
    bar_->layoutPanels();
}

void Panel::SetAlignment(int a)
{
    alignment_ = a;
    label_->setAlignment((a == sbrCenter ? Qt::AlignHCenter : a == sbrRight ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
}

void Panel::SetVisible(bool b)
{
    // The wish is kept apart from the label's own state, because Qt reports a label as not visible
    // while its window is hidden, and layoutPanels must still make room for it.
    visible_ = b;
    label_->setVisible(b);
    bar_->layoutPanels();
}

QString Panel::ToolTipText() const { return label_->toolTip(); }
void Panel::SetToolTipText(const QString &t) { label_->setToolTip(t); }

Panel &StatusBar::PanelList::Add(const QString &text, const QString &key, int style)
{
    if (!key.isEmpty())
        for (auto &p : panels_)
            if (p->Key().compare(key, Qt::CaseInsensitive) == 0)
                vb::raise(35602, QStringLiteral("Key is not unique in collection"));
    auto *label = new QLabel(bar_->widget());
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // Text that looks like markup is shown as written.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // A child made after its parent is on the screen stays hidden until it is shown explicitly.
    label->show();
    panels_.push_back(std::unique_ptr<Panel>(new Panel(bar_, label, key)));
    Panel &p = *panels_.back();
    // Text first, then style: a style with fixed wording, or the clock, may overwrite the label
    // while the text stays stored in the panel.
    p.SetText(text);
    p.SetStyle(style);
    bar_->layoutPanels();
    return p;
}

Panel &StatusBar::PanelList::operator()(int index) const
{
    if (index < 1 || index > Count())
        outOfBounds();
    return *panels_[static_cast<size_t>(index - 1)];
}

Panel &StatusBar::PanelList::operator()(const QString &key) const
{
    for (auto &p : panels_)
        if (p->Key().compare(key, Qt::CaseInsensitive) == 0)
            return *p;
    noSuchKey();
}

void StatusBar::PanelList::Clear()
{
    // A panel does not delete its label, so without this the removed panels would stay on the bar.
    // References to panels taken earlier end here.
    for (auto &p : panels_)
        delete p->label_;
    panels_.clear();
}

StatusBar::StatusBar(Form *form, const QString &name, int index, QWidget *parent)
    : Control(form, Kind::StatusBar, name, index), panels_(this), clock_(new QTimer)
{
    setWidget(new StatusW(this, parent));
    QObject::connect(clock_, &QTimer::timeout, clock_, [this] { FromToolkit entered; refreshClock(); });
    SetAlign(vbAlignBottom);
}

// The timer has no parent to delete it. It goes before the panels do, since its timeout walks
// through them.
StatusBar::~StatusBar() { delete clock_; }

void StatusBar::refreshClock()
{
    bool any = false;
    for (auto &p : panels_.panels_) {
        if (p->style_ == Panel::sbrTime)
            p->label_->setText(QTime::currentTime().toString(QStringLiteral("HH:mm"))), any = true;
        else if (p->style_ == Panel::sbrDate)
            p->label_->setText(QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy"))), any = true;
    }
    // The timer starts with the first time or date panel and then runs as long as the bar exists.
    // A bar without such panels never starts it.
    if (any && !clock_->isActive())
        clock_->start(1000);
}

// Works in two passes: the first adds up the widths that are settled and counts the springs, the
// second shares the rest among the springs and places the labels. Hidden panels take no room and
// no gap.
void StatusBar::layoutPanels()
{
    QWidget *w = widget();
    if (!w)
        return;
    const int gap = 2;
    std::vector<Panel *> shown;
    for (auto &p : panels_.panels_)
        if (p->visible_)
            shown.push_back(p.get());
    int fixed = 0, springs = 0;
    for (Panel *p : shown) {
        if (p->autoSize_ == Panel::sbrSpring)
            ++springs;
        else if (p->autoSize_ == Panel::sbrContents)
            fixed += std::max(twipsToPixels(p->width_), p->label_->sizeHint().width());
        else
            fixed += twipsToPixels(p->width_);
    }
    // There is a gap before each panel and one after the last. A bar 400 wide with three panels
    // has 400 - 2 * 4 = 392 to give; two fixed panels of 96 leave 200 for a single spring.
    const int avail = w->width() - gap * static_cast<int>(shown.size() + 1);
    const int spring = springs ? std::max(0, avail - fixed) / springs : 0;
    int x = gap;
    for (Panel *p : shown) {
        int pw = twipsToPixels(p->width_);
        if (p->autoSize_ == Panel::sbrSpring)
            pw = std::max(pw, spring);
        else if (p->autoSize_ == Panel::sbrContents)
            pw = std::max(pw, p->label_->sizeHint().width());
        p->label_->setGeometry(x, gap, pw, std::max(0, w->height() - 2 * gap));
        x += pw + gap;
    }
}

} // namespace forms
