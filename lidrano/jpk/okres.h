#pragma once
// The period and the kind of a JPK_V7 file as the user picks them in the JPK window, and what
// follows from them: the file's month, which parts the file carries, the layout of the
// schema the file follows (by the file's period), the names of the file and of its forms, and
// the months each part of the computation reads.
#include "platform/vb/date.h"
#include <QString>
#include <vector>

namespace lidrano::jpk {

enum class Rodzaj { V7M, V7K };

// The picks of the window, as positions and numbers.
struct JpkWybor {
    Rodzaj rodzaj = Rodzaj::V7M;      // opt_typ(0) / opt_typ(1)
    int rok = 0;                      // the year list's year
    int miesiac = 1;                  // lst_MIES_VAT: 1-12
    int kwartal = 1;                  // lst_KWART_VAT: 1-4
    int miesiacKwartalu = 0;          // lst_Kwart_Mies_VAT: 0-2
    bool deklaracjaIEwidencja = false;   // chkDeklaracjaEwidencja
    int cel = 0;                      // lst_cel: 0 "1. złożenie deklaracji", 1 "2. korekta deklaracji"
    int czescKorekty = -1;            // lstCzescKorekty: -1 none, 0 both parts, 1 declaration only, 2 registers only
};

// The month whose register rows the file carries: a JPK_V7M's month; for a JPK_V7K the picked
// month of the quarter.
int MiesiacPliku(const JpkWybor &w);
// The month the declaration is stored under and the carry-over is read for: a JPK_V7M's month,
// the last month of a JPK_V7K's quarter.
int MiesiacDeklaracji(const JpkWybor &w);
// The period before the declaration's (year, month): the month before, or the quarter before.
struct RokMiesiac {
    int rok = 0, miesiac = 0;
};
RokMiesiac OkresPoprzedni(const JpkWybor &w);

// Whether the file carries the declaration part and the register part.
bool MaDeklaracje(const JpkWybor &w);
bool MaEwidencje(const JpkWybor &w);

// The layout of the schema: (1) for periods before 2022, (2) from 2022 on.
enum class Wariant { Pierwszy = 1, Drugi = 2 };
Wariant WariantPliku(const JpkWybor &w);
// From February 2026 the tax office takes only the (3) layout, which this program does not write.
bool WymagaUkladu3(const JpkWybor &w);
// The first year the JPK_V7 files exist for (the schemas take no earlier period).
inline constexpr int PierwszyRokV7 = 2020;

// The schema's fixed values of one kind and layout.
struct Schemat {
    Rodzaj rodzaj;
    Wariant wariant;
    QString przestrzen;         // the root namespace
    QString przestrzenEtd;      // the type definitions' namespace (prefix etd)
    QString kodSystemowy;       // KodFormularza
    QString wersjaSchemy;
    QString kodDeklaracji;      // KodFormularzaDekl: kodSystemowy, text, variant
    QString tekstDeklaracji;
    int wariantDeklaracji;
    QString wersjaDeklaracji;
};
const Schemat &SchematPliku(Rodzaj rodzaj, Wariant wariant);

// yyyy-mm-dd.
QString DataJPK(vb::Date d);
// "JPK_V7M_v2_1112223344_3_2023-04-20.xml", "JPK_V7K_1112223344_02_2021-07-15.xml".
QString NazwaPliku(const JpkWybor &w, const QString &nip, vb::Date dataWytworzenia);

// The months of the quarter (1-4) from its first up to and including its k-th (0-2).
std::vector<int> MiesiaceKwartalu(int kwartal, int doMiesiaca = 2);
// The months the acquisition and import sums read: a JPK_V7M's month; for a JPK_V7K the months
// of the quarter up to the picked one.
std::vector<int> MiesiaceZakupow(const JpkWybor &w);
// " WHERE miesiac=3", " WHERE (miesiac=4 OR miesiac=5)", or with " AND " for `lacznik` "AND".
QString WarunekMiesiecy(const std::vector<int> &miesiace, const QString &lacznik = QStringLiteral("WHERE"));

} // namespace lidrano::jpk
