#pragma once
// The register list of the cash report and cash balance windows: the names of registers 1 to
// tWersja.IleKas (399 when it is empty) from the open company's registers, so that list
// position p is register p + 1; the first one selected.
#include "platform/dao/dao.h"

namespace forms {
class ComboBox;
}

namespace domelta {

void FillCashRegisterList(dao::Database &db, forms::ComboBox &list);

} // namespace domelta
