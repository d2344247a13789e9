#include "vostira/server/formularzprzelewu.h"
#include "common/formhelpers.h"
#include <cmath>

namespace vostira {

namespace {

constexpr double Komorka = 255.15;   // 4.5 mm
constexpr double Waska = 158.76;     // 2.8 mm

// Whole twips, halves to the even neighbour.
std::int32_t tw(double v) { return static_cast<std::int32_t>(std::nearbyint(v)); }

class Rysunek {
public:
    Rysunek(PlotnoPrzelewu &p, std::int32_t x, std::int32_t y) : p_(p), x_(x), y_(y) {}
    void text(const QString &t, double x, double y)
    {
        if (!t.isEmpty())
            p_.Text(t, x_ + tw(x), y_ + tw(y));
    }
    void line(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, bool box = false)
    {
        p_.Line(x_ + x1, y_ + y1, x_ + x2, y_ + y2, box);
    }
    void fill(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::uint32_t c)
    {
        p_.Fill(x_ + x1, y_ + y1, x_ + x2, y_ + y2, c);
    }
    void thickH(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2)
    {
        for (int d : {0, 10, 20})
            line(x1, y1 + d, x2, y2 + d);
    }
    void thickV(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2)
    {
        for (int d : {0, 10, 20})
            line(x1 + d, y1, x2 + d, y2);
    }
    void label(const QString &t, std::int32_t x, std::int32_t y)
    {
        line(x + 50, y + 40, x + 100, y + 140, true);
        text(t, x + 50, y + 40);
    }
    void cells(const QString &t, double x, double y, double pitch = Komorka)
    {
        for (qsizetype i = 0; i < t.size(); ++i)
            text(t.mid(i, 1), x + 40 + static_cast<double>(i) * pitch, y);
    }
    void narrow(const QString &t, double x, double y) { cells(t, x, y, Waska); }
    void vertical(const QString &t, double x, double y)
    {
        for (qsizetype i = 0; i < t.size(); ++i)
            text(t.mid(i, 1), x, y + 140.0 * static_cast<double>(i));
    }
    void account(const QString &konto, double y)
    {
        if (konto.size() < 3 || konto.at(2) != QLatin1Char('-')) {
            if (konto.size() <= 25)
                cells(konto, 880, y);
            else
                narrow(konto, 880, y);
        } else if (konto.size() > 25) {
            narrow(konto, 370, y);
        } else {
            cells(konto.left(2), 370, y);
            cells(konto.mid(3), 880, y);
        }
    }

private:
    PlotnoPrzelewu &p_;
    std::int32_t x_, y_;
};

} // namespace

QString KwotaNaBlankiecie(vb::Currency kwota)
{
    const std::int64_t raw = kwota.raw();
    const std::int64_t grosze = (raw >= 0 ? raw + 50 : raw - 50) / 100;
    const std::int64_t abs = grosze < 0 ? -grosze : grosze;
    QString t = QStringLiteral("%1%2,%3").arg(grosze < 0 ? QStringLiteral("-") : QString()).arg(abs / 100).arg(abs % 100, 2, 10, QLatin1Char('0'));
    if (t.size() < 12)
        t += QString(12 - t.size(), QLatin1Char('-'));
    return t;
}

void DrukujPrzelewPodatkowy(PlotnoPrzelewu &p, const WystawianyPrzelew &w, const UstawieniaBlankietu &u, std::int32_t x,
                            std::int32_t y, int kopia)
{
    Rysunek r(p, x, y);
    const std::uint32_t kolor = u.szary == 0 ? KolorPaska : KolorPrzycisku;
    p.SetFont(6, u.czcionka);
    r.line(0, 0, 7569, 5500, true);
    r.line(0, 50, 7569, 50);
    for (int k = 0; k < 10; ++k)
        r.fill(340, tw(50 + k * 464.94), 7229, tw(186.08 + k * 464.94), kolor);
    r.fill(2126, 1445, 4167, 1910, kolor);
    r.fill(2381, 1581, 3912, 1910, KolorOkna);
    r.fill(2892, 1445, 3147, 1910, kolor);
    for (int j = 0; j <= 27; ++j)
        r.line(tw(340 + j * Komorka), 50, tw(340 + j * Komorka), 4234);

    r.line(340, 4371, 340, 5450);
    r.line(3912, 4371, 3912, 5450);
    r.line(340, 5450, 3912, 5450);
    r.fill(3912, 4371, 5500, 4711, kolor);
    r.line(5500, 4371, 5500, 5450);
    r.line(6747, 4371, 6747, 5450);
    r.line(5500, 5450, 6747, 5450);
    r.fill(6747, 4303, 7257, 4711, kolor);
    r.fill(6807, 4303, 7197, 4651, KolorOkna);
    r.line(0, 4303, 7229, 4303);
    r.line(7229, 4711, 7569, 4711);

    r.thickH(340, 1048, 7229, 1048);
    r.thickH(340, 1513, 7229, 1513);
    r.thickH(340, 1898, 2146, 1898);
    r.thickH(4167, 1898, 7229, 1898);
    r.thickV(340, 1048, 340, 1918);
    r.thickV(7229, 1048, 7229, 1918);
    r.thickV(850, 1048, 850, 1513);
    r.thickV(2892, 1048, 2892, 1513);
    r.thickV(2126, 1513, 2126, 1918);
    r.thickV(4167, 1513, 4167, 1918);

    const struct {
        const char16_t *text;
        std::int32_t x, y;
    } labels[] = {{u"Nazwa odbiorcy", 340, 50},
                  {u"Nazwa odbiorcy cd.", 340, 515},
                  {u"l.k.", 340, 980},
                  {u"nr rachunku odbiorcy", 850, 980},
                  {u"waluta", 3147, 1445},
                  {u"kwota", 4167, 1445},
                  {u"nr rachunku zleceniodawcy (przelew)", 340, 1910},
                  {u"nazwa zleceniodawcy", 340, 2375},
                  {u"nazwa zleceniodawcy cd.", 340, 2840},
                  {u"tytułem", 340, 3305},
                  {u"tytułem cd.", 340, 3770}};
    for (const auto &l : labels)
        r.label(QString::fromUtf16(l.text), l.x, l.y);

    r.text(QStringLiteral("opłata:"), 4112, 4932);
    if (kopia == 1)
        r.text(QStringLiteral("pieczęć, data i podpis(y) zleceniodawcy"), 380, 5300);
    else if (kopia == 2)
        r.text(QStringLiteral("pieczęć, data i podpis(y) zleceniodawcy na pierwszym blankiecie"), 380, 5300);
    if (u.data == 1)
        r.text(common::FormatDate(w.dataDokumentu), 4112, 4524);

    p.SetFont(10, u.czcionka);
    if (w.odbiorcaNazwa.size() <= 27)
        r.cells(w.odbiorcaNazwa, 370, 216);
    else
        r.text(w.odbiorcaNazwa, 370, 216);
    const QString adresOdbiorcy = w.odbiorcaMiasto + QLatin1Char(' ') + w.odbiorcaUlica;
    if (adresOdbiorcy.size() <= 27)
        r.cells(adresOdbiorcy, 370, 681);
    else
        r.narrow(adresOdbiorcy, 370, 681);
    r.account(w.odbiorcaKonto, 1146);
    r.text(QStringLiteral("W"), 2411, 1611);
    r.text(QStringLiteral("P"), 2666, 1611);
    r.cells(QStringLiteral("PLN"), 3177, 1611);
    r.cells(KwotaNaBlankiecie(w.kwota), 4197, 1611);
    r.account(w.platnikKonto, 2076);
    if (w.platnikNazwa.size() <= 26)
        r.cells(w.platnikNazwa, 370, 2541);
    else
        r.text(w.platnikNazwa, 370, 2541);
    const QString adresPlatnika = w.platnikMiasto + QLatin1Char(' ') + w.platnikUlica;
    if (adresPlatnika.size() <= 26)
        r.cells(adresPlatnika, 370, 3006);
    else
        r.text(adresPlatnika, 370, 3006);
    r.cells(w.tytul.left(27), 370, 3471);
    if (w.tytul.size() > 54)
        r.text(w.tytul.mid(27, 33).trimmed(), 370, 3936);
    else
        r.cells(w.tytul.mid(27).trimmed(), 370, 3936);

    p.SetFont(6, QStringLiteral("Courier New CE"));
    r.line(2381, 1910, 2636, 1581);
    r.line(2381, 1581, 2636, 1910);
    r.vertical(QStringLiteral("Polecenie przelewu"), 180, 980);
    if (kopia == 1)
        r.vertical(QStringLiteral("odcinek dla banku zleceniodawcy"), 7369, 515);
    else if (kopia == 2)
        r.vertical(QStringLiteral("odcinek dla zleceniodawcy"), 7369, 515);
}

void DrukujCzteryKopie(PlotnoPrzelewu &p, const WystawianyPrzelew &w, const UstawieniaBlankietu &u)
{
    const struct {
        std::int32_t x, y;
    } miejsca[] = {{0, 0}, {0, 5557}, {7598, 0}, {7598, 5557}};
    for (int k = 0; k < 4; ++k)
        DrukujPrzelewPodatkowy(p, w, u, miejsca[k].x, miejsca[k].y, k + 1);
}

} // namespace vostira
