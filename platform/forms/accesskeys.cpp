#include "platform/forms/accesskeys.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include <QKeyEvent>
#include <algorithm>

namespace forms::detail {

QChar accessKeyOf(const QString &caption)
{
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != u'&')
            continue;
        if (caption[i + 1] == u'&') {
            ++i;
            continue;
        }
        return caption[i + 1].toUpper();
    }
    return QChar();
}

QChar altLetterOf(const QKeyEvent *e)
{
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    if (mods != Qt::AltModifier)
        return QChar();
    const int k = e->key();
    if ((k >= Qt::Key_A && k <= Qt::Key_Z) || (k >= Qt::Key_0 && k <= Qt::Key_9))
        return QChar(char16_t(k));
    return QChar();
}

// The control of the form whose access key is the letter: a usable button, check box or option
// button, or a label (which hands the focus on, as a label's access key does).
Control *accessKeyTarget(const Form &form, QChar letter)
{
    if (letter.isNull())
        return nullptr;
    for (Control *c : form.Controls()) {
        const Kind k = c->kind();
        if (k != Kind::CommandButton && k != Kind::CheckBox && k != Kind::OptionButton && k != Kind::Label)
            continue;
        QWidget *w = c->widget();
        if (!w || !w->isVisibleTo(const_cast<Form *>(&form)) || (k != Kind::Label && !w->isEnabled()))
            continue;
        if (accessKeyOf(c->Caption()) == letter)
            return c;
    }
    return nullptr;
}

// Runs the access key: a button is pressed, a check box toggled, an option button chosen, a
// label gives the focus to the next control in tab order that takes it.
void runAccessKey(Form &form, Control *c)
{
    switch (c->kind()) {
    case Kind::CommandButton: static_cast<CommandButton *>(c)->Click(); return;
    case Kind::CheckBox: {
        auto *box = static_cast<CheckBox *>(c);
        if (box->CanTakeFocus())
            box->SetFocus();
        box->SetValue(box->Value() == vbChecked ? vbUnchecked : vbChecked);
        return;
    }
    case Kind::OptionButton: {
        auto *option = static_cast<OptionButton *>(c);
        if (option->CanTakeFocus())
            option->SetFocus();
        option->SetValue(true);
        return;
    }
    default: {
        const std::vector<Control *> order = form.tabOrder();
        auto it = std::find(order.begin(), order.end(), c);
        for (; it != order.end(); ++it)
            if (*it != c && (*it)->TabStop() && (*it)->CanTakeFocus()) {
                (*it)->SetFocus();
                return;
            }
    }
    }
}

} // namespace forms::detail
