#pragma once
// The declaration's values as they are printed and handed over: the 77 texts of
// lidrano::Books().VatDeclValues (elements 1 to 77). The declarations window and the JPK_V7
// window fill them before a print; the declaration prints, the layout templates and the
// e-declaration hand-over read them. An element a filling does not write keeps its text.
#include "common/companydata.h"
#include "lidrano/declarations/vat7.h"
#include "platform/dao/dao.h"
#include <QString>
#include <QStringList>
#include <functional>

namespace lidrano::declarations {

// The taxpayer's elements from the company's data: 1 the NIP, 2 and 3 one blank each, 4 the
// period number (the month, or the quarter of a quarterly declaration), 5 the year, 6 the tax
// office, 8 "1" for a natural person else "0", 9 the name and REGON, or the surname, first name
// and birth date (dd-mm-yyyy) of a natural person; a Null column adds nothing. Element 7 is left
// as it is. Raises 3021 when FIRMA has no row.
void FillVatDeclHeader(const common::CompanyData &firma, int periodNumber, const QString &year);
// The same elements handed to set (element, text) instead, for a declaration kept as a value.
void ReadVatDeclHeader(const common::CompanyData &firma, int periodNumber, const QString &year,
                       const std::function<void(int element, const QString &text)> &set);

// Section H of the declarations window, fields [71] to [75].
struct VatSignatory {
    QString imie, nazwisko, email, telefon, dataWypelnienia;
};

// The header, the fields 10 to 62 as their boxes show them, and the elements 70 to 74 from the
// signatory. Elements 63 to 69 and 75 to 77 are left as they are.
void FillVatDeclValues(const common::CompanyData &firma, int periodNumber, const QString &year, const VatFields &fields,
                       const VatSignatory &signatory);

// The text of an element ("" for one never written); 1 to 77, another raises 9.
QString VatDeclText(int element);
void SetVatDeclText(int element, const QString &text);

// The value file: "1*" and element 1, up to "77*" and element 77.
QStringList VatValueFileLines();
// Writes the value file named after the kind ("deklar_vat7" gives "deklar_vat7.Dat") beside the program.
void ZapiszPlikDat(const QString &nazwaPlikuWartosci);

} // namespace lidrano::declarations
