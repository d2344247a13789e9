#include "common/keptmark.h"
#include "platform/forms/constants.h"
#include "platform/forms/controls.h"

namespace common {

namespace {

int keptMarkKey;   // the key of the attached handler: attaching twice keeps one

} // namespace

void HighlightKeptMark(forms::CheckBox &box)
{
    const long designBack = box.BackColor();
    const bool designBold = box.FontBold();
    auto show = [&box, designBack, designBold] {
        const bool ticked = box.Value() == forms::vbChecked;
        box.SetFontBold(ticked || designBold);
        box.SetBackColor(ticked ? long(forms::vbYellow) : designBack);
    };
    box.onClick.attach(show, &keptMarkKey);
    show();
}

} // namespace common
