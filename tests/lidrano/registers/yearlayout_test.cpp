// The layouts the row types of the books declare against the tables a company really has: every
// column a row type requires for a year is in that year's table of a company made by the creation
// and the upgrade, and a column required in every year is in the template that the year tables of
// the earliest years were copied from. A save into an ordinary company is thus never refused for
// a column its table has, while a column dropped by hand is.
#include "lidrano/books/columntable.h"
#include "lidrano/database/schema_v1.h"
#include "lidrano/ledger/ksiegarow.h"
#include "lidrano/ledger/ryczaltrow.h"
#include "lidrano/registers/sprzedazrow.h"
#include "lidrano/registers/zakuprow.h"
#include "registers_support.h"

namespace {

class YearLayout : public regtest::Registers {
protected:
    template <class Row>
    void ExpectLayout(const char *base, const char *templateTable)
    {
        for (int year = 2011; year <= 2026; ++year) {
            const QString table = common::YearTableName(QString::fromLatin1(base), year);
            SCOPED_TRACE(table.toStdString());
            ASSERT_TRUE(db.TableDefs().Contains(table));
            const dao::Fields fields = db.TableDefs()[table].Fields();
            for (const lidrano::TableColumn<Row> &c : Row::Columns()) {
                if (c.InLayoutOf(year)) {
                    EXPECT_TRUE(fields.Contains(QString::fromLatin1(c.name))) << c.name;
                }
            }
        }
        for (const lidrano::TableColumn<Row> &c : Row::Columns()) {
            if (c.fromYear != 0)
                continue;
            const auto fields = lidrano::schema_v1::Fields();
            const bool inTemplate = std::any_of(fields.begin(), fields.end(), [&](const lidrano::schema_v1::FieldSpec &f) {
                return qstricmp(f.table, templateTable) == 0 && qstricmp(f.name, c.name) == 0;
            });
            EXPECT_TRUE(inTemplate) << c.name << " is required in every year but " << templateTable << " lacks it";
        }
    }
};

TEST_F(YearLayout, EveryRequiredColumnIsInItsYearsTable)
{
    ExpectLayout<lidrano::KsiegaRow>("ksiega", "KSIEGA99");
    ExpectLayout<lidrano::RyczaltRow>("ryczalt", "RYCZALT99");
    ExpectLayout<lidrano::SprzedazRow>("ewidsprz_vat", "EWIDSPRZ_VAT99");
    ExpectLayout<lidrano::ZakupRow>("ewidzak_vat", "EWIDZAK_VAT99");
}

// The columns that a year's layout genuinely lacks stay optional there: they are the ones that
// came later, and the tables of the years before lack them indeed.
TEST_F(YearLayout, ColumnsOfLaterLayoutsAreMissingBefore)
{
    const struct {
        const char *table;
        const char *column;
    } lacking[] = {{"ksiega15", "NOWA_KOL16"}, {"ryczalt15", "SPRZEDAZ_7"}, {"ryczalt21", "SPRZEDAZ_9"},
                   {"ewidsprz_vat19", "WSTOEE"}};
    for (const auto &l : lacking)
        EXPECT_FALSE(db.TableDefs()[QString::fromLatin1(l.table)].Fields().Contains(QString::fromLatin1(l.column))) << l.table;
    EXPECT_FALSE(lidrano::KsiegaColumnOf(lidrano::KsiegaCol::NowaKol16).InLayoutOf(2015));
    EXPECT_TRUE(lidrano::KsiegaColumnOf(lidrano::KsiegaCol::NowaKol16).InLayoutOf(2016));
}

} // namespace
