// The lump-sum print-outs as InstallModules wires them: the record prints the month and the
// kind of turnover of its browse window, and the tax statements take the deductions the main
// window's launchers asked for.
#include "common/dbhelpers.h"
#include "common/programstate.h"
#include "common/session.h"
#include "lidrano/books/bookssession.h"
#include "lidrano/ledger/frmryczaltprzegladanie.h"
#include "lidrano/printouts/ryczalt.h"
#include "lidrano/printouts/ryczaltpodatek.h"
#include "lidrano/shell/start.h"
#include "modules_support.h"

namespace {

using namespace modtest;

// Puts the installed program over an open test company that keeps the lump-sum record instead of
// the ledger, so each test only adds entries and drives a window.
class RyczaltPrint : public Installed<companytest::Company> {
protected:
    void SetUp() override
    {
        Installed::SetUp();
        lidrano::Books().KeepsKsiega = false;
        lidrano::Books().ObrotyFlag = 1;
        // Index 0 stays empty so that the rates count from 1: amounts in sprzedaz1 are taxed at
        // the "3" of index 1.
        lidrano::Books().RyczaltRates = {QString(), "3", "5,5", "8,5", "10", "12", "12,5", "14", "15", "17"};
    }
    // The base fixture clears only the ledger's and the register's choices, so the two lump-sum
    // ones are dropped here, or they would carry over into the next test.
    void TearDown() override
    {
        lidrano::printouts::SetRyczaltObroty({});
        lidrano::printouts::SetOdliczeniaRyczaltu({});
        Installed::TearDown();
    }
    void addEntry(const QString &nr, int month, int grupa, const char *amount)
    {
        lidrano::RyczaltRow r = testsupport::LumpSumRow(++lp_, vb::DateSerial(2023, month, 10), nr);
        r.kontrahentNazwa = QStringLiteral("ABC");
        r.opis = QStringLiteral("Sprzedaż");
        // The whole amount stands under the first rate, and the row total has to equal it.
        r.sprzedaz1 = r.sprzedazRazem = vb::CCur(QString::fromLatin1(amount));
        r.grupa = std::int16_t(grupa);
        Books().Add(r);
    }
    int lp_ = 0;
};

// R-luty shares its kind with R-hurt but lies in February, so only the month can keep it out;
// R-detal lies in March, so only the kind can.
TEST_F(RyczaltPrint, TheRecordPrintsTheMonthAndKindOfItsBrowseWindow)
{
    addEntry(QStringLiteral("R-hurt"), 3, 1, "100");
    addEntry(QStringLiteral("R-detal"), 3, 0, "200");
    addEntry(QStringLiteral("R-luty"), 2, 1, "300");
    ASSERT_TRUE(lidrano::OpenWindow(QStringLiteral("frmryczaltprzegladanie"), QStringLiteral("Ryczałt - przeglądanie")));
    lidrano::frmryczaltprzegladanie &f = lidrano::frmryczaltprzegladanie::Instance();
    // The list counts from 0, so 2 is March, whatever month the window opened on.
    f.lstmiesiac->SetListIndex(2);
    // With three items or more, index 1 and the last one, "Wszystkie", are different choices.
    ASSERT_GE(f.lstobroty->ListCount(), 3);

    struct Case {
        int kind;   // -1: "Wszystkie"
        QStringList printed, left;
    };
    const Case cases[] = {
        {1, {"R-hurt"}, {"R-detal", "R-luty"}},
        {-1, {"R-hurt", "R-detal"}, {"R-luty"}},
    };
    for (const Case &c : cases) {
        f.lstobroty->SetListIndex(c.kind < 0 ? f.lstobroty->ListCount() - 1 : c.kind);
        const QString kind = f.lstobroty->Text();
        // The answer has to be queued before the click, because the copies dialog comes up while
        // the click runs.
        ExpectPreview();
        f.cmddrukuj->Click();
        ASSERT_TRUE(common::print::frmDrukPreview::IsLoadedNow());
        const QStringList texts = PreviewTexts();
        EXPECT_TRUE(texts.contains(QStringLiteral("Ewidencja ryczałtu: Marzec / 2023")));
        for (const QString &nr : c.printed)
            EXPECT_TRUE(texts.contains(nr)) << nr.toStdString();
        for (const QString &nr : c.left)
            EXPECT_FALSE(texts.contains(nr)) << nr.toStdString();
        // The heading names the kind only when one was chosen; with "Wszystkie" it must be
        // missing.
        EXPECT_EQ(texts.contains(QStringLiteral("Obroty: ") + kind), c.kind >= 0) << kind.toStdString();
        // Closed so that the next round's loaded check can only be met by a new preview.
        common::print::frmDrukPreview::Instance().Unload();
    }
    // With the browse window closed every kind prints.
    f.Unload();
    EXPECT_TRUE(lidrano::printouts::RyczaltObroty().Wszystkie());
}

TEST_F(RyczaltPrint, TheYearsTaxTakesTheDeductionsTheMainWindowAsked)
{
    // The two entries lie in different quarters, so the revenue of 3 000,40 shows that the whole
    // year is summed.
    addEntry(QStringLiteral("R-1"), 3, 0, "1000");
    addEntry(QStringLiteral("R-2"), 7, 0, "2000.40");
    lidrano::InstallPrint();
    lidrano::frmMain &m = lidrano::frmMain::Instance();
    m.Show();
    // The window starts with no company open: the test's company again.
    common::CompanyDb = dao::DBEngine::Workspaces(0).OpenDatabase(path_);
    common::Session().TaxYear = 2023;
    lidrano::Books().RyczaltRates = {QString(), "3", "5,5", "8,5", "10", "12", "12,5", "14", "15", "17"};
    // Answers are used in the order asked: the first comes off the revenue, the fourth and sixth
    // make up the 15,50 of reliefs, and the empty ones add nothing.
    for (const char *answer : {"100,40", "", "", "10", "", "5,50"})
        DialogScript::expectInputBox(QString::fromUtf8(answer));
    ExpectPreview();
    m.mnuZestawienieRyczaltuRoczne_Click();
    ASSERT_TRUE(common::print::frmDrukPreview::IsLoadedNow());
    const QStringList texts = PreviewTexts();
    // Revenue 3 000,40 less 100,40: a base of 2 900 zł, 3 % of it 87 zł, less 15,50 of reliefs:
    // 71,50, payable 72 zł.
    EXPECT_TRUE(texts.contains(QStringLiteral("Obliczenie podatku zryczałtowanego za rok: 2023")));
    EXPECT_TRUE(texts.contains(QStringLiteral("3 000,40")));
    EXPECT_TRUE(texts.contains(QStringLiteral("2 900,00")));
    EXPECT_TRUE(texts.contains(QStringLiteral("87,00")));
    EXPECT_TRUE(texts.contains(QStringLiteral("15,50")));
    EXPECT_TRUE(texts.contains(QStringLiteral("72,00")));
    // The sum before rounding must not show up anywhere in the statement.
    EXPECT_FALSE(texts.contains(QStringLiteral("71,50")));
}

} // namespace
