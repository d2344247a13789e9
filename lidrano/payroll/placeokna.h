#pragma once
// The small payroll window, registered with the main window by its form name. No menu entry
// opens it (the "Płace" entry stays hidden); the registration is its entry point.
namespace lidrano {
void RegisterPayrollWindows();
} // namespace lidrano
