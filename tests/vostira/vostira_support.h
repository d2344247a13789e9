#pragma once
// Shared by the tests of vostira: a logical dump of a company file to compare two states of it.
#include "support/filedump.h"

namespace vostiratest {

using testsupport::DumpFile;

} // namespace vostiratest
