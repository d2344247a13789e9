#pragma once
// The ways a user closes an entry window, as keys and clicks reach it: "Koniec" (the button its
// access key presses), Ctrl+F4 and the close box of its frame.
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

} // namespace commontest
