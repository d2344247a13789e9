// The ledger analysis window driven as the user does: it opens from the main window's registry
// on the result tab with the headings alone, every change of tab runs the query of the boxes,
// the amount boxes cut and copy their amounts, "Zeruj zakres", a box that cannot make a
// condition, a partner picked in the partner list, "Drukuj" printing what the grid shows, and
// the reload when another company opens.
#include "common/fieldcheck.h"
#include "analysis_support.h"
#include "lidrano/analysis/frmanaliza.h"
#include "lidrano/books/bookssession.h"
#include "lidrano/shell/okna.h"
#include "platform/forms/grid.h"
#include "platform/forms/tabs.h"
#include <QApplication>
#include <QCoreApplication>
#include <QTest>

namespace {

using namespace analysistest;
using lidrano::frmAnaliza;

// Fixture for the window: the session data and the ledger are filled before a test opens it,
// because the window takes its lists and starting values from them. The helpers then work the
// controls and read the grid back as "nr=lp", the same form Listed uses.
class Okno : public AnalysisTest {
protected:
    void SetUp() override
    {
        // The base must go first: it prepares the company database that AddRows writes to at the
        // end of this method.
        AnalysisTest::SetUp();
        lidrano::RegisterAnalysisWindow();
        common::print::Session().WydrukCel = common::print::CelDrukarka;
        // The next free number, one past the last entry F/7. The window offers the number before
        // it as the upper bound, 8 - 1 = 7.
        lidrano::Books().KsiegaNextLp = 8;
        // The window shows both lists in one box of descriptions, purchases before sales.
        lidrano::Books().RzakupList = {{1, QStringLiteral("Zakup towarów")}, {2, QStringLiteral("Zakup usług")}};
        lidrano::Books().RsprzedazList = {{1, QStringLiteral("Sprzedaż towarów")}};
        // The count and the list are separate fields and are kept in step by hand.
        lidrano::Books().FixedPartnerCount = 2;
        lidrano::Books().FixedPartners = {{1, QStringLiteral("ABC")}, {2, QStringLiteral("Hurtownia")}};
        AddRows();
    }
    void TearDown() override
    {
        // Undoes the registration made in SetUp, and the one a test makes for itself, before the
        // base is taken down.
        lidrano::ResetShellRegistry();
        AnalysisTest::TearDown();
    }
    // Opens by name through the registry, as the menu would, and then returns the single instance.
    // A second call therefore yields the same window with its boxes untouched.
    static frmAnaliza &Open()
    {
        EXPECT_TRUE(lidrano::OpenWindow(QStringLiteral("frmAnaliza"), QStringLiteral("Analiza Księgi")));
        return frmAnaliza::Instance();
    }
    // The grid's rows as "nr=lp".
    static QStringList Rows(frmAnaliza &f)
    {
        QCoreApplication::processEvents();   // the count of a long result follows the first page
        QStringList out;
        // Row 0 holds the headings, so a grid with headings alone gives an empty list.
        for (int r = 1; r < f.Tabela->Rows(); ++r)
            out << f.Tabela->TextMatrix(r, 2) + u'=' + f.Tabela->TextMatrix(r, 0);
        return out;
    }
    // The filters' tab, then the result's: the query of the boxes as they stand.
    static QStringList Result(frmAnaliza &f)
    {
        // Both moves are needed when the window is on the result tab, as setting the current tab
        // again is no change and would run nothing. Starting from the filters, the second move is
        // enough by itself.
        f.Zakladki->SetTab(0);
        f.Zakladki->SetTab(1);
        return Rows(f);
    }
    static QStringList Items(const forms::ComboBox &list)
    {
        QStringList items;
        for (int i = 0; i < list.ListCount(); ++i)
            items << list.List(i);
        return items;
    }
    // Sets the text and fires the lost-focus event directly, so the box's check and formatting run
    // without the real focus moving.
    static void Leave(forms::TextBox &box, const QString &text)
    {
        box.SetText(text);
        box.fireLostFocus();
    }
    // The pages of the latest job, or an empty list when there was none, which lets a test check
    // that nothing was printed.
    static std::vector<printer::RecordedPage> Printed()
    {
        const std::vector<printer::Document> &jobs = printer::CurrentPrinter().Jobs();
        return jobs.empty() ? std::vector<printer::RecordedPage>() : jobs.back().pages;
    }
};

// The whole ledger of the working year; the entry Z/1 of 2022 must never appear here.
const QStringList kAll{"A/1=1", "A/2=2", "B/3=3", "C/4=4", "D/5=5", "E/6=6", "F/7=7"};

TEST_F(Okno, OpensOnTheResultTabWithItsHeadingsAloneAndEachChangeOfTabRunsTheQuery)
{
    frmAnaliza &f = Open();
    EXPECT_EQ(f.Caption(), QStringLiteral("Analiza podatkowej księgi przychodów i rozchodów"));
    EXPECT_EQ(f.Zakladki->Tab(), 1);
    // Just the heading row: opening the window runs no query.
    EXPECT_EQ(f.Tabela->Rows(), 1);
    ASSERT_EQ(f.Tabela->Cols(), 17);
    EXPECT_EQ(f.Tabela->FixedCols(), 1);
    EXPECT_EQ(f.Tabela->TextMatrix(0, 3), QStringLiteral("Imię i nazwisko (firma)"));
    EXPECT_FALSE(f.cmddrukuj->Visible());
    EXPECT_EQ(f.cmdkoniec->Caption(), QStringLiteral("&Koniec"));
    EXPECT_EQ(f.cmdpomoc->Caption(), QStringLiteral("&Pomoc"));

    // The values at opening.
    EXPECT_EQ(f.txtLp[0].Text(), QStringLiteral("1"));
    EXPECT_EQ(f.txtLp[1].Text(), QStringLiteral("7"));
    EXPECT_EQ(f.txtData[0].Text(), QStringLiteral("01-01-1999"));
    EXPECT_EQ(f.txtData[1].Text(), QStringLiteral("15-03-2024"));
    // These boxes are indexed by the ledger column itself, 7 to 16, unlike the arrays of
    // AnalizaTeksty, which start at 0.
    for (int i = 7; i <= 16; ++i) {
        EXPECT_EQ(f.txtKwota_od[i].Text(), QStringLiteral("0,00")) << i;
        EXPECT_EQ(f.txtKwota_do[i].Text(), QStringLiteral("0,00")) << i;
    }
    EXPECT_EQ(Items(*f.lstkontrahent), (QStringList{"ABC", "Hurtownia"}));
    EXPECT_EQ(Items(*f.lstzdarzenie), (QStringList{"Zakup towarów", "Zakup usług", "Sprzedaż towarów"}));
    // The position in this list is the kind as stored, so "Obroty 1" is kind 0. The last item,
    // "Wszystkie", puts no condition on the kind.
    EXPECT_EQ(Items(*f.lstobroty), (QStringList{"Obroty 1", "Obroty 2", "Obroty 3", "Wszystkie"}));
    EXPECT_EQ(f.lstobroty->Text(), QStringLiteral("Wszystkie"));

    // To the filters: the query runs, the print button stays hidden; back: it shows.
    f.Zakladki->SetTab(0);
    EXPECT_EQ(Rows(f), kAll);
    EXPECT_FALSE(f.cmddrukuj->Visible());
    EXPECT_EQ(f.Tabela->TextMatrix(1, 1), QStringLiteral("15-01-2023"));
    // Grid column 6 is ledger column 7, since the grid counts from 0.
    EXPECT_EQ(f.Tabela->TextMatrix(1, 6), QStringLiteral("100,00"));
    f.Zakladki->SetTab(1);
    EXPECT_TRUE(f.cmddrukuj->Visible());
    EXPECT_EQ(Rows(f), kAll);

    // Opened again it comes to the front as the user left it.
    f.TxtNrDowodu->SetText(QStringLiteral("b/3"));
    // Opening again must not reload the boxes; the lower-case "b/3" typed above then still finds
    // B/3.
    frmAnaliza &again = Open();
    EXPECT_EQ(&again, &f);
    EXPECT_EQ(f.TxtNrDowodu->Text(), QStringLiteral("b/3"));
    EXPECT_EQ(Result(f), (QStringList{"B/3=3"}));
}

TEST_F(Okno, TheBoxesFilterTheLedgerAndZerujZakresResetsOnlyTheRanges)
{
    frmAnaliza &f = Open();
    // The whole name is matched with letter case aside, so C/4, whose partner is "ABC Sp. z o.o.",
    // is not found.
    f.lstkontrahent->SetText(QStringLiteral("abc"));
    EXPECT_EQ(Result(f), (QStringList{"A/1=1", "A/2=2"}));
    f.lstobroty->SetListIndex(1);   // "Obroty 2": the kind stored as 1
    EXPECT_EQ(Result(f), (QStringList{"A/2=2"}));
    f.lstkontrahent->SetText(QString());
    // Two entries have this description, C/4 and D/5, but the kind chosen above is still in force
    // and leaves D/5. Choosing "Wszystkie" next brings C/4 back.
    f.lstzdarzenie->SetText(QStringLiteral("ZAKUP TOWARÓW"));
    EXPECT_EQ(Result(f), (QStringList{"D/5=5"}));
    f.lstobroty->SetListIndex(3);   // "Wszystkie"
    EXPECT_EQ(Result(f), (QStringList{"C/4=4", "D/5=5"}));

    f.lstzdarzenie->SetText(QString());
    // Three ranges at once: numbers from 2 drop A/1, dates up to 31-03 drop D/5 to F/7, and column
    // 10 from 0 to 250 drops C/4 with its 500.
    f.txtLp[0].SetText(QStringLiteral("2"));
    f.txtData[1].SetText(QStringLiteral("31-03-2023"));
    Leave(f.txtKwota_do[10], QStringLiteral("250"));
    EXPECT_EQ(Result(f), (QStringList{"A/2=2", "B/3=3"}));
    f.TxtUwagi->SetText(QStringLiteral("pilne"));
    f.txtData[1].SetText(QStringLiteral("15-03-2024"));
    // With both bounds at zero the amount condition disappears. It has to, because D/5 holds -20
    // in column 10 and would fail a range starting at 0.
    f.txtKwota_do[10].SetText(QStringLiteral("0,00"));
    EXPECT_EQ(Result(f), (QStringList{"D/5=5"}));

    // New entries since the opening raise the upper number at the reset; the texts and the kind stay.
    lidrano::Books().KsiegaNextLp = 21;
    f.TxtNrDowodu->SetText(QStringLiteral("X"));
    f.lstobroty->SetListIndex(0);
    f.cmdZeruj->onClick();
    EXPECT_EQ(f.txtLp[0].Text(), QStringLiteral("1"));
    // The upper number is worked out anew from the session, 21 - 1 = 20, not restored from the
    // value at opening.
    EXPECT_EQ(f.txtLp[1].Text(), QStringLiteral("20"));
    EXPECT_EQ(f.txtKwota_do[10].Text(), QStringLiteral("0,00"));
    // The remarks are cleared together with the ranges, while the document number and the kind
    // below keep what was set.
    EXPECT_EQ(f.TxtUwagi->Text(), QString());
    EXPECT_EQ(f.TxtNrDowodu->Text(), QStringLiteral("X"));
    EXPECT_EQ(f.lstobroty->Text(), QStringLiteral("Obroty 1"));
    EXPECT_EQ(Rows(f), (QStringList{"D/5=5"})) << "the reset runs no query";
}

TEST_F(Okno, AmountBoxesCutToTheGroszAndColumnSevenBoundsColumnNine)
{
    frmAnaliza &f = Open();
    f.Zakladki->SetTab(0);
    // Amounts are cut downwards, not towards zero: 12,345 becomes 12,34 but -12,345 becomes
    // -12,35.
    Leave(f.txtKwota_od[10], QStringLiteral("12,345"));
    EXPECT_EQ(f.txtKwota_od[10].Text(), QStringLiteral("12,34"));
    Leave(f.txtKwota_od[10], QStringLiteral("-12,345"));
    EXPECT_EQ(f.txtKwota_od[10].Text(), QStringLiteral("-12,35"));
    Leave(f.txtKwota_do[13], QStringLiteral("1234,5"));
    EXPECT_EQ(f.txtKwota_do[13].Text(), QStringLiteral("1 234,50"));

    // Leaving a bound of column 7 copies it to the same bound of column 9; the upper bound of
    // column 9 stays at zero.
    Leave(f.txtKwota_od[7], QStringLiteral("100"));
    EXPECT_EQ(f.txtKwota_od[9].Text(), QStringLiteral("100,00"));
    EXPECT_EQ(f.txtKwota_do[9].Text(), QStringLiteral("0,00"));
    Leave(f.txtKwota_od[7], QString());
    EXPECT_EQ(f.txtKwota_od[9].Text(), QStringLiteral("100,00")) << "emptying column 7 leaves column 9";

    // The answer to a message box is queued before the step that raises it, here leaving the box.
    forms::DialogScript::expectMsgBox(forms::vbOK);
    Leave(f.txtKwota_do[8], QStringLiteral("1,2x"));
    EXPECT_EQ(forms::DialogScript::shown().back().prompt, common::NamingField(QStringLiteral("'1,2x' nie jest kwotą."), f.txtKwota_do[8]));
    // A refused text stays in the box for the user to correct.
    EXPECT_EQ(f.txtKwota_do[8].Text(), QStringLiteral("1,2x"));

    // Typed keys: only what an amount is made of.
    f.txtKwota_do[11].SetText(QString());
    // The keys below go to whichever widget has the focus, so the focus change has to be processed
    // first.
    f.txtKwota_do[11].SetFocus();
    QCoreApplication::processEvents();
    // The box drops the letter and shows "7,5", but the message further down quotes "7a,5": the
    // refusal is based on all that was typed, not on what the box shows.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("7a,5"));
    EXPECT_EQ(f.txtKwota_do[11].Text(), QStringLiteral("7,5"));
    // Leaving it: what was typed is no amount and is refused as a whole.
    forms::DialogScript::expectMsgBox(forms::vbOK);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(forms::DialogScript::shown().back().prompt,
              QStringLiteral("'7a,5' nie jest kwotą. Kwota składa się z cyfr, przecinka (lub kropki) i znaku minus."));
    // Typed again without the letter, Enter moves on.
    f.txtKwota_do[11].SetText(QString());
    f.txtKwota_do[11].SetFocus();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("7,5"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // Enter having moved the focus away shows that the amount was accepted this time.
    EXPECT_NE(f.ActiveControl(), &f.txtKwota_do[11]);
}

TEST_F(Okno, ABoxThatCannotMakeAConditionIsNamedAndNothingIsListed)
{
    frmAnaliza &f = Open();
    f.Zakladki->SetTab(0);
    // Set without leaving the box, so the error is first met when the change of tab reads the
    // filter.
    f.txtData[0].SetText(QStringLiteral("32-01-2023"));
    forms::DialogScript::expectMsgBox(forms::vbOK);
    f.Zakladki->SetTab(1);
    EXPECT_EQ(forms::DialogScript::shown().back().prompt, QStringLiteral("'32-01-2023' nie jest datą."));
    EXPECT_EQ(f.Zakladki->Tab(), 0) << "back to the filters";
    EXPECT_FALSE(f.cmddrukuj->Visible());
    // Moving to the filters had already filled the grid, so the refusal also has to clear the
    // earlier rows.
    EXPECT_EQ(Rows(f), QStringList());

    // The date is put right first, so the empty upper number is the sole cause of the next
    // message.
    f.txtData[0].SetText(QStringLiteral("01-01-2023"));
    f.txtLp[1].SetText(QString());
    forms::DialogScript::expectMsgBox(forms::vbOK);
    f.Zakladki->SetTab(1);
    EXPECT_EQ(forms::DialogScript::shown().back().prompt, QStringLiteral("To pole nie może być puste."));
    f.txtLp[1].SetText(QStringLiteral("3"));
    EXPECT_EQ(Result(f), (QStringList{"A/1=1", "A/2=2", "B/3=3"}));
}

TEST_F(Okno, APartnerPickedInThePartnerListFiltersTheLedger)
{
    // Stands in for the partner list: opened by the button, it checks who called it and delivers a
    // pick at once, so the result is in place when onClick returns.
    lidrano::RegisterWindow(QStringLiteral("frmKontrahenci"), [](int) {
        EXPECT_EQ(common::PartnerListCaller, QStringLiteral("frmAnaliza"));
        EXPECT_EQ(lidrano::DeliverPartnerPick(QStringLiteral("O'Brien"), 5), lidrano::PartnerPickResult::Delivered);
    });
    frmAnaliza &f = Open();
    f.Zakladki->SetTab(0);
    f.cmdLista->onClick();
    EXPECT_EQ(f.lstkontrahent->Text(), QStringLiteral("O'Brien"));
    // The partner's number is kept in the tag, next to the name shown in the box.
    EXPECT_EQ(f.lstkontrahent->Tag(), QStringLiteral("5"));
    f.Zakladki->SetTab(1);
    EXPECT_EQ(Rows(f), (QStringList{"B/3=3"}));

    // Closed, the window takes no pick.
    f.cmdkoniec->onClick();
    EXPECT_FALSE(frmAnaliza::IsLoadedNow());
    // The caller is still recorded but its window is gone, so the pick is turned down instead of
    // reaching a closed form.
    EXPECT_EQ(lidrano::DeliverPartnerPick(QStringLiteral("ABC"), 1), lidrano::PartnerPickResult::CallerHidden);
}

TEST_F(Okno, DrukujPrintsWhatTheGridShowsKindOfTurnoverIncluded)
{
    // Thirteen more entries of ABC, the odd numbers of kind 1 and the even ones of kind 0. With
    // A/2 that makes seven of kind 1, fewer than the 15 a page holds.
    for (int i = 8; i <= 20; ++i) {
        Ksiega k;
        k.lp = i;
        k.nr = QStringLiteral("G/%1").arg(i);
        k.nazwa = QStringLiteral("ABC");
        k.grupa = i % 2;
        k.kol[7] = Zl(i);
        AddKsiega(k);
    }
    // Must precede Open, which takes the upper number from it; with the fixture's 8 the entries
    // from 8 on would be outside the range.
    lidrano::Books().KsiegaNextLp = 21;
    frmAnaliza &f = Open();
    f.lstkontrahent->SetText(QStringLiteral("ABC"));
    f.lstobroty->SetListIndex(1);
    const QStringList shown = Result(f);
    EXPECT_EQ(shown, (QStringList{"A/2=2", "G/9=9", "G/11=11", "G/13=13", "G/15=15", "G/17=17", "G/19=19"}));

    printer::CurrentPrinter().ClearJobs();
    f.cmddrukuj->onClick();
    const std::vector<printer::RecordedPage> pages = Printed();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(Count(pages[0], QStringLiteral("Obroty: Obroty 2")), 1);
    // Counts whatever document numbers are on the page, so an entry printed beyond those in the
    // grid is noticed as well as a missing one.
    int documents = 0;
    for (const printer::TextOp &t : pages[0].Texts())
        documents += t.text.startsWith(QStringLiteral("A/")) || t.text.startsWith(QStringLiteral("G/"));
    EXPECT_EQ(documents, shown.size());
    for (const QString &row : shown)
        EXPECT_EQ(Count(pages[0], row.section(u'=', 0, 0)), 1) << row.toStdString();
    // The sum of column 7: 150 + 9 + 11 + ... + 19.
    ExpectAmountOnLine(pages[0], QStringLiteral("234,00"), InCell(Mm(98)), 2525 + 7 * 454 - 28);

    // To the preview, when the print settings say so: no copies asked there either.
    common::print::Session().WydrukCel = common::print::CelPodglad;
    f.cmddrukuj->onClick();
    const common::print::PreviewPages &preview = common::print::Session().Podglad;
    ASSERT_EQ(preview.IleKartek(), 1);
    EXPECT_EQ(Count(preview.Page(0).Page(), QStringLiteral("G/19")), 1);
    // G/18 is of kind 0, so the preview must respect the kind just as the printer does.
    EXPECT_EQ(Count(preview.Page(0).Page(), QStringLiteral("G/18")), 0);
    common::print::Session().WydrukCel = common::print::CelDrukarka;

    // A partner picked since the last query counts: the grid follows it, and nothing to print is said.
    f.lstkontrahent->SetText(QStringLiteral("Nikt"));
    printer::CurrentPrinter().ClearJobs();
    forms::DialogScript::expectMsgBox(forms::vbOK);
    f.cmddrukuj->onClick();
    EXPECT_EQ(forms::DialogScript::shown().back().prompt, QStringLiteral("Żaden wpis Księgi nie spełnia warunków analizy."));
    EXPECT_TRUE(Printed().empty());
    EXPECT_EQ(Rows(f), QStringList());
}

TEST_F(Okno, AnotherCompanyOpenedStartsTheWindowAfresh)
{
    frmAnaliza &f = Open();
    f.lstkontrahent->SetText(QStringLiteral("ABC"));
    f.TxtUwagi->SetText(QStringLiteral("pilne"));
    // Empty because the remark "pilne" belongs to D/5, whose partner is Hurtownia. The print
    // button shows all the same, as it follows the tab and not the number of rows.
    EXPECT_EQ(Result(f), QStringList());
    EXPECT_TRUE(f.cmddrukuj->Visible());
    // The session data of the other company is put in place before the listeners run, since the
    // window rereads it then: the upper number becomes 3 - 1 = 2.
    lidrano::Books().FixedPartners = {{7, QStringLiteral("Nowy")}};
    lidrano::Books().FixedPartnerCount = 1;
    lidrano::Books().KsiegaNextLp = 3;
    EXPECT_TRUE(lidrano::RunCompanyOpenedListeners().isEmpty());
    EXPECT_EQ(f.lstkontrahent->Text(), QString());
    EXPECT_EQ(Items(*f.lstkontrahent), QStringList{"Nowy"});
    EXPECT_EQ(f.TxtUwagi->Text(), QString());
    EXPECT_EQ(f.txtLp[1].Text(), QStringLiteral("2"));
    EXPECT_EQ(f.Zakladki->Tab(), 1);
    // Back to the state at opening: the headings alone, and no query until the tab changes.
    EXPECT_EQ(f.Tabela->Rows(), 1);
    EXPECT_FALSE(f.cmddrukuj->Visible());
}

} // namespace
