#pragma once
// The data-exchange windows, registered with the main window's menu.
namespace lidrano {
void RegisterExchangeWindows();
} // namespace lidrano
