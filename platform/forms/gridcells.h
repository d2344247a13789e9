#pragma once
// How the grid draws its cells (MSFlexGrid's view): kept apart from the grid's own rows, columns
// and properties.
#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QStaticText>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTextOption>
#include <optional>

namespace forms::detail {

// Cells as the grid draws them: one line of text, cut with "..." when it does not fit, on the
// cell's colour or the selection's, and the grid's lines at its right and bottom edges. Drawn
// without the item views' general text layout, so that a screen of cells costs little to paint:
// a text is shaped once for its width and its drawing, and the lines are filled rather than
// stroked a pixel at a time.
class FlexDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // A new drawing of the grid begins: the texts laid out for the last one are let go.
    void newScreen() const
    {
        laidOut_.clear();
        lineHeight_.reset();
    }
    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const bool selected = option.state & QStyle::State_Selected;
        const QPalette::ColorGroup group = option.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
        // The cell less its grid lines, as the view lays a cell out when it draws the grid itself.
        const QRect cell = option.rect.adjusted(0, 0, -1, -1);
        if (selected) {
            p->fillRect(cell, option.palette.brush(group, QPalette::Highlight));
        } else if (const QVariant back = index.data(Qt::BackgroundRole); back.isValid()) {
            p->fillRect(cell, back.value<QBrush>());
        }
        drawGridLines(p, option);
        const QString text = index.data(Qt::DisplayRole).toString();
        if (text.isEmpty())
            return;
        QColor pen = option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text);
        if (!selected)
            if (const QVariant fore = index.data(Qt::ForegroundRole); fore.isValid())
                pen = fore.value<QBrush>().color();
        const QRect r = cell.adjusted(3, 0, -3, 0);
        const Qt::Alignment align = index.data(Qt::TextAlignmentRole).value<Qt::Alignment>();
        p->save();
        p->setPen(pen);
        p->setFont(option.font);
        // A row of several lines' height (a heading row that is not fixed) wraps its text at
        // blanks; a row of one line cuts it with "...".
        if (r.height() >= 2 * option.fontMetrics.height())
            p->drawText(r, int(align) | Qt::TextWordWrap, text);
        else
            drawLine(p, r, align, text, option.fontMetrics);
        p->restore();
    }

private:
    // The lines the view draws between cells when it draws its grid: the cell's last column
    // and last row of pixels, in the style's grid colour.
    static void drawGridLines(QPainter *p, const QStyleOptionViewItem &option)
    {
        const QRect &r = option.rect;
        if (r.width() <= 0 || r.height() <= 0)
            return;
        const QWidget *view = option.widget;
        const QStyle *style = view ? view->style() : QApplication::style();
        const QColor grid = QColor::fromRgba(static_cast<QRgb>(style->styleHint(QStyle::SH_Table_GridLineColor, &option, view)));
        p->fillRect(QRect(r.left(), r.bottom(), r.width(), 1), grid);
        p->fillRect(QRect(r.right(), r.top(), 1, r.height() - 1), grid);
    }

    // One line of text placed in r as QPainter::drawText places it with the alignment. Within one
    // drawing of the grid equal texts (the zero amounts of a ledger's many columns) are laid out
    // once; a text wider than r is cut with "..." as elidedText cuts it.
    void drawLine(QPainter *p, const QRect &r, Qt::Alignment align, const QString &text, const QFontMetrics &metrics) const
    {
        if (text.contains(QLatin1Char('\n'))) {
            p->drawText(r, int(align) | Qt::TextSingleLine, metrics.elidedText(text, Qt::ElideRight, r.width()));
            return;
        }
        auto it = laidOut_.find(text);
        if (it == laidOut_.end()) {
            if (laidOut_.size() >= kLaidOutMax)
                laidOut_.clear();
            QStaticText laid(text);
            laid.setTextFormat(Qt::PlainText);
            QTextOption o;
            o.setWrapMode(QTextOption::NoWrap);
            o.setFlags(QTextOption::IncludeTrailingSpaces);
            laid.setTextOption(o);
            laid.prepare(p->transform(), p->font());
            it = laidOut_.insert(text, laid);
        }
        const qreal width = it->size().width();
        if (width > r.width()) {
            p->drawText(r, int(align) | Qt::TextSingleLine, metrics.elidedText(text, Qt::ElideRight, r.width()));
            return;
        }
        if (!lineHeight_)
            lineHeight_ = QFontMetricsF(p->font(), p->device()).height();
        const qreal height = *lineHeight_;
        qreal x = r.x(), y = r.y();
        if (align & Qt::AlignRight)
            x += r.width() - width;
        else if (align & Qt::AlignHCenter)
            x += (r.width() - width) / 2;
        if (align & Qt::AlignBottom)
            y += r.height() - height;
        else if (align & Qt::AlignVCenter)
            y += (r.height() - height) / 2;
        // Clipped to r only when it reaches beyond it, as drawText clips.
        if (height > r.height()) {
            p->save();
            p->setClipRect(r, Qt::IntersectClip);
            p->drawStaticText(QPointF(x, y), *it);
            p->restore();
        } else {
            p->drawStaticText(QPointF(x, y), *it);
        }
    }

    static constexpr qsizetype kLaidOutMax = 4096;
    mutable QHash<QString, QStaticText> laidOut_;
    mutable std::optional<qreal> lineHeight_;
};

// Tells the delegate that a new drawing of the grid's cells begins.
class FlexScreenStart : public QObject {
public:
    FlexScreenStart(const FlexDelegate *delegate, QObject *parent) : QObject(parent), delegate_(delegate) {}
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            delegate_->newScreen();
        return false;
    }

private:
    const FlexDelegate *delegate_;
};

} // namespace forms::detail
