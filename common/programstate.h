#pragma once
// Program-wide state that the windows and modules of a program share while a company is open:
// the open database, the folders, the company's parameters, the working year and date, the
// entry counters, the preloaded lists and rates. One open company at a time, one connection.
//
// Values before anything sets them: numbers 0, Booleans false, texts empty, dates the zero
// date, database handles unset, lists empty. ResetProgramState() puts everything back there
// (tests call it between cases).
#include "platform/dao/dao.h"
#include "platform/vb/date.h"
#include "platform/vb/variant.h"
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

namespace common {

// A dictionary row preloaded for the lists of the entry windows.
struct IdName {
    std::int32_t id = 0;
    QString nazwa;
};

// ---- Database and folders (set once at start-up or at each company open)
extern dao::Workspace AppWorkspace;      // the workspace the company databases are opened in
extern QString BaseFolder;               // the suite's data folder, with a trailing '/'
extern QString DatabaseFolder;           // BaseFolder + "bazy/": the company databases
extern dao::Database CompanyDb;          // the open company database

// ---- Company parameters (the company open sets them)
// The working tax year: it selects the year tables (GetYearTable); 2022 when the company's
// setting is missing or 0.
extern std::int16_t TaxYear;
extern std::int16_t KsiegaFlag;          // column KSIEGA of tParametry as read
extern std::int16_t VatFlag;             // column VAT of tParametry as read
extern bool KeepsKsiega;                 // the company keeps the KPiR ledger (else the lump-sum record)
extern bool IsVatPayer;                  // the company keeps the VAT registers
extern std::int16_t ObrotyFlag;          // 1: entry and browse windows show the kind-of-turnover list
extern QString JpkFolder;                // column KatalogJPK
extern std::int16_t FixedPartnerCount;   // company setting StaliKontrahenciIle
extern vb::Date DocumentDate;            // issue date printed on internal documents and summaries

// ---- Working state
extern vb::Date WorkDate;                // default date of new entries and report criteria
extern std::int16_t NewKsiegaLayout;     // 1: the KPiR layout in force from 2016
extern std::int16_t SelectedMonth;       // 1-12, chosen in the month dialogs
extern bool ReloadingKontrahenci;        // true only while the company open reloads the partner window
extern QString PartnerListCaller;        // the window that opened the partner list ("MENU", "frmksiegawpis", ...)
extern bool QuarterlyPit;                // the declarations window chose a quarterly PIT-5/PIT-5L
extern bool SummaryCorrections;          // VAT summaries print their corrections variant
extern QString UserName;                 // the logged-in user
extern QString ListFont;                 // font of list boxes (setting FontLista)
extern QString CompanySection;           // settings section of the open company ("Sld" + number)

// ---- Entry numbering: the next free Lp of each year table (32-bit: a register may pass 32 767)
extern std::int32_t KsiegaNextLp;
extern std::int32_t RyczaltNextLp;
extern std::int32_t EwidSprzNextLp;
extern std::int32_t EwidZakNextLp;
extern std::int32_t BrNextLp;

// ---- Preloaded lists and rates
// The dictionary lists hold their rows at 0 .. n-1; an empty table gives an empty list.
extern std::vector<IdName> FixedPartners;    // FixedPartnerCount elements; unused ones keep id 0 and an empty name
extern std::vector<IdName> RzakupList;       // kinds of purchase by name
extern std::vector<IdName> RsprzedazList;    // kinds of sale by name
extern std::vector<IdName> KontrahenciList;  // all partners (the partner criteria list)
// The rates as text, indexed as the callers count them: VatRates[1..4] are STALE rows 31-34,
// RyczaltRates[1..9] rows 41-49 of the working year; element 0 is not used.
extern std::array<QString, 5> VatRates;
extern std::array<QString, 10> RyczaltRates;
extern std::vector<std::int32_t> WspolnicyIds;   // owners' keys in the order of the owners list

// ---- Internal document to print
extern QString DwNumber;
extern vb::Date DwDate;
extern QString DwDescription;
extern QString DwRemarks;

// ---- Declaration buffers: held here, filled and read by the declaration windows, the JPK_V7
// writer and the declaration prints, which define their content.
extern std::vector<QString> DeclLayout;              // layout rows read from the templates
extern std::array<vb::Variant, 78> VatDeclValues;    // VAT declaration fields 1-77
extern std::array<vb::Variant, 241> PitDeclValues;   // PIT-5 and VAT-UE fields 1-240
extern std::vector<vb::Variant> Pit5LDeclValues;     // PIT-5L fields

// ---- Written by the company open and the settings windows, read by nothing yet
extern std::int16_t AkcyzaFlag;          // column AKCYZA
extern std::int16_t ClosedMonth;         // setting ZamknietyMiesiac, 12 when 0
extern std::int16_t ClosedYear;          // setting ZamknietyRok, 1999 when 0
extern std::int16_t PurchaseEntryKind;   // menu index of the purchase command
extern QString CompanyTown;              // the company's town
extern std::array<bool, 5> RightsFlags;  // set by the rights check of the login
extern std::int16_t HelpBarShown;        // setting ShowHelpBar

// Puts every variable above back to its value before the first assignment. The database
// handles are dropped, not closed: closing is the company close's business.
void ResetProgramState();

// The folders every company database is opened from: the suite's data folder (which
// LIDRANO_HOME moves) and its "bazy" folder, each with a trailing '/'. Sets BaseFolder and
// DatabaseFolder and creates the databases folder when it is missing.
void InitProgramFolders();

} // namespace common
