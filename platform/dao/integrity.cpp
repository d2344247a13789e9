// The repair of a file's indexes and the check of its pages.
#include "platform/dao/daoimpl.h"

namespace dao {

using namespace detail;

void Database::RebuildIndexes()
{
    const auto &d = data();
    if (!d || !d->db)
        raise(err::ObjectInvalid);
    // The repair of a damaged file: its indexes are made anew from the tables' rows.
    if (d->readOnly)
        raise(err::ReadOnly);
    d->beforeWrite(true);
    // Every index, whatever its collation: the text indexes are put back in the Polish order,
    // and a unique index that an outside program filled with duplicates fails here with 3022.
    d->atomically([&] { exec(d->db, QStringLiteral("REINDEX")); });
}

QStringList Database::CheckIntegrity()
{
    const auto &d = data();
    if (!d || !d->db)
        raise(err::ObjectInvalid);
    QStringList problems;
    sqlite3_stmt *s = nullptr;
    int rc = sqlite3_prepare_v2(d->db, "PRAGMA quick_check(20)", -1, &s, nullptr);
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
            const QString line = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, 0)));
            if (line != QLatin1String("ok"))
                problems << line;
        }
    }
    if (rc != SQLITE_DONE) {
        const int code = (s ? sqlite3_reset(s) : rc) & 0xff;
        sqlite3_finalize(s);
        s = nullptr;
        // A check that cannot even read the file has found it damaged; any other failure (the
        // file locked by another program) tells nothing of it.
        if (code != SQLITE_CORRUPT && code != SQLITE_NOTADB)
            detail::raiseSqlite(d->db, code ? code : rc);
        problems << QString::fromUtf8(sqlite3_errstr(code));
    }
    sqlite3_finalize(s);
    detail::setDamaged(d->file, !problems.isEmpty());
    return problems;
}

bool Database::IsDamaged() const
{
    const auto &d = data();
    return d && detail::isDamaged(d->file);
}

} // namespace dao
