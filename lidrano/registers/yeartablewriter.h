#pragma once
// Writes and reads the rows of one year table (a register, the lump-sum record) given as
// column values, for the savers that post several rows in one transaction.
//
// Before the transaction: EnsureIndexes, FitProblem, HasDocument. Inside it: Lock first (the
// numbers read next are then the latest, and no other program adds a row until the commit),
// then NextLp, Insert, Update, Delete.
#include "lidrano/registers/columnmap.h"
#include "platform/dao/dao.h"
#include <QString>
#include <cstdint>
#include <initializer_list>
#include <optional>

namespace lidrano {

class YearTableWriter {
public:
    YearTableWriter(dao::Database db, QString table);
    const QString &Table() const { return table_; }

    // The first value that its column cannot hold (a text too long, a number out of range), as a
    // message naming the field; a column the year's table lacks must hold its empty value.
    // Empty when everything fits.
    QString FitProblem(const ColumnValues &values) const;
    // Makes the indexes the numbering and the lookups read where the table lacks them. Outside
    // a transaction; a file that takes no index still works, only slower.
    void EnsureIndexes(std::initializer_list<const char *> columns);
    // Whether a row other than `exceptId` has the document number (letter case ignored, as the
    // database compares text).
    bool HasDocument(const QString &nrDowodu, std::int32_t exceptId = 0) const;
    std::optional<StoredRow> Read(std::int32_t id) const;
    // The ID of the first row numbered lp (by ID); nothing when there is none.
    std::optional<std::int32_t> IdOfLp(std::int32_t lp) const;
    // The highest number of the table, 0 for an empty one.
    std::int32_t MaxLp() const;

    // ---- inside the caller's transaction
    void Lock();
    // The number of a new row: the counter, or the highest number + 1 when that is higher
    // (another window or program added rows since the counter was set).
    std::int32_t NextLp(std::int32_t counter) const;
    // Adds a row; number columns it does not write get 0 (the year tables keep no defaults).
    // Returns its ID.
    std::int32_t Insert(const ColumnValues &values);
    // Rewrites the columns given of the row with that ID; raises 3021 when there is none.
    void Update(std::int32_t id, const ColumnValues &values);
    // Removes the row with that ID; raises 3021 when there is none.
    void Delete(std::int32_t id);

private:
    void write(dao::Recordset &rs, const ColumnValues &values, bool fresh) const;
    mutable dao::Database db_;
    QString table_;
};

} // namespace lidrano
