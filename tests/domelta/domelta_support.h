#pragma once
// Shared by the tests of domelta: a logical dump of a company file to compare two states of it.
#include "support/filedump.h"

namespace domeltatest {

using testsupport::DumpFile;

} // namespace domeltatest
