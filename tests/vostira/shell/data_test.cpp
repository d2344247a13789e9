// The saves of the company data, the contractors and the settings, as functions over values:
// each is stored whole or not at all, and a value that does not fit names its field.
#include "shell_support.h"
#include "common/print/session.h"
#include "platform/registry/registry.h"
#include "vostira/shell/firma.h"
#include "vostira/shell/kontrahenci.h"
#include "vostira/shell/ustawienia.h"

namespace {

using vostiratest::Vostira;

vostira::FirmaRow sampleFirma()
{
    vostira::FirmaRow r;
    r.nazwa = QStringLiteral("  Żuraw i Syn  ");
    r.miasto = QStringLiteral("Łódź");
    r.kod = QStringLiteral("90-001");
    r.typIdentZus = 1;
    r.typIdentPod = 0;
    r.identZus = QStringLiteral("12345678901");
    for (int n = 1; n <= 3; ++n) {
        r.accounts[std::size_t(n)].bank = QStringLiteral("Bank %1").arg(n);
        r.accounts[std::size_t(n)].konto = QStringLiteral("00 1111 %1").arg(n);
        r.accounts[std::size_t(n)].stan = vb::Currency::fromRaw(n * 1000000);
    }
    return r;
}

TEST_F(Vostira, CompanyDataSavedFirstAddTheRowThenChangeIt)
{
    open();
    vostira::FirmaRow r = sampleFirma();
    r.accounts[25] = {QStringLiteral("Bank 25"), QStringLiteral("25 2525"), vb::Currency::fromRaw(250000)};
    vostira::SaveFirma(db(), r, 25);
    EXPECT_EQ(1, value(QStringLiteral("SELECT COUNT(*) FROM FIRMA")).toLong());
    std::optional<vostira::FirmaRow> back = vostira::ReadFirma(db());
    ASSERT_TRUE(back);
    EXPECT_EQ(r.nazwa, back->nazwa) << "stored as typed";
    EXPECT_EQ(std::int16_t(1), back->typIdentZus);
    EXPECT_EQ(QStringLiteral("Bank 3"), back->accounts[3].bank);
    EXPECT_EQ(3000000, back->accounts[3].stan.raw());
    EXPECT_EQ(QStringLiteral("Bank 25"), back->accounts[25].bank);
    EXPECT_EQ(QStringLiteral("nazwa banku"), back->accounts[12].bank) << "slots not shown keep their defaults";
    EXPECT_EQ(QStringLiteral("numer konta"), back->accounts[40].konto);

    // A second save with slot 12 shown changes slot 12 and leaves slot 25 alone.
    back->accounts[12].bank = QStringLiteral("Bank 12");
    back->accounts[25].bank = QStringLiteral("nie zapisany");
    back->nazwa = QStringLiteral("Żuraw");
    vostira::SaveFirma(db(), *back, 12);
    const std::optional<vostira::FirmaRow> again = vostira::ReadFirma(db());
    EXPECT_EQ(1, value(QStringLiteral("SELECT COUNT(*) FROM FIRMA")).toLong());
    EXPECT_EQ(QStringLiteral("Żuraw"), again->nazwa);
    EXPECT_EQ(QStringLiteral("Bank 12"), again->accounts[12].bank);
    EXPECT_EQ(QStringLiteral("Bank 25"), again->accounts[25].bank);
}

TEST_F(Vostira, CompanyValueThatDoesNotFitIsRefusedByItsFieldAndNothingIsWritten)
{
    open();
    vostira::SaveFirma(db(), sampleFirma(), 11);
    const QString before = vostiratest::DumpFile(path_);
    struct Case {
        const char *field;
        std::function<void(vostira::FirmaRow &)> change;
        int slot;
    };
    const Case cases[] = {
        {"Nazwa", [](vostira::FirmaRow &r) { r.nazwa = QString(51, u'x'); }, 0},
        {"Kod", [](vostira::FirmaRow &r) { r.kod = QStringLiteral("90-0011"); }, 0},
        {"Identyfikator ZUS", [](vostira::FirmaRow &r) { r.identZus = QString(15, u'1'); }, 0},
        {"Nazwa banku 3", [](vostira::FirmaRow &r) { r.accounts[3].bank = QString(51, u'b'); }, 0},
        {"Konto 25", [](vostira::FirmaRow &r) { r.accounts[25].konto = QString(41, u'9'); }, 25},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.field);
        vostira::FirmaRow r = sampleFirma();
        r.miasto = QStringLiteral("zmienione");
        c.change(r);
        try {
            vostira::SaveFirma(db(), r, c.slot);
            ADD_FAILURE() << "saved";
        } catch (const vostira::FieldRefused &e) {
            EXPECT_EQ(QString::fromUtf8(c.field), e.Field());
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.field)));
        }
        EXPECT_EQ(before, vostiratest::DumpFile(path_));
    }
}

TEST_F(Vostira, ContractorsAreListedByNameAndEachKeepsItsOwnData)
{
    open();
    const QStringList names = {QStringLiteral("Łukasz"), QStringLiteral("Lech"), QStringLiteral("Adam"),
                               QStringLiteral("Lech"), QStringLiteral("Zofia")};
    std::vector<std::int32_t> ids;
    for (const QString &n : names) {
        vostira::Kontrahent k;
        k.nazwa = n;
        k.bank = QStringLiteral("Bank ") + n;
        k.konto = QStringLiteral("konto %1").arg(ids.size());
        ids.push_back(vostira::SaveKontrahent(db(), k));
    }
    std::vector<vostira::KontrahentName> list = vostira::ListKontrahenci(db());
    QStringList listed;
    for (const auto &k : list)
        listed << k.nazwa;
    EXPECT_EQ((QStringList{"Adam", "Lech", "Lech", "Łukasz", "Zofia"}), listed);
    EXPECT_NE(list[1].id, list[2].id) << "two contractors of one name are two rows";

    // Delete one in the middle; every other one still reads, changes and deletes as itself.
    vostira::DeleteKontrahent(db(), ids[1]);
    for (std::size_t i : {std::size_t(0), std::size_t(2), std::size_t(3), std::size_t(4)}) {
        std::optional<vostira::Kontrahent> k = vostira::ReadKontrahent(db(), ids[i]);
        ASSERT_TRUE(k);
        EXPECT_EQ(QStringLiteral("konto %1").arg(i), k->konto);
        k->nazwa1 = QStringLiteral("cd %1").arg(i);
        EXPECT_EQ(ids[i], vostira::SaveKontrahent(db(), *k));
    }
    EXPECT_EQ(QStringLiteral("cd 3"), vostira::ReadKontrahent(db(), ids[3])->nazwa1);
    EXPECT_FALSE(vostira::ReadKontrahent(db(), ids[1]));
    EXPECT_EQ(4u, vostira::ListKontrahenci(db()).size());

    // A contractor deleted meanwhile is not written back as a new row.
    vostira::Kontrahent gone;
    gone.id = ids[1];
    gone.nazwa = QStringLiteral("Lech");
    EXPECT_THROW(vostira::SaveKontrahent(db(), gone), vb::VbError);
    EXPECT_EQ(4u, vostira::ListKontrahenci(db()).size());

    vostira::Kontrahent tooLong;
    tooLong.nazwa = QStringLiteral("Nowy");
    tooLong.miasto = QString(31, u'm');
    EXPECT_THROW(vostira::SaveKontrahent(db(), tooLong), vostira::FieldRefused);
    EXPECT_EQ(4u, vostira::ListKontrahenci(db()).size());
}

TEST_F(Vostira, FirstStartSettingsAndANewCompanyShowTheirDefaults)
{
    vostira::LoadProgramSettings();
    open();
    const vostira::SettingsValue v = vostira::ReadSettings(db());
    EXPECT_EQ(QStringLiteral("Arial CE"), v.fontPodglad);
    EXPECT_EQ(QStringLiteral("Arial CE"), v.fontDruk);
    EXPECT_EQ(QStringLiteral("Courier New CE"), v.fontLista);
    EXPECT_EQ(QStringLiteral("0"), v.margLewy);
    EXPECT_EQ(QStringLiteral("0"), v.margGorny);
    EXPECT_EQ(QStringLiteral("15-03-2024"), v.dataDzis);
    EXPECT_EQ(0, v.amountFormat);
    EXPECT_TRUE(v.data);
    EXPECT_TRUE(v.czteryOdcinki);
    EXPECT_FALSE(v.wstawiany || v.nowe || v.czteryNaStronie || v.szary || v.eliksir);
    EXPECT_EQ(QStringLiteral("Przelew.pli"), vostira::ElixirFileName());
    EXPECT_EQ(QStringLiteral("1"), vb::GetSetting(QStringLiteral("Vostira"), QStringLiteral("Load"), QStringLiteral("DrukDaty")));
}

TEST_F(Vostira, ProgramFontsTakeTheirCeNames)
{
    struct Case {
        const char *stored, *loaded;
    };
    const Case cases[] = {{"Arial", "Arial CE"}, {"Times New Roman", "Times New Roman CE"}, {"arial", "arial"},
                          {"Verdana", "Verdana"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored);
        vb::SaveSetting(QStringLiteral("Vostira"), QStringLiteral("Load"), QStringLiteral("NazwaFontuPrinter"),
                        QString::fromLatin1(c.stored));
        vb::SaveSetting(QStringLiteral("vostira"), QStringLiteral("Load"), QStringLiteral("NazwaFontuScreen"),
                        QStringLiteral("Arial"));
        vostira::LoadProgramSettings();
        EXPECT_EQ(QString::fromLatin1(c.loaded), common::print::Session().FontDruk);
        EXPECT_EQ(QStringLiteral("Arial CE"), common::print::Session().FontPodglad);
    }
}

TEST_F(Vostira, SettingsAreSavedWholeIntoTheCompanyTheProgramAndMemory)
{
    vostira::LoadProgramSettings();
    open();
    vostira::SettingsValue v = vostira::ReadSettings(db());
    v.drukujNa = 1;
    v.fontDruk = QStringLiteral("Arial");
    v.fontLista = QStringLiteral("Arial");
    v.margLewy = QStringLiteral("10");
    v.margGorny = QStringLiteral(" 3 ");
    v.dataDzis = QStringLiteral("02-01-2024");
    v.amountFormat = 2;
    v.eliksir = true;
    v.szary = true;
    vostira::SaveSettings(db(), v);
    EXPECT_EQ(-1, value(QStringLiteral("SELECT Eliksir FROM Ustawienia")).toLong());
    EXPECT_TRUE(value(QStringLiteral("SELECT Szary FROM Ustawienia")).toBool());
    EXPECT_EQ(10, value(QStringLiteral("SELECT MargLewy FROM Ustawienia2")).toLong());
    EXPECT_EQ(3, value(QStringLiteral("SELECT MargPrawy FROM Ustawienia2")).toLong());
    const auto setting = [](const char *key) {
        return vb::GetSetting(QStringLiteral("Vostira"), QStringLiteral("Load"), QString::fromLatin1(key));
    };
    EXPECT_EQ(QStringLiteral("Arial CE"), setting("NazwaFontuPrinter"));
    EXPECT_EQ(QStringLiteral("Arial"), setting("NazwaFontuLista"));
    EXPECT_EQ(QStringLiteral("1"), setting("Eliksir"));
    EXPECT_EQ(QStringLiteral("2"), setting("DrukZlGr"));
    EXPECT_EQ(QStringLiteral("1"), setting("DrukujNa"));
    EXPECT_EQ(1, common::print::Session().WydrukCel);
    EXPECT_EQ((std::array<std::int32_t, 2>{10, 3}), common::print::Session().MarginesDruku);
    EXPECT_EQ(1, vostira::State().Flags.EliksirFlag);
    EXPECT_EQ(1, vostira::State().Flags.GreyPrintFlag);
    EXPECT_EQ(vb::Date::fromYMD(2024, 1, 2), common::WorkDate);

    // Opening the company again puts the working date back to today and reads the same flags.
    vostira::CloseCompany();
    open();
    EXPECT_EQ(vb::Today(), common::WorkDate);
    EXPECT_EQ(1, vostira::State().Flags.EliksirFlag);
    EXPECT_EQ((std::array<std::int32_t, 2>{10, 3}), common::print::Session().MarginesDruku);
}

TEST_F(Vostira, SettingThatDoesNotFitIsRefusedByItsFieldAndNothingIsWritten)
{
    vostira::LoadProgramSettings();
    open();
    const QString before = vostiratest::DumpFile(path_);
    const QString settingsBefore = vb::GetSetting(QStringLiteral("Vostira"), QStringLiteral("Load"), QStringLiteral("DrukZlGr"));
    struct Case {
        const char *field;
        std::function<void(vostira::SettingsValue &)> change;
    };
    const Case cases[] = {
        {"Lewy", [](vostira::SettingsValue &v) { v.margLewy = QStringLiteral("abc"); }},
        {"Lewy", [](vostira::SettingsValue &v) { v.margLewy = QStringLiteral("40000"); }},
        {"Górny", [](vostira::SettingsValue &v) { v.margGorny = QStringLiteral("-1"); }},
        {"Górny", [](vostira::SettingsValue &v) { v.margGorny = QStringLiteral("2,5"); }},
        {"Data \"Dziś\"", [](vostira::SettingsValue &v) { v.dataDzis = QStringLiteral("31-02-2024"); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.field);
        vostira::SettingsValue v = vostira::ReadSettings(db());
        v.amountFormat = 1;
        v.szary = true;
        c.change(v);
        try {
            vostira::SaveSettings(db(), v);
            ADD_FAILURE() << "saved";
        } catch (const vostira::FieldRefused &e) {
            EXPECT_EQ(QString::fromUtf8(c.field), e.Field());
        }
        EXPECT_EQ(before, vostiratest::DumpFile(path_));
        EXPECT_EQ(settingsBefore, vb::GetSetting(QStringLiteral("Vostira"), QStringLiteral("Load"), QStringLiteral("DrukZlGr")));
        EXPECT_EQ(0, vostira::State().Flags.GreyPrintFlag);
    }
}

TEST_F(Vostira, SettingsTableThatLostItsRowGetsItBackAtTheSave)
{
    open();
    db().Execute(QStringLiteral("DELETE * FROM Ustawienia2"), dao::dbFailOnError);
    vostira::SettingsValue v = vostira::ReadSettings(db());
    v.margLewy = QStringLiteral("5");
    vostira::SaveSettings(db(), v);
    EXPECT_EQ(1, value(QStringLiteral("SELECT COUNT(*) FROM Ustawienia2")).toLong());
    EXPECT_EQ(5, value(QStringLiteral("SELECT MargLewy FROM Ustawienia2")).toLong());
}

} // namespace
