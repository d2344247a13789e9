// The import from the older Windows ledger's company database: tables replaced whole in one
// transaction, partner links mapped to the partner rows written, nothing changed by a failure.
#include "lidrano/exchange/importwin.h"
#include "common/companydata.h"
#include "common/importfirmy.h"
#include "lidrano/exchange/frmimportkpirwin.h"
#include "platform/forms/dialogs.h"
#include "lidrano/registers/registers_support.h"
#include <QTemporaryDir>
#include <sqlite3.h>
#include "platform/dao/sqlfunctions.h"

namespace {

class ImportWin : public regtest::Registers {
protected:
    QTemporaryDir dir;
    QString zrodlo;

    void SetUp() override
    {
        Registers::SetUp();
        // The older company file: the company's own tables, and the one ledger table of the
        // older version.
        zrodlo = dir.filePath(QStringLiteral("Lidrano 1'0.mdb"));
        ASSERT_TRUE(QFile::copy(db.Name(), zrodlo));
        dao::Database src = dao::DBEngine::Workspaces(0).OpenDatabase(zrodlo);
        src.Execute(QStringLiteral("DELETE * FROM KONTRAHENCI"));
        src.Execute(QStringLiteral("INSERT INTO KONTRAHENCI (ID, NAZWA, NIP) VALUES (5, 'Stary Dostawca', '111')"));
        src.Execute(QStringLiteral("INSERT INTO KONTRAHENCI (ID, NAZWA, NIP) VALUES (9, 'Drugi', '222')"));
        src.Execute(QStringLiteral("UPDATE FIRMA SET NAZWA = 'Firma z Lidrano 1.0'"));
        QStringList cols;
        for (const QString &c : lidrano::KolumnyKsiegiWin()) {
            static const QStringList texts = {"Nr_dowodu", "kontrahent_nazwa", "kontrahent_nazwa1", "kontrahent_ulica",
                                              "kontrahent_kod", "kontrahent_miasto", "kontrahent_nip", "opis_zdarzenia", "uwagi"};
            const QString type = texts.contains(c) ? QStringLiteral("TEXT(100)")
                               : c == QLatin1String("data_zdarzenia") ? QStringLiteral("DATETIME")
                               : c.startsWith(QLatin1String("sprzedaz")) || c.startsWith(QLatin1String("zakup_")) ||
                                         c.startsWith(QLatin1String("koszty")) || c == QLatin1String("reprezentacja") ||
                                         c == QLatin1String("wynagrodzenia") || c == QLatin1String("pozostale_wydatki") ||
                                         c == QLatin1String("kol_16")
                                   ? QStringLiteral("CURRENCY")
                                   : QStringLiteral("LONG");
            cols << c + QLatin1Char(' ') + type;
        }
        src.Execute(QStringLiteral("CREATE TABLE KSIEGA99 (ID COUNTER, %1)").arg(cols.join(u',')));
        src.Close();
        Ksiega(1, "FV 1/23", 9, "100");
        Ksiega(2, "FV 2/23", 5, "50");
        Ksiega(3, "FV 3/23", 77, "10");
        testsupport::Books(db).Add(testsupport::InMonth(testsupport::LedgerRow(1, std::nullopt, QStringLiteral("STARY")), 2023, 1));
    }

    void Ksiega(int lp, const char *nr, int partner, const char *kwota, int rok = 2023, const QString &nazwa = {})
    {
        // The older version's own table, which no writer of this one knows: its own statement.
        dao::Database src = dao::DBEngine::Workspaces(0).OpenDatabase(zrodlo);
        src.Execute(QStringLiteral("INSERT INTO KSIEGA99 (MIesiac, Rok, Zakup, Lp, data_zdarzenia, Nr_dowodu, kontrahent_id, "
                                   "kontrahent_nazwa, sprzedaz_towarow, sprzedaz_razem, korekta, Grupa) "
                                   "VALUES (2, ?, 0, ?, ?, ?, ?, ?, ?, ?, 0, 0)"),
                    dao::dbFailOnError,
                    {rok, lp, regtest::D(rok, 2, lp), QString::fromLatin1(nr), partner, nazwa.isEmpty() ? QStringLiteral("x") : nazwa,
                     regtest::Cur(kwota), regtest::Cur(kwota)});
        src.Close();
    }
    QString Firma() { return Scalar(QStringLiteral("SELECT NAZWA FROM FIRMA")).toString(); }
    vb::Variant PartnerOf(const char *nr)
    {
        return Scalar(QStringLiteral("SELECT k.NAZWA FROM KSIEGA23 AS s LEFT JOIN KONTRAHENCI AS k ON s.KONTRAHENT_ID = k.ID "
                                     "WHERE s.NR_DOWODU = ?"),
                      {QString::fromLatin1(nr)});
    }
};

TEST_F(ImportWin, ReplacesTheChosenTablesAndMapsThePartners)
{
    const QString before = common::Company().name;
    const std::int32_t firstNew = vb::CLng(vb::Nz(Scalar(QStringLiteral("SELECT Max(ID) FROM KONTRAHENCI")), 0)) + 1;
    const lidrano::WynikImportuWin w = lidrano::ImportujZBazyWin(db, QStringLiteral(" ") + zrodlo + QStringLiteral(" "), {true, true, true});
    ASSERT_TRUE(w.zapisany) << w.komunikat.toStdString();
    EXPECT_EQ(w.komunikat, QStringLiteral("Import zakończono pomyślnie"));
    EXPECT_EQ(Firma(), QStringLiteral("Firma z Lidrano 1.0"));
    EXPECT_NE(before, common::Company().name);
    EXPECT_EQ(common::Company().name, QStringLiteral("Firma z Lidrano 1.0")) << "the company is named by the imported data";
    EXPECT_EQ(Count(QStringLiteral("KONTRAHENCI")), 2);
    // New keys: the partners take no key of the company's rows that may still name an old one.
    EXPECT_EQ(vb::CLng(Scalar(QStringLiteral("SELECT Min(ID) FROM KONTRAHENCI"))), firstNew);
    EXPECT_EQ(Count(QStringLiteral("KSIEGA23")), 3);   // the year's earlier rows replaced
    struct Case {
        const char *nr;
        vb::Variant partner;
    };
    const Case cases[] = {{"FV 1/23", "Drugi"}, {"FV 2/23", "Stary Dostawca"}, {"FV 3/23", vb::Null}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.nr);
        EXPECT_EQ(PartnerOf(c.nr), c.partner);
    }
    EXPECT_EQ(Scalar(QStringLiteral("SELECT SPRZEDAZ_RAZEM FROM KSIEGA23 WHERE LP = 2")), vb::Variant(regtest::Cur("50")));
}

TEST_F(ImportWin, WithoutTheDictionariesAPartnerIsFoundByName)
{
    const std::int32_t own = AddPartner(QStringLiteral("Drugi"));
    const lidrano::WynikImportuWin w = lidrano::ImportujZBazyWin(db, zrodlo, {false, true, false});
    ASSERT_TRUE(w.zapisany) << w.komunikat.toStdString();
    EXPECT_EQ(vb::CLng(Scalar(QStringLiteral("SELECT KONTRAHENT_ID FROM KSIEGA23 WHERE NR_DOWODU = 'FV 1/23'"))), own);
    // A partner the company does not know is no partner, not another's key.
    EXPECT_EQ(vb::CLng(Scalar(QStringLiteral("SELECT KONTRAHENT_ID FROM KSIEGA23 WHERE NR_DOWODU = 'FV 2/23'"))), 0);
}

TEST_F(ImportWin, AFailureLeavesTheCompanyAsItWas)
{
    const QString firma = Firma();
    const std::int32_t partners = Count(QStringLiteral("KONTRAHENCI"));
    struct Case {
        const char *name;
        std::function<void()> spoil;
        const char *says;
    };
    const Case cases[] = {
        {"a row of a year the company has no ledger of", [&] { Ksiega(4, "FV 4/95", 0, "1", 1995); }, "roku 1995"},
        {"a text too long for its column", [&] { Ksiega(5, "FV 5/23", 0, "1", 2023, QString(80, u'x')); }, "kolumna KONTRAHENT_NAZWA: tekst ma 80"},
        {"a table the file lacks", [&] {
             dao::Database src = dao::DBEngine::Workspaces(0).OpenDatabase(zrodlo);
             src.Execute(QStringLiteral("DROP TABLE WSPOLNICY"));
             src.Close();
         }, "WSPOLNICY"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString copy = dir.filePath(QStringLiteral("kopia.mdb"));
        QFile::remove(copy);
        ASSERT_TRUE(QFile::copy(zrodlo, copy));
        c.spoil();
        const lidrano::WynikImportuWin w = lidrano::ImportujZBazyWin(db, zrodlo, {true, true, true});
        EXPECT_FALSE(w.zapisany);
        EXPECT_TRUE(w.komunikat.startsWith(QStringLiteral("Import nie został wykonany"))) << w.komunikat.toStdString();
        EXPECT_TRUE(w.komunikat.contains(QLatin1String(c.says))) << w.komunikat.toStdString();
        EXPECT_EQ(Firma(), firma);
        EXPECT_EQ(Count(QStringLiteral("KONTRAHENCI")), partners);
        EXPECT_EQ(Count(QStringLiteral("KSIEGA23")), 1);
        QFile::remove(zrodlo);
        ASSERT_TRUE(QFile::copy(copy, zrodlo));
    }
    // The company's own file under another name is refused.
    const QString link = dir.filePath(QStringLiteral("skrot.mdb"));
    ASSERT_TRUE(QFile::link(db.Name(), link));
    EXPECT_EQ(lidrano::ImportujZBazyWin(db, link, {true, false, false}).komunikat,
              QStringLiteral("Nie można importować z tej samej firmy"));
}

// A statement on the older file as another program would write it: SQLite takes any value in
// any column, which no writer of this program stores.
void rawStatement(const QString &file, const QString &sql)
{
    sqlite3 *raw = nullptr;
    ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &raw), SQLITE_OK);
    dao::sqlfn::registerAll(raw);
    char *error = nullptr;
    EXPECT_EQ(sqlite3_exec(raw, sql.toUtf8().constData(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(raw);
}

TEST_F(ImportWin, AValueThatIsNotOneOfItsColumnStopsTheImportNamingItsRow)
{
    const QString firma = Firma();
    struct Case {
        const char *name, *statement, *says;
    };
    const Case cases[] = {
        {"a month in words", "UPDATE KSIEGA99 SET MIesiac = 'marzec' WHERE Lp = 2", "'marzec' nie jest liczbą całkowitą"},
        {"a month past December", "UPDATE KSIEGA99 SET MIesiac = 13 WHERE Lp = 2", "13 nie jest numerem miesiąca"},
        {"a negative entry number", "UPDATE KSIEGA99 SET Lp = -5 WHERE Lp = 2", "numer zapisu -5 jest ujemny"},
        {"a date in words", "UPDATE KSIEGA99 SET data_zdarzenia = 'wczoraj' WHERE Lp = 2", "'wczoraj' nie jest datą"},
        {"an amount past any range", "UPDATE KSIEGA99 SET sprzedaz_towarow = 1e400 WHERE Lp = 2", "nie jest kwotą"},
        {"a year in words", "UPDATE KSIEGA99 SET Rok = 'dwa tysiące' WHERE Lp = 2",
         "kolumna Rok: wartość 'dwa tysiące' nie jest liczbą całkowitą"},
        {"a year past any", "UPDATE KSIEGA99 SET Rok = 99999 WHERE Lp = 2", "kolumna Rok: wartość 99999 jest poza zakresem"},
        {"a partner mark in words", "UPDATE KONTRAHENCI SET STALY = 'tak' WHERE ID = 9", "nie jest wartością logiczną"},
    };
    const QString copy = dir.filePath(QStringLiteral("kopia.mdb"));
    ASSERT_TRUE(QFile::copy(zrodlo, copy));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(zrodlo);
        ASSERT_TRUE(QFile::copy(copy, zrodlo));
        rawStatement(zrodlo, QString::fromUtf8(c.statement));
        const lidrano::WynikImportuWin w = lidrano::ImportujZBazyWin(db, zrodlo, {true, true, true});
        EXPECT_FALSE(w.zapisany);
        EXPECT_NE(w.komunikat, QStringLiteral("Import zakończono pomyślnie"));
        EXPECT_TRUE(w.komunikat.contains(QString::fromUtf8(c.says))) << w.komunikat.toStdString();
        if (QByteArray(c.statement).contains("KSIEGA99")) {
            EXPECT_TRUE(w.komunikat.contains(QStringLiteral("Tabela KSIEGA99, wiersz 2 (ID 2), kolumna"))) << w.komunikat.toStdString();
        }
        // Nothing of it written.
        EXPECT_EQ(Firma(), firma);
        EXPECT_EQ(Count(QStringLiteral("KSIEGA23")), 1);
        EXPECT_EQ(vb::CLng(Scalar(QStringLiteral("SELECT Min(MIESIAC) FROM KSIEGA23"))), 1);
    }
}

// The peak resident memory of this process from now on, the kernel's high-water mark set back
// to what it holds now; and how far it grew since.
void resetHighWaterMark()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

qint64 memoryOfStatus(const char *key)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(qsizetype(qstrlen(key))).trimmed().split(' ').value(0).toLongLong() * 1024;
    return -1;
}

// A text longer than its column, of any length, is refused naming its cell before it is read
// whole: a 100 MB one once took 552 MB (and ended in std::bad_alloc under a 450 MB limit).
TEST_F(ImportWin, AHugeTextIsRefusedNamingItsCellUnread)
{
    const QString firma = Firma();
    struct Case {
        const char *name, *statement, *says;
        bool measured;
    };
    const Case cases[] = {
        {"100 MB in a ledger row", "PRAGMA ignore_check_constraints = 1; UPDATE KSIEGA99 SET opis_zdarzenia = printf('%.*c', 100000000, 'x') WHERE Lp = 2",
         "Tabela KSIEGA99, wiersz 2 (ID 2), kolumna OPIS_ZDARZENIA: tekst ma 100000000 znaków, a kolumna mieści 50.", true},
        {"a partner's name of 2 million characters ł", "PRAGMA ignore_check_constraints = 1; UPDATE KONTRAHENCI SET NAZWA = printf('%.*c', 2000000, 'ł') WHERE ID = 9",
         "Tabela KONTRAHENCI, wiersz 2 (ID 9), kolumna NAZWA: tekst ma 2000000 znaków, a kolumna mieści", false},
    };
    const QString copy = dir.filePath(QStringLiteral("kopia.mdb"));
    ASSERT_TRUE(QFile::copy(zrodlo, copy));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(zrodlo);
        ASSERT_TRUE(QFile::copy(copy, zrodlo));
        rawStatement(zrodlo, QString::fromUtf8(c.statement));
        resetHighWaterMark();
        const qint64 before = memoryOfStatus("VmRSS:");
        const lidrano::WynikImportuWin w = lidrano::ImportujZBazyWin(db, zrodlo, {true, true, true});
        const qint64 growth = memoryOfStatus("VmHWM:") - before;
        EXPECT_FALSE(w.zapisany);
        EXPECT_TRUE(w.komunikat.startsWith(QStringLiteral("Import nie został wykonany"))) << w.komunikat.toStdString();
        EXPECT_TRUE(w.komunikat.contains(QString::fromUtf8(c.says))) << w.komunikat.toStdString();
        if (c.measured) {
            EXPECT_LT(growth, qint64(64) << 20) << growth / (1 << 20) << " MB";
            RecordProperty("peak_growth_mb", std::to_string(growth >> 20));
        }
        EXPECT_EQ(Firma(), firma);
        EXPECT_EQ(Count(QStringLiteral("KSIEGA23")), 1);
    }
}

TEST_F(ImportWin, TheWindowChecksAsksAndImports)
{
    using forms::DialogScript;
    lidrano::frmImportKPiRWin &f = lidrano::frmImportKPiRWin::Instance();
    f.Show();
    EXPECT_EQ(f.cmdOK->Caption(), QStringLiteral("&OK"));
    // A cancelled file dialog keeps the typed path; a chosen file replaces it.
    f.txtPlik->SetText(QStringLiteral("wpisana"));
    DialogScript::expectOpenFile(QString());
    f.cmdSzukaj->Click();
    EXPECT_EQ(f.txtPlik->Text(), QStringLiteral("wpisana"));
    DialogScript::expectOpenFile(zrodlo);
    f.cmdSzukaj->Click();
    EXPECT_EQ(f.txtPlik->Text(), zrodlo);

    struct Case {
        QString path;
        int answer;            // to the question; 0: none asked
        QString told;
    };
    const Case cases[] = {
        {QStringLiteral("  "), 0, QStringLiteral("Plik:  - nie istnieje")},
        {db.Name(), 0, QStringLiteral("Nie można importować z tej samej firmy")},
        {zrodlo, forms::vbNo, QString()},
        {QStringLiteral(" ") + zrodlo, forms::vbYes, QStringLiteral("Import zakończono pomyślnie")},
    };
    f.chkImport[0]->SetValue(forms::vbChecked);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        DialogScript::reset();
        f.txtPlik->SetText(c.path);
        if (c.answer)
            DialogScript::expectMsgBox(c.answer);
        if (!c.told.isEmpty())
            DialogScript::expectMsgBox(forms::vbOK);
        f.cmdOK->Click();
        EXPECT_EQ(DialogScript::pending(), 0);
        if (c.answer) {
            EXPECT_EQ(DialogScript::shown().at(0).prompt, common::PytanieImportu());
            EXPECT_EQ(DialogScript::shown().at(0).title, QStringLiteral("Uwaga"));
        }
        if (!c.told.isEmpty()) {
            EXPECT_EQ(DialogScript::last().prompt, c.told);
        }
    }
    EXPECT_EQ(Firma(), QStringLiteral("Firma z Lidrano 1.0"));
    EXPECT_FALSE(f.IsLoaded());   // closed after the import
}

} // namespace
