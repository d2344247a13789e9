// The bodies of the keys that choose among several print-outs: the ledger's A4 question in
// every pass, the fixed-asset reports by the menu's index.
#include "common/print/print_support.h"
#include "lidrano/printouts/choosingbodies.h"

namespace {

using lidrano::printouts::KsiegaBody;
using lidrano::printouts::RaportAmortyzacjiBody;

class ChoosingBodies : public printtest::Print {};

TEST_F(ChoosingBodies, TheLedgerAsksForA4InEveryPass)
{
    QStringList printed;
    common::print::RegisterPrintBody(QStringLiteral("ksiega"),
                      KsiegaBody([&](common::print::Printout &p) { printed << QStringLiteral("A4 ") + vb::CStr(p.Parametr()); },
                                 [&](common::print::Printout &p) { printed << QStringLiteral("dwie części ") + vb::CStr(p.Parametr()); }));
    printer::SimulatePrinters({printtest::Device(QStringLiteral("Bez kopii"), false)});
    printtest::ExpectCopies(2, false);
    forms::DialogScript::expectMsgBox(forms::vbYes);
    forms::DialogScript::expectMsgBox(forms::vbNo);
    EXPECT_TRUE(common::print::DrukujWydruk(QStringLiteral("ksiega"), 13, common::print::CelUstawiony));
    EXPECT_EQ(printed, QStringList({"A4 13", "dwie części 13"}));
    EXPECT_EQ(forms::DialogScript::last().title, QStringLiteral("Wydruk tabulogramu z Księgi"));
    EXPECT_EQ(forms::DialogScript::last().buttonSet(), forms::vbYesNo);
}

TEST_F(ChoosingBodies, FixedAssetReportsAreChosenByTheMenuIndex)
{
    QStringList printed;
    std::array<common::print::PrintBody, 7> bodies;
    for (int i = 0; i < 7; ++i)
        if (i != 5)
            bodies[static_cast<size_t>(i)] = [&printed, i](common::print::Printout &) { printed << QString::number(i); };
    common::print::RegisterPrintBody(QStringLiteral("amor_raport"), RaportAmortyzacjiBody(bodies));
    for (int index : {0, 2, 1, 7, 11, -1}) {
        printtest::ExpectCopies(1, true);
        EXPECT_TRUE(common::print::DrukujWydruk(QStringLiteral("amor_raport"), index, common::print::CelUstawiony));
    }
    EXPECT_EQ(printed, QStringList({"0", "2", "1"}));
    printtest::ExpectCopies(1, true);
    forms::DialogScript::expectMsgBox(forms::vbOK);
    common::print::DrukujWydruk(QStringLiteral("amor_raport"), 5, common::print::CelUstawiony);
    EXPECT_EQ(forms::DialogScript::last().prompt, common::print::NotAvailableText()) << "a report whose body is not there yet";
}

} // namespace
