#pragma once
// The drawing motifs the PIT form pages are written in, as display-list steps (displaylist.h):
// twips from the origin (250, 250); the form is 10773 twips wide and its field rows are
// indented to 500.
#include "lidrano/printouts/declarations/pitforms.h"

namespace lidrano::printouts::pitpages {

constexpr int W = 10773;
constexpr int Q = PitQuarterly;

} // namespace lidrano::printouts::pitpages

// A section box of height h, its top edge doubled 50 twips above (first pages: 50 twips below).
#define PIT_SECTION(h) Box(0, 0, W, h), Line(0, -50, W, -50)
#define PIT_SECTION_IN(h) Box(0, 0, W, h), Line(0, 50, W, 50)
// A section heading, 12 pt bold at row top + dy.
#define PIT_HEADING(dy, text) Bold(50, dy, text, 12)
// A subsection heading: a rule along the row top, the text 12 pt regular.
#define PIT_SUBHEADING(dy, text) Line(0, 0, W, 0), Text(50, dy, text, 12)
// An amount row of field n: its box, description, number, split at 9000 and value.
#define PIT_AMOUNT(n, description)                                                                                        \
    Box(500, 0, W, 440), Text(550, 40, description), Text(9050, 40, #n "."), Line(9000, 0, 9000, 440), Value(n, 10673, 120)
// An amount row 880 high, its value on the second line.
#define PIT_TALL_AMOUNT(n, description)                                                                                   \
    Box(500, 0, W, 880), Text(550, 40, description), Text(9050, 40, #n "."), Line(9000, 0, 9000, 880), Value(n, 10673, 560)
// The decision row: numbers and dates of the tax authority's decisions, left-aligned under their labels.
#define PIT_DECISIONS(a, b)                                                                                               \
    Box(500, 0, W, 880), Text(550, 40, #a ". Numer(-y) decyzji organu podatkowego"), Value(a, 550, 480, 0),                \
        Text(5436, 40, #b ". Data(-y) decyzji organu podatkowego"), Line(5386, 0, 5386, 880), Value(b, 5436, 480, 0)
// The page footer at the right (odd pages) or at the left (even pages).
#define PIT_FOOTER_RIGHT(code, page)                                                                                      \
    Box(8773, 0, W, 293), Line(10273, 0, 10273, 293), Bold(8973, 40, code, 10), Bold(10373, 40, page, 10)
#define PIT_FOOTER_LEFT(code, page) Box(0, 0, 2000, 293), Line(1500, 0, 1500, 293), Bold(200, 40, code, 10), Bold(1600, 40, page, 10)

// One business activity in three rows from row top `top`: NIP and REGON, name and place, the
// share and the figures; fields a to i.
#define PIT_ACTIVITY(top, number, a, b, c, d, e, f, g, h, i)                                                              \
    Row(top), Box(500, 0, W, 440), Text(550, 40, number), Line(1000, 0, 1000, 440),                                       \
        Text(1050, 40, #a ". Numer Identyfikacji Podatkowej"), Line(5103, 0, 5103, 440), Value(a, 5003, 120),             \
        Text(5153, 40, #b ". Identyfikator REGON"), Value(b, 10673, 120), Row(top + 440), Box(500, 0, W, 440),              \
        Text(550, 40, #c ". Nazwa pełna"), Line(5103, 0, 5103, 440), Value(c, 5003, 120),                                  \
        Text(5153, 40, #d ". Miejsce prowadzenia działalności"), Value(d, 10673, 120), Row(top + 880), PIT_FIGURES(e, f, g, h, i)
// A row of a share and four figures: share, revenue, costs, income, loss.
#define PIT_FIGURES(e, f, g, h, i)                                                                                        \
    Box(500, 0, W, 440), Text(550, 40, #e ". Udział"), Line(2000, 0, 2000, 440), Value(e, 1900, 120),                      \
        Text(2050, 40, #f ". Przychód"), Line(4000, 0, 4000, 440), Value(f, 3900, 120), Text(4050, 40, #g ". Koszty"),      \
        Line(6000, 0, 6000, 440), Value(g, 5900, 120), Text(6050, 40, #h ". Dochód"), Line(8000, 0, 8000, 440),             \
        Value(h, 7900, 120), Text(8050, 40, #i ". Strata"), Value(i, 10673, 120)

// The head of page 1 that both forms share from the period row to the end of section B: the
// period box, and from 4620 the taxpayer (B.1) and the home address (B.2).
#define PIT_PERIOD                                                                                                        \
    Row(1320), Box(3000, 0, 6000, 450), Bold(2600, 100, "za", 12), If(Q, Text(3050, 40, "4. Kwartał - rok")),             \
        If(-Q, Text(3050, 40, "4. Miesiąc - rok")), Value(4, 5500, 200)
#define PIT_TAXPAYER                                                                                                      \
    Row(3740), Box(0, 0, W, 880), Line(500, 440, W, 440), Line(500, 440, 500, 880),                                        \
        PIT_HEADING(40, "A. MIEJSCE SKŁADANIA DEKLARACJI"), Row(4180),                                                     \
        Text(550, 40, "5. Urząd skarbowy, do którego adresowana jest deklaracja"), Value(5, 10273, 200),                   \
        Row(4620), PIT_SECTION_IN(1760), PIT_HEADING(80, "B. DANE PODATNIKA"),                                                \
        Row(5060), PIT_SUBHEADING(40, "B.1. DANE IDENTYFIKACYJNE"),                                                        \
        Row(5500), Line(500, 0, W, 0), Box(500, 0, W, 440), Text(550, 40, "6. Nazwisko"), Value(6, 10273, 200),             \
        Row(5940), Box(500, 0, 500, 440), Line(7938, 0, 7938, 440), Text(550, 40, "7. Pierwsze imię"),                      \
        Value(7, 7438, 200), Text(7988, 40, "8. Data urodzenia"), Value(8, 10273, 200),                                    \
        Row(6380), Box(0, 0, W, 1760), PIT_SUBHEADING(40, "B.2. ADRES ZAMIESZKANIA"),                                       \
        Row(6820), Line(500, 0, W, 0), Line(500, 0, 500, 1320), Line(2700, 0, 2700, 440), Line(7000, 0, 7000, 440),         \
        Text(550, 40, "9. Kraj"), Value(9, 2200, 200), Text(2750, 40, "10. Województwo"), Value(10, 6500, 200),             \
        Text(7500, 40, "11. Powiat"), Value(11, 10273, 200),                                                               \
        Row(7260), Line(500, 0, W, 0), Line(3500, 0, 3500, 440), Line(8000, 0, 8000, 440), Line(9000, 0, 9000, 440),        \
        Text(550, 40, "12. Gmina"), Value(12, 3000, 200), Text(3550, 40, "13. Ulica"), Value(13, 7500, 200),                \
        Text(8050, 40, "14. Nr domu"), Value(14, 8500, 200), Text(9050, 40, "15. Nr lokalu"), Value(15, 10273, 200),        \
        Row(7700), Line(500, 0, W, 0), Line(4500, 0, 4500, 440), Line(6000, 0, 6000, 440),                                  \
        Text(550, 40, "16. Miejscowość"), Value(16, 4000, 200), Text(4550, 40, "17. Kod pocztowy"), Value(17, 5500, 200),   \
        Text(6050, 40, "18. Poczta"), Value(18, 10273, 200)

// The title block's box of fields 1 to 3 and the top rule.
#define PIT_TITLE_BOX                                                                                                     \
    Row(0), Line(0, 0, W, 0), Box(0, 150, 7500, 650), Line(4200, 150, 4200, 650), Line(6400, 150, 6400, 650),              \
        Text(50, 190, "1. Numer identyfikacji podatkowej płatnika"), Value(1, 4100, 380),                                  \
        Text(4250, 190, "2. Numer dokumentu"), Text(6450, 190, "3. Status")

// The table of section C from row top `top`, `h` high: frame, captions and letters.
#define PIT_INCOME_TABLE(top, h)                                                                                          \
    Row(top), Box(500, 0, W, h), Line(4400, 0, 4400, h), Line(6000, 0, 6000, h), Line(7600, 0, 7600, h),                   \
        Line(9200, 0, 9200, h), Centred(2500, 200, "Źródło przychodów"), Centred(5250, 200, "Przychód 2)"),                 \
        Centred(6850, 40, "Koszty"), Centred(6850, 200, "uzyskania"), Centred(6850, 360, "przychodu"),                      \
        Centred(8450, 120, "Dochód 3)"), Centred(8450, 280, "(b - c)"), Centred(10036, 120, "Strata"),                      \
        Centred(10036, 280, "(c - b)"), Row(top + 440), Box(500, 220, W, 440), Centred(2500, 260, "a", 8, false),            \
        Centred(5250, 260, "b", 8, false), Line(4400, 220, 4400, 440), Centred(6850, 260, "c", 8, false),                   \
        Line(6000, 220, 6000, 440), Centred(8450, 260, "d", 8, false), Line(7600, 220, 7600, 440),                          \
        Centred(10036, 260, "e", 8, false), Line(9200, 220, 9200, 440)
// A row of the table: numbers and values of four fields in columns b to e.
#define PIT_INCOME_FIGURES(a, b, c, d)                                                                                    \
    Text(4450, 40, #a "."), Text(6050, 40, #b "."), Text(7650, 40, #c "."), Text(9250, 40, #d "."), Value(a, 5900, 120),    \
        Value(b, 7500, 120), Value(c, 9100, 120), Value(d, 10673, 120)
#define PIT_INCOME_SPLITS Line(4400, 0, 4400, 440), Line(6000, 0, 6000, 440), Line(7600, 0, 7600, 440), Line(9200, 0, 9200, 440)
