#include "lidrano/books/yeartablewriter.h"
#include "lidrano/ledger/ryczaltrow.h"
#include "registers_support.h"

namespace {

using lidrano::RyczaltRow;
using lidrano::YearTableWriter;
using regtest::Cur;
using regtest::D;

class Ryczalt : public regtest::Registers {};

RyczaltRow Sale()
{
    RyczaltRow r;
    r.SetDate(D(2023, 7, 3));
    r.lp = 5;
    r.nrDowodu = QStringLiteral("R/1");
    r.kontrahentId = 3;
    r.kontrahentNazwa = QStringLiteral("Gamma");
    r.kontrahentNip = QStringLiteral("111");
    r.opis = QStringLiteral("Usługi");
    r.Sprzedaz(8) = Cur("17.5");
    r.sprzedazRazem = Cur("17.5");
    r.uwagi = QStringLiteral("u");
    r.korekta = 1;
    r.grupa = -1;
    return r;
}

TEST_F(Ryczalt, RowGoesInAndComesBackWhole)
{
    YearTableWriter w(db, QStringLiteral("ryczalt23"), 2023);
    RyczaltRow r = Sale();
    ASSERT_TRUE(w.FitProblem(r).isEmpty());
    {
        dao::Transaction tx(db);
        w.Lock();
        r.lp = w.NextLp(5);
        w.Insert(r);
        tx.Commit();
    }
    const std::optional<RyczaltRow> back = w.Read<RyczaltRow>(r.id);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, r);
    EXPECT_EQ(back->miesiac, 7);
    EXPECT_EQ(w.NextLp(1), 6);
    EXPECT_TRUE(w.HasDocument(QStringLiteral("r/1")));
    EXPECT_FALSE(w.HasDocument(QStringLiteral("r/1"), r.id));

    r.Sprzedaz(8) = Cur("0");
    r.Sprzedaz(0) = Cur("3");
    w.Update(r.id, r);
    EXPECT_EQ(*w.Read<RyczaltRow>(r.id), r);
    w.Delete(r.id);
    EXPECT_FALSE(w.Read<RyczaltRow>(r.id));
    EXPECT_THROW(w.Delete(r.id), vb::VbError);
}

TEST_F(Ryczalt, RefusesWhatTheYearsTableCannotHold)
{
    // The table of 2021 has eight rates only.
    ASSERT_FALSE(db.TableDefs()[QStringLiteral("ryczalt21")].Fields().Contains(QStringLiteral("sprzedaz_9")));
    YearTableWriter w(db, QStringLiteral("ryczalt21"), 2021);
    RyczaltRow r = Sale();
    EXPECT_TRUE(w.FitProblem(r).contains(QStringLiteral("Stawka 9"))) << w.FitProblem(r).toStdString();
    r.Sprzedaz(8) = Cur("0");
    r.Sprzedaz(5) = Cur("17.5");
    EXPECT_TRUE(w.FitProblem(r).isEmpty());
    r.nrDowodu = QString(21, u'1');   // the lump-sum record keeps 20 characters
    EXPECT_TRUE(w.FitProblem(r).contains(QStringLiteral("Nr dowodu księgowego")));
}

} // namespace
