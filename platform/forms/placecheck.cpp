#include "platform/forms/placecheck.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "platform/forms/textfit.h"
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QStringList>
#include <algorithm>

namespace forms {

namespace {

// A pixel of rounding (twips to pixels) at an edge is not a fault.
constexpr int PlaceSlack = 1;

QString placeName(const Control &c)
{
    return c.Index() >= 0 ? QStringLiteral("%1(%2)").arg(c.Name()).arg(c.Index()) : c.Name();
}

// Kinds that take a place of their own on the window.
bool takesPlace(const Control &c)
{
    switch (c.kind()) {
    case Kind::Line:
    case Kind::Shape:
    case Kind::Timer:
    case Kind::ImageList:
    case Kind::CommonDialog:
    case Kind::Menu:
        return false;
    default:
        return c.widget() && c.widget()->width() > 0 && c.widget()->height() > 0;
    }
}

// Its own Visible and that of every container it stands in.
bool placeShown(const Control &c)
{
    for (const Control *k = &c; k; k = k->Container())
        if (!k->Visible())
            return false;
    return true;
}

// What the container leaves free for the controls it holds, in the pixels of the widget the
// control lives in, and the strip a control must keep clear of (a frame's caption, the tabs).
struct PlaceArea {
    QRect free;
    QRect strip;
    QString stripName;
};

PlaceArea areaFor(const Form &form, const Control &c)
{
    const QWidget *host = c.widget()->parentWidget();
    PlaceArea a{host ? host->rect() : QRect(), QRect(), QString()};
    const Control *k = c.Container();
    if (!k) {
        if (host == &form)
            a.free.setTop(form.clientTop());
        return a;
    }
    if (k->kind() == Kind::Frame) {
        const auto *g = static_cast<const QGroupBox *>(k->widget());
        if (!plainCaption(g->title()).trimmed().isEmpty()) {
            a.strip = FrameCaptionRect(*g);
            a.stripName = placeName(*k) + QStringLiteral(" (caption)");
        }
    } else if (k->kind() == Kind::SSTab) {
        if (const QWidget *bar = k->keyWidget()) {
            a.strip = QRect(0, 0, host ? host->width() : bar->width(), bar->height());
            a.stripName = placeName(*k) + QStringLiteral(" (tabs)");
        }
    }
    return a;
}

// A surface that shows nothing but its colour (a disabled button without a caption stretched
// under the others, as the splash window has it): controls may lie on it.
bool background(const Control &c)
{
    return c.kind() == Kind::CommandButton && !c.Enabled() && c.Caption().trimmed().isEmpty();
}

// A tab strip holds no controls: the controls of its pages lie on its body, below its tabs.
bool onTabStripBody(const Control &strip, const QRect &stripRect, const QRect &other)
{
    if (strip.kind() != Kind::TabStrip)
        return false;
    const int tabs = strip.keyWidget() ? strip.keyWidget()->height() : 0;
    return stripRect.adjusted(0, tabs, 0, 0).adjusted(-PlaceSlack, -PlaceSlack, PlaceSlack, PlaceSlack).contains(other);
}

bool overlaps(const QRect &a, const QRect &b)
{
    const QRect i = a.intersected(b);
    return i.width() > PlaceSlack && i.height() > PlaceSlack;
}

// The widgets of a dialog that show something of their own; the parts of one (a combo box's
// edit line, a scroll area's bars) are its own.
bool dialogControl(const QWidget &w)
{
    return qobject_cast<const QLabel *>(&w) || qobject_cast<const QAbstractButton *>(&w) || qobject_cast<const QLineEdit *>(&w) ||
           qobject_cast<const QAbstractSpinBox *>(&w) || qobject_cast<const QComboBox *>(&w) ||
           qobject_cast<const QAbstractScrollArea *>(&w);
}

bool partOfControl(const QWidget &w, const QWidget &dialog)
{
    for (const QWidget *p = w.parentWidget(); p && p != &dialog; p = p->parentWidget())
        if (dialogControl(*p))
            return true;
    return false;
}

} // namespace

std::vector<PlaceProblem> DialogPlaceProblems(const QWidget &dialog)
{
    std::vector<PlaceProblem> out;
    std::vector<std::pair<QString, QRect>> shown;
    for (const QWidget *w : dialog.findChildren<QWidget *>()) {
        if (!w->isVisibleTo(&dialog) || w->width() <= 0 || w->height() <= 0 || !dialogControl(*w) || partOfControl(*w, dialog))
            continue;
        shown.emplace_back(DialogWidgetName(*w), QRect(w->mapTo(&dialog, QPoint(0, 0)), w->size()));
    }
    const QRect inside = dialog.rect().adjusted(-PlaceSlack, -PlaceSlack, PlaceSlack, PlaceSlack);
    for (size_t i = 0; i < shown.size(); ++i) {
        if (!inside.contains(shown[i].second))
            out.push_back({shown[i].first, QString(), shown[i].second, dialog.rect()});
        for (size_t j = i + 1; j < shown.size(); ++j)
            if (overlaps(shown[i].second, shown[j].second))
                out.push_back({shown[j].first, shown[i].first, shown[j].second, shown[i].second});
    }
    if (dialog.isWindow() && dialog.isVisible() && dialog.screen()) {
        const QRect free = dialog.screen()->availableGeometry();
        if (!free.contains(dialog.frameGeometry()))
            out.push_back({QStringLiteral("window frame"), QString(), dialog.frameGeometry(), free});
    }
    return out;
}

std::vector<PlaceProblem> PlaceProblems(const Form &form)
{
    std::vector<PlaceProblem> out;
    // The controls of each container, the containers in the order their first control was made.
    std::vector<std::pair<const QWidget *, std::vector<const Control *>>> byHost;
    for (const Control *c : form.Controls()) {
        if (!takesPlace(*c) || !placeShown(*c))
            continue;
        const QRect r = c->widget()->geometry();
        const PlaceArea a = areaFor(form, *c);
        if (!a.free.adjusted(-PlaceSlack, -PlaceSlack, PlaceSlack, PlaceSlack).contains(r))
            out.push_back({placeName(*c), QString(), r, a.free});
        else if (!a.strip.isNull() && overlaps(r, a.strip))
            out.push_back({placeName(*c), a.stripName, r, a.strip});
        const QWidget *host = c->widget()->parentWidget();
        auto it = std::find_if(byHost.begin(), byHost.end(), [host](const auto &h) { return h.first == host; });
        if (it == byHost.end())
            it = byHost.insert(byHost.end(), {host, {}});
        it->second.push_back(c);
    }
    for (const auto &[host, list] : byHost)
        for (size_t i = 0; i < list.size(); ++i)
            for (size_t j = i + 1; j < list.size(); ++j) {
                if (background(*list[i]) || background(*list[j]))
                    continue;
                const QRect ri = list[i]->widget()->geometry(), rj = list[j]->widget()->geometry();
                if (onTabStripBody(*list[i], ri, rj) || onTabStripBody(*list[j], rj, ri))
                    continue;
                if (overlaps(ri, rj))
                    out.push_back({placeName(*list[j]), placeName(*list[i]), rj, ri});
            }
    return out;
}

QString DescribePlaceProblems(const QString &formName, const std::vector<PlaceProblem> &problems)
{
    const auto text = [](const QRect &r) {
        return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    QStringList lines;
    for (const PlaceProblem &p : problems)
        lines << (p.other.isEmpty()
                      ? QStringLiteral("%1.%2 %3 lies outside its container's area %4").arg(formName, p.control, text(p.rect), text(p.area))
                      : QStringLiteral("%1.%2 %3 lies over %4 %5").arg(formName, p.control, text(p.rect), p.other, text(p.area)));
    return lines.join(u'\n');
}

} // namespace forms
