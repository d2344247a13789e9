#pragma once
// What a save of the books asks and tells the user, and how it ends. Every save of the ledger,
// the VAT registers and the lump-sum record has the same shape: the checks first (the required
// fields, the partner, the period, the first numbers of an empty year, the codes and values that
// can be stored, the duplicate question), each stopping with its message while nothing is locked
// or written; then one transaction; then the counters, after the commit. The window answers the
// questions through the dialog service (StandardSaveDialog); tests script a dialog of their own.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

namespace lidrano {

// The fields a save requires; the window puts the focus on the one named.
enum class EntryField { NrDowodu, Data, Kontrahent, Opis, DataWKsiedze };

// The counters whose first number an empty year asks for.
enum class FirstLpOf { Ksiega, Ryczalt, EwidSprz, EwidZak };
// "Podaj numer pierwszego wpisu do Księgi" and the like.
QString FirstLpPrompt(FirstLpOf which);

class SaveDialog {
public:
    virtual ~SaveDialog() = default;
    // "To pole nie może być puste", the focus on the field.
    virtual void Required(EntryField field) = 0;
    // The partner's name names no partner (count 0) or several: tell the user and take them to
    // the contractors dictionary (to a new partner with that name when there is none).
    virtual void PartnerNotFound(const QString &name, int count) = 0;
    // A date lies in a closed period or outside the working year.
    virtual void PeriodClosed() = 0;
    // The first number of an empty year (FirstLpPrompt); nothing for Cancel or an answer that is
    // no number above 0.
    virtual std::optional<std::int32_t> AskFirstLp(FirstLpOf which) = 0;
    // "Prawdopodobnie taki zapis już istnieje. Czy chcesz go zaksięgować ?": true for Yes.
    virtual bool ConfirmDuplicate() = 0;
    // Any other refusal before the write (a code or value that cannot be stored, a row gone).
    virtual void Refuse(const QString &text) = 0;
    // The write failed; nothing of it was stored.
    virtual void Failed(int number, const QString &description) = 0;
};

enum class SaveStatus { Saved, Required, PartnerNotResolved, PeriodClosed, DuplicateDeclined, Refused, Failed, ChangedMeanwhile };

struct SaveOutcome {
    SaveStatus status = SaveStatus::Failed;
    std::int32_t id = 0;           // the row written
    std::int32_t lp = 0;           // its number
    std::int32_t postingId = 0;    // the ledger or lump-sum row a register row posted, 0 for none
    std::int32_t postingLp = 0;
    QByteArray stamp;              // a correction's row as written: the stamp of a further correction
    bool saved() const { return status == SaveStatus::Saved; }
    static SaveOutcome Of(SaveStatus s)
    {
        SaveOutcome out;
        out.status = s;
        return out;
    }
};

// The message boxes and input boxes of the entry windows.
class StandardSaveDialog : public SaveDialog {
public:
    // callerForm: the window the contractors dictionary hands a partner back to; focusField puts
    // the focus on the window's box of a field the save requires; firstLpTitle: the title of the
    // first-number question, as the window spells it.
    StandardSaveDialog(QString callerForm, std::function<void(EntryField)> focusField = {},
                       QString firstLpTitle = QStringLiteral("Pierwsze Lp."));

    // The focus on the field, then "To pole nie może być puste" naming the field as the label
    // beside its box reads.
    void Required(EntryField field) override;
    // "Nie znalazłem kontrahenta - ..." or "Istnieje więcej niż jeden kontrahent o nazwie - ...",
    // then the contractors dictionary for the calling window.
    void PartnerNotFound(const QString &name, int count) override;
    void PeriodClosed() override;
    // The input box proposing 1.
    std::optional<std::int32_t> AskFirstLp(FirstLpOf which) override;
    // "Podwójny zapis", Yes and No.
    bool ConfirmDuplicate() override;
    void Refuse(const QString &text) override;
    void Failed(int number, const QString &description) override;

private:
    QString caller_;
    std::function<void(EntryField)> focusField_;
    QString firstLpTitle_;
};

// A correction whose row another window or program changed (or removed) since it was loaded:
// nothing is stored, and the user is told through SaveDialog::Refuse.
QString ChangedMeanwhileText();

// A code that a save stores must be one of its list: the message naming the field and the code,
// empty when the code is one of first..last.
QString CodeProblem(const char *field, int code, int first, int last);

} // namespace lidrano
