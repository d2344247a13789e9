#pragma once
// The main window's JPK_VAT commands: "JPK VAT (3) - do września 2020" of the "&Raporty" menu
// and the hidden "JPK VAT (2) 2017". Each asks for the month (a cancelled dialog writes
// nothing) and the purpose of the file, checks the company's data, writes the file and reports
// it written only when it is complete.

namespace lidrano::jpk {

// JPK_VAT (3): the month dialog frmJPKmiesiac and, for a file that is not the month's first,
// its number; the file in the JPK folder.
void mnuJPK3_Click();
// JPK_VAT (2): the month dialog of the print-outs and whether it is a filing or a correction;
// the file in the program's folder.
void mnuJPK_Click();

} // namespace lidrano::jpk
