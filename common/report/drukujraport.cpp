#include "common/report/drukujraport.h"
#include "platform/forms/controls.h"
#include "platform/vb/vbfunc.h"
#include <cmath>

namespace common::report {

namespace {

using common::print::Printout;

constexpr int RowStep = 250;
constexpr int HeaderToTitles = 500;
constexpr int TitlesToRule = 300;
constexpr int RuleToRows = 100;
constexpr int CellInset = 20;

// Places a text in its column: left at the left edge (+ inset), right-aligned at the right
// edge (− inset), or centred between the edges.
void cell(Printout &p, const QString &text, const PlacedColumn &c, int align, double y, int inset)
{
    if (text.isEmpty())
        return;
    if (align == AlignRight)
        p.PrintText(text, c.right - inset, y, common::print::AlignRight);
    else if (align == AlignCenter)
        p.PrintText(text, c.left + (c.right - c.left) / 2.0, y, common::print::AlignCenter);
    else
        p.PrintText(text, c.left + inset, y, common::print::AlignLeft);
}

int alignOf(const std::vector<Column> &columns, int column) { return columns[static_cast<size_t>(column)].align; }

QString cellOf(const Line &line, int column)
{
    if (column == 0)
        return line.text;
    return column - 1 < line.cells.size() ? line.cells[column - 1] : QString();
}

class Pages {
public:
    Pages(Printout &p, const ReportPrint &r) : p_(p), r_(r)
    {
        limit_ = p.GetPageHeight() - 1000;
        width_ = p.GetPageWidth();
    }

    void print()
    {
        const std::vector<Band> bands = ColumnBands(r_.lista.columns, ColumnPad(), width_);
        for (size_t b = 0; b < bands.size(); ++b) {
            if (b > 0)
                closePage();
            printBand(bands[b], b == 0);
        }
        pageNumber();
        p_.EndPrint();
    }

private:
    void printBand(const Band &band, bool first)
    {
        header();
        double y = p_.GetCurrentY() + HeaderToTitles;
        titles(band, y);
        const size_t n = r_.lista.rows.size();
        for (size_t i = 0; i < n; ++i) {
            const Line &line = r_.lista.rows[i];
            for (size_t k = 0; k < band.size(); ++k) {
                const int c = band[k].column;
                cell(p_, cellOf(line, c), band[k], c == 0 ? AlignLeft : alignOf(r_.lista.columns, c), y,
                     c == 0 ? 0 : CellInset);
            }
            y += RowStep;
            // The first band breaks where the rows reach the limit; the others follow its pages,
            // so that every page of a band holds the same rows as the first band's page.
            bool newPage = false;
            if (first) {
                newPage = y > limit_ + RowStep;
                if (newPage)
                    breaks_.push_back(i);
            } else {
                newPage = i + 1 < n && std::find(breaks_.begin(), breaks_.end(), i) != breaks_.end();
            }
            if (newPage) {
                closePage();
                y = 0;
                titles(band, y);
            }
        }
        if (first)
            totals(y);
    }

    void header()
    {
        QString rest = r_.header;
        while (!rest.isEmpty()) {
            const qsizetype i = rest.indexOf(QStringLiteral("\r\n"));
            if (i < 0) {
                p_.PrintText(rest);
                break;
            }
            p_.PrintText(rest.left(i));
            rest = rest.mid(i + 2);
        }
    }

    void titles(const Band &band, double &y)
    {
        p_.SetFont(10, true);
        for (const PlacedColumn &c : band)
            cell(p_, r_.lista.columns[static_cast<size_t>(c.column)].caption, c,
                 c.column == 0 ? AlignLeft : alignOf(r_.lista.columns, c.column), y, 0);
        y += TitlesToRule;
        p_.PrintLine(0, y, width_, y);
        y += RuleToRows;
        p_.SetFont(10, false);
    }

    void totals(double y)
    {
        const std::vector<Line> &rows = r_.podsumowania.rows;
        y += RuleToRows;
        if (y + RowStep * static_cast<double>(rows.size()) > limit_) {
            closePage();
            y = 0;
        }
        p_.SetFont(10, false);
        Band band;
        int left = 0;
        for (size_t j = 0; j < r_.podsumowania.columns.size(); ++j) {
            const int right = static_cast<int>(std::lround(left + r_.podsumowania.columns[j].width + ColumnPad()));
            band.push_back(PlacedColumn{static_cast<int>(j), left, right});
            left = right;
        }
        p_.PrintLine(0, y, width_, y);
        y += RuleToRows;
        for (const Line &line : rows) {
            for (const PlacedColumn &c : band)
                cell(p_, cellOf(line, c.column), c, c.column == 0 ? AlignLeft : alignOf(r_.podsumowania.columns, c.column),
                     y, 0);
            y += RowStep;
        }
    }

    void pageNumber()
    {
        p_.SetFont(10, false);
        p_.PrintText(QStringLiteral("strona nr: ") + QString::number(page_), width_, limit_ + 600, common::print::AlignRight);
    }

    void closePage()
    {
        pageNumber();
        p_.SetFont(8, false);
        ++page_;
        p_.NewPage();
    }

    Printout &p_;
    const ReportPrint &r_;
    double limit_ = 0;
    int width_ = 0;
    int page_ = 1;
    std::vector<size_t> breaks_;
};

} // namespace

int ColumnPad() { return static_cast<int>(std::lround(forms::pixelsToTwips(1) + 100)); }

std::vector<Band> ColumnBands(const std::vector<Column> &columns, int pad, int printableWidth)
{
    std::vector<Band> bands;
    if (columns.empty())
        return {Band{}};
    const auto right = [&](int left, size_t j) { return static_cast<int>(std::lround(left + columns[j].width + pad)); };
    const PlacedColumn first{0, 0, right(0, 0)};
    Band band{first};
    for (size_t j = 1; j < columns.size(); ++j) {
        const int left = band.back().right;
        const int r = right(left, j);
        // A band takes the column when it fits, and always its first column after the first one.
        if (r > printableWidth && band.size() > 1) {
            bands.push_back(band);
            band = Band{first};
            const int l = first.right;
            band.push_back(PlacedColumn{static_cast<int>(j), l, right(l, j)});
            continue;
        }
        band.push_back(PlacedColumn{static_cast<int>(j), left, r});
    }
    bands.push_back(band);
    return bands;
}

void DrukujRaport(Printout &p, const ReportPrint &report)
{
    p.SetFont(8);
    const vb::Variant &param = p.Parametr();
    if (vb::IsNumeric(param) && !param.isEmpty()) {
        const double orientation = vb::Val(param);
        if (orientation == 0)
            p.SetOrientation(1);
        else if (orientation == 1)
            p.SetOrientation(2);
    }
    p.SetOrigin(250, 500);
    p.SetFont(10, false);
    Pages(p, report).print();
}

} // namespace common::report
