// Database::ExecuteScript: statements in SQLite's own dialect, run as written.
#include "platform/dao/daoimpl.h"

namespace dao {

using namespace detail;

void Database::ExecuteScript(const QByteArray &sql)
{
    if (!d_ || !d_->db)
        raise(err::ObjectInvalid);
    DatabaseData &d = *d_;
    d.requireWritable();
    d.writing([&] {
        d.atomically([&] {
            // SQLite reads up to the terminating zero, which a piece of a longer text lacks.
            const QByteArray text(sql.constData(), sql.size());
            char *error = nullptr;
            const int rc = sqlite3_exec(d.db, text.constData(), nullptr, nullptr, &error);
            sqlite3_free(error);
            if (rc != SQLITE_OK)
                raiseSqlite(d.db, rc, d.path);
        });
    });
    // Whatever the script made or dropped, nothing known of the schema is kept.
    d.schemaNote = {};
    d.schemaChanged();
}

} // namespace dao
