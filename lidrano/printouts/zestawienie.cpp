// The monthly turnover summary ("zestawienieobrotow"): one portrait page with the sums of the
// ledger's amount columns for the earlier months of the year, the month and the year so far,
// the costs total, the difference, optionally the same corrected by the stock-takes, and a
// signature block.
#include "lidrano/printouts/zestawienie.h"
#include "common/formhelpers.h"
#include "common/money.h"
#include "common/print/amounts.h"
#include "common/print/naglowek.h"
#include "common/programstate.h"
#include "common/session.h"
#include "common/yeartables.h"
#include "lidrano/books/tablenames.h"
#include "lidrano/books/bookssession.h"
#include "lidrano/printouts/remanenty.h"
#include "platform/forms/dialogs.h"
#include "platform/vb/vbfunc.h"

namespace lidrano::printouts {

namespace {

using common::print::FormatKwota;

constexpr double LabelX = Mm(5);
constexpr double Columns[] = {Mm(105), Mm(140), Mm(175)};

double line(int k) { return 1500.0 + k * Odstep4mm; }

// One row per ledger amount column 7 to 16, before 2008 and from 2008.
struct Wiersz {
    int line;
    int slot;                   // the sums it prints; 0 for a text line alone
    const char16_t *before2008; // nullptr: the line stays empty
    const char16_t *from2008;
};
constexpr Wiersz kWierszeObrotow[] = {
    {13, 0, u"wartość sprzedanych", u"wartość sprzedanych"},
    {14, 7, u"towarów i usług (kol. 7)", u"towarów i usług (kol. 7)"},
    {15, 8, u"pozotałe przychody (kol. 8)", u"pozotałe przychody (kol. 8)"},
    {17, 9, u"razem przychód (kol. 9)", u"razem przychód (kol. 9)"},
    {19, 0, u"zakup towarów handlowych", u"zakup towarów handlowych"},
    {20, 10, u"i mat. wg. cen zakupu (kol. 10)", u"i mat. wg. cen zakupu (kol. 10)"},
    {21, 11, u"koszty uboczne zakupu (kol. 11)", u"koszty uboczne zakupu (kol. 11)"},
    {26, 12, u"reprezentacji i reklamy (kol. 12)", nullptr},
    {27, 13, u"wynagrodzenia w gotówce (kol. 13)", u"wynagrodzenia w gotówce (kol. 12)"},
    {28, 14, u"pozostałe wydatki (kol. 14)", u"pozostałe wydatki (kol. 13)"},
    {30, 15, u"razem wydatki (kol. 15)", u"razem wydatki (kol. 14)"},
    {32, 16, u"kolumna 16 (kol. 16)", u"kolumna 16 (kol. 15)"},
};
// Rules half a line step below these lines.
constexpr int rules[] = {16, 29};

struct Sumy {
    std::array<vb::Currency, 17> k{};
};

// The sums of columns 7 to 16 over the rows whose event date lies in [from, to).
Sumy sumsBetween(vb::Date from, vb::Date to)
{
    dao::Recordset rs = OpenSnapshot(
        QStringLiteral("SELECT SUM(SPRZEDAZ_TOWAROW) AS kol7, SUM(SPRZEDAZ_POZOSTALE) AS kol8, SUM(SPRZEDAZ_RAZEM) AS kol9, "
                       "SUM(ZAKUP_TOWAROW) AS kol10, SUM(KOSZTY_UBOCZNE) AS kol11, SUM(REPREZENTACJA) AS kol12, "
                       "SUM(WYNAGRODZENIA) AS kol13, SUM(POZOSTALE_WYDATKI) AS kol14, SUM(KOSZTY_RAZEM) AS kol15, "
                       "SUM(KOL_16) AS kol16 FROM ") +
            common::GetYearTable(yeartable::ksiega) +
            QStringLiteral(" WHERE DATA_ZDARZENIA >= ? AND DATA_ZDARZENIA < ?"),
        {from, to});
    Sumy s;
    if (!rs.EOF())
        for (int k = 7; k <= 16; ++k)
            s.k[static_cast<size_t>(k)] = common::NullToZero(rs[QStringLiteral("kol%1").arg(k)].Value());
    rs.Close();
    return s;
}

} // namespace

ZestawienieObrotow ComputeZestawienieObrotow(int month, int year)
{
    ZestawienieObrotow z;
    const vb::Date yearStart = vb::DateSerial(year, 1, 1), monthStart = vb::DateSerial(year, month, 1);
    const Sumy earlier = sumsBetween(yearStart, monthStart);
    const Sumy inMonth = sumsBetween(monthStart, vb::DateSerial(year, month + 1, 1));
    for (int k = 7; k <= 16; ++k) {
        const size_t i = static_cast<size_t>(k);
        z.E[i] = earlier.k[i];
        z.M[i] = inMonth.k[i];
        z.C[i] = z.E[i] + z.M[i];
    }
    z.KE = Grosze(z.E[10] + z.E[11] + z.E[15]);
    z.KM = Grosze(z.M[10] + z.M[11] + z.M[15]);
    z.KC = z.KE + z.KM;
    if (year < 2008) {
        z.RE = z.E[9] - z.KE;
        z.RM = z.M[9] - z.KM;
    } else {
        z.RE = z.E[9] - vb::Abs(z.KE);
        z.RM = z.M[9] - vb::Abs(z.KM);
    }
    z.RC = z.RE + z.RM;
    return z;
}

void ApplyStockTakes(ZestawienieObrotow &z, vb::Currency opening, vb::Currency closing)
{
    z.R0 = opening;
    z.R1 = closing;
    z.KR = z.KC + z.R0 - z.R1;
    z.RR = z.C[9] - Grosze(z.KR);
}

void DrukujZestawienieObrotow(Printout &p)
{
    const int month = MonthParameter(p);
    const int year = common::Session().TaxYear;
    ZestawienieObrotow z = ComputeZestawienieObrotow(month, year);

    // The stock-takes of the working year up to the month's end, when the user wants them.
    bool withStock = false;
    if (const std::optional<Remanent> opening = OpeningStockTake(year, month)) {
        if (forms::MsgBox(QStringLiteral("Czy uwzględnić remanenty ?"), forms::vbYesNo | forms::vbQuestion,
                          QStringLiteral("Remanenty")) == forms::vbYes) {
            const std::optional<Remanent> closing = ClosingStockTake(year, month);
            ApplyStockTakes(z, opening->wartosc, closing ? closing->wartosc : vb::Currency());
            withStock = true;
        }
    }

    p.SetOrigin(400, 200);
    p.SetOrientation(1);
    p.SetFont(10, false);
    common::print::DrukujNaglowekFirmy(p);
    p.SetFont(10, false);
    p.PrintText(QStringLiteral("Data: ") + common::FormatDate(lidrano::Books().DocumentDate), p.GetPageWidth(), 20, AlignRight);
    p.SetFont(14, true);
    p.PrintText(QStringLiteral("Zestawienie obrotów z miesiąca: %1/%2").arg(month).arg(year), p.GetPageWidth() / 2.0, line(0),
                AlignCenter);
    p.SetFont(12, true);
    p.PrintText(QStringLiteral("Sumy poszczególnych kolumn:"), LabelX, line(5));
    p.PrintText(QStringLiteral("PRZYCHÓD"), LabelX, line(10));
    p.SetFont(10, false);
    p.PrintText(QStringLiteral("Narastająco"), Mm(87.5), line(10), AlignCenter);
    p.PrintText(QStringLiteral("W miesiącu"), Mm(122.5), line(10), AlignCenter);
    p.PrintText(QStringLiteral("narastająco"), Mm(157.5), line(10), AlignCenter);
    p.PrintText(QStringLiteral("w poprzednim"), Mm(87.5), line(11), AlignCenter);
    p.PrintText(QStringLiteral("miesiącu"), Mm(87.5), line(12), AlignCenter);

    auto amounts = [&](int k, vb::Currency e, vb::Currency m, vb::Currency c) {
        p.PrintText(FormatKwota(e), Columns[0], line(k), AlignRight);
        p.PrintText(FormatKwota(m), Columns[1], line(k), AlignRight);
        p.PrintText(FormatKwota(c), Columns[2], line(k), AlignRight);
    };
    const bool before2008 = year < 2008;
    for (const Wiersz &w : kWierszeObrotow) {
        if (w.line == 26) {
            p.SetFont(12, true);
            p.PrintText(QStringLiteral("WYDATKI"), LabelX, line(24));
            p.SetFont(10, false);
        }
        const char16_t *label = before2008 ? w.before2008 : w.from2008;
        if (!label)
            continue;
        p.PrintText(QString::fromUtf16(label), LabelX, line(w.line));
        if (w.slot) {
            const size_t i = static_cast<size_t>(w.slot);
            amounts(w.line, z.E[i], z.M[i], z.C[i]);
        }
    }
    for (int k : rules)
        p.PrintLine(LabelX, Twips(line(k) + Odstep4mm / 2.0), Mm(175), Twips(line(k) + Odstep4mm / 2.0));
    p.PrintText(QStringLiteral("KOSZTY OGÓŁEM"), LabelX, line(34));
    p.PrintText(before2008 ? QStringLiteral("(kol.10)+(kol.11)+(kol.15)") : QStringLiteral("(kol.10)+(kol.11)+(kol.14)"), LabelX,
                line(35));
    amounts(35, z.KE, z.KM, z.KC);
    p.PrintText(QStringLiteral("RÓŻNICA"), LabelX, line(37));
    p.PrintText(QStringLiteral("(przychód i koszty ogółem)"), LabelX, line(38));
    amounts(38, z.RE, z.RM, z.RC);

    int s = 38;
    if (withStock) {
        p.PrintText(QStringLiteral("(Remanent początkowy)"), LabelX, line(40));
        p.PrintText(FormatKwota(z.R0), Columns[2], line(40), AlignRight);
        p.PrintText(QStringLiteral("(Remanent końcowy)"), LabelX, line(41));
        p.PrintText(FormatKwota(z.R1), Columns[2], line(41), AlignRight);
        p.PrintText(QStringLiteral("KOSZTY OGÓŁEM"), LabelX, line(43));
        p.PrintText(QStringLiteral("(z uwzględnieniem remanentów)"), LabelX, line(44));
        p.PrintText(FormatKwota(z.KR), Columns[2], line(44), AlignRight);
        p.PrintText(QStringLiteral("RÓŻNICA"), LabelX, line(46));
        p.PrintText(QStringLiteral("(przychód i koszty ogółem z uwzgl. remanentów)"), LabelX, line(47));
        p.PrintText(FormatKwota(z.RR), Columns[2], line(47), AlignRight);
        s = 47;
    }
    p.SetFont(8, false);
    p.PrintText(QStringLiteral("sporządził: ") + QString(28, u'.'), Mm(105), line(s + 4));
    p.PrintText(QString(48, u'.'), Mm(105), line(s + 7));
    p.PrintText(QStringLiteral("(pieczątka i podpis)"), Mm(105), line(s + 8));
    p.EndPrint();
}

} // namespace lidrano::printouts
