#include "domelta/printing/formularzkasowy.h"

#include "common/amountwords.h"
#include "common/print/slownie.h"

namespace domelta::formularz {

namespace {

using common::print::AlignRight;

struct NapisFormularza {
    const char *text;
    std::int32_t x, y;
    double size;
    bool bold;
};

void drawFormTexts(common::print::Printout &p, std::initializer_list<NapisFormularza> texts, std::int32_t top,
                   const std::optional<QString> &face)
{
    for (const NapisFormularza &t : texts) {
        p.SetFont(t.size, t.bold, false, false, face);
        p.PrintText(QString::fromUtf8(t.text), t.x, top + t.y);
    }
}

} // namespace

void GlowkaTabeli(common::print::Printout &p, bool kp, std::int32_t T, const std::optional<QString> &face)
{
    drawFormTexts(p, {{"Winien", 6350, 1100, 12, true}, {"Ma", 8850, 1100, 12, true}}, T, face);
    if (kp)
        drawFormTexts(p,
                      {{"Kasa", 6350, 1400, 12, true},
                       {"złotych", 6300, 1900, 8, false},
                       {"Konto", 8600, 1400, 12, true},
                       {"Numer", 8750, 1900, 8, false}},
                      T, face);
    else
        drawFormTexts(p,
                      {{"Kasa", 8750, 1400, 12, true},
                       {"złotych", 8750, 1900, 8, false},
                       {"Konto", 6350, 1400, 12, true},
                       {"Numer", 6400, 1900, 8, false}},
                      T, face);
    drawFormTexts(p, {{"Za co:", 50, 2200, 8, true}}, T, face);
}

void Ramka(common::print::Printout &p, bool kp, std::int32_t T, std::int32_t B)
{
    struct OdcinekRamki {
        std::int32_t x1, y1, x2, y2;
    };
    const OdcinekRamki both[] = {
        {-100, T + 1000, 10100, T + 1000}, {5570, T + 1850, 10100, T + 1850}, {-100, T + 2150, 10100, T + 2150},
        {-100, T + 1000, -100, B},         {5570, T + 1000, 5570, B},         {7850, T + 1000, 7850, B},
        {10100, T + 1000, 10100, B},       {-100, B, 10100, B},               {-100, B + 850, 10100, B + 850},
        {-100, B + 1700, 10100, B + 1700}, {-100, B, -100, B + 1700},         {5570, B, 5570, B + 1700},
        {7850, B, 7850, B + 850},          {10100, B, 10100, B + 1700},       {1150, B + 850, 1150, B + 1700},
        {2400, B + 850, 2400, B + 1700},   {3650, B + 850, 3650, B + 1700},
    };
    for (const OdcinekRamki &l : both)
        p.PrintLine(l.x1, l.y1, l.x2, l.y2);
    if (kp) {
        p.PrintLine(5570, B + 300, 7850, B + 300);
    } else {
        p.PrintLine(7850, B + 300, 10100, B + 300);
        p.PrintLine(5570, B + 1150, 10100, B + 1150);
        p.PrintLine(7850, B + 1150, 7850, B + 1700);
    }
}

void Razem(common::print::Printout &p, bool kp, std::int32_t B, const QString &total, vb::Currency amount,
           const std::optional<QString> &face)
{
    const std::int32_t column = kp ? 7400 : 9650;
    p.SetFont(12, true, false, false, face);
    p.PrintText(total, column, B + 415, AlignRight);
    p.SetFont(8, true, false, false, face);
    p.PrintText(QStringLiteral("RAZEM"), kp ? 7100 : 9400, B + 65, AlignRight);
    p.PrintText(QStringLiteral("Słownie:"), 100, B + 115);
    p.SetFont(10, false, false, false, face);
    std::int32_t y = B + 300;
    common::print::PrintTextInWidth(p, common::AmountInWords(amount, common::GroszeForm::Figures), 250, y, 5100);
}

void Podpisy(common::print::Printout &p, bool kp, std::int32_t B)
{
    struct NapisPodpisu {
        const char *text;
        std::int32_t x, y;
    };
    const NapisPodpisu both[] = {{"Wystawił", 100, 915},
                                 {kp ? "Sprawdził" : "Gł. Księgowy", 1300, 915},
                                 {"Zatwierdził", 2650, 915},
                                 {"Raport kasowy", 4000, 915},
                                 {"Nr ...................", 4000, 1215},
                                 {"poz. ................", 4000, 1415}};
    for (const NapisPodpisu &t : both)
        p.PrintText(QString::fromUtf8(t.text), t.x, B + t.y);
    if (kp) {
        p.PrintText(QStringLiteral("Kwotę powyższą otrzymałem"), 6700, B + 915);
        p.PrintText(QStringLiteral("(podpis kasjera)"), 7100, B + 1415);
    } else {
        p.PrintText(QStringLiteral("Kwotę powyższą"), 7300, B + 915);
        p.PrintText(QStringLiteral("wypłaciłem"), 6300, B + 1450);
        p.PrintText(QStringLiteral("otrzymałem"), 8600, B + 1450);
    }
}

} // namespace domelta::formularz
