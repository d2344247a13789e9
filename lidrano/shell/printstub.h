#pragma once
// A minimal print entry until the print framework arrives: the print-outs of this group are
// drawn on the program's printer (a PDF file on a machine without one) in one document.
#include "platform/vb/variant.h"
#include <QString>
#include <functional>

namespace printer {
class Canvas;
}

namespace lidrano {

// Registers, for a report key, the body that draws it.
void RegisterPrintBody(const QString &key, std::function<void(printer::Canvas &, const vb::Variant &)> body);
// The stand-in entry: draws the key's body on the current printer and ends the document.
// False (after telling the user) when the key has no body or the printer fails.
bool PrintStubEntry(const QString &key, vb::Variant &param, int destination);
// Makes PrintStubEntry the main window's print entry unless one is set already by the caller.
void InstallPrintStub();

} // namespace lidrano
