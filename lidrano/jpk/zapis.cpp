#include "lidrano/jpk/zapis.h"
#include "common/formhelpers.h"
#include "common/session.h"

namespace lidrano::jpk {

void ZapiszDeklaracjeTyp7(dao::Database db, int rok, int miesiac, const std::map<int, vb::Currency> &pola,
                          vb::Currency wspolczynnik)
{
    dao::Transaction tx(db);
    db.Execute(QStringLiteral("DELETE FROM deklaracje WHERE miesiac=? AND rok=? AND typ=7"), dao::dbFailOnError,
               {miesiac, rok});
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("deklaracje"), dao::dbOpenDynaset, dao::dbAppendOnly);
    auto dodaj = [&](int nr, const vb::Currency *kwota) {
        rs.AddNew();
        rs["MIESIAC"] = std::int16_t(miesiac);
        rs["ROK"] = std::int16_t(rok);
        rs["TYP"] = std::int16_t(7);
        rs["NR_POLA"] = std::int16_t(nr);
        if (kwota)
            rs["KWOTA"] = *kwota;
        rs["WSPVAT"] = wspolczynnik;
        rs.Update();
    };
    for (const auto &[nr, kwota] : pola)
        dodaj(nr, &kwota);
    dodaj(99, nullptr);
    rs.Close();
    tx.Commit();
}

std::map<int, vb::Currency> PolaDoZapisu(const DeklaracjaPola &pola)
{
    std::map<int, vb::Currency> out;
    for (int n = 10; n <= 60; ++n)
        out[n] = WartoscPola(pola[n]);
    out[62] = WartoscPola(pola[62]);
    return out;
}

void ZapiszDeklaracje(dao::Database db, const JpkWybor &w, const DeklaracjaPola &pola, vb::Currency wspolczynnik)
{
    ZapiszDeklaracjeTyp7(db, w.rok, MiesiacDeklaracji(w), PolaDoZapisu(pola), wspolczynnik);
}

void WypelnijNaglowek(const DaneFirmy &firma, const JpkWybor &w, const DeklaracjaPola &pola)
{
    auto &v = common::Session().VatDeclValues;
    v[1] = firma.nip;
    v[2] = QStringLiteral(" ");
    v[3] = QStringLiteral(" ");
    v[4] = QString::number(w.rodzaj == Rodzaj::V7K ? w.kwartal : w.miesiac);
    v[5] = QString::number(w.rok);
    v[6] = firma.usNazwa;
    v[8] = firma.osobaFizyczna ? QStringLiteral("1") : QStringLiteral("0");
    v[9] = firma.osobaFizyczna
               ? firma.nazwisko + u' ' + firma.imie + QStringLiteral(", ") +
                     (firma.dataUrodzenia ? common::FormatDate(*firma.dataUrodzenia) : QString())
               : firma.nazwa + QStringLiteral(", ") + firma.regon;
    for (int n = 10; n <= 60; ++n)
        v[std::size_t(n)] = pola[n];
    v[62] = pola[62];
}

} // namespace lidrano::jpk
