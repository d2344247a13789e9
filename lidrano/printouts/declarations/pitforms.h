#pragma once
// The income-tax advance declarations printed on blank paper: the PIT-5 (15) form on four
// portrait pages and the PIT-5L (3) form on three, or their values alone on a pre-printed form
// at the places of a layout template (pitoverlay.h). On the printer the PIT-5 leaves as three
// jobs (page 1; pages 2 and 3; page 4) and the PIT-5L as two (page 1; pages 2 and 3), with
// "Po wydrukowaniu przełóż kartkę na drugą stronę." between them; on the preview every page is
// a page of one print-out.
//
// Report keys (the bodies read the declaration the printing window made pending,
// lidrano/declarations/pitdeclprint.h): "pit5_2004" and "pit5L_2004".
#include "lidrano/declarations/pitdeclprint.h"
#include "lidrano/printouts/declarations/displaylist.h"
#include <span>

namespace lidrano::printouts {

using declarations::PitDeclarationPrint;

// The conditions the page lists of these forms hang on.
enum PitCondition : int {
    PitQuarterly = 1,   // a quarter's declaration: the quarterly title and "4. Kwartał - rok"
    PitNever,           // the boxes the form always prints empty
};

// The page lists.
std::span<const DeclOp> Pit5Page1();
std::span<const DeclOp> Pit5Page2();
std::span<const DeclOp> Pit5Page3();
std::span<const DeclOp> Pit5Page4();
std::span<const DeclOp> Pit5LPage1();
std::span<const DeclOp> Pit5LPage2();
std::span<const DeclOp> Pit5LPage3();

// The first steps of every page: origin (250, 250), portrait, 8 pt regular "Arial CE", then
// 8 pt regular in the configured face.
void PitPageStart(common::print::Printout &p);

// The form answering the page lists for a declaration.
class PitDeclForm : public DeclForm {
public:
    explicit PitDeclForm(const PitDeclarationPrint &d) : d_(d) {}
    QString Value(int element) const override { return d_.Value(element); }
    bool Holds(int condition) const override { return condition == PitQuarterly && d_.quarterly; }

private:
    const PitDeclarationPrint &d_;
};

// The bodies; each ends its print-out. A values-only print whose template cannot be read, or
// has a line that is no record, raises before anything is printed.
void DrukujPit5(common::print::Printout &p, const PitDeclarationPrint &d);
void DrukujPit5L(common::print::Printout &p, const PitDeclarationPrint &d);

// Registers the two keys with the print dispatch, each reading the pending declaration.
void RegisterPitDeclarationPrints();

} // namespace lidrano::printouts
