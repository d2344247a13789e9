#include "platform/printer/preview.h"
#include "platform/printer/render.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace printer {

PageView::PageView(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PageView::SetPage(const RecordedPage *page)
{
    page_ = page;
    resize(sizeHint());
    update();
}

void PageView::SetZoom(double pixelsPerTwip)
{
    zoom_ = pixelsPerTwip;
    resize(sizeHint());
    update();
}

QSize PageView::sizeHint() const
{
    if (!page_)
        return QSize(1, 1);
    return QSize(std::max(1, qCeil(page_->width * zoom_)), std::max(1, qCeil(page_->height * zoom_)));
}

void PageView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (!page_)
        return;
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    painter.scale(zoom_, zoom_);
    DrawPage(painter, *page_);
}

namespace {
constexpr double zoomStep = 1.25;
constexpr double minZoom = 1.0 / 60;
constexpr double maxZoom = 1.0 / 3;
} // namespace

PreviewWindow::PreviewWindow(QWidget *parent)
    : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Podgląd wydruku"));
    auto *previous = new QPushButton(QStringLiteral("<"), this);
    auto *next = new QPushButton(QStringLiteral(">"), this);
    auto *zoomOut = new QPushButton(QStringLiteral("-"), this);
    auto *zoomIn = new QPushButton(QStringLiteral("+"), this);
    label_ = new QLabel(this);
    label_->setAlignment(Qt::AlignCenter);
    label_->setMinimumWidth(60);
    auto *bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("Strona:"), this));
    bar->addWidget(previous);
    bar->addWidget(label_);
    bar->addWidget(next);
    bar->addSpacing(20);
    bar->addWidget(zoomOut);
    bar->addWidget(zoomIn);
    bar->addStretch();

    view_ = new PageView;
    scroll_ = new QScrollArea(this);
    scroll_->setBackgroundRole(QPalette::Dark);
    scroll_->setWidget(view_);
    scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(scroll_, 1);

    connect(previous, &QPushButton::clicked, this, [this] { PreviousPage(); });
    connect(next, &QPushButton::clicked, this, [this] { NextPage(); });
    connect(zoomOut, &QPushButton::clicked, this, [this] { ZoomOut(); });
    connect(zoomIn, &QPushButton::clicked, this, [this] { ZoomIn(); });
    refresh();
}

void PreviewWindow::SetPages(std::vector<RecordedPage> pages)
{
    pages_ = std::move(pages);
    current_ = 0;
    refresh();
}

void PreviewWindow::ShowPage(int index)
{
    current_ = std::clamp(index, 0, std::max(0, PageCount() - 1));
    refresh();
}

double PreviewWindow::Zoom() const { return view_->Zoom(); }

void PreviewWindow::ZoomIn() { view_->SetZoom(std::min(maxZoom, view_->Zoom() * zoomStep)); }

void PreviewWindow::ZoomOut() { view_->SetZoom(std::max(minZoom, view_->Zoom() / zoomStep)); }

QString PreviewWindow::PageLabel() const
{
    return QStringLiteral("%1/%2").arg(pages_.empty() ? 0 : current_ + 1).arg(PageCount());
}

void PreviewWindow::refresh()
{
    view_->SetPage(pages_.empty() ? nullptr : &pages_[size_t(current_)]);
    label_->setText(PageLabel());
}

} // namespace printer
