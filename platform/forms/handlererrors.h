#pragma once
// Errors that escape a window's event handlers. The user's key, click or change of focus runs a
// handler; one that fails must neither end the program nor vanish.
//
// - A handler that no other handler runs (the user's action, or code outside any handler)
//   hands what escapes it to ReportHandlerError, the one place that logs such an error and
//   shows it to the user.
// - A handler that another handler calls directly passes its error up to it, as VB does.
// - A handler that the toolkit runs while a handler of ours waits below it (a box left because
//   a handler moved the focus) never lets its error through the toolkit's code, which is not
//   built to pass errors: the error waits until the handler below ends, and is then that
//   handler's error.
// Each modal window or box runs an event loop of its own, whose handlers stand alone.
#include <QString>
#include <exception>
#include <functional>
#include <utility>

namespace forms {

// The program's words for an error (its own language, its own numbering); without them the
// error's own description is shown.
void SetHandlerErrorText(std::function<QString(std::exception_ptr)> text);
// Logs the error and shows it through the dialog service (an OK box, critical icon, "Błąd").
void ReportHandlerError(std::exception_ptr error);

// Marks the toolkit calling into the program (an event, a signal) for as long as it lives.
class FromToolkit {
public:
    FromToolkit();
    ~FromToolkit();
    FromToolkit(const FromToolkit &) = delete;
    FromToolkit &operator=(const FromToolkit &) = delete;
};

// Marks a handler as running for as long as it lives, and decides what becomes of its error.
class HandlerScope {
public:
    HandlerScope();
    ~HandlerScope();
    HandlerScope(const HandlerScope &) = delete;
    HandlerScope &operator=(const HandlerScope &) = delete;
    // The handler ended, with this error (or none): reports it, keeps it for the handler below,
    // or gives it back to be raised to the caller.
    std::exception_ptr settle(std::exception_ptr error);

private:
    std::size_t index_;
};

// Runs a handler; `fallback` is its result when it failed and the error does not go on.
template <class F, class R>
R RunHandler(F &&handler, R fallback)
{
    HandlerScope scope;
    std::exception_ptr error;
    R result = fallback;
    try {
        result = std::forward<F>(handler)();
    } catch (...) {
        error = std::current_exception();
    }
    if (std::exception_ptr raised = scope.settle(error))
        std::rethrow_exception(raised);
    return error ? fallback : result;
}

template <class F>
void RunHandler(F &&handler)
{
    HandlerScope scope;
    std::exception_ptr error;
    try {
        std::forward<F>(handler)();
    } catch (...) {
        error = std::current_exception();
    }
    if (std::exception_ptr raised = scope.settle(error))
        std::rethrow_exception(raised);
}

} // namespace forms
