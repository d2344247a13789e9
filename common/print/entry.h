#pragma once
// The print entry: every print-out of a program starts here with its report key and one
// parameter. The entry asks for the copies and the destination in the copies dialog, then runs
// the key's body (dispatch.h) on the printer (once, or once per copy when the printer does not
// make copies itself) or into the preview window. A preview opens once the body has asked its
// questions and drawn its pages; one that draws nothing opens no preview.
//
//   common::print::DrukujWydruk(QStringLiteral("kontrahenci"), vb::Variant(), common::print::CelUstawiony);
//
// A failing print-out is reported here: an error of the printer with "Nie ma zainstalowanej
// drukarki, lub jest uszkodzona." and the error box, any other error with the error box alone.
// A printer job that a failing body left open is discarded; the preview keeps what was drawn.
// On a machine without a printer the printer is a PDF printer: the user is told which files
// the print-out was written to.
#include "platform/vb/variant.h"
#include <QString>
#include <functional>
#include <optional>

namespace printer {
class Printer;
}

namespace common::print {

class Printout;

// destination: 0 printer, 1 preview, 2 the session's WydrukCel; left out, the dialog opens
// with the preview ticked. True when the print-out ran to its end; false after Cancel, a
// refused copies count, a key that cannot print yet, a stop or an error.
bool DrukujWydruk(const QString &klucz, const vb::Variant &parametr, std::optional<int> destination = std::nullopt);

// The same without the copies dialog, the copies given as typed (the preview's print button).
bool DrukujWydrukBezDialogu(const QString &klucz, const vb::Variant &parametr, int destination, const QString &kopie);

// The same for a print-out whose body is built with what it prints, a value rather than
// anything the body reads elsewhere: the body runs instead of the key's registered one (see
// HandPrintBody); the key still names the print-out.
bool PrintWithBody(const QString &klucz, std::function<void(Printout &)> body, const vb::Variant &parametr,
                   std::optional<int> destination = std::nullopt);
bool PrintWithBodyNoDialog(const QString &klucz, std::function<void(Printout &)> body, const vb::Variant &parametr,
                           int destination, const QString &kopie);

// Gives the printer the copies count: true when it took it, false when it refused (any error
// is passed over).
bool SetCopies(printer::Printer &device, int copies);

// Copies are 1 to 99: the number a copies box holds, or nothing for anything else.
constexpr int MaxKopie = 99;
std::optional<int> ParseKopie(const QString &text);
QString KopieRefusedText();   // the message for a refused copies count

// The copies count the dialog proposes: setting "PRINT" / "KOPIE" of the program's product
// name (1 when missing, 0 when it is no number).
int ProposedCopies();
void SaveProposedCopies(int copies);

} // namespace common::print
