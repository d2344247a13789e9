#pragma once
// What the parts of the main window's implementation share. Internal to lidrano/shell.

namespace lidrano::detail {

// Runs a step whose failure the caller passes over (an optional step of opening a company, an
// amount the user left unreadable).
template <class F>
void ignoring(F &&f)
{
    try {
        f();
    } catch (...) {
    }
}

} // namespace lidrano::detail
