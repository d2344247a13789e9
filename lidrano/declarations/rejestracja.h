#pragma once
// The declarations as the rest of the program reaches them, registered at start-up: the window
// frmDeklaracje in the main window's registry (the menu item "PIT/VAT-7/7K"), the PIT-5 window
// frmdeklaracjapit5 that it opens, and the declaration print dispatch as the print framework's
// dispatcher of the keys without a body.
namespace lidrano::declarations {

void RegisterDeclarations();

} // namespace lidrano::declarations
