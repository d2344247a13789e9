// The declaration read from a small month of register rows against a hand computation, and
// the declaration rows in DEKLARACJE: what a store writes, that it replaces its period's rows
// in one transaction, and what the next period reads back.
#include "declarations_support.h"
#include "lidrano/declarations/deklaracje.h"
#include "lidrano/declarations/vat7.h"
#include "platform/dao/sqlfunctions.h"
#include <sqlite3.h>

namespace {

using namespace decltest;
using namespace lidrano::declarations;
using vb::Currency;

class Registers : public Declarations {
protected:
    // March 2023: sales at 23 % (the column of 2016 on and the old first column), 8 %, exempt,
    // a reverse-charge sale, and rows that must not count (a fiscal-till report, February);
    // purchases of investment goods, for taxed sales, for taxed and exempt sales, not deducted,
    // and an intra-Community acquisition.
    void MarchOf2023()
    {
        AddSale(3, {{QStringLiteral("Netto_23"), Zl("10000.40")}, {QStringLiteral("Vat_23"), Zl("2300.09")},
                    {QStringLiteral("NETTO1"), Zl("500")}, {QStringLiteral("VAT1"), Zl("115")}});
        AddSale(3, {{QStringLiteral("Netto_8"), Zl("1000")}, {QStringLiteral("Vat_8"), Zl("80")}});
        AddSale(3, {{QStringLiteral("SPRZ_ZW"), Zl("300.50")}});
        AddSale(3, {{QStringLiteral("Netto_23"), Zl("999")}, {QStringLiteral("Vat_23"), Zl("229.77")}, {QStringLiteral("RAPORT_FISK"), 1}});
        AddSale(2, {{QStringLiteral("Netto_23"), Zl("5000")}, {QStringLiteral("Vat_23"), Zl("1150")}});
        AddSale(3, {{QStringLiteral("OoSprz"), 1}, {QStringLiteral("NETTO0_KRAJ"), Zl("700")}, {QStringLiteral("NETTO_RAZEM"), Zl("700")}});
        AddPurchase(3, {{QStringLiteral("OPIS_ZAKUPU"), 2}, {QStringLiteral("PRZEZNACZENIE_ZAKUPU"), 1},
                        {QStringLiteral("NETTO_RAZEM"), Zl("4347.83")}, {QStringLiteral("VAT_RAZEM"), Zl("1000")},
                        {QStringLiteral("VAT_ODLICZONY"), Zl("1000")}});
        AddPurchase(3, {{QStringLiteral("OPIS_ZAKUPU"), 1}, {QStringLiteral("NETTO_RAZEM"), Zl("2000")},
                        {QStringLiteral("VAT_RAZEM"), Zl("460")}, {QStringLiteral("VAT_ODLICZONY"), Zl("460")}});
        AddPurchase(3, {{QStringLiteral("PRZEZNACZENIE_ZAKUPU"), 1}, {QStringLiteral("NETTO_RAZEM"), Zl("1000")},
                        {QStringLiteral("NETTOZW"), Zl("400")}, {QStringLiteral("VAT_RAZEM"), Zl("230")},
                        {QStringLiteral("VAT_ODLICZONY"), Zl("230")}});
        AddPurchase(3, {{QStringLiteral("PRZEZNACZENIE_ZAKUPU"), 2}, {QStringLiteral("NETTO_RAZEM"), Zl("500")},
                        {QStringLiteral("VAT_RAZEM"), Zl("115")}});
        AddPurchase(3, {{QStringLiteral("RODZAJ_WNT"), 1}, {QStringLiteral("NETTO_RAZEM"), Zl("1000")}});
    }
};

// The declaration of March 2023 computed by hand from the rows above, with the rates of the
// acquisition answered 23, no reverse charge at another rate, the carry-over 1234 from
// February and the coefficient 0.85:
//   [10] 300.50 -> 301; [17] 1000, [18] 80; [19] 10000.40 + 500 -> 10500, [20] 2300.09 + 115 -> 2415
//   (the fiscal-till row and February not counted); [31] 700 (the reverse-charge sale is not a
//   0 % domestic supply: [13] 0); [23] 1000, [24] 230
//   [43] 4348, [44] 0.85 x 1000 = 850; [45] 2000 + 1000 - 400 + 1000 = 3600
//   [46] 460 + 0.85 x 230 + 23 % of the acquisition 230 = 885.50 -> 886
//   [40] 301 + 1000 + 10500 + 1000 + 700 = 13501; [41] 80 + 2415 + 230 = 2725
//   [51] 1234 + 850 + 886 = 2970 > [41]: nothing to pay, [56] = [62] = 245 carried on.
TEST_F(Registers, AMonthAgainstAHandComputation)
{
    MarchOf2023();
    const VatPeriod march{VatKind::Vat7, 3, 1, 2023, 2023};
    const VatPeriodFigures figures = ReadVatPeriodFigures(common::CompanyDb, Vat7Query(march));
    VatAnswers answers;
    answers.stawkaWnt = 23;
    answers.stawkaWnt5 = 23;
    answers.pole42 = QStringLiteral("1234");
    answers.wspolczynnik = Zl("0.85");
    VatFields f;
    ClearVatFields(f);
    f[62] = QStringLiteral("0");
    ComputeVat7Fields(figures, answers, f);
    PrzeliczSumy(f);
    const std::map<int, const char *> expected = {
        {10, "301"}, {11, "0"}, {12, "0"},     {13, "0"},    {15, "0"},    {16, "0"},    {17, "1000"}, {18, "80"},
        {19, "10500"}, {20, "2415"}, {21, "0"}, {22, "0"},  {23, "1000"}, {24, "230"},  {31, "700"},  {34, "0"},
        {35, "0"},   {38, "0"},  {40, "13501"}, {41, "2725"}, {42, "1234"}, {43, "4348"}, {44, "850"},  {45, "3600"},
        {46, "886"}, {51, "2970"}, {54, "0"},   {56, "245"},  {62, "245"},
    };
    for (const auto &[n, text] : expected)
        EXPECT_EQ(f[static_cast<size_t>(n)], QString::fromLatin1(text)) << "[" << n << "]";
}

// A purchase on which the buyer owes the tax, entered in the ways the purchase window stores
// it, one a month: the tax it owes counts once as output tax ([35]) and once as input tax
// ([46]), and a purchase whose kind has fields of its own is not a reverse charge besides.
TEST_F(Registers, APurchaseTheBuyerOwesTheTaxOnCountsOnceOnEachSide)
{
    struct Case {
        const char *name;
        Values row;
        const char *f23, *f34, *f35, *f46;
    };
    const Case cases[] = {
        {"kind 4 typed at 23 %: its VAT and its deducted VAT are the same tax",
         {{QStringLiteral("RODZAJ_WNT"), 4}, {QStringLiteral("NETTO_RAZEM"), Zl("1000")}, {QStringLiteral("VAT_RAZEM"), Zl("230")},
          {QStringLiteral("VAT_ODLICZONY"), Zl("230")}},
         "0", "1000", "230", "230"},
        {"kind 4 typed at 0 %: no VAT on the invoice, the tax at the basic rate on both sides",
         {{QStringLiteral("RODZAJ_WNT"), 4}, {QStringLiteral("NETTO0"), Zl("1000")}, {QStringLiteral("NETTO_RAZEM"), Zl("1000")}},
         "0", "1000", "230", "230"},
        {"the reverse-charge mark on a plain purchase, deducted VAT worked out by the entry",
         {{QStringLiteral("Oo"), 1}, {QStringLiteral("NETTO0"), Zl("500")}, {QStringLiteral("NETTO_RAZEM"), Zl("500")},
          {QStringLiteral("VAT_ODLICZONY"), Zl("115")}},
         "0", "500", "115", "115"},
        {"the mark on an acquisition: an acquisition, not a reverse charge besides",
         {{QStringLiteral("RODZAJ_WNT"), 1}, {QStringLiteral("Oo"), 1}, {QStringLiteral("NETTO_RAZEM"), Zl("1000")}},
         "1000", "0", "0", "230"},
        {"not deducted: owed, but no input tax",
         {{QStringLiteral("RODZAJ_WNT"), 4}, {QStringLiteral("PRZEZNACZENIE_ZAKUPU"), 2}, {QStringLiteral("NETTO0"), Zl("100")},
          {QStringLiteral("NETTO_RAZEM"), Zl("100")}},
         "0", "100", "23", "0"},
    };
    int month = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        AddPurchase(++month, c.row);
        VatAnswers answers;
        answers.stawkaWnt = answers.stawkaWnt5 = 23;
        VatFields f;
        ClearVatFields(f);
        ComputeVat7Fields(ReadVatPeriodFigures(common::CompanyDb, Vat7Query(VatPeriod{VatKind::Vat7, month, 1, 2023, 2023})),
                          answers, f);
        EXPECT_EQ(f[23], QString::fromLatin1(c.f23));
        EXPECT_EQ(f[34], QString::fromLatin1(c.f34));
        EXPECT_EQ(f[35], QString::fromLatin1(c.f35));
        EXPECT_EQ(f[46], QString::fromLatin1(c.f46));
    }
}

TEST_F(Registers, AQuarterCoversItsThreeMonths)
{
    AddSale(4, {{QStringLiteral("Netto_23"), Zl("100")}, {QStringLiteral("Vat_23"), Zl("23")}});
    AddSale(6, {{QStringLiteral("Netto_23"), Zl("200")}, {QStringLiteral("Vat_23"), Zl("46")}});
    AddSale(7, {{QStringLiteral("Netto_23"), Zl("400")}, {QStringLiteral("Vat_23"), Zl("92")}});
    AddPurchase(5, {{QStringLiteral("OPIS_ZAKUPU"), 2}, {QStringLiteral("NETTO_RAZEM"), Zl("50")}, {QStringLiteral("VAT_ODLICZONY"), Zl("11.50")}});
    for (VatKind kind : {VatKind::Vat7K, VatKind::VatUE}) {
        const VatPeriodFigures r = ReadVatPeriodFigures(common::CompanyDb, Vat7Query(VatPeriod{kind, 1, 2, 2023, 2023}));
        ASSERT_TRUE(r.rate23);
        EXPECT_EQ(r.rate23->net, Zl("300"));
        EXPECT_EQ(r.rate23->vat, Zl("69"));
        ASSERT_TRUE(r.fixedAssets);
        EXPECT_EQ(r.fixedAssets->vat, Zl("11.50"));
    }
}

TEST_F(Registers, AStepAnOldTableCannotAnswerIsPassedOverAfterTheSales)
{
    MarchOf2023();
    // A purchase register without the reverse-charge mark: the step is left out, the rest is read.
    common::CompanyDb.TableDefs()[QStringLiteral("EWIDZAK_VAT23")].Fields().Delete(QStringLiteral("Oo"));
    const VatPeriodFigures r = ReadVatPeriodFigures(common::CompanyDb, Vat7Query(VatPeriod{VatKind::Vat7, 3, 1, 2023, 2023}));
    EXPECT_FALSE(r.reverseChargePurchases);
    ASSERT_TRUE(r.fixedAssets);
    EXPECT_EQ(r.fixedAssets->vat, Zl("1000"));

    // A sales register without a column of the output tax: nothing is computed.
    common::CompanyDb.TableDefs()[QStringLiteral("EWIDSPRZ_VAT23")].Fields().Delete(QStringLiteral("Art129"));
    EXPECT_THROW(ReadVatPeriodFigures(common::CompanyDb, Vat7Query(VatPeriod{VatKind::Vat7, 3, 1, 2023, 2023})), vb::VbError);
}

// ---- The rows

VatDeclarationRows Declaration(int month, int year, Currency coefficient, int base = 0)
{
    VatDeclarationRows rows{.miesiac = month, .rok = year, .wspolczynnik = coefficient};
    for (int n = 10; n <= 62; ++n)
        rows.pola.push_back({static_cast<std::int16_t>(n), Currency::fromUnits(base + n)});
    return rows;
}

TEST_F(Declarations, AStoredDeclarationIsItsFieldsAndTheCoefficientRow)
{
    SaveVatDeclaration(common::CompanyDb, Declaration(2, 2023, Zl("0.8765")));
    const std::map<int, vb::Variant> amounts = StoredRows(2, 2023);
    ASSERT_EQ(amounts.size(), 54u) << "fields 10 to 62 and row 99";
    EXPECT_EQ(amounts.at(10).toCurrency(), Currency::fromUnits(10));
    EXPECT_EQ(amounts.at(62).toCurrency(), Currency::fromUnits(62));
    EXPECT_EQ(amounts.at(99).toCurrency(), Currency()) << "row 99 keeps the column default";
    for (const auto &[n, coefficient] : StoredRows(2, 2023, "WSPVAT"))
        EXPECT_EQ(coefficient.toCurrency(), Zl("0.8765")) << n;

    EXPECT_EQ(LoadVatField(common::CompanyDb, 2, 2023, PolePrzeniesienia), Currency::fromUnits(62));
    EXPECT_EQ(LoadVatCoefficient(common::CompanyDb, 2, 2023), Zl("0.8765"));
    EXPECT_FALSE(LoadVatField(common::CompanyDb, 1, 2023, PolePrzeniesienia));
    EXPECT_FALSE(LoadVatCoefficient(common::CompanyDb, 2, 2022));
    Exec(QStringLiteral("UPDATE DEKLARACJE SET KWOTA=NULL WHERE NR_POLA=62"));
    EXPECT_FALSE(LoadVatField(common::CompanyDb, 2, 2023, PolePrzeniesienia)) << "a Null amount is no carry-over";
}

TEST_F(Declarations, StoringAgainReplacesOnlyItsOwnPeriod)
{
    Exec(QStringLiteral("INSERT INTO DEKLARACJE (MIESIAC, ROK, TYP, NR_POLA, KWOTA) VALUES (3, 2023, 5, 10, 77)"));
    SaveVatDeclaration(common::CompanyDb, Declaration(2, 2023, Zl("1")));
    SaveVatDeclaration(common::CompanyDb, Declaration(3, 2023, Zl("1")));
    SaveVatDeclaration(common::CompanyDb, Declaration(3, 2022, Zl("1")));
    SaveVatDeclaration(common::CompanyDb, Declaration(3, 2023, Zl("0.5"), 1000));
    EXPECT_EQ(CountRows(), 3 * 54) << "54 rows a period, not 108";
    EXPECT_EQ(StoredRows(3, 2023).at(62).toCurrency(), Currency::fromUnits(1062));
    EXPECT_EQ(StoredRows(2, 2023).at(62).toCurrency(), Currency::fromUnits(62));
    EXPECT_EQ(StoredRows(3, 2022).at(62).toCurrency(), Currency::fromUnits(62));
    EXPECT_EQ(CountRows(QStringLiteral("TYP=5")), 1) << "the PIT rows of the month stay";
}

TEST_F(Declarations, AFailedStoreLeavesThePeriodAsItWas)
{
    SaveVatDeclaration(common::CompanyDb, Declaration(3, 2023, Zl("1")));
    // Another program's trigger refuses the last row of the store: the delete and the rows
    // before it must go back too.
    {
        sqlite3 *db = nullptr;
        ASSERT_EQ(sqlite3_open(path_.toUtf8().constData(), &db), SQLITE_OK);
        dao::sqlfn::registerAll(db);
        ASSERT_EQ(sqlite3_exec(db,
                               "CREATE TRIGGER nie_99 BEFORE INSERT ON DEKLARACJE WHEN NEW.NR_POLA = 99 "
                               "BEGIN SELECT RAISE(ABORT, 'odmowa'); END",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    EXPECT_THROW(SaveVatDeclaration(common::CompanyDb, Declaration(3, 2023, Zl("0.5"), 1000)), vb::VbError);
    const std::map<int, vb::Variant> rows = StoredRows(3, 2023);
    EXPECT_EQ(rows.size(), 54u);
    EXPECT_EQ(rows.at(62).toCurrency(), Currency::fromUnits(62)) << "the earlier declaration stands";

    VatDeclarationRows twice = Declaration(4, 2023, Zl("1"));
    twice.pola.push_back({62, Currency()});
    EXPECT_THROW(SaveVatDeclaration(common::CompanyDb, twice), vb::VbError) << "a field twice";
    EXPECT_THROW(SaveVatDeclaration(common::CompanyDb, Declaration(13, 2023, Zl("1"))), vb::VbError);
    EXPECT_EQ(CountRows(QStringLiteral("MIESIAC<>3")), 0);
}

// Two users work out the same period: the one who stores second is told, and the other's
// declaration stays. A store of another period, or the user's own earlier store, is no reason.
TEST_F(Declarations, AStoreOfAPeriodStoredElsewhereSinceItsComputationStoresNothing)
{
    struct Case {
        const char *what;
        int theirMonth;   // 0: nobody else stores
        bool refused;
    } cases[] = {
        {"nobody else", 0, false},
        {"another user stored the same period", 3, true},
        {"another user stored another period", 2, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Exec(QStringLiteral("DELETE FROM DEKLARACJE"));
        SaveVatDeclaration(common::CompanyDb, Declaration(3, 2023, Zl("1")));
        VatDeclarationWatch mine;
        mine.Take(common::CompanyDb, 3, 2023);
        if (c.theirMonth != 0) {
            dao::Database other = dao::DBEngine::Workspaces(0).OpenDatabase(path_);
            VatDeclarationWatch theirs;
            theirs.Take(other, c.theirMonth, 2023);
            theirs.Save(other, Declaration(c.theirMonth, 2023, Zl("1"), 2000));
            other.Close();
        }
        const QByteArray before = VatDeclarationStamp(common::CompanyDb, 3, 2023);
        try {
            mine.Save(common::CompanyDb, Declaration(3, 2023, Zl("1"), 1000));
            EXPECT_FALSE(c.refused) << "stored over the other user's declaration";
            EXPECT_EQ(StoredRows(3, 2023).at(62).toCurrency(), Currency::fromUnits(1062));
            mine.Save(common::CompanyDb, Declaration(3, 2023, Zl("1"), 3000));   // stored again: its own rows
            EXPECT_EQ(StoredRows(3, 2023).at(62).toCurrency(), Currency::fromUnits(3062));
        } catch (const vb::VbError &e) {
            EXPECT_TRUE(c.refused) << e.Description().toStdString();
            EXPECT_EQ(e.Number(), DeclarationChanged);
            EXPECT_EQ(e.Description(), DeclarationChangedText());
            EXPECT_EQ(VatDeclarationStamp(common::CompanyDb, 3, 2023), before) << "nothing stored";
            EXPECT_FALSE(common::CompanyDb.InTransaction());
        }
    }
}

} // namespace
