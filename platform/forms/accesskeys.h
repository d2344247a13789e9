#pragma once
// The access keys of a window: Alt with the letter after "&" in a caption presses that button,
// ticks that check box, chooses that option button, or moves to the box after that label.
// The window that has the focus takes its own access keys before the main menu's.
#include <QChar>
#include <QString>

class QKeyEvent;

namespace forms {

class Control;
class Form;

namespace detail {

// The character after a single "&" of the caption, upper case; none for "&&" alone.
QChar accessKeyOf(const QString &caption);
// The letter or digit of Alt with it and nothing else held; none for any other key.
QChar altLetterOf(const QKeyEvent *e);
// The usable control of the form whose access key is the letter; null when none is.
Control *accessKeyTarget(const Form &form, QChar letter);
void runAccessKey(Form &form, Control *c);

} // namespace detail
} // namespace forms
