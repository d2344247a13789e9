/*
 * Fills the program-wide state in `common` with values other than the defaults and checks that one
 * reset brings them back, then checks that the working folders are built from the data home. Both
 * tests write the same globals, and each calls ResetProgramState after its writes.
 */
#include "common/messages.h"
#include "common/programstate.h"
#include "common/session.h"
#include "common_support.h"

namespace {

TEST(ProgramState, ResetPutsEverythingBack)
{
    common::Session().TaxYear = 2023;
    common::PartnerListCaller = QStringLiteral("MENU");
    common::WorkDate = vb::Date::fromYMD(2023, 1, 1);
    common::RightsFlags[2] = true;
    common::Session().Path = QStringLiteral("/x/firma.db");
    common::Session().CompanySection = QStringLiteral("Sld3");
    // The source answers true, so the false read after the reset cannot come from it.
    common::SetRenumberOrderSource([] { return true; });
    common::SetBusyCursor(0);
    common::ResetProgramState();
    EXPECT_EQ(0, common::Session().TaxYear);
    EXPECT_TRUE(common::PartnerListCaller.isEmpty());
    EXPECT_EQ(vb::Date(), common::WorkDate);
    EXPECT_FALSE(common::RightsFlags[2]);
    EXPECT_TRUE(common::Session().Path.isEmpty());
    EXPECT_TRUE(common::Session().CompanySection.isEmpty());
    EXPECT_FALSE(common::RenumberByDocumentNumber());
    EXPECT_EQ(common::BusyCount(), 0);
    EXPECT_FALSE(common::CompanyDb.IsOpen());
}

TEST(ProgramState, FoldersAreTheDataFolderNotACutProgramPath)
{
    common::InitProgramFolders();
    const QString home = QDir::cleanPath(vb::App::DataHome());
    // BaseFolder ends in a slash, which lets a file name be appended directly.
    EXPECT_EQ(home + u'/', common::BaseFolder);
    EXPECT_EQ(home + QStringLiteral("/bazy/"), common::DatabaseFolder);
    EXPECT_TRUE(QDir(common::DatabaseFolder).exists());
    common::ResetProgramState();
}

} // namespace
