#pragma once
// The VAT declarations printed on blank paper: the VAT-7 (20) / VAT-7K (14) form and the VAT-UE
// summary on the sections of the 2004 VAT-7, two portrait sheets each, or the values alone on a
// pre-printed form at the places of a layout template ("vat7.txt", "vatue.txt"). On the printer the sheets
// leave as two jobs with "Po wydrukowaniu przełóż kartkę na drugą stronę." between them; on
// the preview they are two pages of one print-out.
//
// Report keys (the bodies read the declaration the printing window made pending,
// lidrano/declarations/vatdeclprint.h):
//   "vat7_2003"    the declarations window's VAT-7 or VAT-7K: the whole form, or the values
//                  alone when it is not to be printed in full
//   "vat7_2021"    the JPK window's declaration: always the whole form
//   "Vat_UE_2003"  the declarations window's VAT-UE: the whole form, or the VAT-UE's own values
//                  alone at the places of "vatue.txt"
//
// The values alone print by field number: each record of the template prints the value of the
// field it names, wherever its line stands.
#include "lidrano/declarations/vatdeclprint.h"
#include "lidrano/printouts/declarations/displaylist.h"
#include <QStringList>
#include <array>
#include <span>

namespace lidrano::printouts {

using declarations::VatDeclarationPrint;

// The conditions the page lists of these forms hang on.
enum VatCondition : int {
    YearFrom2009 = 1,   // element 5 read as a number is 2009 or later, or is no number
    Quarterly,          // VAT-7K
    FirstFiling,        // "1. złożenie deklaracji"
    NaturalPerson,      // element 8 read as a number is 1, or is no number
    Mark63,             // Mark63 + i: the box of field 63 + i of section F is crossed
    Mark69 = Mark63 + 6,
    Attachment,         // section G: "1. tak"
    Never,              // the boxes the form always prints empty
};

// The page lists.
std::span<const DeclOp> Vat7Sheet1();
std::span<const DeclOp> Vat7Sheet2();
std::span<const DeclOp> VatUeSheet1();
std::span<const DeclOp> VatUeSheet2();

// The VAT-UE's fields from a declaration in the numbering of the VAT-7 (20): each field takes
// the element of the same meaning (the address block the company's seat; "10. Import usług"
// both kinds of imported services; "11." the deliveries whose tax the buyer pays), fields 1 to
// 9 as they are. Fields the declaration has no figure for stay empty.
std::array<QString, 78> VatUeValues(const VatDeclarationPrint &d);

// The places the VAT-UE form drawn in full gives its values, as the records of a layout template
// for the values alone (wzory.h): each value's field, its left edge (an amount, written
// leftwards from its box's edge, 25 mm before that edge) and its top in whole millimetres from
// the corner of the printable area, a "***" between the sheets.
QStringList VatUeTemplateOfForm();

// The bodies; each ends its print-out.
void DrukujVat7(common::print::Printout &p, const VatDeclarationPrint &d);
void DrukujVat7Jpk(common::print::Printout &p, const VatDeclarationPrint &d);
void DrukujVatUE(common::print::Printout &p, const VatDeclarationPrint &d);

// Registers the three keys with the print dispatch, each reading the pending declaration.
void RegisterVatDeclarationPrints();

} // namespace lidrano::printouts
