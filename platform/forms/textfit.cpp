#include "platform/forms/textfit.h"
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/form.h"
#include "platform/forms/grid.h"
#include <QAbstractButton>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QRegularExpression>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTextLayout>
#include <QtMath>
#include <algorithm>
#include <climits>
#include <optional>

namespace forms {

namespace {

QString nameOf(const Control &c)
{
    return c.Index() >= 0 ? QStringLiteral("%1(%2)").arg(c.Name()).arg(c.Index()) : c.Name();
}

// The text a button-like widget shows, without the access-key marks.
QString shownText(const QAbstractButton *b) { return plainCaption(b->text()); }

// A label wraps its text at word boundaries; a word wider than the label sticks out.
std::optional<TextFitProblem> labelProblem(const Control &c, const QLabel *l)
{
    const QString text = l->text();
    const QRect area = l->contentsRect();
    if (text.trimmed().isEmpty())
        return std::nullopt;
    const QFontMetrics fm(l->font());
    const int flags = (l->wordWrap() ? Qt::TextWordWrap : Qt::TextSingleLine) | Qt::AlignLeft | Qt::AlignTop;
    const QRect need = fm.boundingRect(QRect(0, 0, area.width(), INT_MAX / 2), flags, text);
    if (need.width() <= area.width() && need.height() <= area.height())
        return std::nullopt;
    return TextFitProblem{nameOf(c), text, need.size(), area.size()};
}

// A button-like control draws its caption on one line in the contents rectangle of its style.
std::optional<TextFitProblem> buttonProblem(const QString &name, const QAbstractButton *b, QStyle::SubElement contents)
{
    const QString text = shownText(b);
    if (text.trimmed().isEmpty())
        return std::nullopt;
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    QRect area = b->style()->subElementRect(contents, &opt, b);
    if (contents == QStyle::SE_PushButtonContents)
        area = area.intersected(b->rect());
    const QFontMetrics fm(b->font());
    const QSize need(fm.horizontalAdvance(text), fm.height());
    if (need.width() <= area.width() && need.height() <= b->height())
        return std::nullopt;
    return TextFitProblem{name, text, need, QSize(area.width(), b->height())};
}

std::optional<TextFitProblem> frameProblem(const Control &c, const QGroupBox *g)
{
    const QString text = plainCaption(g->title());
    if (text.trimmed().isEmpty())
        return std::nullopt;
    const QRect label = FrameCaptionRect(*g);
    if (label.right() < g->width() - 1 && label.height() <= g->height())
        return std::nullopt;
    return TextFitProblem{nameOf(c), text, QSize(label.right() + 2, label.height()), g->size()};
}

// A tab row shows every tab whole: tabs past its width are reached only through the scroll
// arrows, which lie over the last one shown ("Rozszerzenie n…"). The first tab not whole is named.
std::optional<TextFitProblem> tabsProblem(const Control &c, const QTabBar *bar)
{
    if (!bar || bar->width() <= 0)
        return std::nullopt;
    int right = 0;
    for (int i = 0; i < bar->count(); ++i) {
        if (!bar->isTabVisible(i))
            continue;
        right += bar->tabRect(i).width();
        if (right > bar->width())
            return TextFitProblem{QStringLiteral("%1 (tab %2)").arg(nameOf(c)).arg(i), plainCaption(bar->tabText(i)),
                                  QSize(right, bar->height()), bar->size()};
    }
    return std::nullopt;
}

// A grid shows each cell's text on one line inside its column; a text wider than the column
// is cut short ("18-12-2…"). The first cell of each column that does not fit is named.
std::vector<TextFitProblem> gridProblems(const Control &c, const MSFlexGrid &g, const QWidget *view)
{
    std::vector<TextFitProblem> out;
    const QFontMetrics fm(view->font());
    // A cell keeps 3 points free on each side; a heading draws its text across its whole
    // section, which clips it only at its edges.
    constexpr int CellMargin = 6, HeadingMargin = 2;
    constexpr int RowsLooked = 200;   // a long list: its first screens
    for (int col = 0; col < g.Cols(); ++col) {
        const int width = twipsToPixels(g.ColWidth(col));
        if (width <= 0)
            continue;
        for (int row = 0; row < std::min(g.Rows(), RowsLooked); ++row) {
            const QString text = g.TextMatrix(row, col);
            if (text.trimmed().isEmpty())
                continue;
            const int margin = row < g.FixedRows() || col < g.FixedCols() ? HeadingMargin : CellMargin;
            // A heading row of several lines wraps its heading at blanks; so does any row that
            // tall.
            const int height = twipsToPixels(g.RowHeight(row));
            if ((row < g.FixedRows() && g.WrapsHeadings()) || (row >= g.FixedRows() && height >= 2 * fm.height())) {
                const QRect need = fm.boundingRect(QRect(0, 0, width - margin, INT_MAX / 2), Qt::TextWordWrap, text);
                if (need.width() <= width - margin && need.height() <= height)
                    continue;
                out.push_back({QStringLiteral("%1[%2,%3]").arg(nameOf(c)).arg(row).arg(col), text,
                               QSize(need.width() + margin, need.height()), QSize(width, height)});
                break;
            }
            const int need = fm.horizontalAdvance(text) + margin;
            if (need <= width)
                continue;
            out.push_back({QStringLiteral("%1[%2,%3]").arg(nameOf(c)).arg(row).arg(col), text, QSize(need, fm.height()),
                           QSize(width, fm.height())});
            break;
        }
    }
    return out;
}

// A plain text laid out as a label lays it out `width` pixels wide, paragraph by paragraph.
struct LaidText {
    QSize size;             // of its lines together
    QStringList brokenPaths;
};

LaidText layText(const QString &text, const QFont &font, int width, bool wraps)
{
    static const QRegularExpression breaks(QStringLiteral("\\r\\n|\\r|\\n"));
    const QRegularExpression &paths = Dialogs::FilePathPattern();
    QTextOption option;
    option.setWrapMode(wraps ? QTextOption::WordWrap : QTextOption::NoWrap);
    qreal height = 0, widest = 0;
    LaidText out;
    for (const QString &paragraph : text.split(breaks)) {
        QTextLayout layout(paragraph, font);
        layout.setTextOption(option);
        layout.beginLayout();
        std::vector<int> starts;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            height += line.height();
            widest = std::max(widest, line.naturalTextWidth());
            starts.push_back(line.textStart());
        }
        layout.endLayout();
        for (auto m = paths.globalMatch(paragraph); m.hasNext();) {
            const auto path = m.next();
            if (std::any_of(starts.begin(), starts.end(),
                            [&](int start) { return start > path.capturedStart() && start < path.capturedEnd(); }))
                out.brokenPaths << path.captured();
        }
    }
    out.size = QSize(qCeil(widest), qCeil(height));
    return out;
}

// A shown label of a dialog: every line inside it, and no file's path broken across two lines.
std::vector<TextFitProblem> dialogLabelProblems(const QLabel &l)
{
    std::vector<TextFitProblem> out;
    const QString text = l.text();
    if (text.trimmed().isEmpty())
        return out;
    const QRect area = l.contentsRect();
    const LaidText laid = layText(text, l.font(), area.width(), l.wordWrap());
    // The text as one line in the failure message.
    static const QRegularExpression breaks(QStringLiteral("\\r\\n|\\r|\\n"));
    QString shown = text;
    shown.replace(breaks, QStringLiteral("\\n"));
    // A pixel of rounding at an edge is not a fault.
    if (laid.size.width() > area.width() + 1 || laid.size.height() > area.height() + 1)
        out.push_back({DialogWidgetName(l), shown, laid.size, area.size()});
    for (const QString &path : laid.brokenPaths)
        out.push_back({DialogWidgetName(l) + QStringLiteral(" (a path broken across lines)"), path,
                       QSize(qCeil(QFontMetricsF(l.font()).horizontalAdvance(path)), 0), area.size()});
    return out;
}

} // namespace

QString DialogWidgetName(const QWidget &w)
{
    if (!w.objectName().isEmpty())
        return w.objectName();
    if (const auto *b = qobject_cast<const QAbstractButton *>(&w))
        return QStringLiteral("%1 \"%2\"").arg(QLatin1String(w.metaObject()->className()), plainCaption(b->text()));
    return QLatin1String(w.metaObject()->className());
}

std::vector<TextFitProblem> DialogTextFitProblems(const QWidget &dialog)
{
    std::vector<TextFitProblem> out;
    for (const QWidget *w : dialog.findChildren<QWidget *>()) {
        if (!w->isVisibleTo(&dialog) || w->width() <= 0 || w->height() <= 0)
            continue;
        if (const auto *l = qobject_cast<const QLabel *>(w)) {
            for (TextFitProblem &p : dialogLabelProblems(*l))
                out.push_back(std::move(p));
        } else if (const auto *b = qobject_cast<const QPushButton *>(w)) {
            if (auto p = buttonProblem(DialogWidgetName(*b), b, QStyle::SE_PushButtonContents))
                out.push_back(std::move(*p));
        }
    }
    return out;
}

std::vector<TextFitProblem> TextFitProblemsOf(const Control &c)
{
    QWidget *w = c.widget();
    if (!w || w->width() <= 0 || w->height() <= 0)
        return {};
    w->ensurePolished();
    if (c.kind() == Kind::MSFlexGrid)
        return gridProblems(c, static_cast<const MSFlexGrid &>(c), w);
    std::optional<TextFitProblem> p;
    switch (c.kind()) {
    case Kind::Label: p = labelProblem(c, static_cast<QLabel *>(w)); break;
    case Kind::CommandButton: p = buttonProblem(nameOf(c), static_cast<QAbstractButton *>(w), QStyle::SE_PushButtonContents); break;
    case Kind::CheckBox: p = buttonProblem(nameOf(c), static_cast<QAbstractButton *>(w), QStyle::SE_CheckBoxContents); break;
    case Kind::OptionButton: p = buttonProblem(nameOf(c), static_cast<QAbstractButton *>(w), QStyle::SE_RadioButtonContents); break;
    case Kind::Frame: p = frameProblem(c, static_cast<QGroupBox *>(w)); break;
    case Kind::SSTab:
    case Kind::TabStrip: p = tabsProblem(c, qobject_cast<const QTabBar *>(c.keyWidget())); break;
    default: break;
    }
    if (!p)
        return {};
    return {*p};
}

std::vector<TextFitProblem> TextFitProblems(const Form &form)
{
    std::vector<TextFitProblem> out;
    for (const Control *c : form.Controls())
        for (TextFitProblem &p : TextFitProblemsOf(*c))
            out.push_back(std::move(p));
    return out;
}

QString DescribeTextFitProblems(const QString &formName, const std::vector<TextFitProblem> &problems)
{
    QStringList lines;
    for (const TextFitProblem &p : problems)
        lines << QStringLiteral("%1.%2 \"%3\": needs %4x%5 px, has %6x%7")
                     .arg(formName, p.control, p.text)
                     .arg(p.needed.width())
                     .arg(p.needed.height())
                     .arg(p.available.width())
                     .arg(p.available.height());
    return lines.join(u'\n');
}

} // namespace forms
