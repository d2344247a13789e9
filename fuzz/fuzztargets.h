#pragma once
// The readers of outside files as fuzz targets: each takes any bytes and must end in a result
// or a refusal (vb::VbError), never in a crash, a hang or a leak. The libFuzzer programs of
// this folder call them; the tests replay the inputs that once failed (tests/data/fuzz).
#include <cstddef>
#include <cstdint>

namespace fuzz {

// A Jet file: its tables listed and read.
int JetFile(const std::uint8_t *data, std::size_t size);
// A dBASE table: read, written again in its code page and read back equal.
int DbfTable(const std::uint8_t *data, std::size_t size);

} // namespace fuzz
