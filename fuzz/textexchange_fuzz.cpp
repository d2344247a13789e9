#include "fuzz/exchangetargets.h"
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) { return fuzz::TextExchange(data, size); }
