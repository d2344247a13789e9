#pragma once
// What the register parts of every JPK file share: a read-only pass over a query of the
// registers, the values of a row's columns (an empty flag, amount or date as the rules test
// them), the amounts as the files write them, the texts a row must carry (its document and its
// dates) and the sales amounts K_10 to K_22 of a sales register row, worked out one way for
// every file.
#include "lidrano/jpk/xmlpisarz.h"
#include "platform/dao/dao.h"
#include "platform/vb/currency.h"
#include "platform/vb/date.h"
#include "platform/vb/variant.h"
#include <QDate>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

namespace lidrano::jpk {

// One read-only pass over a query, its columns (or expressions) by position:
// "SELECT <kolumny> FROM <reszta>" with the parameters bound.
class Przebieg {
public:
    Przebieg(dao::Database &db, const QStringList &kolumny, const QString &reszta, const dao::Params &params);
    ~Przebieg();
    Przebieg(const Przebieg &) = delete;
    Przebieg &operator=(const Przebieg &) = delete;
    bool koniec() const { return rs_.EOF(); }
    void dalej() { rs_.MoveNext(); }
    vb::Variant operator[](int i) const { return pola_[std::size_t(i)].Value(); }

private:
    dao::Recordset rs_;
    std::vector<dao::Field> pola_;
};

// The columns bracketed, for a query (some names are words of the query language: IMP).
QStringList Nawiasy(std::initializer_list<const char *> kolumny);

// A flag or kind column: Null is -1, equal to no value the rules test.
int Flaga(const vb::Variant &v);
vb::Currency Kwota(const vb::Variant &v);
std::optional<vb::Date> DataKolumny(const vb::Variant &v);

// The amount as the files write it: rounded to the grosz (which the caller's amount becomes,
// for the controls to sum what the rows show).
WartoscXml TekstKwoty(vb::Currency &c);

// Whether nothing of the text would stay in a token of the file.
bool PustyToken(const QString &t);

extern const QString RejestrSprzedazy;   // "Ewidencja sprzedaży"
extern const QString RejestrZakupow;     // "Ewidencja zakupów"

// Stops the file: the register, the row's number and what to fill in.
[[noreturn]] void BladWiersza(const QString &rejestr, const vb::Variant &lp, const QString &co);
// The document number of a row; a row without one stops the file.
WartoscXml DowodWiersza(const QString &rejestr, const vb::Variant &lp, const vb::Variant &nr);

// The dates a schema takes for a row's date.
struct ZakresDat {
    QDate od, doDnia;
};
// A date of a row within the schema's range; a missing date or one outside stops the file
// ("brak daty <jaka>", "data <jaka> ... jest spoza zakresu").
WartoscXml DataWiersza(const QString &rejestr, const vb::Variant &lp, const std::optional<vb::Date> &d, const QString &jaka,
                       const ZakresDat &zakres);

// A control record: the number of rows and the tax total (rounded to the grosz).
void ZapiszKontrole(PisarzXml &x, const char *nazwa, const char *liczba, std::int64_t wiersze, const char *podatek,
                    vb::Currency suma);

// ---- The sales amounts of a sales register row
// Its columns, in this order, read by CzytajKwotySprzedazy from the position given.
QStringList KolumnyKwotSprzedazy();
inline constexpr int LiczbaKolumnKwotSprzedazy = 20;

struct KwotySprzedazy {
    vb::Currency k10;                   // exempt
    vb::Currency k11, k12;              // outside the country; of it under art. 100
    std::optional<vb::Currency> k13;    // domestic 0 %: only for a row that has such an amount
    vb::Currency k15, k16, k17, k18, k19, k20;   // 5 %, 8 %, 23 %: net and tax
    vb::Currency k21, k22;              // intra-Community supply; export
};
// The marks choose where the 0 % amount abroad goes; the free rate goes to the fields of its
// rate (KlasaStawki), the other rates' rows 1 and 2 to the 23 and 8 % fields.
KwotySprzedazy CzytajKwotySprzedazy(const Przebieg &r, int pierwsza);
// K_10, K_11, K_12, K_13 (when there is one), K_15 to K_22, each rounded to the grosz in `k`.
void ZapiszKwotySprzedazy(PisarzXml &x, KwotySprzedazy &k);

} // namespace lidrano::jpk
