#include "common/print/previewpages.h"

namespace common::print {

namespace {

std::unique_ptr<printer::PreviewPage> designPage()
{
    auto page = std::make_unique<printer::PreviewPage>();
    page->SetWidth(PreviewPages::DesignWidth);
    page->SetHeight(PreviewPages::DesignHeight);
    return page;
}

} // namespace

PreviewPages::PreviewPages() { pages_.push_back(designPage()); }
PreviewPages::PreviewPages(PreviewPages &&) noexcept = default;
PreviewPages &PreviewPages::operator=(PreviewPages &&) noexcept = default;
PreviewPages::~PreviewPages() = default;

void PreviewPages::Reset()
{
    pages_.resize(1);
    pages_[0]->Cls();
    current_ = 0;
}

void PreviewPages::AddPage()
{
    const printer::PreviewPage &from = Current();
    auto page = std::make_unique<printer::PreviewPage>();
    page->SetWidth(pages_[0]->Width());
    page->SetHeight(pages_[0]->Height());
    const printer::FontSpec font = from.Font();
    page->SetFontName(font.name);
    page->SetFontSize(font.size);
    page->SetFontBold(font.bold);
    page->SetFontItalic(font.italic);
    page->SetFontUnderline(font.underline);
    page->SetFontStrikethru(font.strikethru);
    page->SetFontTransparent(from.FontTransparent());
    page->SetForeColor(from.ForeColor());
    page->SetDrawStyle(from.DrawStyle());
    page->SetDrawWidth(from.DrawWidth());
    pages_.resize(static_cast<size_t>(current_) + 1);
    pages_.push_back(std::move(page));
    ++current_;
}

void PreviewPages::Previous()
{
    if (current_ > 0)
        --current_;
}

void PreviewPages::Next()
{
    if (current_ < IleKartek() - 1)
        ++current_;
}

QString PreviewPages::Label() const { return QStringLiteral("%1/%2").arg(current_ + 1).arg(IleKartek()); }

} // namespace common::print
