#pragma once
// The excise register print-out of one month: the excise rows of the sales register (rodzaj 0,
// "ewidakcsprz") or of the purchase register (rodzaj 1, "ewidakczak"), corrections and every
// group of turnover among them, in the order of their numbers, 16 rows a landscape page, each
// page closed by the sums of the excise base and tax: the page's, carried and running.
#include "common/print/printout.h"

namespace lidrano::printouts {

void DrukujEwidencjeAkcyzy(common::print::Printout &p, int rodzaj);

} // namespace lidrano::printouts
