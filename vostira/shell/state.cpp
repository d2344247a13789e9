#include "vostira/shell/state.h"

namespace vostira {

VostiraState &State()
{
    static VostiraState state;
    return state;
}

void ResetState() { State() = VostiraState(); }

} // namespace vostira
