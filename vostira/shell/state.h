#pragma once
// Program-wide state of vostira that the shared foundation does not hold: the company's 40
// bank accounts as loaded, the print flags of the open company, the amount format and the list
// font, and the contractor pick. The open database is common::CompanyDb; the print target,
// fonts and margins are the shared print session's (common::print::Session()).
#include "platform/vb/currency.h"
#include <QString>
#include <array>
#include <cstdint>

namespace vostira {

struct BankAccount {
    QString bank;
    QString konto;
    vb::Currency stan;
};

// The print flags of the open company (table Ustawienia), each 1 or 0.
struct PrintFlags {
    std::int16_t PrintDateFlag = 0;
    std::int16_t InsertPrintFlag = 0;
    std::int16_t NewLayoutsFlag = 0;
    std::int16_t FourPartsFlag = 0;
    std::int16_t FourPerPageFlag = 0;
    std::int16_t GreyPrintFlag = 0;
    std::int16_t EliksirFlag = 0;
};

// Which window a contractor pick goes to.
enum PickCaller : std::int16_t { PickNone = 0, PickPrzelew = 1, PickPrzegladanie = 2, PickZaplaty = 3 };

struct VostiraState {
    std::array<BankAccount, 41> Accounts;   // slots 1..40 (element 0 unused)
    PrintFlags Flags;
    std::int16_t AmountFormat = 0;          // 0 "123 zł 45 gr", 1 "123,45 zł", 2 "123,45"
    QString ListFont;
    std::int16_t ContractorPickCaller = PickNone;
    bool ContractorListStale = false;
    std::int16_t CurrentDocumentKind = 0;   // 1..6
    std::int16_t CurrentDocumentMode = 0;   // 0 new, 1 correction, 2 view
    std::int32_t CurrentTransferId = 0;
};

VostiraState &State();
void ResetState();

// Names of the settings areas.
inline constexpr const char *ProductApp = "Vostira";   // also the program file's name, "vostira"

} // namespace vostira
