#include "domelta/printing/druk.h"

#include "common/print/dispatch.h"
#include "common/uihooks.h"
#include "domelta/printing/dokumentkasowy.h"
#include "domelta/printing/raportkasowy.h"
#include "domelta/printing/raporty.h"
#include "platform/forms/dialogs.h"

namespace domelta {

QString NieznanaProceduraText() { return QStringLiteral("Nieznana procedura wydruku"); }

void RegisterDomeltaPrintouts()
{
    common::print::RegisterPrintBody(KluczKpKw, [](common::print::Printout &p) { DrukujDokumentKasowy(p); });
    common::print::RegisterPrintBody(KluczRaportKasowy, [](common::print::Printout &p) { DrukujRaportKasowy(p); });
    ZainstalujRaporty();   // "raport"
    common::print::SetFallbackDispatcher([](common::print::Printout &) {
        forms::MsgBox(NieznanaProceduraText(), forms::vbOKOnly, common::ProgramTitle());
    });
}

} // namespace domelta
