#pragma once
// The company's own data: the one row of FIRMA as the programs read it. It is read once when a
// company opens and again after the program changes the row (the company-data window, the
// tools' deleting, an import), and held for the open company: every print-out, declaration,
// transfer and file that names the company takes it from Company().
//
//   const common::CompanyData &firma = common::Company();
//   p.PrintText(firma.name);
//
// Tests that change FIRMA with their own SQL call LoadCompanyData() after it, as the program
// does after its own changes.
#include "platform/dao/dao.h"
#include "platform/vb/date.h"
#include "platform/vb/variant.h"
#include <QString>
#include <optional>
#include <utility>
#include <vector>

namespace common {

struct CompanyData {
    bool present = false;                 // FIRMA has a row; without one every value is empty
    // Texts: a Null or a column the table lacks (an older file, another program's FIRMA) reads as "".
    QString name, name2;                  // NAZWA, NAZWA1
    QString nip, regon, pesel;            // NIP, REGON, PESEL
    bool naturalPerson = false;           // PRAWNA_FIZYCZNA: the owner is a natural person (Null: no)
    QString firstName, surname;           // PIERWSZEIMIE, NAZWISKO
    std::optional<vb::Date> birthDate;    // DATAURODZENIA
    QString email, phone;                 // EMAIL, TELEFON
    // The seat.
    QString country, countryCode;         // KRAJ, KODKRAJU
    QString voivodeship, county, commune; // WOJEWODZTWO, POWIAT, GMINA
    QString street, houseNumber, flatNumber, town, postalCode, postOffice; // ULICA, NR_DOMU, NR_LOKALU, MIASTO, KOD, POCZTA
    // The tax office.
    QString officeCode, officeName;       // KOD_US, US_NAZWA
    QString officeStreet, officePostalCode, officeTown; // US_ULICA, US_KOD, US_MIASTO
    QString officeBank, officeAccount;    // US_BANK_NAZWA, US_BANK_KONTO

    // Every column of the row as stored, Null kept, in the table's order: for the window that
    // edits the row and for what must tell a Null from an empty text.
    std::vector<std::pair<QString, vb::Variant>> stored;
    // The stored value of a column (case-blind); Null when the row or the column is missing.
    vb::Variant Stored(const QString &column) const;
    bool HasColumn(const QString &column) const;
};

// The reader: the first row of FIRMA in the database. A table without a row gives an empty
// value (present false); a missing table or a failing read raises the database's error.
CompanyData ReadCompanyData(dao::Database db);

// The open company's data, as last loaded; an empty value when no company is open. Read at the
// first call for a company that was opened without loading it; a read that fails raises and is
// tried again at the next call.
const CompanyData &Company();
// Reads FIRMA of CompanyDb into Company(): at the opening and after every change of the row.
// On an error nothing is held and the error is raised.
void LoadCompanyData();
// Nothing held: the next Company() reads the row again. For a company closed (the company
// session's reset does it) and for a row changed by a whole-table step (an import, a deletion).
void ResetCompanyData();

} // namespace common
