// The internal documents: one portrait page each, company block, date, number, what the
// voucher states, the amount in figures and in words, and the signatures.
#include "lidrano/printouts/dw.h"
#include "common/amountwords.h"
#include "common/dbhelpers.h"
#include "common/formhelpers.h"
#include "common/print/naglowek.h"
#include "common/programstate.h"
#include "lidrano/books/bookssession.h"
#include "platform/vb/vbfunc.h"

namespace lidrano::printouts {

namespace {

const QString Dots23(23, u'.');

// The amount of the voucher: the parameter as Currency (a text in the currency format reads as
// its amount), or nothing when it is no amount.
std::optional<vb::Currency> amountOf(const vb::Variant &value)
{
    try {
        return vb::CCur(value);
    } catch (const vb::VbError &) {
        return std::nullopt;
    }
}

QString amountText(const vb::Variant &value)
{
    const std::optional<vb::Currency> a = amountOf(value);
    if (a)
        return common::FormatCurrency(vb::Variant(*a));
    try {
        return common::FormatCurrency(value);
    } catch (const vb::VbError &) {
        return common::NullToEmpty(value);
    }
}

// "Słownie: " and the words; left out for a parameter that is no amount.
void inWords(Printout &p, double y)
{
    if (const std::optional<vb::Currency> a = amountOf(p.Parametr()))
        p.PrintText(FitOnPage(p, QStringLiteral("Słownie: ") + common::AmountInWords(*a), 500), 500, y);
}

// Steps 1 to 5 of every voucher: set-up, company block, date and number.
void head(Printout &p, vb::Date date)
{
    p.SetOrigin(400, 200);
    p.SetOrientation(1);
    p.SetFont(10, false);
    common::print::DrukujNaglowekFirmy(p);
    p.SetFont(10, false);
    p.PrintText(QStringLiteral("Data: ") + common::FormatDate(date), p.GetPageWidth(), 20, AlignRight);
    p.SetFont(12, true);
    p.PrintText(QStringLiteral("Dowód wewnętrzny nr: ") + lidrano::Books().DwNumber, p.GetPageWidth() / 2.0, 1500, AlignCenter);
}

void signature(Printout &p)
{
    p.SetFont(8, false);
    p.PrintText(QStringLiteral("Sporządził: ") + Dots23, 500, 5000);
    p.SetFont(8, false);
    p.PrintText(Dots23, 8000, 5000);
    p.PrintText(QStringLiteral("     (podpis)"), 8000, 5000 + Odstep4mm);
}

// dw1, dw2, dw3: two description lines, the amount beside the second, the words.
void voucher(Printout &p, const QString &first, const QString &second)
{
    head(p, lidrano::Books().DocumentDate);
    p.SetFont(10, false);
    p.PrintText(first, 500, 2300);
    p.PrintText(second, 500, 2300 + Odstep4mm);
    p.SetFont(10, true);
    p.PrintText(amountText(p.Parametr()), 8000, 2300 + Odstep4mm);
    p.SetFont(10, false);
    inWords(p, 2300 + 3 * Odstep4mm);
    signature(p);
    p.EndPrint();
}

} // namespace

void DrukujDW1(Printout &p)
{
    voucher(p, QStringLiteral("Kwota nie odliczonego podatku VAT od zakupów inwestycyjnych"),
            QStringLiteral("służących sprzedaży opodatkowanej i zwolnionej (poz.41+49-54):"));
}

void DrukujDW2(Printout &p)
{
    voucher(p, QStringLiteral("Kwota nie odliczonego podatku VAT od zakupów pozostałych"),
            QStringLiteral("służących sprzedaży opodatkowanej i zwolnionej (poz.45+53-55):"));
}

void DrukujDW3(Printout &p)
{
    voucher(p, QStringLiteral("Eksploatacja pojazdu - kwota stanowiąca koszt uzyskania przychodów"),
            QStringLiteral("wynikająca z ewidencji przebiegu pojazdu:"));
}

void DrukujDW4(Printout &p)
{
    const vb::Date date = lidrano::Books().DocumentDate;
    head(p, date);
    p.SetFont(10, false);
    p.PrintText(QStringLiteral("Odpis amortyzacyjny za miesiąc: ") + common::GetMonthName(vb::Month(date)) + u'/' +
                    QString::number(vb::Year(date)),
                500, 2300);
    p.SetFont(10, true);
    p.PrintText(QStringLiteral("Wartość: ") + amountText(p.Parametr()), 500, 2300 + 2 * Odstep4mm);
    p.SetFont(10, false);
    inWords(p, 2300 + 4 * Odstep4mm);
    signature(p);
    p.SetFont(8, false);
    p.PrintText(QString(56, u'.'), 3500, 6000);
    p.PrintText(QStringLiteral("(podpis osoby odpowiedzialnej)"), 3500, 6000 + Odstep4mm);
    p.PrintText(QStringLiteral(" (pełnomocnika lub właściciela)"), 3500, 6000 + 2 * Odstep4mm);
    p.EndPrint();
}

void DrukujDW(Printout &p)
{
    head(p, lidrano::Books().DwDate);
    p.SetFont(10, false);
    p.PrintText(QStringLiteral("Opis zdarzenia: "), 500, 2300);
    p.PrintText(FitOnPage(p, lidrano::Books().DwDescription, 2000), 2000, 2300);
    p.PrintText(QStringLiteral("Uwagi:  "), 500, 2300 + 2 * Odstep4mm);
    p.PrintText(FitOnPage(p, lidrano::Books().DwRemarks, 2000), 2000, 2300 + 2 * Odstep4mm);
    p.PrintText(QStringLiteral("Kwota: "), 500, 2300 + 4 * Odstep4mm);
    p.SetFont(10, true);
    p.PrintText(amountText(p.Parametr()), 8000, 2300 + 4 * Odstep4mm);
    p.SetFont(10, false);
    inWords(p, 2300 + 6 * Odstep4mm);
    signature(p);
    p.EndPrint();
}

} // namespace lidrano::printouts
