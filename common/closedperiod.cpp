#include "common/closedperiod.h"
#include "common/programstate.h"
#include "common/settings.h"
#include "common/uihooks.h"
#include "platform/forms/dialogs.h"
#include "platform/vb/vbfunc.h"

namespace common {

bool IsDateInOpenPeriod(vb::Date date, int taxYear, int closedYear, int closedMonth)
{
    const int y = vb::Year(date);
    if (y != taxYear)
        return false;
    return y > closedYear || (y == closedYear && vb::Month(date) > closedMonth);
}

bool IsInOpenPeriod(vb::Date date)
{
    const int closedYear = vb::CInt(GetCompanySetting(QStringLiteral("ZamknietyRok")));
    const int closedMonth = vb::CInt(GetCompanySetting(QStringLiteral("ZamknietyMiesiac")));
    return IsDateInOpenPeriod(date, Session().TaxYear, closedYear, closedMonth);
}

void ShowPeriodClosed()
{
    forms::MsgBox(QStringLiteral("Nie można wprowadzić tego zapisu, gdyż jest już zamknięty okres obrachunkowy, lub jego "
                          "data jest inna niż aktualny rok podatkowy. Zmień datę wpisu i zatwierdź go ponownie."),
           forms::vbOKOnly | forms::vbInformation, QStringLiteral("Zamknięty okres"));
}

bool IsPeriodOpen(vb::Date date)
{
    if (IsInOpenPeriod(date))
        return true;
    ShowPeriodClosed();
    return false;
}

} // namespace common
