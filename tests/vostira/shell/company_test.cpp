// Opening and closing a company without windows.
#include "common/print/session.h"
#include "common/session.h"
#include "shell_support.h"
#include "platform/registry/registry.h"
#include "vostira/shell/company.h"

namespace {

using vostiratest::Vostira;

TEST_F(Vostira, OpeningANewCompanyRaisesItAndLoadsItsPrintSettings)
{
    open();
    const vostira::PrintFlags &f = vostira::State().Flags;
    EXPECT_EQ(1, f.PrintDateFlag);
    EXPECT_EQ(1, f.FourPartsFlag);
    for (std::int16_t v : {f.InsertPrintFlag, f.NewLayoutsFlag, f.FourPerPageFlag, f.GreyPrintFlag, f.EliksirFlag})
        EXPECT_EQ(0, v);
    EXPECT_EQ((std::array<std::int32_t, 2>{0, 0}), common::print::Session().MarginesDruku);
    EXPECT_FALSE(vostira::ReadCompanyName(db()));
    EXPECT_EQ(QStringLiteral("Vostira"), vostira::MainCaption(vostira::ReadCompanyName(db())));
    EXPECT_EQ(vb::Today(), common::WorkDate);
}

TEST_F(Vostira, SecondOpeningChangesNothingInTheFile)
{
    open();
    vostira::CloseCompany();
    const QString once = vostiratest::DumpFile(path_);
    open();
    vostira::CloseCompany();
    EXPECT_EQ(once, vostiratest::DumpFile(path_));
}

TEST_F(Vostira, FileIsFoundByItsPathOrByItsNameInTheDatabasesFolder)
{
    struct Case {
        QString given;
        QString expected;
    };
    const Case cases[] = {
        {QStringLiteral("firma1.db"), common::DatabaseFolder + QStringLiteral("firma1.db")},
        {QStringLiteral("/dane/firma1.db"), QStringLiteral("/dane/firma1.db")},
        {QStringLiteral("C:\\bazy\\firma1.mdb"), QStringLiteral("C:\\bazy\\firma1.mdb")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.expected, vostira::CompanyFilePath(c.given)) << c.given.toStdString();
    const vostira::OpenOutcome o = vostira::OpenCompany(QString(), QFileInfo(path_).fileName());
    EXPECT_TRUE(o.opened);
    EXPECT_EQ(QDir::toNativeSeparators(QFileInfo(path_).absolutePath()) + QDir::separator(), vostira::GetDatabaseFolder());
}

TEST_F(Vostira, FileThatCannotBeOpenedLeavesNoCompanyAndTheFlagsAsTheyWere)
{
    QFile junk(common::DatabaseFolder + QStringLiteral("junk.db"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("to nie jest baza danych, tylko zwykły tekst ..........................................");
    junk.close();
    const QString cases[] = {QString(), QStringLiteral("brak.db"), junk.fileName(), common::DatabaseFolder};
    for (const QString &name : cases) {
        SCOPED_TRACE(name.toStdString());
        vostira::State().Flags.GreyPrintFlag = 7;
        const vostira::OpenOutcome o = vostira::OpenCompany(QString(), name);
        EXPECT_FALSE(o.opened);
        EXPECT_TRUE(o.error.isEmpty());
        EXPECT_FALSE(vostira::CompanyOpen());
        EXPECT_EQ(7, vostira::State().Flags.GreyPrintFlag);
    }
}

TEST_F(Vostira, FailureAfterTheFileOpenedClosesItAndIsNamed)
{
    {
        dao::Database d = dao::DBEngine::Workspaces(0).OpenDatabase(path_);
        d.TableDefs().Delete(QStringLiteral("FIRMA"));
        d.Close();
    }
    const vostira::OpenOutcome o = vostira::OpenCompany(QString(), path_);
    EXPECT_FALSE(o.opened);
    EXPECT_FALSE(o.error.isEmpty());
    EXPECT_FALSE(vostira::CompanyOpen());
    EXPECT_TRUE(common::Session().Path.isEmpty());
}

TEST_F(Vostira, PrintTargetFollowsTheCompanySetting)
{
    open();
    struct Case {
        const char *stored;   // nullptr: no such key
        std::int16_t target;
    };
    const Case cases[] = {{nullptr, 0}, {"True", 1}, {"False", 0}, {"-1", 1}, {"0", 0}, {"tak", 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "missing");
        vb::DeleteSetting(QStringLiteral("Halvik"), common::Session().CompanySection);
        if (c.stored)
            common::SaveCompanySetting(QStringLiteral("drukowac"), vb::Variant(QString::fromLatin1(c.stored)));
        EXPECT_EQ(c.target, vostira::CompanyPrintTarget());
    }
}

TEST_F(Vostira, AccountsAreLoadedFromTheCompanyRowAndEmptiedWithoutOne)
{
    open();
    vostira::State().Accounts[3].bank = QStringLiteral("poprzedni");
    vostira::LoadBankAccounts(db());
    EXPECT_EQ(QString(), vostira::State().Accounts[3].bank) << "no company row yet: nothing of another company stays";
    db().Execute(QStringLiteral("INSERT INTO FIRMA (NAZWA, BANK_NAZWA1, BANK_KONTO1, STAN_KONTA1, BANK_NAZWA3, STAN_KONTA2) "
                                "VALUES ('Firma', 'PKO', '12 3456', 1500.25, Null, Null)"),
                 dao::dbFailOnError);
    vostira::State().Accounts[3].bank = QStringLiteral("poprzedni");
    vostira::State().Accounts[2].stan = vb::Currency::fromRaw(50000);
    vostira::LoadBankAccounts(db());
    EXPECT_EQ(0, vostira::State().Accounts[2].stan.raw()) << "a Null balance reads 0";
    EXPECT_EQ(QStringLiteral("PKO"), vostira::State().Accounts[1].bank);
    EXPECT_EQ(QStringLiteral("12 3456"), vostira::State().Accounts[1].konto);
    EXPECT_EQ(15002500, vostira::State().Accounts[1].stan.raw());
    EXPECT_EQ(QString(), vostira::State().Accounts[3].bank) << "a Null reads empty";
    EXPECT_EQ(QStringLiteral("nazwa banku"), vostira::State().Accounts[40].bank);
    EXPECT_EQ(QStringLiteral("Vostira - [Firma]"), vostira::MainCaption(vostira::ReadCompanyName(db())));
}

} // namespace
