#pragma once
// The text exchange files' readers as a fuzz target (see fuzztargets.h): any bytes end in a
// listing, never in a crash, a hang or a leak.
#include <cstddef>
#include <cstdint>

namespace fuzz {

// A text exchange file: its blocks read as wage entries and as warehouse documents, every
// listed one turned into its list entry and its filling; then the first block removed from a
// copy of the file, which must leave one block fewer and the others unchanged.
int TextExchange(const std::uint8_t *data, std::size_t size);

} // namespace fuzz
