/*
 * Builds a new totals column list on each call, 4000 + 3 × 1440 = 8320 twips wide.
 */
#include "common/report/reportdata.h"

namespace common::report {

std::vector<Column> TotalsColumns()
{
    return {{QString(), 4000, AlignLeft}, {QString(), 1440, AlignRight}, {QString(), 1440, AlignRight},
            {QString(), 1440, AlignRight}};
}

} // namespace common::report
