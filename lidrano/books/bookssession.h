#pragma once
// What lidrano keeps of the open company beside the suite's company session (common/session.h):
// the company's kind and settings, the next entry numbers of the year tables, the preloaded lists
// and rates, the internal document to print and the declarations' layout and values. The
// company's opening loads it (LoadBooksSession) and its closing resets it, so nothing of one
// company is ever read while another is open.
//
//   lidrano::Books().KsiegaNextLp       the next entry number of the ledger
//
// Before a company is open every value is as a default-constructed BooksSession holds it:
// numbers 0, flags false, texts and lists empty, dates the zero date.
#include "common/dictionaries.h"
#include "common/progress.h"
#include "lidrano/books/ryczaltkolumny.h"
#include "platform/vb/date.h"
#include "platform/vb/variant.h"
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

namespace lidrano {

// One record of a declaration layout template (vat7.txt, pit5.txt): where a value is printed
// on a pre-printed form.
struct DeclLayoutRecord {
    QString kind;               // one character, a blank for an empty kind
    QString label;              // the editor's description, 55 characters, blank-padded
    std::int16_t number = 0;    // the form's field number, for the reader of the file
    QString value;              // the value it was read with (the VAT template)
    std::int16_t x = 0, y = 0;  // millimetres right of and below the print origin
};

struct BooksSession {
    // ---- Parameters (tParametry and the company's settings)
    std::int16_t KsiegaFlag = 0;         // column KSIEGA of tParametry
    std::int16_t VatFlag = 0;            // column VAT
    std::int16_t ObrotyFlag = 0;         // column OBROTY: 1, the entry windows show the kind of turnover
    std::int16_t AkcyzaFlag = 0;         // column AKCYZA (stored and shown only)
    bool KeepsKsiega = false;            // the company keeps the KPiR ledger (else the lump-sum record); set at opening
    bool IsVatPayer = false;             // the company keeps the VAT registers; set at opening
    QString JpkFolder;                   // folder of the JPK files (column KatalogJPK), absolute
    QString VostiraDatabase;             // the company's database in vostira (column Baza_Vostira), absolute
    QString DomeltaDatabase;             // the company's database in domelta (column Baza_Domelta), absolute
    std::int16_t FixedPartnerCount = 0;  // setting StaliKontrahenciIle
    vb::Date DocumentDate;               // issue date printed on internal documents and summaries

    // ---- Entry numbering: the next free Lp of each year table of the working year
    // (32-bit: a register may pass 32 767). 0 when it could not be read at opening.
    std::int32_t KsiegaNextLp = 0;
    std::int32_t RyczaltNextLp = 0;
    std::int32_t EwidSprzNextLp = 0;
    std::int32_t EwidZakNextLp = 0;
    std::int32_t BrNextLp = 0;

    // ---- Preloaded lists and rates (rows at 0 .. n-1)
    std::vector<common::IdName> FixedPartners;  // FixedPartnerCount elements; unused ones keep id 0 and an empty name
    std::vector<common::IdName> RzakupList;     // kinds of purchase by name
    std::vector<common::IdName> RsprzedazList;  // kinds of sale by name
    // The rates as text, indexed as the callers count them: VatRates[1..4] are STALE rows 31-34,
    // RyczaltRates[1..10] rows 41-50 of the working year (those of its columns); element 0 is not used.
    std::array<QString, 5> VatRates;
    RyczaltRateTexts RyczaltRates;
    std::vector<std::int32_t> WspolnicyIds;  // owners' keys in the order of the owners list

    // ---- Internal document to print
    QString DwNumber;
    vb::Date DwDate;
    QString DwDescription;
    QString DwRemarks;

    // ---- The declarations window's working values: the template it last read and the VAT
    // declaration's fields 1-77 it fills, prints and writes to its value file.
    std::array<DeclLayoutRecord, 241> DeclLayout; // records 1-240 of the last template read
    std::array<vb::Variant, 78> VatDeclValues;    // VAT declaration fields 1-77
};

BooksSession &Books();

// 1: the entry windows show the KPiR layout in force from 2016. The program's, not the
// company's: set when the main window loads and by the settings window, kept across companies.
extern std::int16_t NewKsiegaLayout;

// Every value back to a default-constructed session.
void ResetBooksSession();

// The creation values of a new company's section: FirstLoad "False", Ksiega/EwidVat/Ryczalt
// "True", the four first entry numbers "1", RokPodatkowy the current year, ZamknietyMiesiac
// "12", ZamknietyRok the year before, StaliKontrahenciIle "10". CompanySection is not changed.
void InitCompanySettings(const QString &companyName);

// Reads the session from the open company (CompanyDb open, the settings section selected, the
// working year set): the parameters of tParametry, the settings row of USTAWIENIA (added when it
// is missing, unless the file is read-only), the company's settings, the rates, dictionaries and
// entry numbers of the working year. A value that cannot be read keeps its default and is named
// in the result ("numer następnego wpisu Księgi: <the error>"), for the window to report.
// Progress runs from 0 to 100.
QStringList LoadBooksSession(const common::Progress &progress = {});

} // namespace lidrano
