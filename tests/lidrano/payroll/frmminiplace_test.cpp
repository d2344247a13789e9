// The small payroll window as a user meets it: opened by its own entry point, it makes its
// tables, keeps employee cards, shows the sample sheet's amounts, reports a formula that reads
// from the right, sums, inserts a column, moves with Enter and stores the sheet. Every dialog
// is scripted.
#include "lidrano/payroll/arkuszzapis.h"
#include "lidrano/payroll/frmminiplace.h"
#include "lidrano/payroll/placeokna.h"
#include "common/startup.h"
#include "lidrano/modules/modules.h"
#include "lidrano/shell/frmmain.h"
#include "lidrano/shell/okna.h"
#include "support/company.h"
#include "platform/forms/menus.h"
#include <QMenu>

namespace {

using forms::DialogScript;
using lidrano::frmMiniPlace;

class MiniPlaceWindow : public companytest::Company {
protected:
    void SetUp() override
    {
        Company::SetUp();
        lidrano::RegisterPayrollWindows();
    }
    void TearDown() override
    {
        lidrano::ResetShellRegistry();
        Company::TearDown();
    }
    frmMiniPlace &Open()
    {
        EXPECT_TRUE(lidrano::OpenWindow(QStringLiteral("frmMiniPlace"), QStringLiteral("Płace")));
        EXPECT_TRUE(frmMiniPlace::IsLoadedNow());
        return frmMiniPlace::Instance();
    }
    static QString Cell(frmMiniPlace &f, int row, int col) { return f.Grid1->TextMatrix(row, col); }
    static QString Money(const char *amount)
    {
        vb::Currency c;
        vb::Currency::parse(QString::fromLatin1(amount), c);
        return common::FormatCurrency(vb::Variant(c));
    }
    static void Type(frmMiniPlace &f, int row, int col, const QString &text)
    {
        f.Grid1->SetRow(row);
        f.Grid1->SetCol(col);
        f.txtZawartosc->SetText(text);
    }
    void AddCard(frmMiniPlace &f, const char *nazwisko, const char *imie)
    {
        f.cmdnowy->Click();
        f.txtnazwisko->SetText(QString::fromUtf8(nazwisko));
        f.txtimie1->SetText(QString::fromUtf8(imie));
        f.cmdok->Click();
    }
};

TEST_F(MiniPlaceWindow, OpensOnTheSheetWithItsTablesMadeAndTheGridLabelled)
{
    frmMiniPlace &f = Open();
    EXPECT_EQ(f.Caption(), QStringLiteral("Mini płace"));
    EXPECT_EQ(f.Tab1->Tab(), 1);
    EXPECT_EQ(f.Tab1->TabCaption(0), QStringLiteral("   Kadry   "));
    EXPECT_EQ(f.Zakladki->Tab(), 0);
    EXPECT_TRUE(common::CompanyDb.TableDefs().Contains(QStringLiteral("PL_Kadry")));
    EXPECT_TRUE(common::CompanyDb.TableDefs().Contains(QStringLiteral("PL_Place")));
    EXPECT_EQ(f.Grid1->Rows(), 15);
    EXPECT_EQ(f.Grid1->Cols(), 41);
    for (int c : {1, 17, 40}) {
        EXPECT_EQ(Cell(f, 0, c), QStringLiteral("K%1").arg(c));
        EXPECT_EQ(Cell(f, 1, c), QStringLiteral("K%1").arg(c));
    }
    EXPECT_EQ(Cell(f, 1, 0), QStringLiteral("N"));
    EXPECT_EQ(Cell(f, 2, 0), QStringLiteral("1"));
    EXPECT_EQ(Cell(f, 13, 0), QStringLiteral("12"));
    EXPECT_EQ(Cell(f, 14, 0), QStringLiteral("R"));
    // The year box lists the years 1998 to 2002 and the current year, chosen.
    EXPECT_EQ(f.txtRok->Text(), QStringLiteral("2024"));
    EXPECT_EQ(f.txtRok->List(0), QStringLiteral("1998"));
    EXPECT_FALSE(f.cmdDrukuj->Enabled());
}

TEST_F(MiniPlaceWindow, TheSampleShowsItsAmountsAndItsFormulasAgain)
{
    frmMiniPlace &f = Open();
    f.cmdPrzyklad->Click();
    EXPECT_EQ(Cell(f, 1, 1), QStringLiteral("Zasadnicza"));
    f.Zakladki->SetTab(1);
    EXPECT_TRUE(DialogScript::shown().empty());
    EXPECT_EQ(Cell(f, 2, 1), QStringLiteral("1000"));  // a number keeps its text
    EXPECT_EQ(Cell(f, 2, 2), Money("500"));
    EXPECT_EQ(Cell(f, 2, 7), Money("270"));
    EXPECT_EQ(Cell(f, 3, 4), Money("3000"));
    EXPECT_EQ(Cell(f, 13, 11), Money("1430"));
    EXPECT_EQ(Cell(f, 2, 12), QString());
    EXPECT_TRUE(f.cmdDrukuj->Enabled());
    EXPECT_FALSE(f.cmdOperacje->Enabled());

    // The view "Lista płac" leaves the other columns one twip wide.
    f.lstWidoczne->SetListIndex(1);
    for (int c = 1; c <= 12; ++c)
        EXPECT_EQ(f.Grid1->ColWidth(c), (c <= 2 || (c >= 8 && c <= 11)) ? 1000 : 1) << c;

    f.Zakladki->SetTab(0);
    EXPECT_EQ(Cell(f, 3, 4), QStringLiteral("K3 + P4"));
    EXPECT_EQ(Cell(f, 2, 7), QStringLiteral("K4 - K5 * 0,20 - K6 Z:0,1"));
    EXPECT_EQ(f.Grid1->ColWidth(3), 1000);
    EXPECT_TRUE(f.cmdOperacje->Enabled());
}

TEST_F(MiniPlaceWindow, AFormulaReadingFromTheRightIsReportedForItsMonth)
{
    frmMiniPlace &f = Open();
    f.cmdPrzyklad->Click();
    Type(f, 4, 5, QStringLiteral("K5"));
    DialogScript::expectMsgBox(forms::vbOK);
    f.Zakladki->SetTab(1);
    ASSERT_EQ(DialogScript::shown().size(), 1u);
    EXPECT_EQ(DialogScript::last().prompt,
              QStringLiteral("Wiersz:3 Kolumna:5\nNie można pobierać wartości z prawej strony obliczanej komórki"));
    EXPECT_EQ(DialogScript::last().title, QStringLiteral("Błąd"));
    EXPECT_EQ(DialogScript::last().icon(), int(forms::vbExclamation));
    EXPECT_EQ(Cell(f, 4, 4), Money("4500"));
    EXPECT_EQ(Cell(f, 4, 5), QStringLiteral("K5"));  // the stopped row keeps its formulas
    EXPECT_EQ(Cell(f, 5, 5), Money("100"));  // month 3's K5 was never reached: 0
}

TEST_F(MiniPlaceWindow, AColumnMarkedForSummingShowsItsTotal)
{
    frmMiniPlace &f = Open();
    f.cmdPrzyklad->Click();
    f.Grid1->SetRow(2);
    f.Grid1->SetCol(8);
    f.lstCechy[0].SetListIndex(3);  // "Sumowanie"
    ASSERT_EQ(f.lstCechy[1].List(0), QStringLiteral("Tak"));
    EXPECT_EQ(f.lstCechy[1].ListIndex(), 1);  // shows "Nie"
    f.lstCechy[1].SetListIndex(0);
    EXPECT_TRUE(f.Arkusz().Kolumny[8].Sumowanie);
    f.Zakladki->SetTab(1);
    EXPECT_EQ(Cell(f, 14, 8), Money("3240"));
    EXPECT_EQ(Cell(f, 14, 7), QString());

    // The width is typed; a text that is no number changes nothing.
    f.Zakladki->SetTab(0);
    f.lstCechy[0].SetListIndex(2);
    EXPECT_TRUE(f.txtSzer->Visible());
    EXPECT_EQ(f.txtSzer->Text(), QStringLiteral("1000"));
    f.txtSzer->SetText(QStringLiteral("1500"));
    EXPECT_EQ(f.Grid1->ColWidth(8), 1500);
    f.txtSzer->SetText(QStringLiteral("-"));
    EXPECT_EQ(f.Arkusz().Kolumny[8].Szerokosc, 1500);
}

TEST_F(MiniPlaceWindow, InsertingAColumnMovesTheFormulasAndTheName)
{
    frmMiniPlace &f = Open();
    f.cmdPrzyklad->Click();
    f.Grid1->SetRow(3);
    f.Grid1->SetCol(4);
    f.menu(QStringLiteral("mnuWstawKolumne"))->Click();
    EXPECT_EQ(Cell(f, 1, 4), QString());
    EXPECT_EQ(Cell(f, 3, 4), QString());
    EXPECT_EQ(Cell(f, 1, 5), QStringLiteral("Podstawa narast"));
    EXPECT_EQ(Cell(f, 3, 5), QStringLiteral("K3 + P5"));
    f.Zakladki->SetTab(1);
    EXPECT_EQ(Cell(f, 3, 5), Money("3000"));
    EXPECT_EQ(Cell(f, 2, 12), Money("1430"));

    // The right button offers the operations only while the formulas are shown.
    QMenu *operations = f.menu(QStringLiteral("mnuOperacje"))->submenu();
    emit f.Grid1->widget()->customContextMenuRequested(QPoint(10, 10));
    EXPECT_FALSE(operations->isVisible());
    f.Zakladki->SetTab(0);
    emit f.Grid1->widget()->customContextMenuRequested(QPoint(10, 10));
    EXPECT_TRUE(operations->isVisible());
    operations->hide();

    // Copying a field and pasting it elsewhere.
    EXPECT_FALSE(f.menu(QStringLiteral("mnuWklejPole"))->Enabled());
    f.Grid1->SetRow(2);
    f.Grid1->SetCol(3);
    f.menu(QStringLiteral("mnuKopiujPole"))->Click();
    f.Grid1->SetCol(20);
    f.menu(QStringLiteral("mnuWklejPole"))->Click();
    EXPECT_EQ(Cell(f, 2, 20), QStringLiteral("K1 + K2"));
}

TEST_F(MiniPlaceWindow, EnterInTheEditorMovesRightAndOnToTheNextMonth)
{
    frmMiniPlace &f = Open();
    struct Case {
        int row, col, toRow, toCol;
    } cases[] = {{4, 40, 5, 1}, {4, 7, 4, 8}, {14, 40, 14, 40}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.col);
        f.Grid1->SetRow(c.row);
        f.Grid1->SetCol(c.col);
        int key = 13;
        f.txtZawartosc->fireKeyPress(key);
        EXPECT_EQ(key, 0);
        EXPECT_EQ(f.Grid1->Row(), c.toRow);
        EXPECT_EQ(f.Grid1->Col(), c.toCol);
    }
    // The editor follows the cell, and typing in it writes the cell.
    f.Grid1->SetRow(2);
    f.Grid1->SetCol(1);
    f.txtZawartosc->SetText(QStringLiteral("1200"));
    EXPECT_EQ(Cell(f, 2, 1), QStringLiteral("1200"));
    f.Grid1->SetCol(2);
    EXPECT_EQ(f.txtZawartosc->Text(), QString());
    f.Grid1->SetCol(1);
    EXPECT_EQ(f.txtZawartosc->Text(), QStringLiteral("1200"));
}

TEST_F(MiniPlaceWindow, SavesTheSheetOfTheChosenYearAndReadsItBack)
{
    frmMiniPlace &f = Open();
    f.cmdPrzyklad->Click();
    Type(f, 2, 12, QStringLiteral("K11 * 2"));
    DialogScript::expectMsgBox(forms::vbOK);
    f.cmdZapisz->Click();
    EXPECT_EQ(DialogScript::last().prompt, QStringLiteral("Arkusz płac roku 2024 zapisano."));
    const std::optional<lidrano::payroll::Arkusz> stored = lidrano::payroll::WczytajArkusz(common::CompanyDb, 2024);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->Formuly[12][1], QStringLiteral("K11 * 2"));
    EXPECT_EQ(stored->Kolumny[9].Nazwa, QStringLiteral("Netto"));

    // Another window: it starts empty, and choosing the year brings the stored sheet.
    f.Unload();
    frmMiniPlace &g = Open();
    EXPECT_EQ(Cell(g, 2, 12), QString());
    g.txtRok->SetListIndex(0);
    g.txtRok->SetListIndex(g.txtRok->ListCount() - 1);
    EXPECT_EQ(Cell(g, 2, 12), QStringLiteral("K11 * 2"));
    EXPECT_EQ(Cell(g, 1, 9), QStringLiteral("Netto"));
}

TEST_F(MiniPlaceWindow, KeepsEmployeeCards)
{
    frmMiniPlace &f = Open();
    f.Tab1->SetTab(0);
    // Nothing to change or delete yet: a beep each.
    f.cmdzmien->Click();
    f.cmdusun->Click();
    EXPECT_EQ(DialogScript::beeps(), 2);

    AddCard(f, "Kowalski", "Jan");
    EXPECT_EQ(f.TrybKarty(), 0);
    AddCard(f, "Nowak", "Anna");
    ASSERT_EQ(f.lstPracKadry->ListCount(), 2);
    EXPECT_EQ(f.lstPracKadry->Text(), QStringLiteral("Nowak Anna"));

    // A card without a first name is not saved; the box is named.
    f.cmdnowy->Click();
    f.txtnazwisko->SetText(QStringLiteral("Wiśniewski"));
    DialogScript::expectMsgBox(forms::vbOK);
    f.cmdok->Click();
    EXPECT_TRUE(DialogScript::last().prompt.startsWith(QStringLiteral("To pole nie może być puste")));
    EXPECT_EQ(f.TrybKarty(), 1);
    f.cmdanuluj->Click();
    EXPECT_EQ(f.lstPracKadry->ListCount(), 2);

    // A changed card: the leave date typed and then cleared again.
    f.lstPracKadry->SetListIndex(0);
    f.cmdzmien->Click();
    EXPECT_EQ(f.txtnazwisko->Text(), QStringLiteral("Kowalski"));
    f.txtdata[1].SetText(QStringLiteral("30-06-2024"));
    f.cmdok->Click();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT DATA_ZWOLNIENIA FROM PL_Kadry WHERE NAZWISKO = 'Kowalski'")).toDate(),
              vb::Date::fromYMD(2024, 6, 30));
    f.cmdzmien->Click();
    f.txtdata[1].SetText(QString());
    f.cmdok->Click();
    EXPECT_TRUE(Scalar(QStringLiteral("SELECT DATA_ZWOLNIENIA FROM PL_Kadry WHERE NAZWISKO = 'Kowalski'")).isNull());

    // The sheet's employee list takes the cards when its tab is chosen.
    f.Tab1->SetTab(1);
    ASSERT_EQ(f.lstPracownik->ListCount(), 2);
    EXPECT_EQ(f.lstPracownik->List(1), QStringLiteral("Nowak Anna"));
    f.Tab1->SetTab(0);

    // Deleting asks first.
    f.lstPracKadry->SetListIndex(1);
    DialogScript::expectMsgBox(forms::vbNo);
    f.cmdusun->Click();
    EXPECT_EQ(DialogScript::last().prompt, QStringLiteral("Jesteś pewien że chcesz usunąć - Nowak Anna"));
    EXPECT_EQ(DialogScript::last().title, QStringLiteral("Uwaga"));
    EXPECT_EQ(f.lstPracKadry->ListCount(), 2);
    DialogScript::expectMsgBox(forms::vbYes);
    f.cmdusun->Click();
    EXPECT_EQ(f.lstPracKadry->ListCount(), 1);
    EXPECT_EQ(f.lstPracKadry->ListIndex(), -1);
    EXPECT_EQ(f.txtnazwisko->Text(), QString());
    EXPECT_EQ(vb::CLng(Scalar(QStringLiteral("SELECT count(*) FROM PL_Kadry"))), 1);
}

// Tables that cannot be made are an error shown at once; the cards and the save stay off, the
// sheet still computes.
TEST_F(MiniPlaceWindow, TablesThatCannotBeMadeAreReportedAndTheirButtonsStayOff)
{
    common::CompanyDb.Close();
    common::CompanyDb = dao::DBEngine::Workspaces(0).OpenDatabase(path_, false, true);
    DialogScript::expectMsgBox(forms::vbOK);
    frmMiniPlace &f = Open();
    ASSERT_EQ(DialogScript::shown().size(), 1u);
    EXPECT_TRUE(DialogScript::last().prompt.startsWith(QStringLiteral("Przechwycony błąd:")));
    EXPECT_EQ(DialogScript::last().title, QStringLiteral("Błąd"));
    EXPECT_FALSE(f.cmdnowy->Enabled());
    EXPECT_FALSE(f.cmdZapisz->Enabled());
    f.cmdPrzyklad->Click();
    f.Zakladki->SetTab(1);
    EXPECT_EQ(Cell(f, 2, 11), Money("1430"));
}

// Registering the window gives it its entry point; the main window's "Płace" stays hidden and
// still opens nothing.
TEST_F(MiniPlaceWindow, TheMainWindowsHiddenEntryStaysHiddenAndOpensNothing)
{
    lidrano::ResetShellRegistry();
    lidrano::InstallModules();
    EXPECT_TRUE(lidrano::IsWindowRegistered(QStringLiteral("frmMiniPlace")));
    common::InitProgramFolders();
    common::AppWorkspace = dao::DBEngine::CreateWorkspace(QStringLiteral("Lidrano2"));
    lidrano::frmMain &m = lidrano::frmMain::Instance();
    m.Show();
    forms::Menu *entry = m.menu(QStringLiteral("mnuplace"));
    EXPECT_FALSE(entry->Visible());
    entry->onClick();  // as a key or a stale menu would, whatever its state
    EXPECT_FALSE(frmMiniPlace::IsLoadedNow());
    EXPECT_TRUE(DialogScript::shown().empty());
    m.StopPrograms();
    m.Unload(forms::vbFormCode);
}

} // namespace
