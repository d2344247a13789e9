#include "common/programreset.h"
#include <vector>

namespace common {

namespace {

std::vector<std::function<void()>> &programResets()
{
    static std::vector<std::function<void()>> resets;
    return resets;
}

} // namespace

void AddProgramReset(std::function<void()> reset) { programResets().push_back(std::move(reset)); }

void RunProgramResets()
{
    // A reset may make a value of its own for the first time, adding to the list: run by index.
    for (std::size_t i = 0; i < programResets().size(); ++i) {
        const std::function<void()> reset = programResets()[i];
        reset();
    }
}

} // namespace common
