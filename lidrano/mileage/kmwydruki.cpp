// The three tables of the mileage record: portrait, fixed columns, 400 twips a row, the heading
// row repeated on every page; trips and costs end every page with the running totals.
#include "lidrano/mileage/kmwydruki.h"
#include "common/daterange.h"
#include "common/formhelpers.h"
#include "common/print/dispatch.h"
#include "common/print/naglowek.h"
#include "common/programstate.h"
#include "common/session.h"
#include "lidrano/mileage/kmewid.h"
#include "lidrano/shell/names.h"
#include "platform/forms/dialogs.h"
#include "platform/vb/vbfunc.h"
#include <algorithm>
#include <vector>

namespace lidrano::mileage {

using common::print::AlignCenter;
using common::print::AlignLeft;
using common::print::AlignRight;
using common::print::Printout;

namespace {

std::function<KmEwidZrodlo()> &ewidSource()
{
    static std::function<KmEwidZrodlo()> s;
    return s;
}

KmEwidZrodlo ewid() { return ewidSource() ? ewidSource()() : KmEwidZrodlo{}; }

constexpr double RowHeight = 400;

// A table of fixed columns on as many pages as its rows need.
class Tabela {
public:
    Tabela(Printout &p, std::vector<double> bounds, QStringList headings, double limit)
        : p_(p), bounds_(std::move(bounds)), headings_(std::move(headings)), limit_(limit)
    {
    }
    double Right() const { return bounds_.back(); }
    double Y() const { return y_; }
    double Top() const { return top_; }

    void Heading()
    {
        top_ = p_.GetCurrentY() + 100;
        y_ = top_;
        p_.PrintLine(0, top_, Right(), top_);
        for (int i = 0; i < headings_.size(); ++i)
            p_.PrintText(headings_[i], bounds_[i] + 40, top_ + 40);
        p_.PrintLine(0, top_ + RowHeight, Right(), top_ + RowHeight);
    }
    // The next row's top; a row past the page's limit goes to a new page after the closing.
    void NextRow(const std::function<void()> &closePage)
    {
        y_ += RowHeight;
        if (y_ > limit_) {
            y_ -= RowHeight;
            closePage();
            p_.NewPage();
            Heading();
            y_ += RowHeight;
        }
    }
    void Left(const QString &text, int column) { p_.PrintText(text, bounds_[column] + 40, y_ + 40); }
    void RightIn(const QString &text, int column) { p_.PrintText(text, bounds_[column + 1] - 40, y_ + 40, AlignRight); }
    void Centre(const QString &text, double x) { p_.PrintText(text, x, y_ + 40, AlignCenter); }
    // The totals row below the last row: its lines, "RAZEM", then `totals`, then the verticals:
    // those in `through` run down through the totals row, the others stop at its top.
    void CloseWithTotals(const std::vector<double> &through, const std::function<void(double y)> &totals)
    {
        y_ += RowHeight;
        p_.PrintLine(0, y_, Right(), y_);
        p_.PrintText(QStringLiteral("RAZEM"), 40, y_ + 40);
        totals(y_ + 40);
        p_.PrintLine(0, y_ + RowHeight, Right(), y_ + RowHeight);
        for (double x : bounds_) {
            const bool full = std::find(through.begin(), through.end(), x) != through.end();
            p_.PrintLine(x, top_, x, full ? y_ + RowHeight : y_);
        }
    }
    void CloseWithoutTotals()
    {
        y_ += RowHeight;
        p_.PrintLine(0, y_, Right(), y_);
        for (double x : bounds_)
            p_.PrintLine(x, top_, x, y_);
    }

private:
    Printout &p_;
    std::vector<double> bounds_;
    QStringList headings_;
    double limit_;
    double top_ = 0, y_ = 0;
};

// The period of the trips and costs print-outs: 1 a year, 2 a month of it; 0 cancelled.
int askPeriod(std::int16_t &year, std::int16_t &month)
{
    const vb::Date today = vb::Today();
    year = std::int16_t(today.year());
    month = std::int16_t(today.month());
    return common::AskDateRange(year, month);
}

QString periodTitle(int answer, int year, int month)
{
    return answer == 1 ? QStringLiteral(" ROK : ") + QString::number(year) : QStringLiteral(" MIESIĄC : ") + common::GetMonthName(month);
}

// Steps 3 to 7 of every page frame: origin, orientation, date, title, subtitle.
double frame(Printout &p, const QString &title, double below, bool company, const QString &subtitle)
{
    p.SetOrigin(200, 200);
    p.SetOrientation(1);
    const double limit = p.GetPageHeight() - below;
    p.SetFont(8, false);
    p.PrintText(common::FormatDate(vb::Today()), p.GetPageWidth(), std::nullopt, AlignRight);
    if (company)
        common::print::DrukujNaglowekFirmy(p);
    p.SetFont(14, true);
    p.PrintText(title, p.GetPageWidth() / 2.0, p.GetCurrentY() + 100, AlignCenter);
    if (!subtitle.isEmpty()) {
        p.SetFont(12, true);
        p.PrintText(subtitle, p.GetPageWidth() / 2.0, std::nullopt, AlignCenter);
    }
    p.SetFont(10, false);
    return limit;
}

QString subtitle(const KmEwidZrodlo &s)
{
    return QStringLiteral("dla samochodu: ") + s.marka + u' ' + s.rejestracja + QStringLiteral(" o pojemności ") + s.pojemnosc;
}

QString money(vb::Currency c) { return common::FormatCurrency(vb::Variant(c)); }
QString number2(vb::Currency c) { return common::FormatNumber(vb::Variant(c)); }

} // namespace

void SetKmEwidSource(std::function<KmEwidZrodlo()> source) { ewidSource() = std::move(source); }

void DrukujEwid(Printout &p)
{
    if (p.Session().WydrukStop == -1)
        return;
    std::int16_t year = 0, month = 0;
    const int answer = askPeriod(year, month);
    if (answer != 1 && answer != 2)
        return;
    const KmEwidZrodlo s = ewid();
    const double limit = frame(p, QStringLiteral("ZESTAWIENIE WYJAZDÓW ZA ") + periodTitle(answer, year, month), 1200, false, subtitle(s));
    Tabela t(p, {0, 400, 1500, 2100, 2900, 6100, 7000, 9500, 10800},
             {QStringLiteral("LP"), QStringLiteral("data"), QStringLiteral("poj"), QStringLiteral("stawka"), QStringLiteral("trasa"),
              QStringLiteral("km"), QStringLiteral("cel"), QStringLiteral("wartosc")},
             limit);
    t.Heading();
    vb::Currency km, value;
    const auto close = [&] {
        t.CloseWithTotals({0, 6100, 7000, 9500, 10800}, [&](double y) {
            p.PrintText(number2(km), 6960, y, AlignRight);
            p.PrintText(money(value), 10760, y, AlignRight);
        });
    };
    int n = 0;
    for (const WierszEwidencji &w : ReadRowsOfPeriod(common::CompanyDb, Rejestr::Wyjazdy, s.marka, s.rejestracja, year,
                                                     answer == 2 ? month : 0)) {
        t.NextRow(close);
        km += w.km;
        value += w.wartosc;
        t.Centre(QString::number(++n), 200);
        t.Left(common::FormatDate(w.data), 1);
        t.Left(vb::Variant(w.pojemnosc).toString(), 2);
        t.RightIn(common::FormatNumber(vb::Variant(w.cenaKm), 4), 3);
        t.Left(w.trasa, 4);
        t.RightIn(number2(w.km), 5);
        t.Left(w.cel, 6);
        t.RightIn(money(w.wartosc), 7);
    }
    close();
    p.EndPrint();
}

void DrukujKoszty(Printout &p)
{
    if (p.Session().WydrukStop == -1)
        return;
    std::int16_t year = 0, month = 0;
    const int answer = askPeriod(year, month);
    if (answer != 1 && answer != 2)
        return;
    const KmEwidZrodlo s = ewid();
    vb::Currency monthTotal;
    vb::Currency yearTotal =
        answer == 2 ? SumOfMonth(common::CompanyDb, Rejestr::Koszty, s.marka, s.rejestracja, year, -month) : vb::Currency();
    const double limit = frame(p, QStringLiteral("ZESTAWIENIE KOSZTÓW ZA ") + periodTitle(answer, year, month), 1200, false, subtitle(s));
    Tabela t(p, {0, 400, 1500, 3000, 5000, 6500, 8300, 10100},
             {QStringLiteral("LP"), QStringLiteral("data"), QStringLiteral("faktura"), QStringLiteral("za co"), QStringLiteral("wartość"),
              QStringLiteral("narast. mies"), QStringLiteral("narast. rok")},
             limit);
    t.Heading();
    const auto close = [&] {
        t.CloseWithTotals({0, 6500, 8300, 10100}, [&](double y) {
            if (answer == 2)
                p.PrintText(money(monthTotal), 8260, y, AlignRight);
            p.PrintText(money(yearTotal), 10060, y, AlignRight);
        });
    };
    int n = 0, previousMonth = 0;
    for (const WierszEwidencji &w : ReadRowsOfPeriod(common::CompanyDb, Rejestr::Koszty, s.marka, s.rejestracja, year,
                                                     answer == 2 ? month : 0)) {
        t.NextRow(close);
        if (w.data.month() != previousMonth)
            monthTotal = vb::Currency();
        monthTotal += w.wartosc;
        yearTotal += w.wartosc;
        t.Centre(QString::number(++n), 200);
        t.Left(common::FormatDate(w.data), 1);
        t.Left(w.faktura, 2);
        t.Left(w.zaco, 3);
        t.RightIn(money(w.wartosc), 4);
        t.RightIn(money(monthTotal), 5);
        t.RightIn(money(yearTotal), 6);
        previousMonth = w.data.month();
    }
    close();
    p.EndPrint();
}

void DrukujRozliczenie(Printout &p)
{
    if (p.Session().WydrukStop == -1)
        return;
    const bool wholeYear = forms::MsgBox(QStringLiteral("Czy drukować cały rok?"), forms::vbYesNo | forms::vbQuestion,
                                         QStringLiteral("Zestawienie")) == forms::vbYes;
    const KmEwidZrodlo s = ewid();
    const int year = common::Session().TaxYear;
    const int selected = std::clamp(s.wybranyMiesiac, 1, 12);
    const QString title = wholeYear ? QStringLiteral("ZESTAWIENIE DOWODÓW WEWNĘTRZNYCH za rok") + QString::number(year)
                                    : QStringLiteral("ZESTAWIENIE DOWODÓW WEWNĘTRZNYCH za miesiac: ") + QString::number(selected) +
                                          u'/' + QString::number(year);
    const double limit = frame(p, title, 800, true, QString());
    Tabela t(p, {0, 300, 2300, 3500, 4700, 6500, 8300, 10100},
             {QStringLiteral("Mc"), QStringLiteral("Marka"), QStringLiteral("Rejestr."), QStringLiteral("Właściciel."),
              QStringLiteral("Ewidencja"), QStringLiteral("Koszty"), QStringLiteral("Do księgi")},
             limit);
    t.Heading();
    const auto close = [&] { t.CloseWithoutTotals(); };
    for (const MiesiacRozliczenia &m : s.rozliczenie) {
        if (!wholeYear && m.miesiac != selected)
            continue;
        t.NextRow(close);
        t.Left(QString::number(m.miesiac), 0);
        t.Left(s.marka, 1);
        t.Left(s.rejestracja, 2);
        t.Left(s.wlasciciel, 3);
        t.RightIn(money(m.ewidencja), 4);
        t.RightIn(money(m.koszty), 5);
        t.RightIn(s.rozliczenie.KwotyZnane() ? money(m.doKsiegi) : QString(), 6);
    }
    close();
    p.EndPrint();
}

void RegisterMileagePrintouts()
{
    using common::print::RegisterPrintBody;
    RegisterPrintBody(printkey::KM_ewidencja, DrukujEwid);
    RegisterPrintBody(printkey::KM_koszty, DrukujKoszty);
    RegisterPrintBody(printkey::KM_rozliczenie, DrukujRozliczenie);
    RegisterPrintBody(printkey::KM_ryczalt, DrukujRyczalt);
    RegisterPrintBody(printkey::DEL_polecenie, DrukujPolecenie);
}

} // namespace lidrano::mileage
