#pragma once
// The data-exchange windows, registered with the main window's menu.
#include <QString>
#include <optional>

namespace forms {
class CommonDialog;
}

namespace lidrano {
void RegisterExchangeWindows();
// Asks for an exchange file ("LD.EXP" in the suite's data folder offered); nothing when the
// user cancels.
std::optional<QString> WybierzPlikWymiany(forms::CommonDialog &dialog);
} // namespace lidrano
