// The controls of frmdeklaracjapit5: the title, the six tabs with the sections of the form in
// their frames, and the buttons, made from tables of rows. Field n is the box txtwart(n), its
// caption the label lblPole(n).
#include "lidrano/declarations/frmdeklaracjapit5.h"
#include "lidrano/declarations/pitlayout.h"
#include <vector>

namespace lidrano::declarations {

using forms::Kind;

namespace {

constexpr double FrameTop = PitLayout::FrameTop, FrameLeft = PitLayout::FrameLeft, FrameWidth = PitLayout::FrameWidth;
constexpr double AmountLeft = PitLayout::AmountLeft, AmountWidth = PitLayout::AmountWidth;

// A deduction's kind (text field n) and its amount (field n + 1) in one row.
void kindAndAmount(PitLayout &r, int n, const char *caption, double top, const char *in)
{
    r.label("lblPole", n, caption, 120, top, 3060, in);
    r.box(n, 3240, top, 4620, in);
    r.box(n + 1, AmountLeft, top, AmountWidth, in);
}

// The month's contribution under field [34] (1) or [46] (2): its caption, its box and "+".
void contribution(PitLayout &r, int which, double top, const char *in)
{
    r.add({Kind::Label, which == 1 ? "Label57" : "Label58", -1, "składka za miesiąc", 4920, top + 30, 1560, PitLayout::LabelHeight, 0,
           "", in});
    r.add({Kind::TextBox, which == 1 ? "txtodlicz1" : "txtodlicz2", -1, "", 6540, top, 1020, PitLayout::BoxHeight, 0, "", in});
    r.add({Kind::CommandButton, "cmddodaj", which, "+", 7590, top, 300, PitLayout::BoxHeight, 0, "", in});
}

// Fields first, first + 1, ... down the left (side 0) or the right half (side 1) of a frame;
// the field at `listAt` is a list under its caption.
void column(PitLayout &r, const char *const *captions, int count, int first, int side, double width, double labelWidth, const char *in,
            int listAt = -1)
{
    const double left = 120 + side * (width + 120);
    int line = 0;
    for (int i = 0; i < count; ++i) {
        if (i == listAt) {
            r.label("lblPole", first + i, captions[i], left, PitLayout::row(line++), width, in);
            r.add({Kind::ComboBox, "lstsposob", first + i, "", left, PitLayout::row(line++), width, PitLayout::BoxHeight, 0, "", in});
            continue;
        }
        r.field({first + i, captions[i]}, PitLayout::row(line++), left + labelWidth, width - labelWidth, in, left);
    }
}

// ---- Tab 0: C. - D. - E.
void sectionsCDE(PitLayout &r)
{
    const char *tab = "ZakladkiPit5:0";
    const double top = SourcesFrame(r, "fraC", "C. USTALENIE DOCHODU / STRATY", FrameTop, tab,
                                    {{19, "[19-22] Pozarolnicza działalność gosp.:"},
                                     {23, "[23-26] Najem, podnajem lub dzierżawa:"},
                                     {27, "[27-30] Razem:"}});

    const double eTop = AmountsFrame(r, "fraD", "D. DOCHÓD PO ODLICZENIU DOCHODU ZWOLNIONEGO I STRAT", top, tab,
                                     {{31, "[31] Dochód zwolniony od podatku - na podstawie art. 21 ust. 1pkt 63a ustawy:"},
                                      {32, "[32] Straty z lat ubiegłych zgodnie z art. 9 ust.3 i 3a ustawy:"},
                                      {33, "[33] Dochód po odliczeniu dochodu zwolnionego i strat:"}});
    r.frame("fraE", "E. ODLICZENIA OD DOCHODU", eTop, 8, tab);
    r.heading("E.1. Odliczenia od dochodu", PitLayout::row(0), "fraE");
    r.field({34, "[34] Składki, określone w przepisach o systemie ubezpieczeń społecznych:"}, PitLayout::row(1), AmountLeft,
            AmountWidth, "fraE");
    contribution(r, 1, PitLayout::row(2), "fraE");
    r.field({35, "[35] Odliczenia od dochodu:"}, PitLayout::row(3), AmountLeft, AmountWidth, "fraE");
    r.heading("E.2. Odliczenia od dochodu wydatków mieszkaniowych", PitLayout::row(4), "fraE");
    kindAndAmount(r, 36, "[36,37]  Wydatki mieszkaniowe (rodzaj):", PitLayout::row(5), "fraE");
    r.heading("E.3. Inne odliczenia", PitLayout::row(6), "fraE");
    kindAndAmount(r, 38, "[38,39] Inne odliczenia (rodzaj):", PitLayout::row(7), "fraE");
}

// ---- Tab 1: F. - G. - H. - I. - J.1. - J.2.
void sectionsFToJ2(PitLayout &r)
{
    const char *tab = "ZakladkiPit5:1";
    double top = r.frame("fraF", "F. ODLICZENIE Z TYTUŁU WYDATKÓW INWESTYCYJNYCH", FrameTop, 1, tab);
    r.field({40, "[40] Dodatkowa obniżka:"}, PitLayout::row(0), AmountLeft, AmountWidth, "fraF");
    // G and H side by side.
    constexpr double Half = (FrameWidth - 120) / 2;
    r.frame("fraG", "G. DOCHÓD ZWOLNIONY OD PODATKU", top, 1, tab, FrameLeft, Half);
    constexpr double HalfBox = 1320;
    r.field({41, "[41] Dochód zwolniony od podatku:"}, PitLayout::row(0), Half - HalfBox - 120, HalfBox, "fraG");
    top = r.frame("fraH", "H. DOCHÓD PO ODLICZENIACH", top, 1, tab, FrameLeft + Half + 120, Half);
    r.field({42, "[42] Dochód po odliczeniu ulg i zwolnień:"}, PitLayout::row(0), Half - HalfBox - 120, HalfBox, "fraH");
    top = AmountsFrame(r, "fraI", "I. USTALENIE PODSTAWY OBLICZENIA PODATKU", top, tab,
                       {{43, "[43] Kwoty zwiększające podstawę opodatkowania / zmniejszające stratę:"},
                        {44, "[44] Podstawa obliczenia podatku:"}});
    r.frame("fraJ", "J. OBLICZENIE NALEŻNEGO PODATKU", top, 8, tab);
    r.heading("J.1. OBLICZENIE PODATKU", PitLayout::row(0), "fraJ");
    r.field({45, "[45] Podatek od podstawy z poz. 44, obliczony według skali określonej w art.27 ustawy:"}, PitLayout::row(1),
            AmountLeft, AmountWidth, "fraJ");
    r.heading("J.2. ODLICZENIA OD PODATKU", PitLayout::row(2), "fraJ");
    r.field({46, "[46] Składki na powszechne ubezpieczenie zdrowotne opłacona od początku roku:"}, PitLayout::row(3), AmountLeft,
            AmountWidth, "fraJ");
    contribution(r, 2, PitLayout::row(4), "fraJ");
    r.field({47, "[47] Ulgi inwestycyjne przyznane przed dniam 1 stycznia 1992 r. i niewykorzystane w latach ubiegłych:"},
            PitLayout::row(5), AmountLeft, AmountWidth, "fraJ");
    r.field({48, "[48] Ulgi za wyszkolenie uczniów:"}, PitLayout::row(6), AmountLeft, AmountWidth, "fraJ");
    kindAndAmount(r, 49, "[49,50] Inne odliczenia (rodzaj):", PitLayout::row(7), "fraJ");
}

// ---- Tab 2: J.3. - J.4. - J.5.
void sectionsJ3ToJ5(PitLayout &r)
{
    const char *tab = "ZakladkiPit5:2";
    double top = AmountsFrame(r, "fraJ3", "J.3. OBLICZENIE NALEŻNEJ ZALICZKI", FrameTop, tab,
                              {{51, "[51] Podatek po odliczeniach od początku roku:"},
                               {52, "[52] Suma należnych zaliczek za poprzednie miesiące:"},
                               {53, "[53] Należna zaliczka za miesiąc:"},
                               {54, "[54] Suma należnych zaliczek od początku roku:"}});
    top = LimitationFrame(r, "fraJ4", "J.4. OGRANICZENIE POBORU ZALICZEK", top, tab, 55);
    AmountsFrame(r, "fraJ5", "J.5. OBLICZENIE ZOBOWIĄZANIA PRZYPADAJĄCEGO DO ZAPŁATY", top, tab,
                 {{60, "[60] Zaliczka po ograniczeniu:"},
                  {61, "[61] Należny zryczałtowany podatek dochodowy od remanentu likwidacyjnego:"},
                  {62, "[62] Kwota do zapłaty:"},
                  {63, "[63] Kwota odsetek naliczonych:"}});
}

// ---- Tab 3: K., two businesses one under the other
void sectionK(PitLayout &r)
{
    BusinessesFrame(r, "fraK", "K. POZAROLNICZA DZIAŁALNOŚĆ GOSPODARCZA", FrameTop, "ZakladkiPit5:3", {64, 73});
}

// ---- Tab 4: L., the two businesses side by side
void sectionL(PitLayout &r)
{
    r.frame("fraL", "L. POZAROLNICZA DZIAŁALNOŚĆ GOSPODARCZA prowadzona na terenie specjalnej strefy ekonomicznej", FrameTop, 17,
            "ZakladkiPit5:4");
    constexpr double ColumnWidth = 4560, LabelWidth = 2880;
    const char *captions[2][16] = {
        {"[100] Rodzaj działalności:", "[101] NIP:", "[102] REGON:", "[103] Pełna nazwa:", "[104] Miejsce działalności:",
         "[105] Nr zezwolenia:", "[106] Data wyd. zezw.:", "[107] Data rozp. dział.:",
         "[108] Zasady prowadzenia działalności gospodarczej:", "[109] Udział w %:", "[110] Przychód:", "[111] Koszty:",
         "[112] Dochód:", "[113] Strata:", "[114] Dochód zwoln. od podatku:", "[115] Kwota zwiększ./zmniejsz. stratę:"},
        {"[116] Rodzaj działalności:", "[117] NIP:", "[118] REGON:", "[119] Pełna nazwa:", "[120] Miejsce działalności:",
         "[121] Nr zezwolenia:", "[122] Data wyd. zezw.:", "[123] Data rozp. dział.:",
         "[124] Zasady prowadzenia działalności gospodarczej:", "[125] Udział w %:", "[126] Przychód:", "[127] Koszty:",
         "[128] Dochód:", "[129] Strata:", "[130] Dochód zwoln. od podatku:", "[131] Kwota zwiększ./zmniejsz. stratę:"},
    };
    for (int b = 0; b < 2; ++b)
        column(r, captions[b], 16, b == 0 ? 100 : 116, b, ColumnWidth, LabelWidth, "fraL", 8);
}

// ---- Tab 5: M. - N.
void sectionsMN(PitLayout &r)
{
    const char *tab = "ZakladkiPit5:5";
    const double top = r.frame("fraM", "M. NAJEM, PODNAJEM, DZIERŻAWA ORAZ INNE UMOWY O PODOBNYM CHARAKTERZE", FrameTop, 7, tab);
    constexpr double ColumnWidth = 4560, LabelWidth = 3180;
    const char *captions[2][7] = {
        {"[132] Źródło przychodu:", "[133] Miejsce położenia źródła przychodu:", "[134] Udział w %:", "[135] Przychód:",
         "[136] Koszty:", "[137] Dochód:", "[138] Strata:"},
        {"[139] Źródło przychodu:", "[140] Miejsce położenia źródła przychodu:", "[141] Udział w %:", "[142] Przychód:",
         "[143] Koszty:", "[144] Dochód:", "[145] Strata:"},
    };
    for (int s = 0; s < 2; ++s)
        column(r, captions[s], 7, s == 0 ? 132 : 139, s, ColumnWidth, LabelWidth, "fraM");
    AttachmentsFrame(r, top, tab,
                     {{146, "[146] PIT-5/A"}, {147, "[147] PIT-5/X"}, {148, "[148] SSE-M"}, {149, "[149] Remanent likwidacyjny"}});
}

} // namespace

void frmdeklaracjapit5::createLayout()
{
    PitLayout r;
    WindowTop(r, "lbldeklaracjapit5", "ZakladkiPit5", "C. - D. - E.|F. - G. - I. - J.1. - J.2.|J.3. - J.4. - J.5.|K.|L.|M. - N. - O.");
    sectionsCDE(r);
    sectionsFToJ2(r);
    sectionsJ3ToJ5(r);
    sectionK(r);
    sectionL(r);
    sectionsMN(r);
    ButtonRow(r, {{"cmdzapiszpit5", "Zapisz"},
                  {"cmddrukujpit5", "Zapisz i drukuj"},
                  {"cmdprzelew", "Przelew"},
                  {"cmdpomocpit5", "Pomoc"},
                  {"cmdkoniecpit5", "Koniec"}});
    createControls(r.rows().data(), static_cast<int>(r.rows().size()));
}

} // namespace lidrano::declarations
