// Opening a company and the saves over values: the company row, contractors, dictionaries and
// settings, each whole or not at all, a value too long for its column refused by its field.
#include "domelta/shell/dane.h"
#include "domelta/shell/ustawienia.h"
#include "platform/vb/error.h"
#include "shell_support.h"
#include <functional>

namespace {

using domeltatest::Domelta;

TEST_F(Domelta, OpeningRaisesTheFileAndLoadsRegistersSettingsAndDictionaries)
{
    {
        dao::Database d = dao::DBEngine::Workspaces(0).OpenDatabase(path_);
        d.Execute(QStringLiteral("INSERT INTO KPKW (RODZAJ, NR_KASY) VALUES ('KP', 0)"), dao::dbFailOnError);
        d.Execute(QStringLiteral("INSERT INTO KPKW (RODZAJ, NR_KASY) VALUES ('KW', 7)"), dao::dbFailOnError);
        d.Execute(QStringLiteral("INSERT INTO TRESC (NAZWA) VALUES ('Zaliczka')"), dao::dbFailOnError);
        d.Execute(QStringLiteral("INSERT INTO TRESC (NAZWA) VALUES ('Akonto')"), dao::dbFailOnError);
        d.Close();
    }
    open();
    EXPECT_EQ(5, value(QStringLiteral("SELECT Wersja FROM tWersja")).toLong()) << "the numbering index's step last";
    EXPECT_EQ(400u, domelta::State().CashRegisters.size());
    EXPECT_EQ(QStringLiteral("399"), domelta::State().CashRegisters[399].nazwa);
    EXPECT_EQ(QStringLiteral("05"), domelta::State().CashRegisters[5].nazwa);
    EXPECT_EQ((QStringList{"Akonto", "Zaliczka"}), domelta::State().TrescList);
    EXPECT_EQ(0, domelta::State().TwoDocsPerPage);
    EXPECT_EQ(0, value(QStringLiteral("SELECT COUNT(*) FROM KPKW WHERE NR_KASY = 0")).toLong()) << "register 1 given";
    EXPECT_EQ(1, value(QStringLiteral("SELECT COUNT(*) FROM KPKW WHERE NR_KASY = 7")).toLong());
    EXPECT_EQ(QStringLiteral("Domelta - [Kasa Sp. z o.o.]"), domelta::MainCaption(domelta::ReadCompanyName(db())));
}

TEST_F(Domelta, FilesThatAreNoCompanyLeaveNoneOpen)
{
    struct Case {
        const char *name;
        std::function<QString(Domelta &)> make;
        bool namesError;
    };
    const Case cases[] = {
        {"missing file", [](Domelta &t) { return t.file(QStringLiteral("brak")); }, false},
        {"not a database",
         [](Domelta &t) {
             const QString p = t.file(QStringLiteral("tekst"));
             QFile f(p);
             f.open(QIODevice::WriteOnly);
             f.write("to nie jest baza");
             return p;
         },
         false},
        {"a database without the version table",
         [](Domelta &t) {
             const QString p = t.file(QStringLiteral("obca"));
             dao::Database d = dao::DBEngine::Workspaces(0).CreateDatabase(p);
             d.Execute(QStringLiteral("CREATE TABLE INNA (X INTEGER)"), dao::dbFailOnError);
             d.Close();
             return p;
         },
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const domelta::OpenOutcome o = domelta::OpenCompany(QString(), c.make(*this));
        EXPECT_FALSE(o.opened);
        EXPECT_EQ(c.namesError, !o.error.isEmpty());
        EXPECT_FALSE(domelta::CompanyOpen());
    }
}

TEST_F(Domelta, CompanyRowIsSavedWholeOrRefusedByItsField)
{
    open();
    domelta::FirmaRow row;
    row.nazwa = QStringLiteral("  Kasa O'Brien  ");
    row.ulica = QStringLiteral("Długa");
    row.nip = QStringLiteral("123-456-32-18");
    domelta::SaveFirma(db(), row);
    EXPECT_EQ(QStringLiteral("  Kasa O'Brien  "), domelta::ReadFirma(db())->nazwa) << "stored as typed";

    struct Case {
        const char *field;
        std::function<void(domelta::FirmaRow &)> change;
    };
    const Case cases[] = {
        {"Ulica", [](domelta::FirmaRow &r) { r.ulica = QString(45, u'u'); }},
        {"Nr domu", [](domelta::FirmaRow &r) { r.nrDomu = QString(11, u'1'); }},
        {"Nr mieszk.", [](domelta::FirmaRow &r) { r.nrLokalu = QString(15, u'2'); }},
        {"Kod", [](domelta::FirmaRow &r) { r.kod = QStringLiteral("00-0001"); }},
        {"Nazwa", [](domelta::FirmaRow &r) { r.nazwa = QStringLiteral("   "); }},
    };
    const QString before = dump();
    for (const Case &c : cases) {
        domelta::FirmaRow bad = row;
        bad.miasto = QStringLiteral("Zmienione");   // a good change beside the bad one
        c.change(bad);
        try {
            domelta::SaveFirma(db(), bad);
            ADD_FAILURE() << c.field << " accepted";
        } catch (const domelta::FieldRefused &e) {
            EXPECT_EQ(QString::fromUtf8(c.field), e.Field());
        }
        EXPECT_EQ(before, dump()) << c.field;
    }
    db().Execute(QStringLiteral("DELETE * FROM FIRMA"), dao::dbFailOnError);
    domelta::SaveFirma(db(), row);
    EXPECT_EQ(1, value(QStringLiteral("SELECT COUNT(*) FROM FIRMA")).toLong()) << "an empty table gets its row";
}

TEST_F(Domelta, ContractorsAreAddedChangedAndDeletedByTheirOwnId)
{
    open();
    domelta::Kontrahent a;
    a.nazwa = QStringLiteral("Kowalski");
    a.nazwa1 = QStringLiteral("Jan");
    const std::int32_t ida = domelta::SaveKontrahent(db(), a);
    domelta::Kontrahent b;
    b.nazwa = QStringLiteral("Kowalski");
    const std::int32_t idb = domelta::SaveKontrahent(db(), b);
    EXPECT_NE(ida, idb);
    std::vector<domelta::Kontrahent> all = domelta::ReadKontrahenci(db());
    ASSERT_EQ(2u, all.size());
    EXPECT_EQ(QString(), all[1].nazwa1) << "equal names keep their own data";

    b.id = idb;
    b.miasto = QString(31, u'm');
    EXPECT_THROW(domelta::SaveKontrahent(db(), b), domelta::FieldRefused);
    b.miasto = QStringLiteral("Łódź");
    domelta::SaveKontrahent(db(), b);
    domelta::DeleteKontrahent(db(), ida);
    all = domelta::ReadKontrahenci(db());
    ASSERT_EQ(1u, all.size());
    EXPECT_EQ(QStringLiteral("Łódź"), all[0].miasto);
    b.id = ida;
    EXPECT_THROW(domelta::SaveKontrahent(db(), b), vb::VbError) << "a deleted contractor is not written again";
}

TEST_F(Domelta, DictionariesKeepRegistersFixedAndTakeNamesThatFit)
{
    open();
    using domelta::Slownik;
    EXPECT_EQ(Slownik::Kasy, domelta::SlownikOf(QStringLiteral("KASY")));
    EXPECT_FALSE(domelta::SlownikOf(QStringLiteral("kasy; DROP TABLE KASY")));
    EXPECT_THROW(domelta::SaveSlownikEntry(db(), Slownik::Kasy, {0, QStringLiteral("Nowa")}), domelta::FieldRefused);
    EXPECT_THROW(domelta::DeleteSlownikEntry(db(), Slownik::Kasy, 3), domelta::FieldRefused);
    EXPECT_THROW(domelta::SaveSlownikEntry(db(), Slownik::Kasy, {3, QStringLiteral("Sejf12")}), domelta::FieldRefused);
    domelta::SaveSlownikEntry(db(), Slownik::Kasy, {3, QStringLiteral("Sejf")});
    EXPECT_EQ(QStringLiteral("Sejf"), value(QStringLiteral("SELECT NAZWA FROM KASY WHERE ID = 3")).toString());

    const std::int32_t id = domelta::SaveSlownikEntry(db(), Slownik::Operacja, {0, QStringLiteral("Zwrot 'zaliczki'")});
    EXPECT_EQ(QStringLiteral("Zwrot 'zaliczki'"), domelta::ReadSlownik(db(), Slownik::Operacja).at(0).nazwa);
    EXPECT_THROW(domelta::SaveSlownikEntry(db(), Slownik::Operacja, {id, QString(51, u'x')}), domelta::FieldRefused);
    EXPECT_THROW(domelta::SaveSlownikEntry(db(), Slownik::Tresc, {0, QString()}), domelta::FieldRefused);
    domelta::DeleteSlownikEntry(db(), Slownik::Operacja, id);
    EXPECT_TRUE(domelta::ReadSlownik(db(), Slownik::Operacja).empty());
}

TEST_F(Domelta, CompanySettingsAreCheckedThenSavedTogether)
{
    open();
    struct Case {
        const char *ileKas;
        int stored;           // -1: refused
        const char *field;
    };
    const Case cases[] = {
        {"0", 1, ""}, {"", 99, ""}, {"399", 399, ""}, {"12", 12, ""},
        {"400", -1, "Ilość kas"}, {"abc", -1, "Ilość kas"}, {"-1", -1, "Ilość kas"}, {"99999999999", -1, "Ilość kas"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.ileKas);
        domelta::CompanySettings s = domelta::ReadCompanySettings(db(), 2);
        const QString before = dump();
        s.ileKas = QString::fromLatin1(c.ileKas);
        if (c.stored < 0) {
            try {
                domelta::SaveCompanySettings(db(), s);
                ADD_FAILURE() << "accepted";
            } catch (const domelta::FieldRefused &e) {
                EXPECT_EQ(QString::fromUtf8(c.field), e.Field());
            }
            EXPECT_EQ(before, dump());
        } else {
            domelta::SaveCompanySettings(db(), s);
            EXPECT_EQ(c.stored, value(QStringLiteral("SELECT IleKas FROM tWersja")).toLong());
        }
    }

    domelta::CompanySettings s = domelta::ReadCompanySettings(db(), 2);
    s.nr[0] = QStringLiteral("15");
    s.rnr1 = QStringLiteral("KA");
    s.dwaNaStr = true;
    domelta::SaveCompanySettings(db(), s);
    EXPECT_EQ(15, value(QStringLiteral("SELECT NR_KP FROM KASY WHERE ID = 2")).toLong());
    EXPECT_EQ(15, domelta::State().CashRegisters[2].nrKp);
    EXPECT_EQ(1, domelta::State().TwoDocsPerPage);
    EXPECT_EQ(QStringLiteral("15"), domelta::ReadCompanySettings(db(), 2).nr[0]);

    // A bad next number refuses the whole save: the texts typed beside it are not written.
    s.rnr1 = QStringLiteral("XY");
    s.nr[1] = QStringLiteral("0");
    EXPECT_THROW(domelta::SaveCompanySettings(db(), s), domelta::FieldRefused);
    EXPECT_EQ(QStringLiteral("KA"), value(QStringLiteral("SELECT RNr1 FROM tWersja")).toString());
    s.nr[1] = QStringLiteral("3");
    s.rnr1 = QStringLiteral("ZADLUGI");
    EXPECT_THROW(domelta::SaveCompanySettings(db(), s), domelta::FieldRefused);
}

TEST_F(Domelta, ProgramSettingsReachTheStateAndTheSettingsFile)
{
    domelta::ProgramSettings p;
    p.drukujNa = 1;
    p.fontDruk = QStringLiteral("Arial CE");
    p.marginLeft = QStringLiteral("5");
    p.podpKonto = false;
    domelta::SaveProgramSettings(p);
    EXPECT_FALSE(domelta::State().SuggestAccount);
    EXPECT_EQ(1, common::print::Session().WydrukCel);
    EXPECT_EQ(5, common::print::Session().MarginesDruku[0]);
    EXPECT_EQ(QStringLiteral("False"), vb::GetSetting(QStringLiteral("Domelta"), QStringLiteral("Load"), QStringLiteral("PodpKonto")));
    p.marginTop = QStringLiteral("dużo");
    EXPECT_THROW(domelta::SaveProgramSettings(p), domelta::FieldRefused);
}

} // namespace
