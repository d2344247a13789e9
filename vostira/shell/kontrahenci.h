#pragma once
// vostira's contractors: the suite's contractors dictionary (common/kontrahenci.h) with the
// recipient's bank name and account, which vostira's KONTRAHENCI holds.
#include "common/kontrahenci.h"

namespace vostira {

using common::DeleteKontrahent;
using common::Kontrahent;
using common::KontrahentName;
using common::ListKontrahenci;

inline std::optional<Kontrahent> ReadKontrahent(dao::Database &db, std::int32_t id)
{
    return common::ReadKontrahent(db, id, common::ContractorColumns::AddressAndBank);
}

inline std::int32_t SaveKontrahent(dao::Database &db, const Kontrahent &k)
{
    return common::SaveKontrahent(db, k, common::ContractorColumns::AddressAndBank);
}

} // namespace vostira
