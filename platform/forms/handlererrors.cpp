#include "platform/forms/handlererrors.h"
#include "platform/forms/constants.h"
#include "platform/forms/dialogs.h"
#include "platform/vb/error.h"
#include <QThread>
#include <vector>

namespace forms {

namespace {

std::function<QString(std::exception_ptr)> &textHook()
{
    static std::function<QString(std::exception_ptr)> hook;
    return hook;
}

// What runs, innermost last: our handlers and the toolkit's calls into the program, each with
// the event loop level it runs in, and a handler's error that waits for it to end.
struct RunFrame {
    bool handler;
    int level;
    std::exception_ptr waiting;
};

std::vector<RunFrame> &running()
{
    static std::vector<RunFrame> frames;
    return frames;
}

int loopLevel()
{
    QThread *t = QThread::currentThread();
    return t ? t->loopLevel() : 0;
}

QString ownWords(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const vb::VbError &e) {
        return QStringLiteral("%1 (błąd %2)").arg(e.Description()).arg(e.Number());
    } catch (const std::exception &e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
    }
    return QStringLiteral("Błąd wewnętrzny programu.");
}

} // namespace

void SetHandlerErrorText(std::function<QString(std::exception_ptr)> text) { textHook() = std::move(text); }

void ReportHandlerError(std::exception_ptr error)
{
    if (!error)
        return;
    const QString raw = ownWords(error);
    qCritical("Error escaped an event handler: %s", qUtf8Printable(raw));
    QString shown = raw;
    if (const auto &hook = textHook()) {
        try {
            shown = hook(error);
        } catch (...) {
            // the raw words then
        }
    }
    try {
        MsgBox(shown, vbOKOnly | vbCritical, QStringLiteral("Błąd"));
    } catch (...) {
        // Nothing more can be shown; the log holds it.
    }
}

FromToolkit::FromToolkit() { running().push_back({false, loopLevel(), nullptr}); }
FromToolkit::~FromToolkit() { running().pop_back(); }

HandlerScope::HandlerScope()
{
    running().push_back({true, loopLevel(), nullptr});
    index_ = running().size() - 1;
}

HandlerScope::~HandlerScope() { running().pop_back(); }

std::exception_ptr HandlerScope::settle(std::exception_ptr error)
{
    std::vector<RunFrame> &frames = running();
    if (!error)
        error = frames[index_].waiting;
    frames[index_].waiting = nullptr;
    if (!error)
        return nullptr;
    const int level = frames[index_].level;
    bool throughToolkit = false;
    for (std::size_t i = index_; i-- > 0 && frames[i].level == level;) {
        if (!frames[i].handler) {
            throughToolkit = true;
            continue;
        }
        if (!throughToolkit)
            return error;   // called by that handler: its caller's error
        if (!frames[i].waiting)
            frames[i].waiting = error;
        return nullptr;
    }
    ReportHandlerError(error);
    return nullptr;
}

} // namespace forms
