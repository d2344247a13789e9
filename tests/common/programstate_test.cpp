#include "common/messages.h"
#include "common/programstate.h"
#include "common_support.h"

namespace {

TEST(ProgramState, ResetPutsEverythingBack)
{
    common::Session().TaxYear = 2023;
    common::Session().KsiegaNextLp = 70000;
    common::PartnerListCaller = QStringLiteral("MENU");
    common::Session().VatRates[1] = QStringLiteral("23");
    common::Session().FixedPartners.push_back({5, QStringLiteral("A")});
    common::WorkDate = vb::Date::fromYMD(2023, 1, 1);
    common::RightsFlags[2] = true;
    common::Session().VatDeclValues[62] = 100;
    common::Session().Path = QStringLiteral("/x/firma.db");
    common::SetRenumberOrderSource([] { return true; });
    common::SetBusyCursor(0);
    common::ResetProgramState();
    EXPECT_EQ(0, common::Session().TaxYear);
    EXPECT_EQ(0, common::Session().KsiegaNextLp);
    EXPECT_TRUE(common::PartnerListCaller.isEmpty());
    EXPECT_TRUE(common::Session().VatRates[1].isEmpty());
    EXPECT_TRUE(common::Session().FixedPartners.empty());
    EXPECT_EQ(vb::Date(), common::WorkDate);
    EXPECT_FALSE(common::RightsFlags[2]);
    EXPECT_TRUE(common::Session().VatDeclValues[62].isEmpty());
    EXPECT_TRUE(common::Session().Path.isEmpty());
    EXPECT_FALSE(common::RenumberByDocumentNumber());
    EXPECT_EQ(common::BusyCount(), 0);
    EXPECT_FALSE(common::CompanyDb.IsOpen());
}

TEST(ProgramState, FoldersAreTheDataFolderNotACutProgramPath)
{
    common::InitProgramFolders();
    const QString home = QDir::cleanPath(vb::App::DataHome());
    EXPECT_EQ(home + u'/', common::BaseFolder);
    EXPECT_EQ(home + QStringLiteral("/bazy/"), common::DatabaseFolder);
    EXPECT_TRUE(QDir(common::DatabaseFolder).exists());
    common::ResetProgramState();
}

} // namespace
