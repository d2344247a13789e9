#pragma once
// One event of a control (Click, Change, KeyPress, ...): the window's own handler and the
// handlers that helpers attach to the control (the field checks of a box, the record editor's
// list handling). Assigning replaces only the window's own handler, so a check attached to a
// box stays when the window adds its handler later:
//
//   common::AttachFieldChecks(*txtkod);             // attaches the key filter and the check
//   txtkod->onLostFocus = [this] { nextPage(); };    // the check still runs, then this
//
// Attached handlers run first, in the order attached, then the window's own; each gets the
// same arguments (a key set to 0 by the filter reaches the later handlers as 0).
#include <functional>
#include <utility>
#include <vector>

namespace forms {

template <class... Args>
class Event {
public:
    using Function = std::function<void(Args...)>;

    // The window's own handler.
    Event &operator=(Function f)
    {
        own_ = std::move(f);
        return *this;
    }
    Event &operator=(std::nullptr_t)
    {
        own_ = nullptr;
        return *this;
    }
    const Function &own() const { return own_; }

    // A helper's handler; one attached again with the same non-null key takes the place of the
    // earlier one (attaching a check twice does not show its message twice).
    void attach(Function f, const void *key = nullptr)
    {
        if (key)
            for (Attached &a : attached_)
                if (a.key == key) {
                    a.function = std::move(f);
                    return;
                }
        attached_.push_back({std::move(f), key});
    }
    void detach(const void *key) { std::erase_if(attached_, [key](const Attached &a) { return a.key == key; }); }

    explicit operator bool() const { return own_ || !attached_.empty(); }

    void operator()(Args... args) const
    {
        for (const Attached &a : attached_)
            if (a.function)
                a.function(args...);
        if (own_)
            own_(args...);
    }

private:
    struct Attached {
        Function function;
        const void *key = nullptr;
    };
    Function own_;
    std::vector<Attached> attached_;
};

} // namespace forms
