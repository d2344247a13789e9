#pragma once
// The company session: every value that belongs to the open company, in one place. Opening a
// company resets it and loads it; closing a company resets it, so nothing of one company is
// ever read while another is open. The connection itself is CompanyDb (programstate.h).
//
//   common::Session().TaxYear            the working tax year
//   common::Session().KsiegaNextLp       the next entry number of the ledger
//
// Windows read the values when they need them; the functions that change a value in the
// database or the settings (the settings window, the tools, the dictionaries) set it here too.
// Before a company is open every value is as a default-constructed CompanySession holds it:
// numbers 0, flags false, texts and lists empty, dates the zero date.
#include "common/progress.h"
#include "platform/vb/date.h"
#include "platform/vb/variant.h"
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

namespace common {

// One record of a declaration layout template (vat7.txt, pit5.txt): where a value is printed
// on a pre-printed form.
struct DeclLayoutRecord {
    QString kind;               // one character, a blank for an empty kind
    QString label;              // the editor's description, 55 characters, blank-padded
    std::int16_t number = 0;    // the form's field number, for the reader of the file
    QString value;              // the value it was read with (the VAT and PIT-5 templates)
    std::int16_t x = 0, y = 0;  // millimetres right of and below the print origin
};

// A dictionary row preloaded for the lists of the entry windows.
struct IdName {
    std::int32_t id = 0;
    QString nazwa;
};

struct CompanySession {
    // ---- The file
    QString Path;                        // the company file as opened, absolute
    bool ReadOnly = false;               // opened for reading only: the database refuses every change
    QString CompanySection;              // its settings section in the shared area ("Sld" + number)

    // ---- Parameters (tParametry, the company's settings)
    // The working tax year: it selects the year tables (GetYearTable); 2022 when the company's
    // setting is missing or 0.
    std::int16_t TaxYear = 0;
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
    std::vector<IdName> FixedPartners;    // FixedPartnerCount elements; unused ones keep id 0 and an empty name
    std::vector<IdName> RzakupList;       // kinds of purchase by name
    std::vector<IdName> RsprzedazList;    // kinds of sale by name
    std::vector<IdName> KontrahenciList;  // all partners (the partner criteria list)
    // The rates as text, indexed as the callers count them: VatRates[1..4] are STALE rows 31-34,
    // RyczaltRates[1..9] rows 41-49 of the working year; element 0 is not used.
    std::array<QString, 5> VatRates;
    std::array<QString, 10> RyczaltRates;
    std::vector<std::int32_t> WspolnicyIds;  // owners' keys in the order of the owners list

    // ---- Internal document to print
    QString DwNumber;
    vb::Date DwDate;
    QString DwDescription;
    QString DwRemarks;

    // ---- Declaration buffers: filled and read by the declaration windows, the JPK_V7 writer
    // and the declaration prints, which define their content.
    std::array<DeclLayoutRecord, 241> DeclLayout; // records 1-240 of the last template read
    std::array<vb::Variant, 78> VatDeclValues;    // VAT declaration fields 1-77
    std::array<vb::Variant, 241> PitDeclValues;   // PIT-5 and VAT-UE fields 1-240
    std::vector<vb::Variant> Pit5LDeclValues;     // PIT-5L fields
};

CompanySession &Session();

// Every value back to a default-constructed session (the connection is not touched).
void ResetCompanySession();

// ---- Loading, at the opening of a company (CompanyDb open, the settings section selected)

// The working year from the company's setting RokPodatkowy: 2022 when it is missing or 0.
std::int16_t ReadWorkingYear();

// Reads everything else of the session from the open company: the parameters of tParametry,
// the settings row of USTAWIENIA (added when it is missing, unless the file is read-only), the
// company's data of FIRMA (companydata.h), the company's settings, the rates, dictionaries and
// entry numbers of the working year, and the print settings. A value that cannot be read keeps its default and
// is named in the result ("numer następnego wpisu Księgi: <the error>"), for the window to
// report. Progress runs from 0 to 100.
QStringList LoadCompanySession(const Progress &progress = {});

} // namespace common
