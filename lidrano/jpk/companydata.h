#pragma once
// The company's data as the JPK files name the taxpayer, and the check of the data a
// file cannot go without (the schema requires them): each missing value is named with where
// to fill it in, before anything is written.
#include "common/companydata.h"
#include <QString>
#include <QStringList>
#include <optional>

namespace lidrano::jpk {

using CompanyData = common::CompanyData;

// The open company's data for a file; raises 3021 when FIRMA has no row.
const CompanyData &FileCompanyData();

// The tax number as the file carries it: the bare number, without dashes, blanks and the PL prefix.
QString FileNip(const QString &nip);

// What must be filled in before a file can be written, one message a line
// ("Proszę wypełnić adres e-mail - System/Firma/Dane Firmy"); empty when nothing is missing.
QStringList MissingCompanyData(const CompanyData &f);
// The same for a JPK_VAT file of the layout (3) or (2): the NIP and the name; an e-mail only when
// it is filled in, then in the form the (3) layout takes; for the (2) layout, whose taxpayer
// block carries them, the tax office, the REGON when filled in, and the address (its country,
// its town, no part longer than the schema takes).
QStringList MissingCompanyDataVat(const CompanyData &f, int layout);
// The country code of the company as the (2) layout's list has it (Greece is GR there).
QString VatCountryCode(const CompanyData &f);
// The REGON without blanks and dashes.
QString FileRegon(const QString &regon);

// What is worth filling in but does not stop the file (the telephone).
QStringList CompanyDataNotes(const CompanyData &f);

// Whether the text (blanks around it aside) is the code of a tax office on the schemas' list:
// four digits the list holds ("0000" is not).
bool IsTaxOfficeCode(const QString &code);

// Whether a tax number is a Polish NIP as the schema takes it (ten digits, the first not 0).
bool ValidNip(const QString &nip);

} // namespace lidrano::jpk
