// The server's print-out through vostira's print entry: one landscape page with the four
// copies, and a printer that fails reported as a failure.
#include "../shell/shell_support.h"
#include "common/print/session.h"
#include "vostira/server/drukprzelewu.h"

namespace {

using common::print::Session;
using vostiratest::Vostira;

vostira::WystawianyPrzelew przelew()
{
    vostira::WystawianyPrzelew w;
    w.odbiorcaNazwa = QStringLiteral("US");
    w.tytul = QStringLiteral("Zapłata za: VAT-7");
    w.kwota = vb::Currency::fromRaw(12345000);
    return w;
}

TEST_F(Vostira, TheServersPrintOutIsOneLandscapePageWithFourCopies)
{
    vostira::RegisterPrzelewSerweraBody();
    vostira::DrukujPrzelewSerwera(przelew(), 1);
    ASSERT_EQ(Session().Podglad.IleKartek(), 1);
    const printer::RecordedPage &page = Session().Podglad.Page(0).Page();
    EXPECT_TRUE(page.IsLandscape());
    int copies = 0;
    for (const printer::TextOp &t : page.Texts())
        copies += t.text == QStringLiteral("kwota");
    EXPECT_EQ(copies, 4);
}

TEST_F(Vostira, APrinterThatFailsIsReportedAsAFailure)
{
    printer::SimulatePrinters({printtest::Device(QStringLiteral("Biuro"), true, false)});
    vostira::RegisterPrzelewSerweraBody();
    // The print entry tells the user about the printer itself.
    forms::DialogScript::expectMsgBox(forms::vbOK);
    forms::DialogScript::expectMsgBox(forms::vbOK);
    EXPECT_THROW(vostira::DrukujPrzelewSerwera(przelew(), 0), vb::VbError);
}

} // namespace
