// The reports driven from vostira's main window as a user would, every dialog scripted: each
// menu item opens the criteria window for its report, OK fills the report window for a month,
// the print button prints the report's values in their columns, and an end before a start is
// refused without leaving the criteria window.
#include "common/formhelpers.h"
#include "common/report/frmraport.h"
#include "common/report/frmraport_kryteria.h"
#include "platform/forms/menus.h"
#include "vostira/reports/instalacja.h"
#include "vostira/shell/frmglowna.h"
#include "vostira/shell/shell_support.h"
#include "vostira/shell/start.h"

namespace {

using common::report::frmraport;
using common::report::frmraport_kryteria;
using forms::DialogScript;

// The horizontal page position that every expected print coordinate starts from. Column edges are
// summed from 0, so this is added before they are compared with a recorded text.
constexpr double RwOriginX = 250;

// Puts a real main window over a test database and drives it through its own controls. SetUp
// installs the windows and fills the documents, criteriaForMarch goes from the menu to a filled
// criteria window, and a test then presses OK and reads the report window through shownRows or the
// recorded print job. Windows are reached through Instance() and so outlive a single call, which
// is why TearDown has to dispose of them.
class RaportyOkna : public vostiratest::Vostira {
protected:
    void SetUp() override
    {
        Vostira::SetUp();
        vostira::InstallWindows();
        vostira::InstallReports();
        main_ = &vostira::frmglowna::Instance();
        // Replaces the end-of-process action with nothing, so that unloading the main window in
        // TearDown does not end the test run.
        main_->SetEndProcess([] {});
        common::SetMainWindow(main_);
        // The database must be open before the inserts below; an assertion here stops SetUp before
        // they run.
        ASSERT_TRUE(main_->OpenDb(QString(), path_));
        db().Execute(QStringLiteral("INSERT INTO FIRMA (NAZWA, KOD, MIASTO, ULICA, NR_DOMU) VALUES ('Firma Testowa', "
                                    "'30-001', 'Kraków', 'Długa', '3')"),
                     dao::dbFailOnError);
        // Per kind: a March document of 2024, one of April, and (kind 1) one of March 2023.
        const struct {
            // The raw amount counts ten-thousandths: 1234500 is listed as 123,45. Kinds 5 and 6
            // also have March documents, which would show up if a report did not filter by kind.
            int rodzaj, y, m, d;
            const char *name;
            std::int64_t raw;
        } docs[] = {
            {1, 2024, 3, 4, "Bank Alfa", 1234500},  {1, 2024, 3, 20, "Bank Beta", 99999900},
            {1, 2024, 4, 2, "Bank Kwiecień", 10000}, {1, 2023, 3, 9, "Bank Dawny", 20000},
            {2, 2024, 3, 5, "Wpłata Gamma", 4500},   {2, 2024, 4, 5, "Wpłata Kwiecień", 4600},
            {3, 2024, 3, 6, "Przekaz Delta", 700000}, {4, 2024, 3, 7, "Imienny Epsilon", 80100},
            {4, 2024, 3, 8, "Imienny Zeta", 19900},   {5, 2024, 3, 9, "ZUS", 50000},
            {6, 2024, 3, 9, "Urząd", 60000},
        };
        // The rows go in with 2024 before 2023, while the first report is expected to start with
        // 09-03-2023, so insertion order cannot pass for date order.
        for (const auto &d : docs)
            db().Execute(QStringLiteral("INSERT INTO PRZELEWY (RODZAJ, DATA_DOKUMENTU, KLIENT_NAZWA, ZA_DOKUMENT_NAZWA, "
                                        "WARTOSC) VALUES (?, ?, ?, 'Tytuł', ?)"),
                         dao::dbFailOnError,
                         {vb::Variant(std::int16_t(d.rodzaj)), vb::Variant(vb::Date::fromYMD(d.y, d.m, d.d)),
                          vb::Variant(QString::fromUtf8(d.name)), vb::Variant(vb::Currency::fromRaw(d.raw))});
        // Keeps finished jobs, whose pages the print test reads after the click.
        printtest::Printer().SetKeepJobs(true);
    }
    void TearDown() override
    {
        // The mark has to be set before the close-all below unloads the windows, so that none
        // carries its state into the next test. The main window is left out because it is still
        // needed here and is unloaded last.
        for (forms::Form *f : forms::Form::Forms())
            if (f != main_ && !f->retired())
                f->setDeleteOnUnload(true);
        main_->mnucloseall_Click();
        main_->CloseDB();
        // The answer is queued first because the question comes up inside Unload.
        DialogScript::expectMsgBox(forms::vbYes);
        main_->Unload();
        Vostira::TearDown();
    }
    // The menu item of report `nr`, then the month chosen in the criteria window.
    frmraport_kryteria &criteriaForMarch(int nr)
    {
        // Menu indexes count from 0 and kinds from 1: item 0 lists RODZAJ 1, item 3 lists RODZAJ
        // 4.
        main_->menu(QStringLiteral("mnuraporty"), nr)->Click();
        EXPECT_EQ(0, DialogScript::pending()) << "no stand-in message";
        frmraport_kryteria &k = frmraport_kryteria::Instance();
        k.optdaty[1].SetValue(true);
        // List index 2 is March. No year is chosen, so March of 2023 and March of 2024 both match.
        k.lstmiesiac->SetListIndex(2);
        return k;
    }
    // Joins a line's leading text with its cells, giving one flat list per row: number, date,
    // name, title, amount.
    static std::vector<QStringList> shownRows()
    {
        std::vector<QStringList> out;
        for (const common::report::Line &l : frmraport::Instance().DoDruku().lista.rows)
            out.push_back(QStringList{l.text} + l.cells);
        return out;
    }
    // Not owned: it points at the window's own Instance() and is set in SetUp.
    vostira::frmglowna *main_ = nullptr;
};

// Formats expected totals with the application's own formatter; the literal amounts in the rows
// are what pin the format itself.
QString rwMoney(std::int64_t raw) { return common::FormatCurrency(vb::Variant(vb::Currency::fromRaw(raw))); }

TEST_F(RaportyOkna, EachMenuItemListsItsKindForAMonth)
{
    const struct {
        // Menu index, not RODZAJ. The total is in raw units, so 80100 + 19900 = 100000 stands for
        // 10,00.
        int nr;
        std::vector<QStringList> rows;
        std::int64_t total;
    } cases[] = {
        {0,
         {{"1", "09-03-2023", "Bank Dawny", "Tytuł", "2,00"},
          {"2", "04-03-2024", "Bank Alfa", "Tytuł", "123,45"},
          {"3", "20-03-2024", "Bank Beta", "Tytuł", "9 999,99"}},
         20000 + 1234500 + 99999900},
        {1, {{"1", "05-03-2024", "Wpłata Gamma", "Tytuł", "0,45"}}, 4500},
        {2, {{"1", "06-03-2024", "Przekaz Delta", "Tytuł", "70,00"}}, 700000},
        {3, {{"1", "07-03-2024", "Imienny Epsilon", "Tytuł", "8,01"}, {"2", "08-03-2024", "Imienny Zeta", "Tytuł", "1,99"}},
         100000},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.nr);
        frmraport_kryteria &k = criteriaForMarch(c.nr);
        // The lists have no turnover and no price list; the window opens on its first tab.
        for (int t : {3, 4}) {
            EXPECT_FALSE(k.kryteria->TabVisible(t));
            EXPECT_FALSE(k.kryteria->TabEnabled(t));
        }
        // The tag holds the month number, one more than the list index, and the same 3 ends the
        // period line of the header checked below.
        EXPECT_EQ(QStringLiteral("3"), k.lstmiesiac->Tag());
        k.cmdOk->Click();
        EXPECT_FALSE(k.IsShown());
        ASSERT_TRUE(frmraport::IsLoadedNow());
        frmraport &r = frmraport::Instance();
        EXPECT_TRUE(r.IsShown());
        EXPECT_EQ(c.rows, shownRows());
        const common::report::ReportPrint shown = r.DoDruku();
        ASSERT_EQ(1u, shown.podsumowania.rows.size());
        EXPECT_EQ(QStringLiteral("Ogółem"), shown.podsumowania.rows[0].text);
        // Only the first cell of the summary row is compared.
        EXPECT_EQ(QStringList{rwMoney(c.total)}, shown.podsumowania.rows[0].cells.mid(0, 1));
        EXPECT_TRUE(shown.header.startsWith(QStringLiteral("Firma Testowa\r\n30-001 Kraków,Długa 3 \r\n")));
        EXPECT_TRUE(shown.header.endsWith(QStringLiteral("  (OKRES - Za miesiąc 3)\r\n  (Kontrahenci - wszyscy)")));
    }
}

// Prints the same loaded report twice, upright and then landscape, and expects the same column
// positions both times.
TEST_F(RaportyOkna, TheReportPrintsEachValueOnceInItsColumnWithTheTotal)
{
    frmraport_kryteria &k = criteriaForMarch(0);
    k.cmdOk->Click();
    frmraport &r = frmraport::Instance();
    for (const bool landscape : {false, true}) {
        SCOPED_TRACE(landscape);
        r.lstOrient->SetListIndex(landscape ? 1 : 0);
        // Scripts the copies dialog before the click that opens it; the pending count of 0
        // afterwards shows it was used.
        printtest::ExpectCopies(1, false);
        const std::size_t before = printtest::Printer().Jobs().size();
        r.cmddrukuj->Click();
        EXPECT_EQ(0, DialogScript::pending());
        ASSERT_EQ(before + 1, printtest::Printer().Jobs().size());
        const std::vector<printer::RecordedPage> pages = printtest::Printer().Jobs().back().pages;
        ASSERT_EQ(1u, pages.size());
        EXPECT_EQ(landscape, pages[0].IsLandscape());
        // Column edges: the widths as the list shows them (whole pixels) plus the gap, added up.
        const std::vector<common::report::Column> shown = r.DoDruku().lista.columns;
        ASSERT_EQ(5u, shown.size());
        // Six edges bound five columns: edges[i] is the left side of column i + 1, and edges[5] is
        // the right end of the amounts. With a first column shown at 800, edges[1] is 800 plus the
        // gap.
        double edges[6] = {0};
        const int designed[] = {800, 1100, 2500, 2500, 1200};
        for (std::size_t i = 0; i < 5; ++i) {
            // The shown widths, not the designed ones, are added up, since pixel rounding may
            // shift each by a little and the shifts accumulate.
            EXPECT_NEAR(designed[i], shown[i].width, 15) << i;
            edges[i + 1] = edges[i] + shown[i].width + common::report::ColumnPad();
        }
        printer::Printer &device = printtest::Printer();
        // TextWidth measures in the device's current font, so the font is set here before the
        // right-aligned amounts are checked.
        device.SetFontName(QStringLiteral("Arial CE"));
        device.SetFontSize(10);
        device.SetFontBold(false);
        const struct {
            const char *text;
            int column;   // 1-based; left columns start 20 right of their edge, amounts end 20 left of it
        } cells[] = {
            {"Bank Dawny", 3}, {"Bank Alfa", 3}, {"Bank Beta", 3}, {"09-03-2023", 2}, {"20-03-2024", 2},
            {"2,00", 5},       {"123,45", 5},    {"9 999,99", 5},
        };
        for (const auto &c : cells) {
            SCOPED_TRACE(c.text);
            const QString text = QString::fromUtf8(c.text);
            std::vector<printer::TextOp> found;
            // Whole texts are compared, so "2,00" cannot match inside a longer amount.
            for (const printer::TextOp &t : pages[0].Texts())
                if (t.text == text)
                    found.push_back(t);
            ASSERT_EQ(1u, found.size()) << "each value once";
            // A recorded x is the left end of the text. An amount's right end is therefore x plus
            // its measured width, with a small tolerance, while left-aligned texts are compared
            // directly.
            if (c.column == 5)
                EXPECT_NEAR(RwOriginX + edges[5] - 20, found[0].x + device.TextWidth(text), 0.5);
            else
                EXPECT_DOUBLE_EQ(RwOriginX + edges[c.column - 1] + 20, found[0].x);
        }
        EXPECT_TRUE(printtest::FindText(pages[0], QStringLiteral("Ogółem")));
        EXPECT_TRUE(printtest::FindText(pages[0], rwMoney(20000 + 1234500 + 99999900)));
        // The first absent name is of the right kind but from April, the second from March but of
        // another kind, so both filters are tested.
        EXPECT_FALSE(printtest::FindText(pages[0], QStringLiteral("Bank Kwiecień")));
        EXPECT_FALSE(printtest::FindText(pages[0], QStringLiteral("ZUS")));
    }
}

TEST_F(RaportyOkna, AnEndBeforeTheStartIsRefusedAndTheCriteriaStay)
{
    main_->menu(QStringLiteral("mnuraporty"), 2)->Click();
    frmraport_kryteria &k = frmraport_kryteria::Instance();
    // Option 2 takes the period from the two date boxes instead of the month list.
    k.optdaty[2].SetValue(true);
    k.txtdata_od->SetText(QStringLiteral("31-03-2024"));
    k.txtdata_do->SetText(QStringLiteral("01-03-2024"));
    DialogScript::expectMsgBox(forms::vbOK);
    k.cmdOk->Click();
    EXPECT_EQ(0, DialogScript::pending());
    EXPECT_TRUE(DialogScript::last().prompt.contains(QStringLiteral("wcześniejsza")));
    EXPECT_TRUE(k.IsShown());
    // The refusal must come before any report window is loaded.
    EXPECT_FALSE(frmraport::IsLoadedNow());
    // Put right, the same window makes the report: both end days are in.
    k.txtdata_od->SetText(QStringLiteral("06-03-2024"));
    k.txtdata_do->SetText(QStringLiteral("06-03-2024"));
    k.cmdOk->Click();
    ASSERT_TRUE(frmraport::IsLoadedNow());
    // Start and end are both 06-03-2024, the document's own date, so the row appears only if both
    // limits are inclusive.
    EXPECT_EQ((std::vector<QStringList>{{"1", "06-03-2024", "Przekaz Delta", "Tytuł", "70,00"}}), shownRows());
}

} // namespace
