#pragma once
// What a part of a program keeps between calls (a registry, a provider bound at start-up) goes
// back to its first value with the rest of the program state (ResetProgramState), so that no
// test depends on the order the tests of one process run in. The part keeps such a value in a
// KeptUntilReset, which hands its reset over when it is made:
//
//   std::map<QString, PrintBody> &bodies()
//   {
//       static common::KeptUntilReset<std::map<QString, PrintBody>> b;
//       return b.value;
//   }
#include <functional>

namespace common {

// Adds a reset that every later ResetProgramState runs; the list itself is never cleared.
void AddProgramReset(std::function<void()> reset);
// Runs every reset added, in the order added (ResetProgramState).
void RunProgramResets();

template <class T>
class KeptUntilReset {
public:
    KeptUntilReset() { AddProgramReset([this] { value = T(); }); }
    KeptUntilReset(const KeptUntilReset &) = delete;
    KeptUntilReset &operator=(const KeptUntilReset &) = delete;

    T value{};
};

} // namespace common
