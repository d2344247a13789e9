// The automation server's cash document, drawn from its values on the printer.
#include "common/amountwords.h"
#include "common/companydata.h"
#include "common/formhelpers.h"
#include "domelta/printing/kpkwserwera.h"
#include "domelta/printing/printing_support.h"

namespace drukdomeltatest {
namespace {

// Prints the cash document that is passed as a plain structure instead of being read from the
// database, and checks both forms of it. Value builds the same document for each kind, PrintedPage
// sends it straight to the printer and returns the one page recorded, and the tests look up texts
// and lines on it. The body draws from the origin (200, 200), so each lookup of a position passes
// that origin.
class KpKwSerweraDruk : public Druk {
protected:
    // Only the kind varies. The number on the form is made of numer and lastNumerR: 17 and
    // "01/2024" print as 17/01/2024.
    static domelta::KpKwSerwera Value(const QString &rodzaj)
    {
        domelta::KpKwSerwera d;
        d.rodzaj = rodzaj;
        d.numer = 17;
        d.klientNazwa = QStringLiteral("Jan Nowak");
        d.klientUlica = QStringLiteral("Polna 3");
        d.klientKod = QStringLiteral("45-001");
        d.klientMiasto = QStringLiteral("Opole");
        d.klientNip = QStringLiteral("123-456-78-90");
        d.tytul = QStringLiteral("Zapłata za fakturę FV 12/2024");
        d.kwota = Zl(1234.5);
        d.data = vb::DateSerial(2024, 3, 15);
        d.lastNumerR = QStringLiteral("01/2024");
        return d;
    }
    printer::RecordedPage PrintedPage(const domelta::KpKwSerwera &d)
    {
        // Jobs of an earlier round would otherwise be counted with this one.
        printer::CurrentPrinter().ClearJobs();
        domelta::DrukujKpKwNaDrukarce(d);
        EXPECT_EQ(printer::CurrentPrinter().OpenDocument(), nullptr);
        const auto &jobs = printer::CurrentPrinter().Jobs();
        EXPECT_EQ(jobs.size(), 1u);
        // The number of jobs is only an EXPECT, since the method returns a value, so the empty
        // list has to be guarded before jobs[0] is read.
        EXPECT_EQ(jobs.empty() ? 0u : jobs[0].pages.size(), 1u);
        // With nothing printed an empty page goes back, and the caller's lookups then fail instead
        // of reading out of range.
        return jobs.empty() || jobs[0].pages.empty() ? printer::RecordedPage{} : jobs[0].pages[0];
    }
};

TEST_F(KpKwSerweraDruk, FormOfBothKinds)
{
    struct Przypadek {
        const char *rodzaj;
        bool kp;
    };
    const Origin o{200, 200};
    // An empty kind prints the payment form, the same as KW.
    for (const Przypadek &c : {Przypadek{"KP", true}, Przypadek{"KW", false}, Przypadek{"", false}}) {
        SCOPED_TRACE(c.rodzaj);
        const printer::RecordedPage page = PrintedPage(Value(QString::fromLatin1(c.rodzaj)));
        for (const printer::TextOp &t : page.Texts())
            EXPECT_EQ(t.font.name, QStringLiteral("Arial CE")) << t.text.toStdString();
        const Napis name = OneText(page, QStringLiteral("Jan Nowak"), o);
        // The contractor's name stands one line below 1050, so its top gives the line height of
        // this block.
        const double LH = name.Top() - 1050;
        ASSERT_GT(LH, 150);
        EXPECT_EQ(OneText(page, QStringLiteral("Polna 3"), o).Top(), 1050 + 2 * LH);
        const Napis nip = OneText(page, QStringLiteral("NIP: 123-456-78-90"), o);
        EXPECT_EQ(nip.Left(), 3700);
        EXPECT_EQ(nip.Top(), 1050 + 3 * LH);
        const Napis data = OneText(page, QStringLiteral("Data: 15-03-2024"), o);
        EXPECT_EQ(data.Left(), 7900);
        EXPECT_EQ(data.Top(), 0);
        const Napis nr = OneText(page, (c.kp ? QStringLiteral("KP nr: ") : QStringLiteral("KW nr: ")) + QStringLiteral("17/01/2024"), o);
        EXPECT_NEAR(nr.Right(), 10200, 1);
        EXPECT_EQ(OneText(page, QStringLiteral("Zapłata za fakturę FV 12/2024"), o).Top(), 2400);

        // Formatted by the program's own function, so the test checks the place of the amount and
        // does not fix how thousands are separated.
        const QString amount = common::FormatCurrency(vb::Variant(Zl(1234.5)));
        const std::vector<Napis> amounts = AllTexts(page, amount, o);
        // The amount appears twice, in the single row and in the total. Both are in the same
        // column, and the row comes first.
        ASSERT_EQ(amounts.size(), 2u);
        // The form has exactly one row, so its closing line lies two line heights below 2300: 2760
        // at 230 twips a line. The words, the total and the signatures are measured from it.
        const double Y0 = 2300 + 2 * LH;
        // Right edge of the amounts: the first column for a receipt, the second for a payment.
        const double column = c.kp ? 7400 : 9650;
        EXPECT_NEAR(amounts[0].Right(), column, 1);
        EXPECT_EQ(amounts[0].Top(), 2400);
        EXPECT_EQ(amounts[0].op.font.bold, c.kp);
        EXPECT_NEAR(amounts[1].Right(), column, 1);
        EXPECT_EQ(amounts[1].Top(), Y0 + 415);
        EXPECT_EQ(amounts[1].op.font.size, 12);
        EXPECT_NEAR(OneText(page, QStringLiteral("RAZEM"), o).Right(), c.kp ? 7100 : 9400, 1);
        const Napis words = OneText(page, common::AmountInWords(Zl(1234.5)), o);
        EXPECT_EQ(words.Left(), 250);
        EXPECT_EQ(words.Top(), Y0 + 300);
        EXPECT_EQ(OneText(page, QStringLiteral("Wystawił"), o).Top(), Y0 + 915);
        EXPECT_TRUE(HasLine(page, -100, Y0, 10100, Y0, o));
        EXPECT_TRUE(HasLine(page, 10100, 1000, 10100, Y0, o));
        EXPECT_TRUE(HasLine(page, -100, Y0 + 1700, 10100, Y0 + 1700, o));
        // Each kind has a line the other lacks: the payment a wide one at 1150, the receipt a
        // short one at 300 above its total.
        EXPECT_EQ(HasLine(page, 5570, Y0 + 1150, 10100, Y0 + 1150, o), !c.kp);
        EXPECT_EQ(HasLine(page, 5570, Y0 + 300, 7850, Y0 + 300, o), c.kp);
        EXPECT_EQ(HasText(page, QStringLiteral("(podpis kasjera)")), c.kp);
        EXPECT_EQ(HasText(page, QStringLiteral("wypłaciłem")), !c.kp);
        // The company block at (200, 200) in 8 points.
        const Napis firma = OneText(page, QStringLiteral("Kasa Sp. z o.o."), o);
        EXPECT_EQ(firma.Left(), 200);
        EXPECT_EQ(firma.Top(), 200);
        EXPECT_EQ(firma.op.font.size, 8);
    }
}

TEST_F(KpKwSerweraDruk, WithoutCompanyDataTheFormStillPrints)
{
    // SetUp has already loaded the company, so the row is deleted and the data loaded again; the
    // deletion alone would leave the earlier load in place.
    db().Execute(QStringLiteral("DELETE FROM FIRMA"));
    common::LoadCompanyData();
    const printer::RecordedPage page = PrintedPage(Value(QStringLiteral("KP")));
    // The title shows that the form was really drawn, so the missing company name is not just the
    // sign of an empty page.
    EXPECT_TRUE(HasText(page, QStringLiteral("Dowód wpłaty")));
    EXPECT_FALSE(HasText(page, QStringLiteral("Kasa Sp. z o.o.")));
}

} // namespace
} // namespace drukdomeltatest
