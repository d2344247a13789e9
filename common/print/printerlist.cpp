#include "common/print/printerlist.h"

#include "platform/forms/controls.h"
#include "platform/printer/printer.h"
#include <QStringList>

namespace common::print {

void FillPrinterList(forms::ComboBox &list, int stored)
{
    list.Clear();
    QStringList names;
    for (const printer::DeviceInfo &d : printer::Printers())
        if (!names.contains(d.DeviceName))
            names << d.DeviceName;
    for (const QString &n : names)
        list.AddItem(n);
    if (names.isEmpty())
        return;
    if (stored == -1) {
        const int at = int(names.indexOf(printer::DefaultPrinter().DeviceName));
        list.SetListIndex(at >= 0 ? at : 0);
    } else {
        list.SetListIndex(stored >= 0 && stored < names.size() ? stored : 0);
    }
}

} // namespace common::print
