#pragma once
// The company-level windows (company data, owners, tax constants, tools, kinds of sale and
// purchase, settings, kind of business) and what they need of the main window. The main window
// binds the hooks when it loads; until then each hook does nothing (or the plain default noted).
#include <QString>
#include <functional>

namespace lidrano {

struct CompanyWindowHooks {
    std::function<void()> closeAllWindows;            // the main window's close-all command
    std::function<void()> reopenCompany;              // close and open the current company again
    std::function<void(const QString &)> setYearLabel; // the main window's lblRok caption
    std::function<void()> loadFirma;                  // the main window's title from FIRMA
    std::function<void()> closeRemanent;              // ask the stock-take window to close
    // The new company name for the company list; default: clsListaFirm.ZmienNazweFirmy.
    std::function<void(const QString &file, const QString &name)> renameCompany;
    // The settings window's "Porządkuj bazę"; default: the stored version set back to 180.
    std::function<void()> porzadkujBaze;
};
CompanyWindowHooks &CompanyHooks();
void ResetCompanyHooks();

// Everything lidrano keeps between calls back to its state before start-up, for tests: the
// foundation's program state with the company and books sessions, the print bodies and the
// print-outs' choices (common::ResetProgramState), the print session, the main window's
// registries (okna.h) and the hooks above.
void ResetProgramState();

// Registers the windows of this group with the main window's opener registry (okna.h) under
// their form names, and the owners list as a reload on every company open.
void RegisterCompanyWindows();

// The openers themselves, for callers without the registry.
void ShowFirmaDane();
void ShowWspolnicy();
void ShowStale();
void ShowNarzedzia();
void ShowUstawienia();
void ShowRodzajFirmy();

} // namespace lidrano
