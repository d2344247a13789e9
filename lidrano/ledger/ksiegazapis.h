#pragma once
// The one writer of ledger rows, and the save of a ledger entry with its checks.
//
// A save checks first and writes last. The checks (the partner named by the entry, the closed
// period, the first number of an empty year, a document number the year has already, values
// that their columns cannot hold) run before the save's transaction begins: every question is
// asked while nothing is locked, and a refusal leaves nothing written. The write is then one
// transaction, in which the entry number is taken.
//
// Writers that post a ledger row as a part of their own save (the VAT registers, opening
// values, internal documents, assets, mileage) use KsiegaWriter inside their own transaction:
//
//   KsiegaWriter w(common::CompanyDb, common::GetYearTable("ksiega"));
//   w.EnsureIndexes();                                   // before the transaction
//   if (QString p = w.FitProblem(row, cols); !p.isEmpty()) { ...refuse... }
//   dao::Transaction tx(common::CompanyDb);
//   w.Lock();                                            // first, before anything reads
//   row.lp = w.NextLp(common::Session().KsiegaNextLp);
//   w.Insert(row, cols);
//   ... the writer's own rows ...
//   tx.Commit();
//   common::Session().KsiegaNextLp = row.lp + 1;                   // only after the commit
#include "lidrano/ledger/ksiegarow.h"
#include "platform/dao/dao.h"
#include <QString>
#include <cstdint>
#include <optional>

namespace lidrano {

// Writes the rows of one ledger table. Columns a writer does not write keep the table's
// defaults in a new row (0 for a number column without one) and their stored values in a row
// that is rewritten. A column that the
// year's table lacks (the research-cost columns of the years before 2016) is not written; it
// must then hold its empty value (FitProblem says so otherwise).
class KsiegaWriter {
public:
    KsiegaWriter(dao::Database db, QString table);
    const QString &Table() const { return table_; }

    // The first value of the row that its column cannot hold, as a message naming the field;
    // empty when every written value fits.
    QString FitProblem(const KsiegaRow &row, KsiegaColumns columns) const;
    // Makes the indexes that the numbering and the document lookup read (LP, NR_DOWODU) where
    // the table lacks them. Outside a transaction; a failure only costs speed.
    void EnsureIndexes();
    // Whether any row of the table has that document number (compared as the database compares
    // text: letter case ignored).
    bool HasDocument(const QString &nrDowodu) const;
    std::optional<KsiegaRow> Read(std::int32_t id) const;

    // ---- inside the caller's transaction
    // Takes the file's write lock: the numbers read next are the latest, and no other program
    // adds a row until the commit. Call it first in the transaction.
    void Lock();
    // The number of a new row: the counter, or the highest number of the table + 1 when that is
    // higher (another window or program has added rows since the counter was set).
    std::int32_t NextLp(std::int32_t counter) const;
    // Adds the row with its number as it stands; returns its ID (also set in row.id).
    std::int32_t Insert(KsiegaRow &row, KsiegaColumns columns);
    // Rewrites the row with that ID; raises 3021 when there is none.
    void Update(std::int32_t id, const KsiegaRow &row, KsiegaColumns columns);
    // Removes the row with that ID; raises 3021 when there is none.
    void Delete(std::int32_t id);

private:
    void write(dao::Recordset &rs, const KsiegaRow &row, KsiegaColumns columns, bool fresh) const;
    mutable dao::Database db_;   // a handle: reading through it changes nothing of the writer
    QString table_;
};

// What a ledger save asks and tells the user. The window answers through the dialog service;
// tests script it.
class KsiegaSaveDialog {
public:
    virtual ~KsiegaSaveDialog() = default;
    // The partner's name names no partner (count 0) or several: tell the user and take them to
    // the contractors dictionary (to a new partner with that name when there is none).
    virtual void PartnerNotFound(const QString &name, int count) = 0;
    // The date lies in a closed period or outside the working year.
    virtual void PeriodClosed() = 0;
    // "Podaj numer pierwszego wpisu do Księgi": the answer typed, empty for Cancel.
    virtual QString AskFirstLp() = 0;
    // "Prawdopodobnie taki zapis już istnieje. Czy chcesz go zaksięgować ?": true for Yes.
    virtual bool ConfirmDuplicate() = 0;
    // Any other refusal before the write (a value that does not fit, a partner or row gone).
    virtual void Refuse(const QString &text) = 0;
    // The write failed; nothing of it was stored.
    virtual void Failed(int number, const QString &description) = 0;
};

// The answers of the message and input boxes; the partner dictionary opens for `callerForm`.
class StandardKsiegaSaveDialog : public KsiegaSaveDialog {
public:
    explicit StandardKsiegaSaveDialog(QString callerForm) : caller_(std::move(callerForm)) {}
    void PartnerNotFound(const QString &name, int count) override;
    void PeriodClosed() override;
    QString AskFirstLp() override;
    bool ConfirmDuplicate() override;
    void Refuse(const QString &text) override;
    void Failed(int number, const QString &description) override;

private:
    QString caller_;
};

// One ledger entry to save into the working year's table.
struct KsiegaSave {
    KsiegaRow row;                    // the values; SetDate gives MIESIAC and ROK
    std::int32_t editId = 0;          // 0: a new row; else the ID of the row being corrected
    KsiegaColumns columns = KsiegaEntryColumns();
    // The partner: with row.kontrahentId 0 the name row.kontrahentNazwa is looked up; the
    // partner's name and address are then copied from the dictionary.
    bool resolvePartner = true;
    bool checkPeriod = true;          // refuse a closed period and another year
    bool askFirstLp = true;           // ask for the first number of an empty year (counter 1)
    bool warnDuplicate = true;        // ask before a document number the year has already
};

enum class KsiegaSaveStatus { Saved, PartnerNotResolved, PeriodClosed, DuplicateDeclined, Refused, Failed };

struct KsiegaSaveResult {
    KsiegaSaveStatus status = KsiegaSaveStatus::Failed;
    std::int32_t id = 0;              // the row written
    std::int32_t lp = 0;              // its number
    std::int32_t kontrahentId = 0;    // the partner found (kept also when a later check stopped)
    bool saved() const { return status == KsiegaSaveStatus::Saved; }
};

// Saves the entry into the working year's ledger (CompanyDb, GetYearTable("ksiega")). A new
// row takes the number NextLp gives for KsiegaNextLp, and the counter then follows it; a row
// being corrected keeps its number and the counter stays. The first-number answer becomes the
// counter even when a later check stops the save.
KsiegaSaveResult SaveKsiega(KsiegaSave save, KsiegaSaveDialog &dialog);

} // namespace lidrano
