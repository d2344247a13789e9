#include "support/company.h"
#include "lidrano/books/bookssession.h"
#include "lidrano/shell/stale.h"
#include "common/print/dispatch.h"
#include "common/print/frmdrukpreview.h"
#include "common/print/frmprintkopie.h"
#include "common/print/session.h"
#include "platform/printer/printer.h"
#include <QCoreApplication>
#include <QRegularExpression>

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
    EXPECT_EQ(f.lista->ListCount(), 10) << "the lump-sum rates of 2023, 2 % the tenth";
    EXPECT_TRUE(f.txtnazwa->Enabled());
}

TEST_F(Stale, SavedValueIsStoredReselectedAndRatesReloaded)
{
    lidrano::Books().EwidZakNextLp = 5;   // the purchase register has entries: a warning first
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
    EXPECT_EQ(lidrano::Books().VatRates[1], QStringLiteral("23,5"));
    EXPECT_EQ(lidrano::Books().RyczaltRates[9], QStringLiteral("17"));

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

// As a new user tries it: the constants go to the preview (the dialog proposes it), the
// preview pages through them and prints them; on a machine without a printer they become a PDF
// file with the same text.
TEST_F(Stale, PrintOutGoesToThePreviewAndFromThereToAPdfFile)
{
    printer::SimulatePrinters({});
    common::print::ResetSession();
    common::print::Session().FontDruk = common::print::Session().FontPodglad = QStringLiteral("Arial CE");
    common::print::RegisterPrintBody(QStringLiteral("ustawienia"), lidrano::DrukujUstawienia);
    frmStale &f = frmStale::Instance();
    DialogScript::expectForm(QStringLiteral("frmPrintkopie"), [](forms::Form &form) {
        auto &d = static_cast<common::print::frmPrintkopie &>(form);
        EXPECT_EQ(d.chkpodglad->Value(), forms::vbChecked);
        d.cmdok->Click();
    });
    f.cmddrukuj->Click();

    common::print::frmDrukPreview &preview = common::print::frmDrukPreview::Instance();
    EXPECT_EQ(preview.txtnumerstrony->Caption(), QStringLiteral("1/1"));
    preview.cmdmove_Click(1);
    EXPECT_EQ(preview.txtnumerstrony->Caption(), QStringLiteral("1/1"));
    const printer::RecordedPage &page = common::print::Session().Podglad.Current().Page();
    const std::vector<printer::TextOp> texts = page.Texts();
    auto find = [&](const QString &t) -> std::optional<printer::TextOp> {
        for (const printer::TextOp &op : texts)
            if (op.text == t)
                return op;
        return std::nullopt;
    };
    const auto company = find(QStringLiteral("Firma testowa"));
    ASSERT_TRUE(company);
    EXPECT_DOUBLE_EQ(company->x, 200);
    EXPECT_DOUBLE_EQ(company->font.size, 8);
    const auto title = find(QStringLiteral("STAŁE I ZMIENNE W PROGRAMIE"));
    ASSERT_TRUE(title);
    EXPECT_DOUBLE_EQ(title->y, 2200);
    EXPECT_TRUE(title->font.bold);
    ASSERT_TRUE(find(QStringLiteral("15-03-2024")));
    const std::vector<lidrano::StalaRow> rows = lidrano::LoadStale(-1);
    ASSERT_GE(rows.size(), 2u);
    const auto first = find(rows[0].nazwa);
    const auto second = find(rows[1].nazwa);
    ASSERT_TRUE(first && second);
    EXPECT_DOUBLE_EQ(first->y, 3200);
    EXPECT_DOUBLE_EQ(second->y, 3427);
    EXPECT_DOUBLE_EQ(first->x, 257);
    EXPECT_FALSE(page.IsLandscape());

    DialogScript::expectMsgBox(forms::vbOK);
    preview.txtkopie->SetText(QStringLiteral("1"));
    preview.cmddrukuj->Click();
    const QString file = printer::CurrentPrinter().LastOutputFile();
    EXPECT_TRUE(DialogScript::last().prompt.endsWith(file));
    ASSERT_TRUE(QFile::exists(file));
    QFile pdf(file);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromLatin1(pdf.readAll()).count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"))), 1);
    ASSERT_EQ(printer::CurrentPrinter().Jobs().size(), 1u);
    QStringList printed, shown;
    for (const printer::TextOp &op : printer::CurrentPrinter().Jobs()[0].pages.at(0).Texts())
        printed << op.text;
    for (const printer::TextOp &op : texts)
        shown << op.text;
    EXPECT_EQ(printed.takeLast(), QStringLiteral("- wer. ") + QCoreApplication::applicationVersion()) << "the footer, on paper only";
    EXPECT_EQ(printed, shown);
    common::print::ResetPrintBodies();
}

} // namespace
