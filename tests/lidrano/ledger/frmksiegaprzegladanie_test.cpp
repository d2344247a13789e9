// The ledger browse window and the activities window, driven as the user does: the month and
// kind filters, a correction in the entry window, a removal, the opening values, the print
// button, the grid's rows read through its source, and the reload when another company opens.
#include "common/settings.h"
#include "common/dictionaries.h"
#include "common/formhelpers.h"
#include "ledger_support.h"
#include "lidrano/books/bookssession.h"
#include "lidrano/books/numbering.h"
#include "lidrano/ledger/frmksiegaprzegladanie.h"
#include "lidrano/ledger/frmksiegawpis.h"
#include "lidrano/ledger/frmwartoscipoczatkowe.h"
#include "lidrano/ledger/ledgerokna.h"
#include "lidrano/shell/okna.h"
#include <QCoreApplication>

namespace {

using forms::DialogScript;
using namespace lidrano;

class Przegladanie : public ledgertest::Ledger {
protected:
    void SetUp() override
    {
        Ledger::SetUp();
        // The clock says March 2024: the window opens on March of the working year 2023.
        common::WorkDate = vb::DateSerial(2023, 3, 31);
        common::SaveCompanySetting(QStringLiteral("ZamknietyRok"), 2023);
        common::SaveCompanySetting(QStringLiteral("ZamknietyMiesiac"), 1);
        lidrano::Books().ObrotyFlag = 1;
        RegisterLedgerWindows();
    }
    void TearDown() override
    {
        ResetShellRegistry();
        common::SetEntryForms({});
        Ledger::TearDown();
    }
    frmksiegaprzegladanie &Open()
    {
        EXPECT_TRUE(OpenWindow(QStringLiteral("frmksiegaprzegladanie"), QStringLiteral("Lidrano - przeglądanie")));
        return frmksiegaprzegladanie::Instance();
    }
    // The grid's rows as "nr=lp".
    static QStringList Rows(KsiegaBrowseForm &f)
    {
        QCoreApplication::processEvents();   // the count of a long result follows the first page
        QStringList out;
        for (int r = 1; r < f.Tabela->Rows(); ++r)
            out << f.Tabela->TextMatrix(r, 2) + u'=' + f.Tabela->TextMatrix(r, 0);
        return out;
    }
    static void Select(KsiegaBrowseForm &f, const QString &nr)
    {
        for (int r = 1; r < f.Tabela->Rows(); ++r)
            if (f.Tabela->TextMatrix(r, 2) == nr) {
                f.Tabela->SetRow(r);
                return;
            }
        ADD_FAILURE() << "no row " << nr.toStdString();
    }
};

TEST_F(Przegladanie, OpensOnTheCurrentMonthAndFilters)
{
    AddWpis({.lp = 1, .month = 3, .nr = QStringLiteral("mar-1")});
    AddWpis({.lp = 2, .month = 3, .nr = QStringLiteral("mar-2"), .grupa = 1, .korekta = 1});
    AddWpis({.lp = 3, .month = 4, .nr = QStringLiteral("kwi-1"), .grupa = 1});
    frmksiegaprzegladanie &f = Open();
    EXPECT_EQ(f.Caption(), QStringLiteral("Lidrano - przeglądanie"));
    EXPECT_EQ(f.lstmiesiac->ListIndex(), 2);
    EXPECT_EQ(f.lstobroty->Text(), QStringLiteral("Wszystkie"));
    EXPECT_TRUE(f.lstobroty->Visible());
    EXPECT_EQ(f.Tabela->Cols(), 18);
    EXPECT_EQ(f.Tabela->TextMatrix(0, 8), QStringLiteral("Kol.9 [7+8]"));
    EXPECT_EQ(f.Tabela->FixedRows(), 1);
    EXPECT_EQ(Rows(f), (QStringList{"mar-1=1", "mar-2=2"}));
    EXPECT_EQ(f.Tabela->TextMatrix(1, 6), QStringLiteral("100,00"));
    EXPECT_EQ(f.Tabela->TextMatrix(1, 4), QStringLiteral("Długa 1 00-950 Łódź"));

    f.lstobroty->SetListIndex(1);
    EXPECT_EQ(Rows(f), QStringList{"mar-2=2"});
    f.lstmiesiac->SetListIndex(12);
    EXPECT_FALSE(f.cmddrukuj->Enabled());
    EXPECT_EQ(Rows(f), (QStringList{"mar-2=2", "kwi-1=3"}));
    EXPECT_EQ(KsiegaPrintGrupaFilter().grupa, 1);
    EXPECT_EQ(KsiegaPrintGrupaFilter().nazwa, f.lstobroty->Text());
    f.ChkKorekta->SetValue(forms::vbChecked);
    EXPECT_EQ(Rows(f), QStringList{"mar-2=2"});
    f.lstmiesiac->SetListIndex(3);
    EXPECT_TRUE(f.cmddrukuj->Enabled());
    EXPECT_EQ(Rows(f), QStringList());
    EXPECT_EQ(f.Tabela->Rows(), 1) << "the headings alone";

    // The month's ledger print: its body comes with the print-outs; until then the key says so.
    DialogScript::expectMsgBox(forms::vbOK);
    f.cmddrukuj->Click();
    EXPECT_TRUE(DialogScript::last().prompt.contains(QStringLiteral("nie jest jeszcze dostępny")));
}

// Two rows share number 7: "Zmień" opens the entry window on the row chosen, "Usuń" asks and
// removes that row alone, the grid follows and the next number is read again.
TEST_F(Przegladanie, ChangeAndDeleteTheRowChosen)
{
    AddWpis({.lp = 6, .month = 3, .nr = QStringLiteral("a")});
    AddWpis({.lp = 7, .month = 3, .nr = QStringLiteral("b")});
    const std::int32_t c = AddWpis({.lp = 7, .month = 3, .nr = QStringLiteral("c"), .zakup = true});
    AddWpis({.lp = 8, .month = 3, .nr = QStringLiteral("d")});
    lidrano::Books().KsiegaNextLp = 50;
    frmksiegaprzegladanie &f = Open();
    ASSERT_EQ(Rows(f), (QStringList{"a=6", "b=7", "c=7", "d=8"}));

    Select(f, QStringLiteral("c"));
    f.cmdzmien->Click();
    frmksiegawpis &w = frmksiegawpis::Instance();
    EXPECT_TRUE(w.IsShown());
    EXPECT_EQ(w.EditedId(), c);
    EXPECT_EQ(w.TrybDok(), 2);
    EXPECT_EQ(w.TypDok(), 1);
    EXPECT_EQ(w.TxtNrDowodu->Text(), QStringLiteral("c"));
    EXPECT_EQ(w.lbllp->Caption(), QStringLiteral("7"));
    w.Unload();

    Select(f, QStringLiteral("c"));
    DialogScript::expectMsgBox(forms::vbNo);
    f.cmdusun->Click();
    EXPECT_EQ(DialogScript::last().prompt, QStringLiteral("Czy usunąć wpis w Księdze ?"));
    EXPECT_EQ(DialogScript::last().title, QStringLiteral("Kasowanie wpisu"));
    EXPECT_EQ(Count(), 4);

    Select(f, QStringLiteral("c"));
    DialogScript::expectMsgBox(forms::vbYes);
    f.cmdusun->Click();
    EXPECT_EQ(Numbers(), (QStringList{"a=6", "b=7", "d=8"}));
    EXPECT_EQ(Rows(f), (QStringList{"a=6", "b=7", "d=8"}));
    EXPECT_EQ(lidrano::Books().KsiegaNextLp, 9) << "read again from the rows left";

    // The header row and no row at all: nothing happens.
    f.Tabela->SetRow(0);
    f.cmdusun->Click();
    f.cmdzmien->Click();
    EXPECT_EQ(Count(), 3);
}

TEST_F(Przegladanie, ARowOfAClosedPeriodStays)
{
    AddWpis({.lp = 1, .month = 1, .day = 31, .nr = QStringLiteral("sty")});
    frmksiegaprzegladanie &f = Open();
    f.lstmiesiac->SetListIndex(0);
    Select(f, QStringLiteral("sty"));
    DialogScript::expectMsgBox(forms::vbOK);
    f.cmdusun->Click();
    EXPECT_EQ(DialogScript::last().title, QStringLiteral("Zamknięty okres"));
    EXPECT_EQ(Count(), 1);
}

// "bilans otwarcia" (exactly so) opens the opening values; other letter case the entry window.
TEST_F(Przegladanie, TheOpeningValuesRowOpensItsWindow)
{
    AddWpis({.lp = 1, .month = 3, .nr = QStringLiteral("bilans otwarcia")});
    AddWpis({.lp = 2, .month = 3, .nr = QStringLiteral("Bilans otwarcia")});
    frmksiegaprzegladanie &f = Open();
    Select(f, QStringLiteral("bilans otwarcia"));
    f.cmdzmien->Click();
    ASSERT_TRUE(FrmWartosciPoczatkowe::IsLoadedNow());
    EXPECT_TRUE(FrmWartosciPoczatkowe::Instance().IsShown());
    EXPECT_EQ(FrmWartosciPoczatkowe::Instance().lbllp->Caption(), QStringLiteral("1"));
    EXPECT_FALSE(frmksiegawpis::IsLoadedNow());
    Select(f, QStringLiteral("Bilans otwarcia"));
    f.cmdzmien->Click();
    EXPECT_TRUE(frmksiegawpis::Instance().IsShown());
    EXPECT_EQ(frmksiegawpis::Instance().lbllp->Caption(), QStringLiteral("2"));
}

// Unnumbered rows renumber the year once, and the renumbered rows show at once.
TEST_F(Przegladanie, UnnumberedRowsAreRenumberedAndShown)
{
    AddWpis({.lp = 0, .month = 3, .day = 20, .nr = QStringLiteral("b")});
    AddWpis({.lp = 4, .month = 3, .day = 1, .nr = QStringLiteral("a")});
    DialogScript::expectInputBox(QStringLiteral("1"));
    frmksiegaprzegladanie &f = Open();
    EXPECT_EQ(Rows(f), (QStringList{"a=1", "b=2"}));
}

// A year of many rows: the first screen is one page; the count follows from the event loop;
// the last row reads without the rows between. A page is a screenful (some 30 rows): ten pages
// show it as well as a hundred.
TEST_F(Przegladanie, ALongResultIsReadByPages)
{
    {
        std::vector<lidrano::KsiegaRow> rows;
        for (int i = 1; i <= 300; ++i)
            rows.push_back(testsupport::InMonth(testsupport::LedgerRow(i, std::nullopt, QStringLiteral("n%1").arg(i)), 2023, 3));
        Books().AddAll(rows);
    }
    frmksiegaprzegladanie &f = Open();
    ASSERT_NE(f.Source(), nullptr);
    ASSERT_LT(3 * f.Source()->PageSize(), 300) << "the last row lies pages away";
    EXPECT_LT(f.Tabela->Rows(), 301) << "the first page only";
    QCoreApplication::processEvents();
    ASSERT_EQ(f.Tabela->Rows(), 301);
    f.Tabela->SetTopRow(300);
    f.Tabela->SetRow(300);
    EXPECT_EQ(f.Tabela->TextMatrix(300, 2), QStringLiteral("n300"));
    EXPECT_LE(f.Source()->CachedRows(), 2 * f.Source()->PageSize());
}

// Another company opens while the window stays: it lists that company's rows.
TEST_F(Przegladanie, ReloadsWhenAnotherCompanyOpens)
{
    AddWpis({.lp = 1, .month = 3, .nr = QStringLiteral("pierwsza")});
    frmksiegaprzegladanie &f = Open();
    ASSERT_EQ(Rows(f), QStringList{"pierwsza=1"});
    const QString other = path_ + QStringLiteral(".inna.db");
    common::CompanyDb.Close();
    QFile::remove(other);
    QFile::copy(companytest::TemplatePath(), other);
    common::CompanyDb = dao::DBEngine::Workspaces(0).OpenDatabase(other);
    AddWpis({.lp = 1, .month = 3, .nr = QStringLiteral("druga")});
    RunCompanyOpenedListeners();
    EXPECT_EQ(Rows(f), QStringList{"druga=1"});
    f.Unload();
    common::CompanyDb.Close();
    QFile::remove(other);
    common::CompanyDb = dao::DBEngine::Workspaces(0).OpenDatabase(path_);
}

// Nothing creates `czynnosci`: the window says so once and stays empty. With such a table its
// commands act on the ledger row of the number shown.
TEST_F(Przegladanie, TheActivitiesWindow)
{
    DialogScript::expectMsgBox(forms::vbOK);
    ASSERT_TRUE(OpenWindow(QStringLiteral("frmczynnosciprzegladanie"), QStringLiteral("Czynności")));
    frmczynnosciprzegladanie &f = frmczynnosciprzegladanie::Instance();
    EXPECT_EQ(DialogScript::last().prompt, QStringLiteral("W bazie firmy nie ma tabeli czynnosci: nie ma czego przeglądać."));
    EXPECT_EQ(f.Caption(), QStringLiteral("Czynności - przeglądanie"));
    EXPECT_FALSE(f.ChkKorekta->Visible());
    EXPECT_EQ(f.Tabela->Cols(), 17) << "the columns of the years up to 2008";
    EXPECT_EQ(f.Tabela->Rows(), 1);
    f.Odswiez();   // said once
    f.Unload();

    Exec(QStringLiteral("SELECT * INTO czynnosci FROM ksiega23"));
    AddWpis({.lp = 4, .month = 3, .nr = QStringLiteral("ksiega-4")});
    AddWpis({.lp = 5, .month = 3, .nr = QStringLiteral("ksiega-5a")});
    AddWpis({.lp = 5, .month = 3, .nr = QStringLiteral("ksiega-5b")});
    Exec(QStringLiteral("INSERT INTO czynnosci SELECT * FROM ksiega23"));
    ASSERT_TRUE(OpenWindow(QStringLiteral("frmczynnosciprzegladanie"), QStringLiteral("Czynności")));
    frmczynnosciprzegladanie &g = frmczynnosciprzegladanie::Instance();
    EXPECT_EQ(Rows(g), (QStringList{"ksiega-4=4", "ksiega-5a=5", "ksiega-5b=5"}));
    Select(g, QStringLiteral("ksiega-5a"));
    DialogScript::expectMsgBox(forms::vbOK);
    g.cmdusun->Click();
    EXPECT_TRUE(DialogScript::last().prompt.startsWith(QStringLiteral("W Księdze jest kilka wpisów nr 5")));
    Select(g, QStringLiteral("ksiega-4"));
    DialogScript::expectMsgBox(forms::vbYes);
    g.cmdusun->Click();
    EXPECT_EQ(Numbers(), (QStringList{"ksiega-5a=5", "ksiega-5b=5"}));
    EXPECT_EQ(Count(QStringLiteral("czynnosci")), 3) << "its own table is not touched";
}

} // namespace
