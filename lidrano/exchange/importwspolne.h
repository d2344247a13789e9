#pragma once
// What the imports of documents share: the source's rows of a period read column by column with
// a clear refusal of a missing column, the checks of a document before it is booked (its date,
// a booking before), the partner of a document, the messages.
#include "lidrano/books/bookscontext.h"
#include "lidrano/exchange/importsprzedaz.h"
#include "lidrano/ledger/kontrahenci.h"
#include "lidrano/registers/zakuprow.h"
#include "platform/dao/dao.h"
#include <QSet>
#include <optional>

namespace lidrano {

// The rows of `table` of the period as a snapshot (`where` adds to the condition). Raises 3078
// with the file's name when the source has no such table.
dao::Recordset OtworzDokumenty(dao::Database zrodlo, const QString &table, const OkresImportu &okres, int taxYear,
                               const QString &where = {});

// The current row's columns by name; a column the source lacks raises 3265 naming the file,
// the table and the column. Null reads as "", 0 or no date.
class ZrodloKolumny {
public:
    ZrodloKolumny(const dao::Recordset &rs, QString file, QString table);
    vb::Variant wartosc(const QString &name) const;
    QString tekst(const QString &name) const;
    vb::Currency kwota(const QString &name) const;
    std::int32_t liczba(const QString &name) const;
    vb::Date data(const QString &name) const;          // raises for a row without the date
    std::optional<vb::Date> dataLubNic(const QString &name) const;

private:
    dao::Recordset rs_;
    QString file_, table_;
};

// The columns a sales and a purchase document share: dates, number (from `nrColumn`), partner
// and totals.
template <class Dokument>
void CzytajNaglowekDokumentu(Dokument &d, const ZrodloKolumny &k, const QString &nrColumn)
{
    d.data = k.data(QStringLiteral("data_dokumentu"));
    d.dataTransakcji = k.dataLubNic(QStringLiteral("data_transakcji"));
    d.nr = k.tekst(nrColumn);
    d.nazwa = k.tekst(QStringLiteral("klient_nazwa"));
    d.nazwa1 = k.tekst(QStringLiteral("klient_nazwa1"));
    d.ulica = k.tekst(QStringLiteral("klient_ulica"));
    d.kod = k.tekst(QStringLiteral("klient_kod"));
    d.miasto = k.tekst(QStringLiteral("klient_miasto"));
    d.nip = k.tekst(QStringLiteral("klient_nip2"));
    d.netto = k.kwota(QStringLiteral("wartosc_netto"));
    d.vat = k.kwota(QStringLiteral("wartosc_vat"));
    d.brutto = k.kwota(QStringLiteral("wartosc_brutto"));
}

// A register row's heading from its document, alike for both registers: period, dates, number,
// partner, totals, and the ledger's date and net amount (what the ledger row takes).
template <class Row, class Dokument>
void NaglowekWiersza(Row &r, const Dokument &d, const QString &opis)
{
    r.miesiac = static_cast<std::int16_t>(d.data.month());
    r.rok = static_cast<std::int16_t>(d.data.year());
    r.dataZdarzenia = d.data;
    r.dataTransakcji = d.dataTransakcji;
    r.nrDowodu = d.nr;
    r.kontrahentNazwa = d.nazwa;
    r.kontrahentNazwa1 = d.nazwa1;
    r.kontrahentUlica = d.ulica;
    r.kontrahentKod = d.kod;
    r.kontrahentMiasto = d.miasto;
    r.kontrahentNip = d.nip;
    r.opis = opis;
    r.nettoRazem = d.netto;
    r.vatRazem = d.vat;
    r.bruttoRazem = d.brutto;
    r.grupa = 1;
    r.rodzaj = 1;
    r.dataWKsiedze = d.data;
    r.kwotaWKsiedze = d.netto;
}

// The rates the register keeps in its free-rate column ("1" .. "21" but the standard ones).
bool StawkaWolna(const QString &rate);
// A rate slot added to the purchase register's columns of its rate (the year's first three,
// 23, 8 and 5 %, 0 %, exempt, the free-rate column for one free rate); false when the register
// has no column for it.
bool StawkaZakupu(ZakupRow &r, const StawkaDokumentu &s, const BooksContext &ctx);
// The lump-sum record's column (0-8) of a rate as the settings show it ("5,5 %") in the year;
// -1 when the year's record has no column of that rate.
int KolumnaRyczaltu(const QString &rate, int taxYear);
// Why a document of that date cannot be booked in the working year; empty when it can.
QString ProblemDaty(vb::Date data, const BooksContext &ctx);
// "FV 1/2023 z 15-01-2023 (Hurtownia Żuraw)": a document in a message.
QString OpisDokumentu(const QString &nr, vb::Date data, const QString &partner);

// The documents a register holds and those of the run: a document is known by its number,
// date and partner (tax number, else name), letter case and outer blanks aside.
class DokumentyZaksiegowane {
public:
    DokumentyZaksiegowane(dao::Database db, QString table);
    // False when the document is booked already or was taken by this run; else takes it.
    bool Dodaj(const QString &nr, vb::Date data, const QString &nip, const QString &nazwa);

private:
    dao::Database db_;
    QString table_;
    QSet<QString> run_;
};

// The partner of a document inside the import's transaction: the first of the dictionary
// with the name (outer blanks aside, letter case as the database compares), else a new one
// written by the dictionary's save. Raises when the dictionary refuses it.
class Kontrahenci {
public:
    explicit Kontrahenci(dao::Database db) : db_(std::move(db)) {}
    Kontrahent Znajdz(const QString &nazwa, const QString &nazwa1, const QString &ulica, const QString &kod,
                      const QString &miasto, const QString &nip);

private:
    dao::Database db_;
};

} // namespace lidrano
