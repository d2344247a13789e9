#pragma once
// What the saves of both VAT registers share: the company values a save reads (a session of
// the open company), what it asks and tells the user, its result, and the steps both take
// before their transaction (the partner, the periods, the first numbers of an empty year).
#include "lidrano/registers/kontrahentkopia.h"
#include "platform/dao/dao.h"
#include "platform/vb/currency.h"
#include "platform/vb/date.h"
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace lidrano {

// The open company as a register save sees it. FromProgramState() takes the program-wide values
// (CompanyDb, TaxYear, KeepsKsiega, the rates, the company's closed period) and points the
// counters at the program-wide ones; tests build their own.
struct RegisterContext {
    mutable dao::Database db;   // a handle: reading through it changes nothing of the context
    int taxYear = 0;
    bool keepsKsiega = true;
    int closedYear = 0;                  // company settings ZamknietyRok, ZamknietyMiesiac
    int closedMonth = 0;
    std::array<QString, 5> vatRates;     // [1..4]: the year's VAT rates (constants 31-34)
    vb::Currency basicRate;              // the year's basic VAT rate (constant 35; 31 before it existed)
    std::int32_t *ksiegaNextLp = nullptr;
    std::int32_t *ryczaltNextLp = nullptr;
    std::int32_t *ewidSprzNextLp = nullptr;
    std::int32_t *ewidZakNextLp = nullptr;

    static RegisterContext FromProgramState();
    // The working year's table of a base ("ksiega" gives "ksiega23").
    QString Table(const QString &base) const;
    // A date the save may write into: of the working year and after the closed month.
    bool IsOpen(vb::Date date) const;
    // The counter of the rows a register posts: the ledger's or the lump-sum record's.
    std::int32_t *PostingCounter() const { return keepsKsiega ? ksiegaNextLp : ryczaltNextLp; }
};

// The number a counter holds, 0 for none.
inline std::int32_t NextOf(const std::int32_t *counter) { return counter ? *counter : 0; }

// The year's basic VAT rate from its constants table: constant 35, or 31 in a table without it.
vb::Currency ReadBasicVatRate(dao::Database db, int taxYear);

enum class EntryMode { New = 1, Correction = 2 };

// The fields a save requires; the window puts the focus on the one named.
enum class EntryField { NrDowodu, Data, Kontrahent, Opis, DataWKsiedze };

enum class FirstLpOf { Ksiega, Ryczalt, EwidSprz, EwidZak };
// "Podaj numer pierwszego wpisu do Księgi" and the like; the input box is titled FirstLpTitle.
QString FirstLpPrompt(FirstLpOf which);
inline constexpr char16_t FirstLpTitle[] = u"Pierwsze Lp.";

// What a register save asks and tells the user. The window answers through the dialog
// service; tests script it.
class RegisterSaveDialog {
public:
    virtual ~RegisterSaveDialog() = default;
    // "To pole nie może być puste", the focus on the field.
    virtual void Required(EntryField field) = 0;
    // The partner's name names no partner (count 0) or several: tell the user and take them to
    // the contractors dictionary (to a new partner with that name when there is none).
    virtual void PartnerNotFound(const QString &name, int count) = 0;
    // A date lies in a closed period or outside the working year.
    virtual void PeriodClosed() = 0;
    // The first number of an empty year (FirstLpPrompt); nothing for Cancel or an answer that
    // is no number above 0.
    virtual std::optional<std::int32_t> AskFirstLp(FirstLpOf which) = 0;
    // "Prawdopodobnie taki zapis już istnieje. Czy chcesz go zaksięgować ?": true for Yes.
    virtual bool ConfirmDuplicate() = 0;
    // Any other refusal before the write (a value that does not fit, a row gone).
    virtual void Refuse(const QString &text) = 0;
    // The write failed; nothing of it was stored.
    virtual void Failed(int number, const QString &description) = 0;
};

enum class SaveStatus { Saved, Required, PartnerNotResolved, PeriodClosed, DuplicateDeclined, Refused, Failed };

struct SaveOutcome {
    SaveStatus status = SaveStatus::Failed;
    std::int32_t id = 0;           // the register row written
    std::int32_t lp = 0;           // its number
    std::int32_t postingId = 0;    // the ledger or lump-sum row written, 0 for none
    std::int32_t postingLp = 0;
    bool saved() const { return status == SaveStatus::Saved; }
    static SaveOutcome Of(SaveStatus s)
    {
        SaveOutcome out;
        out.status = s;
        return out;
    }
};

// The partner of an entry: the picked one (id not 0), or the one partner named so (the name
// bound as a parameter), whose ID then stays in `id`. Nothing when the name names none or
// several (the dialog has told the user) or when the picked partner is gone (refused).
std::optional<KontrahentKopia> ResolvePartner(const RegisterContext &ctx, std::int32_t &id, const QString &name,
                                              RegisterSaveDialog &dialog);

// The first-number questions of an empty year, in this order: the ledger's (a KPiR company) or
// the lump-sum record's (any other), then the register's; each is asked when its counter
// stands at 1, and an answer becomes the counter at once.
void AskFirstNumbers(RegisterContext &ctx, FirstLpOf registerCounter, RegisterSaveDialog &dialog);

} // namespace lidrano
