// The partner list (numbered across pages, in Polish name order) and the internal documents
// (one page each, the amount given as Currency or as its currency text).
#include "common/amountwords.h"
#include "lidrano/books/bookssession.h"
#include "lidrano/modules/modules.h"
#include "platform/printer/layoutcheck.h"
#include "printouts_support.h"

namespace {

using namespace printoutstest;

// Partners differ only in their names unless a number is given, so a test can tell the rows apart
// by name and count on equal addresses.
class Kontrahenci : public Printouts {
protected:
    void AddPartner(const QString &name, const QString &nip = QStringLiteral("525-000-00-01"))
    {
        Exec(QStringLiteral("INSERT INTO KONTRAHENCI (NAZWA, ULICA, KOD, MIASTO, NIP) VALUES (?, ?, ?, ?, ?)"),
             {name, QStringLiteral("Kwiatowa 5"), QStringLiteral("80-001"), QStringLiteral("Gdańsk"), nip});
    }
};

TEST_F(Kontrahenci, ThirtyOnePartnersTakeTwoPagesNumberedOnInNameOrder)
{
    // These four go in first and out of order, so neither the order of insertion nor that of the
    // character codes can pass for the Polish one. By codes Zenit would come before Łuk.
    AddPartner(QStringLiteral("Żabka"));
    AddPartner(QStringLiteral("Łuk"));
    AddPartner(QStringLiteral("Zenit"));
    AddPartner(QStringLiteral("Lis"));
    // Two digits with a leading zero make the text order equal to the number order: "Firma 02"
    // sorts before "Firma 10". With the four names above this gives 31 rows, one more than a page
    // holds.
    for (int i = 1; i <= 27; ++i)
        AddPartner(QStringLiteral("Firma %1").arg(i, 2, 10, QLatin1Char('0')));
    const std::vector<printer::RecordedPage> pages = Paper(QStringLiteral("kontrahenci"), 1);
    ASSERT_EQ(pages.size(), 2u);
    for (const auto &page : pages) {
        EXPECT_FALSE(page.IsLandscape());
        ExpectInsidePage(page);
        layoutcheck::ExpectFitToFile(page, QStringLiteral("partners"));
        EXPECT_EQ(Count(page, QStringLiteral("Lista kontrahentów")), 1);
        EXPECT_EQ(Count(page, QStringLiteral("Nazwa")), 1);
    }
    // Top of the single-line texts of row 1, in twips; each further row lies 454 lower. The name
    // stands higher in the row, at 2041 - 113 + 30 = 1958.
    const double first = 2041;
    const printer::RecordedPage &p1 = pages[0];
    // The name is missing from this list because it has a line of its own in the row.
    EXPECT_EQ(TextsAt(p1, first), (QStringList{"1", "80-001", "Gdańsk", "525-000-00-01"}));
    EXPECT_NEAR(Right(One(p1, QStringLiteral("1"))), Tw(Mm(8.5)), 0.01);
    // Name over street on the two lines of an 8-point row.
    EXPECT_NEAR(Top(One(p1, QStringLiteral("Firma 01"))), first - 113 + 30, 0.01);
    EXPECT_EQ(One(p1, QStringLiteral("Firma 01")).font.size, 8);
    EXPECT_NEAR(Left(One(p1, QStringLiteral("Firma 01"))), Tw(Mm(11.5)), 0.01);
    EXPECT_NEAR(Left(All(p1, QStringLiteral("525-000-00-01"))[0]), Tw(Mm(163.5)), 0.01);
    // Polish order: L before Ł, Z before Ż; the 30th row is the last of page 1.
    QStringList names;
    // A name is recognised by its left edge and by a height that is a whole number of rows below
    // the first name. The street under it leaves a remainder and is passed over. The comparisons
    // are exact, without a tolerance.
    for (const printer::TextOp &t : p1.Texts())
        if (Left(t) == Tw(Mm(11.5)) && std::fmod(Top(t) - first + 113 - 30, 454) == 0)
            names << t.text;
    // The first 27 names are the numbered firms, so the list from index 27 holds rows 28 to 30.
    EXPECT_EQ(names.mid(27), (QStringList{"Lis", "Łuk", "Zenit"}));
    EXPECT_NEAR(Right(One(p1, QStringLiteral("30"))), Tw(Mm(8.5)), 0.01);
    // Row 30 lies 29 steps below the first: 2041 + 29 x 454 = 15207.
    EXPECT_NEAR(Top(One(p1, QStringLiteral("30"))), first + 29 * 454, 0.01);
    const printer::RecordedPage &p2 = pages[1];
    EXPECT_EQ(Count(p2, QStringLiteral("Strona 2")), 1);
    // The row starts again at the top of the sheet, but its number goes on from page 1.
    EXPECT_EQ(TextsAt(p2, first).front(), QStringLiteral("31"));
    EXPECT_EQ(Count(p2, QStringLiteral("Żabka")), 1);
}

TEST_F(Kontrahenci, AnEmptyDictionarySaysSo)
{
    // The script has to hold the answer before Paper runs, since the message appears during
    // printing.
    DialogScript::expectMsgBox(forms::vbOK);
    EXPECT_TRUE(Paper(QStringLiteral("kontrahenci"), 1).empty());
    EXPECT_EQ(DialogScript::last().prompt, QStringLiteral("Słownik kontrahentów jest pusty: nie ma czego drukować."));
}

// The two dates differ on purpose: dw1 must show DocumentDate (15-03-2023) and dw must show DwDate
// (28-02-2023), so a voucher that takes the wrong one is caught.
class DowodyWewnetrzne : public Printouts {
protected:
    void SetUp() override
    {
        Printouts::SetUp();
        lidrano::Books().DwNumber = QStringLiteral("DW 3/2023");
        lidrano::Books().DocumentDate = vb::DateSerial(2023, 3, 15);
        lidrano::Books().DwDate = vb::DateSerial(2023, 2, 28);
        lidrano::Books().DwDescription = QStringLiteral("Zużycie materiałów");
        lidrano::Books().DwRemarks = QStringLiteral("wg protokołu");
    }
};

TEST_F(DowodyWewnetrzne, EachVoucherIsOnePageWithItsTextsAmountAndWords)
{
    // The words come from the same function for the same amount, so this test checks that they are
    // printed, not how they are spelled.
    const QString words = QStringLiteral("Słownie: ") + common::AmountInWords(Zl(1234.56));
    struct Case {
        const char *key;
        QStringList texts;   // besides the number and the words
        // Top of the line with the amount, in twips; it depends on how much text the voucher puts
        // above it.
        double amountY;
    } cases[] = {
        {"dw1",
         {"Data: 15-03-2023", "Kwota nie odliczonego podatku VAT od zakupów inwestycyjnych",
          "służących sprzedaży opodatkowanej i zwolnionej (poz.41+49-54):"},
         2527},
        {"dw2", {"Kwota nie odliczonego podatku VAT od zakupów pozostałych"}, 2527},
        {"dw3", {"wynikająca z ewidencji przebiegu pojazdu:"}, 2527},
        {"dw4",
         {"Odpis amortyzacyjny za miesiąc: Marzec/2023", "(podpis osoby odpowiedzialnej)", " (pełnomocnika lub właściciela)"},
         2754},
        {"dw", {"Data: 28-02-2023", "Opis zdarzenia: ", "Zużycie materiałów", "Uwagi:  ", "wg protokołu", "Kwota: "}, 3208},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        // The amount as Currency and as the text of the currency format print alike.
        for (const vb::Variant &amount : {vb::Variant(Zl(1234.56)), vb::Variant(QStringLiteral("1 234,56 zł"))}) {
            // For these keys the parameter of the print-out is the amount itself, not a month.
            const std::vector<printer::RecordedPage> pages = Paper(QString::fromUtf8(c.key), amount);
            ASSERT_EQ(pages.size(), 1u);
            const printer::RecordedPage &p = pages[0];
            ExpectInsidePage(p);
            layoutcheck::ExpectFitToFile(p, QString::fromUtf8(c.key));
            EXPECT_EQ(Count(p, QStringLiteral("Dowód wewnętrzny nr: DW 3/2023")), 1);
            for (const QString &t : c.texts)
                EXPECT_EQ(Count(p, t), 1) << t.toStdString();
            // In dw4 the label and the amount are one text, so they have to be looked up together;
            // the other vouchers print the amount as a text of its own.
            const QString figure = QString::fromUtf8(c.key) == QLatin1String("dw4") ? QStringLiteral("Wartość: 1 234,56 zł")
                                                                                     : QStringLiteral("1 234,56 zł");
            const printer::TextOp a = One(p, figure);
            EXPECT_TRUE(a.font.bold);
            EXPECT_NEAR(Top(a), c.amountY, 0.01);
            EXPECT_EQ(Count(p, words), 1);
            EXPECT_EQ(Count(p, QStringLiteral("Sporządził: ") + QString(23, u'.')), 1);
        }
    }
    // An amount that is no amount keeps its line and loses the words.
    const std::vector<printer::RecordedPage> pages = Paper(QStringLiteral("dw1"), QStringLiteral("brak"));
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(Count(pages[0], QStringLiteral("brak")), 1);
    // Only the beginning is compared, so words for any amount at all would be found, not just
    // those for 1 234,56.
    for (const printer::TextOp &t : pages[0].Texts())
        EXPECT_FALSE(t.text.startsWith(QStringLiteral("Słownie")));
}

// The registrations are emptied first, so a key found afterwards can only come from InstallModules
// and not from the fixture.
TEST_F(Printouts, TheStartUpRegistersEveryKeyOfTheLedgerAndTheVatRegisters)
{
    common::print::ResetPrintBodies();
    lidrano::InstallModules();
    common::print::SetProgressHandler({});
    for (const char *key : {"ksiega", "zestawienieobrotow", "kontrahenci", "dw1", "dw", "dw2", "dw3", "dw4", "ewidzakup",
                            "ewidzakupWyposazenie", "ewidzakupkor", "ewidsprzedaz", "ewidsprzedazkor", "ewidakcsprz", "ewidakczak"})
        EXPECT_TRUE(common::print::HasPrintBody(QString::fromLatin1(key))) << key;
    EXPECT_FALSE(common::print::HasPrintBody(QStringLiteral("Ksiega"))) << "keys are exact";
}

} // namespace
