#pragma once
// The import from a company database of the older Windows version of the ledger: the chosen
// categories' tables replaced by the source's, all of them in one transaction. The company's
// data (FIRMA); the ledger rows (the older KSIEGA99 table, each row into the ledger of its own
// year, its partner link mapped to the partner rows the same import writes, or by name to the
// company's own); the dictionaries (KONTRAHENCI with new keys, RZAKUP, RSPRZEDAZ, WSPOLNICY).
#include "platform/dao/dao.h"
#include <QString>

namespace lidrano {

struct KategorieImportuWin {
    bool daneFirmy = false;
    bool dokumenty = false;
    bool slowniki = false;
};

struct WynikImportuWin {
    bool zapisany = false;
    QString komunikat;       // what the user is told
    int wiersze = 0;         // rows written
};

// Imports from the file at `zrodlo` into `firma`. A failure undoes the whole import and is told.
WynikImportuWin ImportujZBazyWin(dao::Database firma, const QString &zrodlo, const KategorieImportuWin &kategorie);

// The columns of the older ledger rows, as the older table names them.
const QStringList &KolumnyKsiegiWin();

} // namespace lidrano
