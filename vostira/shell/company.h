#pragma once
// Opening and closing a vostira company, without windows: the file is opened, raised to the
// full schema, and the company's name, accounts and print settings are read into the program's
// state. The main window calls these and shows the result.
#include "vostira/shell/state.h"
#include "platform/dao/dao.h"
#include <QString>
#include <optional>

namespace vostira {

// The file a company is opened from: a path with a folder is taken as it is, a bare file name
// is looked for in the databases folder.
QString CompanyFilePath(const QString &nazwaBazy);

struct OpenOutcome {
    bool opened = false;   // the company is open
    QString error;         // why the file opened but the company could not be (empty otherwise)
};

// Opens the company: closes the one open, opens the file, selects the company's settings
// section, raises the schema, loads the 40 accounts and the print settings. A file that cannot
// be opened leaves no company open, the print settings as they were, and no error text (the
// caller shows no company). A failure after the file opened (the upgrade, a read) closes the
// file again and names the failure in `error`.
OpenOutcome OpenCompany(const QString &nazwaFirmy, const QString &nazwaBazy);

// Closes the open company (nothing when none is open).
void CloseCompany();
bool CompanyOpen();

// NAZWA of the company row, or nothing when FIRMA has no row.
std::optional<QString> ReadCompanyName(dao::Database &db);

// The 40 accounts of FIRMA's first row into State().Accounts. Every slot is emptied first: a
// missing row, column or a Null reads as an empty text and a balance of 0.
void LoadBankAccounts(dao::Database &db);

// The first rows of Ustawienia and Ustawienia2 into the flags and the session's margins; a
// table without its row leaves those values as they were.
void LoadPrintSettings(dao::Database &db);

// The print target of the company's setting "drukowac": 1 when it reads True, else 0.
std::int16_t CompanyPrintTarget();

// Folder of the open company's file, with a trailing separator.
QString GetDatabaseFolder();

// The caption of the main window: the title alone, or with the company's name.
QString MainCaption(const std::optional<QString> &companyName);

} // namespace vostira
