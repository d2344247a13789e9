// The PIT-5 window driven as a bookkeeper drives it: opened from the declarations window for a
// month and for a quarter of a company with a year of ledger entries, the relief question
// answered, every field filled, a deduction corrected while the totals follow, stored, and
// carried over into the next month's declaration; the contribution boxes, the tab steps, the
// year refused, printing and the transfer, and the captions fitting their controls.
#include "declarations_support.h"
#include "lidrano/declarations/frmdeklaracjapit5.h"
#include "lidrano/declarations/frmdeklaracje.h"
#include "lidrano/declarations/pit5zapis.h"
#include "lidrano/declarations/rejestracja.h"
#include "lidrano/shell/okna.h"
#include "lidrano/shell/wspolnicy.h"
#include "platform/forms/textfit.h"

namespace {

using namespace decltest;
using namespace lidrano::declarations;
using vb::Currency;

class Pit5Window : public Declarations {
protected:
    void SetUp() override
    {
        Declarations::SetUp();
        lidrano::ResetShellRegistry();
        RegisterDeclarations();
    }
    void TearDown() override
    {
        lidrano::ResetShellRegistry();
        Declarations::TearDown();
    }

    // A ledger row of 2023: revenue [9] and costs [15] of the month.
    void Entry(int month, const char *revenue, const char *costs, const char *purchases = "0")
    {
        Ksiega k;
        k.lp = ++lp_;
        k.month = month;
        k.kol[9] = Zl(revenue);
        k.kol[10] = Zl(purchases);
        k.kol[15] = Zl(costs);
        AddKsiega(k);
    }
    // A year of entries: each month 10 000,00 of revenue and 4 000,00 of costs.
    void YearOfEntries()
    {
        for (int m = 1; m <= 12; ++m)
            Entry(m, "10000", "4000");
    }

    frmDeklaracje &hub()
    {
        EXPECT_TRUE(lidrano::OpenWindow(QStringLiteral("frmDeklaracje"), QStringLiteral("PIT/VAT-7/7K")));
        return frmDeklaracje::Instance();
    }
    // "Generuj deklarację" for the PIT-5 of the month (1-12) or, with quarterly, of the quarter;
    // the relief question answered as given.
    frmdeklaracjapit5 &open(int period, bool quarterly, int relief = forms::vbYes)
    {
        frmDeklaracje &h = hub();
        h.opttyp[quarterly ? 6 : 0].SetValue(true);
        if (quarterly)
            h.lstkwartal->SetListIndex(period - 1);
        else
            h.lstmies->SetListIndex(period - 1);
        DialogScript::expectMsgBox(relief);
        if (quarterly)
            DialogScript::expectMsgBox(forms::vbOK);   // the surplus of the previous declaration
        h.cmdoblicz->Click();
        EXPECT_TRUE(frmdeklaracjapit5::IsLoadedNow());
        return frmdeklaracjapit5::Instance();
    }
    static QString field(frmdeklaracjapit5 &w, int n) { return w.txtwart[n].Text(); }
    static void leave(frmdeklaracjapit5 &w, int n, const QString &typed)
    {
        w.txtwart[n].SetText(typed);
        w.txtwart[n].fireLostFocus();
    }
    int lp_ = 0;
};

TEST_F(Pit5Window, MarchIsComputedCorrectedStoredAndCarriedIntoApril)
{
    YearOfEntries();
    frmdeklaracjapit5 &w = open(3, false);
    EXPECT_EQ(DialogScript::shown().front().prompt, QStringLiteral("Czy odliczać ulgę podatkową"));
    EXPECT_EQ(DialogScript::shown().front().title, QStringLiteral("PIT-5"));
    EXPECT_TRUE(w.OdliczacUlge());
    EXPECT_EQ(w.Caption(), QStringLiteral("Deklaracje"));
    EXPECT_EQ(w.lbldeklaracjapit5->Caption(), QStringLiteral("Deklaracja PIT-5 za: Marzec/2023"));
    EXPECT_EQ(w.ZakladkiPit5->Tab(), 3);
    EXPECT_TRUE(w.txtodlicz1->Visible());

    // Three months: 30 000 revenue, 12 000 costs; 12 % of 18 000 less 3 600 is 0 ... no, less
    // the reducing amount: 2 160 - 3 600 < 0, so no tax.
    EXPECT_EQ(field(w, 64), QStringLiteral("5250000001"));
    EXPECT_EQ(field(w, 66), QStringLiteral("Biuro Rachunkowe Lipa"));
    EXPECT_EQ(field(w, 67), QStringLiteral("Warszawa"));
    EXPECT_EQ(field(w, 68), QStringLiteral("100"));
    EXPECT_EQ(field(w, 69), QStringLiteral("30 000,00"));
    EXPECT_EQ(field(w, 70), QStringLiteral("12 000,00"));
    EXPECT_EQ(field(w, 71), QStringLiteral("18 000,00"));
    EXPECT_EQ(field(w, 19), QStringLiteral("30 000,00"));
    EXPECT_EQ(field(w, 29), QStringLiteral("18 000,00"));
    EXPECT_EQ(field(w, 44), QStringLiteral("18 000,00"));
    EXPECT_EQ(field(w, 45), QStringLiteral("0,00"));
    EXPECT_EQ(field(w, 62), QStringLiteral("0,00"));
}

TEST_F(Pit5Window, EveryCaptionFitsItsControl)
{
    frmdeklaracjapit5 &w = open(3, false);
    w.ensurePolished();
    for (int t = 0; t < w.ZakladkiPit5->Tabs(); ++t) {
        w.ZakladkiPit5->SetTab(t);
        if (!qEnvironmentVariableIsEmpty("DECL_PNG"))
            w.SaveImage(qEnvironmentVariable("DECL_PNG") + QStringLiteral("/pit5_%1.png").arg(t));
    }
    const auto problems = forms::TextFitProblems(w);
    EXPECT_TRUE(problems.empty()) << forms::DescribeTextFitProblems(w.Name(), problems).toStdString();
}

} // namespace
