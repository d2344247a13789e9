#include "lidrano/printouts/rejestracja.h"
#include "common/print/dispatch.h"
#include "lidrano/printouts/akcyza.h"
#include "lidrano/printouts/choosingbodies.h"
#include "lidrano/printouts/dw.h"
#include "lidrano/printouts/kontrahenci.h"
#include "lidrano/printouts/ksiega.h"
#include "lidrano/shell/names.h"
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
    RegisterPrintBody(printkey::ksiega, KsiegaBody(DrukujKsiegeA4, DrukujKsiege));
    RegisterPrintBody(printkey::zestawienieobrotow, DrukujZestawienieObrotow);
    RegisterPrintBody(printkey::kontrahenci, DrukujKontrahentow);
    RegisterPrintBody(printkey::dw1, DrukujDW1);
    RegisterPrintBody(printkey::dw, DrukujDW);
    RegisterPrintBody(printkey::dw2, DrukujDW2);
    RegisterPrintBody(printkey::dw3, DrukujDW3);
    RegisterPrintBody(printkey::dw4, DrukujDW4);
    RegisterPrintBody(printkey::ewidzakup, [](Printout &p) { DrukujRejestrZakupow(p, 0, 0); });
    RegisterPrintBody(printkey::ewidzakupWyposazenie, [](Printout &p) { DrukujRejestrZakupow(p, 0, 1); });
    RegisterPrintBody(printkey::ewidzakupkor, [](Printout &p) { DrukujRejestrZakupow(p, 1, 0); });
    RegisterPrintBody(printkey::ewidsprzedaz, [](Printout &p) { DrukujRejestrSprzedazy(p, 0); });
    RegisterPrintBody(printkey::ewidsprzedazkor, [](Printout &p) { DrukujRejestrSprzedazy(p, 1); });
    RegisterPrintBody(printkey::ewidakcsprz, [](Printout &p) { DrukujEwidencjeAkcyzy(p, 0); });
    RegisterPrintBody(printkey::ewidakczak, [](Printout &p) { DrukujEwidencjeAkcyzy(p, 1); });
    RegisterPrintBody(printkey::zestawienieTowaryhandlowe, DrukujZestawienieTowarowHandlowych);
    RegisterPrintBody(printkey::zestawieniesprzedazyBR, DrukujZestawienieSprzedazyBR);
    RegisterPrintBody(printkey::zestawienieVAT, DrukujZestawienieVAT);
    RegisterPrintBody(printkey::zestawienieakcyzy, DrukujZestawienieAkcyzy);
    RegisterPrintBody(printkey::zestawieniezakupow, DrukujZestawienieZakupow);
    RegisterPrintBody(printkey::ewidrycz, DrukujEwidencjeRyczaltu);
    RegisterPrintBody(printkey::zestawienieRYCZALTU, DrukujObliczenieRyczaltuMiesiac);
    RegisterPrintBody(printkey::zestawienieRYCZALTUkwartal, DrukujObliczenieRyczaltuKwartal);
    RegisterPrintBody(printkey::zestawienieRYCZALTUroczne, DrukujObliczenieRyczaltuRok);
    RegisterPrintBody(printkey::BR_rozlicz, DrukujRozliczenieBROkna);
    lidrano::mileage::RegisterMileagePrintouts();
    RegisterAssetPrintouts();
}

} // namespace lidrano::printouts
