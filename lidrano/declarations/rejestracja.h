#pragma once
// The declarations as the rest of the program reaches them, registered at start-up: the window
// frmDeklaracje in the main window's registry (the menu item "PIT/VAT-7/7K"), the PIT-5 and
// PIT-5L windows frmdeklaracjapit5 and frmdeklaracjapit5L that it opens, and the declaration
// print dispatch as the print framework's dispatcher of the keys without a body.
namespace lidrano::declarations {

void RegisterDeclarations();

} // namespace lidrano::declarations
