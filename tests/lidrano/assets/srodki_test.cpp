// The card's save with its stored plan: plans of every year stored and read back whole, the
// loaded asset kept by its ID, duplicates and vanished assets refused, the one-off question by
// the limit of the entry year, the plans of the old year columns carried once.
#include "assets_support.h"
#include "lidrano/assets/srodki.h"

using namespace assetstest;
using namespace lidrano::assets;
using forms::DialogScript;

TEST_F(Assets, APlanPastTheOldColumnsIsStoredWholeAndReadBack)
{
    const KartaZapis saved = Save(Card("ST/1", "60000", 1000, 2026, 3));
    ASSERT_TRUE(saved.ok());
    const Plan stored = WczytajPlan(Db(), saved.srodek.id);
    EXPECT_EQ(saved.plan.lata, stored.lata);
    ASSERT_NE(nullptr, stored.Rok(2036));
    EXPECT_EQ(C("60000"), stored.Suma());
    EXPECT_EQ(StatusPlan, stored.status);
    EXPECT_EQ(C("500"), stored.Rok(2030)->miesiace[0]);
    // The year columns of the asset row hold no second copy.
    EXPECT_TRUE(Scalar(QStringLiteral("SELECT m4_2025 FROM amortyzacja21 WHERE ID = ?"), {saved.srodek.id}).isNull());
    const auto year = PlanRoku(Db(), 2027);
    ASSERT_EQ(1u, year.count(saved.srodek.id));
    EXPECT_EQ(C("6000"), year.at(saved.srodek.id).rok.Suma());
    EXPECT_EQ(C("55500"), *year.at(saved.srodek.id).wartoscKoncPrzed);
}

TEST_F(Assets, ASecondSaveReplacesThePlanWhole)
{
    Karta k = Card("ST/1", "60000", 1000, 2026, 3);
    const KartaZapis first = Save(k);
    ASSERT_TRUE(first.ok());
    k.loadedId = first.srodek.id;
    k.stawka = 5000;
    ASSERT_TRUE(Save(k).ok());
    const Plan stored = WczytajPlan(Db(), first.srodek.id);
    EXPECT_EQ(2028, stored.lata.back().rok);
    EXPECT_EQ(C("60000"), stored.Suma());
    EXPECT_EQ(3, Count(QStringLiteral("SELECT count(*) FROM amortyzacja_plan")));
}

struct ChangeCase {
    const char *name;
    const char *typed;        // the number typed after loading asset A
    KartaWynik wynik;
    const char *numbers;      // the numbers stored afterwards, by ID
};

TEST_F(Assets, AChangeWritesOnlyTheLoadedAsset)
{
    const ChangeCase cases[] = {
        {"same number", "A", KartaWynik::Zapisany, "A:40000 B:30000"},
        {"another asset's number", "B", KartaWynik::Duplikat, "A:20000 B:30000"},
        {"another asset's number in other case", "b", KartaWynik::Duplikat, "A:20000 B:30000"},
        {"a free number renumbers the loaded asset", "C", KartaWynik::Zapisany, "C:40000 B:30000"},
    };
    for (const ChangeCase &c : cases) {
        SCOPED_TRACE(c.name);
        Exec(QStringLiteral("DELETE FROM amortyzacja_plan"));
        Exec(QStringLiteral("DELETE FROM amortyzacja21"));
        const KartaZapis a = Save(Card("A", "20000", 1000, 2026, 1));
        const KartaZapis b = Save(Card("B", "30000", 1000, 2026, 1));
        ASSERT_TRUE(a.ok() && b.ok());
        Karta k = Card(c.typed, "40000", 2000, 2026, 2);
        k.loadedId = a.srodek.id;
        if (c.wynik == KartaWynik::Duplikat)
            DialogScript::expectMsgBox(forms::vbOK);
        EXPECT_EQ(c.wynik, Save(k).wynik);
        QStringList numbers;
        for (const Srodek &s : WczytajSrodki(Db()))
            numbers << s.nrEwid + u':' + QString::number(s.wartosc.raw() / 10000);
        EXPECT_EQ(std::string(c.numbers), numbers.join(u' ').toStdString());
        // B's plan is B's own still.
        EXPECT_EQ(C("30000"), WczytajPlan(Db(), b.srodek.id).Suma());
    }
}

TEST_F(Assets, ASaveOfAVanishedAssetWritesNothingAndSaysSo)
{
    const KartaZapis a = Save(Card("A", "20000", 1000, 2026, 1));
    ASSERT_TRUE(a.ok());
    EXPECT_EQ(1, UsunSrodek(Db(), QStringLiteral("a")));
    EXPECT_EQ(0, Count(QStringLiteral("SELECT count(*) FROM amortyzacja_plan")));
    Karta k = Card("A", "20000", 1000, 2026, 1);
    k.loadedId = a.srodek.id;
    DialogScript::expectMsgBox(forms::vbOK);
    EXPECT_EQ(KartaWynik::Brak, Save(k).wynik);
    EXPECT_EQ(0, Count(QStringLiteral("SELECT count(*) FROM amortyzacja21")));
    EXPECT_EQ(0, Count(QStringLiteral("SELECT count(*) FROM amortyzacja_plan")));
}

TEST_F(Assets, ANewAssetWithANumberInUseIsRefused)
{
    ASSERT_TRUE(Save(Card("st/9", "20000", 1000, 2026, 1)).ok());
    DialogScript::expectMsgBox(forms::vbOK);
    EXPECT_EQ(KartaWynik::Duplikat, Save(Card("ST/9", "25000", 1000, 2026, 1)).wynik);
    EXPECT_EQ(QStringLiteral("Błędny numer"), DialogScript::last().title);
    EXPECT_EQ(1, Count(QStringLiteral("SELECT count(*) FROM amortyzacja21")));
}

TEST_F(Assets, RefusalsBeforeAnyWrite)
{
    EXPECT_EQ(KartaWynik::BrakStawki, Save(Card("X", "20000", 0, 2026, 1)).wynik);
    EXPECT_EQ(KartaWynik::BrakStawki, Save(Card("X", "20000", 1000, 2026, 1, false, 0)).wynik);
    DialogScript::expectMsgBox(forms::vbOK);
    EXPECT_EQ(KartaWynik::PrzedRokiem2012, Save(Card("X", "20000", 1000, 2011, 12)).wynik);
    EXPECT_EQ(QStringLiteral("Nie można wprowadzić środków trwałych przed 2012 rokiem"), DialogScript::last().prompt);
    EXPECT_EQ(0, Count(QStringLiteral("SELECT count(*) FROM amortyzacja21")));
}

struct OneOffCase {
    const char *value;
    int stawka;
    int rok;
    bool asked;
};

TEST_F(Assets, TheOneOffQuestionIsAskedUpToTheLimitOfTheEntryYear)
{
    const OneOffCase cases[] = {{"3500", 1000, 2017, true},     {"3500.01", 1000, 2017, false},
                                {"10000", 1000, 2018, true},    {"10000.01", 1000, 2026, false},
                                {"200000", 10000, 2026, true},  {"200000.01", 10000, 2026, false}};
    int n = 0;
    for (const OneOffCase &c : cases) {
        SCOPED_TRACE(std::string(c.value) + " " + std::to_string(c.stawka) + " " + std::to_string(c.rok));
        if (c.asked)
            DialogScript::expectMsgBox(forms::vbYes);
        const QByteArray nr = QByteArray("J") + QByteArray::number(++n);
        const KartaZapis saved = Save(Card(nr.constData(), c.value, c.stawka, c.rok, 5));
        ASSERT_TRUE(saved.ok());
        EXPECT_EQ(c.asked, saved.jednorazowy);
        if (c.asked) {
            EXPECT_EQ(QStringLiteral("Czy odpis jednorazowy"), DialogScript::last().prompt);
            const Plan stored = WczytajPlan(Db(), saved.srodek.id);
            ASSERT_EQ(1u, stored.lata.size());
            EXPECT_EQ(C(c.value), stored.lata[0].miesiace[4]);
            EXPECT_EQ(StatusJednorazowy, stored.status);
            EXPECT_EQ(vb::Date::fromYMD(c.rok, 5, 10), WczytajSrodekId(Db(), saved.srodek.id)->dataPoczatku);
        } else {
            EXPECT_EQ(StatusPlan, WczytajPlan(Db(), saved.srodek.id).status);
        }
    }
}

TEST_F(Assets, AnsweringNoGivesThePlan)
{
    DialogScript::expectMsgBox(forms::vbNo);
    const KartaZapis saved = Save(Card("N", "3000", 2000, 2026, 12));
    ASSERT_TRUE(saved.ok());
    EXPECT_FALSE(saved.jednorazowy);
    EXPECT_EQ(ObliczPlan({C("3000"), 2000, 100, Metoda::Liniowa, 2027, 1}).lata, WczytajPlan(Db(), saved.srodek.id).lata);
    EXPECT_EQ(vb::Date::fromYMD(2027, 1, 1), WczytajSrodekId(Db(), saved.srodek.id)->dataPoczatku);
}

TEST_F(Assets, TheOldYearColumnsAreCarriedIntoThePlanOnce)
{
    // A company as the version before the plan table left it, with a plan in the year columns.
    Exec(QStringLiteral("DROP TABLE amortyzacja_plan"));
    Exec(QStringLiteral("ALTER TABLE amortyzacja21 DROP COLUMN DATA_LIKWIDACJI"));
    Exec(QStringLiteral("INSERT INTO amortyzacja21 (NAZWA, NR_EWID_2, m3_2021, m4_2021, WARTOSC_KONC_2021, m1_2022, STATUS) "
                        "VALUES ('Stary', 'OLD/1', 120.5, 120.5, 759, 100, 1)"));
    EXPECT_EQ(lidrano::LatestVersion(), lidrano::RerunUpgrade(common::CompanyDb, 263));
    // Run again (the repair), after the year columns changed: nothing carried a second time.
    Exec(QStringLiteral("UPDATE amortyzacja21 SET m1_2023 = 5 WHERE NR_EWID_2 = 'OLD/1'"));
    EXPECT_EQ(lidrano::LatestVersion(), lidrano::RerunUpgrade(common::CompanyDb, 263));
    const std::int32_t id = Scalar(QStringLiteral("SELECT ID FROM amortyzacja21 WHERE NR_EWID_2 = 'OLD/1'")).toLong();
    const Plan plan = WczytajPlan(Db(), id);
    ASSERT_EQ(2u, plan.lata.size());
    EXPECT_EQ(2021, plan.lata[0].rok);
    EXPECT_EQ(C("120.5"), plan.lata[0].miesiace[2]);
    EXPECT_EQ(C("759"), plan.lata[0].wartoscKonc);
    EXPECT_EQ(C("100"), plan.lata[1].miesiace[0]);
}

TEST_F(Assets, TheNumberProposalIsTheGreatestInTextOrder)
{
    EXPECT_EQ(QString(), OstatniNrEwid(Db()));
    ASSERT_TRUE(Save(Card("9", "20000", 1000, 2026, 1)).ok());
    ASSERT_TRUE(Save(Card("10", "20000", 1000, 2026, 1)).ok());
    EXPECT_EQ(QStringLiteral("9"), OstatniNrEwid(Db()));
}

TEST_F(Assets, ANumberWithAnApostropheIsFoundLiquidatedAndDeleted)
{
    ASSERT_TRUE(Save(Card("O'Brien/1", "20000", 1000, 2026, 1)).ok());
    ASSERT_TRUE(Save(Card("O", "20000", 1000, 2026, 1)).ok());
    EXPECT_TRUE(LikwidujSrodek(Db(), QStringLiteral("O'Brien/1"), vb::Date::fromYMD(2026, 6, 30)));
    EXPECT_EQ(StatusKasacja, WczytajSrodek(Db(), QStringLiteral("O'Brien/1"))->status);
    EXPECT_FALSE(LikwidujSrodek(Db(), QStringLiteral("none"), vb::Date::fromYMD(2026, 6, 30)));
    EXPECT_EQ(1, UsunSrodek(Db(), QStringLiteral("O'Brien/1")));
    EXPECT_EQ(1, Count(QStringLiteral("SELECT count(*) FROM amortyzacja21")));
}
