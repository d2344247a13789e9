#pragma once
// Shared by the tests of the declarations: the print-outs' fixture (the company database open
// for 2023, a simulated printer) with the declaration dispatch registered, register rows added
// with plain INSERTs, and the declaration rows read back.
#include "lidrano/declarations/drukdeklaracji.h"
#include "common/companydata.h"
#include "lidrano/declarations/plikitekstowe.h"
#include "lidrano/printouts/printouts_support.h"
#include <QStringList>
#include <utility>
#include <vector>

namespace decltest {

using forms::DialogScript;
using printoutstest::One;
using Values = std::vector<std::pair<QString, vb::Variant>>;

inline vb::Currency Zl(const char *amount)
{
    vb::Currency c;
    vb::Currency::parse(QString::fromLatin1(amount), c);
    return c;
}

class Declarations : public printoutstest::Printouts {
protected:
    void SetUp() override
    {
        Printouts::SetUp();
        lidrano::declarations::RegisterDeclarationPrints();
        Exec(QStringLiteral("UPDATE FIRMA SET NAZWA=?, NIP=?, REGON=?, US_NAZWA=?, PRAWNA_FIZYCZNA=?"),
             {QStringLiteral("Biuro Rachunkowe Lipa"), QStringLiteral("5250000001"), QStringLiteral("012345678"),
              QStringLiteral("Urząd Skarbowy Łódź-Bałuty"), false});
        common::LoadCompanyData();
        for (const char *file : {"vat7.txt", "pit5.txt", "pit5l.txt", "vat7_1.gif", "vat7_2.gif", "WinZumdar.zmk"})
            QFile::remove(lidrano::declarations::PlikProgramu(QString::fromLatin1(file)));
    }

    // A row of the year's register: the month, then the columns given; the flags the
    // declaration filters on are 0 unless given.
    void AddSale(int month, const Values &values, const QString &table = QStringLiteral("EWIDSPRZ_VAT23"))
    {
        Values all = {{QStringLiteral("MIESIAC"), month},       {QStringLiteral("ROK"), 2023},
                      {QStringLiteral("LP"), ++lp_},            {QStringLiteral("RAPORT_FISK"), 0},
                      {QStringLiteral("ZLOM"), 0},              {QStringLiteral("OoSprz"), 0},
                      {QStringLiteral("Art100"), 0},            {QStringLiteral("Art129"), 0},
                      {QStringLiteral("DostawaPoza"), 0},       {QStringLiteral("DOSTAWA_WW"), 0}};
        insert(table, merged(all, values));
    }
    void AddPurchase(int month, const Values &values, const QString &table = QStringLiteral("EWIDZAK_VAT23"))
    {
        Values all = {{QStringLiteral("MIESIAC"), month},           {QStringLiteral("ROK"), 2023},
                      {QStringLiteral("LP"), ++lp_},                {QStringLiteral("OPIS_ZAKUPU"), 0},
                      {QStringLiteral("PRZEZNACZENIE_ZAKUPU"), 0},  {QStringLiteral("RODZAJ_WNT"), 0},
                      {QStringLiteral("Oo"), 0},                    {QStringLiteral("ZLOM"), 0}};
        insert(table, merged(all, values));
    }
    // Stored kind-7 rows of a period, by field number.
    std::map<int, vb::Variant> StoredRows(int month, int year, const char *column = "KWOTA")
    {
        std::map<int, vb::Variant> rows;
        dao::Recordset rs = common::CompanyDb.OpenRecordset(
            QStringLiteral("SELECT NR_POLA, %1 FROM DEKLARACJE WHERE MIESIAC=? AND ROK=? AND TYP=7").arg(QLatin1String(column)),
            dao::dbOpenSnapshot, 0, {month, year});
        while (!rs.EOF()) {
            rows[rs.Fields()[0].Value().toInt()] = rs.Fields()[1].Value();
            rs.MoveNext();
        }
        rs.Close();
        return rows;
    }
    int CountRows(const QString &where = QStringLiteral("TYP=7"))
    {
        return Scalar(QStringLiteral("SELECT COUNT(*) FROM DEKLARACJE WHERE ") + where).toLong();
    }

    // Prints the key on the printer (one copy, no copies dialog): the jobs it sent.
    std::vector<printer::Document> Jobs(const QString &key)
    {
        printer::CurrentPrinter().ClearJobs();
        common::print::DrukujWydrukBezDialogu(key, vb::Variant(0), common::print::CelDrukarka, QStringLiteral("1"));
        EXPECT_EQ(printer::CurrentPrinter().OpenDocument(), nullptr) << "every print path ends its job";
        return printer::CurrentPrinter().Jobs();
    }

private:
    static Values merged(Values base, const Values &extra)
    {
        for (const auto &[column, value] : extra) {
            bool replaced = false;
            for (auto &[c, v] : base)
                if (c.compare(column, Qt::CaseInsensitive) == 0) {
                    v = value;
                    replaced = true;
                }
            if (!replaced)
                base.push_back({column, value});
        }
        return base;
    }
    void insert(const QString &table, const Values &values) { testsupport::AddColumns(common::CompanyDb, table, values); }
    int lp_ = 0;
};

// The texts of a recorded page, in drawing order.
inline QStringList Texts(const printer::RecordedPage &page)
{
    QStringList texts;
    for (const printer::TextOp &t : page.Texts())
        texts << t.text;
    return texts;
}

} // namespace decltest
