// The controls of frmDeklaracje: the choice page and the field page with its three tabs, made
// from tables of rows and captions.
#include "lidrano/declarations/frmdeklaracje.h"
#include <vector>

namespace lidrano::declarations {

using forms::Kind;

namespace {

// A row of amounts: its caption and the field in each column (0: none there).
struct FieldRow {
    const char *caption;
    int base;   // the left column (tax base, or the single amount of section C)
    int tax;    // the right column (tax, or the single amount of sections D and E)
};

const FieldRow kSectionC[] = {
    {"[10] 1.Dost. tow. oraz świadcz. usług na teryt. kraju, zwolnione od podatku", 10, 0},
    {"[11] 2.Dost. tow. oraz świadcz. usług poza terytorium kraju", 11, 0},
    {"[12] 3a.w tym świadczenie usług, o których mowa w art.100 ust.1 pkt 4 ustawy", 12, 0},
    {"[13] 3.Dost. tow. oraz świadcz. usług na teryt. kraju, opod. stawką 0%", 13, 0},
    {"[14] 3a.w tym dostawa towarów, o której mowa w art. 129 ustawy", 14, 0},
    {"[15,16] 4.Dost. tow. oraz świadcz. usług na teryt. kraju, opod. stawką 5%", 15, 16},
    {"[17,18] 5.Dost. tow. oraz świadcz. usług na teryt. kraju, opod. stawką 7% albo 8%", 17, 18},
    {"[19,20] 6.Dost. tow. oraz świadcz. usług na teryt. kraju, opod. stawką 22% albo 23%", 19, 20},
    {"[21] 7.Wewnątrzwspólnotowa dostawa towarów", 21, 0},
    {"[22] 8.Eksport towarów", 22, 0},
    {"[23,24] 9.Wewnątrzwspólnotowe nabycie towarów", 23, 24},
    {"[25,26] 10.Import towarów, podlegający rozliczeniu zgodnie z art.33a ustawy", 25, 26},
    {"[27,28] 11.Import usług z wyłączeniem usług, do których stosuje się art.28b ustawy", 27, 28},
    {"[29,30] 12.Import usług, do których  stosuje się art. 28b ustawy", 29, 30},
    {"[31] 13.Dost. towarów i usług, dla których podatnikiem jest nabywca, art.17 ust.1pkt 7,8 (dostawca)", 31, 0},
    {"[32,33] 14.Dost. towarów i usług, dla których podatnikiem jest nabywca, art.17 ust.1 pkt 5 (nabywca)", 32, 33},
    {"[34,35] 15.Dost. towarów i usług, dla których podatnikiem jest nabywca,art.17 ust.1pkt 7,8 (nabywca)", 34, 35},
    {"[36] 16.Kwota podatku należnego od towarów i usług objętych spisem z natury art.14 ust.5", 0, 36},
    {"[37] 17. Zwrot odliczonej lub zwróconej kwoty wydatkowanej na zkup kas rejestrujących, o którym mowa w art. 111 "
     "ust.8 ustawy",
     0, 37},
    {"[38] 18.Kwota podatku należnego od wewnątrzwspólnotowego nabycia środków transportu, wskazanego w poz. 24", 0, 38},
    {"[39] 19.Kwota podatku od wewnątrzwspólnotowego nabycia towarów, o których mowa w art.103 ust.5a ustawy", 0, 39},
    {"[40,41] Razem", 40, 41},
};

// Sections D and E: a row without fields is a heading.
const FieldRow kSectionD[] = {
    {"D.1. PRZENIESIENIA", 0, 0},
    {"[42] Kwota nadwyżki z poprzedniej deklaracji:", 0, 42},
    {"D.2. NABYCIE TOWARÓW I USŁUG Z UWZGLĘDNIENIEM KOREKT", 0, 0},
    {"[43,44] Nabycie towarów i usług zaliczanych u podatnika do środków trwałych", 43, 44},
    {"[45,46] Nabycie towarów i usług pozostałych", 45, 46},
    {"D.3. PODATEK NALICZONY - DO ODLICZENIA", 0, 0},
    {"[47] Korekta podatku naliczonego od nabycia środków trwałych", 0, 47},
    {"[48] Korekta podatku naliczonego od pozostałych nabyć", 0, 48},
    {"[49] Korekta podatku naliczonego, o której mowa w art. 89b ust. 1 ustawy", 0, 49},
    {"[50] Korekta podatku naliczonego, o której mowa w art. 89b ust. 4 ustawy", 0, 50},
    {"[51] Razem kwota podatku naliczonego do odliczenia", 0, 51},
};

const FieldRow kSectionE[] = {
    {"[52] Kwota wydatkowana na zakup kas rejestrujących, do odliczenia w danym okresie rozliczeniowym", 0, 52},
    {"[53] Kwota podatku objęta zaniechaniem poboru", 0, 53},
    {"[54] Kwota podatku podlegającego wpłacie od urzędu skarbowego ***)", 0, 54},
    {"[55] Kwota wydatkowana na zakup kas rejestr., przysługująca do zwrotu w danym okresie rozliczeniowym", 0, 55},
    {"[56] Nadwyżka podatku naliczonego nad należnym", 0, 56},
    {"[57] Kwota do zwrotu na rachunek bankowy wskazany przez podatnika", 0, 57},
    {"W tym:", 0, 0},
    {"[58] na rachunek VAT", 0, 58},
    {"[59] w terminie 25 dni (art. 87 ust. 6 ustawy)", 0, 59},
    {"[60] w terminie 60 dni", 0, 60},
    {"[61] w terminie 180 dni", 0, 61},
    {"[62] Kwota do przeniesienia na następny okres rozliczeniowy:", 0, 62},
};

// Geometry of the field page, twips.
constexpr double DeclFrameWidth = 12420, BoxWidth = 1140, BoxLeft = 9960, BoxRight = 11220, RowStep = 300;

class Rows {
public:
    void add(const forms::ControlRow &row) { rows_.push_back(row); }
    // The rows of a section in its frame, from `top` down; the amount boxes are txtKwota(n).
    double section(const FieldRow *rows, int count, const char *frame, double top)
    {
        for (int i = 0; i < count; ++i, top += RowStep) {
            const FieldRow &r = rows[i];
            const int first = r.base != 0 ? r.base : r.tax;
            if (first == 0) {
                add({Kind::Label, "lblNaglowek", headings_++, r.caption, 120, top + 30, BoxLeft - 240, 255, 0, "", frame});
                continue;
            }
            add({Kind::Label, "lblPole", first, r.caption, 120, top + 30, BoxLeft - 240, 255, 0, "", frame});
            if (r.base != 0)
                add({Kind::TextBox, "txtKwota", r.base, "0", BoxLeft, top, BoxWidth, 285, 0, "cur", frame});
            if (r.tax != 0)
                add({Kind::TextBox, "txtKwota", r.tax, "0", BoxRight, top, BoxWidth, 285, 0, "cur", frame});
        }
        return top;
    }
    std::vector<forms::ControlRow> &rows() { return rows_; }

private:
    std::vector<forms::ControlRow> rows_;
    int headings_ = 0;
};

template <std::size_t N>
constexpr int countOf(const FieldRow (&)[N])
{
    return static_cast<int>(N);
}

} // namespace

void frmDeklaracje::createLayout()
{
    Rows r;
    // ---- The choice page
    r.add({Kind::PictureBox, "Kartka", 0, "", 0, 0, 12900, 10140});
    r.add({Kind::Frame, "fraRodzaj", -1, "Rodzaj deklaracji:", 240, 240, 4200, 3360, 0, "", "Kartka(0)"});
    const struct {
        int index;
        const char *caption;
    } kinds[] = {{0, "PIT-5"}, {2, "VAT-7K"}, {3, "VAT-7"}, {4, "PIT-5L"}, {5, "VAT-UE"}, {6, "PIT-5 (kwartalny)"},
                 {7, "PIT-5L (kwartalny)"}, {1, "PIT-5/a"}};
    double y = 330;
    for (const auto &k : kinds) {
        r.add({Kind::OptionButton, "opttyp", k.index, k.caption, 240, y, 3720, 300, 0, "", "fraRodzaj"});
        y += 390;
    }
    r.add({Kind::TabStrip, "zakladki", -1, "Obliczanie", 4680, 240, 4440, 2280, 0, "", "Kartka(0)"});
    r.add({Kind::Frame, "fraZa", -1, "Za:", 4800, 660, 4200, 1680, 0, "", "Kartka(0)"});
    r.add({Kind::Label, "lblrok", -1, "Rok:", 120, 420, 1000, 255, 0, "", "fraZa"});
    r.add({Kind::ComboBox, "lstrok", -1, "", 1200, 360, 1500, 315, 0, "", "fraZa"});
    r.add({Kind::Label, "lblmies", -1, "Miesiąc:", 120, 960, 1000, 255, 0, "", "fraZa"});
    r.add({Kind::ComboBox, "lstmies", -1, "", 1200, 900, 2400, 315, 0, "", "fraZa"});
    r.add({Kind::ComboBox, "lstkwartal", -1, "", 1200, 900, 900, 315, 0, "", "fraZa"});
    r.add({Kind::Frame, "fraWydruk", -1, "Wydruk", 4680, 2760, 4440, 840, 0, "", "Kartka(0)"});
    r.add({Kind::OptionButton, "optPelny", 0, "Pełny", 240, 360, 1800, 300, 0, "", "fraWydruk"});
    r.add({Kind::OptionButton, "optPelny", 1, "Wstawiany", 2160, 360, 1800, 300, 0, "", "fraWydruk"});
    r.add({Kind::CommandButton, "cmdoblicz", -1, "Generuj deklarację", 9480, 330, 3000, 450, 0, "", "Kartka(0)"});
    r.add({Kind::CommandButton, "cmdkoniec", -1, "", 9480, 900, 3000, 450, 0, "", "Kartka(0)"});
    r.add({Kind::CommandButton, "cmdPomoc", -1, "", 9480, 1470, 3000, 450, 0, "", "Kartka(0)"});
    r.add({Kind::CommandButton, "cmdEditWzor", -1, "Edytuj wzór", 9480, 2340, 3000, 450, 0, "", "Kartka(0)"});
    r.add({Kind::CommandButton, "cmddrukujsiatke", -1, " Wydruk siatki współrzędnych", 9480, 2910, 3000, 450, 0, "", "Kartka(0)"});

    // ---- The field page
    r.add({Kind::PictureBox, "Kartka", 2, "", 0, 0, 12900, 10140});
    r.add({Kind::Label, "lbldeklaracjavat7", -1, "", 240, 120, 9000, 330, 0, "", "Kartka(2)"});
    r.add({Kind::SSTab, "ZakladkiVat7", -1, "      C.      |      D.     |E. - F. - G. - H.", 120, 480, 12660, 8880, 0, "",
           "Kartka(2)"});
    // Tab C
    r.add({Kind::Frame, "fraC", -1, "C. ROZLICZENIE TRANSAKCJI PODLEGAJĄCYCH OPODATKOWANIU ORAZ PODATKU NALEŻNEGO", 120, 420,
           DeclFrameWidth, 7440, 0, "", "ZakladkiVat7:0"});
    // The heading of the two columns ends over the right one, as wide as its text needs.
    r.add({Kind::Label, "lblKolumny", -1, "Podstawa opod. VAT           Podatek należny VAT", BoxRight + BoxWidth - 3600, 240,
           3600, 255, 0, "", "fraC"});
    r.section(kSectionC, countOf(kSectionC), "fraC", 480);
    r.add({Kind::Frame, "fraCel", -1, "Cel złożenia formularza", 120, 7920, 6000, 780, 0, "", "ZakladkiVat7:0"});
    r.add({Kind::OptionButton, "OptCel", 0, "złożenie deklaracji", 240, 330, 2640, 300, 0, "", "fraCel"});
    r.add({Kind::OptionButton, "OptCel", 1, "korekta deklaracji", 3000, 330, 2640, 300, 0, "", "fraCel"});
    // Tab D
    r.add({Kind::Frame, "fraD", -1, "D. ROZLICZENIE PODATKU NALICZONEGO", 120, 420, DeclFrameWidth, 3720, 0, "", "ZakladkiVat7:1"});
    r.section(kSectionD, countOf(kSectionD), "fraD", 300);
    // Tab E - H
    r.add({Kind::Frame, "fraE", -1, "E. OBLICZENIE WYSOKOŚCI ZOBOWIĄZANIA PODATKOWEGO LUB KWOTY ZWROTU (w zł)", 120, 420,
           DeclFrameWidth, 3960, 0, "", "ZakladkiVat7:2"});
    r.section(kSectionE, countOf(kSectionE), "fraE", 300);
    r.add({Kind::Frame, "fraF", -1, "F. INFORMACJE DODATKOWE", 120, 4440, DeclFrameWidth, 1800, 0, "", "ZakladkiVat7:2"});
    r.add({Kind::Label, "lblF", -1, "Podatnik wykonywał w okresie rozliczeniowym czynności, o których mowa w", 120, 270, 9000, 255, 0,
           "", "fraF"});
    r.add({Kind::CheckBox, "chk63", -1, "[63] art.119 ustawy", 120, 540, 2880, 285, 0, "", "fraF"});
    r.add({Kind::CheckBox, "chk64", -1, "[64] art.120 ust.4 lub 5 ustawy", 3120, 540, 3000, 285, 0, "", "fraF"});
    r.add({Kind::CheckBox, "chk65", -1, "[65] art.122 ustawy", 6240, 540, 2880, 285, 0, "", "fraF"});
    r.add({Kind::CheckBox, "chk66", -1, "[66] art.136 ustawy", 9240, 540, 2880, 285, 0, "", "fraF"});
    r.add({Kind::CheckBox, "chk67", -1, "[67] Podatnik korzysta z obniżenia zobowiązania podatkowego, o którym mowa w art. 108d ustawy",
           120, 840, 12000, 285, 0, "", "fraF"});
    r.add({Kind::CheckBox, "chk68", -1, "[68] Podatnik wnioskuje o zwrot podatku na rachunek VAT (wykazany w poz. 58)", 120, 1140,
           12000, 285, 0, "", "fraF"});
    r.add({Kind::CheckBox, "chk69", -1,
           "[69]  Podatnik wystawił w okresie rozliczeniowym fakturę, o której mowa w art. 106e ust. 1 pkt 18a ustawy", 120, 1440,
           12000, 285, 0, "", "fraF"});
    r.add({Kind::Frame, "fraG", -1, "G. INFORMACJA O ZAŁĄCZNIKU", 120, 6300, DeclFrameWidth, 660, 0, "", "ZakladkiVat7:2"});
    r.add({Kind::Label, "lblG", -1,
           "[70] Zawiadomienie o skorygowaniu podstawy opodatkowania oraz kwoty podatku należnego (VAT-ZD)", 120, 300, 8160, 255, 0,
           "", "fraG"});
    r.add({Kind::OptionButton, "Opt69", 0, "1. tak", 8400, 270, 1320, 300, 0, "", "fraG"});
    r.add({Kind::OptionButton, "Opt69", 1, "2. nie", 9840, 270, 1320, 300, 0, "", "fraG"});
    r.add({Kind::Frame, "fraH", -1, "H. OŚWIADCZENIE PODATNIKA LUB OSOBY REPREZENTUJĄCEJ PODATNIKA", 120, 7020, DeclFrameWidth, 1200, 0,
           "", "ZakladkiVat7:2"});
    r.add({Kind::Label, "lblH", 71, "[71] Imię:", 120, 330, 960, 255, 0, "", "fraH"});
    r.add({Kind::TextBox, "txt1", 70, "", 1200, 300, 2400, 285, 0, "", "fraH"});
    r.add({Kind::Label, "lblH", 72, "[72] Nazwisko:", 3720, 330, 1200, 255, 0, "", "fraH"});
    r.add({Kind::TextBox, "txt2", 71, "", 4980, 300, 2400, 285, 0, "", "fraH"});
    r.add({Kind::Label, "lblH", 73, "[73] Adres e-mail:", 7560, 330, 1500, 255, 0, "", "fraH"});
    r.add({Kind::TextBox, "txt5", 72, "", 9120, 300, 3120, 285, 0, "", "fraH"});
    r.add({Kind::Label, "lblH", 74, "[74] Tel. kontakt.", 120, 750, 1320, 255, 0, "", "fraH"});
    r.add({Kind::TextBox, "txt3", 73, "", 1500, 720, 2100, 285, 0, "", "fraH"});
    r.add({Kind::Label, "lblH", 75, "[75] Data wypełnienia:", 3720, 750, 1740, 255, 0, "", "fraH"});
    r.add({Kind::TextBox, "txt4", 74, "", 5520, 720, 1500, 285, 10, "data", "fraH"});
    r.add({Kind::Frame, "fraSprzedaz", -1, "", 5760, 7020, 6780, 1200, 0, "", "ZakladkiVat7:2"});
    r.add({Kind::Label, "lblSprzedaz", 0, "Sprzedaż  opodatkowana netto z ostatnich 6-ciu miesiący:", 120, 330, 4920, 255, 0, "",
           "fraSprzedaz"});
    r.add({Kind::TextBox, "txtKwota", 0, "0", 5160, 300, 1440, 285, 0, "cur", "fraSprzedaz"});
    r.add({Kind::Label, "lblSprzedaz", 1, "Sprzedaż  ogółem netto z ostatnich 6-ciu miesiący:", 120, 750, 4920, 255, 0, "",
           "fraSprzedaz"});
    r.add({Kind::TextBox, "txtKwota", 1, "0", 5160, 720, 1440, 285, 0, "cur", "fraSprzedaz"});
    const char *buttons[][2] = {{"cmddrukujvat7", "Drukuj"},       {"cmdkoniecvat7", "Koniec"},   {"cmdpomocvat7", "Pomoc"},
                                {"cmdprzelew", "Przelew"},         {"cmdzapiszvat7", "Zapisz"},   {"cmdDrukujDw", "Drukuj DW"},
                                {"VAT7_edeklaracja", "e - deklaracja"}};
    double x = 240;
    for (const auto &b : buttons) {
        r.add({Kind::CommandButton, b[0], -1, b[1], x, 9480, 1680, 450, 0, "", "Kartka(2)"});
        x += 1800;
    }
    createControls(r.rows().data(), static_cast<int>(r.rows().size()));
}

} // namespace lidrano::declarations
