// The controls of frmdeklaracjapit5: the title, the six tabs with the sections of the form in
// their frames, and the buttons, made from tables of rows. Field n is the box txtwart(n), its
// caption the label lblPole(n).
#include "lidrano/declarations/frmdeklaracjapit5.h"
#include <vector>

namespace lidrano::declarations {

using forms::Kind;

namespace {

// Geometry, twips.
constexpr double Step = 285, BoxHeight = 270, LabelHeight = 255, FrameLeft = 120, FrameWidth = 9480, FrameTop = 420, Gap = 30;
constexpr double FirstRow = 240, FramePad = 60;
constexpr double AmountLeft = 7920, AmountWidth = 1440;   // the column of the single amounts

// A labelled field in one row of a frame.
struct Field {
    int n;
    const char *caption;
};

class Rows {
public:
    void add(const forms::ControlRow &row) { rows_.push_back(row); }
    void label(const char *name, int index, const char *caption, double left, double top, double width, const char *in)
    {
        add({Kind::Label, name, index, caption, left, top + 30, width, LabelHeight, 0, "", in});
    }
    void box(int n, double left, double top, double width, const char *in)
    {
        add({Kind::TextBox, "txtwart", n, "", left, top, width, BoxHeight, 0, "", in});
    }
    void heading(const char *caption, double top, const char *in) { label("lblNaglowek", headings_++, caption, 120, top, 7680, in); }
    // A field whose label runs from the frame's left edge to its box.
    void field(const Field &f, double top, double boxLeft, double boxWidth, const char *in, double labelLeft = 120)
    {
        label("lblPole", f.n, f.caption, labelLeft, top, boxLeft - labelLeft - 60, in);
        box(f.n, boxLeft, top, boxWidth, in);
    }
    // A frame of `count` rows; the top of the next frame.
    double frame(const char *name, const char *caption, double top, int count, const char *tab, double left = FrameLeft,
                 double width = FrameWidth)
    {
        const double height = FirstRow + (count - 1) * Step + BoxHeight + FramePad;
        add({Kind::Frame, name, -1, caption, left, top, width, height, 0, "", tab});
        return top + height + Gap;
    }
    // A deduction's kind (text field n) and its amount (field n + 1) in one row.
    void kindAndAmount(int n, const char *caption, double top, const char *in)
    {
        label("lblPole", n, caption, 120, top, 3060, in);
        box(n, 3240, top, 4620, in);
        box(n + 1, AmountLeft, top, AmountWidth, in);
    }
    // The month's contribution under field [34] (1) or [46] (2): its caption, its box and "+".
    void contribution(int which, double top, const char *in)
    {
        add({Kind::Label, which == 1 ? "Label57" : "Label58", -1, "składka za miesiąc", 4920, top + 30, 1560, LabelHeight, 0, "", in});
        add({Kind::TextBox, which == 1 ? "txtodlicz1" : "txtodlicz2", -1, "", 6540, top, 1020, BoxHeight, 0, "", in});
        add({Kind::CommandButton, "cmddodaj", which, "+", 7590, top, 300, BoxHeight, 0, "", in});
    }
    // Fields first, first + 1, ... down the left (side 0) or the right half (side 1) of a frame;
    // the field at `listAt` is a list under its caption.
    void column(const char *const *captions, int count, int first, int side, double width, double labelWidth, const char *in,
                int listAt = -1)
    {
        const double left = 120 + side * (width + 120);
        int line = 0;
        for (int i = 0; i < count; ++i) {
            if (i == listAt) {
                label("lblPole", first + i, captions[i], left, row(line++), width, in);
                add({Kind::ComboBox, "lstsposob", first + i, "", left, row(line++), width, 315, 0, "", in});
                continue;
            }
            field({first + i, captions[i]}, row(line++), left + labelWidth, width - labelWidth, in, left);
        }
    }
    static double row(int i) { return FirstRow + i * Step; }
    std::vector<forms::ControlRow> &rows() { return rows_; }

private:
    std::vector<forms::ControlRow> rows_;
    int headings_ = 0;
};

// ---- Tab 0: C. - D. - E.
void sectionsCDE(Rows &r)
{
    const char *tab = "ZakladkiPit5:0";
    double top = r.frame("fraC", "C. USTALENIE DOCHODU / STRATY", FrameTop, 4, tab);
    // Four columns of amounts; each heading is centred over its column and reaches a little
    // over the gaps beside it, for "Koszty uzysk. przych." to fit.
    const double columns[4] = {3180, 4770, 6360, 7950};
    constexpr double ColumnBox = 1400;
    r.label("lblKolumna", 0, "Źródło przychodów", 120, Rows::row(0), 3000, "fraC");
    const char *headings[4] = {"Przychód", "Koszty uzysk. przych.", "Dochód", "Strata"};
    for (int c = 0; c < 4; ++c)
        r.label("lblKolumna", c + 1, headings[c], columns[c] - 140, Rows::row(0), ColumnBox + 280, "fraC");
    const Field sources[3] = {{19, "[19-22] Pozarolnicza działalność gosp.:"},
                              {23, "[23-26] Najem, podnajem lub dzierżawa:"},
                              {27, "[27-30] Razem:"}};
    for (int i = 0; i < 3; ++i) {
        r.label("lblPole", sources[i].n, sources[i].caption, 120, Rows::row(i + 1), 3000, "fraC");
        for (int c = 0; c < 4; ++c)
            r.box(sources[i].n + c, columns[c], Rows::row(i + 1), ColumnBox, "fraC");
    }

    const double eTop = r.frame("fraD", "D. DOCHÓD PO ODLICZENIU DOCHODU ZWOLNIONEGO I STRAT", top, 3, tab);
    const Field d[3] = {{31, "[31] Dochód zwolniony od podatku - na podstawie art. 21 ust. 1pkt 63a ustawy:"},
                        {32, "[32] Straty z lat ubiegłych zgodnie z art. 9 ust.3 i 3a ustawy:"},
                        {33, "[33] Dochód po odliczeniu dochodu zwolnionego i strat:"}};
    for (int i = 0; i < 3; ++i)
        r.field(d[i], Rows::row(i), AmountLeft, AmountWidth, "fraD");

    r.frame("fraE", "E. ODLICZENIA OD DOCHODU", eTop, 8, tab);
    r.heading("E.1. Odliczenia od dochodu", Rows::row(0), "fraE");
    r.field({34, "[34] Składki, określone w przepisach o systemie ubezpieczeń społecznych:"}, Rows::row(1), AmountLeft,
            AmountWidth, "fraE");
    r.contribution(1, Rows::row(2), "fraE");
    r.field({35, "[35] Odliczenia od dochodu:"}, Rows::row(3), AmountLeft, AmountWidth, "fraE");
    r.heading("E.2. Odliczenia od dochodu wydatków mieszkaniowych", Rows::row(4), "fraE");
    r.kindAndAmount(36, "[36,37]  Wydatki mieszkaniowe (rodzaj):", Rows::row(5), "fraE");
    r.heading("E.3. Inne odliczenia", Rows::row(6), "fraE");
    r.kindAndAmount(38, "[38,39] Inne odliczenia (rodzaj):", Rows::row(7), "fraE");
}

// ---- Tab 1: F. - G. - H. - I. - J.1. - J.2.
void sectionsFToJ2(Rows &r)
{
    const char *tab = "ZakladkiPit5:1";
    double top = r.frame("fraF", "F. ODLICZENIE Z TYTUŁU WYDATKÓW INWESTYCYJNYCH", FrameTop, 1, tab);
    r.field({40, "[40] Dodatkowa obniżka:"}, Rows::row(0), AmountLeft, AmountWidth, "fraF");
    // G and H side by side.
    constexpr double Half = (FrameWidth - 120) / 2;
    r.frame("fraG", "G. DOCHÓD ZWOLNIONY OD PODATKU", top, 1, tab, FrameLeft, Half);
    constexpr double HalfBox = 1320;
    r.field({41, "[41] Dochód zwolniony od podatku:"}, Rows::row(0), Half - HalfBox - 120, HalfBox, "fraG");
    top = r.frame("fraH", "H. DOCHÓD PO ODLICZENIACH", top, 1, tab, FrameLeft + Half + 120, Half);
    r.field({42, "[42] Dochód po odliczeniu ulg i zwolnień:"}, Rows::row(0), Half - HalfBox - 120, HalfBox, "fraH");
    top = r.frame("fraI", "I. USTALENIE PODSTAWY OBLICZENIA PODATKU", top, 2, tab);
    r.field({43, "[43] Kwoty zwiększające podstawę opodatkowania / zmniejszające stratę:"}, Rows::row(0), AmountLeft, AmountWidth,
            "fraI");
    r.field({44, "[44] Podstawa obliczenia podatku:"}, Rows::row(1), AmountLeft, AmountWidth, "fraI");
    r.frame("fraJ", "J. OBLICZENIE NALEŻNEGO PODATKU", top, 8, tab);
    r.heading("J.1. OBLICZENIE PODATKU", Rows::row(0), "fraJ");
    r.field({45, "[45] Podatek od podstawy z poz. 44, obliczony według skali określonej w art.27 ustawy:"}, Rows::row(1),
            AmountLeft, AmountWidth, "fraJ");
    r.heading("J.2. ODLICZENIA OD PODATKU", Rows::row(2), "fraJ");
    r.field({46, "[46] Składki na powszechne ubezpieczenie zdrowotne opłacona od początku roku:"}, Rows::row(3), AmountLeft,
            AmountWidth, "fraJ");
    r.contribution(2, Rows::row(4), "fraJ");
    r.field({47, "[47] Ulgi inwestycyjne przyznane przed dniam 1 stycznia 1992 r. i niewykorzystane w latach ubiegłych:"},
            Rows::row(5), AmountLeft, AmountWidth, "fraJ");
    r.field({48, "[48] Ulgi za wyszkolenie uczniów:"}, Rows::row(6), AmountLeft, AmountWidth, "fraJ");
    r.kindAndAmount(49, "[49,50] Inne odliczenia (rodzaj):", Rows::row(7), "fraJ");
}

// ---- Tab 2: J.3. - J.4. - J.5.
void sectionsJ3ToJ5(Rows &r)
{
    const char *tab = "ZakladkiPit5:2";
    double top = r.frame("fraJ3", "J.3. OBLICZENIE NALEŻNEJ ZALICZKI", FrameTop, 4, tab);
    const Field j3[4] = {{51, "[51] Podatek po odliczeniach od początku roku:"},
                         {52, "[52] Suma należnych zaliczek za poprzednie miesiące:"},
                         {53, "[53] Należna zaliczka za miesiąc:"},
                         {54, "[54] Suma należnych zaliczek od początku roku:"}};
    for (int i = 0; i < 4; ++i)
        r.field(j3[i], Rows::row(i), AmountLeft, AmountWidth, "fraJ3");
    top = r.frame("fraJ4", "J.4. OGRANICZENIE POBORU ZALICZEK", top, 5, tab);
    r.field({55, "[55] Numer(-y) decyzji organu podatkowego:"}, Rows::row(0), 4800, 4560, "fraJ4");
    r.field({56, "[56] Data(-y) decyzji organu podatkowego:"}, Rows::row(1), 4800, 4560, "fraJ4");
    const Field j4[3] = {{57, "[57] Kwota wynikająca z decyzji organu podatkowego:"},
                         {58, "[58] Kwota zrealizowana w poprzednich miesiącach:"},
                         {59, "[59] Kwota do zrealizowania z niniejszej deklaracji:"}};
    for (int i = 0; i < 3; ++i)
        r.field(j4[i], Rows::row(i + 2), AmountLeft, AmountWidth, "fraJ4");
    r.frame("fraJ5", "J.5. OBLICZENIE ZOBOWIĄZANIA PRZYPADAJĄCEGO DO ZAPŁATY", top, 4, tab);
    const Field j5[4] = {{60, "[60] Zaliczka po ograniczeniu:"},
                         {61, "[61] Należny zryczałtowany podatek dochodowy od remanentu likwidacyjnego:"},
                         {62, "[62] Kwota do zapłaty:"},
                         {63, "[63] Kwota odsetek naliczonych:"}};
    for (int i = 0; i < 4; ++i)
        r.field(j5[i], Rows::row(i), AmountLeft, AmountWidth, "fraJ5");
}

// ---- Tab 3: K., two businesses one under the other
void sectionK(Rows &r)
{
    r.frame("fraK", "K. POZAROLNICZA DZIAŁALNOŚĆ GOSPODARCZA", FrameTop, 14, "ZakladkiPit5:3");
    const double columns[4] = {2760, 4320, 5880, 7440};
    const char *amounts[2][4] = {{"[69] Przychód", "[70] Koszty", "[71] Dochód", "[72] Strata"},
                                 {"[78] Przychód", "[79] Koszty", "[80] Dochód", "[81] Strata"}};
    const struct Business {
        Field texts[4];
        Field share;
        int first;   // revenue; costs, income and loss follow
        int labels;  // its row of amount captions
    } businesses[2] = {
        {{{64, "[64] NIP:"}, {65, "[65] REGON:"}, {66, "[66] Nazwa pełna:"}, {67, "[67] Miejsce prowadz. działalności:"}},
         {68, "[68] Udział w %:"},
         69,
         0},
        {{{73, "[73] NIP:"}, {74, "[74] REGON:"}, {75, "[75] Nazwa pełna:"}, {76, "[76] Miejsce prowadz. działalności:"}},
         {77, "[77] Udział w %:"},
         78,
         1},
    };
    int row = 0;
    for (const Business &b : businesses) {
        for (const Field &t : b.texts)
            r.field(t, Rows::row(row++), 2760, t.n == 66 || t.n == 75 ? 6600 : 3000, "fraK");
        r.field(b.share, Rows::row(row++), 2760, 1440, "fraK");
        for (int c = 0; c < 4; ++c)
            r.label("lblPole", b.first + c, amounts[b.labels][c], columns[c], Rows::row(row), 1440, "fraK");
        ++row;
        for (int c = 0; c < 4; ++c)
            r.box(b.first + c, columns[c], Rows::row(row), 1440, "fraK");
        ++row;
    }
}

// ---- Tab 4: L., the two businesses side by side
void sectionL(Rows &r)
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
        r.column(captions[b], 16, b == 0 ? 100 : 116, b, ColumnWidth, LabelWidth, "fraL", 8);
}

// ---- Tab 5: M. - N.
void sectionsMN(Rows &r)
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
        r.column(captions[s], 7, s == 0 ? 132 : 139, s, ColumnWidth, LabelWidth, "fraM");
    r.frame("fraN", "N. INFORMACJA O ZAŁĄCZNIKACH", top, 2, tab);
    const char *attachments[4] = {"[146] PIT-5/A", "[147] PIT-5/X", "[148] SSE-M", "[149] Remanent likwidacyjny"};
    for (int i = 0; i < 4; ++i) {
        const double left = 120 + i * 2340;
        r.label("lblPole", 146 + i, attachments[i], left, Rows::row(0), 2220, "fraN");
        r.box(146 + i, left, Rows::row(1), 2220, "fraN");
    }
}

} // namespace

void frmdeklaracjapit5::createLayout()
{
    Rows r;
    r.add({Kind::Label, "lbldeklaracjapit5", -1, "", 120, 120, 9600, 300});
    r.add({Kind::SSTab, "ZakladkiPit5", -1,
           "C. - D. - E.|F. - G. - I. - J.1. - J.2.|J.3. - J.4. - J.5.|K.|L.|M. - N. - O.", 120, 480, 9720, 5700});
    sectionsCDE(r);
    sectionsFToJ2(r);
    sectionsJ3ToJ5(r);
    sectionK(r);
    sectionL(r);
    sectionsMN(r);
    const char *buttons[][2] = {{"cmdzapiszpit5", "Zapisz"},
                                {"cmddrukujpit5", "Zapisz i drukuj"},
                                {"cmdprzelew", "Przelew"},
                                {"cmdpomocpit5", "Pomoc"},
                                {"cmdkoniecpit5", "Koniec"}};
    double x = 120;
    for (const auto &b : buttons) {
        r.add({Kind::CommandButton, b[0], -1, b[1], x, 6270, 1800, 405});
        x += 1920;
    }
    createControls(r.rows().data(), static_cast<int>(r.rows().size()));
}

} // namespace lidrano::declarations
