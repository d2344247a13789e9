#pragma once
// The sets of tax constants that the company database upgrade writes into the year tables of
// the constants (STALE00 to STALE04).
#include "lidrano/database/upgrade_runner.h"

namespace lidrano {

// The set written by the upgrade step guarded below `guard`: 26 (the constants of 2000, copied
// to every year up to 2010), 35 (2001), 45 (2002), 48, 53 and 64 (2003), 65 (2004).
const upgrade::ConstantSet &TaxConstantSet(int guard);

} // namespace lidrano
