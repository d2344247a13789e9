#pragma once
// Program-wide state that the windows and modules of a program share: the workspace, the
// folders, the connection to the open company, and the working values of the running program
// (working date, user, what a dialog chose). Everything that belongs to the open company
// itself lives in the company session (session.h).
//
// Values before anything sets them: numbers 0, Booleans false, texts empty, dates the zero
// date, database handles unset. ResetProgramState() puts everything back there (tests call it
// between cases).
#include "platform/dao/dao.h"
#include "platform/vb/date.h"
#include <QString>
#include <array>
#include <cstdint>

namespace common {

// ---- Database and folders (set once at start-up or at each company open)
extern dao::Workspace AppWorkspace;      // the workspace the company databases are opened in
extern QString BaseFolder;               // the suite's data folder, with a trailing '/'
extern QString DatabaseFolder;           // BaseFolder + "bazy/": the company databases
extern dao::Database CompanyDb;          // the open company database (its values: Session())

// ---- Working state of the program
extern vb::Date WorkDate;                // default date of new entries and report criteria
extern std::int16_t SelectedMonth;       // 1-12, chosen in the month dialogs
extern bool ReloadingKontrahenci;        // true only while the company open reloads the partner window
extern QString PartnerListCaller;        // the window that opened the partner list ("MENU" or the entry window's name)
extern bool QuarterlyPit;                // the declarations window chose a quarterly PIT-5/PIT-5L
extern bool SummaryCorrections;          // VAT summaries print their corrections variant
extern QString UserName;                 // the logged-in user
extern QString ListFont;                 // font of list boxes (setting FontLista)
extern std::int16_t PurchaseEntryKind;   // menu index of the purchase command (stored, read by nothing)
extern std::array<bool, 5> RightsFlags;  // set by the rights check of the login
extern std::int16_t HelpBarShown;        // setting ShowHelpBar

// Puts every variable above and the company session back to their values before the first
// assignment, and drops the bindings of the foundation (dialog factories, the status line, the
// busy count). The database handles are dropped, not closed: closing is the company close's
// business.
void ResetProgramState();

// The folders every company database is opened from: the suite's data folder (which
// LIDRANO_HOME moves) and its "bazy" folder, each with a trailing '/'. Sets BaseFolder and
// DatabaseFolder and creates the databases folder when it is missing.
void InitProgramFolders();

// ---- Paths kept in settings and in the company database
// Files inside the data folder are stored relative to it ("bazy/firma3.db"), so that a data
// folder moved or copied elsewhere opens its own files. A path outside the data folder is
// stored as it is.
QString DataRelativePath(const QString &path);
// The absolute path of a stored one: a relative path is taken from the data folder. An
// absolute path into the databases folder of another data folder (stored before paths were
// kept relative, and that folder copied since) is taken from this data folder when the file
// is here. An empty text stays empty.
QString ResolveDataPath(const QString &stored);

} // namespace common
