// The keyset source of the browse windows' grids: the first page at once, the keys of the rest
// from the event loop, any row's cells read by pages and only a bounded number kept.
#include "common/keysetsource.h"
#include "common_support.h"
#include "platform/vb/vbfunc.h"
#include <QCoreApplication>

namespace {

using common::KeysetGridSource;
using common::KeysetQuery;

class Keyset : public commontest::WithDatabase {
protected:
    void SetUp() override
    {
        WithDatabase::SetUp();
        Exec(QStringLiteral("CREATE TABLE wpisy (ID COUNTER PRIMARY KEY, lp LONG, miesiac INTEGER, nazwa TEXT(50))"));
    }
    // Rows numbered from the top down, every seventh number given twice: the order is by
    // number and, among equal numbers, by the order of storing.
    void Fill(int rows)
    {
        dao::Transaction tx(common::CompanyDb);
        for (int i = 0; i < rows; ++i)
            Exec(QStringLiteral("INSERT INTO wpisy (lp, miesiac, nazwa) VALUES (?, ?, ?)"),
                 {rows - i - (i % 7 == 1 ? 1 : 0), 1 + i % 2, QStringLiteral("wpis %1").arg(i + 1)});
        tx.Commit();
    }
    static KeysetQuery Query(const QString &where = QString(), dao::Params params = {})
    {
        KeysetQuery q;
        q.table = QStringLiteral("wpisy");
        q.columns = {QStringLiteral("lp"), QStringLiteral("nazwa")};
        q.where = where;
        q.params = std::move(params);
        q.orderBy = {QStringLiteral("lp")};
        return q;
    }
    static std::shared_ptr<KeysetGridSource> Source(const KeysetQuery &q, int pageSize)
    {
        return std::make_shared<KeysetGridSource>(common::CompanyDb, q, [](const dao::Recordset &rs) {
            return QStringList{vb::CStr(rs["lp"].Value()), vb::CStr(rs["nazwa"].Value())};
        }, pageSize);
    }
    // The rows as a plain query orders them.
    std::vector<std::pair<std::int32_t, QString>> Expected(const QString &where = QString(), dao::Params params = {})
    {
        std::vector<std::pair<std::int32_t, QString>> rows;
        dao::Recordset rs = common::CompanyDb.OpenRecordset(
            QStringLiteral("SELECT id, nazwa FROM wpisy") + (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where) +
                QStringLiteral(" ORDER BY lp, id"),
            dao::dbOpenSnapshot, 0, params);
        while (!rs.EOF()) {
            rows.emplace_back(vb::CLng(rs["id"].Value()), vb::CStr(rs["nazwa"].Value()));
            rs.MoveNext();
        }
        return rows;
    }
};

TEST_F(Keyset, TheSelectPutsTheKeyFirstAndLastInTheOrder)
{
    KeysetQuery q = Query(QStringLiteral("miesiac = ?"), {1});
    EXPECT_EQ(common::KeysetSelect(q, 65), QStringLiteral("SELECT TOP 65 id, lp, nazwa FROM [wpisy] WHERE miesiac = ? ORDER BY lp, id"));
    q.columns << QStringLiteral("ID");
    q.orderBy = {QStringLiteral("lp"), QStringLiteral("id")};
    q.where.clear();
    EXPECT_EQ(common::KeysetSelect(q), QStringLiteral("SELECT id, lp, nazwa FROM [wpisy] ORDER BY lp, id"));
}

// The first page comes at once; the count follows from the event loop; every row then reads
// in the query's order, however far from the first page, and the rows held stay bounded.
TEST_F(Keyset, FirstPageAtOnceTheRestByPagesInTheQuerysOrder)
{
    Fill(3000);
    const auto expected = Expected(QStringLiteral("miesiac = ?"), {2});
    auto source = Source(Query(QStringLiteral("miesiac = ?"), {2}), 20);
    std::vector<std::pair<int, int>> told;
    source->SetCountListener([&](int from, int to) { told.emplace_back(from, to); });
    source->Open();
    EXPECT_EQ(source->RowCount(), 20);
    EXPECT_FALSE(source->KeysLoaded());
    EXPECT_EQ(source->CellText(0, 1), expected[0].second);
    QCoreApplication::processEvents();
    ASSERT_TRUE(source->KeysLoaded());
    ASSERT_EQ(source->RowCount(), static_cast<int>(expected.size()));
    EXPECT_EQ(told, (std::vector<std::pair<int, int>>{{0, 20}, {20, 1500}}));
    for (int row : {0, 19, 20, 777, 1499}) {
        EXPECT_EQ(source->RowKey(row), expected[static_cast<std::size_t>(row)].first) << row;
        EXPECT_EQ(source->CellText(row, 1), expected[static_cast<std::size_t>(row)].second) << row;
    }
    for (int row = 0; row < source->RowCount(); ++row)
        ASSERT_EQ(source->RowKey(row), expected[static_cast<std::size_t>(row)].first) << row;
    for (int row = source->RowCount() - 1; row >= 0; row -= 3)
        (void)source->CellText(row, 0);
    EXPECT_LE(source->CachedRows(), KeysetGridSource::MaxPages * source->PageSize());
    EXPECT_EQ(source->CellText(1500, 0), QString()) << "past the end";
    EXPECT_EQ(source->LastErrorNumber(), 0);
}

TEST_F(Keyset, ASmallResultIsWholeAtOnceAndARowGoneReadsEmpty)
{
    Fill(12);
    auto source = Source(Query(), 64);
    source->Open();
    EXPECT_TRUE(source->KeysLoaded());
    ASSERT_EQ(source->RowCount(), 12);
    EXPECT_EQ(source->CellText(0, 0), QStringLiteral("1"));

    auto paged = Source(Query(), 5);
    paged->Open(false);
    ASSERT_TRUE(paged->KeysLoaded());
    Exec(QStringLiteral("DELETE FROM wpisy WHERE id = ?"), {paged->RowKey(7)});
    EXPECT_EQ(paged->Cells(7), QStringList()) << "the row was deleted after its key was read";
    EXPECT_FALSE(paged->CellText(8, 1).isEmpty());

    auto none = Source(Query(QStringLiteral("miesiac = ?"), {9}), 5);
    none->Open();
    EXPECT_TRUE(none->KeysLoaded());
    EXPECT_EQ(none->RowCount(), 0);
}

TEST_F(Keyset, AQueryTheDatabaseRefusesRaisesAtOpen)
{
    auto source = Source(Query(QStringLiteral("brak = ?"), {1}), 5);
    EXPECT_THROW(source->Open(), vb::VbError);
    EXPECT_EQ(source->RowCount(), 0);
}

} // namespace
