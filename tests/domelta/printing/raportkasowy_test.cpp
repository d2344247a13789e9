// The cash report print-out read back from the printer's recorded pages.
#include "common/print/amounts.h"
#include "domelta/printing/raportkasowy.h"
#include "domelta/printing/printing_support.h"

namespace drukdomeltatest {
namespace {

class RaportKasowyDruk : public Druk {
protected:
    // One KP or KW document with one line per text, dated that day, in register 1 unless said.
    std::int32_t Document(const QString &rodzaj, int numer, vb::Date data, std::initializer_list<std::pair<const char *, double>> lines,
                          int kasa = 1)
    {
        Kp k;
        k.rodzaj = rodzaj;
        k.numer = numer;
        k.data = data;
        k.kasa = kasa;
        const std::int32_t id = AddDocument(k);
        for (const auto &[tresc, kwota] : lines)
            AddLine(id, QString::fromUtf8(tresc), vb::Variant(Zl(kwota)));
        return id;
    }
    // The texts of a page whose top is y, left to right.
    static QStringList RowAt(const printer::RecordedPage &page, double y)
    {
        std::vector<printer::TextOp> row;
        for (const printer::TextOp &t : page.Texts())
            if (t.y - 200 == y && !t.text.trimmed().isEmpty())
                row.push_back(t);
        std::sort(row.begin(), row.end(), [](const auto &a, const auto &b) { return a.x < b.x; });
        QStringList texts;
        for (const printer::TextOp &t : row)
            texts << t.text;
        return texts;
    }
};

TEST(StronyRaportuKasowego, PagesAndRowsOnTheLast)
{
    struct Przypadek {
        std::int64_t lines;
        std::int32_t pages, last;
    };
    const Przypadek cases[] = {{0, 0, 0}, {1, 1, 1}, {54, 1, 54}, {55, 1, 55}, {56, 2, 1}, {110, 2, 55}, {111, 3, 1},
                               {40000, 728, 15}};
    for (const Przypadek &c : cases) {
        const domelta::StronyRaportu s = domelta::ObliczStrony(c.lines, domelta::WierszyNaStronie);
        EXPECT_EQ(s.strony, c.pages) << c.lines;
        EXPECT_EQ(s.naOstatniej, c.last) << c.lines;
    }
}

// 60 documents of one line: 55 rows on page 1, 5 on page 2 under the continuation heading,
// numbers running on, the summary box right after the last row with the stored figures.
TEST_F(RaportKasowyDruk, SixtyDocumentsRunOverTwoPages)
{
    for (int i = 1; i <= 60; ++i)
        Document(i % 2 ? QStringLiteral("KP") : QStringLiteral("KW"), i, vb::DateSerial(2024, 3, 1 + (i - 1) / 2),
                 {{"Wpłata", 10.0 * i}});
    Rk r;
    r.iloscKp = 30;
    r.iloscKw = 30;
    r.obrotyP = Zl(1000);
    r.obrotyR = Zl(400);
    r.stanP = Zl(200);
    r.stanO = Zl(800);
    const std::int32_t id = AddReport(r);

    const auto pages = Paper(domelta::KluczRaportKasowy, vb::Variant(id));
    ASSERT_EQ(pages.size(), 2u);
    const printer::RecordedPage &p1 = pages[0], &p2 = pages[1];
    const double W = p1.width - 2 * p1.left - 400 - 100;   // the printable width right of the origin

    EXPECT_EQ(OneText(p1, QStringLiteral("Kasa Sp. z o.o.")).Top(), 0);
    const Napis title = OneText(p1, QStringLiteral("Raport kasowy nr: 3/1/2024"));
    EXPECT_NEAR(title.Centre(), std::nearbyint(W / 2), 1);
    EXPECT_EQ(title.Top(), 1000);
    EXPECT_EQ(OneText(p1, QStringLiteral("za okres od dnia: 01-03-2024 do dnia: 31-03-2024")).Left(), 3118);
    EXPECT_EQ(OneText(p1, QStringLiteral("Kasa:")).Left(), 0);
    const Napis kasa = OneText(p1, QStringLiteral("01"));
    EXPECT_EQ(kasa.Left(), 680);
    EXPECT_EQ(kasa.Top(), 1800);
    EXPECT_TRUE(kasa.op.font.bold);
    EXPECT_NEAR(OneText(p1, QStringLiteral("Strona: 1")).Right(), W, 1);
    EXPECT_FALSE(HasText(p1, QStringLiteral("Raport kasowy cd.")));

    // Each row once, at its own line: number, date, document, text, amount in its column.
    for (int i = 1; i <= 60; ++i) {
        const printer::RecordedPage &page = i <= 55 ? p1 : p2;
        const double y = 2830 + ((i - 1) % 55) * 185;
        const bool kp = i % 2;
        const QString amount = common::print::FormatKwota(Zl(10.0 * i));
        const QString date = QStringLiteral("%1-03-2024").arg(1 + (i - 1) / 2, 2, 10, QLatin1Char('0'));
        EXPECT_EQ(RowAt(page, y), (QStringList{QString::number(i) + u'.', date,
                                               (kp ? QStringLiteral("KP ") : QStringLiteral("KW ")) + QString::number(i) +
                                                   QStringLiteral("/1/2024"),
                                               QStringLiteral("Wpłata"), amount}))
            << i;
        const Napis number = OneText(page, QString::number(i) + u'.');
        EXPECT_NEAR(number.Right(), 350, 1);
        for (const Napis &a : AllTexts(page, amount)) {
            if (a.Top() == y) {
                EXPECT_NEAR(a.Right(), kp ? 9582 : 10716, 1) << i;
            }
        }
    }
    EXPECT_FALSE(HasText(p1, QStringLiteral("56.")));

    const Napis cd = OneText(p2, QStringLiteral("Raport kasowy cd."));
    EXPECT_NEAR(cd.Centre(), std::nearbyint(W / 2), 1);
    EXPECT_EQ(cd.Top(), 1000);
    EXPECT_NEAR(OneText(p2, QStringLiteral("Strona: 2")).Right(), W, 1);
    EXPECT_FALSE(HasText(p2, QStringLiteral("Kasa Sp. z o.o.")));
    for (const printer::RecordedPage *page : {&p1, &p2}) {
        EXPECT_EQ(OneText(*page, QStringLiteral("Przychód [zł]")).Top(), 2440);
        EXPECT_TRUE(HasLine(*page, 0, 2270, 10773, 2270));
        EXPECT_TRUE(HasLine(*page, 0, 2780, 10773, 2780));
    }

    // The box follows the fifth row of page 2; its sums are the stored figures added.
    const double Y = 5 * 185 + 2835;
    EXPECT_TRUE(HasLine(p2, 0, Y, 10773, Y));
    EXPECT_TRUE(HasLine(p2, 0, Y + 1814, 10773, Y + 1814));
    EXPECT_FALSE(HasText(p1, QStringLiteral("SUMA")));
    const std::vector<Napis> sums = AllTexts(p2, QStringLiteral("1 200,00"));
    ASSERT_EQ(sums.size(), 2u);
    for (const Napis &s : sums)
        EXPECT_EQ(s.Top(), Y + 1530);
    EXPECT_NEAR(std::min(sums[0].Right(), sums[1].Right()), 9580, 1);
    EXPECT_NEAR(std::max(sums[0].Right(), sums[1].Right()), 10700, 1);
    EXPECT_EQ(OneText(p2, QStringLiteral("1 000,00")).Top(), Y + 170);
    EXPECT_EQ(OneText(p2, QStringLiteral("200,00")).Top(), Y + 623);
    EXPECT_EQ(AllTexts(p2, QStringLiteral("30")).size(), 2u);
}

TEST_F(RaportKasowyDruk, FullPagesPutTheBoxOnTheLastRowsPage)
{
    struct Przypadek {
        int lines;
        size_t pages;
        double boxTop;
    };
    const Przypadek cases[] = {{0, 1, 2835}, {55, 1, 55 * 185 + 2835}, {56, 2, 185 + 2835}};
    for (const Przypadek &c : cases) {
        SCOPED_TRACE(c.lines);
        Rk r;
        r.kasa = 2;
        for (int i = 0; i < c.lines; ++i)
            Document(QStringLiteral("KP"), i + 1, vb::DateSerial(2024, 3, 5), {{"x", 1}}, 2);
        const auto pages = Paper(domelta::KluczRaportKasowy, vb::Variant(AddReport(r)));
        ASSERT_EQ(pages.size(), c.pages);
        EXPECT_TRUE(HasLine(pages.back(), 0, c.boxTop, 10773, c.boxTop));
        EXPECT_EQ(OneText(pages.back(), QStringLiteral("SUMA")).Top(), c.boxTop + 1530);
        db().Execute(QStringLiteral("DELETE FROM KPKW_LISTA"));
        db().Execute(QStringLiteral("DELETE FROM KPKW"));
    }
}

// The period's first and last days are in, the days around them and other registers are not;
// rows run by date, kind (KP first), number, text; a kind in lower case is still a receipt.
TEST_F(RaportKasowyDruk, PeriodBoundsRegisterAndOrder)
{
    Document(QStringLiteral("KP"), 1, vb::DateSerial(2024, 2, 29), {{"przed", 1}});
    Document(QStringLiteral("KP"), 2, vb::DateSerial(2024, 4, 1), {{"po", 2}});
    Document(QStringLiteral("KP"), 3, vb::DateSerial(2024, 3, 10), {{"inna kasa", 3}}, 2);
    Document(QStringLiteral("KW"), 4, vb::DateSerial(2024, 3, 31), {{"ostatni", 4}});
    Document(QStringLiteral("kp"), 5, vb::DateSerial(2024, 3, 31), {{"mała litera", 5}});
    Document(QStringLiteral("KP"), 6, vb::DateSerial(2024, 3, 1), {{"zwrot", 6}, {"opłata", 7}});
    const auto pages = Paper(domelta::KluczRaportKasowy, vb::Variant(AddReport(Rk{})));
    ASSERT_EQ(pages.size(), 1u);
    const printer::RecordedPage &page = pages[0];
    const QStringList expected[] = {
        {QStringLiteral("1."), QStringLiteral("01-03-2024"), QStringLiteral("KP 6/1/2024"), QStringLiteral("opłata"), QStringLiteral("7,00")},
        {QStringLiteral("2."), QStringLiteral("01-03-2024"), QStringLiteral("KP 6/1/2024"), QStringLiteral("zwrot"), QStringLiteral("6,00")},
        {QStringLiteral("3."), QStringLiteral("31-03-2024"), QStringLiteral("kp 5/1/2024"), QStringLiteral("mała litera"), QStringLiteral("5,00")},
        {QStringLiteral("4."), QStringLiteral("31-03-2024"), QStringLiteral("KW 4/1/2024"), QStringLiteral("ostatni"), QStringLiteral("4,00")},
    };
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(RowAt(page, 2830 + i * 185), expected[i]) << i;
    EXPECT_TRUE(RowAt(page, 2830 + 4 * 185).isEmpty());
    EXPECT_NEAR(OneText(page, QStringLiteral("5,00")).Right(), 9582, 1);
    EXPECT_NEAR(OneText(page, QStringLiteral("4,00")).Right(), 10716, 1);
    for (const char *out : {"przed", "po", "inna kasa"})
        EXPECT_FALSE(HasText(page, QString::fromUtf8(out))) << out;
}

TEST_F(RaportKasowyDruk, MissingReportPrintsNothingAndSaysSo)
{
    DialogScript::expectMsgBox(forms::vbOK);
    EXPECT_TRUE(Paper(domelta::KluczRaportKasowy, vb::Variant(99), false).empty());
    EXPECT_TRUE(DialogScript::last().prompt.contains(QStringLiteral("99")));
}

// A query that fails is reported as the database's error, never as a missing printer, and
// leaves no half-drawn page.
TEST_F(RaportKasowyDruk, FailedQueryIsAnErrorNotNoPrinter)
{
    const std::int32_t id = AddReport(Rk{});
    db().Execute(QStringLiteral("DROP TABLE KPKW_LISTA"));
    DialogScript::expectMsgBox(forms::vbOK);
    EXPECT_TRUE(Paper(domelta::KluczRaportKasowy, vb::Variant(id), false).empty());
    ASSERT_FALSE(DialogScript::shown().empty());
    for (const auto &s : DialogScript::shown())
        EXPECT_FALSE(s.prompt.contains(QStringLiteral("Nie ma zainstalowanej drukarki"))) << s.prompt.toStdString();
}

} // namespace
} // namespace drukdomeltatest
