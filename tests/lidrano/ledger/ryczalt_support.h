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
        lidrano::RyczaltRow r = testsupport::LumpSumRow(lp, vb::Date::fromYMD(2023, month, 10), nr);
        r.kontrahentId = abc_;
        r.kontrahentNazwa = QStringLiteral("ABC");
        r.opis = QStringLiteral("Sprzedaż");
        r.sprzedaz1 = Zl(amount);
        r.sprzedazRazem = Zl(amount);
        r.korekta = std::int16_t(korekta);
        r.grupa = std::int16_t(grupa);
        return Books().Add(r);
    }
    // A purchase register row posted to the lump-sum row `ryczaltId`; returns its ID.
    std::int32_t AddPurchaseLinkedTo(std::int32_t ryczaltId, const QString &nr)
    {
        lidrano::ZakupRow r = testsupport::InMonth(testsupport::PurchaseRow(4, std::nullopt, nr), 2023, 5);
        r.idWRyczalcie = ryczaltId;
        return Books().Add(r);
    }
    // A sales register row of the lump-sum company posted to `ryczaltId` (kept in ID_W_KSIEDZE).
    std::int32_t AddSaleLinkedTo(std::int32_t ryczaltId, const QString &nr)
    {
        lidrano::SprzedazRow r = testsupport::InMonth(testsupport::SaleRow(2, std::nullopt, nr), 2023, 5);
        r.idWKsiedze = ryczaltId;
        return Books().Add(r);
    }
    // The working year 2021, open from January, with a row "OLD" of 4 March 2021 written at 20 %
    // (100,00 at the fourth rate) before the law dropped that rate; returns its ID.
    std::int32_t YearWithARowAt20()
    {
        common::Session().TaxYear = 2021;
        common::SaveCompanySetting(QStringLiteral("ZamknietyRok"), 2020);
        common::SaveCompanySetting(QStringLiteral("ZamknietyMiesiac"), 12);
        lidrano::RyczaltRow old = testsupport::LumpSumRow(1, vb::Date::fromYMD(2021, 3, 4), QStringLiteral("OLD"));
        old.kontrahentId = abc_;
        old.kontrahentNazwa = QStringLiteral("ABC");
        old.opis = QStringLiteral("Usługa");
        old.sprzedaz4 = Zl("100");
        old.sprzedazRazem = Zl("100");
        return testsupport::Books(common::CompanyDb, 2021).Add(old);
    }
    std::int32_t abc_ = 0;
};

} // namespace ledgertest
