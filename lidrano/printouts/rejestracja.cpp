#include "lidrano/printouts/rejestracja.h"
#include "common/print/dispatch.h"
#include "lidrano/printouts/akcyza.h"
#include "lidrano/printouts/choosingbodies.h"
#include "lidrano/printouts/dw.h"
#include "lidrano/printouts/kontrahenci.h"
#include "lidrano/printouts/ksiega.h"
#include "lidrano/printouts/rejestrsprzedazy.h"
#include "lidrano/printouts/rejestrzakupow.h"
#include "lidrano/printouts/ryczalt.h"
#include "lidrano/printouts/ryczaltpodatek.h"
#include "lidrano/printouts/rozliczeniebr.h"
#include "lidrano/printouts/zestawienie.h"
#include "lidrano/printouts/zestawieniavat_wydruki.h"
#include "lidrano/mileage/kmwydruki.h"
#include "lidrano/printouts/amorraporty.h"

namespace lidrano::printouts {

void RegisterKsiegaPrintouts()
{
    using common::print::RegisterPrintBody;
    RegisterPrintBody(QStringLiteral("ksiega"), KsiegaBody(DrukujKsiegeA4, DrukujKsiege));
    RegisterPrintBody(QStringLiteral("zestawienieobrotow"), DrukujZestawienieObrotow);
    RegisterPrintBody(QStringLiteral("kontrahenci"), DrukujKontrahentow);
    RegisterPrintBody(QStringLiteral("dw1"), DrukujDW1);
    RegisterPrintBody(QStringLiteral("dw"), DrukujDW);
    RegisterPrintBody(QStringLiteral("dw2"), DrukujDW2);
    RegisterPrintBody(QStringLiteral("dw3"), DrukujDW3);
    RegisterPrintBody(QStringLiteral("dw4"), DrukujDW4);
    RegisterPrintBody(QStringLiteral("ewidzakup"), [](Printout &p) { DrukujRejestrZakupow(p, 0, 0); });
    RegisterPrintBody(QStringLiteral("ewidzakupWyposazenie"), [](Printout &p) { DrukujRejestrZakupow(p, 0, 1); });
    RegisterPrintBody(QStringLiteral("ewidzakupkor"), [](Printout &p) { DrukujRejestrZakupow(p, 1, 0); });
    RegisterPrintBody(QStringLiteral("ewidsprzedaz"), [](Printout &p) { DrukujRejestrSprzedazy(p, 0); });
    RegisterPrintBody(QStringLiteral("ewidsprzedazkor"), [](Printout &p) { DrukujRejestrSprzedazy(p, 1); });
    RegisterPrintBody(QStringLiteral("ewidakcsprz"), [](Printout &p) { DrukujEwidencjeAkcyzy(p, 0); });
    RegisterPrintBody(QStringLiteral("ewidakczak"), [](Printout &p) { DrukujEwidencjeAkcyzy(p, 1); });
    RegisterPrintBody(QStringLiteral("zestawienieTowaryhandlowe"), DrukujZestawienieTowarowHandlowych);
    RegisterPrintBody(QStringLiteral("zestawieniesprzedazyBR"), DrukujZestawienieSprzedazyBR);
    RegisterPrintBody(QStringLiteral("zestawienieVAT"), DrukujZestawienieVAT);
    RegisterPrintBody(QStringLiteral("zestawienieakcyzy"), DrukujZestawienieAkcyzy);
    RegisterPrintBody(QStringLiteral("zestawieniezakupow"), DrukujZestawienieZakupow);
    RegisterPrintBody(QStringLiteral("ewidrycz"), DrukujEwidencjeRyczaltu);
    RegisterPrintBody(QStringLiteral("zestawienieRYCZALTU"), DrukujObliczenieRyczaltuMiesiac);
    RegisterPrintBody(QStringLiteral("zestawienieRYCZALTUkwartal"), DrukujObliczenieRyczaltuKwartal);
    RegisterPrintBody(QStringLiteral("zestawienieRYCZALTUroczne"), DrukujObliczenieRyczaltuRok);
    RegisterPrintBody(QStringLiteral("BR_rozlicz"), DrukujRozliczenieBROkna);
    lidrano::mileage::RegisterMileagePrintouts();
    RegisterAssetPrintouts();
}

} // namespace lidrano::printouts
