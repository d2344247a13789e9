#pragma once
// The script of a new company: the tables, indexes, triggers and rows that the whole upgrade
// history leaves in a company made at version 1, written once (when the program is built) so
// that a new company is made in its final shape at once instead of going through every step.
//
// The history runs with fixed inputs: the company's name and the day below, and a working year
// whose tables the history never makes (it passes over every step of the working year's tables).
// What depends on the real name and day is set after the script (see lidrano_newcompany).
#include "platform/vb/date.h"
#include <QByteArrayList>
#include <QString>

namespace lidrano::companyscript {

// The name and the day the history is run with.
QString HistoryName();
vb::Date HistoryDay();
// A working year of no tables of the history (its two digits name none of them).
constexpr int HistoryTaxYear = 2098;

// Whether a company made from the script and first opened in the working year `year` holds what
// the history gives it: the steps make and change the tables of the years up to 2023 (and their
// two digits come back after 2098), and in a working year among them they change the working
// year's tables too.
constexpr bool ScriptFitsWorkingYear(int year) { return year > 2023 && year < 2099; }

// Makes a company in `file` (which must not exist) as the history makes it: version 1 with its
// seed, then every step of the upgrade chain, with the inputs above. The clock is the caller's:
// set it to HistoryDay() first.
void MakeByHistory(const QString &file);

// The statements that make the file's schema and rows again in an empty database, in pieces
// of about `pieceSize` statements: tables, their rows and autonumbers, then indexes, triggers
// and views. Raises when the file holds what the script cannot make (a table of SQLite's own
// other than the autonumbers).
QByteArrayList ScriptOf(const QString &file, int pieceSize = 40);

} // namespace lidrano::companyscript
