#pragma once
// The period and the kind of a JPK_V7 file as the user picks them in the JPK window, and what
// follows from them: the file's month, which parts the file carries, the layout of the
// schema the file follows (by the file's period), the names of the file and of its forms, and
// the months each part of the computation reads.
#include "lidrano/declarations/vatperiodfigures.h"
#include "platform/vb/date.h"
#include <QString>
#include <vector>

namespace lidrano::jpk {

enum class V7Kind { V7M, V7K };

// The picks of the window, as positions and numbers.
struct V7Choice {
    V7Kind kind = V7Kind::V7M;              // opt_typ(0) / opt_typ(1)
    int year = 0;                           // the year list's year
    int month = 1;                          // lst_MIES_VAT: 1-12
    int quarter = 1;                        // lst_KWART_VAT: 1-4
    int monthOfQuarter = 0;                 // lst_Kwart_Mies_VAT: 0-2
    bool declarationAndRegisters = false;   // chkDeklaracjaEwidencja
    int purpose = 0;                        // lst_cel: 0 "1. złożenie deklaracji", 1 "2. korekta deklaracji"
    int correctionPart = -1;                // lstCzescKorekty: -1 none, 0 both parts, 1 declaration only, 2 registers only
};

// The month whose register rows the file carries: a JPK_V7M's month; for a JPK_V7K the picked
// month of the quarter.
int FileMonth(const V7Choice &w);
// The month the declaration is stored under and the carry-over is read for: a JPK_V7M's month,
// the last month of a JPK_V7K's quarter.
int DeclarationMonth(const V7Choice &w);
// The period before the declaration's (year, month): the month before, or the quarter before.
struct YearMonth {
    int year = 0, month = 0;
};
YearMonth PreviousPeriod(const V7Choice &w);

// Whether the file carries the declaration part and the register part.
bool HasDeclaration(const V7Choice &w);
bool HasRegisters(const V7Choice &w);

// The layout of the schema: (1) for periods before 2022, (2) from 2022 on.
enum class Layout { First = 1, Second = 2 };
Layout FileLayout(const V7Choice &w);
// From February 2026 the tax office takes only the (3) layout, which this program does not write.
bool NeedsLayout3(const V7Choice &w);
// The first year the JPK_V7 files exist for (the schemas take no earlier period).
inline constexpr int FirstV7Year = 2020;

// The schema's fixed values of one kind and layout.
struct V7Schema {
    V7Kind kind;
    Layout layout;
    QString ns;                  // the root namespace
    QString etdNs;               // the type definitions' namespace (prefix etd)
    QString systemCode;          // KodFormularza
    QString schemaVersion;
    QString declSystemCode;      // KodFormularzaDekl: kodSystemowy, text, variant
    QString declFormCode;
    int declVariant;
    QString declSchemaVersion;
};
const V7Schema &FileSchema(V7Kind kind, Layout layout);

// yyyy-mm-dd.
QString DataJPK(vb::Date d);
// The file's name, one for each period and filing: "JPK_V7M_v2_1112223344_3_2023-04-20.xml"
// (kind, layout, NIP, month, date of creation); a JPK_V7K names its quarter and the file's month
// ("JPK_V7K_1112223344_02_5_2021-07-15.xml"), a correction ends in "_korekta".
QString V7FileName(const V7Choice &w, const QString &nip, vb::Date created);

// The months of the quarter (1-4) from its first up to and including its k-th (0-2).
std::vector<int> QuarterMonths(int quarter, int upTo = 2);
// The months the acquisition and import sums read: a JPK_V7M's month; for a JPK_V7K the months
// of the quarter up to the picked one.
std::vector<int> PurchaseMonths(const V7Choice &w);
// What the declaration part reads from the working year's registers: the sales of
// `salesMonths` (the period the window's action hands over), the purchases of the lists'
// months; from 2020 on the 5, 8 and 23 % columns, invoices to receipts left out of them. Every
// failing step raises.
declarations::VatFigureQuery V7Query(const V7Choice &w, int taxYear, const std::vector<int> &salesMonths);

} // namespace lidrano::jpk
