#pragma once
// The two tables of the small payroll window: the employee cards (PL_Kadry) and the stored
// payroll sheets (PL_Place). They are made when the window first opens on a company, not by the
// upgrade: a company that never opens the window never gets them.
#include "lidrano/database/upgrade_runner.h"
#include <vector>

namespace lidrano {

// The tables with their columns, in the order they are made. Every column is optional and every
// Text column takes the empty text; neither table has an index or a key.
const std::vector<upgrade::CreateTable> &TabelePlac();

// Makes each of the tables that the company database lacks, in one transaction; a table that
// exists is left as it is. A failure raises the database's error and makes nothing.
void UtworzTabelePlac(dao::Database &db);

} // namespace lidrano
