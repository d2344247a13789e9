#pragma once
// Opening and closing a domelta company, without windows: the file is opened, raised to the
// full schema, and the two-per-page setting, the company's name, the registers and the two
// dictionaries are read into the program's state. The main window calls these and shows the
// result.
#include "domelta/shell/state.h"
#include "platform/dao/dao.h"
#include <QString>
#include <optional>

namespace domelta {

// The file a company is opened from: a path with a folder is taken as it is, a bare file name
// is looked for in the databases folder.
QString CompanyFilePath(const QString &nazwaBazy);

struct OpenOutcome {
    bool opened = false;   // the company is open
    QString error;         // why the file opened but the company could not be (empty otherwise)
};

// Opens the company: closes the one open, opens the file, selects the company's settings
// section, raises the schema, reads DwaNaStr, the company's name, the registers and the
// dictionaries, and gives the documents without a register register 1. A file that cannot be
// opened leaves no company open and no error text; a failure after the file opened (the
// upgrade, a read) closes the file again and names the failure in `error`.
OpenOutcome OpenCompany(const QString &nazwaFirmy, const QString &nazwaBazy);

void CloseCompany();
bool CompanyOpen();

// NAZWA of the company row, or nothing when FIRMA has no row.
std::optional<QString> ReadCompanyName(dao::Database &db);

// The registers of KASY into State().CashRegisters (element n = register n; registers the
// table lacks keep their defaults), the line texts and operations, by name.
void LoadKasy(dao::Database &db);
// One KASY row into its register's loaded values (a counter not above 0 proposes number 1).
void ReadCashRegisterRow(dao::Recordset &rs, CashRegister &r);
void LoadTresc(dao::Database &db);
void LoadOperacja(dao::Database &db);

// The print target of the company's setting "drukowac": 1 when it reads True, else 0.
std::int16_t CompanyPrintTarget();

// The caption of the main window: the program's name alone, or with the company's name.
QString MainCaption(const std::optional<QString> &companyName);

} // namespace domelta
