// The schema data against the golden list and against the totals the schema is known by.
#include "lidrano/database/schema_v1.h"
#include "schema_support.h"
#include <gtest/gtest.h>
#include <QRegularExpression>
#include <map>
#include <string_view>

using namespace lidrano;

namespace {

QString typeName(int type)
{
    switch (type) {
    case dao::dbBoolean: return QStringLiteral("Boolean");
    case dao::dbInteger: return QStringLiteral("Integer");
    case dao::dbLong: return QStringLiteral("Long");
    case dao::dbCurrency: return QStringLiteral("Currency");
    case dao::dbDate: return QStringLiteral("Date");
    case dao::dbText: return QStringLiteral("Text");
    }
    return QStringLiteral("?");
}

QString defaultName(schema_v1::Default d)
{
    using D = schema_v1::Default;
    switch (d) {
    case D::None: return QStringLiteral("-");
    case D::Zero: return QStringLiteral("0");
    case D::One: return QStringLiteral("1");
    case D::True: return QStringLiteral("True");
    case D::False: return QStringLiteral("False");
    case D::EmptyText: return QStringLiteral("''");
    }
    return QStringLiteral("?");
}

} // namespace

TEST(SchemaV1Data, FieldsAndIndexesMatchTheGoldenList)
{
    const auto tables = golden::Tables();
    const auto fields = schema_v1::Fields();
    const auto indexes = schema_v1::Indexes();

    std::size_t f = 0, x = 0;
    for (const golden::Table &t : tables) {
        for (const golden::Field &g : t.fields) {
            ASSERT_LT(f, fields.size());
            const auto &s = fields[f++];
            SCOPED_TRACE(QStringLiteral("%1.%2").arg(t.name, g.name).toStdString());
            EXPECT_EQ(QString::fromUtf8(s.table), t.name);
            EXPECT_EQ(QString::fromUtf8(s.name), g.name);
            EXPECT_EQ(typeName(s.type), g.type);
            EXPECT_EQ(s.size, g.size);
            EXPECT_EQ(s.autoIncrement, g.autoIncrement);
            EXPECT_EQ(defaultName(s.defaultValue), g.defaultValue);
        }
        for (const golden::Index &g : t.indexes) {
            ASSERT_LT(x, indexes.size());
            const auto &s = indexes[x++];
            SCOPED_TRACE(QStringLiteral("%1 index %2").arg(t.name, g.name).toStdString());
            EXPECT_EQ(QString::fromUtf8(s.table), t.name);
            EXPECT_EQ(QString::fromUtf8(s.name), g.name);
            EXPECT_EQ(QString::fromUtf8(s.field), g.field);
            EXPECT_EQ(s.primaryUnique, g.primaryUnique);
        }
    }
    EXPECT_EQ(f, fields.size());
    EXPECT_EQ(x, indexes.size());
}

TEST(SchemaV1Data, TotalsOfTheSchema)
{
    const auto tables = golden::Tables();
    ASSERT_EQ(tables.size(), 33u);

    std::map<QString, int> types, defaults;
    int fieldCount = 0, autoCount = 0, indexCount = 0, primaryKeys = 0, nameKeys = 0, plain = 0, withoutIndex = 0;
    for (const auto &t : tables) {
        for (const auto &f : t.fields) {
            ++fieldCount;
            ++types[f.type];
            ++defaults[f.defaultValue];
            autoCount += f.autoIncrement;
            if (f.type != QLatin1String("Text"))
                EXPECT_EQ(f.size, 0) << t.name.toStdString() << "." << f.name.toStdString();
            else
                EXPECT_TRUE(f.size >= 2 && f.size <= 52) << f.name.toStdString();
        }
        withoutIndex += t.indexes.empty();
        for (const auto &x : t.indexes) {
            ++indexCount;
            if (x.name == QLatin1String("PrimaryKey"))
                ++primaryKeys;
            else if (x.primaryUnique)
                ++nameKeys;
            else
                ++plain;
        }
    }
    EXPECT_EQ(fieldCount, 473);
    EXPECT_EQ(types[QStringLiteral("Text")], 174);
    EXPECT_EQ(types[QStringLiteral("Currency")], 146);
    EXPECT_EQ(types[QStringLiteral("Integer")], 79);
    EXPECT_EQ(types[QStringLiteral("Long")], 30);
    EXPECT_EQ(types[QStringLiteral("Date")], 26);
    EXPECT_EQ(types[QStringLiteral("Boolean")], 18);
    EXPECT_EQ(defaults[QStringLiteral("-")], 274);
    EXPECT_EQ(defaults[QStringLiteral("0")], 183);
    EXPECT_EQ(defaults[QStringLiteral("1")], 1);
    EXPECT_EQ(defaults[QStringLiteral("True")], 1);
    EXPECT_EQ(defaults[QStringLiteral("False")], 7);
    EXPECT_EQ(defaults[QStringLiteral("''")], 7);
    EXPECT_EQ(autoCount, 15);
    EXPECT_EQ(indexCount, 44);
    EXPECT_EQ(primaryKeys, 15);
    EXPECT_EQ(nameKeys, 8);
    EXPECT_EQ(plain, 21);
    EXPECT_EQ(withoutIndex, 8);
}

// Every text the seed writes fits its column, so no seed row can be refused for its length.
TEST(SchemaV1Data, SeedTextsFitTheirColumns)
{
    const auto seed = schema_v1::Seed();
    ASSERT_EQ(seed.size(), 26u);

    int staleNazwa = 0, staleOpis = 0;
    for (const auto &t : golden::Tables())
        if (t.name == QLatin1String("STALE"))
            for (const auto &f : t.fields) {
                if (f.name == QLatin1String("NAZWA")) staleNazwa = f.size;
                if (f.name == QLatin1String("OPIS")) staleOpis = f.size;
            }
    ASSERT_EQ(staleNazwa, 30);
    ASSERT_EQ(staleOpis, 52);

    const QRegularExpression staleRow(QStringLiteral("^(\\d+),(\\d),'([^']*)',([0-9.]+),'([^']*)'\\);$"));
    QList<int> ids;
    int longest = 0;
    for (const auto &s : seed) {
        if (std::string_view(s.head).find("INTO STALE ") == std::string_view::npos)
            continue;
        const auto m = staleRow.match(QString::fromUtf8(s.row));
        ASSERT_TRUE(m.hasMatch()) << s.row;
        ids << m.captured(1).toInt();
        EXPECT_LE(m.captured(3).size(), staleNazwa) << s.row;
        EXPECT_LE(m.captured(5).size(), staleOpis) << s.row;
        longest = std::max<int>(longest, int(m.captured(5).size()));
    }
    EXPECT_EQ(ids, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 21, 22, 31, 32, 33, 34, 41, 42, 43}));
    EXPECT_EQ(longest, 52);
    EXPECT_EQ(schema_v1::CompanyNameSize(), 50);
}
