#pragma once
// The fixed-asset windows as the main window reaches them: the card (frmAmorWpis) and the browse
// window (frmAmorPrzeg) registered with the openers, and reloaded when another company opens.
namespace lidrano {

void RegisterAssetWindows();

} // namespace lidrano
