#include "vostira/reports/zestawienie.h"

#include "common/formhelpers.h"
#include "platform/printer/canvas.h"
#include "platform/vb/vbfunc.h"
#include <algorithm>

namespace vostira {

namespace {

// The layout in twips (whole millimetres at 56.7 twips each).
constexpr double ZbTop = 284;             // the title box's top edge (5 mm)
constexpr double ZbAmountsY = 3005.1;     // the first amount (53 mm)
constexpr double ZbAmountsRight = 3969;   // the amounts end here (70 mm)
constexpr double ZbCopyWidth = 5103;      // one copy (90 mm)
constexpr double ZbCutWidth = 10773;      // the cut lines (190 mm)
constexpr double ZbSecondCopy = 5670;     // copy "D" (100 mm right)
constexpr double ZbRuleGap = 70, ZbTotalGap = 100, ZbCountGap = 150, ZbSignatureGap = 1984.5, ZbCutGap = 283.5;
constexpr int ZbDashed = 1;

// Positions fall on whole twips, halves to even.
double zbWhole(double v) { return double(vb::CLng(vb::Variant(v))); }

// Where the rule and the closing lines stand below the last amount.
double zbClosingHeight(double line, double small)
{
    return ZbRuleGap + ZbTotalGap + line + ZbCountGap + line + ZbSignatureGap + 2 * small + ZbCutGap;
}
double zbCarryHeight(double line) { return ZbRuleGap + ZbTotalGap + line + ZbCutGap; }

QString zbAmount(vb::Currency c) { return common::FormatCurrency(vb::Variant(c)); }

class ZbCopy {
public:
    ZbCopy(Druk &d, double x, const ZestawieniePlatnik &payer, const CollectiveStatement &s, const QString &day)
        : d_(d), x_(x), payer_(payer), s_(s), day_(day)
    {
    }

    void draw(const QString &letter, const ZestawienieArkusz &sheet)
    {
        heading(letter);
        text(8, false, false);
        const double h = d_.GetLineHeight();
        double y = zbWhole(ZbAmountsY);
        if (sheet.first > 0) {
            text(8, true, false);
            d_.PrintText(QStringLiteral("Z przeniesienia:  ") + zbAmount(sheet.carriedIn), x_ + ZbAmountsRight, y, 1);
            y += h;
            text(8, false, false);
        }
        for (int i = sheet.first; i < sheet.first + sheet.count; ++i) {
            d_.PrintText(s_.lines[i], x_ + ZbAmountsRight, zbWhole(y), 1);
            y += h;
        }
        const double p = d_.Printout().GetCurrentY();
        d_.PrintLine(std::int32_t(zbWhole(x_ + 1814.4)), std::int32_t(zbWhole(p + ZbRuleGap)),
                     std::int32_t(zbWhole(x_ + 4025.7)), std::int32_t(zbWhole(p + ZbRuleGap)));
        text(8, true, false);
        double s = 0;
        if (!sheet.last) {
            d_.PrintText(QStringLiteral("Do przeniesienia:  ") + zbAmount(sheet.carriedOut), x_ + ZbAmountsRight,
                         p + ZbRuleGap + ZbTotalGap, 1);
            s = d_.Printout().GetCurrentY();
        } else {
            d_.PrintText(QStringLiteral("Razem:  ") + s_.lines.back(), x_ + ZbAmountsRight, p + ZbRuleGap + ZbTotalGap, 1);
            const double q = d_.Printout().GetCurrentY();
            d_.PrintText(QStringLiteral("Ilość przelewów: ") + QString::number(s_.lines.size() - 1), zbWhole(x_ + 100),
                         q + ZbCountGap);
            const double r = d_.Printout().GetCurrentY();
            text(6, false, true);
            const QString dots(32, u'.');
            d_.PrintText(dots, x_ + d_.CenterInWidth(dots, std::int32_t(ZbCopyWidth)), zbWhole(r + ZbSignatureGap));
            const QString caption = QStringLiteral("(pieczęć zleceniodawcy i podpis)");
            d_.PrintText(caption, x_ + d_.CenterInWidth(caption, std::int32_t(ZbCopyWidth)),
                         double(d_.Printout().GetCurrentY()));
            s = d_.Printout().GetCurrentY();
        }
        const auto bottom = std::int32_t(zbWhole(s + ZbCutGap));
        d_.PrintLine(std::int32_t(zbWhole(x_ + 5386.5)), 0, std::int32_t(zbWhole(x_ + 5386.5)), bottom, false, ZbDashed);
        d_.PrintLine(std::int32_t(x_), bottom, std::int32_t(x_ + ZbCutWidth), bottom, false, ZbDashed);
    }

private:
    void text(double size, bool bold, bool italic) { d_.SetFont(size, bold, false, italic); }

    void heading(const QString &letter)
    {
        const auto x = std::int32_t(x_);
        d_.PrintLine(x, 0, std::int32_t(x_ + ZbCutWidth), 0, false, ZbDashed);
        d_.PrintLine(x, std::int32_t(ZbTop), std::int32_t(x_ + ZbCopyWidth), std::int32_t(ZbTop + 567), true);
        d_.PrintLine(std::int32_t(x_ + 567), std::int32_t(ZbTop), std::int32_t(x_ + 567), std::int32_t(ZbTop + 567));
        text(18, true, false);
        d_.PrintText(letter, x_ + 200, ZbTop + 100);
        text(10, true, false);
        const QString title = QStringLiteral("ZBIORCZE ZESTAWIENIE PRZELEWÓW");
        d_.PrintText(title, x_ + 567 + d_.CenterInWidth(title, 4536), zbWhole(ZbTop + 170.1));
        text(6, true, false);
        d_.PrintText(QStringLiteral("W CIĘŻAR RACHUNKU FIRMY:"), x_ + 100, zbWhole(ZbTop + 623.7));
        d_.PrintText(QStringLiteral("w (Banku): "), x_ + 100, zbWhole(ZbTop + 1701));
        d_.PrintText(QStringLiteral("Nr r-ku: "), x_ + 100, zbWhole(ZbTop + 2154.6));
        d_.PrintText(QStringLiteral("Zestawienie kwot: "), x_ + 100, zbWhole(ZbTop + 2608.2));
        text(8, false, false);
        const double h = d_.GetLineHeight();
        const double e = payer_.name2.isEmpty() ? 0 : h;
        const double block = ZbTop + 850.5;
        d_.PrintText(payer_.name, x_ + 100, zbWhole(block));
        if (!payer_.name2.isEmpty())
            d_.PrintText(payer_.name2, x_ + 100, zbWhole(block + h));
        d_.PrintText(QStringLiteral("ul. ") + payer_.street, x_ + 100, zbWhole(block + h + e));
        d_.PrintText(payer_.city, x_ + 100, zbWhole(block + 2 * h + e));
        d_.PrintText(s_.bank, x_ + 100, zbWhole(ZbTop + 1871.1));
        d_.PrintText(s_.konto, x_ + 100, zbWhole(ZbTop + 2324.7));
        d_.PrintText(QStringLiteral("Data: ") + day_, zbWhole(x_ + 3855.6), zbWhole(ZbTop + 623.7));
    }

    Druk &d_;
    double x_;
    const ZestawieniePlatnik &payer_;
    const CollectiveStatement &s_;
    const QString &day_;
};

} // namespace

ZestawieniePlatnik PlatnikZFirmy(const std::optional<FirmaRow> &firma)
{
    ZestawieniePlatnik p;
    if (!firma)
        return p;
    p.name = firma->nazwa;
    p.name2 = firma->nazwa1;
    p.street = firma->ulica + u' ' + firma->nrDomu;
    if (!firma->nrLokalu.isEmpty())
        p.street += QStringLiteral(" / ") + firma->nrLokalu;
    p.city = firma->kod + u' ' + firma->miasto;
    return p;
}

std::vector<ZestawienieArkusz> ZestawienieArkusze(const std::vector<vb::Currency> &amounts, double line, double small,
                                                  double limit)
{
    std::vector<ZestawienieArkusz> sheets;
    const int n = int(amounts.size());
    int next = 0;
    vb::Currency carried;
    do {
        ZestawienieArkusz sheet;
        sheet.first = next;
        sheet.carriedIn = carried;
        const double top = zbWhole(ZbAmountsY) + (next > 0 ? line : 0);
        const int rest = n - next;
        if (line <= 0 || top + rest * line + zbClosingHeight(line, small) <= limit) {
            sheet.count = rest;
            sheet.last = true;
        } else {
            const int fit = int((limit - top - zbCarryHeight(line)) / line);
            sheet.count = std::max(1, std::min(fit, rest - 1));
            sheet.last = rest - sheet.count <= 0;
        }
        for (int i = next; i < next + sheet.count; ++i)
            carried += amounts[std::size_t(i)];
        sheet.carriedOut = carried;
        next += sheet.count;
        sheets.push_back(sheet);
    } while (next < n);
    if (!sheets.empty())
        sheets.back().last = true;
    return sheets;
}

void DrukujZbiorowke(Druk &d, const CollectiveStatement &s, const std::optional<FirmaRow> &firma)
{
    if (s.lines.size() < 2)
        return;   // the window prints no empty list: nothing but the total
    d.SetOrigin(400, 400);
    const ZestawieniePlatnik payer = PlatnikZFirmy(firma);
    const QString day = common::FormatDate(vb::CDate(vb::Variant(s.data)));
    // The carried sums add the amounts as printed.
    std::vector<vb::Currency> amounts;
    for (qsizetype i = 0; i + 1 < s.lines.size(); ++i) {
        QString text = s.lines[i];
        amounts.push_back(common::ParseAmount(text));
    }
    double line = 0, small = 0;
    if (printer::Canvas *c = d.Printout().Target()) {
        d.SetFont(8, false, false, false);
        line = d.GetLineHeight();
        d.SetFont(6, false, false, true);
        small = c->TextHeight(QStringLiteral("Wy"));
    }
    const std::vector<ZestawienieArkusz> sheets =
        ZestawienieArkusze(amounts, line, small, d.Printout().GetPageHeight());
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        if (i > 0)
            d.NewPage();
        ZbCopy(d, 0, payer, s, day).draw(QStringLiteral("A"), sheets[i]);
        ZbCopy(d, ZbSecondCopy, payer, s, day).draw(QStringLiteral("D"), sheets[i]);
    }
    d.EndPrint();
}

} // namespace vostira
