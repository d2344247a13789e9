// The controls of frmdeklaracjapit5L: the title, the four tabs with the sections of the form in
// their frames, and the buttons, made from tables of rows (pitlayout.h).
#include "lidrano/declarations/frmdeklaracjapit5L.h"
#include "lidrano/declarations/pitlayout.h"

namespace lidrano::declarations {

namespace {

// ---- Tab 0: C. - D. - E. - F. - G.1. - G.2.
void sectionsCToG2(PitLayout &r)
{
    const char *tab = "ZakladkiPit5L:0";
    double top = SourcesFrame(r, "fraC", "C. USTALENIE DOCHODU / STRATY", PitLayout::FrameTop, tab,
                              {{19, "[19-22] Pozarolnicza działalność gosp.:"}});
    top = AmountsFrame(r, "fraD", "D. DOCHÓD PO ODLICZENIU DOCHODU ZWOLNIONEGO I STRAT", top, tab,
                       {{23, "[23] Straty z lat ubiegłych zgodnie z art. 9 ust.3 i 3a ustawy:"},
                        {24, "[24] Składki na ubezpieczenia społeczne:"}});
    top = AmountsFrame(r, "fraE", "E. DOCHÓD PO ODLICZENIACH", top, tab, {{25, "[25] Dochód po odliczeniach strat i składek:"}});
    top = AmountsFrame(r, "fraF", "F. USTALENIE PODSTAWY OBLICZENIA PODATKU", top, tab,
                       {{26, "[26] Kwoty zwiększające podstawę opodatkowania / zmniejszające stratę:"},
                        {27, "[27] Podstawa obliczenia podatku:"}});
    AmountsFrame(r, "fraG", "G. OBLICZENIE NALEŻNEGO PODATKU", top, tab,
                 {{0, "G.1. OBLICZENIE PODATKU"},
                  {28, "[28] Podatek od podstawy z poz. 27, obliczony według zasad określonych w art.30c ustawy:"},
                  {0, "G.2. ODLICZENIA OD PODATKU"},
                  {29, "[29] Składki na powszechne ubezpieczenie zdrowotne opłacona od początku roku:"}});
}

// ---- Tab 1: G.3. - G.4. - G.5.
void sectionsG3ToG5(PitLayout &r)
{
    const char *tab = "ZakladkiPit5L:1";
    double top = AmountsFrame(r, "fraG3", "G.3. OBLICZENIE NALEŻNEJ ZALICZKI", PitLayout::FrameTop, tab,
                              {{30, "[30] Podatek po odliczeniach od początku roku:"},
                               {31, "[31] Suma należnych zaliczek za poprzednie miesiące:"},
                               {32, "[32] Należna zaliczka za miesiąc:"},
                               {33, "[33] Suma należnych zaliczek od początku roku:"}});
    top = LimitationFrame(r, "fraG4", "G.4. OGRANICZENIE POBORU ZALICZEK", top, tab, 34);
    AmountsFrame(r, "fraG5", "G.5. OBLICZENIE ZOBOWIĄZANIA PRZYPADAJĄCEGO DO ZAPŁATY", top, tab,
                 {{39, "[39] Zaliczka po ograniczeniu:"},
                  {40, "[40] Należny zryczałtowany podatek dochodowy od remanentu likwidacyjnego:"},
                  {41, "[41] Kwota do zapłaty:"},
                  {42, "[42] Kwota odsetek naliczonych:"}});
}

// ---- Tabs 2 and 3: H., the four businesses two a tab; N. under the last two
void sectionsHAndN(PitLayout &r)
{
    const char *caption = "H. POZAROLNICZA DZIAŁALNOŚĆ GOSPODARCZA";
    BusinessesFrame(r, "fraH1", caption, PitLayout::FrameTop, "ZakladkiPit5L:2", {43, 52});
    const double top = BusinessesFrame(r, "fraH2", caption, PitLayout::FrameTop, "ZakladkiPit5L:3", {61, 70});
    AttachmentsFrame(r, top, "ZakladkiPit5L:3", {{79, "[79] PIT-5/A"}, {80, "[80] PIT-5/X"}, {81, "[81] Remanent likwidacyjny"}});
}

} // namespace

void frmdeklaracjapit5L::createLayout()
{
    PitLayout r;
    WindowTop(r, "lbldeklaracjapit5L", "ZakladkiPit5L", "C. - D. - E. - G.1. - G.2.|G.3. - G.4. - G.5.|H.1. - H.2.|H.3. - H.4.");
    sectionsCToG2(r);
    sectionsG3ToG5(r);
    sectionsHAndN(r);
    ButtonRow(r, {{"cmddrukujpit5L", "Drukuj"}, {"cmdprzelew", "Przelew"}, {"cmdpomocpit5L", "Pomoc"}, {"cmdkoniecpit5L", "Koniec"}});
    createControls(r.rows().data(), static_cast<int>(r.rows().size()));
}

} // namespace lidrano::declarations
