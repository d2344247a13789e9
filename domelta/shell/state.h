#pragma once
// Program-wide state of domelta that the shared foundation does not hold: the settings read at
// start and at each opening, the kind and mode of the cash document window, the contractor
// pick, and the registers and dictionaries of the open company. The open database is
// common::CompanyDb; the print target, fonts and margins are the shared print session's.
#include "platform/vb/currency.h"
#include "platform/vb/date.h"
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

namespace domelta {

struct CashRegister {
    QString nazwa;
    vb::Currency stan;
    std::int32_t nrKp = 1, nrKw = 1, nrRk = 1;
    std::optional<vb::Date> dataBilansu;
};

// Which window a contractor pick goes to.
enum PartnerCaller : std::int16_t { PartnerNone = 0, PartnerPrzegladanie = 1, PartnerKpKw = 2 };

struct DomeltaState {
    bool SuggestAccount = true;             // suggest the account from the NIP
    std::int16_t TwoDocsPerPage = 0;        // 1: two KP/KW documents on one page
    std::int16_t CashDocKind = 0;           // 0 KP, 1 KW
    std::int16_t CashDocMode = 0;           // 0 new, 1 change, 2 view
    std::int16_t PartnerListCaller = PartnerNone;
    bool KontrahenciChanged = false;
    std::vector<CashRegister> CashRegisters;   // element n is register n (element 0 unused)
    QStringList TrescList;
    QStringList OperacjaList;
    QString ScreenFont, PrinterFont, ListFont;
};

DomeltaState &State();
void ResetState();

inline constexpr const char *ProductApp = "Domelta";   // also the program file's name, "domelta"

} // namespace domelta
