#pragma once
// The row a register entry is posted to, as a load for correction shows it.
#include "platform/vb/currency.h"
#include "platform/vb/date.h"
#include <cstdint>
#include <optional>

namespace lidrano {

enum class PostingTarget { None, Ksiega, Ryczalt };

struct LinkedPosting {
    PostingTarget target = PostingTarget::None;   // None: not posted, or the posted row is gone
    std::optional<std::int32_t> lp;               // its number (lblLpwCzym)
    std::optional<vb::Date> date;                 // its date: the ledger date of a ledger posting
    std::optional<vb::Currency> amount;           // the amount posted
    std::int16_t ryczaltPozycja = -1;             // the lump-sum rate of a sale (position), -1 unknown
};

} // namespace lidrano
