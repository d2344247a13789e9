#pragma once
// The older VAT-7 form, printed over the page images of its two sheets ("vat7_1.gif",
// "vat7_2.gif" beside the program, drawn by the program itself when they are missing) or as
// the values alone at the positions of the layout template "vat7.txt": the body of the report
// key "vat7". It prints the declaration values as they stand (wartosci.h); the caller fills
// them and reads the template (Init) before printing.
#include <QImage>
#include <QString>
#include <functional>

namespace common::print {
class Printout;
}

namespace lidrano::declarations {

// Where and how large the page images are printed, twips from the printable area's corner.
constexpr double ObrazX = 100, ObrazY = 0, ObrazSzerokosc = 10900, ObrazWysokosc = 15300;
constexpr double TwipsPerPixel = 10;   // the images' resolution

// Sheet 1 or 2 of the form: boxes and captions where the print writes the values.
QImage DrawVat7Sheet(int sheet);
QString PageImagePath(int sheet);   // vat7_1.gif, vat7_2.gif beside the program
// Draws and writes each page image that is not there yet; raises 75 naming the file when it
// cannot be written.
void EnsurePageImages();

// The body of "vat7" for the declaration's values (value(k): element k): asks "Czy pełny
// wydruk deklaracji?"; Yes prints both sheets over their images, No the values at the
// template's places (a "***" line turns the sheet). A missing image or template, or a template
// with more records than values, ends the print-out with the error.
void DrukujVat7ZObrazami(common::print::Printout &p, const std::function<QString(int)> &value);

// The values alone on a pre-printed form: the sheet set up (origin 0, 0, portrait, 10 pt bold),
// then record k of the layout template read into DeclLayout prints value(k) at its x and y
// millimetres; "vat7.txt" is read again for its "***" lines, each of which sends the sheet and
// asks for it to be turned over. Records of kind "2" and the 23rd print nothing but keep their
// number. A template that cannot be read, or one with more records than values, raises.
void DrukujWartosciWzoru(common::print::Printout &p, const std::function<QString(int)> &value);

} // namespace lidrano::declarations
