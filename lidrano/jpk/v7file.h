#pragma once
// The JPK_V7M or JPK_V7K file of a period: what must hold before it is written, and the file
// itself, written in one pass (header, taxpayer, declaration part, register part) into the JPK
// folder under a temporary name that becomes its name only when it is complete.
#include "lidrano/jpk/declarationfields.h"
#include "lidrano/jpk/companydata.h"
#include "lidrano/jpk/v7period.h"
#include "platform/dao/dao.h"
#include "platform/vb/currency.h"
#include "platform/vb/date.h"
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace lidrano::jpk {

struct V7FileTask {
    V7Choice choice;
    DeclarationFields fields;
    CompanyData company;
    int taxYear = 0;         // the working year, whose registers the file carries
    vb::Date workDate;       // the working date: the date in the file's name
    QDateTime createdAt;     // the moment of creation with its offset (CreationMoment); now when not set
    QString folder;          // the JPK folder
    vb::Currency rate;       // the basic VAT rate of the working year
};

// Everything that stops the file before anything is written, one message a line: the period,
// the working date, the company's data, the declaration's fields. Empty when the file can go.
QStringList CheckV7File(const V7FileTask &z);

// The full path the file is written to (the JPK folder is made when it is missing).
QString V7FilePath(const V7FileTask &z);

// Writes the file and returns its full path. Raises JpkError (and leaves no file) when the
// folder or the file cannot be written or a register row cannot go into the file.
QString WriteV7File(dao::Database db, const V7FileTask &z);

} // namespace lidrano::jpk
