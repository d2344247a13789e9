#pragma once
// The DOS programs' exchange tables: the documents DANE_FIK.DBF hands over, the record of the
// documents taken (DANE_ZAK.DBF), and the booking of the chosen documents through the books'
// own writers, each document in a transaction of its own, its record written only after it
// is stored.
//
// A document is known by its program (SYSTEM) and number (NR_DOK, outer blanks and letter case
// aside): two programs' documents of one number stay two documents.
#include "lidrano/books/bookscontext.h"
#include "lidrano/exchange/importsprzedaz.h"
#include "lidrano/registers/ledgerposter.h"
#include "platform/dao/dbffolder.h"
#include <QSet>
#include <optional>
#include <vector>

namespace lidrano {

struct LiniaDos {
    QString stawka;                     // VATSTAWKA as text ("23", "zw")
    vb::Currency netto, vat, brutto;
};

struct DokumentDos {
    QString system, nr, typ;            // typ: "WZ" a sale, "KS" its correction, "PZ" a purchase
    std::optional<vb::Date> data;       // DATA of line 1
    vb::Currency kwota;                 // KWOTA of line 1
    QString operacja;
    std::optional<vb::Date> dataWys;    // VATDATAWYS of line 1: the date of the entries
    QString kontrahent, adres, nip;     // "brak" for none
    std::vector<LiniaDos> linie;        // every line of the document
};

// The documents of the folder's DANE_FIK (those that have a line 1), ordered by program and
// number, read row by row: only the documents' values are kept. Raises naming the table when
// it lacks a field the booking reads.
std::vector<DokumentDos> DokumentyDos(const dao::DbfFolder &folder);

// The fields of DANE_ZAK, in order: SYSTEM, NR_DOK, DATA, KWOTA, ZAKSIEG.
const std::vector<dao::SourceColumn> &KolumnyDaneZak();
// Makes DANE_ZAK in the exchange folder when it has none.
void PrzygotujDaneZak(const dao::DbfFolder &folder);

// The documents DANE_ZAK records (booked or dropped), read row by row.
class ZapisaneDos {
public:
    bool zawiera(const QString &system, const QString &nr) const;
    void dodaj(const QString &system, const QString &nr);
    // Reads the records DANE_ZAK has gained since it was last read here (its records are only
    // ever appended): what other programs recorded meanwhile.
    void doczytaj(const dao::DbfFolder &folder);

private:
    QSet<QString> klucze_;
    qint64 przeczytane_ = 0;   // the records read so far
};
ZapisaneDos CzytajDaneZak(const dao::DbfFolder &folder);
// Whether DANE_ZAK records the document now (read from the file, not from memory).
bool ZapisanyWDaneZak(const dao::DbfFolder &folder, const QString &system, const QString &nr);

// Records a document the user drops from the list (ZAKSIEG false, dated `dzien`), unless it is
// recorded already; it is then never listed again.
void OdrzucDos(const dao::DbfFolder &folder, const DokumentDos &d, vb::Date dzien);

// The documents to list: not recorded in DANE_ZAK, of the program (empty: every program), dated
// from `od` to `do_`, both days included.
std::vector<DokumentDos> WykazDos(const std::vector<DokumentDos> &dokumenty, const ZapisaneDos &zapisane, const QString &system,
                                  vb::Date od, vb::Date do_);

struct WynikDos {
    QStringList zaksiegowane;           // the documents booked, as OpisDokumentu gives them
    QStringList pominiete;              // those not booked, with the reason
    QString blad;                       // the failure that stopped the booking (the database's or
                                        // the file's own text, a full disk in Polish naming the
                                        // file: exchange::OpisBleduWymiany); empty when none
};

// Books the documents, one transaction each, and records each booked one in DANE_ZAK after
// its commit. A document of another year or a closed period, of an unknown kind, or with a
// value that does not fit is passed over with its reason; so is one recorded in DANE_ZAK or
// booked in the register before, which is asked while DANE_ZAK is locked and inside the
// transaction that would write it, so that two programs booking the same documents at once
// book each of them once. A failure of the database or of the file stops the booking there
// (the documents before it stay booked).
WynikDos ZaksiegujDos(const std::vector<DokumentDos> &wybrane, const dao::DbfFolder &folder, const ImportOpcje &opcje,
                      BooksContext &ctx, LedgerPoster &ksiega);

} // namespace lidrano
