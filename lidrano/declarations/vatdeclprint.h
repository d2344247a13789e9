#pragma once
// A VAT declaration as it goes to print: its 77 texts in the numbering of the VAT-7 (20) form
// and the choices that decide the form's boxes, taken by the printing window at the moment of
// the print. The print bodies read only this value, never the controls of a window, so the JPK
// window prints its own declaration and its own kind and purpose.
//
//   VatDeclarationPrint d = VatDeclarationFromValues();   // the texts just filled
//   d.quarterly = true;
//   PrintVatDeclaration(QStringLiteral("vat7_2003"), d);
//
// The print-outs register how each key draws a declaration (RegisterVatDeclarationBody); a
// print hands the body its declaration as a value, built into the body the print entry runs.
#include "common/companydata.h"
#include <QString>
#include <array>
#include <functional>

namespace common::print {
class Printout;
}

namespace lidrano::declarations {

struct VatDeclarationPrint {
    std::array<QString, 78> values;   // [k]: element k, 1 to 77 (0 unused)
    bool full = true;                 // the whole form; false: the values alone on a pre-printed form
    bool quarterly = false;           // VAT-7K
    bool correction = false;          // "2. korekta deklaracji"
    std::array<bool, 7> marks{};      // [i]: the box of field 63 + i of section F is crossed
    bool attachment = false;          // section G answered "1. tak"
    std::array<QString, 10> address;  // [i]: field 10 + i of the VAT-UE's address block

    const QString &Value(int element) const;   // "" outside 1 to 77
};

// The texts of the session's VatDeclValues, with the choices left at their defaults.
VatDeclarationPrint VatDeclarationFromValues();

// The company's seat as the VAT-UE's address block orders it: country, province, district,
// commune, street, house, flat, town, postal code, post office (empty without a row).
std::array<QString, 10> CompanyAddress(const common::CompanyData &firma);

// How a key draws a VAT declaration; registered by the print-outs at start (the program-state
// reset drops them).
using VatDeclarationBody = std::function<void(common::print::Printout &, const VatDeclarationPrint &)>;
void RegisterVatDeclarationBody(const QString &key, VatDeclarationBody body);

// The print body of the key built with the declaration; an empty body for a key without one.
std::function<void(common::print::Printout &)> VatDeclarationPrintBody(const QString &key,
                                                                      const VatDeclarationPrint &declaration);

// Starts the print entry with the key, the declaration's body, the parameter 0 and the
// configured destination: true when the print-out ran to its end. A key without a declaration
// body prints as the key alone does.
bool PrintVatDeclaration(const QString &key, const VatDeclarationPrint &declaration);

} // namespace lidrano::declarations
