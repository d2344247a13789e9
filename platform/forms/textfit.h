#pragma once
// Whether the captions of a form fit their controls as the form draws them: a label's text
// wrapped at word boundaries inside the label, a button's, check box's, option button's and
// frame's caption on one line inside the place the style leaves it, a grid cell's text on one
// line inside its column, every tab of a tab row inside the row. Tests run it over every
// window of the programs, so that a layout or font change that clips a caption is caught.
#include <QSize>
#include <QString>
#include <vector>

class QWidget;

namespace forms {

class Control;
class Form;

struct TextFitProblem {
    QString control;   // "lblNazwa", "chkArea(3)"
    QString text;      // the caption as shown
    QSize needed;      // pixels the text needs
    QSize available;   // pixels the control gives it
};

// The problem of one control, if its caption does not fit; nothing for kinds without a
// caption, an empty caption or a control of no size.
std::vector<TextFitProblem> TextFitProblemsOf(const Control &control);
// Every control of the form, hidden ones included (they show sooner or later).
std::vector<TextFitProblem> TextFitProblems(const Form &form);
// A dialog that is not a form (a message box, an input box), as it is shown: each shown
// label's text, laid out as the label lays it out (wrapped at its breaks when it wraps), lies
// whole inside it, a file's path (a word that begins with "/") on one line; each shown
// button's caption fits it on one line.
std::vector<TextFitProblem> DialogTextFitProblems(const QWidget &dialog);
// How the checks of a dialog name one of its widgets: its object name, else its class (with the
// caption of a button).
QString DialogWidgetName(const QWidget &w);
// One line per problem, for a test's failure message.
QString DescribeTextFitProblems(const QString &formName, const std::vector<TextFitProblem> &problems);

} // namespace forms
