#pragma once
// lidrano's report window behind the main window's report menu: the criteria window opened by
// each "Tabele" entry with its report number, lidrano's reports in the report window (the
// monthly sums rebuilt when it opens, the layouts, the computations of the working year) and
// the print body of the key "raport".
namespace lidrano::reports {

void InstallReports();

} // namespace lidrano::reports
