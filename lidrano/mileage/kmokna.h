#pragma once
// The mileage and trip-order windows in the window registry of the main window's menus.
namespace lidrano::mileage {

void RegisterMileageWindows();

} // namespace lidrano::mileage
