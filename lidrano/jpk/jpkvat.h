#pragma once
// The JPK_VAT file of one month of the working year's VAT registers, in the layout (3) of 2017
// (the "&Raporty" menu) or the older layout (2) of 2016: the header with the period, the
// taxpayer, the sales rows with their control, the purchase rows with theirs. What must hold is
// checked before anything is written; the file is written in UTF-8 under a temporary name that
// becomes its name only when it is complete.
#include "lidrano/jpk/companydata.h"
#include "lidrano/jpk/jpkvat_rows.h"
#include "platform/dao/dao.h"
#include "platform/vb/date.h"
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace lidrano::jpk {

struct JpkVatTask {
    VatLayout layout = VatLayout::Third;
    int taxYear = 0;             // the working year: the period's year and the registers' tables
    int month = 1;               // 1-12
    // (3): 0 for the month's first file, else the file's number (0-999); (2): 1 a filing, 2 a
    // correction.
    int purpose = 0;
    vb::Date workDate;           // the working date: the date in the file's name
    QDateTime createdAt;         // the moment of creation with its offset (CreationMoment); now when not set
    QString folder;              // the folder of the file
    CompanyData company;
};

// Everything that stops the file before anything is written, one message a line: the period
// and the working date within what the layout's schema takes, the purpose, the company's data.
// Empty when the file can go.
QStringList CheckJpkVat(const JpkVatTask &z);

// "JPK_1112223344_3_2019-04-15.xml": the company's NIP, the month without a leading zero, the
// date of creation; a (3) file that is not the month's first ends in its number ("_2"), a (2)
// correction in "_korekta", so that no filing takes another's name.
QString JpkVatFileName(const JpkVatTask &z);
// The full path the file is written to (its folder is made when it is missing).
QString JpkVatFilePath(const JpkVatTask &z);

// Writes the file into the folder (made when missing) and returns its full path. Raises
// JpkError (and leaves no file, nor a change to an earlier one) when something stops it: a
// check above, the folder or the file that cannot be written, a register row the file cannot
// carry.
QString WriteJpkVat(dao::Database db, const JpkVatTask &z);

} // namespace lidrano::jpk
