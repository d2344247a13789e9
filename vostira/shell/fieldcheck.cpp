#include "vostira/shell/fieldcheck.h"

#include "platform/forms/controls.h"
#include "platform/vb/error.h"
#include "platform/vb/vbfunc.h"
#include <algorithm>

namespace vostira {

void FillYearCombo(forms::ComboBox &combo)
{
    const int current = vb::Year(vb::Today());
    for (int y = 1995; y <= std::max(2023, current); ++y)
        combo.AddItem(QString::number(y));
    combo.SetText(QString::number(current));
}

} // namespace vostira
