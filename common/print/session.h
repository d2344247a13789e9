#pragma once
// The print state of a program: one session for the whole run. It holds the print settings
// (destination, fonts, extra margins), the report key and parameter of the running print-out,
// its copies and stop flag, the drawing origin and line step of the bodies, and the pages of
// the preview. The print entry (entry.h) writes it, the primitives (printout.h) and the bodies
// read it; the settings window writes its settings part.
#include "common/print/previewpages.h"
#include "common/printsettings.h"
#include "platform/vb/variant.h"
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>

namespace common::print {

// Destinations of a print-out.
enum Cel : std::int16_t { CelDrukarka = 0, CelPodglad = 1, CelUstawiony = 2 };

// The print settings of section "Load" of the program's settings.
using PrintSettings = common::PrintSettings;

// Reads DrukujNa, FontPodglad, FontDruk, DodLewyMarginesDruku and DodGornyMarginesDruku; a
// missing or unreadable number reads as 0.
PrintSettings LoadPrintSettings();

struct PrintSession : PrintSettings {
    QString WydrukKlucz;                 // report key of the running (or last) print-out
    vb::Variant WydrukParametr;          // its parameter
    std::int32_t WydrukStop = 0;         // -1: the user stopped the print-out
    std::int16_t WydrukKopie = 0;        // copies last confirmed in the copies dialog
    std::int32_t PoczatekX = 0, PoczatekY = 0;   // drawing origin, twips from the printable area's corner
    std::int32_t WydrukOdstep = 0;       // line step of the bodies, twips
    PreviewPages Podglad;                // the pages of the preview (`kartka`) and their cursor
    // The pages preview drawing goes to: those of the preview pass that runs, which the window
    // shows once the body is done; else the preview's own.
    PreviewPages &PreviewTarget() { return previewPass ? *previewPass : Podglad; }

    // ---- Kept while one print-out runs
    bool running = false;
    std::optional<int> drukZer;          // DrukZer, read once per print-out
    int copiesInForce = 1;               // the copies count the printer was given for this print-out
    QStringList filesWritten;            // PDF files written by a PDF printer in this print-out
    PreviewPages *previewPass = nullptr; // the pages a preview pass draws, while it runs
};

// The program's print session; its settings are read at the first use.
PrintSession &Session();
// The settings part read again from the settings (at every opening of a company).
void ReloadPrintSettings();
// A fresh session, settings read again at the next use (tests, and the settings window's reload).
void ResetSession();

} // namespace common::print
