#include "domelta/cashreport/registerlist.h"

#include "domelta/database/schema.h"
#include "domelta/shell/state.h"
#include "platform/forms/controls.h"

namespace domelta {

void FillCashRegisterList(dao::Database &db, forms::ComboBox &list)
{
    int count = schema::RegisterCount;
    try {
        const vb::Variant ile = db.OpenRecordset(QStringLiteral("SELECT IleKas FROM tWersja"), dao::dbOpenSnapshot)[0].Value();
        if (!ile.isNull() && !ile.isEmpty())
            count = std::clamp(int(ile.toLong()), 0, schema::RegisterCount);
    } catch (const vb::VbError &) {
        // a file without the setting offers every register
    }
    const auto &regs = State().CashRegisters;
    list.Clear();
    for (int i = 1; i <= count; ++i)
        list.AddItem(i < int(regs.size()) ? regs[std::size_t(i)].nazwa : schema::RegisterName(i));
    if (count > 0)
        list.SetListIndex(0);
}

} // namespace domelta
