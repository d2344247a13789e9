#include "common/closedperiod.h"
#include "common/formhelpers.h"
#include "common/programstate.h"
#include "common/session.h"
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

ClosedPeriod ReadClosedPeriod()
{
    ClosedPeriod p;
    p.year = vb::CInt(GetCompanySetting(QStringLiteral("ZamknietyRok")));
    p.month = vb::CInt(GetCompanySetting(QStringLiteral("ZamknietyMiesiac")));
    return p;
}

bool IsInOpenPeriod(vb::Date date)
{
    const ClosedPeriod closed = ReadClosedPeriod();
    return IsDateInOpenPeriod(date, Session().TaxYear, closed.year, closed.month);
}

QString PeriodClosedText(int taxYear, int closedYear, int closedMonth)
{
    // The message says which months are shut and where that is changed: a new company's books
    // are closed up to the previous year, and a date typed again would be refused again.
    QString text = QStringLiteral("Nie można wprowadzić tego zapisu.");
    if (closedYear > 0 && closedMonth >= 1 && closedMonth <= 12)
        text += QStringLiteral(" Okres obrachunkowy jest zamknięty do końca miesiąca %1 %2 włącznie.")
                    .arg(GetMonthName(closedMonth).toLower())
                    .arg(closedYear);
    text += QStringLiteral(" Data zapisu musi należeć do roku podatkowego %1").arg(taxYear);
    if (closedYear > 0 && closedMonth >= 1 && closedMonth <= 12)
        text += QStringLiteral(" i do okresu otwartego. Zamknięty okres zmienia się w menu Dodatki ▸ Narzędzia.");
    else
        text += QLatin1Char('.');
    return text;
}

void ShowPeriodClosed()
{
    const ClosedPeriod closed = ReadClosedPeriod();
    forms::MsgBox(PeriodClosedText(Session().TaxYear, closed.year, closed.month), forms::vbOKOnly | forms::vbInformation,
                  QStringLiteral("Zamknięty okres"));
}

bool IsPeriodOpen(vb::Date date)
{
    if (IsInOpenPeriod(date))
        return true;
    ShowPeriodClosed();
    return false;
}

} // namespace common
