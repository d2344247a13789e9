// domelta's own routines: the amount of a cash form's box, the year and month lists and the
// name of a dictionary row.
#include "domelta/shell/routines.h"
#include "platform/vb/error.h"
#include "shell_support.h"

namespace {

using domeltatest::Domelta;

TEST(DomeltaAmount, TypedAmountsReadAsTheCashFormsReadThem)
{
    struct Case {
        const char *typed;
        std::int64_t raw;    // ten-thousandths
        const char *left;    // the text the caller is left with
    };
    const Case cases[] = {
        {" 1 234,50 ", 12345000, "1234,50"},
        {"1 234,50 zł", 12345000, "1234,50"},
        {"1\u00a0234,50\u00a0zł", 12345000, "1234,50"},   // no-break spaces as a pasted amount has them
        {"1\u202f000", 10000000, "1000"},
        {"12.5", 125000, "12.5"},                        // a point is read as the decimal comma
        {"1.234.567", 0, "1,234.567"},                   // only the first point is changed
        {"abc", 0, "abc"},
        {"", 0, ""},
        {"    ", 0, ""},
        {"-0,01", -100, "-0,01"},
    };
    for (const Case &c : cases) {
        QString text = QString::fromUtf8(c.typed);
        EXPECT_EQ(c.raw, domelta::ParseAmount(text).raw()) << c.typed;
        EXPECT_EQ(QString::fromUtf8(c.left), text) << c.typed;
    }
}

TEST(DomeltaLists, YearsAndMonths)
{
    const QStringList years = domelta::YearList();
    ASSERT_EQ(29, years.size());
    EXPECT_EQ(QStringLiteral("1995"), years.front());
    EXPECT_EQ(QStringLiteral("2023"), years.back());
    const QStringList months = domelta::MonthList();
    ASSERT_EQ(12, months.size());
    EXPECT_EQ(QStringLiteral("Marzec"), months[2]);
    EXPECT_EQ(QStringLiteral("Październik"), months[9]);
}

TEST_F(Domelta, NameByIdReadsOnlyTheChosenTable)
{
    open();
    db().Execute(QStringLiteral("INSERT INTO OPERACJA (NAZWA) VALUES ('Wpłata')"), dao::dbFailOnError);
    const auto id = std::int32_t(value(QStringLiteral("SELECT ID FROM OPERACJA")).toLong());
    EXPECT_EQ(QStringLiteral("Wpłata"), domelta::GetNazwaById(db(), id, domelta::NamedTable::Operacja));
    EXPECT_EQ(QStringLiteral("07"), domelta::GetNazwaById(db(), 7, domelta::NamedTable::Kasy));
    EXPECT_EQ(QString(), domelta::GetNazwaById(db(), 0, domelta::NamedTable::Tresc));
    EXPECT_THROW(domelta::GetNazwaById(db(), 5, domelta::NamedTable::Tresc), vb::VbError);
    dao::Database closed;
    EXPECT_EQ(QString(), domelta::GetNazwaById(closed, 0, domelta::NamedTable::Kontrahenci)) << "id 0 reads nothing";
}

} // namespace
