#pragma once
// domelta's settings as values: those of the company (tWersja: number of registers shown, the
// two user texts of the document number, two documents per page; and the next numbers of one
// register in KASY), saved in one transaction, and those of the program (print target, fonts,
// margins, the account suggestion), saved in one write of the settings file. A value that is
// no whole number or lies outside its range is refused naming its field before anything is
// written.
#include "common/fieldrefused.h"
#include "platform/dao/dao.h"
#include <QString>
#include <array>
#include <cstdint>

namespace domelta {

// The company's settings as the window's boxes hold them.
struct CompanySettings {
    QString ileKas;              // empty: 99; 0 is kept as 1; at most 399
    QString rnr1, rnr2;          // at most 5 and 10 characters
    bool dwaNaStr = false;
    int kasa = 1;                // the register whose next numbers are shown
    std::array<QString, 3> nr;   // next KP, KW and cash-report numbers
};

// The values as they are shown: IleKas ("99" when Null), the two texts (empty when Null), the
// two-per-page box, and the register's next numbers from the program's register array.
CompanySettings ReadCompanySettings(dao::Database &db, int kasa);

// What a save writes, once checked.
struct CheckedCompanySettings {
    std::int16_t ileKas = 99;
    QString rnr1, rnr2;
    std::int16_t dwaNaStr = 0;
    int kasa = 1;
    std::array<std::int32_t, 3> nr{1, 1, 1};
};
CheckedCompanySettings CheckCompanySettings(const CompanySettings &s);

// Writes tWersja and the register's next numbers in one transaction, then the register array
// and TwoDocsPerPage.
void SaveCompanySettings(dao::Database &db, const CompanySettings &s);

// The program's settings.
struct ProgramSettings {
    std::int16_t drukujNa = 0;                  // 0 printer, 1 preview
    int drukarka = -1;                          // position in the printer list
    QString fontPodglad, fontDruk, fontLista;
    QString marginLeft, marginTop;              // whole millimetres
    bool podpKonto = true;
};
// Refuses margins that are no whole millimetres (0 to 100), naming the field.
void CheckProgramSettings(const ProgramSettings &p);
// Stores them under section "Load" of domelta's settings in one write and sets the program's
// state (print target, fonts, margins, account suggestion).
void SaveProgramSettings(const ProgramSettings &p);

} // namespace domelta
