// The column headings of the ledger and the purchase register, drawn for each layout: every
// label of the layout and no other, the labels that move between layouts where they belong,
// the verticals, and everything inside its band.
#include "common/session.h"
#include "lidrano/books/bookssession.h"
#include "lidrano/printouts/naglowki.h"
#include "platform/printer/fonts.h"
#include "platform/printer/layoutcheck.h"
#include "printouts_support.h"
#include <QFontMetricsF>

namespace {

using namespace printoutstest;
using namespace lidrano::printouts;

// Draw runs one heading function for a tax year and returns the recorded page; the static helpers
// turn that page into values a test can compare: sorted labels, the x of the dividing lines and
// the width of the band.
class Naglowki : public Printouts {
protected:
    // The heading drawn for the tax year on a fresh preview page, 8 pt as the bodies set it.
    printer::RecordedPage Draw(void (*heading)(Printout &), int taxYear, double size = 8)
    {
        // The heading functions take no year, they get only the Printout, so the session must be
        // set before heading(p) runs. The value stays there until the next Draw.
        common::Session().TaxYear = static_cast<std::int16_t>(taxYear);
        common::print::Session().WydrukCel = common::print::CelPodglad;
        // Tests draw several headings in turn and compare complete label lists, so nothing from an
        // earlier drawing may remain in the preview.
        common::print::Session().Podglad.Reset();
        Printout p(common::print::Session(), printer::CurrentPrinter());
        // Expected positions are counted from the heading's own zero, not from the paper's edge:
        // the left border is looked for at 0, not at 400.
        p.SetOrigin(400, 200);
        p.SetOrientation(2);
        p.SetFont(size, false);
        heading(p);
        // The page is returned by value, so a test can keep one heading while it draws the next,
        // which resets the preview.
        return common::print::Session().Podglad.Current().Page();
    }
    // Repeated labels are kept, so a text drawn twice has to be listed twice in the expectation.
    // Sorting makes the order of drawing irrelevant.
    static QStringList Labels(const printer::RecordedPage &page)
    {
        QStringList texts;
        for (const printer::TextOp &t : page.Texts())
            texts << t.text;
        texts.sort();
        return texts;
    }
    // Expected labels must go through the same sort as Labels uses, or equal sets would compare as
    // different.
    static QStringList Sorted(QStringList texts)
    {
        texts.sort();
        return texts;
    }
    // The x (mm, to 0.1) of the full-height verticals (20 mm to 40 mm).
    static std::vector<double> FullVerticals(const printer::RecordedPage &page)
    {
        std::vector<double> xs;
        // The y values must match exactly and run downwards, so a divider that covers part of the
        // band is left out. Two lines at the same x would give two entries.
        for (const Line &l : Lines(page))
            if (l.x1 == l.x2 && l.y1 == 1134 && l.y2 == 2268)
                xs.push_back(std::round(l.x1 / 56.7 * 10) / 10);
        std::sort(xs.begin(), xs.end());
        return xs;
    }
    static double Band(const printer::RecordedPage &page)
    {
        // The band's width is the right end of the first line that runs along its top edge from x
        // 0.
        for (const Line &l : Lines(page))
            if (l.y1 == 1134 && l.y2 == 1134 && l.x1 == 0)
                return l.x2;
        // Without a top line the width is 0, and ExpectInBand then fails for any label that
        // reaches more than one unit to the right.
        return 0;
    }
    static void ExpectInBand(const printer::RecordedPage &page)
    {
        // The width is measured on the drawn page, so the check follows the layout. Tests that
        // care about the width itself compare Band separately.
        const double width = Band(page);
        for (const printer::TextOp &t : page.Texts()) {
            EXPECT_GE(Top(t), 1134) << t.text.toStdString();
            // The text stands on its line above the band's bottom line.
            EXPECT_LE(Top(t) + QFontMetricsF(printer::PrintFont(t.font)).ascent(), 2268) << t.text.toStdString();
            EXPECT_GE(Left(t), 0) << t.text.toStdString();
            // One unit, about 0.02 mm, is allowed for rounding.
            EXPECT_LE(Right(t), width + 1) << t.text.toStdString();
        }
        layoutcheck::ExpectFitToFile(page, QStringLiteral("heading"));
    }
};

// Words drawn more than once are listed as often as they occur: "towarów" twice here, while
// "pozostałe" and "razem" come a second time from each layout's own list.
const QStringList part2Common = {"Lp.", "PRZYCHÓD", "WYDATKI (KOSZTY)", "towarów", "i usług", "pozostałe", "razem", "(7+8)",
                                 "zakup", "towarów", "handl.", "koszty", "uboczne", "zakupu", "(1)", "(7)", "(8)", "(9)",
                                 "(10)", "(11)", "(12)", "(13)", "(14)", "(15)"};

TEST_F(Naglowki, TheLedgerPartTwoHeadingOfEachLayoutIsComplete)
{
    // The years are the edges of the layouts: 2006 is the last of the first, 2007 and 2015 bound
    // the second and share their expectations, 2016 opens the third.
    struct Case {
        int year;
        QStringList own;
        std::vector<double> verticals;
        // The units differ: width has already been through Mm, uwagi is in millimetres and is
        // converted where it is checked. The latter is stored because it cannot be derived from
        // the dividers: 200 is midway between 189 and 211, but 176 is not midway between 154 and
        // 211.
        double width, uwagi;
    } cases[] = {
        {2006,
         {"reprezent.", "i reklamy", "wynagrodz.", "w gotówce", "pozostałe", "wydatki", "razem", "12+13+14", "Kol.16", "Uwagi",
          "(16)", "(17)"},
         {0, 10, 58, 74, 90, 154, 189, 211},
         Mm(211),
         200},
        {2007,
         {"wynagrodz.", "w gotówce", "pozostałe", "wydatki", "razem", "12+13", "Kol.15", "Uwagi", "(16)"},
         {0, 10, 58, 74, 90, 138, 154, 211},
         Mm(211),
         176},
        {2015,
         {"wynagrodz.", "w gotówce", "pozostałe", "wydatki", "razem", "12+13", "Kol.15", "Uwagi", "(16)"},
         {0, 10, 58, 74, 90, 138, 154, 211},
         Mm(211),
         176},
        {2016,
         {"wynagrodz.", "w gotówce", "pozostałe", "wydatki", "razem", "12+13", "Kol.15", "Opis kosztu działalności",
          "badawczo-rozwojowej", "wartość", "Uwagi", "(16)", "(17)"},
         {0, 10, 58, 74, 90, 138, 154, 189, 241},
         Mm(241),
         211},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.year);
        const printer::RecordedPage page = Draw(DrukujNaglowkiKsiegi2, c.year);
        // Equality works both ways: a missing label fails, and so does one left over from another
        // layout.
        EXPECT_EQ(Labels(page), Sorted(part2Common + c.own));
        EXPECT_EQ(FullVerticals(page), c.verticals);
        EXPECT_NEAR(Band(page), Tw(c.width), 0.01);
        ExpectInBand(page);
        const printer::TextOp uwagi = One(page, QStringLiteral("Uwagi"));
        // The middle of the label is compared rather than its left edge, so the result does not
        // depend on how wide the font sets the word.
        EXPECT_NEAR(Left(uwagi) + Width(uwagi) / 2, Mm(c.uwagi), 1);
        EXPECT_NEAR(Top(uwagi), 1512, 0.01);
        const printer::TextOp wydatki = One(page, QStringLiteral("WYDATKI (KOSZTY)"));
        // The title is centred over the expense columns, which run from 90 to 154 mm in 2006,
        // middle 122, and from 90 to 138 mm from 2007 on, middle 114.
        EXPECT_NEAR(Left(wydatki) + Width(wydatki) / 2, Mm(c.year < 2007 ? 122 : 114), 1);
    }
}

TEST_F(Naglowki, TheLedgerOneSheetHeadingOfEachLayoutIsComplete)
{
    // The numbers (1) to (16) belong to every layout of the single sheet; (17) is in the 2006 list
    // alone.
    const QStringList common = {"Lp.", "data", "zdarzenia", "nr dowodu", "opis", "zdarzenia", "KONTRAHENT", "imię i nazwisko",
                                "(firma), adres", "PRZYCHÓD", "WYDATKI (KOSZTY)", "towarów", "i usług", "pozostałe", "razem",
                                "(7+8)", "zakup", "towarów", "handl.", "koszty", "uboczne", "zakupu", "(1)", "(2)", "(3 i 6)",
                                "(4 i 5)", "(7)", "(8)", "(9)", "(10)", "(11)", "(12)", "(13)", "(14)", "(15)", "(16)"};
    // The layouts of 2010 and 2023 have the same dividers and differ in labels: "Uwagi" gives way
    // to the three labels of the research costs. There is no width field because the sheet is 266
    // mm wide in each year.
    struct Case {
        int year;
        QStringList own;
        std::vector<double> verticals;
    } cases[] = {
        {2006,
         {"reprezent.", "i reklamy", "wynagrodz.", "w gotówce", "pozostałe", "wydatki", "razem", "12+13+14", "Kol.16", "Uwagi", "(17)"},
         {0, 10, 29, 50, 81, 132, 149, 166, 234, 251, 266}},
        {2010,
         {"wynagrodz.", "w gotówce", "pozostałe", "wydatki", "razem", "12+13", "Kol.15", "Uwagi"},
         {0, 10, 29, 50, 81, 132, 149, 166, 217, 234, 266}},
        {2023,
         {"wynagrodz.", "w gotówce", "pozostałe", "wydatki", "razem", "12+13", "Kol.15", "Opis kosztu działalności",
          "badawczo-rozwojowej", "wartość"},
         {0, 10, 29, 50, 81, 132, 149, 166, 217, 234, 266}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.year);
        const printer::RecordedPage page = Draw(DrukujNaglowkiKsiegiA4, c.year);
        EXPECT_EQ(Labels(page), Sorted(common + c.own));
        EXPECT_EQ(FullVerticals(page), c.verticals);
        EXPECT_NEAR(Band(page), Tw(Mm(266)), 0.01);
        ExpectInBand(page);
        // Columns 1 to 6 are numbered on line N1, the others on N2, clear of the bottom line.
        EXPECT_NEAR(Top(One(page, QStringLiteral("(3 i 6)"))), Tw(Mm(35.5)), 0.01);
        EXPECT_NEAR(Top(One(page, QStringLiteral("(7)"))), Tw(Mm(36.5)), 0.01);
    }
}

TEST_F(Naglowki, TheLedgerPartOneHeadingIsTheSameInEveryYear)
{
    const QStringList labels = {"Lp.", "data", "zdarzenia", "nr dowodu", "KONTRAHENT", "imię i nazwisko (firma)", "adres",
                                "opis zdarzenia", "(1)", "(2)", "(3)", "(4 i 5)", "(6)"};
    // One year from each of the three ledger layouts, all held against the same expectations.
    for (int year : {2006, 2012, 2023}) {
        const printer::RecordedPage page = Draw(DrukujNaglowkiKsiegi1, year);
        EXPECT_EQ(Labels(page), Sorted(labels));
        EXPECT_EQ(FullVerticals(page), (std::vector<double>{0, 10, 31, 71, 191, 241})) << "no line between columns 4 and 5";
        // 72.5 mm is 1.5 mm to the right of the divider at 71, so the label is set from the left
        // and not centred.
        EXPECT_NEAR(Left(One(page, QStringLiteral("adres"))), Tw(Mm(72.5)), 0.01);
        EXPECT_NEAR(Top(One(page, QStringLiteral("adres"))), Tw(1975.05), 0.01);
        ExpectInBand(page);
    }
}

TEST_F(Naglowki, ThePurchaseRegisterHeadingsNameTheConfiguredRatesWhereTheLayoutSays)
{
    const printer::RecordedPage part1 = Draw(DrukujNaglowkiZakupow1, 2023);
    // "Lp." is expected twice, once for the register's own number and once above "Lidrano".
    EXPECT_EQ(Labels(part1), Sorted({"Lp.", "Lp.", "Lidrano", "Nr dowodu", "Data", "zak. dost.", "wystawienia", "Opis",
                                     "zdarzenia", "KONTRAHENT", "NIP", "Nazwa (imię i nazwisko)", "Adres (siedziba)", "Wartość",
                                     "brutto", "VAT"}));
    EXPECT_EQ(FullVerticals(part1), (std::vector<double>{0, 10, 31, 52, 78, 218, 240}));
    ExpectInBand(part1);
    EXPECT_NEAR(Top(One(part1, QStringLiteral("Adres (siedziba)"))), 2013, 0.01);

    // "Stawka", "Netto" and "VAT" each stand twice in both layouts as plain labels, apart from the
    // ones that carry a rate.
    const QStringList both = {"Lp.", "Lp.", "Lidrano", "ZAKUPY OD KTÓRYCH PRZYSŁUGUJE ODLICZENIE PODATKU NALICZONEGO",
                              "ZAKUPY OPODATKOW. SŁUŻĄCE SPRZED. OPODATKOW.", "ZAKUPY OPOD. SŁUŻ. SPRZ. OPOD. I ZW.",
                              "Stawka", "Stawka", "Netto", "VAT", "Netto", "VAT", "Zakupy", "opod. 0%", "Zak.od których",
                              "nie przysł.odl", "VAT nieodl.", "VAT odliczony"};
    const printer::RecordedPage old = Draw(DrukujNaglowkiZakupow2, 2010);
    // The 22% and 7% pairs occur twice and the 3% pair once, as one group of purchases has three
    // rates and the other two.
    EXPECT_EQ(Labels(old), Sorted(both + QStringList{"Netto 22%", "VAT 22%", "Netto 7%", "VAT 7%", "Netto 3%", "VAT 3%",
                                                     "Netto 22%", "VAT 22%", "Netto 7%", "VAT 7%"}));
    // 11567 units are 204 mm, so the band ends at the last divider in the list below.
    EXPECT_NEAR(Band(old), 11567, 0.01);
    EXPECT_EQ(FullVerticals(old), (std::vector<double>{0, 10, 156, 174, 204}));
    ExpectInBand(old);

    // 2011 is the first year of the wider layout. The rates 23, 8 and 5 take the old places, and
    // the configured 22, 7 and 3 move to a new group on the right.
    const printer::RecordedPage now = Draw(DrukujNaglowkiZakupow2, 2011);
    EXPECT_EQ(Labels(now), Sorted(both + QStringList{"Netto 23%", "VAT 23%", "Netto 8%", "VAT 8%", "Netto 5%", "VAT 5%",
                                                     "Netto 23%", "VAT 23%", "Netto 8%", "VAT 8%", "ZAKUPY OPODATKOWANE",
                                                     "Netto 22%", "VAT 22%", "Netto 7%", "VAT 7%", "Netto 3%", "VAT 3%"}));
    // 14629 units are 258 mm, 54 mm more than in 2010: room for three columns of 18 mm.
    EXPECT_NEAR(Band(now), 14629, 0.01);
    EXPECT_EQ(FullVerticals(now), (std::vector<double>{0, 10, 156, 174, 204, 258}));
    ExpectInBand(now);
    // The configured rates stand over "ZAKUPY OPODATKOWANE", centred on 213, 231 and 249 mm.
    const printer::TextOp third = One(now, QStringLiteral("Netto 3%"));
    // 14118.3 is 249 mm times 56.7, the middle of the last column, which runs from 240 to 258 mm.
    EXPECT_NEAR(Left(third) + Width(third) / 2, 14118.3, 1);

    // An empty rate text leaves nothing between the blank and the per cent sign.
    lidrano::Books().VatRates[3] = QString();
    // One match is expected because the rate with index 3 heads a single net column in 2010. The
    // step comes last in the test, as the emptied rate stays in the session for later drawings.
    EXPECT_EQ(Count(Draw(DrukujNaglowkiZakupow2, 2010), QStringLiteral("Netto %")), 1);
}

TEST_F(Naglowki, TheSalesRegisterHeadingsOfEachLayoutAreComplete)
{
    // Part one has the same expectations on both sides of the 2011 change; the layouts differ in
    // part two.
    for (int year : {2010, 2023}) {
        SCOPED_TRACE(year);
        const printer::RecordedPage part1 = Draw(DrukujNaglowkiSprzedazy1, year);
        EXPECT_EQ(Labels(part1), Sorted({"Lp.", "Lp.", "Lidrano", "Nr dowodu", "Data", "zak. dost.", "sprzedaży", "Opis",
                                         "zdarzenia", "KONTRAHENT", "NIP", "Nazwa (imię i nazwisko)", "Adres (siedziba)",
                                         "Bezra-", "chunkowa", "sprzedaż", "brutto", "Sprzedaż", "brutto", "VAT"}));
        EXPECT_EQ(FullVerticals(part1), (std::vector<double>{0, 10, 31, 52, 78, 218, 236, 254}));
        EXPECT_NEAR(Band(part1), 14402, 0.01);
        ExpectInBand(part1);
        EXPECT_NEAR(Top(One(part1, QStringLiteral("zak. dost."))), Tw(1559.55), 0.01);
        EXPECT_NEAR(Top(One(part1, QStringLiteral("Adres (siedziba)"))), Tw(2013.05), 0.01);
        // The line covers the last column alone, from 236 to 254 mm, at 30 mm, halfway down the
        // band.
        EXPECT_TRUE(HasLine(part1, 13381, 1701, 14402, 1701)) << "gross sales over VAT";
    }

    // "VAT " and "eksport " end in a blank, and the comparison is exact, so the blanks must stay.
    // "VAT" without one is a separate label in the same list.
    const QStringList both = {"Lp.", "Lp.", "Lidrano", "SPRZEDAŻ UDOKUMENTOWANA FAKTURAMI VAT I RACHUNKAMI", "Stawka", "Netto",
                              "VAT ", "Stawka 0%", "kraj/wewn.ue", "eksport ", "Sprzedaż", "zwolniona", "od podatku", "VAT",
                              "Przychody", "nie podl. VAT", "Uwagi"};
    const printer::RecordedPage old = Draw(DrukujNaglowkiSprzedazy2, 2010);
    EXPECT_EQ(Labels(old), Sorted(both + QStringList{"Netto 22%", "VAT 22%", "Netto 7%", "VAT 7%", "Netto 3%", "VAT 3%"}));
    EXPECT_NEAR(Band(old), 10546, 0.01);
    EXPECT_EQ(FullVerticals(old), (std::vector<double>{0, 10, 132, 150, 168, 186}));
    ExpectInBand(old);
    const printer::TextOp first = One(old, QStringLiteral("Netto 22%"));
    // 1077.3 units are 19 mm, the middle of an 18 mm column that starts at the divider at 10 mm.
    EXPECT_NEAR(Left(first) + Width(first) / 2, 1077.3, 1) << "the configured rates head the first columns";

    const printer::RecordedPage now = Draw(DrukujNaglowkiSprzedazy2, 2011);
    EXPECT_EQ(Labels(now), Sorted(both + QStringList{"Netto 23%", "VAT 23%", "Netto 8%", "VAT 8%", "Netto 5%", "VAT 5%",
                                                     "Netto 22%", "VAT 22%", "Netto 7%", "VAT 7%", "Netto 3%", "VAT 3%"}));
    // 13608 units are 240 mm against 186 mm in 2010, again three columns of 18 mm.
    EXPECT_NEAR(Band(now), 13608, 0.01);
    EXPECT_EQ(FullVerticals(now), (std::vector<double>{0, 10, 132, 150, 168, 186, 204, 222, 240}));
    ExpectInBand(now);
    const printer::TextOp moved = One(now, QStringLiteral("VAT 22%"));
    // 11056.5 units are 195 mm, midway between the dividers at 186 and 204, so the 22% pair opens
    // the added columns.
    EXPECT_NEAR(Left(moved) + Width(moved) / 2, 11056.5, 1) << "the rates of before 2011 at the right edge";
    EXPECT_NEAR(Top(moved), Tw(1975.05), 0.01);

    // Up to 2010 the labels follow the rate table; an empty rate leaves nothing before the sign.
    lidrano::Books().VatRates[2] = QString();
    // Each rate heads one column in this register, so one emptied rate gives one such label.
    EXPECT_EQ(Count(Draw(DrukujNaglowkiSprzedazy2, 2010), QStringLiteral("VAT %")), 1);
}

TEST_F(Naglowki, InAWiderPrintFontTheLabelsKeepTheirPlacesAndTheirCells)
{
    // Courier's letters are wider than Arial's, which the layouts were measured in: a label that
    // no longer fits its cell is set smaller where it stands, never over the cell's lines.
    common::print::Session().FontPodglad = QStringLiteral("Courier New CE");
    // The list pairs heading functions with years so that narrow and wide layouts are both drawn.
    // The excise heading is set here at Draw's default of 8 pt, not at the 10 pt of its own test.
    const struct {
        void (*heading)(Printout &);
        int year;
    } cases[] = {
        {DrukujNaglowkiKsiegi1, 2023}, {DrukujNaglowkiKsiegi2, 2006}, {DrukujNaglowkiKsiegi2, 2023},
        {DrukujNaglowkiKsiegiA4, 2006}, {DrukujNaglowkiKsiegiA4, 2023}, {DrukujNaglowkiZakupow1, 2023},
        {DrukujNaglowkiZakupow2, 2010}, {DrukujNaglowkiZakupow2, 2023}, {DrukujNaglowkiSprzedazy1, 2023},
        {DrukujNaglowkiSprzedazy2, 2010}, {DrukujNaglowkiSprzedazy2, 2023}, {DrukujNaglowkiAkcyzy, 2023},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.year);
        const printer::RecordedPage page = Draw(c.heading, c.year);
        // Positions and label lists are left to the tests above; what matters here is that nothing
        // overlaps or crosses a line once the letters are wider.
        layoutcheck::ExpectFitToFile(page, QStringLiteral("Courier"));
    }
    // "Lidrano" under "Lp." keeps its start 1.5 mm right of the column's line, smaller.
    const printer::TextOp lidrano = One(Draw(DrukujNaglowkiSprzedazy1, 2023), QStringLiteral("Lidrano"));
    EXPECT_NEAR(Left(lidrano), Tw(85.05), 0.01);
    // Draw asks for 8 pt, so a smaller recorded size shows that the label itself was reduced,
    // while the check before it shows that its start did not move.
    EXPECT_LT(lidrano.font.size, 8);
}

TEST_F(Naglowki, TheExciseHeadingIsComplete)
{
    // The size is passed explicitly because this heading is drawn at 10 pt, where the other tests
    // rely on the default of 8.
    const printer::RecordedPage page = Draw(DrukujNaglowkiAkcyzy, 2023, 10);
    EXPECT_EQ(Labels(page), Sorted({"Lp.", "Lp.VAT", "Data sprz.", "Data dokum.", "Nr dowodu", "Opis zdarzenia", "Kontrahent",
                                    "Adres kontrahenta", "Stawka", "Podstawa", "Podatek"}));
    EXPECT_EQ(FullVerticals(page), (std::vector<double>{0, 15, 35, 85, 175, 190, 215}));
    // 12190 units round to 215 mm, the last divider in the list above.
    EXPECT_NEAR(Band(page), 12190, 0.01);
    // Unlike the sales register's short line, this one at 30 mm crosses the full width of the
    // band.
    EXPECT_TRUE(HasLine(page, 0, 1701, 12190, 1701));
    ExpectInBand(page);
    // 1786.05 units are 31.5 mm, so "Stawka" starts 1.5 mm below the line at 30 mm.
    EXPECT_NEAR(Top(One(page, QStringLiteral("Stawka"))), Tw(1786.05), 0.01);
}

} // namespace
