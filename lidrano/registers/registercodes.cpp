/*
 * Checks the coded fields of a sale or purchase entry against their permitted ranges and returns
 * the message for the first one outside. Each entry becomes a table of field name, value and
 * bounds, walked in order, so the order of the lines decides which problem the user sees first.
 * Upper bounds come from the length of the choice lists, so a list that grows widens its range by
 * itself.
 */
#include "lidrano/registers/registercodes.h"
#include "lidrano/books/savedialog.h"
#include "lidrano/registers/registerlists.h"
#include <initializer_list>
#include <utility>

namespace lidrano {

namespace {

// The bounds are both permitted values. The field text is the name shown to the user in the
// message, not a column name.
struct Code {
    const char *field;
    int value, first, last;
};

QString firstProblem(std::initializer_list<Code> codes)
{
    for (const Code &c : codes)
        if (QString p = CodeProblem(c.field, c.value, c.first, c.last); !p.isEmpty())
            return p;
    return {};
}

// Every mark must be 0 or 1. All marks of one array share a field name, so the message does not
// tell which of them is wrong.
template <std::size_t N>
QString marksProblem(const std::array<std::int16_t, N> &marks, const char *field)
{
    for (std::int16_t m : marks)
        if (QString p = CodeProblem(field, m, 0, 1); !p.isEmpty())
            return p;
    return {};
}

// The highest position in a list: 5 entries give 4. An empty list gives -1, so a field starting at
// 0 then has no permitted value.
int last(const QStringList &list) { return int(list.size()) - 1; }

} // namespace

QString SprzedazCodeProblem(const SprzedazWpis &w, int kindsOfTurnover)
{
    // With 3 kinds of turnover the group may be -1 to 2; with none, only -1 passes.
    QString p = firstProblem({
        {"Rodzaj sprzedaży", w.rodzaj, SprzedazZwykla, PrzychodyBezVat},
        {"Poz. w Księdze", w.pozycja, 0, last(SprzedazPozycje())},
        {"Typ dokumentu w JPK_V7M/K", w.typ, 0, last(SprzedazTypy())},
        {"Kierunek naliczania od brutto", w.kierunek, 0, 1},
        {"Rodzaj obrotu", w.grupa, -1, kindsOfTurnover - 1},
        {"Dokument korygujący", w.korekta, 0, 1},
        {"Dokument nierozliczony", w.rozliczony, 0, 1},
        {"Zapis ujęty w raporcie fiskalnym", w.raportFisk, 0, 1},
        {"Sprzedaż złomu", w.zlom, 0, 1},
        {"Odwrotne obciążenie", w.ooSprz, 0, 1},
        {"Dostawa wewnątrzwspólnotowa", w.dostawaWW, 0, 1},
        {"podl. art.129", w.art129, 0, 1},
        {"Dostawa poza terytorium kraju - podl. art.100", w.art100, 0, 1},
        {"Dostawa poza terytorium kraju", w.dostawaPozaTerytorium, 0, 1},
    });
    // The mark arrays are looked at only when no single field has failed, so an earlier message is
    // not overwritten.
    if (p.isEmpty())
        p = marksProblem(w.oznaczenia, "Oznaczenie JPK_V7");
    if (p.isEmpty())
        p = marksProblem(w.gtu, "GTU");
    return p;
}

QString ZakupCodeProblem(const ZakupWpis &w, int kindsOfTurnover)
{
    // Fields with a lower bound of -1 may go without a choice from their list; those starting at 0
    // must name an entry.
    return firstProblem({
        {"Rodzaj zakupu", w.rodzaj, ZakupZwykly, ZakupZAkcyza},
        {"Rodzaj", w.rodzajWnt, -1, last(ZakupRodzaje())},
        {"Przeznaczenie zakupu", w.przeznaczenie, 0, last(ZakupPrzeznaczenia())},
        {"Opis zakupu", w.opisZakupu, 0, last(ZakupOpisy())},
        {"Poz. w Księdze", w.pozycja, 0, last(ZakupPozycje())},
        {"Typ dokumentu w JPK_V7M/K", w.typ, -1, last(ZakupTypy())},
        {"Kod kraju - z", w.krajZ, -1, last(ZakupKraje())},
        {"Kod kraju - do", w.krajDo, -1, last(ZakupKraje())},
        {"Kierunek naliczania od brutto", w.kierunek, 0, 1},
        {"Rodzaj obrotu", w.grupa, -1, kindsOfTurnover - 1},
        {"Dokument korygujący", w.korekta, 0, 1},
        {"Dokument nierozliczony", w.rozliczony, 0, 1},
        {"Zakup złomu", w.zlom, 0, 1},
        {"Odwrotne obciążenie", w.oo, 0, 1},
        {"Wyposażenie", w.wyposazenie, 0, 1},
        {"Czynność cyw.-prawna", w.czynnosc, 0, 1},
        {"Paliwa/import", w.czyPaliwa, 0, 1},
        {"Paliwa/import - rodzaj", w.paliwaOpcja, 0, 1},
        {"MPP", w.mpp, 0, 1},
        {"IMP", w.imp, 0, 1},
    });
}

} // namespace lidrano
