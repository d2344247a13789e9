#include "ledger_support.h"
#include "lidrano/ledger/obroty.h"

namespace {

class Obroty : public ledgertest::Ledger {};

QStringList Names(const std::vector<lidrano::ObrotItem> &items)
{
    QStringList out;
    for (const auto &i : items)
        out << i.nazwa;
    return out;
}

// A kind that stored rows use stays; removing an unused one moves the later kinds' stored
// positions down, so that every row keeps its kind; a new kind goes last in ID order.
TEST_F(Obroty, RemovalKeepsEveryRowsKind)
{
    EXPECT_EQ(Names(lidrano::LoadObrotyById()), (QStringList{"Obroty 1", "Obroty 2", "Obroty 3"}));
    const auto added = lidrano::SaveObrot(0, QStringLiteral("Aaa"));
    ASSERT_TRUE(added.saved);
    EXPECT_EQ(Names(lidrano::LoadObrotyById()).last(), QStringLiteral("Aaa"));
    EXPECT_EQ(Names(lidrano::LoadObrotyByName()).first(), QStringLiteral("Aaa"));

    // Rows of kind "Obroty 2" (position 1) and "Aaa" (position 3).
    lidrano::KsiegaRow ledgerRow = testsupport::LedgerRow(1);
    ledgerRow.grupa = 1;
    Books().Add(ledgerRow);
    lidrano::SprzedazRow sale = testsupport::SaleRow(1);
    sale.grupa = 3;
    Books(2022).Add(sale);
    Exec(QStringLiteral("INSERT INTO remanenty (wartosc, grupa) VALUES (5, 3)"));
    ledgerRow = testsupport::LedgerRow(2);
    ledgerRow.grupa = -1;
    Books().Add(ledgerRow);

    const auto kinds = lidrano::LoadObrotyById();
    const auto refused = lidrano::DeleteObrot(kinds[1].id);
    EXPECT_FALSE(refused.deleted);
    EXPECT_EQ(refused.message,
              QStringLiteral("Nie można usunąć rodzaju obrotów \"Obroty 2\", bo mają go zapisane dokumenty (KSIEGA23: 1)."));

    const auto removed = lidrano::DeleteObrot(kinds[2].id);   // "Obroty 3", unused
    EXPECT_TRUE(removed.deleted) << removed.message.toStdString();
    EXPECT_EQ(Names(lidrano::LoadObrotyById()), (QStringList{"Obroty 1", "Obroty 2", "Aaa"}));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT grupa FROM ksiega23 WHERE lp = 1")).toLong(), 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT grupa FROM ksiega23 WHERE lp = 2")).toLong(), -1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT grupa FROM ewidsprz_vat22")).toLong(), 2);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT grupa FROM remanenty")).toLong(), 2);
}

TEST_F(Obroty, RenameKeepsThePositionAndNamesAreChecked)
{
    const auto kinds = lidrano::LoadObrotyById();
    ASSERT_TRUE(lidrano::SaveObrot(kinds[0].id, QStringLiteral("Zzz")).saved);
    EXPECT_EQ(Names(lidrano::LoadObrotyById()).first(), QStringLiteral("Zzz"));
    EXPECT_EQ(lidrano::SaveObrot(0, QStringLiteral(" ")).message, QStringLiteral("To pole nie może być puste"));
    EXPECT_EQ(lidrano::SaveObrot(0, QString(41, u'o')).message,
              QStringLiteral("Pole \"Nazwa\" może mieć najwyżej 40 znaków, a ma 41."));
    EXPECT_EQ(lidrano::LoadObrotyById().size(), 3u);
}

} // namespace
