#include "lidrano/printouts/registerprint.h"
#include "common/dbhelpers.h"

namespace lidrano::printouts {

namespace {

constexpr int RegisterRowsPerPage = 15;
constexpr double RegisterFirstRowY = 2298;   // 40 mm + 30 twips

} // namespace

void PrintTwoPartRegister(Printout &p, const QString &table, std::initializer_list<const char *> columns, int month,
                          int korekta, const QString &extra, const TwoPartRegister &r)
{
    p.SetOrigin(400, 200);
    p.SetOrientation(2);
    p.SetFont(8, false);
    const WyborObrotow obroty = EwidencjaObroty();
    const RegisterMonth q = SelectRegisterMonth(table, columns, month, korekta, obroty, extra);
    Stan().EtykietaObrotow = obroty.Etykieta();
    dao::Recordset rs = OpenSnapshot(q.sql, q.params);
    const int count = common::GetRecordCount(rs);
    if (count < 1) {
        rs.Close();
        TellNothingToPrint(r.title + QStringLiteral(" nie zawiera zapisów."));
        return;
    }
    const std::optional<int> page = AskPage(PagedReport::PageCountFor(count, RegisterRowsPerPage));
    if (!page) {
        rs.Close();
        return;
    }
    if (r.open)
        r.open(rs);
    PagedReport report(p, rs, count, RegisterRowsPerPage, *page);
    const auto top = [&p, &r](PageContext &c, int part) {
        DrawPageHead(p,
                          {.title = r.title,
                           .titleX = part == 1 ? p.GetPageWidth() / 2.0 : p.GetPageWidth() / 2.0 - 800,
                           .part = part,
                           .right = part == 1 ? r.right1 : r.right2,
                           .group = part == 1 ? Stan().EtykietaObrotow : QString()},
                          c.number);
        (part == 1 ? r.headings1 : r.headings2)(p);
    };
    PageSums sums1(r.slotCount), sums2(r.slotCount);
    report.RunPart({.firstRowY = RegisterFirstRowY,
                    .end = PageEnd::EveryDrawnPage,   // part 2 follows on a new sheet
                    .top = [&](PageContext &c) { top(c, 1); },
                    .row = [&](RowContext &row) { r.row1(row, sums1); },
                    .bottom = [&](PageContext &c) { r.bottom1(c, sums1); }},
                   sums1);
    report.RunPart({.firstRowY = RegisterFirstRowY,
                    .end = PageEnd::LastDrawnPage,
                    .top = [&](PageContext &c) { top(c, 2); },
                    .row = [&](RowContext &row) { r.row2(row, sums2); },
                    .bottom = [&](PageContext &c) { r.bottom2(c, sums2); }},
                   sums2);
    rs.Close();
}

} // namespace lidrano::printouts
