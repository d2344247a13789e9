// The monthly print set: the month's registers ticked once and printed one after another.
#include "common/print/print_support.h"
#include "lidrano/books/bookssession.h"
#include "lidrano/printouts/frmwydrukimiesieczne.h"

namespace {

using lidrano::printouts::FrmWydrukiMiesieczne;
using lidrano::printouts::KluczeZestawu;
using lidrano::printouts::ZestawMiesieczny;

// The fixture replaces the real print bodies with recorders. Each one appends its key and
// parameter to printed, so the tests read the order and the month of the print-outs as plain text,
// such as "ksiega 13", and no page is drawn.
class MonthlySet : public printtest::Print {
protected:
    void SetUp() override
    {
        printtest::Print::SetUp();
        for (const char *key : {"ksiega", "ewidrycz", "ewidzakup", "ewidzakupkor", "ewidsprzedaz", "ewidsprzedazkor"})
            common::print::RegisterPrintBody(QString::fromLatin1(key), [this](common::print::Printout &p) { printed << p.Klucz() + u' ' + vb::CStr(p.Parametr()); });
    }
    void TearDown() override
    {
        // The first test never opens the form, hence the check. Where it was opened, unloading it
        // keeps the ticks and the chosen month of one test from reaching the next.
        if (forms::instanceLoaded<FrmWydrukiMiesieczne>())
            FrmWydrukiMiesieczne::Instance().Unload();
        printtest::Print::TearDown();
    }
    QStringList printed;
};

TEST_F(MonthlySet, KeysOfTheTickedBoxesInTheirFixedOrder)
{
    ZestawMiesieczny all{true, true, true, true, true};
    EXPECT_EQ(KluczeZestawu(all, true),
              (std::vector<QString>{"ksiega", "ewidzakup", "ewidzakupkor", "ewidsprzedaz", "ewidsprzedazkor"}));
    // The second argument chooses between the ledger and the lump-sum record for the first flag:
    // true gives ksiega, false gives ewidrycz.
    EXPECT_EQ(KluczeZestawu(ZestawMiesieczny{true, false, false, true, false}, false),
              (std::vector<QString>{"ewidrycz", "ewidsprzedaz"}));
    EXPECT_TRUE(KluczeZestawu(ZestawMiesieczny{}, true).empty());
}

TEST_F(MonthlySet, PrintsEachTickedRegisterForTheMonthOneAfterAnother)
{
    lidrano::Books().KeepsKsiega = true;
    FrmWydrukiMiesieczne &w = FrmWydrukiMiesieczne::Instance();
    EXPECT_EQ(w.Caption(), QStringLiteral("Zestaw comiesięcznych wydruków"));
    EXPECT_EQ(w.lstmiesiac->Text(), QStringLiteral("Marzec"));
    EXPECT_EQ(w.lstmiesiac->ListCount(), 13);
    w.cmdDrukuj_Click();
    EXPECT_TRUE(printed.isEmpty()) << "nothing ticked: nothing happens";

    for (forms::CheckBox *c : {w.chkKsiega, w.chkewidZak, w.chkewidZakKor, w.chkewidSprz, w.chkewidSprzKor})
        c->SetValue(forms::vbChecked);
    // The parameter handed to the bodies is the list index plus one: index 12 prints month 13,
    // index 1 prints month 2.
    w.lstmiesiac->SetListIndex(12);   // "-Wszystkie-"
    // One answer for each ticked box, in printing order. The second is a cancel, and the three
    // registers after it must still print.
    printtest::ExpectCopies(1, false);
    printtest::ExpectCopiesCancelled();          // the purchase register only is skipped
    printtest::ExpectCopies(1, false);
    printtest::ExpectCopies(1, false);
    printtest::ExpectCopies(1, false);
    w.cmdDrukuj_Click();
    EXPECT_EQ(printed, QStringList({"ksiega 13", "ewidzakupkor 13", "ewidsprzedaz 13", "ewidsprzedazkor 13"}));
}

TEST_F(MonthlySet, ALumpSumCompanyPrintsItsRecord)
{
    // Set before the form is opened. The same check box then reads Ryczałt, and its tick prints
    // ewidrycz.
    lidrano::Books().KeepsKsiega = false;
    FrmWydrukiMiesieczne &w = FrmWydrukiMiesieczne::Instance();
    EXPECT_EQ(w.chkKsiega->Caption(), QStringLiteral("Ryczałt"));
    w.chkKsiega->SetValue(forms::vbChecked);
    w.lstmiesiac->SetListIndex(1);
    printtest::ExpectCopies(1, false);
    w.cmdDrukuj_Click();
    EXPECT_EQ(printed, QStringList({"ewidrycz 2"}));
}

} // namespace
