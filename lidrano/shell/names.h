#pragma once
// The names of lidrano's windows and print-outs, each written once: every part registers its
// windows (RegisterWindow, okna.h) and its print bodies (RegisterPrintBody) under these, and the
// menus, the toolbar and the windows open and print by them. They stand here, in the folder of
// the registries, which every part already builds on, so that naming one reaches nowhere up;
// this header includes nothing.

namespace lidrano {

namespace window {
// The shell's own: company data, owners, kind of business, tax constants, tools, settings, the
// monthly print set, the about box and the support window
inline constexpr char frmFirmaDane[] = "frmFirmaDane";
inline constexpr char frmWspolnicy[] = "frmWspolnicy";
inline constexpr char frmRodzajFirmy[] = "frmRodzajFirmy";
inline constexpr char frmStale[] = "frmStale";
inline constexpr char FrmNarzedzia[] = "FrmNarzedzia";
inline constexpr char frmUstawienia[] = "frmUstawienia";
inline constexpr char FrmWydrukiMiesieczne[] = "FrmWydrukiMiesieczne";
inline constexpr char frmo[] = "frmo";
inline constexpr char frmhotline[] = "frmhotline";
// ledger/
inline constexpr char frmksiegawpis[] = "frmksiegawpis";
inline constexpr char frmksiegaprzegladanie[] = "frmksiegaprzegladanie";
inline constexpr char frmczynnosciprzegladanie[] = "frmczynnosciprzegladanie";
inline constexpr char FrmWartosciPoczatkowe[] = "FrmWartosciPoczatkowe";
inline constexpr char FrmRemanent[] = "FrmRemanent";
inline constexpr char frmDW[] = "frmDW";
inline constexpr char frmryczalt[] = "frmryczalt";
inline constexpr char frmryczaltprzegladanie[] = "frmryczaltprzegladanie";
inline constexpr char frmKontrahenci[] = "frmKontrahenci";
inline constexpr char frmrodzaj[] = "frmrodzaj";
inline constexpr char frmobroty[] = "frmobroty";
// registers/
inline constexpr char FrmEwidSprzWpis[] = "FrmEwidSprzWpis";
inline constexpr char FrmEwidZakWpis[] = "FrmEwidZakWpis";
inline constexpr char frmEwidPrzegladanie[] = "frmEwidPrzegladanie";
inline constexpr char frmbrwpis[] = "frmbrwpis";
inline constexpr char frmbrrozlicz[] = "frmbrrozlicz";
// exchange/
inline constexpr char frmimport_m[] = "frmimport_m";
inline constexpr char frmimportKPIRDos[] = "frmimportKPIRDos";
inline constexpr char FrmImportMagDos[] = "FrmImportMagDos";
inline constexpr char frmImportKPiRWin[] = "frmImportKPiRWin";
inline constexpr char frmImportzKadr[] = "frmImportzKadr";
inline constexpr char frmEksport[] = "frmEksport";
// declarations/
inline constexpr char frmDeklaracje[] = "frmDeklaracje";
inline constexpr char frmdeklaracjapit5[] = "frmdeklaracjapit5";
inline constexpr char frmdeklaracjapit5L[] = "frmdeklaracjapit5L";
// jpk/: the window, and the two older files, which are menu commands registered under their
// items' names
inline constexpr char frm_JPK[] = "frm_JPK";
inline constexpr char mnuJPK[] = "mnuJPK";
inline constexpr char mnuJPK3[] = "mnuJPK3";
// assets/, payroll/, analysis/, reports/ (the criteria window takes the report's number)
inline constexpr char frmAmorWpis[] = "frmAmorWpis";
inline constexpr char frmAmorPrzeg[] = "frmAmorPrzeg";
inline constexpr char frmMiniPlace[] = "frmMiniPlace";
inline constexpr char frmAnaliza[] = "frmAnaliza";
inline constexpr char frmraport_kryteria[] = "frmraport_kryteria";
// mileage/
inline constexpr char frmKMEwid[] = "frmKMEwid";
inline constexpr char frmKMryczalt[] = "frmKMryczalt";
inline constexpr char frmKMUstawienia[] = "frmKMUstawienia";
inline constexpr char frmDelegacje[] = "frmDelegacje";
} // namespace window

namespace printkey {
// The tax ledger and its summaries (printouts/rejestracja.cpp)
inline constexpr char ksiega[] = "ksiega";
inline constexpr char zestawienieobrotow[] = "zestawienieobrotow";
inline constexpr char kontrahenci[] = "kontrahenci";
// Internal documents: of the VAT declaration (dw1, dw2), of the ledger (dw), of the mileage (dw3)
// and of the fixed assets' write-offs (dw4)
inline constexpr char dw[] = "dw";
inline constexpr char dw1[] = "dw1";
inline constexpr char dw2[] = "dw2";
inline constexpr char dw3[] = "dw3";
inline constexpr char dw4[] = "dw4";
// The VAT registers and their monthly summaries
inline constexpr char ewidzakup[] = "ewidzakup";
inline constexpr char ewidzakupWyposazenie[] = "ewidzakupWyposazenie";
inline constexpr char ewidzakupkor[] = "ewidzakupkor";
inline constexpr char ewidsprzedaz[] = "ewidsprzedaz";
inline constexpr char ewidsprzedazkor[] = "ewidsprzedazkor";
inline constexpr char ewidakcsprz[] = "ewidakcsprz";
inline constexpr char ewidakczak[] = "ewidakczak";
inline constexpr char zestawienieTowaryhandlowe[] = "zestawienieTowaryhandlowe";
inline constexpr char zestawieniesprzedazyBR[] = "zestawieniesprzedazyBR";
inline constexpr char zestawienieVAT[] = "zestawienieVAT";
inline constexpr char zestawienieakcyzy[] = "zestawienieakcyzy";
inline constexpr char zestawieniezakupow[] = "zestawieniezakupow";
inline constexpr char BR_rozlicz[] = "BR_rozlicz";
// The lump-sum record and its tax statements
inline constexpr char ewidrycz[] = "ewidrycz";
inline constexpr char zestawienieRYCZALTU[] = "zestawienieRYCZALTU";
inline constexpr char zestawienieRYCZALTUkwartal[] = "zestawienieRYCZALTUkwartal";
inline constexpr char zestawienieRYCZALTUroczne[] = "zestawienieRYCZALTUroczne";
// The fixed assets (printouts/amordokumenty.cpp)
inline constexpr char amor_raport[] = "amor_raport";
inline constexpr char amor_OT[] = "amor_OT";
inline constexpr char amor_kasacja[] = "amor_kasacja";
inline constexpr char amor_przeszac[] = "amor_przeszac";
// The declaration forms (printouts/declarations/) and the declarations' own dispatcher
// (declarations/drukdeklaracji.cpp)
inline constexpr char vat7_2003[] = "vat7_2003";
inline constexpr char vat7_2021[] = "vat7_2021";
inline constexpr char Vat_UE_2003[] = "Vat_UE_2003";
inline constexpr char pit5_2004[] = "pit5_2004";
inline constexpr char pit5L_2004[] = "pit5L_2004";
inline constexpr char pit5a[] = "pit5a";
inline constexpr char pit5b[] = "pit5b";
inline constexpr char vat7[] = "vat7";
inline constexpr char siatka[] = "siatka";
// The mileage and the trip orders (mileage/kmwydruki.cpp)
inline constexpr char KM_ewidencja[] = "KM_ewidencja";
inline constexpr char KM_koszty[] = "KM_koszty";
inline constexpr char KM_rozliczenie[] = "KM_rozliczenie";
inline constexpr char KM_ryczalt[] = "KM_ryczalt";
inline constexpr char DEL_polecenie[] = "DEL_polecenie";
// The tax constants of the year (shell/firmaokna.cpp)
inline constexpr char ustawienia[] = "ustawienia";
} // namespace printkey

} // namespace lidrano
