#pragma once
// The import of purchase documents from the invoicing and warehouse program's database (its
// table dokumenty_zakupu): read into values, then booked through the books' own writers, the
// purchase register row and, for a company keeping the KPiR, its ledger row, all of one run in
// one transaction. Documents that cannot be booked soundly are listed with their reason, as
// the sales import lists them (importsprzedaz.h).
#include "lidrano/exchange/importsprzedaz.h"
#include "lidrano/registers/zakuprow.h"

namespace lidrano {

struct DokumentZakupu {
    vb::Date data;                                // data_dokumentu
    std::optional<vb::Date> dataTransakcji;       // data_transakcji
    QString nr;                                   // NR_DOKUMENTU_DOSTAWCY
    QString nazwa, nazwa1, ulica, kod, miasto, nip;
    vb::Currency netto, vat, brutto;
    std::array<StawkaDokumentu, 9> stawki;        // slots 1-6, then 23, 8 and 5 %
};

std::vector<DokumentZakupu> CzytajZakupy(dao::Database zrodlo, const OkresImportu &okres, int taxYear);

// The register row of a document; nothing and the rate in `problem` when a slot's rate has no
// column. Two slots of one rate add up.
std::optional<ZakupRow> WierszRejestruZakupu(const DokumentZakupu &d, const BooksContext &ctx, QString *problem);

ImportWynik ImportujZakupy(const std::vector<DokumentZakupu> &dokumenty, const ImportOpcje &opcje, BooksContext &ctx,
                           LedgerPoster &ksiega);

} // namespace lidrano
