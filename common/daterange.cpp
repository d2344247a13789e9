#include "common/daterange.h"
#include "platform/vb/locale.h"
#include "platform/vb/vbfunc.h"

namespace common {

std::uint8_t AskDateRange(DateRangeDialog &dialog, std::int16_t &year, std::int16_t &month, vb::Date *dateFrom,
                          vb::Date *dateTo)
{
    const bool offered[3] = {year != 0, month != 0, dateFrom != nullptr};
    for (int i = 0; i < 3; ++i)
        dialog.SetOptionEnabled(i, offered[i]);
    for (int i = 0; i < 3; ++i)
        if (offered[i])
            dialog.SelectOption(i);
    if (!dialog.ShowModal())
        return 0;

    switch (dialog.SelectedOption()) {
    case 0:
        year = vb::CInt(dialog.YearText());
        return 1;
    case 1:
        year = vb::CInt(dialog.YearText());
        month = static_cast<std::int16_t>(dialog.MonthIndex() + 1);
        return 2;
    default: {
        // Both boxes must hold dates before anything is taken from them.
        vb::Date from, to;
        if (!vb::locale::parseDate(vb::Trim(dialog.DateText(0)), from) ||
            !vb::locale::parseDate(vb::Trim(dialog.DateText(1)), to))
            return 0;
        if (dateFrom)
            *dateFrom = from;
        if (dateTo)
            *dateTo = to;
        return 3;
    }
    }
}

std::uint8_t AskDateRange(std::int16_t &year, std::int16_t &month, vb::Date *dateFrom, vb::Date *dateTo)
{
    std::unique_ptr<DateRangeDialog> dialog = MakeDateRangeDialog();
    if (!dialog)
        return 0;
    return AskDateRange(*dialog, year, month, dateFrom, dateTo);
}

} // namespace common
