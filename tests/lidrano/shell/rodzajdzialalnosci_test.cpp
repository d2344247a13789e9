#include "common/settings.h"
#include "support/company.h"
#include "lidrano/shell/rodzajdzialalnosci.h"

namespace {

using companytest::Company;
using lidrano::frmRodzajFirmy;

class RodzajFirmy : public Company {};

TEST_F(RodzajFirmy, OkWritesTheSevenKeys)
{
    frmRodzajFirmy &f = frmRodzajFirmy::Instance();
    f.optksiega[1].SetValue(true);
    EXPECT_EQ(f.lblksiegaryczalt->Caption(), QStringLiteral("Ryczałt"));
    f.txtKsiegaFirstLP->SetText(QStringLiteral("12"));
    f.txtEwidZakFirstLp->SetText(QString());
    f.chkvat->SetValue(forms::vbUnchecked);
    EXPECT_FALSE(f.picewidencja->Visible());
    f.cmdok->Click();
    EXPECT_EQ(common::GetCompanySetting(QStringLiteral("Ksiega")), QStringLiteral("False"));
    EXPECT_EQ(common::GetCompanySetting(QStringLiteral("EwidVat")), QStringLiteral("False"));
    EXPECT_EQ(common::GetCompanySetting(QStringLiteral("KsiegaFirstLp")), QStringLiteral("12"));
    EXPECT_EQ(common::GetCompanySetting(QStringLiteral("RyczaltFirstLp")), QStringLiteral("12"));
    EXPECT_EQ(common::GetCompanySetting(QStringLiteral("EwidSprzFirstLp")), QStringLiteral("1"));
    EXPECT_EQ(common::GetCompanySetting(QStringLiteral("EwidZakFirstLp")), QStringLiteral("0"));
    EXPECT_EQ(common::GetCompanySetting(QStringLiteral("FirstLoad")), QStringLiteral("True"));
}

} // namespace
