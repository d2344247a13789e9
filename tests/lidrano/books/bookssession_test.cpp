// The creation values of a new company's settings, which the opening of its books reads.
#include "common/common_support.h"
#include "common/session.h"
#include "lidrano/books/bookssession.h"
#include "platform/registry/registry.h"

namespace {

class BooksSettings : public commontest::Foundation {};

TEST_F(BooksSettings, NewCompanyGetsTheCreationValues)
{
    commontest::SetToday(2024, 3, 15);
    vb::SaveSetting(QStringLiteral("Halvik"), QStringLiteral("ListaFirm"), QStringLiteral("Ld"), QStringLiteral("2"));
    common::Session().CompanySection = QStringLiteral("Sld9");
    lidrano::InitCompanySettings(QString());
    EXPECT_EQ(QStringLiteral("Sld9"), common::Session().CompanySection);   // not selected by the creation
    const QList<std::pair<QString, QString>> expected = {
        {"FirstLoad", "False"},      {"Ksiega", "True"},          {"EwidVat", "True"},         {"Ryczalt", "True"},
        {"KsiegaFirstLp", "1"},      {"RyczaltFirstLp", "1"},     {"EwidSprzFirstLp", "1"},    {"EwidZakFirstLp", "1"},
        {"RokPodatkowy", "2024"},    {"ZamknietyMiesiac", "12"},  {"ZamknietyRok", "2023"},    {"StaliKontrahenciIle", "10"},
    };
    EXPECT_EQ(expected, vb::GetAllSettings(QStringLiteral("Halvik"), QStringLiteral("Sld2")));
}

} // namespace
