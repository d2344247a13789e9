#pragma once
// The script of a new company as the program was built with it (see companyscript.h).
#include <span>
#include <string_view>

namespace lidrano {

// Its pieces in order; each a run of whole statements.
std::span<const std::string_view> NewCompanyScript();

} // namespace lidrano
