// The ledger of a month on one landscape sheet per page: every entry on one row with columns 1
// to 16 side by side (texts shortened to fit), 15 entries a page, the sums of the page, the
// carried sums and the running totals under the amount columns.
#include "common/formhelpers.h"
#include "common/print/amounts.h"
#include "common/print/naglowek.h"
#include "common/programstate.h"
#include "lidrano/printouts/ksiega.h"
#include "lidrano/printouts/remanenty.h"
#include "platform/vb/vbfunc.h"

namespace lidrano::printouts {

namespace {

using common::print::FormatKwotaDruk;

constexpr int RowsPerPage = 15;
constexpr double FirstRowY = 2525;
constexpr double HeadY = Odstep4mm + 400 + Mm(1.5);

// The right border of the row grid: 251 mm before 2007, 266 mm from 2007.
double border(KsiegaLayout layout) { return layout == Ksiega2006 ? Mm(251) : Mm(266); }

class KsiegaA4 : KsiegaWydruk {
public:
    KsiegaA4(Printout &p, int month, WyborObrotow obroty) : KsiegaWydruk(p, month, std::move(obroty)) {}

    void Run()
    {
        PageSums sums(KsiegaSlots);
        std::optional<KsiegaMiesiac> m = BeginKsiega(p_, month_, obroty_, sums);
        if (!m)
            return;
        fields_.emplace(KsiegaFields(m->rows));
        PagedReport report(p_, m->rows, m->count, RowsPerPage);
        pages_ = report.PageCount();
        report.RunPart({.firstRowY = FirstRowY,
                        .end = PageEnd::LastDrawnPage,
                        .top = [this](PageContext &c) { top(c); },
                        .row = [this, &sums](RowContext &r) { row(r, sums); },
                        .bottom = [this, &sums](PageContext &c) { bottom(c, sums); }},
                       sums);
        m->rows.Close();
    }

private:
    void top(PageContext &c)
    {
        KsiegaGlowka(p_, month_, QStringLiteral("(kol.1-16)"), Mm(251), 400);
        p_.SetFont(8, false);
        p_.PrintText(Stan().EtykietaObrotow, 100, HeadY);
        if (pages_ > 1)
            p_.PrintText(QStringLiteral("Strona %1").arg(c.number), Mm(251), HeadY, AlignRight);
        DrukujNaglowkiKsiegiA4(p_);
    }

    void row(RowContext &r, PageSums &sums)
    {
        const RowFields &f = *fields_;
        const double y = r.y, upper = y - Odstep2mm + 30, lower = y + Odstep2mm;
        p_.PrintText(f.Text(kLp), Mm(10), y, AlignRight);
        p_.PrintText(f.Date(kData), Mm(29), y, AlignRight);
        p_.PrintText(vb::Left(f.Text(kNrDowodu), 10), Mm(30.5), upper);
        p_.PrintText(vb::Left(f.Text(kOpis), 10), Mm(30.5), lower);
        p_.PrintText(vb::Left(f.Text(kNazwa), 15), Mm(51.5), upper);
        p_.PrintText(vb::Left(f.Text(kUlica) + u' ' + f.Text(kMiasto), 15), Mm(51.5), lower);
        DrukujKwotySlotow(p_, A4Column, layout_, y, [&](int k) { return f.Amount(SlotField(k)); });
        if (layout_ == Ksiega2016) {
            p_.PrintText(FitOnPage(p_, f.Text(kNowaKol16Opis), Mm(234) + 100), Mm(234) + 100, y - 100);
            p_.PrintText(FormatKwotaDruk(f.Amount(kNowaKol16)), Mm(266), y + 100, AlignRight);
        } else {
            p_.PrintText(vb::Left(f.Text(kUwagi), 8), Mm(251) + 30, y);
        }
        const double dotted = Twips(y + Wiersz8mm - Odstep4mm / 2.0);
        p_.PrintLine(0, dotted, border(layout_), dotted, false, DrawDotted);
        for (int k = FirstSlot; k <= LastSlot; ++k)
            if (SlotInLayout(k, layout_))
                sums.Add(k, f.Amount(SlotField(k)));
    }

    void bottom(PageContext &c, const PageSums &sums)
    {
        for (double x : {0.0, 10.0, 29.0, 50.0})
            p_.PrintLine(Mm(x), Mm(40), Mm(x), Twips(c.y - Mm(1.5)));
        const double s = Twips(c.y - Mm(0.5));
        static constexpr double amountColumns[] = {81, 98, 115, 132, 149, 166, 183, 200, 217, 234};
        for (double x : amountColumns)
            p_.PrintLine(Mm(x), Mm(40), Mm(x), Twips(s - Mm(1.5)));
        p_.PrintLine(border(layout_), Mm(40), border(layout_), Twips(s - Mm(1.5)));

        p_.SetFont(8, false);
        p_.PrintText(QStringLiteral("Suma folio"), Mm(51.5), s);
        p_.PrintText(QStringLiteral("Przeniesienie z folio"), Mm(51.5), s + Wiersz8mm);
        p_.PrintText(QStringLiteral("Razem"), Mm(51.5), s + 2 * Wiersz8mm);
        DrukujSumySlotow(p_, sums, A4Column, layout_, s);
        const double gridRight = layout_ == Ksiega2006 ? Mm(251) : Mm(234);
        for (int n = 0; n < 4; ++n) {
            const double y = s + n * Mm(8) - Mm(1.5);
            p_.PrintLine(Mm(81), y, gridRight, y);
        }
        for (double x : amountColumns)
            p_.PrintLine(Mm(x), s - Mm(1.5), Mm(x), s + Mm(24) - Mm(1.5));
        if (layout_ == Ksiega2006)
            p_.PrintLine(Mm(251), s - Mm(1.5), Mm(251), s + Mm(24) - Mm(1.5));

        if (c.index == 0)
            DrukujRemanenty(p_, month_, s, {Mm(1.5), Mm(50) / 2 + Mm(29) - 300, QStringLiteral("pocz.: "), QStringLiteral("końc.: ")});
    }

    int pages_ = 0;
};

} // namespace

void DrukujKsiegeA4(Printout &p)
{
    if (p.Session().WydrukStop == -1)
        return;
    KsiegaA4(p, MonthParameter(p), KsiegaObroty()).Run();
}

} // namespace lidrano::printouts
