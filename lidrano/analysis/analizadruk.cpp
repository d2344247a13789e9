#include "lidrano/analysis/analizadruk.h"
#include "common/dbhelpers.h"
#include "common/print/amounts.h"
#include "common/print/dispatch.h"
#include "common/print/entry.h"
#include "common/programstate.h"
#include "common/yeartables.h"
#include "lidrano/books/tablenames.h"
#include "lidrano/printouts/ksiega.h"

namespace lidrano {

namespace {

using common::print::Printout;
using namespace lidrano::printouts;

// The filter of the print-out the window started; the body reads it.
std::optional<AnalizaFilter> &pending()
{
    static std::optional<AnalizaFilter> filter;
    return filter;
}

QString title(int rok) { return QStringLiteral("Analiza - ") + KsiegaNazwa() + QStringLiteral(": ") + QString::number(rok); }

// Every amount the layout prints is summed, but kol_16 only from 2016: before, it is a free
// column whose entries the analysis lists without a total.
bool summed(int slot, KsiegaLayout layout) { return SlotInLayout(slot, layout) && (slot != LastSlot || layout == Ksiega2016); }

} // namespace

void DrukujAnalize(Printout &p, const AnalizaFilter &filter)
{
    if (p.Session().WydrukStop == -1)
        return;
    const QString table = common::GetYearTable(yeartable::ksiega);
    const AnalizaWarunek w = AnalizaWhere(filter);
    dao::Recordset rows = OpenSnapshot(QStringLiteral("SELECT ") + KsiegaColumnList(table) + QStringLiteral(" FROM ") + table +
                                           QStringLiteral(" WHERE ") + w.where + QStringLiteral(" ORDER BY lp, id"),
                                       w.params);
    const int count = common::GetRecordCount(rows);
    if (count < 1) {
        rows.Close();
        return;
    }
    p.SetOrigin(400, 200);
    p.SetOrientation(2);
    p.SetFont(8, false);
    const KsiegaLayout layout = KsiegaLayoutOf(filter.rok);
    const RowFields f = KsiegaFields(rows);
    const QString heading = title(filter.rok);
    const QString label = filter.grupa >= 0 ? QStringLiteral("Obroty: ") + filter.grupaNazwa : QString();
    PageSums sums(KsiegaSlots);
    PagedReport report(p, rows, count, RowsPerPageA4);
    const int pages = report.PageCount();
    report.RunPart({.firstRowY = FirstRowA4,
                    .end = PageEnd::LastDrawnPage,
                    .top = [&](PageContext &c) { KsiegaA4Glowka(p, heading, label, c, pages); },
                    .row =
                        [&](RowContext &r) {
                            KsiegaA4Wiersz(p, f, layout, r.y);
                            // The research costs wherever the year's table keeps them.
                            if (f.Has(kNowaKol16Opis) || f.Has(kNowaKol16))
                                DrukujKosztBR(p, f.Text(kNowaKol16Opis),
                                              f.Has(kNowaKol16) ? common::print::FormatKwotaDruk(f.Amount(kNowaKol16))
                                                                : QString(),
                                              Mm(234) + 100, r.y, CellMm(234, 266));
                            for (int k = FirstSlot; k <= LastSlot; ++k)
                                if (summed(k, layout))
                                    sums.Add(k, f.Amount(SlotField(k)));
                        },
                    .bottom = [&](PageContext &c) { KsiegaA4Stopka(p, sums, layout, c.y); }},
                   sums);
    rows.Close();
}

bool DrukujAnalizeFiltru(const AnalizaFilter &filter)
{
    pending() = filter;
    const bool printed = common::print::DrukujWydrukBezDialogu(QString::fromLatin1(AnalizaKlucz), vb::Variant(),
                                                              common::print::CelUstawiony, QStringLiteral("1"));
    pending().reset();
    return printed;
}

void RegisterAnalizaPrintout()
{
    common::print::RegisterPrintBody(QString::fromLatin1(AnalizaKlucz), [](Printout &p) {
        if (pending())
            DrukujAnalize(p, *pending());
    });
}

} // namespace lidrano
