// One reset of the program's state puts back everything its parts keep between calls: the print
// bodies and their fallback, the choices the print-outs take from the windows, and the books
// session; the program's own come back with its start, whatever a test installed before.
#include "common/print/entry.h"
#include "lidrano/books/bookssession.h"
#include "lidrano/printouts/ryczalt.h"
#include "lidrano/printouts/ryczaltpodatek.h"
#include "lidrano/shell/firmaokna.h"
#include "modules_support.h"

namespace {

class ProgramReset : public modtest::Installed<::testing::Test> {};

TEST_F(ProgramReset, PutsBackThePrintBodiesAndChoicesTheProgramInstalled)
{
    using namespace lidrano::printouts;
    QStringList replaced;
    common::print::RegisterPrintBody(QStringLiteral("ksiega"), [&](common::print::Printout &) { replaced << QStringLiteral("ksiega"); });
    common::print::RegisterPrintBody(QStringLiteral("tylko_test"), [](common::print::Printout &) {});
    common::print::SetFallbackDispatcher([](common::print::Printout &) {});
    const auto chosen = [] {
        WyborObrotow w;
        w.text = QStringLiteral("Handel");
        w.listIndex = 1;
        return w;
    };
    SetKsiegaObroty(chosen);
    SetEwidencjaObroty(chosen);
    SetRyczaltObroty(chosen);
    SetOdliczeniaRyczaltu([] {
        OdliczeniaRyczaltu o;
        o.odPodatku[0] = vb::Currency::fromUnits(100);
        return o;
    });
    lidrano::Books().KsiegaNextLp = 7;
    lidrano::Books().VatDeclValues[61] = QStringLiteral("500");

    lidrano::ResetProgramState();
    EXPECT_FALSE(common::print::HasPrintBody(QStringLiteral("ksiega")));
    EXPECT_FALSE(common::print::HasPrintBody(QStringLiteral("tylko_test")));
    EXPECT_FALSE(common::print::CanPrint(QStringLiteral("tylko_test"))) << "no fallback either";
    for (const WyborObrotow &w : {KsiegaObroty(), EwidencjaObroty(), RyczaltObroty()}) {
        EXPECT_TRUE(w.Wszystkie());
        EXPECT_EQ(w.listIndex, -1);
    }
    EXPECT_EQ(BiezaceOdliczeniaRyczaltu().odPodatku[0], vb::Currency());
    EXPECT_EQ(lidrano::Books().KsiegaNextLp, 0);
    EXPECT_TRUE(lidrano::Books().VatDeclValues[61].isEmpty());

    // The program's start installs its own again: the ledger's body asks its A4 question.
    lidrano::InstallModules();
    EXPECT_TRUE(common::print::HasPrintBody(QStringLiteral("ksiega")));
    EXPECT_FALSE(common::print::HasPrintBody(QStringLiteral("tylko_test")));
    common::print::Session().WydrukKlucz = QStringLiteral("ksiega");
    common::print::Printout p(common::print::Session(), printer::CurrentPrinter());
    forms::DialogScript::expectMsgBox(forms::vbYes);
    try {
        common::print::DrukujWgKlucza(p);
    } catch (const vb::VbError &) {
        // no company is open: the ledger cannot be read, which is no matter here
    }
    EXPECT_TRUE(replaced.isEmpty()) << "the replaced body is gone";
    EXPECT_EQ(forms::DialogScript::last().title, QStringLiteral("Wydruk tabulogramu z Księgi"));
}

} // namespace
