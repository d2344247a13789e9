#pragma once
// A company file as other programs see it: the standard sqlite3 tool, and SQLite with the
// layer's collation and functions registered (the check the layer itself can run).
// Header-only: the tests that use it link the database layer.
#include "platform/dao/sqlfunctions.h"
#include <QByteArray>
#include <QProcess>
#include <QString>
#include <cstring>
#include <sqlite3.h>

namespace testsupport {

// Runs the standard sqlite3 tool on a file; returns its output, trimmed.
inline QString Sqlite3(const QString &file, const QString &sql, int *exitCode = nullptr)
{
    QProcess p;
    p.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), file, sql});
    p.waitForFinished(30000);
    if (exitCode)
        *exitCode = p.exitCode();
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// PRAGMA integrity_check with the layer's collation: "ok" for a sound file, indexes included.
inline QString IntegrityCheck(const QString &file)
{
    sqlite3 *db = nullptr;
    const QByteArray path = file.toUtf8();
    if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return QStringLiteral("cannot open");
    }
    dao::sqlfn::registerAll(db);
    QString out;
    sqlite3_stmt *s = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr) == SQLITE_OK) {
        while (sqlite3_step(s) == SQLITE_ROW)
            out += QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, 0)));
    } else {
        out = QString::fromUtf8(sqlite3_errmsg(db));
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
    return out;
}

// Rebuilds the text indexes of a file as a program would that defines the layer's collation
// (or NOCASE) in an order of its own (here: byte order reversed). Returns SQLite's result code.
inline int ReindexInForeignOrder(const QString &file, const char *collation = dao::sqlfn::kTextCollation)
{
    sqlite3 *db = nullptr;
    const QByteArray path = file.toUtf8();
    int rc = sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc == SQLITE_OK) {
        auto reversed = [](void *, int na, const void *a, int nb, const void *b) {
            const int n = na < nb ? na : nb;
            const int c = std::memcmp(a, b, static_cast<size_t>(n));
            return c != 0 ? -c : nb - na;
        };
        sqlite3_create_collation_v2(db, collation, SQLITE_UTF8, nullptr, reversed, nullptr);
        sqlite3_busy_timeout(db, 5000);
        rc = sqlite3_exec(db, (QByteArray("REINDEX ") + collation).constData(), nullptr, nullptr, nullptr);
    }
    sqlite3_close(db);
    return rc;
}

} // namespace testsupport
