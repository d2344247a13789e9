// The screen: the application-wide pointer, the screen's size and the active form.
#include "platform/forms/form.h"
#include "platform/forms/formimpl.h"
#include <QApplication>
#include <QCursor>
#include <QScreen>

namespace forms {

namespace Screen {

static int g_pointer = vbDefault;

int MousePointer() { return g_pointer; }

void SetMousePointer(int pointer)
{
    if (pointer == g_pointer)
        return;
    // A process without a window system (a benchmark, a service) has no pointer to change.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        if (g_pointer != vbDefault)
            QApplication::restoreOverrideCursor();
        if (pointer != vbDefault)
            QApplication::setOverrideCursor(QCursor(detail::cursorFor(pointer)));
    }
    g_pointer = pointer;
}

double Width()
{
    QScreen *s = QGuiApplication::primaryScreen();
    return s ? pixelsToTwips(s->geometry().width()) : 0;
}

double Height()
{
    QScreen *s = QGuiApplication::primaryScreen();
    return s ? pixelsToTwips(s->geometry().height()) : 0;
}

Form *ActiveForm() { return detail::activeForm(); }

Control *ActiveControl()
{
    Form *f = detail::activeForm();
    return f ? f->ActiveControl() : nullptr;
}

} // namespace Screen

} // namespace forms
