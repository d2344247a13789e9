#pragma once
// Writing a JPK file from a window or a menu command: under the busy cursor, with a failure
// shown to the user, never reported as a file written.
#include <QString>
#include <functional>
#include <optional>

namespace lidrano::jpk {

// Runs `zapis` (which returns the path of the file written) and returns the path; nothing when
// it failed, after the message `naglowek` + the reason of a BladJpk, or the error box for any
// other error.
std::optional<QString> ZapiszZKomunikatem(const std::function<QString()> &zapis, const QString &naglowek);

} // namespace lidrano::jpk
