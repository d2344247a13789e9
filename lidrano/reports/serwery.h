#pragma once
// The menu's "Vostira" entry reaches vostira's automation server: the program is started on
// the company's transfer database. domelta's server is not there yet (no server object).
namespace lidrano::reports {

void InstallSerwery();

} // namespace lidrano::reports
