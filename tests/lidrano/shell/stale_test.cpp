#include "firmaokna_support.h"
#include "lidrano/shell/stale.h"
#include "platform/printer/canvas.h"

namespace {

using companytest::Company;
using forms::DialogScript;
using lidrano::frmStale;

class Stale : public Company {};

int lineOf(const frmStale &f, const QString &start)
{
    for (int i = 0; i < f.lista->ListCount(); ++i)
        if (f.lista->List(i).startsWith(start))
            return i;
    return -1;
}

TEST_F(Stale, ShowsTheYearsConstantsByCategory)
{
    frmStale &f = frmStale::Instance();
    EXPECT_EQ(f.lblRok->Caption(), QStringLiteral("Rok podatkowy: 2023"));
    EXPECT_EQ(f.lstkat->ListIndex(), 0);
    const int i = lineOf(f, QStringLiteral("Próg podatk.2"));
    ASSERT_GE(i, 0);
    EXPECT_EQ(f.lista->List(i), QStringLiteral("Próg podatk.2").leftJustified(30) + QStringLiteral("120000").rightJustified(12) +
                                    QStringLiteral("  Ponad"));
    f.lstkat->SetListIndex(1);
    EXPECT_EQ(f.lista->ListCount(), 7);
    f.lstkat->SetListIndex(2);
    EXPECT_EQ(f.lista->ListCount(), 9);
    EXPECT_TRUE(f.txtnazwa->Enabled());
}

TEST_F(Stale, SavedValueIsStoredReselectedAndRatesReloaded)
{
    common::Session().EwidZakNextLp = 5;   // the purchase register has entries: a warning first
    frmStale &f = frmStale::Instance();
    f.lstkat->SetListIndex(1);
    const int i = lineOf(f, QStringLiteral("stawka VAT - 1"));
    ASSERT_GE(i, 0);
    f.lista->SetListIndex(i);
    EXPECT_EQ(f.txtwartosc->Text(), QStringLiteral("22"));
    DialogScript::expectMsgBox(forms::vbOK);
    f.cmdzmien->Click();
    EXPECT_EQ(DialogScript::last().title, QStringLiteral("Uwaga"));
    EXPECT_FALSE(f.txtnazwa->Enabled());
    f.txtwartosc->SetText(QStringLiteral("23,5"));
    f.cmdok->Click();
    EXPECT_FALSE(f.Changing());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT wartosc FROM stale23 WHERE id=31")).toCurrency(), vb::CCur(QStringLiteral("23,5")));
    EXPECT_TRUE(f.lista->List(f.lista->ListIndex()).startsWith(QStringLiteral("stawka VAT - 1")));
    EXPECT_EQ(common::Session().VatRates[1], QStringLiteral("23,5"));
    EXPECT_EQ(common::Session().RyczaltRates[9], QStringLiteral("17"));

    // A value that is no amount: message, nothing written, still changing.
    f.lista->SetListIndex(lineOf(f, QStringLiteral("stawka VAT - 2")));
    DialogScript::expectMsgBox(forms::vbOK);
    f.cmdzmien->Click();
    f.txtwartosc->SetText(QStringLiteral("abc"));
    DialogScript::expectMsgBox(forms::vbOK);
    f.cmdok->Click();
    EXPECT_TRUE(f.Changing());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT wartosc FROM stale23 WHERE id=32")).toCurrency(), vb::CCur(7));
    f.cmdanuluj->Click();
}

TEST_F(Stale, LumpSumNameCanBeChanged)
{
    frmStale &f = frmStale::Instance();
    f.lstkat->SetListIndex(2);
    f.lista->SetListIndex(0);
    f.cmdzmien->Click();
    f.txtnazwa->SetText(QStringLiteral("A ryczałt handel"));
    f.cmdok->Click();
    EXPECT_EQ(f.lista->List(f.lista->ListIndex()).left(16), QStringLiteral("A ryczałt handel"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM stale23 WHERE nazwa='A ryczałt handel'")).toLong(), 1);
}

TEST_F(Stale, PrintBodyListsAllRowsByName)
{
    frmStale &f = frmStale::Instance();
    printer::PreviewPage page;
    page.SetWidth(11906);
    page.SetHeight(16838);
    f.DrukujUstawienia(page);
    const std::vector<printer::TextOp> texts = page.Page().Texts();
    auto find = [&](const QString &t) -> const printer::TextOp * {
        for (const printer::TextOp &op : texts)
            if (op.text == t)
                return &op;
        return nullptr;
    };
    const printer::TextOp *title = find(QStringLiteral("STAŁE I ZMIENNE W PROGRAMIE"));
    ASSERT_TRUE(title);
    EXPECT_DOUBLE_EQ(title->y, 2200);
    EXPECT_TRUE(title->font.bold);
    ASSERT_TRUE(find(QStringLiteral("15-03-2024")));
    const std::vector<lidrano::StalaRow> rows = lidrano::LoadStale(-1);
    ASSERT_GE(rows.size(), 2u);
    const printer::TextOp *first = find(rows[0].nazwa);
    const printer::TextOp *second = find(rows[1].nazwa);
    ASSERT_TRUE(first && second);
    EXPECT_DOUBLE_EQ(first->y, 3200);
    EXPECT_DOUBLE_EQ(second->y, 3427);
    EXPECT_DOUBLE_EQ(first->x, 256.7);
}

} // namespace
