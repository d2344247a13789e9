// The check that captions fit their controls: it names exactly the controls whose text the
// form would clip, in the program's font.
#include "forms_support.h"
#include "platform/forms/fonts.h"
#include "platform/forms/textfit.h"

namespace formstest {

TEST(TextFit, NamesTheControlsWhoseCaptionIsClipped)
{
    Form f(QStringLiteral("frmNapisy"));
    f.createControls({
        {Kind::Label, "lblFits", -1, "Data urodzenia:", 120, 120, 1500, 255},
        {Kind::Label, "lblNarrow", -1, "Procentowy udział wspólnika:", 120, 480, 900, 255},
        {Kind::Label, "lblWraps", -1, "Procentowy udział wspólnika:", 120, 840, 1300, 480},   // two lines fit
        {Kind::Label, "lblLowLabel", -1, "Nazwa", 120, 1400, 1500, 90},
        {Kind::CommandButton, "cmdFits", -1, "&Zastosuj", 120, 1600, 1215, 375},
        {Kind::CommandButton, "cmdCut", -1, "Sortowanie danych", 1500, 1600, 900, 375},
        {Kind::CheckBox, "chkFits", -1, "Podgląd", 120, 2100, 1500, 255},
        {Kind::CheckBox, "chkCut", -1, "Tryb nauki (pokazywanie komunikatów)", 120, 2400, 2500, 255},
        {Kind::OptionButton, "optCut", 0, "Dzień od - do:", 120, 2700, 900, 255},
        {Kind::Frame, "fraFits", -1, "W okresie:", 120, 3000, 2000, 600},
        {Kind::Frame, "fraCut", -1, "Dodatkowe marginesy przy wydrukach:", 2300, 3000, 1200, 600},
        {Kind::Label, "lblEmpty", -1, "", 120, 3700, 10, 10},
    });
    f.Move(0, 0, 6000, 4500);
    const auto problems = TextFitProblems(f);
    QStringList names;
    for (const TextFitProblem &p : problems)
        names << p.control;
    EXPECT_EQ(names, QStringList({"lblNarrow", "lblLowLabel", "cmdCut", "chkCut", "optCut(0)", "fraCut"}))
        << DescribeTextFitProblems(f.Name(), problems).toStdString();
    ASSERT_FALSE(problems.empty());
    EXPECT_TRUE(DescribeTextFitProblems(f.Name(), problems).startsWith(QStringLiteral("frmNapisy.lblNarrow \"Procentowy")));
}

// A grid cuts a cell's text that is wider than its column ("18-12-2…"): the first cell of each
// such column is named; a heading row of several lines' height wraps its headings instead.
TEST(TextFit, NamesTheGridColumnsThatCutTheirCells)
{
    Form f(QStringLiteral("frmSiatka"));
    f.createControls({{Kind::MSFlexGrid, "Lista", -1, "", 120, 120, 9000, 3000}});
    auto *g = f.ctl<MSFlexGrid>(QStringLiteral("Lista"));
    g->SetCols(4);
    g->SetRows(3);
    g->SetFixedRows(1);
    const double widths[] = {800, 1000, 600, 900};
    const char *const headings[] = {"Data", "Data", "Data rozp. amort.", "Kwota"};
    for (int c = 0; c < 4; ++c) {
        g->SetColWidth(c, widths[c]);
        g->SetTextMatrix(0, c, QString::fromUtf8(headings[c]));
        g->SetTextMatrix(2, c, QStringLiteral("18-12-2024"));
    }
    g->SetTextMatrix(2, 3, QStringLiteral("12,50"));
    f.Move(0, 0, 9500, 3500);
    auto names = [&] {
        QStringList out;
        for (const TextFitProblem &p : TextFitProblems(f))
            out << p.control;
        return out;
    };
    EXPECT_EQ(names(), QStringList({"Lista[2,0]", "Lista[0,2]"}))
        << DescribeTextFitProblems(f.Name(), TextFitProblems(f)).toStdString();
    // Three lines' height: the long heading wraps at its blanks.
    g->SetRowHeight(0, 650);
    EXPECT_TRUE(g->WrapsHeadings());
    EXPECT_EQ(names(), QStringList({"Lista[2,0]", "Lista[2,2]"}));
}

// A tab row narrower than its tabs shows the last ones only through its scroll arrows, which
// lie over the last tab shown: the first tab not whole is named; a hidden tab takes no room.
TEST(TextFit, NamesTheTabThatATabRowCuts)
{
    Form f(QStringLiteral("frmZakladki"));
    f.createControls({
        {Kind::SSTab, "tabFits", -1, "Kasy|Czcionki", 120, 120, 4000, 1200},
        {Kind::SSTab, "tabCut", -1, "Kasy|Czcionki|Numeracja dokumentów|Rozszerzenie numeru", 120, 1500, 5000, 1200},
        {Kind::TabStrip, "tabHidden", -1, "Lista|Numeracja dokumentów|Rozszerzenie numeru", 120, 2900, 3300, 400},
    });
    f.Move(0, 0, 5500, 3600);
    f.show();
    flush();
    auto names = [&] {
        QStringList out;
        for (const TextFitProblem &p : TextFitProblems(f))
            out << p.control + u' ' + p.text;
        return out;
    };
    EXPECT_EQ(names(), QStringList({"tabCut (tab 3) Rozszerzenie numeru", "tabHidden (tab 2) Rozszerzenie numeru"}));
    f.ctl<TabStrip>(QStringLiteral("tabHidden"))->SetTabVisible(2, false);
    EXPECT_EQ(names(), QStringList({"tabCut (tab 3) Rozszerzenie numeru"}));
    f.hide();
}

TEST(TextFit, TheProgramFontIsTheLayoutsFontWhateverTheDesktopsDefault)
{
    Form f(QStringLiteral("frmCzcionka"));
    f.createControls({{Kind::Label, "lblNapis", -1, "Napis", 0, 0, 1000, 255}});
    const QFontInfo info(f.control(QStringLiteral("lblNapis"))->widget()->font());
    EXPECT_EQ(info.family(), QString::fromLatin1(ProgramFontFamily));
    EXPECT_NEAR(info.pointSizeF(), ProgramFontPoints, 0.01);
    // The names the layouts use draw in the Liberation face of the same widths.
    EXPECT_EQ(LiberationFamily(QStringLiteral("Arial CE")), "Liberation Sans");
    EXPECT_EQ(LiberationFamily(QStringLiteral("MS Sans Serif")), "Liberation Sans");
    EXPECT_EQ(LiberationFamily(QStringLiteral("Courier New CE")), "Liberation Mono");
    EXPECT_EQ(LiberationFamily(QStringLiteral("Times New Roman")), "Liberation Serif");
}

} // namespace formstest
