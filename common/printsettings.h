#pragma once
// The print settings of the program's "Load" section that every print-out reads: where to
// print, the preview and print fonts and the extra margins. The print session holds the values
// in force (common::print::Session(), read again when a company opens); the settings window
// changes them.
#include <QString>
#include <array>
#include <cstdint>

namespace common {

struct PrintSettings {
    std::int16_t WydrukCel = 0;              // 0 the printer, 1 the screen (2, stored by older versions, is the printer)
    QString FontPodglad;                     // preview font ("FontPodglad")
    QString FontDruk;                        // print font ("FontDruk")
    std::array<std::int32_t, 2> MarginesDruku{0, 0};  // extra left and top margin, whole millimetres
};

// From the settings ("DrukujNa", "FontPodglad", "FontDruk", "DodLewyMarginesDruku",
// "DodGornyMarginesDruku"); a missing or unreadable number gives 0.
PrintSettings ReadPrintSettings();
void WritePrintSettings(const PrintSettings &settings);

} // namespace common
