#pragma once
// VB's run-time error numbers of printing and pictures; raised as vb::VbError.
#include "platform/vb/error.h"

namespace printer::err {
constexpr int FileNotFound = 53;
constexpr int InvalidPropertyValue = 380;
constexpr int InvalidPicture = 481;
constexpr int PrinterError = 482;          // the device failed (broken, job could not be sent)
constexpr int NotSupported = 483;          // the driver refuses the setting (orientation, copies)
} // namespace printer::err

namespace printer {
[[noreturn]] void raiseInvalidProperty(const QString &what);
}
