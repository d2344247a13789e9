#include "common/login.h"
#include "common/passwords.h"
#include "common/session.h"
#include "common/settings.h"
#include "common_support.h"

namespace {

using commontest::Foundation;
using commontest::WithDatabase;

QString Get(const char *app, const QString &section, const char *key, const vb::Variant &def = vb::Variant())
{
    return vb::GetSetting(QString::fromLatin1(app), section, QString::fromLatin1(key), def);
}

class Settings : public Foundation {};

TEST_F(Settings, FirstRunWritesTheLoadSectionInOrderAndOnlyOnce)
{
    EXPECT_TRUE(common::InitProgramSettingsOnFirstRun());
    const auto stored = vb::GetAllSettings(QStringLiteral("Lidrano2"), QStringLiteral("Load"));
    EXPECT_EQ(common::FirstRunLoadSettings(), stored);
    ASSERT_EQ(16, stored.size());
    EXPECT_EQ(std::make_pair(QStringLiteral("FirstLoad"), QStringLiteral("False")), stored.front());
    EXPECT_EQ(std::make_pair(QStringLiteral("SecEnabled"), QStringLiteral("False")), stored.back());
    EXPECT_EQ(QStringLiteral("9600"), Get("Lidrano2", QStringLiteral("LOAD"), "width"));   // case-blind names
    EXPECT_EQ(QStringLiteral("Courier New CE"), Get("Lidrano2", QStringLiteral("Load"), "FontLista"));

    // The second start leaves the settings the user changed alone.
    vb::SaveSetting(QStringLiteral("Lidrano2"), QStringLiteral("Load"), QStringLiteral("Width"), QStringLiteral("12000"));
    EXPECT_FALSE(common::InitProgramSettingsOnFirstRun());
    EXPECT_EQ(QStringLiteral("12000"), Get("Lidrano2", QStringLiteral("Load"), "Width"));
}

TEST_F(Settings, FirstLoadThatIsNoBooleanCountsAsFirstRun)
{
    vb::SaveSetting(QStringLiteral("Lidrano2"), QStringLiteral("Load"), QStringLiteral("FirstLoad"), QStringLiteral("tak"));
    EXPECT_TRUE(common::InitProgramSettingsOnFirstRun());
    EXPECT_EQ(QStringLiteral("False"), Get("Lidrano2", QStringLiteral("Load"), "FirstLoad"));
}

TEST_F(Settings, AdministratorGetsAllRightsAndOnlyAHashOfTheDefaultPassword)
{
    common::InitProgramSettings();
    const auto rights = vb::GetAllSettings(QStringLiteral("Lidrano2"), QStringLiteral("USER_Administrator"));
    QStringList keys;
    for (const auto &[key, value] : rights) {
        keys << key;
        EXPECT_EQ(QStringLiteral("True"), value) << key.toStdString();
    }
    EXPECT_EQ((QStringList{"Admin", "Dokumenty", "Dodatki", "Deklaracje", "Raporty", "Slowniki", "Danefirmy"}), keys);

    const QString stored = Get("Lidrano2", QStringLiteral("Secur"), "Administrator");
    EXPECT_NE(QStringLiteral("Zorb"), stored);
    EXPECT_FALSE(stored.contains(QStringLiteral("Zorb")));
    EXPECT_TRUE(stored.startsWith(QStringLiteral("$argon2id$")));
    EXPECT_TRUE(common::VerifyPassword(stored, QStringLiteral("Zorb")));
    EXPECT_TRUE(common::IsDefaultPasswordHash(stored));
    EXPECT_FALSE(common::VerifyPassword(stored, QStringLiteral("zorb")));
    // Nothing of the settings files holds the password in clear.
    for (const char *app : {"Lidrano2", "Halvik"}) {
        QFile f(vb::SettingsFilePath(QString::fromLatin1(app)));
        if (f.open(QIODevice::ReadOnly)) {
            EXPECT_FALSE(f.readAll().contains("Zorb")) << app;
        }
    }
}

TEST_F(Settings, CompanySectionComesFromTheCompanyList)
{
    common::SelectCompanySection(QString());
    EXPECT_EQ(QStringLiteral("Sld"), common::Session().CompanySection);   // no "Ld" entry

    vb::SaveSetting(QStringLiteral("Halvik"), QStringLiteral("ListaFirm"), QStringLiteral("Ld"), QStringLiteral("7"));
    vb::SaveSetting(QStringLiteral("Halvik"), QStringLiteral("ListaFirm"), QStringLiteral("VsFirma"), QStringLiteral("3"));
    common::SelectCompanySection(QString());
    EXPECT_EQ(QStringLiteral("Sld7"), common::Session().CompanySection);

    common::SetCurrentProgram(common::ProgramKind::Vostira);
    common::SelectCompanySection(QStringLiteral("Firma"));
    EXPECT_EQ(QStringLiteral("Svs3"), common::Session().CompanySection);
    common::SetCurrentProgram(common::ProgramKind::Domelta);
    common::SelectCompanySection(QStringLiteral("Firma"));
    EXPECT_EQ(QStringLiteral("Sdm"), common::Session().CompanySection);
}

TEST_F(Settings, CompanySettingsReadZeroWhenMissingAndStoreText)
{
    vb::SaveSetting(QStringLiteral("Halvik"), QStringLiteral("ListaFirm"), QStringLiteral("Ld"), QStringLiteral("4"));
    common::SelectCompanySection(QString());
    EXPECT_EQ(QStringLiteral("0"), common::GetCompanySetting(QStringLiteral("RokPodatkowy")));
    common::SaveCompanySetting(QStringLiteral("StaliKontrahenciIle"), 12);
    common::SaveCompanySetting(QStringLiteral("Ksiega"), true);
    EXPECT_EQ(QStringLiteral("12"), common::GetCompanySetting(QStringLiteral("staliKONTRAHENCIile")));
    EXPECT_EQ(QStringLiteral("True"), Get("Halvik", QStringLiteral("Sld4"), "Ksiega"));
}

class Parametr : public WithDatabase {};

TEST_F(Parametr, ReadsTheFirstRowWithNullAndMissingColumnsEmpty)
{
    Exec(QStringLiteral("CREATE TABLE tParametry (KSIEGA SHORT, baza_vostira TEXT(255), baza_domelta TEXT(255))"));
    Exec(QStringLiteral("INSERT INTO tParametry (KSIEGA, baza_vostira, baza_domelta) VALUES (1, ?, Null)"),
         {QStringLiteral("C:\\bazy\\v'1.mdb")});

    EXPECT_EQ(QStringLiteral("C:\\bazy\\v'1.mdb"), common::GetParametr(QStringLiteral("BAZA_VOSTIRA"), QString()).toString());
    EXPECT_EQ(1, common::GetParametr(QStringLiteral("ksiega"), QString()).toInt());

    const vb::Variant nullColumn = common::GetParametr(QStringLiteral("baza_domelta"), QString());
    EXPECT_EQ(vb::VarType::String, nullColumn.type());
    EXPECT_EQ(QString(), nullColumn.toString());
    const vb::Variant missing = common::GetParametr(QStringLiteral("KatalogNieMa"), QString());
    EXPECT_EQ(vb::VarType::String, missing.type());
    EXPECT_EQ(QString(), missing.toString());

    EXPECT_EQ(QStringLiteral("x"), common::GetParametr(QStringLiteral("baza_domelta"), QStringLiteral("x")).toString());
    EXPECT_EQ(QStringLiteral("x"), common::GetParametr(QStringLiteral("KatalogNieMa"), QStringLiteral("x")).toString());
    EXPECT_TRUE(common::GetParametr(QStringLiteral("KatalogNieMa")).isEmpty());
}

TEST_F(Parametr, EmptyTableGivesTheDefault)
{
    Exec(QStringLiteral("CREATE TABLE tParametry (baza_vostira TEXT(255))"));
    EXPECT_EQ(QString(), common::GetParametr(QStringLiteral("baza_vostira"), QString()).toString());
    EXPECT_EQ(QStringLiteral("d"), common::GetParametr(QStringLiteral("baza_vostira"), QStringLiteral("d")).toString());
}

TEST_F(Parametr, MissingTableRaises)
{
    EXPECT_THROW(common::GetParametr(QStringLiteral("baza_vostira"), QString()), vb::VbError);
    common::CompanyDb.Close();
    common::CompanyDb = dao::Database();
    EXPECT_THROW(common::GetParametr(QStringLiteral("baza_vostira"), QString()), vb::VbError);
}

class Passwords : public Foundation {};

TEST_F(Passwords, HashesAreSaltedAndVerify)
{
    const QString a = common::HashPassword(QStringLiteral("Hasło ąę 1"));
    const QString b = common::HashPassword(QStringLiteral("Hasło ąę 1"));
    EXPECT_NE(a, b);
    EXPECT_TRUE(common::VerifyPassword(a, QStringLiteral("Hasło ąę 1")));
    EXPECT_TRUE(common::VerifyPassword(b, QStringLiteral("Hasło ąę 1")));
    EXPECT_FALSE(common::VerifyPassword(a, QStringLiteral("Hasło ąę 2")));
    EXPECT_FALSE(common::VerifyPassword(a, QString()));
    EXPECT_FALSE(common::IsDefaultPasswordHash(a));
    EXPECT_FALSE(common::PasswordHashNeedsRehash(a));

    // Texts that are not hashes never match, even the password itself left in clear.
    EXPECT_FALSE(common::VerifyPassword(QStringLiteral("Zorb"), QStringLiteral("Zorb")));
    EXPECT_FALSE(common::VerifyPassword(QString(), QString()));
    EXPECT_FALSE(common::VerifyPassword(a.left(a.size() - 3), QStringLiteral("Hasło ąę 1")));
    EXPECT_TRUE(common::PasswordHashNeedsRehash(QStringLiteral("Zorb")));

    // A hash survives the settings store unchanged.
    vb::SaveSetting(QStringLiteral("Lidrano2"), QStringLiteral("Secur"), QStringLiteral("Jan"), a);
    EXPECT_EQ(a, vb::GetSetting(QStringLiteral("Lidrano2"), QStringLiteral("Secur"), QStringLiteral("Jan")));
}

} // namespace

namespace {

TEST_F(Settings, DomeltaFirstRunAndAChangedPasswordThatARepeatedFirstRunKeeps)
{
    common::SetCurrentProgram(common::ProgramKind::Domelta);
    struct Restore {
        ~Restore() { common::SetCurrentProgram(common::ProgramKind::Lidrano); }
    } restore;
    EXPECT_TRUE(common::InitProgramSettingsOnFirstRun());
    const auto stored = vb::GetAllSettings(QStringLiteral("Domelta"), QStringLiteral("Load"));
    EXPECT_EQ(common::FirstRunLoadSettings(), stored);
    const std::pair<const char *, const char *> expected[] = {
        {"JednoOkno", "False"}, {"Toolbar", "False"}, {"PodpKonto", "True"}, {"FontPodglad", "Arial CE"}, {"DrukujNa", "2"}};
    for (const auto &[key, value] : expected)
        EXPECT_EQ(QString::fromLatin1(value), Get("Domelta", QStringLiteral("Load"), key)) << key;
    QStringList keys;
    for (const auto &[key, value] : vb::GetAllSettings(QStringLiteral("Domelta"), QStringLiteral("USER_Administrator")))
        keys << key;
    EXPECT_EQ((QStringList{"Admin", "Pracownicy", "Place", "Obecnosci", "Deklaracje", "Raporty", "Slowniki", "Danefirmy"}), keys);
    EXPECT_TRUE(common::IsDefaultPasswordHash(Get("Domelta", QStringLiteral("Secur"), "Administrator")));

    common::ChangePassword(QStringLiteral("Administrator"), QStringLiteral("Kasa-Mocna-9"));
    // A first run repeated (FirstLoad lost, or the rights seeded again) keeps the chosen password.
    vb::SaveSetting(QStringLiteral("Domelta"), QStringLiteral("Load"), QStringLiteral("FirstLoad"), QStringLiteral("True"));
    EXPECT_TRUE(common::InitProgramSettingsOnFirstRun());
    common::InitAdminRights();
    const QString after = Get("Domelta", QStringLiteral("Secur"), "Administrator");
    EXPECT_FALSE(common::IsDefaultPasswordHash(after));
    EXPECT_TRUE(common::VerifyPassword(after, QStringLiteral("Kasa-Mocna-9")));
    EXPECT_TRUE(vb::GetAllSettings(QStringLiteral("Lidrano2"), QStringLiteral("Load")).isEmpty());
}

} // namespace
