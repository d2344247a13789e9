#include "common/session.h"
#include "lidrano/books/bookssession.h"
#include "lidrano/books/numbering.h"
#include "lidrano/books/yeartablewriter.h"
#include "ledger_support.h"
#include "lidrano/ledger/kontrahenci.h"
#include "lidrano/ledger/ksiegarow.h"
#include <functional>

namespace {

using ledgertest::Ledger;
using ledgertest::ScriptedSaveDialog;
using lidrano::KsiegaCol;
using lidrano::KsiegaRow;
using lidrano::KsiegaSave;
using lidrano::SaveStatus;
using vb::Currency;

class KsiegaZapis : public Ledger {
protected:
    std::optional<KsiegaRow> Stored(std::int32_t id, lidrano::KsiegaColumns *read = nullptr)
    {
        dao::Recordset rs = common::CompanyDb.OpenRecordset(QStringLiteral("SELECT * FROM ksiega23 WHERE id = ?"),
                                                            dao::dbOpenSnapshot, 0, {id});
        std::optional<KsiegaRow> row;
        if (!rs.EOF())
            row = lidrano::ReadKsiegaRow(rs, read);
        rs.Close();
        return row;
    }
};

Currency Zl(std::int64_t grosze) { return Currency::fromRaw(grosze * 100); }

// Every column the entry window writes reaches its own column of the year's table, and the
// partner block is the dictionary's, not the text typed.
TEST_F(KsiegaZapis, EveryEntryColumnIsStoredInItsColumn)
{
    const std::int32_t partner = AddPartner(QStringLiteral("Hurtownia Łania"));
    KsiegaSave s;
    KsiegaRow &r = s.row;
    r.zakup = true;
    r.data = vb::Date::fromYMD(2023, 7, 31);
    r.nrDowodu = QStringLiteral("FZ 12/07/2023");
    r.kontrahentNazwa = QStringLiteral("hurtownia łania");   // looked up case-blind
    r.opis = QStringLiteral("Zakup towarów handlowych");
    r.sprzedazTowarow = Zl(101);
    r.sprzedazPozostale = Zl(202);
    r.zakupTowarow = Zl(123456);
    r.kosztyUboczne = Zl(1999);
    r.reprezentacja = Zl(303);
    r.wynagrodzenia = Zl(404);
    r.pozostaleWydatki = Zl(-505);
    r.kol16 = Zl(606);
    r.nowaKol16 = Zl(4000001);        // 40 000,01: more than a 16-bit column holds, with grosze
    r.nowaKol16Opis = QStringLiteral("Badania");
    r.uwagi = QStringLiteral("Uwagi do wpisu");
    r.korekta = 1;
    r.grupa = 2;
    r.ComputeTotals();
    lidrano::Books().KsiegaNextLp = 41;
    ScriptedSaveDialog dialog;
    const auto result = Save(s, dialog);
    ASSERT_EQ(result.status, SaveStatus::Saved) << dialog.log.join(u'\n').toStdString();
    EXPECT_TRUE(dialog.log.isEmpty());
    EXPECT_EQ(result.lp, 41);
    EXPECT_EQ(lidrano::Books().KsiegaNextLp, 42);
    EXPECT_EQ(s.row.kontrahentId, partner);

    lidrano::KsiegaColumns read;
    const std::optional<KsiegaRow> stored = Stored(result.id, &read);
    ASSERT_TRUE(stored);
    KsiegaRow expected = r;
    expected.SetDate(r.data);
    expected.lp = 41;
    expected.kontrahentId = partner;
    expected.kontrahentNazwa = QStringLiteral("Hurtownia Łania");
    expected.kontrahentNazwa1 = QStringLiteral("Hurtownia Łania sp. z o.o.");
    expected.kontrahentUlica = QStringLiteral("Długa 1");
    expected.kontrahentKod = QStringLiteral("00-950");
    expected.kontrahentMiasto = QStringLiteral("Łódź");
    expected.kontrahentNip = QStringLiteral("525-000-00-01");
    for (int i = 0; i < lidrano::KsiegaColCount; ++i) {
        const KsiegaCol col = KsiegaCol(i);
        if (!lidrano::KsiegaEntryColumns().has(col))
            continue;
        EXPECT_TRUE(read.has(col)) << lidrano::KsiegaColumnOf(col).name;
        EXPECT_EQ(lidrano::KsiegaValue(*stored, col), lidrano::KsiegaValue(expected, col)) << lidrano::KsiegaColumnOf(col).name;
    }
    EXPECT_EQ(stored->sprzedazRazem, Zl(303));
    EXPECT_EQ(stored->kosztyRazem, Zl(303 + 404 - 505));
    // Columns the entry window does not write keep the table's defaults.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT skad_zapis FROM ksiega23 WHERE id = ?"), {result.id}).toLong(), 0);
}

// A partner's EU VAT number of 14 characters (the longest there is) is stored with the entry.
TEST_F(KsiegaZapis, AnEuVatNumberOfFourteenCharactersIsStored)
{
    AddPartner(QStringLiteral("Handelshuis"), false, QStringLiteral("NL123456789B01"));
    lidrano::Books().KsiegaNextLp = 1;
    KsiegaSave s = Sale(QStringLiteral("FV/NL/1"), QStringLiteral("Handelshuis"));
    ScriptedSaveDialog dialog;
    const auto result = Save(s, dialog);
    ASSERT_EQ(result.status, SaveStatus::Saved) << dialog.log.join(u'\n').toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT kontrahent_nip FROM ksiega23 WHERE id = ?"), {result.id}).toString(),
              QStringLiteral("NL123456789B01"));
}

// A correction rewrites the row it loaded: its number and its origin stay, the counter too, and
// its own document number brings the duplicate question.
TEST_F(KsiegaZapis, CorrectionKeepsNumberAndOrigin)
{
    AddPartner(QStringLiteral("ABC"));
    KsiegaRow posted;
    posted.SetDate(vb::Date::fromYMD(2023, 3, 1));
    posted.nrDowodu = QStringLiteral("FZ/1");
    posted.lp = 7;
    posted.skadZapis = lidrano::KsiegaFromPurchases;
    posted.zakupTowarow = Zl(10000);
    lidrano::YearTableWriter writer(common::CompanyDb, QStringLiteral("ksiega23"), 2023);
    {
        dao::Transaction tx(common::CompanyDb);
        writer.Lock();
        writer.Insert(posted, lidrano::KsiegaColumns::All());
        tx.Commit();
    }
    lidrano::Books().KsiegaNextLp = 8;

    KsiegaSave s = Sale(QStringLiteral("FZ/1"), QStringLiteral("ABC"), 4);
    s.editId = posted.id;
    s.row.zakup = true;
    s.row.zakupTowarow = Zl(20000);
    ScriptedSaveDialog dialog;
    dialog.duplicateAnswer = true;
    const auto result = Save(s, dialog);
    ASSERT_EQ(result.status, SaveStatus::Saved);
    EXPECT_EQ(dialog.log, QStringList{QStringLiteral("duplicate")});
    EXPECT_EQ(result.id, posted.id);
    EXPECT_EQ(result.lp, 7);
    EXPECT_EQ(lidrano::Books().KsiegaNextLp, 8);
    EXPECT_EQ(Count(), 1);
    const std::optional<KsiegaRow> stored = Stored(posted.id);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->lp, 7);
    EXPECT_EQ(stored->skadZapis, lidrano::KsiegaFromPurchases);
    EXPECT_EQ(stored->zakupTowarow, Zl(20000));
    EXPECT_EQ(stored->miesiac, 4);

    // A correction of a row that another window has removed meanwhile writes nothing.
    Exec(QStringLiteral("DELETE FROM ksiega23"));
    ScriptedSaveDialog again;
    EXPECT_EQ(Save(s, again).status, SaveStatus::Refused);
    EXPECT_EQ(Count(), 0);
}

// The checks before the write, each stopping the save with its message and nothing written.
TEST_F(KsiegaZapis, ChecksStopTheSaveBeforeAnythingIsWritten)
{
    const std::int32_t abc = AddPartner(QStringLiteral("ABC"));
    AddPartner(QStringLiteral("Dwa"));
    AddPartner(QStringLiteral("Dwa"));
    AddPartner(QStringLiteral("Długi NIP"), false, QStringLiteral("PL 525-000-00-01"));
    struct Case {
        const char *name;
        std::function<void(KsiegaSave &, ScriptedSaveDialog &)> prepare;
        SaveStatus status;
        QString log;   // the first thing asked or told, "" for nothing
    };
    const Case cases[] = {
        {"partner named", [](KsiegaSave &, ScriptedSaveDialog &) {}, SaveStatus::Saved, ""},
        {"partner named in other letter case", [](KsiegaSave &s, ScriptedSaveDialog &) { s.row.kontrahentNazwa = "abc"; },
         SaveStatus::Saved, ""},
        {"partner picked by ID", [abc](KsiegaSave &s, ScriptedSaveDialog &) { s.row.kontrahentId = abc; s.row.kontrahentNazwa = "?"; },
         SaveStatus::Saved, ""},
        {"no such partner", [](KsiegaSave &s, ScriptedSaveDialog &) { s.row.kontrahentNazwa = "XYZ"; },
         SaveStatus::PartnerNotResolved, "partner XYZ 0"},
        {"two partners of the name", [](KsiegaSave &s, ScriptedSaveDialog &) { s.row.kontrahentNazwa = "Dwa"; },
         SaveStatus::PartnerNotResolved, "partner Dwa 2"},
        {"picked partner deleted since", [](KsiegaSave &s, ScriptedSaveDialog &) { s.row.kontrahentId = 9999; },
         SaveStatus::Refused, "refuse Kontrahenta \"ABC\" nie ma już"},
        {"closed month",
         [](KsiegaSave &, ScriptedSaveDialog &) {
             common::SaveCompanySetting("ZamknietyRok", 2023);
             common::SaveCompanySetting("ZamknietyMiesiac", 5);
         },
         SaveStatus::PeriodClosed, "period"},
        {"another year", [](KsiegaSave &s, ScriptedSaveDialog &) { s.row.data = vb::Date::fromYMD(2024, 1, 2); },
         SaveStatus::PeriodClosed, "period"},
        {"document number in the year, No",
         [](KsiegaSave &s, ScriptedSaveDialog &d) {
             s.row.nrDowodu = "fv/1";
             d.duplicateAnswer = false;
         },
         SaveStatus::DuplicateDeclined, "duplicate"},
        {"document number in the year, Yes", [](KsiegaSave &s, ScriptedSaveDialog &) { s.row.nrDowodu = "FV/1"; },
         SaveStatus::Saved, "duplicate"},
        {"event longer than its column", [](KsiegaSave &s, ScriptedSaveDialog &) { s.row.opis = QString(51, u'x'); },
         SaveStatus::Refused, "refuse Pole \"[6] Zdarzenie gospodarcze\" może mieć najwyżej 50 znaków, a ma 51."},
        {"remarks longer than their column", [](KsiegaSave &s, ScriptedSaveDialog &) { s.row.uwagi = QString(60, u'x'); },
         SaveStatus::Refused, "refuse Pole \"Uwagi\" może mieć najwyżej 50 znaków, a ma 60."},
        {"partner's NIP longer than the copy's column",
         [](KsiegaSave &s, ScriptedSaveDialog &) { s.row.kontrahentNazwa = QStringLiteral("Długi NIP"); },
         SaveStatus::Refused, "refuse Pole \"[4] i [5] Kontrahent - NIP\" może mieć najwyżej 14 znaków, a ma 16."},
        {"closed period comes before the duplicate question",
         [](KsiegaSave &s, ScriptedSaveDialog &) {
             s.row.nrDowodu = "FV/1";
             s.row.data = vb::Date::fromYMD(2022, 12, 31);
         },
         SaveStatus::PeriodClosed, "period"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Exec(QStringLiteral("DELETE FROM ksiega23"));
        Books().Add(testsupport::InMonth(testsupport::LedgerRow(1, std::nullopt, QStringLiteral("FV/1")), 2023, 1));
        common::SaveCompanySetting("ZamknietyRok", 2022);
        common::SaveCompanySetting("ZamknietyMiesiac", 12);
        lidrano::Books().KsiegaNextLp = 2;
        KsiegaSave s = Sale(QStringLiteral("FV/2"), QStringLiteral("ABC"));
        ScriptedSaveDialog dialog;
        c.prepare(s, dialog);
        const auto result = Save(s, dialog);
        EXPECT_EQ(result.status, c.status);
        const QString first = dialog.log.value(0);
        EXPECT_TRUE(c.log.isEmpty() ? first.isEmpty() : first.startsWith(c.log))
            << first.toStdString();
        EXPECT_LE(dialog.log.size(), 1) << dialog.log.join(u'\n').toStdString();
        EXPECT_EQ(Count(), result.saved() ? 2 : 1);
        EXPECT_EQ(lidrano::Books().KsiegaNextLp, result.saved() ? 3 : 2);
    }
}

// The first entry of an empty year asks for its number; only a number above 0 is taken, and the
// answer stays the counter even when a later check stops the save.
TEST_F(KsiegaZapis, FirstNumberOfAnEmptyYear)
{
    AddPartner(QStringLiteral("ABC"));
    struct Case {
        const char *answer;
        std::int32_t lp;
    } cases[] = {{"57", 57}, {"", 1}, {"0", 1}, {"-3", 1}, {"abc", 1}, {" 12 ", 12}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.answer);
        Exec(QStringLiteral("DELETE FROM ksiega23"));
        lidrano::Books().KsiegaNextLp = 1;
        ScriptedSaveDialog dialog;
        dialog.firstLpAnswer = QString::fromLatin1(c.answer);
        const auto result = Save(Sale(QStringLiteral("FV/1"), QStringLiteral("ABC")), dialog);
        ASSERT_EQ(result.status, SaveStatus::Saved);
        EXPECT_EQ(dialog.log, QStringList{QStringLiteral("firstlp")});
        EXPECT_EQ(Scalar(QStringLiteral("SELECT lp FROM ksiega23")).toLong(), c.lp);
        EXPECT_EQ(lidrano::Books().KsiegaNextLp, c.lp + 1);
    }

    // Stopped by the duplicate question after the answer: the answer is the counter now.
    lidrano::Books().KsiegaNextLp = 1;
    Exec(QStringLiteral("UPDATE ksiega23 SET lp = 0"));
    ScriptedSaveDialog dialog;
    dialog.firstLpAnswer = QStringLiteral("100");
    dialog.duplicateAnswer = false;
    EXPECT_EQ(Save(Sale(QStringLiteral("FV/1"), QStringLiteral("ABC")), dialog).status,
              SaveStatus::DuplicateDeclined);
    EXPECT_EQ(lidrano::Books().KsiegaNextLp, 100);
    EXPECT_EQ(Count(), 1);
}

// Two windows, or two programs, each with a counter of its own: the number is taken inside the
// save's transaction from the counter and the highest number of the table, so no two rows share it.
TEST_F(KsiegaZapis, TwoConnectionsNeverTakeTheSameNumber)
{
    AddPartner(QStringLiteral("ABC"));
    dao::Database first = common::CompanyDb;
    dao::Database second = dao::DBEngine::Workspaces(0).OpenDatabase(path_);
    std::int32_t counterOfFirst = 5, counterOfSecond = 5;
    const auto saveThrough = [&](dao::Database &db, std::int32_t &counter, const QString &nr) {
        common::CompanyDb = db;
        lidrano::Books().KsiegaNextLp = counter;
        ScriptedSaveDialog dialog;
        const auto result = Save(Sale(nr, QStringLiteral("ABC")), dialog);
        EXPECT_EQ(result.status, SaveStatus::Saved) << dialog.log.join(u'\n').toStdString();
        counter = lidrano::Books().KsiegaNextLp;
        return result.lp;
    };
    EXPECT_EQ(saveThrough(first, counterOfFirst, QStringLiteral("A/1")), 5);
    EXPECT_EQ(saveThrough(second, counterOfSecond, QStringLiteral("B/1")), 6);   // its counter said 5
    EXPECT_EQ(saveThrough(first, counterOfFirst, QStringLiteral("A/2")), 7);     // its counter said 6
    EXPECT_EQ(saveThrough(second, counterOfSecond, QStringLiteral("B/2")), 8);
    common::CompanyDb = first;
    second.Close();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM (SELECT DISTINCT lp FROM ksiega23)")).toLong(), 4);
}

// Another program renumbered the year lower: the next entry follows the table, not this
// program's counter (no gap, no repeated number).
TEST_F(KsiegaZapis, AfterAnotherProgramRenumberedTheNumberFollowsTheTable)
{
    AddPartner(QStringLiteral("ABC"));
    for (int lp : {10, 11, 12})
        AddWpis({.lp = lp, .month = 3, .nr = QStringLiteral("FV/%1").arg(lp)});
    lidrano::Books().KsiegaNextLp = 13;
    dao::Database other = dao::DBEngine::Workspaces(0).OpenDatabase(path_);
    other.Execute(QStringLiteral("UPDATE ksiega23 SET lp = lp - 9"), dao::dbFailOnError);
    other.Close();
    ScriptedSaveDialog dialog;
    const auto result = Save(Sale(QStringLiteral("N/1"), QStringLiteral("ABC")), dialog);
    ASSERT_EQ(result.status, SaveStatus::Saved) << dialog.log.join(u'\n').toStdString();
    EXPECT_EQ(result.lp, 4);
    EXPECT_EQ(lidrano::Books().KsiegaNextLp, 5);
}

// Two users correct one entry: the one who saves second is told, nothing of theirs is stored,
// and the other's correction stays. A change only to a column this window never writes counts
// as well.
TEST_F(KsiegaZapis, ACorrectionOfAnEntryChangedElsewhereStoresNothing)
{
    AddPartner(QStringLiteral("ABC"));
    struct Case {
        const char *what;
        const char *elsewhere;   // run through a second connection between the load and the save
    } cases[] = {
        {"nobody else", nullptr},
        {"the description", "UPDATE ksiega23 SET opis_zdarzenia = 'Cudza poprawka' WHERE id = ?"},
        {"the amount", "UPDATE ksiega23 SET sprzedaz_towarow = sprzedaz_towarow + 1 WHERE id = ?"},
        {"a column the window never writes", "UPDATE ksiega23 SET skad_zapis = 1 WHERE id = ?"},
        {"the number", "UPDATE ksiega23 SET lp = 99 WHERE id = ?"},
    };
    lidrano::YearTableWriter writer(common::CompanyDb, QStringLiteral("ksiega23"), 2023);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::int32_t id = AddWpis({.lp = 3, .nr = QStringLiteral("FV/1")});
        KsiegaRow loaded;
        QByteArray stamp;
        ASSERT_TRUE(writer.ReadInto(id, loaded, nullptr, &stamp));
        if (c.elsewhere) {
            dao::Database other = dao::DBEngine::Workspaces(0).OpenDatabase(path_);
            other.Execute(QString::fromLatin1(c.elsewhere), dao::dbFailOnError, {id});
            other.Close();
        }
        const QByteArray before = writer.Stamp(id);
        KsiegaSave s = Sale(QStringLiteral("FV/1"), QStringLiteral("ABC"));
        s.editId = id;
        s.loadedStamp = stamp;
        s.row.sprzedazTowarow = Zl(777);
        s.row.ComputeTotals();
        ScriptedSaveDialog dialog;
        const auto result = Save(s, dialog);
        if (!c.elsewhere) {
            ASSERT_EQ(result.status, SaveStatus::Saved) << dialog.log.join(u'\n').toStdString();
            EXPECT_EQ(Stored(id)->sprzedazTowarow, Zl(777));
            EXPECT_EQ(s.loadedStamp, writer.Stamp(id)) << "a further correction starts from what was written";
            s.row.sprzedazTowarow = Zl(778);
            s.row.ComputeTotals();
            EXPECT_EQ(Save(s, dialog).status, SaveStatus::Saved);
        } else {
            EXPECT_EQ(result.status, SaveStatus::ChangedMeanwhile);
            ASSERT_FALSE(dialog.log.isEmpty());
            EXPECT_EQ(dialog.log.last(), QStringLiteral("refuse ") + lidrano::ChangedMeanwhileText());
            EXPECT_EQ(writer.Stamp(id), before) << "nothing stored";
            EXPECT_FALSE(common::CompanyDb.InTransaction());
        }
        Exec(QStringLiteral("DELETE FROM ksiega23"));
    }
}

// Research costs: money with grosze and above 32 767 in their column; a column that a year's
// table does not have takes only its empty value, and one declared as a whole number refuses
// grosze instead of rounding them away.
TEST_F(KsiegaZapis, ResearchCostColumn)
{
    AddPartner(QStringLiteral("ABC"));
    KsiegaSave s = Sale(QStringLiteral("FV/1"), QStringLiteral("ABC"));
    s.row.nowaKol16 = Zl(3276801);
    ScriptedSaveDialog dialog;
    const auto saved = Save(s, dialog);
    ASSERT_EQ(saved.status, SaveStatus::Saved);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT nowa_kol16 FROM ksiega23 WHERE id = ?"), {saved.id}).toCurrency(), Zl(3276801));

    dao::TableDef td = common::CompanyDb.TableDefs()[QStringLiteral("ksiega23")];
    td.Fields().Delete(QStringLiteral("NOWA_KOL16"));
    td.Fields().Append(td.CreateField(QStringLiteral("NOWA_KOL16"), dao::dbInteger));
    s.row.nrDowodu = QStringLiteral("FV/2");
    s.row.nowaKol16 = Zl(12345);
    ScriptedSaveDialog integer;
    EXPECT_EQ(Save(s, integer).status, SaveStatus::Refused);
    EXPECT_EQ(integer.log.value(0),
              QStringLiteral("refuse Pole \"[16] Wartość\" przyjmuje tylko liczby całkowite, a wpisano 123,45."));

    // A table of 2023 without the column has been changed by hand: nothing is stored into it,
    // not even an empty value, and the message names the table and the column.
    td.Fields().Delete(QStringLiteral("NOWA_KOL16"));
    for (const Currency value : {Zl(12345), Currency()}) {
        s.row.nowaKol16 = value;
        ScriptedSaveDialog missing;
        EXPECT_EQ(Save(s, missing).status, SaveStatus::Refused);
        EXPECT_TRUE(missing.log.value(0).startsWith(
            QStringLiteral("refuse Tabela ksiega23 nie ma kolumny NOWA_KOL16 (pole \"[16] Wartość\")")))
            << missing.log.value(0).toStdString();
    }
    EXPECT_EQ(Count(), 1);
}

// Before 2016 a year's table genuinely has no research-cost columns: its rows take only their
// empty values there.
TEST_F(KsiegaZapis, ResearchCostColumnBefore2016)
{
    AddPartner(QStringLiteral("ABC"));
    common::Session().TaxYear = 2015;
    common::SaveCompanySetting("ZamknietyRok", 2014);
    common::SaveCompanySetting("ZamknietyMiesiac", 12);
    ASSERT_FALSE(common::CompanyDb.TableDefs()[QStringLiteral("ksiega15")].Fields().Contains(QStringLiteral("NOWA_KOL16")));
    KsiegaSave s = Sale(QStringLiteral("FV/1"), QStringLiteral("ABC"));
    s.row.data = vb::Date::fromYMD(2015, 5, 10);
    ScriptedSaveDialog empty;
    EXPECT_EQ(Save(s, empty).status, SaveStatus::Saved) << empty.log.join(u'\n').toStdString();
    s.row.nrDowodu = QStringLiteral("FV/2");
    s.row.nowaKol16 = Zl(100);
    ScriptedSaveDialog value;
    EXPECT_EQ(Save(s, value).status, SaveStatus::Refused);
    EXPECT_EQ(value.log.value(0), QStringLiteral("refuse Tabela ksiega15 nie ma pola \"[16] Wartość\": tej wartości nie można w niej zapisać."));
    EXPECT_EQ(Count(QStringLiteral("ksiega15")), 1);
}

// A writer's rows are all stored or none: a value that its column refuses inside a transaction
// raises, and the rows written before it go with the rollback.
TEST_F(KsiegaZapis, WriterRaisesInsteadOfCuttingAndTheTransactionTakesAll)
{
    lidrano::YearTableWriter writer(common::CompanyDb, QStringLiteral("ksiega23"), 2023);
    KsiegaRow ok, tooLong;
    ok.SetDate(vb::Date::fromYMD(2023, 1, 2));
    tooLong = ok;
    tooLong.uwagi = QString(51, u'u');
    EXPECT_FALSE(writer.FitProblem(tooLong, lidrano::KsiegaColumns{KsiegaCol::Uwagi}).isEmpty());
    EXPECT_THROW(
        {
            dao::Transaction tx(common::CompanyDb);
            writer.Lock();
            writer.Insert(ok, lidrano::KsiegaEntryColumns());
            writer.Insert(tooLong, lidrano::KsiegaEntryColumns());
            tx.Commit();
        },
        vb::VbError);
    EXPECT_EQ(Count(), 0);
    EXPECT_THROW(writer.Delete(12345), vb::VbError);
}

// A database failure is told through the dialog and reported as a failure, never as a save.
TEST_F(KsiegaZapis, DatabaseFailureIsReported)
{
    AddPartner(QStringLiteral("ABC"));
    common::CompanyDb.TableDefs().Delete(QStringLiteral("ksiega23"));
    ScriptedSaveDialog dialog;
    lidrano::Books().KsiegaNextLp = 3;
    EXPECT_EQ(Save(Sale(QStringLiteral("FV/1"), QStringLiteral("ABC")), dialog).status, SaveStatus::Failed);
    ASSERT_EQ(dialog.log.size(), 1);
    EXPECT_TRUE(dialog.log[0].startsWith(QStringLiteral("failed ")));
    EXPECT_EQ(lidrano::Books().KsiegaNextLp, 3);
}

// The standard dialog asks through the dialog service with the system's own texts.
TEST_F(KsiegaZapis, StandardDialogTexts)
{
    AddPartner(QStringLiteral("ABC"));
    Books().Add(testsupport::InMonth(testsupport::LedgerRow(0, std::nullopt, QStringLiteral("FV/1")), 2023, 1));
    lidrano::Books().KsiegaNextLp = 1;
    lidrano::StandardSaveDialog dialog(QStringLiteral("frmksiegawpis"), {}, QStringLiteral("Piersze Lp."));
    forms::DialogScript::expectInputBox(QStringLiteral("3"));
    forms::DialogScript::expectMsgBox(forms::vbYes);
    EXPECT_EQ(Save(Sale(QStringLiteral("FV/1"), QStringLiteral("ABC")), dialog).lp, 3);
    const auto &shown = forms::DialogScript::shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].prompt, QStringLiteral("Podaj numer pierwszego wpisu do Księgi"));
    EXPECT_EQ(shown[0].title, QStringLiteral("Piersze Lp."));
    EXPECT_EQ(shown[0].defaultText, QStringLiteral("1"));
    EXPECT_EQ(shown[1].prompt, QStringLiteral("Prawdopodobnie taki zapis już istnieje. Czy chcesz go zaksięgować ?"));
    EXPECT_EQ(shown[1].title, QStringLiteral("Podwójny zapis"));
    EXPECT_EQ(shown[1].buttons, forms::vbYesNo);

    // A name no partner bears: the message, and the dictionary opened for the entry window with a
    // new partner started.
    std::vector<bool> opened;
    common::SetPartnerWindowOpener([&](bool startNew) { opened.push_back(startNew); });
    forms::DialogScript::expectMsgBox(forms::vbOK);
    EXPECT_EQ(Save(Sale(QStringLiteral("FV/2"), QStringLiteral("Nowa firma")), dialog).status,
              SaveStatus::PartnerNotResolved);
    EXPECT_EQ(forms::DialogScript::last().prompt, QStringLiteral("Nie znalazłem kontrahenta - Nowa firma"));
    EXPECT_EQ(common::PartnerListCaller, QStringLiteral("frmksiegawpis"));
    EXPECT_EQ(opened, std::vector<bool>{true});
}

// Codes a window never gives are refused before anything is written, with a message naming the
// field: the correction mark, the origin, the stock-take mark, the kind of turnover (the company
// has three kinds).
TEST_F(KsiegaZapis, CodesOutsideTheirListsAreRefused)
{
    AddPartner(QStringLiteral("ABC"));
    const struct {
        const char *name;
        std::function<void(KsiegaRow &)> change;
        const char *field;
    } cases[] = {
        {"correction mark 7", [](KsiegaRow &r) { r.korekta = 7; }, "Dokument korygujący"},
        {"origin 3", [](KsiegaRow &r) { r.skadZapis = 3; }, "Pochodzenie zapisu"},
        {"stock-take mark -1", [](KsiegaRow &r) { r.remanent = -1; }, "Remanent"},
        {"kind of turnover past the list", [](KsiegaRow &r) { r.grupa = 3; }, "Rodzaj obrotów"},
        {"kind of turnover -2", [](KsiegaRow &r) { r.grupa = -2; }, "Rodzaj obrotów"},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        lidrano::Books().KsiegaNextLp = 5;
        KsiegaSave s = Sale(QStringLiteral("FV/1"), QStringLiteral("ABC"));
        k.change(s.row);
        ScriptedSaveDialog dialog;
        EXPECT_EQ(Save(s, dialog).status, SaveStatus::Refused);
        ASSERT_EQ(dialog.log.size(), 1);
        EXPECT_TRUE(dialog.log[0].startsWith(QStringLiteral("refuse Pole \"%1\" ma kod").arg(QString::fromUtf8(k.field))))
            << dialog.log[0].toStdString();
        EXPECT_EQ(Count(), 0);
        EXPECT_EQ(lidrano::Books().KsiegaNextLp, 5);
    }
    // None (-1) and the last kind are taken.
    for (const std::int16_t grupa : {std::int16_t(-1), std::int16_t(2)}) {
        KsiegaSave s = Sale(QStringLiteral("FV/%1").arg(grupa), QStringLiteral("ABC"));
        s.row.grupa = grupa;
        ScriptedSaveDialog dialog;
        EXPECT_EQ(Save(s, dialog).status, SaveStatus::Saved) << dialog.log.join(u'\n').toStdString();
    }
}

// One lookup of the partner for every save: a picked partner that is gone is refused with one
// message, and its ID is cleared so that the next save looks the name up again.
TEST_F(KsiegaZapis, APickedPartnerThatIsGoneIsLookedUpByNameNextTime)
{
    const std::int32_t gone = AddPartner(QStringLiteral("ABC"));
    Exec(QStringLiteral("DELETE FROM kontrahenci WHERE id = ?"), {gone});
    const std::int32_t again = AddPartner(QStringLiteral("ABC"));
    KsiegaSave s = Sale(QStringLiteral("FV/1"), QStringLiteral("ABC"));
    s.row.kontrahentId = gone;
    ScriptedSaveDialog dialog;
    EXPECT_EQ(Save(s, dialog).status, SaveStatus::Refused);
    EXPECT_EQ(dialog.log, QStringList(QStringLiteral("refuse ") + lidrano::PartnerGoneText(QStringLiteral("ABC"))));
    EXPECT_EQ(s.row.kontrahentId, 0);
    ScriptedSaveDialog second;
    EXPECT_EQ(Save(s, second).status, SaveStatus::Saved);
    EXPECT_EQ(s.row.kontrahentId, again);
}

} // namespace
