#pragma once
// A logical dump of a company file (every table's definition and rows, read with plain SQLite),
// to compare two states of a file.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <sqlite3.h>

namespace testsupport {

inline QString DumpFile(const QString &file)
{
    sqlite3 *db = nullptr;
    const QByteArray path = file.toUtf8();
    if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return QStringLiteral("<cannot open>");
    }
    QStringList out;
    QStringList tables;
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, "SELECT type, name, sql FROM sqlite_master ORDER BY type, name", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) {
        const QString type = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
        const QString name = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 1)));
        const auto *sql = reinterpret_cast<const char *>(sqlite3_column_text(st, 2));
        out << type + u' ' + name + u' ' + QString::fromUtf8(sql ? sql : "");
        if (type == QStringLiteral("table"))
            tables << name;
    }
    sqlite3_finalize(st);
    for (const QString &t : tables) {
        const QByteArray q = QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(t).toUtf8();
        if (sqlite3_prepare_v2(db, q.constData(), -1, &st, nullptr) != SQLITE_OK) {
            sqlite3_finalize(st);
            continue;
        }
        while (sqlite3_step(st) == SQLITE_ROW) {
            QStringList row;
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                const auto *v = reinterpret_cast<const char *>(sqlite3_column_text(st, i));
                row << (v ? QString::fromUtf8(v) : QStringLiteral("NULL"));
            }
            out << t + QStringLiteral(": ") + row.join(u'|');
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return out.join(u'\n');
}

} // namespace testsupport
