// The transfer blank on a recording canvas: which rule places each value, the captions of the
// copies, the date setting, the colours and the copies' places.
#include "vostira/server/formularzprzelewu.h"
#include <gtest/gtest.h>
#include <cmath>

namespace {

struct Napis {
    QString text;
    std::int32_t x, y;
};

class Zapis : public vostira::PlotnoPrzelewu {
public:
    void SetFont(double, std::optional<bool>, std::optional<bool>, std::optional<bool>, std::optional<QString>) override {}
    void Text(const QString &t, double x, std::optional<double> y) override
    {
        if (!t.isEmpty())
            napisy.push_back({t, vostira::Twips(x), vostira::Twips(y.value_or(0))});
    }
    void Line(std::int32_t, std::int32_t, std::int32_t, std::int32_t, bool, int, std::optional<std::uint32_t>) override
    {
        ++linie;
    }
    void Fill(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::uint32_t c) override { kolory.push_back(c); }
    std::int32_t TextWidth(const QString &) const override { return 0; }
    std::int32_t LineHeight() const override { return 0; }

    // The texts written on one row (y), left to right.
    std::vector<Napis> wiersz(std::int32_t y) const
    {
        std::vector<Napis> out;
        for (const Napis &n : napisy)
            if (n.y == y)
                out.push_back(n);
        return out;
    }
    bool jest(const QString &t) const
    {
        for (const Napis &n : napisy)
            if (n.text == t)
                return true;
        return false;
    }
    std::vector<Napis> napisy;
    std::vector<std::uint32_t> kolory;
    int linie = 0;
};

vostira::WystawianyPrzelew przelewFormularzTest()
{
    vostira::WystawianyPrzelew w;
    w.odbiorcaNazwa = QStringLiteral("US");
    w.odbiorcaMiasto = QStringLiteral("Łódź");
    w.odbiorcaUlica = QStringLiteral("Długa 5");
    w.odbiorcaKonto = QStringLiteral("12101010100000111122223333");
    w.platnikNazwa = QStringLiteral("Firma");
    w.platnikMiasto = QStringLiteral("Warszawa");
    w.platnikUlica = QStringLiteral("Polna 1/2");
    w.platnikKonto = QStringLiteral("11-2222-3333");
    w.tytul = QStringLiteral("Zapłata za: VAT");
    w.kwota = vb::Currency::fromRaw(12345000);
    w.dataDokumentu = vb::Date::fromYMD(2024, 3, 15);
    return w;
}

std::int32_t komorka(double x, int i, double pitch = 255.15) { return static_cast<std::int32_t>(std::nearbyint(x + 40 + i * pitch)); }

enum class Uklad { Komorki, Waskie, Tekst };

// How a row's text was placed: one character per cell from x, narrow cells from x, or whole.
Uklad uklad(const std::vector<Napis> &row, double x)
{
    if (row.size() == 1 && row[0].text.size() > 1)
        return Uklad::Tekst;
    if (row.size() > 1 && row[1].x == komorka(x, 1, 158.76))
        return Uklad::Waskie;
    return Uklad::Komorki;
}

TEST(Blankiet, EachValueFollowsItsLengthRule)
{
    struct Case {
        const char *what;
        QString vostira::WystawianyPrzelew::*pole;
        QString wartosc;
        std::int32_t y;
        Uklad oczekiwany;
    } const cases[] = {
        {"recipient 27", &vostira::WystawianyPrzelew::odbiorcaNazwa, QString(27, u'a'), 216, Uklad::Komorki},
        {"recipient 28", &vostira::WystawianyPrzelew::odbiorcaNazwa, QString(28, u'a'), 216, Uklad::Tekst},
        {"payer 26", &vostira::WystawianyPrzelew::platnikNazwa, QString(26, u'a'), 2541, Uklad::Komorki},
        {"payer 27", &vostira::WystawianyPrzelew::platnikNazwa, QString(27, u'a'), 2541, Uklad::Tekst},
        {"recipient address long", &vostira::WystawianyPrzelew::odbiorcaUlica, QString(30, u'u'), 681, Uklad::Waskie},
        {"payer address long", &vostira::WystawianyPrzelew::platnikUlica, QString(30, u'u'), 3006, Uklad::Tekst},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        vostira::WystawianyPrzelew w = przelewFormularzTest();
        w.*c.pole = c.wartosc;
        Zapis z;
        vostira::DrukujPrzelewPodatkowy(z, w, {}, 0, 0, 1);
        const std::vector<Napis> row = z.wiersz(c.y);
        ASSERT_FALSE(row.empty());
        EXPECT_EQ(uklad(row, 370), c.oczekiwany);
        EXPECT_EQ(row[0].x, c.oczekiwany == Uklad::Tekst ? 370 : komorka(370, 0));
    }
}

TEST(Blankiet, AccountsAreSplitAtTheCheckDigitsOrPrintedWhole)
{
    struct Case {
        QString konto;
        std::vector<std::pair<QString, std::int32_t>> first;   // leading texts and their x
        size_t count;
    } const cases[] = {
        {QStringLiteral("12-3456"), {{QStringLiteral("1"), komorka(370, 0)}, {QStringLiteral("2"), komorka(370, 1)}, {QStringLiteral("3"), komorka(880, 0)}}, 6},
        {QStringLiteral("12-") + QString(23, u'9'), {{QStringLiteral("1"), komorka(370, 0)}, {QStringLiteral("2"), komorka(370, 1, 158.76)}}, 26},
        {QString(26, u'7'), {{QStringLiteral("7"), komorka(880, 0)}, {QStringLiteral("7"), komorka(880, 1, 158.76)}}, 26},
        {QString(24, u'7'), {{QStringLiteral("7"), komorka(880, 0)}, {QStringLiteral("7"), komorka(880, 1)}}, 24},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.konto.toStdString());
        vostira::WystawianyPrzelew w = przelewFormularzTest();
        w.odbiorcaKonto = c.konto;
        Zapis z;
        vostira::DrukujPrzelewPodatkowy(z, w, {}, 0, 0, 1);
        const std::vector<Napis> row = z.wiersz(1146);
        ASSERT_EQ(row.size(), c.count) << "dash left out only when split";
        for (size_t i = 0; i < c.first.size(); ++i) {
            EXPECT_EQ(row[i].text, c.first[i].first);
            EXPECT_EQ(row[i].x, c.first[i].second) << i;
        }
    }
}

TEST(Blankiet, AmountFillsTwelveCellsWithDashes)
{
    struct Case {
        std::int64_t raw;
        const char *text;
    } const cases[] = {{12345000, "1234,50-----"}, {50000, "5,00--------"}, {123456789012300, "12345678901,23"}};
    for (const Case &c : cases)
        EXPECT_EQ(vostira::KwotaNaBlankiecie(vb::Currency::fromRaw(c.raw)), QString::fromLatin1(c.text));
}

TEST(Blankiet, TitleIsCutAfterSixtyCharacters)
{
    struct Case {
        int length;
        size_t firstRow;
        QString secondRow;   // the whole text when printed plain, else its cells joined
    } const cases[] = {
        {27, 27, QString()},
        {40, 27, QString(13, u'a')},
        {70, 27, QString(33, u'a')},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.length);
        vostira::WystawianyPrzelew w = przelewFormularzTest();
        w.tytul = QString(c.length, u'a');
        Zapis z;
        vostira::DrukujPrzelewPodatkowy(z, w, {}, 0, 0, 1);
        EXPECT_EQ(z.wiersz(3471).size(), c.firstRow);
        QString drugi;
        for (const Napis &n : z.wiersz(3936))
            drugi += n.text;
        EXPECT_EQ(drugi, c.secondRow);
    }
}

TEST(Blankiet, CopiesCarryTheirCaptionsTheDateSettingAndTheColours)
{
    const QString podpis = QStringLiteral("pieczęć, data i podpis(y) zleceniodawcy");
    const QString podpis2 = QStringLiteral("pieczęć, data i podpis(y) zleceniodawcy na pierwszym blankiecie");
    struct Case {
        int kopia;
        bool pierwszy, drugi;
    } const cases[] = {{1, true, false}, {2, false, true}, {3, false, false}, {4, false, false}};
    for (const Case &c : cases) {
        Zapis z;
        vostira::DrukujPrzelewPodatkowy(z, przelewFormularzTest(), {0, 0, {}}, 0, 0, c.kopia);
        EXPECT_EQ(z.jest(podpis), c.pierwszy) << c.kopia;
        EXPECT_EQ(z.jest(podpis2), c.drugi) << c.kopia;
        EXPECT_FALSE(z.jest(QStringLiteral("15-03-2024"))) << "no date without the setting";
        for (std::uint32_t k : z.kolory)
            EXPECT_NE(k, vostira::KolorPrzycisku);
    }
    Zapis z;
    vostira::DrukujPrzelewPodatkowy(z, przelewFormularzTest(), {1, 1, {}}, 0, 0, 3);
    EXPECT_TRUE(z.jest(QStringLiteral("15-03-2024")));
    for (std::uint32_t k : z.kolory)
        EXPECT_NE(k, vostira::KolorPaska) << "grey print";
}

TEST(Blankiet, FourCopiesStandInTheirPlaces)
{
    Zapis z;
    vostira::DrukujCzteryKopie(z, przelewFormularzTest(), {});
    std::vector<std::pair<std::int32_t, std::int32_t>> opening;
    for (const Napis &n : z.napisy)
        if (n.text == QStringLiteral("P") && n.x % 7598 == 2666 && n.y % 5557 == 1611)
            opening.push_back({n.x, n.y});
    const std::vector<std::pair<std::int32_t, std::int32_t>> expected = {
        {2666, 1611}, {2666, 5557 + 1611}, {7598 + 2666, 1611}, {7598 + 2666, 5557 + 1611}};
    EXPECT_EQ(opening, expected);
}

} // namespace
