#pragma once
// Showing recorded pages on screen: PageView draws one page (a preview page `kartka` can be
// shown in it), PreviewWindow pages through a finished print-out with page buttons and zoom.
#include "platform/printer/page.h"
#include <QWidget>
#include <vector>

class QLabel;
class QScrollArea;

namespace printer {

class PageView : public QWidget {
public:
    explicit PageView(QWidget *parent = nullptr);
    // The page shown (not owned; nullptr shows nothing). Call update() after drawing on it.
    void SetPage(const RecordedPage *page);
    const RecordedPage *Page() const { return page_; }
    // Screen pixels per twip; 1/15 shows the page 1:1 as the forms are laid out.
    void SetZoom(double pixelsPerTwip);
    double Zoom() const { return zoom_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const RecordedPage *page_ = nullptr;
    double zoom_ = 1.0 / 15;
};

class PreviewWindow : public QWidget {
public:
    explicit PreviewWindow(QWidget *parent = nullptr);
    void SetPages(std::vector<RecordedPage> pages);
    int PageCount() const { return int(pages_.size()); }
    int CurrentPage() const { return current_; }       // from 0
    void ShowPage(int index);                          // kept within the pages
    void NextPage() { ShowPage(current_ + 1); }
    void PreviousPage() { ShowPage(current_ - 1); }
    void ZoomIn();
    void ZoomOut();
    double Zoom() const;
    QString PageLabel() const;                         // "2/5"

private:
    void refresh();

    std::vector<RecordedPage> pages_;
    int current_ = 0;
    PageView *view_ = nullptr;
    QScrollArea *scroll_ = nullptr;
    QLabel *label_ = nullptr;
};

} // namespace printer
