#pragma once
// The import of sales documents from the invoicing and warehouse program's database (its table
// dokumenty_sprzedazy): the documents of a period read into values, then booked through the
// books' own writers: a ledger row (through the ledger's poster), a sales register row and a
// lump-sum record row (through the year tables' writer), all of one run in one transaction.
//
// Booked is only what can be booked soundly; every other document is listed with its reason:
// a date outside the working year or in its closed period, a rate the register has no column
// for, a document booked before (the register holds a row of the same number, date and
// partner), a value that does not fit its column.
#include "lidrano/books/bookscontext.h"
#include "lidrano/registers/ledgerposter.h"
#include "lidrano/registers/sprzedazrow.h"
#include "platform/dao/dao.h"
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace lidrano {

// The period of the wizard's third page.
struct OkresImportu {
    enum Rodzaj { Rok, Miesiac, OdDo } rodzaj = Rok;
    int rok = 0;
    int miesiac = 0;             // 1-12, with Miesiac
    vb::Date od, do_;            // with OdDo: both days included, within the working year
};

struct StawkaDokumentu {
    QString stawka;              // the rate as the source writes it ("23", "zw")
    vb::Currency netto, vat;
};

struct DokumentSprzedazy {
    vb::Date data;                                // data_dokumentu
    std::optional<vb::Date> dataTransakcji;       // data_transakcji
    QString nr, rodzaj;
    QString nazwa, nazwa1, ulica, kod, miasto, nip;
    vb::Currency netto, vat, brutto;
    bool odwrotne = false;                        // a reverse-charge sale
    std::array<StawkaDokumentu, 6> stawki;
};

// The documents of the period, kinds "WZS" and "FPS" left out, in the source's order. Raises
// with a message naming the file when it has no such table or lacks a column read.
std::vector<DokumentSprzedazy> CzytajSprzedaz(dao::Database zrodlo, const OkresImportu &okres, int taxYear);

// The register row of a document: the partner copies, the totals and the rate columns. Two
// slots of one rate add up; "0" goes to the domestic 0 % column, "zw" to the exempt one (to the
// 0 % one for a reverse-charge sale). Nothing and the rate text in `problem` when a slot's rate
// has no column.
std::optional<SprzedazRow> WierszRejestruSprzedazy(const DokumentSprzedazy &d, const BooksContext &ctx, QString *problem);

struct ImportOpcje {
    bool tylkoVat = false;       // "Zapis tylko do ewidencji VAT": no ledger and no lump-sum rows
    QString stawkaRyczaltu;      // the settings' lump-sum rate ("5,5 %")
};

struct ImportWynik {
    int wybrane = 0;             // documents read from the source
    int zaksiegowane = 0;        // documents booked (0 when the run failed)
    QStringList pominiete;       // each document not booked, with its reason
    QString blad;                // the failure that undid the run; empty when it was stored
};

// Books the documents. Checks first, then one transaction: a failure stores nothing and is
// given in `blad`. The counters of the context move on only after the commit.
ImportWynik ImportujSprzedaz(const std::vector<DokumentSprzedazy> &dokumenty, const ImportOpcje &opcje, BooksContext &ctx,
                             LedgerPoster &ksiega);

// "Zaimportowano 37 dokumentów" or "Brak dokumentów do importu", with the documents passed over.
QString KomunikatImportu(const ImportWynik &w);

} // namespace lidrano
