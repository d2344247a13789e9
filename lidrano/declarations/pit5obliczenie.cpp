/*
 * Gathers what a PIT-5 takes over from earlier data and writes it into the form. ReadCarryOver
 * reads fields of the previous month's declaration, and FillPit5 writes them together with the
 * figures from the books, without touching the database. Totals and tax are not computed here, so
 * ObliczPodatek must run after the filling.
 */
#include "lidrano/declarations/pit5obliczenie.h"
#include "common/formhelpers.h"
#include "common/money.h"
#include "lidrano/declarations/pit5zapis.h"

namespace lidrano::declarations {

using vb::Currency;

Pit5CarryOver ReadCarryOver(dao::Database db, const PitPeriod &period, const PitOwner &owner)
{
    Pit5CarryOver c;
    const int previous = period.month - 1;
    // The year boundary is not crossed, as the carried amounts run from January.
    if (period.Quarterly() || previous < 1)
        return c;
    if (period.year >= 2003)
        c.pole54 = LoadPit5Field(db, previous, period.year, 54, owner);
    if (period.year >= 2005) {
        c.pole34 = LoadPit5Field(db, previous, period.year, 34, owner);
        c.pole46 = LoadPit5Field(db, previous, period.year, 46, owner);
    }
    return c;
}

void FillPit5(Pit5Fields &f, const Pit5Figures &fig, Currency roundingUnit)
{
    FillBusiness(f, 64, {fig.share, fig.stock, fig.identity, fig.sums});
    // A value that was not read leaves its field as it was, so an amount already entered there
    // survives.
    if (fig.previous.pole54)
        PutPitAmount(f, 52, common::RoundToMultiple(*fig.previous.pole54, roundingUnit));
    if (fig.previous.pole34)
        PutPitAmount(f, 34, *fig.previous.pole34);
    if (fig.previous.pole46)
        PutPitAmount(f, 46, *fig.previous.pole46);
}

QString StockTakeQuestion() { return QStringLiteral("Czy uwzględnić remanenty ?"); }
QString SurplusReminderText() { return QStringLiteral("Uzupełnij Kwotę nadwyżki z poprzedniej deklaracji"); }
QString ReliefQuestion() { return QStringLiteral("Czy odliczać ulgę podatkową"); }

QString LowerRateQuestion(const PitPeriod &period, const TaxScale &offered)
{
    static const char *const roman[] = {"I", "II", "III", "IV"};
    const int rate = offered.brackets.front().rate;
    // Rates are in hundredths of a per cent: 1775 gives 17,75 and 1700 gives 17, while the padding
    // makes 1705 give 17,05 rather than 17,5.
    const QString rateText = rate % 100 == 0 ? QString::number(rate / 100)
                                             : QStringLiteral("%1,%2").arg(rate / 100).arg(rate % 100, 2, 10, QLatin1Char('0'));
    const QString when = period.Quarterly() ? QString::fromLatin1(roman[period.quarter - 1]) + QStringLiteral(" kwartał")
                                            : common::GetMonthName(period.month).toLower();
    return QStringLiteral("Czy stosować niższy podatek (%1%) za %2?").arg(rateText, when);
}

} // namespace lidrano::declarations
