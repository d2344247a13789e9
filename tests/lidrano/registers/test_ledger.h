#pragma once
// A minimal ledger writer for the register tests and benchmarks: it writes the postings into the
// working year's KSIEGA table column by column, as the ledger's own writer does, and a test can
// make its next write fail. The program posts through the ledger's one writer instead.
#include "lidrano/registers/ledgerposter.h"
#include "lidrano/registers/yeartablewriter.h"
#include "platform/dao/dao.h"
#include "platform/vb/vbfunc.h"
#include <optional>

namespace regtest {

// A ledger writer over the working year's KSIEGA table, written column by column; a test can
// make the next Post or Replace fail as a full disk would.
class TestLedger final : public lidrano::LedgerPoster {
public:
    TestLedger(dao::Database db, QString table) : w_(db, std::move(table)) {}
    bool failNextWrite = false;

    void Prepare() override { w_.EnsureIndexes({"LP", "NR_DOWODU"}); }
    QString FitProblem(const lidrano::LedgerPosting &row) const override { return w_.FitProblem(values(row)); }
    std::optional<lidrano::LedgerPosting> Find(std::int32_t id) const override
    {
        const std::optional<lidrano::StoredRow> s = w_.Read(id);
        if (!s)
            return std::nullopt;
        lidrano::LedgerPosting p;
        p.id = id;
        p.lp = vb::CLng(vb::Nz(s->value("LP"), 0));
        if (const vb::Variant d = s->value("DATA_ZDARZENIA"); !d.isNull())
            p.data = vb::CDate(d);
        return p;
    }
    void Lock() override { w_.Lock(); }
    std::int32_t NextLp(std::int32_t counter) const override { return w_.NextLp(counter); }
    std::int32_t Post(lidrano::LedgerPosting &row) override
    {
        fail();
        row.id = w_.Insert(values(row));
        return row.id;
    }
    void Replace(std::int32_t id, const lidrano::LedgerPosting &row) override
    {
        fail();
        w_.Update(id, values(row));
    }
    void Remove(std::int32_t id) override { w_.Delete(id); }

private:
    void fail()
    {
        if (failNextWrite) {
            failNextWrite = false;
            vb::raise(dao::err::DiskFull, QStringLiteral("Dysk jest pełny."));
        }
    }
    static lidrano::ColumnValues values(const lidrano::LedgerPosting &r)
    {
        return {{"MIESIAC", "", r.miesiac},
                {"ROK", "", r.rok},
                {"ZAKUP", "", r.zakup},
                {"LP", "", r.lp},
                {"DATA_ZDARZENIA", "", r.data},
                {"NR_DOWODU", "Nr dowodu", r.nrDowodu},
                {"KONTRAHENT_ID", "", r.kontrahentId},
                {"KONTRAHENT_NAZWA", "", r.kontrahentNazwa},
                {"KONTRAHENT_NAZWA1", "", r.kontrahentNazwa1},
                {"KONTRAHENT_ULICA", "", r.kontrahentUlica},
                {"KONTRAHENT_KOD", "", r.kontrahentKod},
                {"KONTRAHENT_MIASTO", "", r.kontrahentMiasto},
                {"KONTRAHENT_NIP", "", r.kontrahentNip},
                {"OPIS_ZDARZENIA", "", r.opis},
                {"SPRZEDAZ_TOWAROW", "", r.sprzedazTowarow},
                {"SPRZEDAZ_POZOSTALE", "", r.sprzedazPozostale},
                {"SPRZEDAZ_RAZEM", "", r.sprzedazRazem},
                {"ZAKUP_TOWAROW", "", r.zakupTowarow},
                {"KOSZTY_UBOCZNE", "", r.kosztyUboczne},
                {"REPREZENTACJA", "", r.reprezentacja},
                {"WYNAGRODZENIA", "", r.wynagrodzenia},
                {"POZOSTALE_WYDATKI", "", r.pozostaleWydatki},
                {"KOSZTY_RAZEM", "", r.kosztyRazem},
                {"KOL_16", "", r.kol16},
                {"UWAGI", "Uwagi", r.uwagi},
                {"KOREKTA", "", r.korekta},
                {"GRUPA", "", r.grupa},
                {"SKAD_ZAPIS", "", r.skadZapis}};
    }
    lidrano::YearTableWriter w_;
};

} // namespace regtest
