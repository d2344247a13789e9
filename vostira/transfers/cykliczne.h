#pragma once
// The scheduled payments dictionary (CYKLICZNE) as values: the names, one payment, its save
// and deletion. A save writes one row whole or not at all.
#include "platform/dao/dao.h"
#include "platform/vb/currency.h"
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace vostira {

struct ScheduledPayment {
    QString nazwa;
    std::int16_t rodzaj = 1;           // 1..4
    std::array<bool, 12> miesiace{};   // due in January .. December
    std::int16_t dzienPlatnosci = 0;   // 0..31
    std::int16_t dzienAlarmu = 0;      // 0..31
    QString bankFirmy, kontoFirmy;
    QString klientNazwa, klientNazwa1, klientUlica, klientKod, klientMiasto, klientNip, klientBank, klientKonto;
    QString zaDokument;
    vb::Currency wartosc;
};

// The payments' names, by name.
std::vector<QString> ListScheduledPayments(dao::Database &db);

std::optional<ScheduledPayment> ReadScheduledPayment(dao::Database &db, const QString &nazwa);

// Stores the payment: a new one (`original` empty) or the change of the one named `original`
// (its issued month kept). Refuses (TransferRefused, naming the column) an empty name, a day
// outside 0 to 31, a kind outside 1 to 4, a text longer than its column, and a name another
// payment has ("Taka zapłata już istnieje"). The window asks about a recipient account that
// fails the check (common::ConfirmNrb) before it stores. The amount is kept to two decimals.
void SaveScheduledPayment(dao::Database &db, const ScheduledPayment &p, const QString &original);

void DeleteScheduledPayment(dao::Database &db, const QString &nazwa);

} // namespace vostira
