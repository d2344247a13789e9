// The partner list ("kontrahenci"): the whole partners dictionary in name order, numbered,
// 30 partners a portrait page.
#include "lidrano/printouts/kontrahenci.h"
#include "common/dbhelpers.h"
#include "common/print/naglowek.h"
#include "lidrano/printouts/naglowki.h"
#include "lidrano/printouts/stronicowanie.h"

namespace lidrano::printouts {

namespace {

constexpr int KontrahenciRowsPerPage = 30;
constexpr double KontrahenciFirstRowY = Odstep4mm + 1814;   // 4 mm + 32 mm, in whole twips

// The heading band: number, name over street, post code, town, tax number.
constexpr HeadingText headingTexts[] = {
    {u"Lp.", Mm(5), Mm(24), AlignCenter},
    {u"Nazwa", Mm(60), Mm(20.75), AlignCenter},
    {u"Adres", Mm(60), Mm(26.75), AlignCenter},
    {u"Kod", Mm(116), Mm(24), AlignCenter},
    {u"Miasto", Mm(142), Mm(24), AlignCenter},
    {u"NIP", Mm(162) + 709, Mm(24), AlignCenter},   // the half of the 25 mm column in whole twips
};
constexpr HeadingLine headingLines[] = {
    {0, Mm(20), Mm(187), Mm(20)},
    {0, 1814, Mm(187), 1814},
    {Mm(10), Mm(26), Mm(110), Mm(26)},
    {0, Mm(20), 0, 1814},
    {Mm(10), Mm(20), Mm(10), 1814},
    {Mm(110), Mm(20), Mm(110), 1814},
    {Mm(122), Mm(20), Mm(122), 1814},
    {Mm(162), Mm(20), Mm(162), 1814},
    {Mm(187), Mm(20), Mm(187), 1814},
};

enum Pole { pNazwa, pUlica, pKod, pMiasto, pNip };

} // namespace

const HeadingBlock &NaglowkiKontrahentow()
{
    static const HeadingBlock b{headingTexts, headingLines};
    return b;
}

void DrukujKontrahentow(Printout &p)
{
    if (p.Session().WydrukStop == -1)
        return;
    p.SetOrigin(400, 200);
    p.SetOrientation(1);
    p.SetFont(10, false);
    dao::Recordset rs = OpenSnapshot(QStringLiteral("SELECT NAZWA, ULICA, KOD, MIASTO, NIP FROM KONTRAHENCI ORDER BY NAZWA, ID"));
    const int count = common::GetRecordCount(rs);
    if (count < 1) {
        rs.Close();
        TellNothingToPrint(QStringLiteral("Słownik kontrahentów jest pusty: nie ma czego drukować."));
        return;
    }
    const RowFields f(rs, {"NAZWA", "ULICA", "KOD", "MIASTO", "NIP"});
    PagedReport report(p, rs, count, KontrahenciRowsPerPage);
    report.RunPart({.firstRowY = KontrahenciFirstRowY,
                    .end = PageEnd::LastDrawnPage,
                    .top =
                        [&](PageContext &c) {
                            common::print::DrukujNaglowekFirmy(p);
                            p.SetFont(12, true);
                            p.PrintText(QStringLiteral("Lista kontrahentów"), p.GetPageWidth() / 2.0, 500, AlignCenter);
                            p.SetFont(10, false);
                            p.PrintText(QStringLiteral("Strona %1").arg(c.number), Mm(187), Odstep4mm + 500 + Mm(1.5), AlignRight);
                            DrawHeading(p, NaglowkiKontrahentow());
                        },
                    .row =
                        [&](RowContext &r) {
                            // Two lines of 10 points would fill the 8 mm of a row and the dotted
                            // lines would run along their letters: the rows print in 8 points,
                            // name and street on the two lines of the ledger's rows, each text
                            // kept to its column of the headings.
                            const double y = r.y;
                            p.SetFont(8, false);
                            PrintInCell(p, QString::number(r.number), Mm(8.5), y, AlignRight, CellMm(0, 10));
                            PrintInCell(p, f.Text(pNazwa), Mm(11.5), y - Odstep2mm + 30, AlignLeft, CellMm(10, 110));
                            PrintInCell(p, f.Text(pUlica), Mm(11.5), y + Odstep2mm, AlignLeft, CellMm(10, 110));
                            PrintInCell(p, f.Text(pKod), Mm(111.5), y, AlignLeft, CellMm(110, 122));
                            PrintInCell(p, f.Text(pMiasto), Mm(123.5), y, AlignLeft, CellMm(122, 162));
                            PrintInCell(p, f.Text(pNip), Mm(163.5), y, AlignLeft, CellMm(162, 187));
                            const double dotted = Twips(y + Wiersz8mm - Odstep4mm / 2.0);
                            p.PrintLine(0, dotted, Mm(187), dotted, false, DrawDotted);
                        }});
    rs.Close();
}

} // namespace lidrano::printouts
