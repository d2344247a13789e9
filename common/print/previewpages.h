#pragma once
// The pages of the print preview (`kartka`): page 0 and the pages the new-page primitive adds,
// each a white page in twips that takes the same drawing calls as the printer, with the page
// cursor NrKartki and the page count IleKartek. The preview window shows the current page.
#include "platform/printer/canvas.h"
#include <QString>
#include <memory>
#include <vector>

namespace common::print {

class PreviewPages {
public:
    // Page 0 as designed: 6615 x 5355 twips, until the orientation primitive gives it the
    // printer's paper.
    static constexpr double DesignWidth = 6615;
    static constexpr double DesignHeight = 5355;

    PreviewPages();
    PreviewPages(PreviewPages &&) noexcept;
    PreviewPages &operator=(PreviewPages &&) noexcept;
    ~PreviewPages();

    // Back to one page: page 0 cleared (its size kept), the others discarded; NrKartki 0,
    // IleKartek 1.
    void Reset();

    int NrKartki() const { return current_; }
    int IleKartek() const { return static_cast<int>(pages_.size()); }
    printer::PreviewPage &Current() { return *pages_[static_cast<size_t>(current_)]; }
    const printer::PreviewPage &Current() const { return *pages_[static_cast<size_t>(current_)]; }
    const printer::PreviewPage &Page(int index) const { return *pages_.at(static_cast<size_t>(index)); }

    // The new-page primitive: a blank page after the current one becomes current, with the
    // size of page 0 and the font, colour and line settings the drawing had reached, as the
    // next sheet of paper keeps them. Any pages after the current one are dropped first.
    void AddPage();
    // The end of a preview document: the first page becomes current.
    void First() { current_ = 0; }
    // The page buttons: stop at the first and at the last page.
    void Previous();
    void Next();

    // "2/5": the current page from 1, "/", the page count.
    QString Label() const;

private:
    std::vector<std::unique_ptr<printer::PreviewPage>> pages_;
    int current_ = 0;
};

} // namespace common::print
