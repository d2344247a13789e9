#pragma once
// A row of a small dictionary or list: its key and its name.
#include <QString>
#include <cstdint>

namespace common {

struct IdName {
    std::int32_t id = 0;
    QString nazwa;
};

} // namespace common
