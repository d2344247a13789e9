// The print-outs started from a browse window print the kind of turnover chosen there, as
// InstallModules wires them: the ledger's month from the ledger browse window.
#include "lidrano/books/bookssession.h"
#include "lidrano/ledger/frmksiegaprzegladanie.h"
#include "modules_support.h"

namespace {

using namespace modtest;

class PrintChoices : public Installed<companytest::Company> {
protected:
    void SetUp() override
    {
        Installed::SetUp();
        lidrano::Books().ObrotyFlag = 1;
    }
    void addLedgerRow(const QString &nr, int grupa)
    {
        lidrano::KsiegaRow r = testsupport::LedgerRow(++lp_, vb::DateSerial(2023, 3, 10), nr);
        r.kontrahentNazwa = QStringLiteral("ABC");
        r.opis = QStringLiteral("Sprzedaż");
        r.sprzedazTowarow = r.sprzedazRazem = vb::Currency::fromUnits(100);
        r.grupa = std::int16_t(grupa);
        Books().Add(r);
    }
    // The month's ledger in the preview, on A4, the month alone.
    QStringList preview(lidrano::frmksiegaprzegladanie &f)
    {
        ExpectPreview();
        DialogScript::expectMsgBox(forms::vbYes);
        DialogScript::expectMsgBox(forms::vbNo);
        f.cmddrukuj->Click();
        EXPECT_TRUE(common::print::frmDrukPreview::IsLoadedNow());
        return PreviewTexts();
    }
    int lp_ = 0;
};

TEST_F(PrintChoices, TheLedgerPrintOutTakesTheKindOfTurnoverOfTheLedgerBrowseWindow)
{
    addLedgerRow(QStringLiteral("FV-hurt"), 1);
    addLedgerRow(QStringLiteral("FV-detal"), 0);
    ASSERT_TRUE(lidrano::OpenWindow(QStringLiteral("frmksiegaprzegladanie"), QStringLiteral("Lidrano - przeglądanie")));
    lidrano::frmksiegaprzegladanie &f = lidrano::frmksiegaprzegladanie::Instance();
    ASSERT_EQ(f.lstmiesiac->ListIndex(), 2);
    ASSERT_GE(f.lstobroty->ListCount(), 3);

    f.lstobroty->SetListIndex(1);
    const QString kind = f.lstobroty->Text();
    QStringList texts = preview(f);
    EXPECT_TRUE(texts.contains(QStringLiteral("Obroty: ") + kind)) << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("FV-hurt")));
    EXPECT_FALSE(texts.contains(QStringLiteral("FV-detal")));

    f.lstobroty->SetListIndex(f.lstobroty->ListCount() - 1);   // "Wszystkie"
    texts = preview(f);
    EXPECT_TRUE(texts.contains(QStringLiteral("FV-hurt")));
    EXPECT_TRUE(texts.contains(QStringLiteral("FV-detal")));
    EXPECT_FALSE(texts.contains(QStringLiteral("Obroty: ") + kind));

    // With the browse window closed every kind prints.
    f.Unload();
    EXPECT_TRUE(lidrano::printouts::KsiegaObroty().Wszystkie());
}

} // namespace
