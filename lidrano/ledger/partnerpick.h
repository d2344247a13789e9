#pragma once
// How a partner picked in the contractors dictionary reaches the window that asked for it.
//
// A window with a partner box (the ledger and register entry windows, the lump-sum entry, the
// ledger analysis) is a PartnerPickTarget and registers itself under its form name. Its
// "&Lista" button, and the save's lookup of a typed name that names no partner or several, make
// it the asking window (PartnerListCaller holds its name; the main menu's "MENU" names none).
// The dictionary then asks the asking window for the text a new partner starts with and hands
// it the pick through the interface: the partner's name into the box's text first, then its ID
// into the box's tag (a change of the text resets the tag, so the save looks the name up).
#include <QString>
#include <cstdint>

namespace lidrano {

class PartnerPickTarget {
public:
    virtual ~PartnerPickTarget() = default;
    // The window's form name, as PartnerListCaller holds it (letter case counts).
    virtual QString PartnerFormName() const = 0;
    // Whether the window is shown: a pick into a window that is not shown is refused.
    virtual bool PartnerTargetShown() const = 0;
    // The text of its partner box (a new partner starts with it).
    virtual QString PartnerBoxText() const = 0;
    // Whether a new partner starts with that text; a window that says no gets the message
    // "Błędna nazwa formy" and an empty name.
    virtual bool PrefillsNewPartner() const { return true; }
    // The pick: the name into the box's text, then the ID into its tag; the window is shown
    // and takes the focus where it wants it.
    virtual void ReceivePartner(const QString &nazwa, std::int32_t id) = 0;
};

void RegisterPartnerTarget(PartnerPickTarget &target);
void UnregisterPartnerTarget(PartnerPickTarget &target);

// Makes the window the one that asks for a partner.
void AskPartnerFor(PartnerPickTarget &target);
// The window that asked (by PartnerListCaller); null for the main menu and for a name that no
// registered window bears.
PartnerPickTarget *PartnerCaller();

// The name a new partner starts with: empty from the main menu; from a window, its box text
// (CoWpisacwNowy). knownCaller is false for any other caller, which the dictionary tells the
// user ("Błędna nazwa formy") before it starts with an empty name.
QString NewPartnerName(bool &knownCaller);

enum class PartnerPickResult {
    Delivered,     // the asking window has the partner
    NoCaller,      // opened from the menu (or by an unknown window): nothing to deliver
    CallerHidden,  // the asking window is not shown: refused with a beep
};

// Hands the partner to the asking window.
PartnerPickResult DeliverPartnerPick(const QString &nazwa, std::int32_t id);

} // namespace lidrano
