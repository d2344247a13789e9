#pragma once
// The printer list of the settings windows: every installed printer once, in the order the
// system lists them, and the stored choice selected (-1: the default printer; an index beyond
// the list: the first entry; no printers: nothing).
namespace forms {
class ComboBox;
}

namespace common::print {

void FillPrinterList(forms::ComboBox &list, int stored);

} // namespace common::print
