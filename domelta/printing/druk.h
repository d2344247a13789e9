#pragma once
// The cash desk's print-outs by report key, run by the shared print entry:
//
//   domelta::RegisterDomeltaPrintouts();                       // once, at start-up
//   common::print::DrukujWydruk(QStringLiteral("kpkw"), vb::Variant(id));   // a KP or KW document
//   common::print::DrukujWydruk(QStringLiteral("rk"), vb::Variant(id));     // a cash report
//
// "kpkw" and "rk" take the ID of the stored row, "raport" (the report window's print-out) its
// orientation. Keys are compared exactly: any other key, letter case aside too, draws nothing
// and says "Nieznana procedura wydruku".
#include "domelta/shell/names.h"
#include <QString>

namespace domelta {

QString NieznanaProceduraText();

// The three bodies, the answer to an unknown key, and the on-screen reports.
void RegisterDomeltaPrintouts();

} // namespace domelta
