#pragma once
// What the PIT-5 and PIT-5L windows do alike: take their period from the declarations window,
// refuse a year other than the working one, gather the books of the period at load (asking
// about the stock-takes and for the owner as they go), and refuse to store a declaration that
// has no owner or whose year is no longer the working one.
#include "lidrano/declarations/pitstorage.h"
#include "lidrano/declarations/pitbooks.h"
#include "lidrano/declarations/pitdeclprint.h"
#include "platform/forms/form.h"
#include <functional>
#include <optional>
#include <span>

namespace lidrano::declarations {

class frmDeklaracje;

// The period chosen in the declarations window: its year, and its month, or its quarter when
// a quarterly PIT is chosen (QuarterlyPit); nothing when the window has no year or quarter chosen.
std::optional<PitPeriod> PitPeriodOf(const frmDeklaracje &hub);

// The period a PIT window opens for: the declarations window's (loaded first when it is not),
// nothing when none is chosen or its year is not the working year (the declarations window has
// said so: "Zmień rok podatkowy na bieżący").
std::optional<PitPeriod> PitPeriodToOpen();

// The books of the period for the declaration, gathered as both windows do at load:
//  1. when the working year has a stock-take in the period's last month, the question
//     `stockTakeQuestion` (title "Remanenty", buttons `buttons`); Yes takes the stock-takes;
//  2. with an owners list, the owners' list dialog; the owner is the first one chosen after it;
//  3. the ledger's monthly sums rebuilt and read to the period's end, and the company's identity;
//     "Brak dochodu" when the year has no sums.
struct GatheredBooks {
    std::optional<PitOwner> owner;   // the owner chosen (after Anuluj: the one chosen before, if any)
    std::optional<PitBooks> books;   // nothing when the list was cancelled or no owner is chosen
};
GatheredBooks GatherPitBooks(dao::Database db, const PitPeriod &period, const QString &stockTakeQuestion, int buttons);

// Stores a declaration of the period and the owner through `store`, which is given the
// taxpayer of the form's header (ReadPitTaxpayer): only while the period's year is still the
// working year and an owner is chosen (otherwise the user is told why), and a failure is shown.
// Whether it was stored.
bool StorePit(const PitPeriod &period, const std::optional<PitOwner> &owner, const std::function<void(const PitTaxpayer &)> &store);

// The title of a window: "Deklaracja PIT-5L za: Marzec/2023", "Deklaracja PIT-5L (kwartalny) za: 01/2023".
QString PitTitle(const QString &kind, const PitPeriod &period);

// The fields of a window: box txtwart(n) is field n.
void ReadBoxTexts(const forms::ControlArray<forms::TextBox> &boxes, std::span<QString> f);
// Only the boxes whose text changes are set (setting a text fires the box's Change).
void WriteBoxTexts(forms::ControlArray<forms::TextBox> &boxes, std::span<const QString> f);

// The window of a PIT declaration: its period and owner, fixed when it computes, its field
// boxes txtwart(n), its buttons "Drukuj" and "Przelew", and its keys (Enter moves on; F10
// presses an OK button, and these windows have none).
class PitWindow : public forms::Form {
public:
    PitPeriod Okres() const { return okres_; }
    std::optional<PitOwner> Wspolnik() const { return owner_; }
    // Stores the declaration the window holds (StorePit); false when it was not stored.
    virtual bool WypelnijNaglowek() = 0;

    forms::ControlArray<forms::TextBox> txtwart;

protected:
    using Form::Form;
    // Made as both windows are: an MDI child without a maximise button that sees the keys first,
    // captioned "Deklaracje", with the controls `createLayout` makes; the column heads centred,
    // a field's whole text selected when it takes the focus and `leave` run when it loses it.
    void build(const std::function<void()> &createLayout, const std::function<void(int)> &leave);
    // A print button: stored, then the form printed from the values just stored, whole or the
    // values alone as the declarations window's "Wydruk" says. The window stays as it is.
    void storeAndPrint();
    // The declaration just stored, as it goes to print.
    virtual PitDeclarationPrint doWydruku() const = 0;
    // "Przelew": the amount of the field to vostira, the transfer titled by the form's name.
    void przelew(int amountField, const QString &formName);

    // The owner's rows of the period as stored when the window computed: a save finding others
    // (another window or program stored the period meanwhile) stores nothing.
    void takeStored(std::int16_t typ);

    PitPeriod okres_;
    std::optional<PitOwner> owner_;
    std::optional<QByteArray> stored_;
};

QString WrongYearText();    // "Zmień rok podatkowy na bieżący"
QString WrongYearTitle();   // "Błędny rok podatkowy"

} // namespace lidrano::declarations
