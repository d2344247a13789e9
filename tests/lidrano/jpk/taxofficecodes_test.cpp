// The tax office codes the files take: the program's table is the schemas' list, and a code
// that is not on it stops the file before anything is written.
#include "lidrano/jpk/companydata.h"
#include "lidrano/jpk/taxofficecodes.h"
#include "sourcedir.h"
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <set>

namespace {

using namespace lidrano::jpk;

// Every KodyUrzedowSkarbowych schema of the repository's copy (each checked against its
// published checksum by SchemaCopy) lists the codes of the table, no more and no fewer.
TEST(TaxOfficeCodes, TheTableIsTheSchemasList)
{
    const QDir types(QStringLiteral(LIDRANO_SOURCE_DIR "/tests/data/jpk-xsd/types"));
    const QStringList schemas = types.entryList({QStringLiteral("KodyUrzedowSkarbowych_*.xsd")}, QDir::Files);
    ASSERT_FALSE(schemas.isEmpty());
    const std::set<int> table(TaxOfficeCodes.begin(), TaxOfficeCodes.end());
    EXPECT_TRUE(std::is_sorted(TaxOfficeCodes.begin(), TaxOfficeCodes.end()));
    EXPECT_EQ(table.size(), TaxOfficeCodes.size());
    static const QRegularExpression enumeration(QStringLiteral("<xsd:enumeration value=\"(\\d+)\""));
    for (const QString &name : schemas) {
        QFile f(types.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
        std::set<int> listed;
        for (auto it = enumeration.globalMatch(QString::fromUtf8(f.readAll())); it.hasNext();) {
            const QString code = it.next().captured(1);
            EXPECT_EQ(code.size(), 4) << code.toStdString();
            listed.insert(code.toInt());
        }
        EXPECT_EQ(listed, table) << name.toStdString() << ": run scripts/make_taxoffice_codes.py";
    }
}

TEST(TaxOfficeCodes, ACodeIsOnTheListOrRefused)
{
    for (const char *code : {"0202", "1471", " 3271 ", "2206"})
        EXPECT_TRUE(IsTaxOfficeCode(QString::fromLatin1(code))) << code;
    for (const char *code : {"9999", "0000", "", "202", "02020", "14a1", "0201", "-202", "+202"})
        EXPECT_FALSE(IsTaxOfficeCode(QString::fromLatin1(code))) << code;
    CompanyData company;
    company.nip = QStringLiteral("5260001246");
    company.naturalPerson = false;
    company.name = QStringLiteral("Firma");
    company.email = QStringLiteral("a@b.pl");
    company.officeCode = QStringLiteral("9999");
    EXPECT_EQ(MissingCompanyData(company),
              QStringList{QStringLiteral("Kod Urzędu Skarbowego 9999 nie jest kodem żadnego urzędu skarbowego - popraw go - "
                                         "System/Firma/Dane Firmy, zakładka Bank/US")});
    EXPECT_EQ(MissingCompanyDataVat(company, 2).front(), MissingCompanyData(company).front());
    company.officeCode = QStringLiteral("1471");
    EXPECT_TRUE(MissingCompanyData(company).isEmpty());
}

} // namespace
