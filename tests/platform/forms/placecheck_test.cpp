// The check that every control can be seen whole: it names exactly the controls that stick out
// of their window or container, lie under a frame's caption or the tabs of a tabbed control, or
// lie over another control; hidden controls and lines take no part.
#include "forms_support.h"
#include "platform/forms/placecheck.h"
#include "platform/forms/tabs.h"

namespace formstest {

namespace {

QStringList described(const std::vector<PlaceProblem> &problems)
{
    QStringList out;
    for (const PlaceProblem &p : problems)
        out << (p.other.isEmpty() ? p.control : p.control + QStringLiteral(" over ") + p.other);
    return out;
}

} // namespace

TEST(PlaceCheck, NamesTheControlsThatCannotBeSeenWhole)
{
    Form f(QStringLiteral("frmMiejsca"));
    f.createControls({
        {Kind::Label, "lblNazwa", -1, "Nazwa:", 120, 150, 1000, 255},
        {Kind::TextBox, "txtNazwa", -1, "", 1200, 120, 2500, 285},
        {Kind::CommandButton, "cmdPastEdge", -1, "Koniec", 5000, 120, 1215, 375},      // right edge past the window
        {Kind::CommandButton, "cmdBelow", -1, "Pomoc", 120, 3500, 1215, 375},          // bottom past the window
        {Kind::Label, "lblOverBox", -1, "Kwota:", 3000, 150, 1000, 255},              // over txtNazwa
        {Kind::Frame, "fraBlokada", -1, "Blokada", 120, 600, 3000, 1200},
        {Kind::CheckBox, "chkOnCaption", -1, "Tak", 60, 0, 1000, 255, 0, "", "fraBlokada"},
        {Kind::CheckBox, "chkInFrame", -1, "Nie", 120, 360, 1000, 255, 0, "", "fraBlokada"},
        {Kind::OptionButton, "optUnderFrame", 0, "Degresywna", 2000, 1000, 1200, 255},   // under the frame
        {Kind::SSTab, "Zakladki", -1, "Jeden|Dwa", 3300, 600, 2300, 1200},
        {Kind::TextBox, "txtOnTabs", -1, "", 120, 0, 1000, 285, 0, "", "Zakladki:1"},
        {Kind::TextBox, "txtOnPage", -1, "", 120, 500, 1000, 285, 0, "", "Zakladki:1"},
        {Kind::Label, "lblHidden", -1, "Ukryta", 120, 150, 1000, 255},                 // over lblNazwa, hidden
        {Kind::Line, "Line1", -1, "", 0, 300, 6000, 300},
    });
    f.control(QStringLiteral("lblHidden"))->SetVisible(false);
    f.Move(0, 0, 6000, 3000);
    f.show();
    const auto problems = PlaceProblems(f);
    EXPECT_EQ(described(problems), QStringList({"cmdPastEdge", "cmdBelow", "chkOnCaption over fraBlokada (caption)",
                                                "txtOnTabs over Zakladki (tabs)", "lblOverBox over txtNazwa",
                                                "optUnderFrame(0) over fraBlokada"}))
        << DescribePlaceProblems(f.Name(), problems).toStdString();
    ASSERT_FALSE(problems.empty());
    EXPECT_TRUE(DescribePlaceProblems(f.Name(), problems).startsWith(QStringLiteral("frmMiejsca.cmdPastEdge (")));
}

// A tab strip holds no controls: the controls of its pages lie on its body, not on its tabs.
TEST(PlaceCheck, ControlsLieOnATabStripsBodyButNotOnItsTabs)
{
    Form f(QStringLiteral("frmZakladki"));
    f.createControls({
        {Kind::TabStrip, "zakladki", -1, "Obliczanie", 120, 120, 4440, 2280},
        {Kind::Frame, "fraNaStronie", -1, "Za:", 240, 540, 4200, 1680},
        {Kind::CheckBox, "chkNaZakladkach", -1, "Tak", 2400, 120, 1000, 255},
    });
    f.Move(0, 0, 5000, 3000);
    f.show();
    const auto problems = PlaceProblems(f);
    ASSERT_EQ(problems.size(), 1u) << DescribePlaceProblems(f.Name(), problems).toStdString();
    EXPECT_EQ(problems[0].control, "chkNaZakladkach");
    EXPECT_EQ(problems[0].other, "zakladki");
}

TEST(PlaceCheck, AWindowLaidOutWithinItsEdgesPasses)
{
    Form f(QStringLiteral("frmPorzadek"));
    f.createControls({
        {Kind::Label, "lblNazwa", -1, "Nazwa:", 120, 150, 1000, 255},
        {Kind::TextBox, "txtNazwa", -1, "", 1200, 120, 2500, 285},
        {Kind::Frame, "fraOpcje", -1, "Opcje", 120, 600, 3600, 900},
        {Kind::CheckBox, "chkJeden", -1, "Jeden", 120, 300, 1500, 255, 0, "", "fraOpcje"},
        {Kind::CheckBox, "chkDwa", -1, "Dwa", 1800, 300, 1500, 255, 0, "", "fraOpcje"},
        {Kind::CommandButton, "cmdok", -1, "OK", 3900, 120, 1215, 375},
        {Kind::CommandButton, "cmdanuluj", -1, "Anuluj", 3900, 600, 1215, 375},
    });
    f.Move(0, 0, 5400, 2000);
    f.show();
    const auto problems = PlaceProblems(f);
    EXPECT_TRUE(problems.empty()) << DescribePlaceProblems(f.Name(), problems).toStdString();
}

} // namespace formstest
