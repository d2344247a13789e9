#include "lidrano/registers/ledgerposter.h"
#include "platform/vb/vbfunc.h"

namespace lidrano {

void LedgerPosting::SetDate(vb::Date d)
{
    data = d;
    miesiac = std::int16_t(vb::Month(d));
    rok = std::int16_t(vb::Year(d));
}

} // namespace lidrano
