#pragma once
// The codes of the tax offices that the JPK files take: the schemas' list (the type TKodUS of
// KodyUrzedowSkarbowych), as numbers in ascending order, generated into taxofficecodes.cpp by
// scripts/make_taxoffice_codes.py.
#include <array>
#include <cstdint>

namespace lidrano::jpk {

extern const std::array<std::uint16_t, 400> TaxOfficeCodes;

} // namespace lidrano::jpk
