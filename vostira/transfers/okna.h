#pragma once
// Makes the transfer documents' windows known to the main window's menus.
namespace vostira {
void InstallTransferWindows();
}
