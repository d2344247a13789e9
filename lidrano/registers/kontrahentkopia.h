#pragma once
// A partner's name and address as the register, ledger and lump-sum rows keep a copy of them
// (the copy stays as it was at the save; a later change of the partner does not reach it).
#include <QString>
#include <cstdint>

namespace lidrano {

struct KontrahentAdres {
    QString nazwa1, ulica, kod, miasto, nip;
    bool operator==(const KontrahentAdres &) const = default;
};

struct KontrahentKopia {
    std::int32_t id = 0;
    QString nazwa;
    KontrahentAdres adres;
};

} // namespace lidrano
