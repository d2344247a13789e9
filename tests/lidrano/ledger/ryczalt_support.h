#pragma once
// Shared by the lump-sum record tests: the company of the ledger tests keeping the lump-sum
// record instead of the KPiR, with a partner, open periods from January 2023 and helpers that
// add rows of the record and register rows posted to them.
#include "ledger_support.h"
#include "lidrano/books/bookssession.h"
#include "lidrano/ledger/ryczaltzapis.h"

namespace ledgertest {

class Ryczalt : public Ledger {
protected:
    void SetUp() override
    {
        Ledger::SetUp();
        lidrano::Books().KeepsKsiega = false;
        lidrano::Books().RyczaltNextLp = 1;
        common::SaveCompanySetting(QStringLiteral("ZamknietyRok"), 2023);
        common::SaveCompanySetting(QStringLiteral("ZamknietyMiesiac"), 3);
        abc_ = AddPartner(QStringLiteral("ABC"));
    }
    // An amount written with a decimal point ("100.10").
    static vb::Currency Zl(const char *text)
    {
        vb::Currency c;
        EXPECT_TRUE(vb::Currency::parse(QString::fromLatin1(text), c)) << text;
        return c;
    }
    // A sale of the working year for the partner ABC, at the rates given (n 1-9, amount).
    static lidrano::RyczaltSave Sale(const QString &nr, std::initializer_list<std::pair<int, const char *>> rates, int month = 5,
                                     int day = 10)
    {
        lidrano::RyczaltSave s;
        s.row.data = vb::Date::fromYMD(2023, month, day);
        s.row.dataZakupu = s.row.data;
        s.row.nrDowodu = nr;
        s.row.kontrahentNazwa = QStringLiteral("ABC");
        s.row.opis = QStringLiteral("Sprzedaż usług");
        for (const auto &[n, amount] : rates)
            s.row.Sprzedaz(n - 1) = Zl(amount);
        return s;
    }
    lidrano::SaveOutcome Save(lidrano::RyczaltSave &s, lidrano::SaveDialog &dialog) { return lidrano::SaveRyczalt(s, Ctx(), dialog); }
    lidrano::SaveOutcome Save(lidrano::RyczaltSave &&s, lidrano::SaveDialog &dialog) { return Save(s, dialog); }
    // A row of the record stored as given; returns its ID.
    std::int32_t AddRow(std::int32_t lp, int month, const QString &nr, int korekta = 0, int grupa = 0, const char *amount = "100")
    {
        Exec(QStringLiteral("INSERT INTO ryczalt23 (miesiac, rok, czyzakup, lp, data_zdarzenia, nr_dowodu, kontrahent_id, "
                            "kontrahent_nazwa, opis_zdarzenia, sprzedaz_1, sprzedaz_razem, zakup, korekta, grupa) "
                            "VALUES (?, 2023, 0, ?, ?, ?, ?, 'ABC', 'Sprzedaż', ?, ?, 0, ?, ?)"),
             {month, lp, vb::Date::fromYMD(2023, month, 10), nr, abc_, Zl(amount), Zl(amount), korekta, grupa});
        return Scalar(QStringLiteral("SELECT max(id) FROM ryczalt23")).toLong();
    }
    // A purchase register row posted to the lump-sum row `ryczaltId`; returns its ID.
    std::int32_t AddPurchaseLinkedTo(std::int32_t ryczaltId, const QString &nr)
    {
        Exec(QStringLiteral("INSERT INTO ewidzak_vat23 (miesiac, rok, lp, nr_dowodu, id_w_ryczalcie) VALUES (5, 2023, 4, ?, ?)"),
             {nr, ryczaltId});
        return Scalar(QStringLiteral("SELECT max(id) FROM ewidzak_vat23")).toLong();
    }
    // A sales register row of the lump-sum company posted to `ryczaltId` (kept in ID_W_KSIEDZE).
    std::int32_t AddSaleLinkedTo(std::int32_t ryczaltId, const QString &nr)
    {
        Exec(QStringLiteral("INSERT INTO ewidsprz_vat23 (miesiac, rok, lp, nr_dowodu, id_w_ksiedze) VALUES (5, 2023, 2, ?, ?)"),
             {nr, ryczaltId});
        return Scalar(QStringLiteral("SELECT max(id) FROM ewidsprz_vat23")).toLong();
    }
    std::int32_t abc_ = 0;
};

} // namespace ledgertest
