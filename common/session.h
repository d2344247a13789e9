#pragma once
// The company session: every value that belongs to the open company, in one place. Opening a
// company resets it and loads it; closing a company resets it, so nothing of one company is
// ever read while another is open. The connection itself is CompanyDb (programstate.h).
//
//   common::Session().TaxYear            the working tax year
//
// What one program alone keeps of the open company is that program's (lidrano: BooksSession).
// Windows read the values when they need them; the functions that change a value in the
// database or the settings set it here too. Before a company is open every value is as a
// default-constructed CompanySession holds it: numbers 0, flags false, texts empty.
#include "common/progress.h"
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

namespace common {

struct CompanySession {
    // ---- The file
    QString Path;                        // the company file as opened, absolute
    bool ReadOnly = false;               // opened for reading only: the database refuses every change
    QString CompanySection;              // its settings section in the shared area ("Sld" + number)

    // ---- The company's settings
    // The working tax year: it selects the year tables (GetYearTable); 2022 when the company's
    // setting is missing or 0. The company's own data is common::Company() (companydata.h); the
    // closed period is read afresh by every check (closedperiod.h).
    std::int16_t TaxYear = 0;
};

CompanySession &Session();

// Every value back to a default-constructed session (the connection is not touched).
void ResetCompanySession();

// ---- Loading, at the opening of a company (CompanyDb open, the settings section selected)

// The working year from the company's setting RokPodatkowy: 2022 when it is missing or 0.
std::int16_t ReadWorkingYear();

// Reads the rest of the session from the open company: the company's data of FIRMA
// (companydata.h) and the closed period, which is only checked to be readable. A value that
// cannot be read keeps its default and is named in the result ("dane firmy: <the error>"), for
// the window to report. Progress runs from 0 to 100.
QStringList LoadCompanySession(const Progress &progress = {});

// One reading of an opening: a failure is added to problems as "<what>: <the error in the
// user's words>" and the opening goes on.
void ReadNoting(QStringList &problems, const QString &what, const std::function<void()> &read);

} // namespace common
