#pragma once
// vostira's settings as values: the program's own (fonts, amount format, print target,
// printer, under "Vostira" / "Load") and the open company's (print flags and extra margins in
// the one-row tables Ustawienia and Ustawienia2). The start-up and the settings window call
// these; the settings window's save is one function over one value.
#include "platform/dao/dao.h"
#include "platform/vb/date.h"
#include <QString>
#include <cstdint>

namespace vostira {

// Font names the print-outs take with their Central-European names.
QString WithCeName(const QString &font, bool listFont);

// The main window's load: the first-run fonts and amount format, the fonts renamed to their
// CE names, then PreviewFont/PrintFont (the print session), ListFont, AmountFormat and the
// issue-date flag read from the settings. A DrukZlGr that is no whole number 0-2 reads as 0;
// a DrukDaty that is no number is written back as "1".
void LoadProgramSettings();

// Everything the settings window edits.
struct SettingsValue {
    std::int16_t drukujNa = 0;         // 0 printer, 1 screen
    QString fontPodglad, fontDruk, fontLista;
    QString dataDzis;                  // the working date as typed
    QString margLewy, margGorny;       // whole millimetres as typed
    int drukarka = -1;                 // list position of the printer, -1 none
    std::int16_t amountFormat = 0;
    bool data = true, wstawiany = false, nowe = false, czteryOdcinki = true, czteryNaStronie = false,
         szary = false, eliksir = false;
};

// The value the window shows: the program's state and settings and the company's rows.
SettingsValue ReadSettings(dao::Database &db);

// Saves the value: the margins and the date are checked first (a text that is no whole number
// within the column's range, or no date, is refused naming its field: FieldRefused), the
// company's two rows are written in one transaction (a table that lost its row gets it back),
// then the program's settings and the state in memory. Nothing is written when a value is
// refused or the company's write fails.
void SaveSettings(dao::Database &db, const SettingsValue &v);

// The Elixir file name the window shows (section "frmUstawienia").
QString ElixirFileName();

} // namespace vostira
