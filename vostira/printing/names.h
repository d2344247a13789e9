#pragma once
// The keys under which vostira's print-outs are registered (printing/dispatch.cpp,
// reports/instalacja.cpp): the windows that print ask for them by these (this header includes
// nothing, so that any part may name them).

namespace vostira::printkey {

inline constexpr char dprzelew[] = "dprzelew";
inline constexpr char dprzelewZus[] = "dprzelewZus";
inline constexpr char zbiorowka[] = "zbiorowka";

} // namespace vostira::printkey
