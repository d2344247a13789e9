// The PIT-5L window driven as a bookkeeper drives it: opened from the declarations window for a
// month and for a quarter of a company with a year of ledger entries, corrected while the chain
// follows, stored by "Drukuj" and carried into the next period; owners and stock-takes answered,
// the owners' list cancelled, the year refused (another than the working one, or one before the
// flat rate), the health contribution as the law of each period deducts it, the transfer, the
// keys and tabs, and the captions fitting their controls.
#include "common/session.h"
#include "pitwindow_support.h"
#include "common/windows_support.h"
#include "common/print/dispatch.h"
#include "lidrano/declarations/frmdeklaracjapit5L.h"
#include "lidrano/reports/przelewpodatku.h"
#include "platform/forms/textfit.h"
#include <QTest>

namespace {

using namespace decltest;
using namespace lidrano::declarations;
using vb::Currency;

class Pit5LWindow : public PitWindows {
protected:
    // "Generuj deklarację" for the PIT-5L of the month (1-12) or, with quarterly, of the quarter;
    // the questions it asks on the way are scripted by the caller.
    frmdeklaracjapit5L &open(int period, bool quarterly)
    {
        frmDeklaracje &h = hub();
        h.opttyp[quarterly ? 7 : 4].SetValue(true);
        if (quarterly)
            h.lstkwartal->SetListIndex(period - 1);
        else
            h.lstmies->SetListIndex(period - 1);
        h.cmdoblicz->Click();
        EXPECT_TRUE(frmdeklaracjapit5L::IsLoadedNow());
        return frmdeklaracjapit5L::Instance();
    }
    static void expectFields(frmdeklaracjapit5L &w, const std::map<int, const char *> &expected)
    {
        for (const auto &[n, text] : expected)
            EXPECT_EQ(field(w, n), QString::fromUtf8(text)) << "[" << n << "]";
    }
    // "Drukuj": stored and printed to the preview; the form's three pages.
    std::vector<printer::RecordedPage> print(frmdeklaracjapit5L &w)
    {
        std::vector<printer::RecordedPage> pages = printToPreview(*w.cmddrukujpit5L);
        EXPECT_EQ(pages.size(), 3u);
        return pages;
    }
};

TEST_F(Pit5LWindow, MarchIsComputedCorrectedStoredAndCarriedIntoApril)
{
    YearOfEntries();
    frmdeklaracjapit5L &w = open(3, false);
    EXPECT_TRUE(DialogScript::shown().empty()) << "no stock-take, no owners: nothing asked";
    EXPECT_EQ(w.Caption(), QStringLiteral("Deklaracje"));
    EXPECT_EQ(w.lbldeklaracjapit5L->Caption(), QStringLiteral("Deklaracja PIT-5L za: Marzec/2023"));
    EXPECT_EQ(w.cmdkoniecpit5L->Caption(), QStringLiteral("&Koniec"));
    EXPECT_EQ(w.ZakladkiPit5L->Tab(), 0);
    EXPECT_EQ(w.Okres().month, 3);
    ASSERT_TRUE(w.Wspolnik());
    EXPECT_FALSE(w.Wspolnik()->listed);

    // January to March: 90 000 of revenue, 30 000 of costs; 19 % of 60 000.
    expectFields(w, {{43, "5250000001"}, {44, "012345678"}, {45, "Biuro Rachunkowe Lipa"}, {46, "Warszawa"}, {47, "100"},
                     {48, "90 000,00"},  {49, "30 000,00"}, {50, "60 000,00"},             {51, "0,00"},     {19, "90 000,00"},
                     {20, "30 000,00"},  {21, "60 000,00"}, {22, "0,00"},                  {25, "60 000,00"}, {27, "60 000,00"},
                     {28, "11 400,00"},  {30, "11 400,00"}, {31, "0,00"},                  {32, "11 400,00"}, {33, "11 400,00"},
                     {39, "11 400,00"},  {41, "11 400,00"}, {34, ""},                      {52, ""}});

    // The social contributions typed: the chain follows, the box is reformatted.
    leave(w, 24, QStringLiteral("1234,5"));
    EXPECT_EQ(field(w, 24), QStringLiteral("1 234,50"));
    expectFields(w, {{25, "58 765,50"}, {27, "58 766,00"}, {28, "11 165,54"}, {32, "11 166,00"}, {41, "11 166,00"}});
    leave(w, 40, QStringLiteral("100"));
    EXPECT_EQ(field(w, 41), QStringLiteral("11 266,00")) << "the liquidation stock-take's tax is paid with it";
    leave(w, 40, QStringLiteral("0"));

    print(w);
    EXPECT_EQ(Rows(QStringLiteral("MIESIAC=3 AND ROK=2023 AND TYP=6")), 42);
    EXPECT_EQ(LoadPitField(common::CompanyDb, TypPit5L, 3, 2023, 33, {}), Zl("11166"));
    ASSERT_TRUE(w.WartosciDruku());
    EXPECT_EQ(w.WartosciDruku()->wartosci[3], QStringLiteral("3-2023"));
    EXPECT_EQ(w.WartosciDruku()->wartosci[40], QStringLiteral("11 166,00")) << "field 41";
    // Printed again, the values alone: the same rows replaced, each value at the PIT-5L template's place.
    hub().optPelny[1].SetValue(true);
    const std::vector<printer::RecordedPage> sheets = print(w);
    ASSERT_EQ(sheets.size(), 3u);
    EXPECT_TRUE(sheets[1].Lines().empty() && sheets[1].Boxes().empty()) << "no line of the form";
    EXPECT_TRUE(printoutstest::ExpectedAt(sheets[1], QStringLiteral("11 166,00"), std::nearbyint(common::print::Mm(208))))
        << "field 41 on the PIT-5L's second sheet";
    EXPECT_EQ(One(sheets[0], QStringLiteral("3-2023")).x, std::nearbyint(common::print::Mm(77))) << "field 4";
    hub().optPelny[0].SetValue(true);
    EXPECT_EQ(Rows(QStringLiteral("TYP=6")), 42);
    w.cmdkoniecpit5L->Click();
    EXPECT_FALSE(frmdeklaracjapit5L::IsLoadedNow());

    // April: the advances due so far carried over; 19 % of 80 000 less what was due before.
    frmdeklaracjapit5L &april = open(4, false);
    EXPECT_EQ(april.lbldeklaracjapit5L->Caption(), QStringLiteral("Deklaracja PIT-5L za: Kwiecień/2023"));
    expectFields(april, {{31, "11 166,00"}, {24, "0,00"}, {28, "15 200,00"}, {32, "4 034,00"}, {33, "15 200,00"}});
}

TEST_F(Pit5LWindow, TheSecondQuarterIsComputedAndStoredUnderItsQuarter)
{
    YearOfEntries();
    // The first quarter stored under March.
    Exec(QStringLiteral("INSERT INTO DEKLARACJE (MIESIAC, ROK, TYP, NR_POLA, KWOTA, PIT5_NAZWISKO, PIT5_IMIE) VALUES "
                        "(3, 2023, 6, 33, 11400, '', '')"));
    frmDeklaracje &h = hub();
    h.lstmies->SetListIndex(10);   // November, hidden behind the quarter list
    frmdeklaracjapit5L &w = open(2, true);
    EXPECT_TRUE(DialogScript::shown().empty());
    EXPECT_EQ(w.lbldeklaracjapit5L->Caption(), QStringLiteral("Deklaracja PIT-5L (kwartalny) za: 02/2023"));
    EXPECT_EQ(w.Okres().quarter, 2);
    // January to June: 180 000 and 60 000; 19 % of 120 000 less the first quarter's.
    expectFields(w, {{48, "180 000,00"}, {49, "60 000,00"}, {27, "120 000,00"}, {28, "22 800,00"}, {31, "11 400,00"},
                     {32, "11 400,00"},  {33, "22 800,00"}, {41, "11 400,00"}});

    const std::vector<printer::RecordedPage> pages = print(w);
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(One(pages[0], QStringLiteral("DEKLARACJA NA ZALICZKĘ KWARTALNĄ")).y, 250 + 740);
    EXPECT_EQ(One(pages[0], QStringLiteral("4. Kwartał - rok")).y, 250 + 1360);
    EXPECT_EQ(One(pages[0], QStringLiteral("2-2023")).y, 250 + 1520) << "field 4: the quarter";
    EXPECT_TRUE(printoutstest::ExpectedAt(pages[1], QStringLiteral("22 800,00"), 250 + 7160)) << "field 33";
    EXPECT_TRUE(common::QuarterlyPit) << "printing leaves the kind chosen";
    EXPECT_EQ(Rows(QStringLiteral("MIESIAC=6 AND TYP=6")), 42);
    EXPECT_EQ(Rows(QStringLiteral("MIESIAC=11 AND TYP=6")), 0);
    EXPECT_EQ(Rows(QStringLiteral("MIESIAC=3 AND TYP=6")), 1) << "the first quarter stays";
    EXPECT_EQ(LoadPitField(common::CompanyDb, TypPit5L, 6, 2023, 33, {}), Zl("22800"));
    EXPECT_EQ(w.WartosciDruku()->wartosci[3], QStringLiteral("2-2023"));
    EXPECT_TRUE(w.Okres().Quarterly());
}

TEST_F(Pit5LWindow, StockTakesAndTheChosenOwner)
{
    YearOfEntries();
    AddRemanent(2022, 3, 31, 99999);   // March of the year before: not this year's
    AddRemanent(2023, 1, 1, 5000);
    AddRemanent(2023, 3, 31, 7000);
    AddOwner("Kowalski", "Jan", "50");
    const std::int32_t nowak = AddOwner("Nowak", "Anna", "50");
    lidrano::InstallOwnersDialog();
    // February's declarations of both owners: each carries only its own.
    for (const auto &[nazwisko, imie, kwota] : {std::tuple{"Kowalski", "Jan", 1111}, std::tuple{"Nowak", "Anna", 2222}})
        Exec(QStringLiteral("INSERT INTO DEKLARACJE (MIESIAC, ROK, TYP, NR_POLA, KWOTA, PIT5_NAZWISKO, PIT5_IMIE) VALUES "
                            "(2, 2023, 6, 33, ?, ?, ?)"),
             {kwota, QString::fromUtf8(nazwisko), QString::fromUtf8(imie)});

    DialogScript::expectMsgBox(forms::vbYes);   // the stock-takes
    expectOwnersList(1);                        // Nowak
    frmdeklaracjapit5L &w = open(3, false);
    ASSERT_FALSE(DialogScript::shown().empty());
    EXPECT_EQ(DialogScript::shown().front().prompt, QStringLiteral("Czy uwzględnić remanenty"));
    EXPECT_EQ(DialogScript::shown().front().title, QStringLiteral("Remanenty"));
    ASSERT_TRUE(w.Wspolnik());
    EXPECT_EQ(w.Wspolnik()->id, nowak);
    // Half of 90 000; half of 30 000 of costs, plus 5 000 at the start of the year, less 7 000 at the end of March.
    expectFields(w, {{47, "50"}, {48, "45 000,00"}, {49, "14 000,00"}, {21, "31 000,00"}, {28, "5 890,00"}, {31, "2 222,00"},
                     {32, "3 668,00"}, {33, "5 890,00"}});

    print(w);
    EXPECT_EQ(Rows(QStringLiteral("MIESIAC=3 AND TYP=6 AND PIT5_NAZWISKO='Nowak' AND PIT5_IMIE='Anna'")), 42);
    EXPECT_EQ(Rows(QStringLiteral("MIESIAC=3 AND TYP=6")), 42);
    EXPECT_EQ(w.WartosciDruku()->wartosci[5], QStringLiteral("Nowak")) << "the owner's own header";
    w.cmdkoniecpit5L->Click();

    // Without the stock-takes the costs are the ledger's alone.
    DialogScript::reset();
    DialogScript::expectMsgBox(forms::vbNo);
    expectOwnersList(0);   // Kowalski
    frmdeklaracjapit5L &again = open(3, false);
    expectFields(again, {{49, "15 000,00"}, {31, "1 111,00"}});
}

TEST_F(Pit5LWindow, WithoutAnOwnerChosenNothingIsComputedOrStored)
{
    YearOfEntries();
    AddOwner("Kowalski", "Jan", "50");
    lidrano::InstallOwnersDialog();
    expectOwnersList(-1);
    frmdeklaracjapit5L &w = open(3, false);
    EXPECT_FALSE(w.Wspolnik());
    expectFields(w, {{48, "0,00"}, {43, ""}, {28, "0,00"}});
    DialogScript::expectMsgBox(forms::vbOK);
    w.cmddrukujpit5L->Click();
    EXPECT_TRUE(DialogScript::last().prompt.startsWith(QStringLiteral("Nie wybrano wspólnika")));
    EXPECT_EQ(Rows(QStringLiteral("TYP=6")), 0);
}

TEST_F(Pit5LWindow, AYearOtherThanTheWorkingOneOrBeforeTheFlatRateOpensNothing)
{
    frmDeklaracje &h = hub();
    h.opttyp[4].SetValue(true);
    h.lstrok->SetText(QStringLiteral("2024"));
    DialogScript::expectMsgBox(forms::vbOK);
    h.cmdoblicz->Click();
    EXPECT_EQ(prompts(), QStringList{QStringLiteral("Zmień rok podatkowy na bieżący")});
    EXPECT_FALSE(frmdeklaracjapit5L::IsLoadedNow());

    // The working year changed while the window was open: its figures are not stored as the new year's.
    h.lstrok->SetText(QStringLiteral("2023"));
    frmdeklaracjapit5L &w = open(3, false);
    common::Session().TaxYear = 2024;
    DialogScript::expectMsgBox(forms::vbOK);
    w.cmddrukujpit5L->Click();
    EXPECT_EQ(DialogScript::last().title, QStringLiteral("Błędny rok podatkowy"));
    EXPECT_EQ(Rows(QStringLiteral("TYP=6")), 0);
    w.cmdkoniecpit5L->Click();

    // 2003 had no flat rate.
    DialogScript::reset();
    common::Session().TaxYear = 2003;
    h.Unload();
    frmDeklaracje &h2003 = hub();
    h2003.opttyp[4].SetValue(true);
    h2003.lstrok->SetText(QStringLiteral("2003"));
    DialogScript::expectMsgBox(forms::vbOK);
    h2003.cmdoblicz->Click();
    EXPECT_EQ(prompts(), QStringList{NoFlatTaxText(2003)});
    EXPECT_EQ(DialogScript::last().title, QStringLiteral("PIT-5L"));
    EXPECT_FALSE(frmdeklaracjapit5L::IsLoadedNow());
}

TEST_F(Pit5LWindow, TheHealthContributionIsDeductedOnlyWhereTheLawOfTheYearDoes)
{
    YearOfEntries();
    frmdeklaracjapit5L &w = open(3, false);
    // 2023: off the income, not the tax, up to 10 200 zł a year.
    EXPECT_FALSE(w.txtwart[29].Locked());
    leave(w, 29, QStringLiteral("2000"));
    expectFields(w, {{29, "2000"}, {25, "58 000,00"}, {27, "58 000,00"}, {28, "11 020,00"}, {30, "11 020,00"}, {32, "11 020,00"}});
    leave(w, 29, QStringLiteral("12000"));
    expectFields(w, {{29, "10 200,00"}, {25, "49 800,00"}, {28, "9 462,00"}, {30, "9 462,00"}});
    w.cmdkoniecpit5L->Click();

    // March 2022: deducted nowhere, the field stays 0.
    common::Session().TaxYear = 2022;
    for (int m = 1; m <= 3; ++m)
        Entry(m, "10000", "0");
    hub().lstrok->SetText(QStringLiteral("2022"));
    frmdeklaracjapit5L &w22 = open(3, false);
    EXPECT_TRUE(w22.txtwart[29].Locked());
    leave(w22, 29, QStringLiteral("2000"));
    EXPECT_EQ(field(w22, 29), QStringLiteral("0,00"));
    w22.cmdkoniecpit5L->Click();

    // 2021: the contribution paid since January is deducted, up to the tax.
    common::Session().TaxYear = 2021;
    for (int m = 1; m <= 3; ++m) {
        Ksiega k;
        k.lp = m;
        k.rok = 2021;
        k.month = m;
        k.kol[9] = Zl("10000");
        AddKsiega(k, QStringLiteral("KSIEGA21"));
    }
    frmDeklaracje &h = hub();
    h.lstrok->SetText(QStringLiteral("2021"));
    frmdeklaracjapit5L &w21 = open(3, false);
    EXPECT_FALSE(w21.txtwart[29].Locked());
    leave(w21, 29, QStringLiteral("1000"));
    expectFields(w21, {{28, "5 700,00"}, {29, "1000"}, {30, "4 700,00"}, {32, "4 700,00"}});
    leave(w21, 29, QStringLiteral("9000"));
    expectFields(w21, {{29, "5 700,00"}, {30, "0,00"}, {32, "0,00"}});
}

TEST_F(Pit5LWindow, TheTransferOfTheAmountToPay)
{
    YearOfEntries();
    frmdeklaracjapit5L &w = open(3, false);
    DialogScript::expectMsgBox(forms::vbYes);
    DialogScript::expectMsgBox(forms::vbOK);
    w.cmdprzelew->Click();
    EXPECT_EQ(prompts(), (QStringList{QStringLiteral("Wystawić dokument przelewu?"), lidrano::BrakVostiryText()}));
    EXPECT_EQ(lidrano::TytulPrzelewuPodatku(QStringLiteral("PIT-5L"), {3, 2023}), QStringLiteral("PIT-5L za 03/2023"));
    // Nothing to pay: nothing is asked.
    leave(w, 38, QStringLiteral("11400"));
    EXPECT_EQ(field(w, 41), QStringLiteral("0,00"));
    const std::size_t before = DialogScript::shown().size();
    w.cmdprzelew->Click();
    EXPECT_EQ(DialogScript::shown().size(), before);
}

TEST_F(Pit5LWindow, TheTabsStepOnEnterMovesOnAndF10DoesNothing)
{
    frmdeklaracjapit5L &w = open(3, false);
    const struct {
        int from, left, to;
    } steps[] = {{0, 29, 1}, {1, 42, 2}, {2, 60, 3}, {3, 60, 3}, {3, 29, 3}, {0, 28, 0}};
    for (const auto &s : steps) {
        w.ZakladkiPit5L->SetTab(s.from);
        leave(w, s.left, field(w, s.left));
        EXPECT_EQ(w.ZakladkiPit5L->Tab(), s.to) << "leaving " << s.left << " on tab " << s.from;
    }

    w.ZakladkiPit5L->SetTab(2);
    commontest::activateWindow(&w);
    w.txtwart[48].SetFocus();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("5000"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_NE(w.ActiveControl(), &w.txtwart[48]) << "Enter moved on";
    EXPECT_EQ(field(w, 50), QStringLiteral("5 000,00")) << "left: the business's income computed";
    EXPECT_EQ(field(w, 28), QStringLiteral("950,00"));
    const std::size_t shown = DialogScript::shown().size();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
    EXPECT_EQ(DialogScript::shown().size(), shown);
    EXPECT_EQ(Rows(QStringLiteral("TYP=6")), 0) << "F10 stores nothing: the window has no OK button";
}

TEST_F(Pit5LWindow, OpenedAgainItOnlyComesToTheFront)
{
    YearOfEntries();
    frmdeklaracjapit5L &w = open(3, false);
    frmDeklaracje &h = hub();
    h.lstmies->SetListIndex(5);
    h.cmdoblicz->Click();
    EXPECT_EQ(w.Okres().month, 3);
    EXPECT_EQ(field(w, 48), QStringLiteral("90 000,00"));
}

TEST_F(Pit5LWindow, EveryCaptionFitsItsControl)
{
    frmdeklaracjapit5L &w = open(3, false);
    w.ensurePolished();
    for (int t = 0; t < w.ZakladkiPit5L->Tabs(); ++t) {
        w.ZakladkiPit5L->SetTab(t);
        if (!qEnvironmentVariableIsEmpty("DECL_PNG"))
            w.SaveImage(qEnvironmentVariable("DECL_PNG") + QStringLiteral("/pit5l_%1.png").arg(t));
    }
    const auto problems = forms::TextFitProblems(w);
    EXPECT_TRUE(problems.empty()) << forms::DescribeTextFitProblems(w.Name(), problems).toStdString();
}

} // namespace
