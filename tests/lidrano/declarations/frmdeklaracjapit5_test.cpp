// The PIT-5 window driven as a bookkeeper drives it: opened from the declarations window for a
// month and for a quarter of a company with a year of ledger entries, the relief question
// answered, every field filled, a deduction corrected while the totals follow, stored, and
// carried over into the next month's declaration; the contribution boxes, the tab steps, the
// year refused, printing and the transfer, and the captions fitting their controls.
#include "common/session.h"
#include "pitwindow_support.h"
#include "common/windows_support.h"
#include "common/print/dispatch.h"
#include "lidrano/reports/przelewpodatku.h"
#include "lidrano/declarations/frmdeklaracjapit5.h"
#include "lidrano/declarations/pit5zapis.h"
#include "platform/forms/textfit.h"
#include <QTest>

namespace {

using namespace decltest;
using namespace lidrano::declarations;
using vb::Currency;

// Opens the PIT-5 window through the declarations window's own controls and checks its fields, the
// questions asked, the rows stored and the pages printed. Answers to message boxes must be
// scripted before the click that raises them, in the order they will be asked. A test then leaves
// a field or a contribution box, which sets off the recalculation, and reads the fields that
// depend on it. Storing writes rows of type 5 under the month, or under the quarter's last month,
// and the next period reads its carried-over amounts from there. A window still open is reused, so
// it has to be closed before another period can be computed.
class Pit5Window : public PitWindows {
protected:
    // "Generuj deklarację" for the PIT-5 of the month (1-12) or, with quarterly, of the quarter;
    // the relief question answered as given.
    frmdeklaracjapit5 &open(int period, bool quarterly, int relief = forms::vbYes)
    {
        frmDeklaracje &h = hub();
        // Option 6 is the quarterly declaration and option 0 the monthly one. The period lists
        // count from zero, so March is index 2.
        h.opttyp[quarterly ? 6 : 0].SetValue(true);
        if (quarterly)
            h.lstkwartal->SetListIndex(period - 1);
        else
            h.lstmies->SetListIndex(period - 1);
        // The relief question comes first; a quarter then adds the reminder about the surplus.
        // Further questions, such as stock-takes or owners, are not scripted here, so tests that
        // meet them click the button themselves.
        DialogScript::expectMsgBox(relief);
        if (quarterly)
            DialogScript::expectMsgBox(forms::vbOK);   // the surplus of the previous declaration
        h.cmdoblicz->Click();
        EXPECT_TRUE(frmdeklaracjapit5::IsLoadedNow());
        return frmdeklaracjapit5::Instance();
    }
};

TEST_F(Pit5Window, MarchIsComputedCorrectedStoredAndCarriedIntoApril)
{
    YearOfEntries();
    frmdeklaracjapit5 &w = open(3, false);
    // Just one box was raised, which proves that the ledger alone brings up no further question.
    ASSERT_EQ(DialogScript::shown().size(), 1u) << "no stock-take, no owners, no other question";
    EXPECT_EQ(DialogScript::shown().front().prompt, QStringLiteral("Czy odliczać ulgę podatkową"));
    EXPECT_EQ(DialogScript::shown().front().title, QStringLiteral("PIT-5"));
    EXPECT_TRUE(w.OdliczacUlge());
    EXPECT_EQ(w.Caption(), QStringLiteral("Deklaracje"));
    EXPECT_EQ(w.lbldeklaracjapit5->Caption(), QStringLiteral("Deklaracja PIT-5 za: Marzec/2023"));
    EXPECT_EQ(w.ZakladkiPit5->Tab(), 3);
    EXPECT_TRUE(w.txtodlicz1->Visible());
    EXPECT_EQ(w.cmdkoniecpit5->Caption(), QStringLiteral("&Koniec"));

    // January to March: 90 000 of revenue, 30 000 of costs; 12 % of 60 000 less 3 600.
    const std::map<int, const char *> march = {
        {64, "5250000001"}, {65, "012345678"}, {66, "Biuro Rachunkowe Lipa"}, {67, "Warszawa"}, {68, "100"},
        {69, "90 000,00"},  {70, "30 000,00"}, {71, "60 000,00"},              {72, "0,00"},     {19, "90 000,00"},
        {20, "30 000,00"},  {21, "60 000,00"}, {22, "0,00"},                   {27, "90 000,00"}, {28, "30 000,00"},
        {29, "60 000,00"},  {30, "0,00"},      {33, "60 000,00"},              {42, "60 000,00"}, {44, "60 000,00"},
        {45, "3 600,00"},   {51, "3 600,00"},  {52, "0,00"},                   {53, "3 600,00"},  {54, "3 600,00"},
        {60, "3 600,00"},   {62, "3 600,00"}};
    for (const auto &[n, text] : march)
        EXPECT_EQ(field(w, n), QString::fromUtf8(text)) << "[" << n << "]";

    // A deduction corrected: everything after it follows.
    leave(w, 35, QStringLiteral("10000"));
    // 60 000 less the 10 000 typed is 50 000; 12 % of that is 6 000, and less the 3 600 relief the
    // tax is 2 400.
    EXPECT_EQ(field(w, 42), QStringLiteral("50 000,00"));
    EXPECT_EQ(field(w, 44), QStringLiteral("50 000,00"));
    EXPECT_EQ(field(w, 45), QStringLiteral("2 400,00"));
    EXPECT_EQ(field(w, 62), QStringLiteral("2 400,00"));
    // The month's social-insurance contribution: [34] is January's and February's (none stored) and March's.
    w.txtodlicz1->SetText(QStringLiteral("1000"));
    // SetText only places the text; the lost-focus event is what reformats the box and adds the
    // contribution to [34].
    w.txtodlicz1->fireLostFocus();
    EXPECT_EQ(w.txtodlicz1->Text(), QStringLiteral("1 000,00"));
    EXPECT_EQ(field(w, 34), QStringLiteral("1 000,00"));
    // The base is now 50 000 less 1 000: 12 % of 49 000 is 5 880, less 3 600 leaves 2 280.
    EXPECT_EQ(field(w, 45), QStringLiteral("2 280,00")) << "the totals follow the contribution too";
    EXPECT_EQ(field(w, 53), QStringLiteral("2 280,00"));

    // Stores the declaration and returns whether it was stored; the refusals tested further down
    // return false.
    EXPECT_TRUE(w.WypelnijNaglowek());
    EXPECT_EQ(Rows(QStringLiteral("MIESIAC=3 AND ROK=2023 AND TYP=5")), 74);
    // [54] is the tax due since January, the amount April picks up as its [52].
    EXPECT_EQ(LoadPit5Field(common::CompanyDb, 3, 2023, 54, {}), Zl("2280"));
    // While this window stays loaded, asking for April would only bring March to the front.
    w.cmdkoniecpit5->Click();
    EXPECT_FALSE(frmdeklaracjapit5::IsLoadedNow());

    // April: the advances due so far and the contributions since January carried over.
    frmdeklaracjapit5 &april = open(4, false);
    EXPECT_EQ(april.lbldeklaracjapit5->Caption(), QStringLiteral("Deklaracja PIT-5 za: Kwiecień/2023"));
    EXPECT_EQ(field(april, 52), QStringLiteral("2 280,00"));
    EXPECT_EQ(field(april, 34), QStringLiteral("1 000,00"));
    EXPECT_EQ(field(april, 35), QStringLiteral("0,00")) << "a deduction is the month's own";
    // 80 000 less 1 000: 12 % is 9 480, less 3 600; less the 2 280 due before.
    EXPECT_EQ(field(april, 45), QStringLiteral("5 880,00"));
    // 5 880 due since January less the 2 280 already due leaves 3 600 for April alone.
    EXPECT_EQ(field(april, 53), QStringLiteral("3 600,00"));
    EXPECT_EQ(field(april, 54), QStringLiteral("5 880,00"));
    april.txtodlicz1->SetText(QStringLiteral("500"));
    // The add button is the other way to enter the contribution; no lost-focus event is fired
    // here.
    april.cmddodaj[1].Click();
    EXPECT_EQ(field(april, 34), QStringLiteral("1 500,00")) << "March's 1 000 and April's 500";
    april.txtodlicz2->SetText(QStringLiteral("300"));
    april.txtodlicz2->fireLostFocus();
    EXPECT_EQ(field(april, 46), QStringLiteral("300,00"));
    // [51] is [45] after April's 500 more: from 2022 the health contribution is shown, not deducted.
    EXPECT_EQ(field(april, 45), QStringLiteral("5 820,00"));
    // Equal to [45] although [46] holds 300, so the health contribution took nothing off the tax.
    EXPECT_EQ(field(april, 51), QStringLiteral("5 820,00"));
}

TEST_F(Pit5Window, TheFirstQuarterIsComputedAndStoredUnderItsQuarter)
{
    YearOfEntries();
    frmDeklaracje &h = hub();
    // A month outside the first quarter is chosen on purpose: if the hidden list were used, the
    // figures would run to May and the rows would go under month 5.
    h.lstmies->SetListIndex(4);   // May, hidden behind the quarter list
    frmdeklaracjapit5 &w = open(1, true, forms::vbNo);
    EXPECT_EQ(prompts(), (QStringList{QStringLiteral("Czy odliczać ulgę podatkową"),
                                      QStringLiteral("Uzupełnij Kwotę nadwyżki z poprzedniej deklaracji")}));
    EXPECT_EQ(DialogScript::shown().at(1).title, QStringLiteral("Kwota nadwyżki"));
    EXPECT_FALSE(w.OdliczacUlge());
    EXPECT_EQ(w.lbldeklaracjapit5->Caption(), QStringLiteral("Deklaracja PIT-5 (kwartalny) za: 01/2023"));
    // The monthly contribution boxes and their labels are hidden for a quarter.
    EXPECT_FALSE(w.txtodlicz1->Visible());
    EXPECT_FALSE(w.txtodlicz2->Visible());
    EXPECT_FALSE(w.Label57->Visible());
    EXPECT_FALSE(w.Label58->Visible());
    EXPECT_EQ(w.Okres().quarter, 1);
    EXPECT_EQ(field(w, 69), QStringLiteral("90 000,00")) << "January to March, not to May";
    // 12 % of 60 000 is 7 200; with the relief refused, the 3 600 is not taken off.
    EXPECT_EQ(field(w, 45), QStringLiteral("7 200,00")) << "no relief asked for";
    EXPECT_EQ(field(w, 62), QStringLiteral("7 200,00"));

    // "Zapisz i drukuj": stored under March and printed as the quarter's declaration; the window stays quarterly.
    std::vector<printer::RecordedPage> pages = printToPreview(*w.cmddrukujpit5);
    ASSERT_EQ(pages.size(), 4u);
    // Positions are in twips, with 250 as the offset of the form's origin on the page.
    EXPECT_EQ(One(pages[0], QStringLiteral("DEKLARACJA NA ZALICZKĘ KWARTALNĄ")).y, 250 + 740);
    EXPECT_EQ(One(pages[0], QStringLiteral("1-2023")).y, 250 + 1520) << "field 4: the quarter";
    EXPECT_TRUE(printoutstest::ExpectedAt(pages[2], QStringLiteral("7 200,00"), 250 + 6280)) << "field 62, the amount to pay";
    // The first quarter is kept under its last month, March, and not under the May still selected
    // in the hidden list.
    EXPECT_EQ(Rows(QStringLiteral("MIESIAC=3 AND TYP=5")), 74);
    EXPECT_EQ(Rows(QStringLiteral("MIESIAC=5 AND TYP=5")), 0);
    ASSERT_TRUE(w.WartosciDruku());
    // The printed values count from zero, so index 3 is field 4 and index 61 is field 62.
    EXPECT_EQ(w.WartosciDruku()->wartosci[3], QStringLiteral("1-2023"));
    EXPECT_EQ(w.WartosciDruku()->wartosci[61], QStringLiteral("7 200,00"));
    // The kind is a setting shared outside the window, so printing must not leave it changed for
    // whatever reads it next.
    EXPECT_TRUE(common::QuarterlyPit) << "printing leaves the kind chosen";
    EXPECT_TRUE(w.Okres().Quarterly());
    // Printed again, values only this time: still the quarter's, each value at its template place.
    hub().optPelny[1].SetValue(true);
    pages = printToPreview(*w.cmddrukujpit5);
    ASSERT_EQ(pages.size(), 4u) << "the program's template has four sheets";
    EXPECT_TRUE(pages[0].Lines().empty() && pages[0].Boxes().empty()) << "no line of the form";
    // Values printed alone follow the template's own places, given in millimetres, which differ
    // from those of the full form.
    EXPECT_EQ(One(pages[0], QStringLiteral("1-2023")).x, std::nearbyint(common::print::Mm(20)));
    EXPECT_EQ(printoutstest::Count(pages[0], QStringLiteral("DEKLARACJA NA ZALICZKĘ KWARTALNĄ")), 0);
    // Back to the full form, so that the values-only choice does not linger in the declarations
    // window.
    hub().optPelny[0].SetValue(true);

    // Stored again: the quarter's rows replaced, not doubled.
    leave(w, 61, QStringLiteral("100"));
    EXPECT_TRUE(w.WypelnijNaglowek());
    EXPECT_EQ(Rows(QStringLiteral("MIESIAC=3 AND TYP=5")), 74);
    // The 100 typed into [61] is added to the 7 200: [62] was recomputed and the new amount
    // replaced the stored one.
    EXPECT_EQ(LoadPit5Field(common::CompanyDb, 3, 2023, 62, {}), Zl("7300"));
}

TEST_F(Pit5Window, EveryTextTheDeclarationHoldsIsPrintedInItsBox)
{
    // The kind texts of the deductions, the decisions, the zone activities and the attachments:
    // what the window holds goes to the form.
    YearOfEntries();
    // A monthly window is enough here, since these texts do not depend on the period.
    frmdeklaracjapit5 &w = open(3, false);
    const struct {
        int field;
        size_t page;
        double top;   // of the value, twips below the form's origin
    } boxes[] = {{36, 1, 2320},  {38, 1, 3640},  {49, 1, 12880}, {55, 2, 3120},  {56, 2, 3120},  {100, 3, 560},
                 {101, 3, 1000}, {102, 3, 1000}, {103, 3, 1440}, {104, 3, 1440}, {105, 3, 1880}, {106, 3, 1880},
                 {107, 3, 1880}, {116, 3, 3640}, {117, 3, 4080}, {118, 3, 4080}, {119, 3, 4520}, {120, 3, 4520},
                 {121, 3, 4960}, {122, 3, 4960}, {123, 3, 4960}, {146, 3, 9800}, {147, 3, 9800}, {148, 3, 9800},
                 {149, 3, 9800}};
    // A text carries its own field number, so two swapped fields would be noticed. The texts are
    // set without leaving the boxes, so no recalculation or tab step takes part.
    for (const auto &b : boxes)
        w.txtwart[b.field].SetText(QStringLiteral("t%1").arg(b.field));
    const std::vector<printer::RecordedPage> pages = printToPreview(*w.cmddrukujpit5);
    ASSERT_EQ(pages.size(), 4u);
    // Pages count from zero. Only the height is compared, and boxes on the same row, such as 55
    // and 56, share it.
    for (const auto &b : boxes)
        EXPECT_EQ(One(pages[b.page], QStringLiteral("t%1").arg(b.field)).y, 250 + b.top) << "field " << b.field;
}

TEST_F(Pit5Window, StockTakesAndTheChosenOwner)
{
    YearOfEntries();
    AddRemanent(2023, 1, 1, 5000);
    AddRemanent(2023, 3, 31, 7000);
    AddOwner("Kowalski", "Jan", "50");
    // The id is kept to prove that the window took the owner picked in the list.
    const std::int32_t nowak = AddOwner("Nowak", "Anna", "50");
    // The list can only be answered once the owners' dialog is installed.
    lidrano::InstallOwnersDialog();
    // February's declarations of both owners: each carries only its own.
    for (const auto &[nazwisko, imie, kwota] : {std::tuple{"Kowalski", "Jan", 111}, std::tuple{"Nowak", "Anna", 222}})
        for (int n : {34, 54})
            Exec(QStringLiteral("INSERT INTO DEKLARACJE (MIESIAC, ROK, TYP, NR_POLA, KWOTA, PIT5_NAZWISKO, PIT5_IMIE) VALUES "
                                "(2, 2023, 5, ?, ?, ?, ?)"),
                 {n, kwota * (n == 34 ? 1 : 10), QString::fromUtf8(nazwisko), QString::fromUtf8(imie)});

    // The button is clicked directly because the stock-take question and the owners' list need
    // answers of their own, after the one for the relief.
    frmDeklaracje &h = hub();
    h.opttyp[0].SetValue(true);
    h.lstmies->SetListIndex(2);
    DialogScript::expectMsgBox(forms::vbYes);   // the relief
    DialogScript::expectMsgBox(forms::vbYes);   // the stock-takes
    // The list counts from zero, so 1 picks the second owner added.
    expectOwnersList(1);                        // Nowak
    h.cmdoblicz->Click();
    frmdeklaracjapit5 &w = frmdeklaracjapit5::Instance();
    EXPECT_EQ(DialogScript::shown().at(1).prompt, QStringLiteral("Czy uwzględnić remanenty ?"));
    EXPECT_EQ(DialogScript::shown().at(1).title, QStringLiteral("Remanenty"));
    ASSERT_TRUE(w.Wspolnik());
    EXPECT_EQ(w.Wspolnik()->id, nowak);
    EXPECT_EQ(field(w, 68), QStringLiteral("50"));
    // Half of the company's 90 000, by the owner's 50 % share.
    EXPECT_EQ(field(w, 69), QStringLiteral("45 000,00"));
    // Half of 30 000 of costs, plus 5 000 at the start of the year, less 7 000 at the end of March.
    EXPECT_EQ(field(w, 70), QStringLiteral("14 000,00"));
    // Nowak's February [54] was stored as 222 times 10, and [34] as 222. Kowalski's would give 1
    // 110 and 111, so a mix-up of owners shows in both fields.
    EXPECT_EQ(field(w, 52), QStringLiteral("2 220,00"));
    EXPECT_EQ(field(w, 34), QStringLiteral("222,00"));
    w.txtodlicz1->SetText(QStringLiteral("100"));
    w.txtodlicz1->fireLostFocus();
    // The 222 carried over from February plus the 100 just typed.
    EXPECT_EQ(field(w, 34), QStringLiteral("322,00"));

    EXPECT_TRUE(w.WypelnijNaglowek());
    EXPECT_EQ(Rows(QStringLiteral("MIESIAC=3 AND TYP=5 AND PIT5_NAZWISKO='Nowak' AND PIT5_IMIE='Anna'")), 74);
    // The total equals Nowak's own count, so nothing was stored for Kowalski or without an owner.
    EXPECT_EQ(Rows(QStringLiteral("MIESIAC=3 AND TYP=5")), 74);
}

TEST_F(Pit5Window, WithoutAnOwnerChosenNothingIsComputedOrStored)
{
    YearOfEntries();
    AddOwner("Kowalski", "Jan", "50");
    lidrano::InstallOwnersDialog();
    frmDeklaracje &h = hub();
    h.opttyp[0].SetValue(true);
    h.lstmies->SetListIndex(2);
    DialogScript::expectMsgBox(forms::vbYes);
    // -1 stands for closing the list without a choice; the window still opens, but without an
    // owner.
    expectOwnersList(-1);
    h.cmdoblicz->Click();
    frmdeklaracjapit5 &w = frmdeklaracjapit5::Instance();
    EXPECT_FALSE(w.Wspolnik());
    // The ledger holds a year of entries, so the zero shows that the calculation was skipped, not
    // that there was nothing to add up.
    EXPECT_EQ(field(w, 69), QStringLiteral("0,00"));
    EXPECT_EQ(field(w, 64), QString());
    // The refusal is itself a message box and needs its answer scripted before storing is tried.
    DialogScript::expectMsgBox(forms::vbOK);
    EXPECT_FALSE(w.WypelnijNaglowek());
    EXPECT_TRUE(DialogScript::last().prompt.startsWith(QStringLiteral("Nie wybrano wspólnika")));
    EXPECT_EQ(Rows(QStringLiteral("TYP=5")), 0);
}

TEST_F(Pit5Window, TheFieldsOfTheBusinessesAreReformattedAndTheTabsStepOn)
{
    // No ledger entries are made here, so the amounts come from what is typed.
    frmdeklaracjapit5 &w = open(3, false);
    leave(w, 69, QStringLiteral("1234,5"));
    EXPECT_EQ(field(w, 69), QStringLiteral("1 234,50"));
    // With no costs yet, the income equals the revenue.
    EXPECT_EQ(field(w, 71), QStringLiteral("1 234,50"));
    leave(w, 70, QStringLiteral("2000"));
    EXPECT_EQ(field(w, 71), QStringLiteral("0,00"));
    // 1 234,50 less 2 000 is a loss of 765,50. Income and loss have separate fields: the income
    // stays at 0 and the loss goes to [72] and on to the total [22].
    EXPECT_EQ(field(w, 72), QStringLiteral("765,50"));
    EXPECT_EQ(field(w, 22), QStringLiteral("765,50"));
    leave(w, 68, QStringLiteral("abc"));
    EXPECT_EQ(field(w, 68), QStringLiteral("0,00")) << "a text that is no amount counts as 0";
    leave(w, 36, QStringLiteral("remont"));
    EXPECT_EQ(field(w, 36), QStringLiteral("remont")) << "texts stay as typed";

    const struct {
        int from, left, to;
    } steps[] = {{0, 39, 1}, {1, 50, 2}, {2, 63, 3}, {3, 81, 0}, {4, 131, 5}, {5, 149, 0}, {5, 39, 5}};
    for (const auto &s : steps) {
        w.ZakladkiPit5->SetTab(s.from);
        // The field gets back the text it already holds, so that only the tab step is under test.
        // The last case, leaving 39 on tab 5, shows that a field steps on only from its own tab.
        leave(w, s.left, field(w, s.left));
        EXPECT_EQ(w.ZakladkiPit5->Tab(), s.to) << "leaving " << s.left << " on tab " << s.from;
    }
}

TEST_F(Pit5Window, EnterMovesOnAndF10DoesNothing)
{
    frmdeklaracjapit5 &w = open(3, false);
    // Key presses go to the widget with the focus, which Qt assigns only in an active window.
    commontest::activateWindow(&w);
    w.txtwart[69].SetFocus();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("5000"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // The focus lands on the costs, the field right after the revenue.
    EXPECT_EQ(w.ActiveControl(), &w.txtwart[70]);
    EXPECT_EQ(field(w, 69), QStringLiteral("5 000,00")) << "left: reformatted and recomputed";
    EXPECT_EQ(field(w, 71), QStringLiteral("5 000,00"));
    const std::size_t shown = DialogScript::shown().size();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
    EXPECT_EQ(DialogScript::shown().size(), shown);
    EXPECT_EQ(Rows(QStringLiteral("TYP=5")), 0) << "F10 stores nothing: the window has no OK button";
    // F10 did not move the focus either.
    EXPECT_EQ(w.ActiveControl(), &w.txtwart[70]);
}

TEST_F(Pit5Window, TooLargeADeductionFromTheTaxIsSaid)
{
    YearOfEntries();
    frmdeklaracjapit5 &w = open(3, false);
    // The warning appears while the field is being left, so its answer has to be scripted first.
    DialogScript::expectMsgBox(forms::vbOK);
    leave(w, 47, QStringLiteral("4000"));
    EXPECT_EQ(DialogScript::last().prompt, QStringLiteral("Za duża kwota odliczeń od podatku. Maksymalna kwota odliczeń: 3 600,00"));
    EXPECT_EQ(DialogScript::last().title, QStringLiteral("PIT-5"));
    // The tax is 3 600; taking off 4 000 stops at zero and does not go negative.
    EXPECT_EQ(field(w, 51), QStringLiteral("0,00"));
}

TEST_F(Pit5Window, TheTransferOfTheAmountToPay)
{
    YearOfEntries();
    frmdeklaracjapit5 &w = open(3, false);
    // Yes answers the offer of a transfer, and OK closes the message that follows it.
    DialogScript::expectMsgBox(forms::vbYes);
    DialogScript::expectMsgBox(forms::vbOK);
    w.cmdprzelew->Click();
    // Box 0 is the relief question from opening the window, so the transfer's first box is number
    // 1.
    EXPECT_EQ(DialogScript::shown().at(1).prompt, QStringLiteral("Wystawić dokument przelewu?"));
    EXPECT_EQ(DialogScript::last().prompt, lidrano::BrakVostiryText());
    // Nothing to pay: nothing is asked.
    leave(w, 59, QStringLiteral("3600"));
    // The 3 600 typed into [59] uses up the whole 3 600 of tax. The boxes are counted, because an
    // unchanged count proves the button stayed silent.
    const std::size_t before = DialogScript::shown().size();
    w.cmdprzelew->Click();
    EXPECT_EQ(DialogScript::shown().size(), before);
}

TEST_F(Pit5Window, AYearOtherThanTheWorkingOneOpensNothing)
{
    frmDeklaracje &h = hub();
    h.opttyp[0].SetValue(true);
    // The year typed differs from the working year, and the refusal comes before the relief
    // question: the one box shown is the warning.
    h.lstrok->SetText(QStringLiteral("2024"));
    DialogScript::expectMsgBox(forms::vbOK);
    h.cmdoblicz->Click();
    EXPECT_EQ(DialogScript::last().prompt, QStringLiteral("Zmień rok podatkowy na bieżący"));
    EXPECT_EQ(DialogScript::shown().size(), 1u);
    EXPECT_FALSE(frmdeklaracjapit5::IsLoadedNow());

    // The working year changed while the window was open: its figures are not stored as the new year's.
    h.lstrok->SetText(QStringLiteral("2023"));
    frmdeklaracjapit5 &w = open(3, false);
    // Changing the session behind the open window's back shows that the year is checked again on
    // storing, not only on opening.
    common::Session().TaxYear = 2024;
    DialogScript::expectMsgBox(forms::vbOK);
    EXPECT_FALSE(w.WypelnijNaglowek());
    EXPECT_EQ(DialogScript::last().title, QStringLiteral("Błędny rok podatkowy"));
    // No row at all, under either year.
    EXPECT_EQ(Rows(QStringLiteral("TYP=5")), 0);
}

TEST_F(Pit5Window, OpenedAgainItOnlyComesToTheFront)
{
    YearOfEntries();
    frmdeklaracjapit5 &w = open(3, false);
    frmDeklaracje &h = hub();
    h.lstmies->SetListIndex(5);
    const std::size_t before = DialogScript::shown().size();
    // The button is clicked directly, because the helper would script an answer to a relief
    // question that is never asked.
    h.cmdoblicz->Click();
    EXPECT_EQ(DialogScript::shown().size(), before) << "nothing asked, nothing computed";
    // June was selected before the click, yet the window keeps the March it was opened for.
    EXPECT_EQ(w.Okres().month, 3);
    EXPECT_EQ(field(w, 69), QStringLiteral("90 000,00"));
}

TEST_F(Pit5Window, September2019AsksForTheLowerRate)
{
    common::Session().TaxYear = 2019;
    // Nine months at 10 000 of revenue and no costs give an income of 90 000 by September.
    for (int m = 1; m <= 9; ++m) {
        Ksiega k;
        k.lp = m;
        k.rok = 2019;
        k.month = m;
        k.kol[9] = Zl("10000");
        AddKsiega(k, QStringLiteral("KSIEGA19"));
    }
    frmDeklaracje &h = hub();
    h.opttyp[0].SetValue(true);
    h.lstrok->SetText(QStringLiteral("2019"));
    h.lstmies->SetListIndex(8);
    // The first Yes is for the relief, the second for the lower rate.
    DialogScript::expectMsgBox(forms::vbYes);
    DialogScript::expectMsgBox(forms::vbYes);
    h.cmdoblicz->Click();
    frmdeklaracjapit5 &w = frmdeklaracjapit5::Instance();
    EXPECT_EQ(DialogScript::last().prompt, QStringLiteral("Czy stosować niższy podatek (17,75%) za wrzesień?"));
    // The answer is kept in the window and decides which rate applies below the threshold.
    EXPECT_TRUE(w.NizszyPodatek());
    // 90 000: 15 181,22 + 32 % of 4 472 = 16 612,26; the advances above the threshold are not reduced.
    EXPECT_EQ(field(w, 45), QStringLiteral("16 612,26"));
    // Closed so that the quarter is computed afresh and its questions are asked again.
    w.cmdkoniecpit5->Click();

    // The third quarter asks too; without the lower rate, 18 %.
    DialogScript::reset();
    h.opttyp[6].SetValue(true);
    h.lstkwartal->SetListIndex(2);
    // A quarter puts the surplus reminder between the two questions: Yes to the relief, OK to the
    // reminder, No to the lower rate.
    DialogScript::expectMsgBox(forms::vbYes);
    DialogScript::expectMsgBox(forms::vbOK);
    DialogScript::expectMsgBox(forms::vbNo);
    h.cmdoblicz->Click();
    EXPECT_EQ(DialogScript::last().prompt, QStringLiteral("Czy stosować niższy podatek (17,75%) za III kwartał?"));
    // 90 000 exceeds the threshold of 85 528 by 4 472. 18 % of 85 528 is 15 395,04 and 32 % of 4
    // 472 is 1 431,04, together 16 826,08.
    EXPECT_EQ(field(frmdeklaracjapit5::Instance(), 45), QStringLiteral("16 826,08"));   // 15 395,04 + 32 % of 4 472
}

TEST_F(Pit5Window, EveryCaptionFitsItsControl)
{
    frmdeklaracjapit5 &w = open(3, false);
    // Qt applies fonts and styles on polishing; measured earlier, the texts could have other
    // widths than on screen.
    w.ensurePolished();
    for (int t = 0; t < w.ZakladkiPit5->Tabs(); ++t) {
        w.ZakladkiPit5->SetTab(t);
        // With DECL_PNG set to a folder, a picture of each tab is saved there for viewing; without
        // it the loop only visits the tabs.
        if (!qEnvironmentVariableIsEmpty("DECL_PNG"))
            w.SaveImage(qEnvironmentVariable("DECL_PNG") + QStringLiteral("/pit5_%1.png").arg(t));
    }
    const auto problems = forms::TextFitProblems(w);
    // On failure the message lists the captions that do not fit, so they can be found without
    // opening the window.
    EXPECT_TRUE(problems.empty()) << forms::DescribeTextFitProblems(w.Name(), problems).toStdString();
}

} // namespace
