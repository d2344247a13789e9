#include "domelta/shell/state.h"

namespace domelta {

DomeltaState &State()
{
    static DomeltaState s;
    return s;
}

void ResetState() { State() = DomeltaState(); }

} // namespace domelta
