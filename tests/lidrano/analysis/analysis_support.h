#pragma once
// Shared by the ledger analysis tests: the print-outs' company (the company windows' database
// open for 2023, the print bodies and a simulated printer), a small ledger whose rows tell the
// filters apart, and the analysis's default filter.
#include "lidrano/analysis/analiza.h"
#include "lidrano/printouts/printouts_support.h"

namespace analysistest {

using namespace printoutstest;

class AnalysisTest : public Printouts {
protected:
    // The filter the window opens with: numbers 1 to lpDo, dates from 01-01-1999 to the
    // working date (15-03-2024), nothing else.
    static lidrano::AnalizaFilter Defaults(int lpDo)
    {
        lidrano::AnalizaFilter f;
        f.rok = 2023;
        f.lpDo = lpDo;
        f.dataOd = vb::Date::fromYMD(1999, 1, 1);
        f.dataDo = common::WorkDate;
        return f;
    }
    static lidrano::AnalizaTeksty DefaultTexts(int lpDo)
    {
        lidrano::AnalizaTeksty t;
        t.lpOd = QStringLiteral("1");
        t.lpDo = QString::number(lpDo);
        t.dataOd = QStringLiteral("01-01-1999");
        t.dataDo = QStringLiteral("15-03-2024");
        t.kwotaOd.fill(QStringLiteral("0,00"));
        t.kwotaDo.fill(QStringLiteral("0,00"));
        return t;
    }

    // Seven entries of 2023 (A/1 .. F/7) and one of 2022 in the same table:
    //   lp  nr    partner          date        kind  description        col 7   col 9   col 10  remarks
    //   1   A/1   ABC              15-01-2023  0     Sprzedaż towarów   100     100     50
    //   2   A/2   ABC              10-02-2023  1     Sprzedaż towarów   150     150     0
    //   3   B/3   O'Brien          10-03-2023  0     Sprzedaż towarów   0       0       0
    //   4   C/4   ABC Sp. z o.o.   11-03-2023  0     Zakup towarów      0       0       500
    //   5   D/5   Hurtownia        01-04-2023  1     zakup towarów      0       0       -20     pilne
    //   6   E/6   ' OR 1=1 --      01-05-2023  0     Sprzedaż towarów   0       0       0
    //   7   F/7   %_               01-06-2023  0     Sprzedaż towarów   0       0       0
    void AddRows()
    {
        struct R {
            int lp;
            const char *nr, *nazwa;
            int month, day, grupa;
            const char *opis;
            double k7, k10;
            const char *uwagi;
        } rows[] = {
            {1, "A/1", "ABC", 1, 15, 0, "Sprzedaż towarów", 100, 50, ""},
            {2, "A/2", "ABC", 2, 10, 1, "Sprzedaż towarów", 150, 0, ""},
            {3, "B/3", "O'Brien", 3, 10, 0, "Sprzedaż towarów", 0, 0, ""},
            {4, "C/4", "ABC Sp. z o.o.", 3, 11, 0, "Zakup towarów", 0, 500, ""},
            {5, "D/5", "Hurtownia", 4, 1, 1, "zakup towarów", 0, -20, "pilne"},
            {6, "E/6", "' OR 1=1 --", 5, 1, 0, "Sprzedaż towarów", 0, 0, ""},
            {7, "F/7", "%_", 6, 1, 0, "Sprzedaż towarów", 0, 0, ""},
        };
        for (const R &r : rows) {
            Ksiega k;
            k.lp = r.lp;
            k.nr = QString::fromUtf8(r.nr);
            k.nazwa = QString::fromUtf8(r.nazwa);
            k.month = r.month;
            k.day = r.day;
            k.grupa = r.grupa;
            k.opis = QString::fromUtf8(r.opis);
            k.kol[7] = Zl(r.k7);
            k.kol[9] = Zl(r.k7);
            k.kol[10] = Zl(r.k10);
            k.uwagi = QString::fromUtf8(r.uwagi);
            AddKsiega(k);
        }
        Ksiega old;
        old.rok = 2022;
        old.lp = 3;
        old.nr = QStringLiteral("Z/1");
        old.nazwa = QStringLiteral("ABC");
        AddKsiega(old);
    }

    // The rows the filter finds, as the grid lists them: "nr=lp".
    static QStringList Listed(const lidrano::AnalizaFilter &f)
    {
        auto source = std::make_shared<common::KeysetGridSource>(
            common::CompanyDb, lidrano::AnalizaQuery(QStringLiteral("KSIEGA23"), f), lidrano::AnalizaCells, 3);
        source->Open(false);
        QStringList out;
        for (int r = 0; r < source->RowCount(); ++r)
            out << source->CellText(r, 2) + u'=' + source->CellText(r, 0);
        return out;
    }
};

} // namespace analysistest
