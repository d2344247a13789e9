#pragma once
// The ways a user closes an entry window, as keys and clicks reach it: "Koniec" (the button its
// access key presses), Ctrl+F4 and the close box of its frame.
#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include <QApplication>
#include <QTest>

namespace commontest {

enum class CloseBy { Koniec, CtrlF4, CloseBox };

inline const char *CloseByName(CloseBy how)
{
    switch (how) {
    case CloseBy::Koniec: return "Koniec";
    case CloseBy::CtrlF4: return "Ctrl+F4";
    case CloseBy::CloseBox: return "close box";
    }
    return "";
}

inline void CloseWindowBy(forms::Form &form, CloseBy how)
{
    QWidget *focus = QApplication::focusWidget();
    switch (how) {
    case CloseBy::Koniec:
        form.ctl<forms::CommandButton>(QStringLiteral("cmdkoniec"))->Click();
        break;
    case CloseBy::CtrlF4:
        QTest::keyClick(focus ? focus : &form, Qt::Key_F4, Qt::ControlModifier);
        break;
    case CloseBy::CloseBox:
        form.outerWindow()->close();
        break;
    }
    QCoreApplication::processEvents();
}

// The user passes through every box and tick of the window, typing nothing: each takes the focus
// in turn, so that each leaves it too. Answers how many took it (none: the window is not active).
inline int PassThroughEveryBox(forms::Form &form)
{
    int visited = 0;
    for (forms::Control *c : form.Controls()) {
        const forms::Kind k = c->kind();
        if ((k == forms::Kind::TextBox || k == forms::Kind::ComboBox || k == forms::Kind::CheckBox) && c->CanTakeFocus()) {
            c->SetFocus();
            QCoreApplication::processEvents();
            if (form.ActiveControl() == c)
                ++visited;
        }
    }
    return visited;
}

// "Koniec" clicked with the mouse: the button takes the focus, so the box that had it is left
// before the click.
inline void ClickKoniec(forms::Form &form)
{
    QTest::mouseClick(form.ctl<forms::CommandButton>(QStringLiteral("cmdkoniec"))->widget(), Qt::LeftButton);
    QCoreApplication::processEvents();
}

} // namespace commontest
