#include "common/programstate.h"
#include "common_support.h"

namespace {

TEST(ProgramState, ResetPutsEverythingBack)
{
    common::TaxYear = 2023;
    common::KsiegaNextLp = 70000;
    common::PartnerListCaller = QStringLiteral("MENU");
    common::VatRates[1] = QStringLiteral("23");
    common::FixedPartners.push_back({5, QStringLiteral("A")});
    common::WorkDate = vb::Date::fromYMD(2023, 1, 1);
    common::RightsFlags[2] = true;
    common::VatDeclValues[62] = 100;
    common::ResetProgramState();
    EXPECT_EQ(0, common::TaxYear);
    EXPECT_EQ(0, common::KsiegaNextLp);
    EXPECT_TRUE(common::PartnerListCaller.isEmpty());
    EXPECT_TRUE(common::VatRates[1].isEmpty());
    EXPECT_TRUE(common::FixedPartners.empty());
    EXPECT_EQ(vb::Date(), common::WorkDate);
    EXPECT_FALSE(common::RightsFlags[2]);
    EXPECT_TRUE(common::VatDeclValues[62].isEmpty());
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
