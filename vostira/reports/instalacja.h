#pragma once
// Makes vostira's reports known: the "Raporty" menu's items open the criteria window for their
// report, the shared report window computes and shows vostira's lists, and the print keys
// "raport" (the report window) and "zbiorowka" (the collective statement) have their bodies.
namespace vostira {
void InstallReports();
// What the menu item of report `nr` (0 to 3) does: shows the criteria window and sets it up
// for that report (tabs "&Obroty" and "&Inne" out of use and hidden).
void PokazKryteriaRaportu(int nr);
}
