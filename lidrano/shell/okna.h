#pragma once
// What the main window opens that other parts of the program provide: their windows, the print
// entry with its month dialog, the sibling programs' servers, and what must be reloaded when a
// company opens. Each part registers its own at start-up (lidrano::InstallModules,
// lidrano/modules); until it does, the main window tells the user that the function is not
// available yet.
#include "platform/vb/variant.h"
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace lidrano {

// ---- Windows by form name. The opener does what the menu command does after the main
// window's own preparation (hiding the entry windows, setting PartnerListCaller): usually
// ShowOrActivate of its form, or the form's Tryb with `arg` (the menu index or the mode).
using WindowOpener = std::function<void(int arg)>;
void RegisterWindow(const QString &formName, WindowOpener opener);
void UnregisterWindow(const QString &formName);
bool IsWindowRegistered(const QString &formName);
// The form names registered, in lower case (the windows a test of every window opens).
QStringList RegisteredWindows();
// Runs the registered opener; without one, shows NotAvailableText for the caption. True when
// an opener ran. This is the one way the menus, the toolbar and their keys open a window, and it
// first checks the right that governs the window (WindowRightsArea): a user without it is told
// (NoRightText) and nothing opens. A window opened for another open window (the contractors
// dictionary called from an entry window) passes `onBehalfOf`, that window's form name: the
// caller's right then admits it too.
bool OpenWindow(const QString &formName, const QString &caption, int arg = 0, const QString &onBehalfOf = QString());
QString NotAvailableText(const QString &caption);
void ShowNotAvailable(const QString &caption);

// ---- Rights. The areas are numbered from 1 in the order of the main window's rights list
// ("Admin,Dane firmy,Dokumenty,Dodatki,Deklaracje,Raporty,Słowniki,Konfiguracja").
// The area that governs a window, 0 for a window that every user may open.
int WindowRightsArea(const QString &formName);
// The name of an area as the rights list spells it; empty for 0 or an area not on the list.
QString RightsAreaName(int area);
// The windows that an area governs (form names as registered), for the tests of every window.
QStringList WindowsOfArea(int area);
// The rights of the user logged in, as an area -> granted test; the login sets it. Until one is
// set every area is granted (a program without a login: the tests of single windows).
void SetGrantedAreas(std::function<bool(int area)> granted);
bool IsAreaGranted(int area);
// "Nie masz uprawnień ..." naming the caption and the area.
QString NoRightText(const QString &caption, int area);

// ---- Printing (the print framework registers these)
// DrukujWydruk: key, parameter, destination (2: the one in force); false when nothing printed.
using PrintEntry = std::function<bool(const QString &key, vb::Variant &param, int destination)>;
void SetPrintEntry(PrintEntry entry);
// The month dialog ("Raport - wybrany miesiąc"): sets SelectedMonth and DocumentDate; true after OK.
using MonthDialog = std::function<bool()>;
void SetMonthDialog(MonthDialog dialog);
bool DrukujWydruk(const QString &key, vb::Variant &param, int destination = 2);
bool AskReportMonth();

// ---- The automation servers of vostira and domelta
class ISerwer {
public:
    virtual ~ISerwer() = default;
    virtual void UruchomZBaza(const QString &NazwaBazy) = 0;
};
// program: "Vostira" or "Domelta"; a null server or an error means the program is not installed.
using SerwerFactory = std::function<std::unique_ptr<ISerwer>(const QString &program)>;
void SetSerwerFactory(SerwerFactory factory);
std::unique_ptr<ISerwer> CreateSerwer(const QString &program);

// ---- Work a company open does for other parts (reloading their windows and lists), in
// registration order. A failing listener does not stop the others; the result names each that
// failed with its error, for the opening to report.
void OnCompanyOpened(const QString &key, std::function<void()> listener);
QStringList RunCompanyOpenedListeners();

// Drops every registration above (tests).
void ResetShellRegistry();

} // namespace lidrano
