#pragma once
// The layout templates of the values-only declaration prints: "vat7.txt" for the VAT-7 and
// VAT-7K, "vatue.txt" for the VAT-UE, "pit5.txt" for the PIT-5 and "pit5l.txt" for the PIT-5L,
// text files beside the program that the user fits to the pre-printed form (the calibration
// grid shows the positions). A line "***" starts a new sheet; any other line is a record of five
// fields, each ended by a comma: kind, label, field number, x and y in millimetres (what follows
// the fifth comma is ignored). A record places the value of the field it names; a record of
// kind "2" prints nothing.
//
// The program comes with the four templates: they are written beside the program when missing.
#include <QString>
#include <QStringList>

namespace lidrano::declarations {

constexpr int MaxVatRecords = 77;       // the elements of the VAT declaration's values
constexpr int MaxLayoutRecords = 240;   // the layout records

// The lines of the templates the program comes with.
QStringList DefaultVat7Template();
QStringList DefaultPit5Template();
// The PIT-5L's values at their places on the PIT-5L form, a "***" after each of its three pages.
QStringList DefaultPit5LTemplate();
// The VAT-UE's fields at their places on the VAT-UE form the program draws, a "***" between its
// two sheets.
QStringList DefaultVatUeTemplate();
// Writes each template that is not beside the program yet; raises the file's error.
void EnsureTemplates();

// The template's file beside the program, its letter case not minded.
QString TemplatePath(const QString &name);

// Reads the template into Books().DeclLayout (records 1 on); for exactly "vat7.txt" each
// record also takes the element of VatDeclValues of its number, for exactly "pit5.txt" no value
// (its prints take their values themselves). Raises 53 for a missing file, 62 for a line that is no record, 13 or 6
// for a number, x or y that is no whole number in range, 9 for a record past the last value
// (78 in "vat7.txt", 241 in any template); the records read before stay.
void Init(const QString &name);

} // namespace lidrano::declarations
