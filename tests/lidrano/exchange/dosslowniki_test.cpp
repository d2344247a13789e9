// The DOS ledger's dictionaries taken over: Polish text of the DOS page, each entry once, all
// four tables or nothing.
#include "lidrano/exchange/dosslowniki.h"
#include "lidrano/exchange/frmimportkpirdos.h"
#include "platform/forms/dialogs.h"
#include "lidrano/registers/registers_support.h"
#include <QTemporaryDir>

namespace {

class SlownikiDos : public regtest::Registers {
protected:
    QTemporaryDir dir;
    std::optional<dao::DbfFolder> folder;

    void SetUp() override
    {
        Registers::SetUp();
        folder.emplace(dir.path(), vb::CodePage::Mazovia);
        for (const char *t : {"SLW_DOST", "SLW_ODB"}) {
            const char *name = QByteArray(t) == "SLW_DOST" ? "DOSTAWCA" : "ODBIORCA";
            folder->Create(QLatin1String(t), {{name, dao::dbText, 60}, {"ADRES", dao::dbText, 60}, {"NR_NIP", dao::dbText, 13}},
                           vb::CodePage::Mazovia);
        }
        folder->Create(QStringLiteral("slw_op_z"), {{"ZAKUP", dao::dbText, 30}}, vb::CodePage::Mazovia);
        folder->Create(QStringLiteral("slw_op_s"), {{"SPRZEDAZ", dao::dbText, 200}}, vb::CodePage::Mazovia);
        folder->Append(QStringLiteral("slw_dost"),
                       {{QStringLiteral("Hurtownia Żółw"), QStringLiteral("ul. Długa 1, 00-950 Warszawa, skrytka pocztowa 12"), "111"},
                        {QStringLiteral("Bez adresu"), vb::Null, vb::Null}});
        folder->Append(QStringLiteral("slw_odb"),
                       {{QStringLiteral("Hurtownia Żółw"), QStringLiteral("inny adres"), "111"}, {QStringLiteral("Łukasz S.A."), "", "222"}});
        folder->Append(QStringLiteral("slw_op_z"), {{QStringLiteral("Zakup towarów")}, {vb::Null}, {QStringLiteral("zakup towarów")}});
        folder->Append(QStringLiteral("slw_op_s"), {{QStringLiteral("Sprzedaż usług")}});
    }
    std::int32_t N(const QString &sql, const dao::Params &p = {}) { return vb::CLng(Scalar(sql, p)); }
};

TEST_F(SlownikiDos, TakesEachEntryOnce)
{
    const std::int32_t partners = Count(QStringLiteral("KONTRAHENCI")), zakupy = Count(QStringLiteral("RZAKUP")),
                       sprzedaz = Count(QStringLiteral("RSPRZEDAZ"));
    const lidrano::WynikSlownikowDos w = lidrano::ImportujSlownikiDos(*folder, db);
    ASSERT_TRUE(w.blad.isEmpty()) << w.blad.toStdString();
    EXPECT_EQ(w.kontrahenci, 3);
    EXPECT_EQ(w.zakupy, 1);
    EXPECT_EQ(w.sprzedaz, 1);
    EXPECT_EQ(w.pominiete, 3);
    struct Case {
        const char *sql;
        vb::Variant param;
        vb::Variant value;
    };
    const Case cases[] = {
        {"SELECT ULICA FROM KONTRAHENCI WHERE NIP = ?", "111", QStringLiteral("ul. Długa 1, 00-950 Warszawa, skrytka po")},
        {"SELECT NIP FROM KONTRAHENCI WHERE NAZWA = ?", "Bez adresu", QString()},
        {"SELECT ULICA FROM KONTRAHENCI WHERE NAZWA = ?", "Bez adresu", QString()},
        {"SELECT NAZWA FROM KONTRAHENCI WHERE NIP = ?", "222", QStringLiteral("Łukasz S.A.")},
        {"SELECT count(*) FROM RZAKUP WHERE NAZWA = ?", QStringLiteral("Zakup towarów"), 1},
        {"SELECT count(*) FROM RSPRZEDAZ WHERE NAZWA = ?", QStringLiteral("Sprzedaż usług"), 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(Scalar(QString::fromLatin1(c.sql), {c.param}), c.value);
    }
    // A second import adds nothing.
    const lidrano::WynikSlownikowDos again = lidrano::ImportujSlownikiDos(*folder, db);
    EXPECT_EQ(again.kontrahenci + again.zakupy + again.sprzedaz, 0);
    EXPECT_EQ(Count(QStringLiteral("KONTRAHENCI")), partners + 3);
    EXPECT_EQ(Count(QStringLiteral("RZAKUP")), zakupy + 1);
    EXPECT_EQ(Count(QStringLiteral("RSPRZEDAZ")), sprzedaz + 1);
}

TEST_F(SlownikiDos, AFailureAddsNothing)
{
    const std::int32_t partners = Count(QStringLiteral("KONTRAHENCI"));
    struct Case {
        const char *name;
        std::function<void()> spoil;
        const char *says;
    };
    const Case cases[] = {
        {"a name too long for its column", [&] { folder->Append(QStringLiteral("slw_op_s"), {{QString(200, u'x')}}); }, "RSPRZEDAZ.NAZWA"},
        {"a dictionary missing", [&] { QFile::remove(folder->TablePath(QStringLiteral("slw_op_s"))); }, "slw_op_s"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.spoil();
        const lidrano::WynikSlownikowDos w = lidrano::ImportujSlownikiDos(*folder, db);
        EXPECT_TRUE(w.blad.contains(QLatin1String(c.says))) << w.blad.toStdString();
        EXPECT_EQ(w.kontrahenci, 0);
        EXPECT_EQ(Count(QStringLiteral("KONTRAHENCI")), partners);
    }
}

TEST_F(SlownikiDos, TheWizardTakesAFolderAndAFile)
{
    using forms::DialogScript;
    // A company file of its own (the open one is not taken).
    const QString cel = dir.filePath(QStringLiteral("druga.db"));
    ASSERT_TRUE(QFile::copy(db.Name(), cel));
    lidrano::frmimportKPIRDos &f = lidrano::frmimportKPIRDos::Instance();
    f.Show();
    EXPECT_TRUE(f.Caption().endsWith(QStringLiteral("- krok 1 z 4")));
    f.cmddalej->Click();
    EXPECT_EQ(f.AktualnyKrok(), 2);
    DialogScript::expectMsgBox(forms::vbOK);
    f.cmddalej->Click();
    EXPECT_EQ(DialogScript::last().prompt, QStringLiteral("Nie podałeś katalogu z bazami"));
    EXPECT_EQ(DialogScript::last().title, QStringLiteral("Brak danych"));
    EXPECT_EQ(f.AktualnyKrok(), 2);
    DialogScript::expectOpenFile(folder->TablePath(QStringLiteral("slw_odb")));
    f.cmdszukaj->Click();
    EXPECT_EQ(f.KatalogZrodlowy(), dir.path() + QLatin1Char('/'));
    f.cmddalej->Click();
    EXPECT_EQ(f.AktualnyKrok(), 3);
    DialogScript::expectOpenFile(cel);
    f.cmdszukaj->Click();
    f.cmddalej->Click();
    EXPECT_EQ(f.AktualnyKrok(), 4);
    EXPECT_TRUE(f.lblstatus->Caption().startsWith(QStringLiteral("Koniec importu: kontrahenci 3"))) << f.lblstatus->Caption().toStdString();
    EXPECT_FALSE(f.cmddalej->Enabled());
    EXPECT_FALSE(f.cmdwstecz->Enabled());
    dao::Database d = dao::DBEngine::Workspaces(0).OpenDatabase(cel);
    dao::Recordset rs = d.OpenRecordset(QStringLiteral("SELECT count(*) FROM KONTRAHENCI WHERE NIP = '222'"), dao::dbOpenSnapshot);
    EXPECT_EQ(rs[0].Value().toLong(), 1);
    rs.Close();
    d.Close();
    f.cmdkoniec->Click();
}

} // namespace
