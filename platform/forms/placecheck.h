#pragma once
// Whether the controls of a form can be seen whole as the form draws them: each shown control
// lies inside the place its container gives it (the form below its menu bar, a frame below its
// caption, a tab page below its tabs) and no shown control lies over another of the same
// container. Tests run it over every window of the programs at their default size, so that a
// layout that puts a button past the window's edge or a box under a frame is caught.
#include <QRect>
#include <QString>
#include <vector>

class QWidget;

namespace forms {

class Form;

struct PlaceProblem {
    QString control;   // "cmdok", "chkArea(3)"
    QString other;     // the control it lies over; empty: it sticks out of its container
    QRect rect;        // its place, pixels in its container
    QRect area;        // the container's free area, or the other control's place
};

// Every shown control of the form (its own and its containers' Visible set; kinds that draw
// nothing of their own, lines and shapes, and controls of no size are left out). A control of
// another tab page than the one in front counts as shown: the page comes to the front later. A
// disabled button without a caption is a background that others may lie on; the controls of a
// tab strip's pages lie on its body, below its tabs.
std::vector<PlaceProblem> PlaceProblems(const Form &form);
// A dialog that is not a form (a message box, an input box), as it is shown: each shown control
// (label, button, edit box) lies inside the dialog and clear of the others, and the dialog in
// its window manager's frame lies inside the free area of its screen ("window frame").
std::vector<PlaceProblem> DialogPlaceProblems(const QWidget &dialog);
// One line per problem, for a test's failure message.
QString DescribePlaceProblems(const QString &formName, const std::vector<PlaceProblem> &problems);

} // namespace forms
