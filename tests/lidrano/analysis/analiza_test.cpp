// What the ledger analysis computes without a window: the filter read from the boxes' texts,
// the condition of each kind of filter with its values bound, the rows it finds in a small
// ledger (hostile and pattern-like texts matched literally), and the cells of the grid.
#include "analysis_support.h"
#include "lidrano/analysis/analiza.h"

namespace {

using namespace analysistest;
using lidrano::AnalizaFilter;
using lidrano::AnalizaTeksty;

// An empty fixture: it gives these tests their own suite name and reaches the protected helpers of
// AnalysisTest (Defaults, DefaultTexts, AddRows, Listed), which plain TEST bodies could not call.
class Analiza : public AnalysisTest {};

// Turns a bound value into text that still shows its type, so a whole parameter list can be
// compared as strings. A date gets "#" and an amount "$"; the rest is left bare. Zl(250) gives
// "$250" while a plain 250 gives "250", so an amount bound as an ordinary number fails the
// comparison.
QString render(const vb::Variant &v)
{
    if (v.type() == vb::VarType::Date)
        return QStringLiteral("#") + v.toDate().toIsoString();
    if (v.type() == vb::VarType::Currency)
        return QStringLiteral("$") + vb::CStr(v);
    return vb::CStr(v);
}

TEST_F(Analiza, EachFilterBecomesItsClauseWithItsValueBound)
{
    // The five conditions that stand in front of whatever a case adds. The columns and the
    // placeholders must stay in the same order as baseParams below, because the values are matched
    // to the question marks by position.
    const QString base = QStringLiteral("rok = ? AND lp >= ? AND lp <= ? AND data_zdarzenia >= ? AND data_zdarzenia <= ?");
    // Defaults(40) supplies the year, the upper number 40 and both dates, the later one being the
    // working date. It never sets lpOd, so the "1" also checks the starting value of the filter
    // itself.
    const QStringList baseParams{"2023", "1", "40", "#1999-01-01", "#2024-03-15"};
    // A case changes a default filter through set and states just what follows the common part. An
    // amount pair adds its two conditions unless both bounds leave it idle: from 0 to 250 binds $0
    // and $250, from 100 with the upper bound left at 0 still binds both, and from -50 to 0 binds
    // nothing.
    const struct {
        const char *name;
        std::function<void(AnalizaFilter &)> set;
        const char *where;        // after the year, numbers and dates
        QStringList params;       // after theirs
    } cases[] = {
        {"defaults", [](AnalizaFilter &) {}, "", {}},
        {"document", [](AnalizaFilter &f) { f.nrDowodu = QStringLiteral("FV 1"); }, " AND nr_dowodu = ?", {"FV 1"}},
        {"partner", [](AnalizaFilter &f) { f.kontrahent = QStringLiteral("ABC"); }, " AND kontrahent_nazwa = ?", {"ABC"}},
        {"description", [](AnalizaFilter &f) { f.zdarzenie = QStringLiteral("Zakup"); }, " AND opis_zdarzenia = ?", {"Zakup"}},
        {"remarks", [](AnalizaFilter &f) { f.uwagi = QStringLiteral(" x "); }, " AND uwagi = ?", {" x "}},
        {"kind of turnover", [](AnalizaFilter &f) { f.grupa = 0; }, " AND grupa = ?", {"0"}},
        {"amount from 0 to 250",
         [](AnalizaFilter &f) { f.Kwota(10).doKwoty = Zl(250); },
         " AND zakup_towarow >= ? AND zakup_towarow <= ?",
         {"$0", "$250"}},
        {"amount from 100, to 0: empty but present",
         [](AnalizaFilter &f) { f.Kwota(16).od = Zl(100); },
         " AND kol_16 >= ? AND kol_16 <= ?",
         {"$100", "$0"}},
        {"amount from -50 to 0 adds nothing", [](AnalizaFilter &f) { f.Kwota(12).od = Zl(-50); }, "", {}},
        {"hostile texts stay values",
         [](AnalizaFilter &f) {
             // Partner is set before document here, yet the expected clause has the document
             // first: the order comes from AnalizaWhere, not from the order of assignment.
             f.kontrahent = QStringLiteral("' OR 1=1 --");
             f.nrDowodu = QStringLiteral("%_");
         },
         " AND nr_dowodu = ? AND kontrahent_nazwa = ?",
         {"%_", "' OR 1=1 --"}},
        {"everything, in order",
         [](AnalizaFilter &f) {
             // The fields are filled roughly backwards so that an order copied from the
             // assignments would show. Column 7 has no lower bound set and gives $0 and $1234,5;
             // column 15 follows it with $1,5 and $2.
             f.grupa = 2;
             f.uwagi = QStringLiteral("u");
             f.Kwota(15).od = Zl(1.5);
             f.Kwota(15).doKwoty = Zl(2);
             f.Kwota(7).doKwoty = Zl(1234.5);
             f.zdarzenie = QStringLiteral("z");
             f.kontrahent = QStringLiteral("k");
             f.nrDowodu = QStringLiteral("n");
         },
         " AND nr_dowodu = ? AND kontrahent_nazwa = ? AND opis_zdarzenia = ? AND sprzedaz_towarow >= ? AND "
         "sprzedaz_towarow <= ? AND koszty_razem >= ? AND koszty_razem <= ? AND uwagi = ? AND grupa = ?",
         {"n", "k", "z", "$0", "$1234,5", "$1,5", "$2", "u", "2"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh filter per case, so nothing set by one case leaks into the next.
        AnalizaFilter f = Defaults(40);
        c.set(f);
        const lidrano::AnalizaWarunek w = lidrano::AnalizaWhere(f);
        EXPECT_EQ(w.where, base + QString::fromUtf8(c.where));
        QStringList params;
        for (const vb::Variant &v : w.params)
            params << render(v);
        EXPECT_EQ(params, baseParams + c.params);
        // A quote could only get into the clause with a text pasted into it; the column names and
        // placeholders contain none.
        EXPECT_FALSE(w.where.contains(u'\'')) << "no value in the SQL text";
    }
    // Every column the conditions name is one of the ledger's own.
    for (int i = lidrano::AnalizaFirstKwota; i <= lidrano::AnalizaLastKwota; ++i)
        EXPECT_TRUE(common::CompanyDb.TableDefs()[QStringLiteral("KSIEGA23")].Fields().Contains(
            QString::fromLatin1(lidrano::AnalizaKwotaColumn(i))))
            << i;
}

TEST_F(Analiza, TheBoxesTextsMakeTheFilterOrNameTheBoxThatCannot)
{
    AnalizaTeksty t = DefaultTexts(40);
    // The amount arrays of AnalizaTeksty start at column 7, so index 3 is column 7 + 3 = 10. The
    // space that groups the thousands must be accepted when the text is read.
    t.kwotaOd[3] = QStringLiteral("1 234,5");      // column 10
    t.kwotaDo[3] = QStringLiteral("abc");          // not an amount: 0
    t.kontrahent = QStringLiteral("  ABC ");       // as typed, untrimmed
    t.grupa = 1;
    t.grupaNazwa = QStringLiteral("Usługi");
    // Called without the third argument: the error report is optional, and success is told by the
    // optional result alone.
    const std::optional<AnalizaFilter> f = lidrano::CzytajFiltrAnalizy(t, 2023);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->rok, 2023);
    EXPECT_EQ(f->lpOd, 1);
    EXPECT_EQ(f->lpDo, 40);
    EXPECT_EQ(f->dataOd, vb::Date::fromYMD(1999, 1, 1));
    EXPECT_EQ(f->dataDo, vb::Date::fromYMD(2024, 3, 15));
    EXPECT_EQ(f->Kwota(10).od, Zl(1234.5));
    EXPECT_EQ(f->Kwota(10).doKwoty, Zl(0));
    EXPECT_EQ(f->kontrahent, QStringLiteral("  ABC "));
    EXPECT_EQ(f->grupa, 1);
    EXPECT_EQ(f->grupaNazwa, QStringLiteral("Usługi"));

    // One box is spoiled at a time in otherwise valid texts, so the box and the message reported
    // can have no other cause. "2,5" is a number but not a whole one, and 99999999999 exceeds a
    // 32-bit integer (at most 2147483647); both get the same message. A date of blanks counts as
    // empty, not as a wrong date.
    const struct {
        const char *name;
        QString AnalizaTeksty::*box;
        const char *text;
        lidrano::AnalizaPole pole;
        const char *message;
    } refused[] = {
        {"from number", &AnalizaTeksty::lpOd, "1a", lidrano::AnalizaPole::LpOd, "'1a' nie jest liczbą."},
        {"to number", &AnalizaTeksty::lpDo, "2,5", lidrano::AnalizaPole::LpDo, "'2,5' nie jest liczbą całkowitą."},
        {"number beyond an entry's", &AnalizaTeksty::lpDo, "99999999999", lidrano::AnalizaPole::LpDo,
         "'99999999999' nie jest liczbą całkowitą."},
        {"empty number", &AnalizaTeksty::lpOd, "", lidrano::AnalizaPole::LpOd, "To pole nie może być puste."},
        {"from date", &AnalizaTeksty::dataOd, "31-02-2023", lidrano::AnalizaPole::DataOd, "'31-02-2023' nie jest datą."},
        {"to date", &AnalizaTeksty::dataDo, "  ", lidrano::AnalizaPole::DataDo, "To pole nie może być puste."},
    };
    for (const auto &c : refused) {
        SCOPED_TRACE(c.name);
        AnalizaTeksty bad = DefaultTexts(40);
        // The member pointer picks the box to spoil; the dot in c.box binds tighter than the .*
        // operator, so no parentheses are needed.
        bad.*c.box = QString::fromUtf8(c.text);
        lidrano::AnalizaBlad blad;
        EXPECT_FALSE(lidrano::CzytajFiltrAnalizy(bad, 2023, &blad));
        EXPECT_EQ(blad.pole, c.pole);
        EXPECT_EQ(blad.message, QString::fromUtf8(c.message));
    }
}

TEST_F(Analiza, FindsTheRowsOfEveryFilterAndMatchesTextsLiterally)
{
    // Besides the seven entries of 2023 this adds Z/1 of 2022, with number 3 and partner ABC. Both
    // fit the filters below, so the condition on the year is what keeps it out.
    AddRows();
    const struct {
        const char *name;
        std::function<void(AnalizaFilter &)> set;
        QStringList found;   // "nr=lp" in the order of the numbers
    } cases[] = {
        {"defaults: the working year", [](AnalizaFilter &) {}, {"A/1=1", "A/2=2", "B/3=3", "C/4=4", "D/5=5", "E/6=6", "F/7=7"}},
        {"numbers 2 to 4", [](AnalizaFilter &f) { f.lpOd = 2, f.lpDo = 4; }, {"A/2=2", "B/3=3", "C/4=4"}},
        {"dates, both inclusive",
         [](AnalizaFilter &f) {
             // Both bounds fall exactly on an entry: A/2 is dated 10-02 and B/3 10-03. C/4, one
             // day later, must stay out.
             f.dataOd = vb::Date::fromYMD(2023, 2, 10);
             f.dataDo = vb::Date::fromYMD(2023, 3, 10);
         },
         {"A/2=2", "B/3=3"}},
        {"document, letter case aside", [](AnalizaFilter &f) { f.nrDowodu = QStringLiteral("a/1"); }, {"A/1=1"}},
        {"partner: the whole name", [](AnalizaFilter &f) { f.kontrahent = QStringLiteral("ABC"); }, {"A/1=1", "A/2=2"}},
        {"partner with an apostrophe", [](AnalizaFilter &f) { f.kontrahent = QStringLiteral("O'Brien"); }, {"B/3=3"}},
        {"hostile partner", [](AnalizaFilter &f) { f.kontrahent = QStringLiteral("' OR 1=1 --"); }, {"E/6=6"}},
        {"pattern characters are characters", [](AnalizaFilter &f) { f.kontrahent = QStringLiteral("%_"); }, {"F/7=7"}},
        {"a Jet pattern is no pattern", [](AnalizaFilter &f) { f.kontrahent = QStringLiteral("AB*"); }, {}},
        {"description", [](AnalizaFilter &f) { f.zdarzenie = QStringLiteral("zakup towarów"); }, {"C/4=4", "D/5=5"}},
        {"remarks", [](AnalizaFilter &f) { f.uwagi = QStringLiteral("pilne"); }, {"D/5=5"}},
        {"kind of turnover 0", [](AnalizaFilter &f) { f.grupa = 0; }, {"A/1=1", "B/3=3", "C/4=4", "E/6=6", "F/7=7"}},
        {"kind of turnover 1", [](AnalizaFilter &f) { f.grupa = 1; }, {"A/2=2", "D/5=5"}},
        {"column 10 from 0 to 250: no negative",
         [](AnalizaFilter &f) { f.Kwota(10).doKwoty = Zl(250); },
         {"A/1=1", "A/2=2", "B/3=3", "E/6=6", "F/7=7"}},
        {"column 10 from 100, to 0: nothing", [](AnalizaFilter &f) { f.Kwota(10).od = Zl(100); }, {}},
        {"column 10 from 100 to 1000", [](AnalizaFilter &f) { f.Kwota(10).od = Zl(100), f.Kwota(10).doKwoty = Zl(1000); }, {"C/4=4"}},
        {"column 7 exact bounds",
         [](AnalizaFilter &f) { f.Kwota(7).od = Zl(100.01), f.Kwota(7).doKwoty = Zl(200); },
         {"A/2=2"}},
        {"combined: partner, kind and amount",
         [](AnalizaFilter &f) {
             // A/1 has the same partner and an amount within the bounds but is of kind 0, so this
             // case fails if the kind is dropped when conditions are combined.
             f.kontrahent = QStringLiteral("abc");
             f.grupa = 1;
             f.Kwota(9).od = Zl(1);
             f.Kwota(9).doKwoty = Zl(500);
         },
         {"A/2=2"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        AnalizaFilter f = Defaults(40);
        c.set(f);
        EXPECT_EQ(Listed(f), c.found);
    }
    // The ledger is only read.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM ksiega23")).toLong(), 8);
}

TEST_F(Analiza, TheGridCellsOfARow)
{
    // The layout counts from 0, so index i describes ledger column i + 1: index 8 is column 9,
    // index 15 is column 16, and index 16 holds the remarks. The size is asserted first because
    // the lines below read up to the last index.
    const auto layout = lidrano::AnalizaGridLayout();
    ASSERT_EQ(layout.size(), 17u);
    EXPECT_STREQ(layout[0].header, "Lp.");
    EXPECT_STREQ(layout[8].header, "Kol.9 [7+8]");
    // Letter case is ignored, since the column names are compared here as SQL identifiers.
    EXPECT_STRCASEEQ(layout[11].column, "reprezentacja");
    EXPECT_STRCASEEQ(layout[15].column, "kol_16");
    EXPECT_STREQ(layout[16].header, "Uwagi");

    // Rows as older files hold them, with Nulls and without a date, which the writer never stores.
    Exec(QStringLiteral("INSERT INTO ksiega23 (miesiac, rok, lp, data_zdarzenia, nr_dowodu, kontrahent_nazwa, kontrahent_kod, "
                        "kontrahent_miasto, zakup_towarow, reprezentacja, kol_16, uwagi) "
                        "VALUES (4, 2023, 9, ?, 'R/9', 'Hurt', '00-950', 'Łódź', 1234.5, NULL, 7, 'pilne')"),
         {vb::Date::fromYMD(2023, 4, 5)});
    // With data_zdarzenia left NULL both date comparisons are unknown in SQL, so the row drops out
    // although its number 10 is within Defaults(10).
    Exec(QStringLiteral("INSERT INTO ksiega23 (miesiac, rok, lp) VALUES (4, 2023, 10)"));
    auto source = std::make_shared<common::KeysetGridSource>(
        common::CompanyDb, lidrano::AnalizaQuery(QStringLiteral("KSIEGA23"), Defaults(10)), lidrano::AnalizaCells);
    source->Open(false);
    ASSERT_EQ(source->RowCount(), 1) << "an entry without a date lies outside every date range";
    const QStringList cells = source->Cells(0);
    ASSERT_EQ(cells.size(), 17);
    // The address cell keeps the blank in front of the code and town, although the row has nothing
    // to put before it. The description was never inserted, so its NULL shows as an empty text.
    EXPECT_EQ(cells.mid(0, 6), (QStringList{"9", "05-04-2023", "R/9", "Hurt", " 00-950 Łódź", ""}));
    // zakup_towarow is column 10 and therefore cell 9; amounts are shown with grouped thousands
    // and two decimals.
    EXPECT_EQ(cells[9], QStringLiteral("1 234,50"));
    EXPECT_EQ(cells[11], QStringLiteral("0,00")) << "an empty amount shows as zero";
    EXPECT_EQ(cells[15], QStringLiteral("7,00"));
    EXPECT_EQ(cells[16], QStringLiteral("pilne"));
}

} // namespace
