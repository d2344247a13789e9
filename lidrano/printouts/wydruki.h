#pragma once
// What the print bodies of the ledger and the registers share: the row steps, the group of
// turnover the browse windows print, the questions asked before a print-out, reading the
// fields of a row, and the texts every body formats the same way.
#include "common/print/printout.h"
#include "platform/dao/dao.h"
#include "platform/vb/currency.h"
#include "platform/vb/variant.h"
#include <QString>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

namespace lidrano::printouts {

using common::print::AlignCenter;
using common::print::AlignLeft;
using common::print::AlignRight;
using common::print::Mm;
using common::print::Printout;

// Row steps of the bodies: 4 mm and 2 mm rounded to whole twips.
constexpr std::int32_t Odstep4mm = 227;
constexpr std::int32_t Odstep2mm = 113;
// One row of a ledger or register page: 8 mm.
constexpr double Wiersz8mm = 453.6;
// Dotted lines under the rows.
constexpr int DrawDotted = 2;

// A position rounded to whole twips, halves to even, as the bodies keep their row positions.
std::int32_t Twips(double value);

// ---- The group of turnover the browse windows show in their list `lstobroty` when they start
// a print-out: the kind's name and its position in the list (the GRUPA the rows keep), or
// "Wszystkie" for every kind.
struct WyborObrotow {
    QString text = QStringLiteral("Wszystkie");
    int listIndex = -1;
    bool Wszystkie() const { return text == QLatin1String("Wszystkie"); }
    // "Obroty: " and the kind's name; empty for every kind.
    QString Etykieta() const;
};
using ObrotyProvider = std::function<WyborObrotow()>;
// The ledger's browse window (frmksiegaprzegladanie) and the registers' browse window
// (frmEwidPrzegladanie) install what their lists show; while none is installed every kind
// prints (the monthly print set prints with the browse windows closed).
void SetKsiegaObroty(ObrotyProvider provider);
void SetEwidencjaObroty(ObrotyProvider provider);
WyborObrotow KsiegaObroty();
WyborObrotow EwidencjaObroty();

// ---- Values a body keeps for the others (the sales and excise registers read them too).
struct StanWydrukow {
    int WybranaStrona = 0;          // the page of the running print-out, 0 all
    QString EtykietaObrotow;        // the group label of the running print-out
};
StanWydrukow &Stan();
void ResetStanWydrukow();

// ---- Questions
// "Czy drukować narastająco od początku roku?" (Yes/No, "Wydruk").
bool AskNarastajaco();
// "Podaj numer strony (0 - wszystkie)" ("Wydruk wybranej strony", "0" proposed), asked for each
// print-out: the page to draw (0 all) or nothing when the user cancels. An answer that is not a
// page of the print-out is refused and asked again.
std::optional<int> AskPage(int pageCount);
// Tells the user that the print-out has nothing to print (and prints nothing).
void TellNothingToPrint(const QString &what);

// The month of a monthly print-out: the print parameter as a whole number.
int MonthParameter(const Printout &p);

// ---- Fields of a row, resolved once per recordset. A column the year table does not have
// reads as Null, so an older table leaves out only the cells that need it.
class RowFields {
public:
    RowFields(const dao::Recordset &rs, std::initializer_list<const char *> names);
    vb::Variant operator[](int index) const;
    bool Has(int index) const;                 // the recordset has that column
    vb::Currency Amount(int index) const;      // Null as 0
    QString Text(int index) const;             // Null as ""
    QString Date(int index) const;             // dd-mm-yyyy; "" for Null or no date

private:
    std::vector<std::optional<dao::Field>> fields_;
};

// An amount as its cell shows it and its sum adds it: rounded to the grosz, halves away from 0.
vb::Currency Grosze(vb::Currency amount);
// A stored number (rate, kind, flag) compared with a whole number; Null equals nothing.
bool Equals(const vb::Variant &value, int number);

// A left-aligned text cut so that it stays on the paper's printable area.
QString FitOnPage(const Printout &p, const QString &text, double x);

// The names of those columns that the table has, separated by commas ("*" when the table is
// not there, so that opening it reports the missing table).
QString SelectColumns(const QString &table, std::initializer_list<const char *> names);
// Opens a read-only snapshot of the SQL with its parameters on CompanyDb.
dao::Recordset OpenSnapshot(const QString &sql, const dao::Params &params = {});

// ---- The VAT registers' monthly print-outs
// The rows of one month of the working year's register table (the register or its
// corrections), of the group of turnover chosen, in the order of their numbers; `extra` adds a
// fixed condition of the body's own ("WYPOSAZENIE=1"). All values are bound.
struct RegisterMonth {
    QString sql;
    dao::Params params;
};
RegisterMonth SelectRegisterMonth(const QString &table, std::initializer_list<const char *> columns, int month, int korekta,
                                  const WyborObrotow &obroty, const QString &extra = QString());

// The number of the ledger entry a register row was posted to (ID_W_KSIEDZE); "" when the row
// has no link or its entry is gone.
QString LedgerEntryNumber(const vb::Variant &idWKsiedze);

// The head of a register page: the company block, the title (bold, centred on titleX), "część n"
// (bold) and "Strona n" right-aligned at `right`, and the group line when there is one.
struct PageHead {
    QString title;
    double titleX = 0, titleY = 800;
    double titleSize = 10, textSize = 8;
    int part = 1;
    double right = 0;
    QString group;   // "Obroty: ..." at the left of the page number's line; empty for none
};
void DrawPageHead(Printout &p, const PageHead &head, int pageNumber);

// The month lists of the browse windows and of the monthly print set end with "-Wszystkie-",
// passed as month 13: a month's print-out then takes the whole working year, in its order.
constexpr int WszystkieMiesiace = 13;
// The condition on MIESIAC of a month's rows, bound to the month: "MIESIAC=?", or for the whole
// year "MIESIAC<?" (months 1 to 12).
QString WarunekMiesiaca(int month);
// The period a month's print-out names: the month's name, or "Styczeń - Grudzień" for the year.
QString NazwaOkresuWydruku(int month);

// The statutory name that begins every ledger title, and the title: name, ": ", the month's
// name, " / " and the working year.
QString KsiegaNazwa();
QString KsiegaTytul(int month);

} // namespace lidrano::printouts
