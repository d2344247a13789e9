// The settlement window as a user meets it: it settles the current month on opening, proposes
// the posting, posts once (a second posting asks first), corrects an amount with its total, and
// hides what cannot be posted or printed.
#include "br_support.h"
#include "common/session.h"
#include "common/settings.h"
#include "lidrano/registers/frmbrrozlicz.h"
#include "platform/forms/dialogs.h"

namespace regtest {
namespace {

using forms::DialogScript;
using lidrano::frmbrrozlicz;

class BrWindow : public BrCompany {
protected:
    void SetUp() override
    {
        BrCompany::SetUp();
        common::Session().TaxYear = 2023;
        group = vb::CLng(Scalar(QStringLiteral("SELECT count(*) FROM obroty"))) > 0 ? 0 : -1;
    }
    void Br(int month, const char *amount)
    {
        Books().Add(testsupport::NonInvoiceSaleRow(1, D(2023, month, 10), QStringLiteral("P"), Cur(amount), group));
    }
    void Purchases(int month)
    {
        lidrano::ZakupRow r = testsupport::InMonth(testsupport::PurchaseRow(1, std::nullopt, QStringLiteral("Z")), 2023, month);
        r.grupa = std::int16_t(group);
        r.brutto23 = r.brutto8 = r.brutto5 = Cur("300");
        r.bruttoRazem = Cur("900");
        Books().Add(r);
    }
    QStringList Row(int r)
    {
        QStringList cells;
        for (int c = 0; c < 5; ++c)
            cells << frmbrrozlicz::Instance().Tabela->TextMatrix(r, c);
        return cells;
    }
    int group = 0;
};

TEST_F(BrWindow, OpensSettledAndPostsOnce)
{
    Br(6, "60");
    Br(6, "40");
    Purchases(6);
    frmbrrozlicz &f = frmbrrozlicz::Instance();
    EXPECT_EQ(6, f.Month());
    EXPECT_EQ(QStringLiteral("Sprzedaż bezrachunkowa do rozliczenia: 100,00 zł"), f.lblkwotabr->Caption());
    EXPECT_EQ((QStringList{"23", "33,34", "27,11", "6,23", "33,34"}), Row(1));
    EXPECT_EQ((QStringList{"Razem", "100,00", "89,71", "10,29", "100,00"}), Row(6));
    EXPECT_TRUE(f.cmdKsieguj->Visible());

    f.cmdKsieguj_Click();
    EXPECT_TRUE(f.Ksiegowanie->Visible());
    EXPECT_EQ(QStringLiteral("30-06-2023"), f.txtdata->Text());
    EXPECT_EQ(QStringLiteral("ROZL.6/2024"), f.txtnumer->Text());
    EXPECT_EQ(QStringLiteral("Rozliczenie BR-6"), f.txtopis->Text());
    f.cmdZapisz_Click();
    EXPECT_FALSE(f.Ksiegowanie->Visible());
    EXPECT_EQ(1, Count(QStringLiteral("ewidsprz_vat23")));
    EXPECT_EQ(1, Count(QStringLiteral("ksiega23")));

    // The second posting of the month asks; No leaves the first one alone.
    f.cmdKsieguj_Click();
    DialogScript::expectMsgBox(forms::vbNo);
    f.cmdZapisz_Click();
    EXPECT_EQ(lidrano::BrRepostQuestion(6), DialogScript::last().prompt);
    EXPECT_EQ(1, Count(QStringLiteral("ewidsprz_vat23")));
}

TEST_F(BrWindow, ACorrectionAsksAgainForANumberAndMovesTheTotal)
{
    Br(6, "100");
    Purchases(6);
    frmbrrozlicz &f = frmbrrozlicz::Instance();
    f.Tabela->SetRow(2);
    f.Tabela->SetCol(4);
    DialogScript::expectInputBox(QStringLiteral("abc"));
    DialogScript::expectMsgBox(forms::vbOK);
    DialogScript::expectInputBox(QStringLiteral("40"));
    f.Tabela_DblClick();
    EXPECT_EQ((QStringList{"8", "33,33", "37,53", "2,47", "40,00"}), Row(2));
    EXPECT_EQ((QStringList{"Razem", "100,00", "96,38", "10,29", "106,67"}), Row(6));
    EXPECT_EQ(vb::CCur(QStringLiteral("106,67")), f.Settlement().total.gross);
}

TEST_F(BrWindow, NothingToSettleHidesPostingAndPrint)
{
    Br(5, "100");
    Purchases(6);
    frmbrrozlicz &f = frmbrrozlicz::Instance();
    EXPECT_EQ(QStringLiteral("Brak sprzedaży bezrachunkowej"), f.lblKomunikat->Caption());
    EXPECT_FALSE(f.cmdKsieguj->Visible());
    EXPECT_FALSE(f.cmdDrukuj->Visible());
    f.cmdKsieguj_Click();
    EXPECT_FALSE(f.Ksiegowanie->Visible());
}

TEST_F(BrWindow, AFailedQueryShowsItsErrorAndSettlesNothing)
{
    Br(6, "100");
    Exec(QStringLiteral("DROP TABLE ewidzak_vat23"));
    DialogScript::expectMsgBox(forms::vbOK);
    frmbrrozlicz &f = frmbrrozlicz::Instance();
    EXPECT_FALSE(f.cmdKsieguj->Visible());
    EXPECT_EQ(vb::Currency(), f.Settlement().brAmount);
}

TEST(BrLastDay, OfEachKindOfMonth)
{
    struct Case {
        int year, month;
        const char *want;
    };
    const Case cases[] = {{2024, 2, "29-02-2024"}, {2023, 2, "28-02-2023"}, {2100, 2, "28-02-2100"},
                          {2000, 2, "29-02-2000"}, {2023, 4, "30-04-2023"}, {2023, 12, "31-12-2023"}};
    for (const Case &c : cases)
        EXPECT_EQ(QString::fromLatin1(c.want), lidrano::BrLastDayOfMonth(c.year, c.month)) << c.year << "-" << c.month;
}

} // namespace
} // namespace regtest
