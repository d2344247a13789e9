// Outside database files opened for reading: the private SQLite copy of a Jet file.
#include "platform/dao/jetfile.h"
#include "platform/dao/jetguard.h"
#include "platform/dao/daoimpl.h"
#include "platform/vb/error.h"
#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>
#include <optional>

namespace dao {
using detail::raise;

namespace {

struct Snapshot {
    qint64 size = -1;
    QDateTime modified;
    QString path;
};

// The copies of this process, removed with their folder when the process ends.
struct Snapshots {
    QTemporaryDir dir;
    QHash<QString, Snapshot> byFile;   // by canonical path: two names of one file share a copy
    int made = 0;
};

Snapshots &snapshots()
{
    static Snapshots s;
    return s;
}

QString bracket(const QString &name, const QString &file)
{
    if (name.contains(QLatin1Char('[')) || name.contains(QLatin1Char(']')) || name.trimmed().isEmpty())
        raise(err::Damaged, QStringLiteral("The database file '%1' is damaged: it names a table or column '%2'.")
                                .arg(file, name));
    return QLatin1Char('[') + name + QLatin1Char(']');
}

} // namespace

void copyJetTables(const JetFile &jet, Database db)
{
    const QString file = db.Name();
    for (const QString &name : jet.TableNames()) {
        // Each row goes into the copy as it is read: the child holds one row, not the table.
        QString sql;
        std::optional<Transaction> tx;
        jet.ReadRows(
            name,
            [&](const SourceTable &t) {
                if (t.columns.empty())
                    return;
                TableDef td = db.CreateTableDef(t.name);
                QStringList cols, marks;
                for (const SourceColumn &c : t.columns) {
                    Field f = td.CreateField(c.name, c.type, c.type == dbText ? std::max(c.size, 1) : 0);
                    if (c.type == dbText || c.type == dbMemo)
                        f.SetAllowZeroLength(true);
                    td.Fields().Append(f);
                    cols << bracket(c.name, file);
                    marks << QStringLiteral("?");
                }
                db.TableDefs().Append(td);
                sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                          .arg(bracket(t.name, file), cols.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
                tx.emplace(db);
            },
            [&](const std::vector<vb::Variant> &row) {
                if (!sql.isEmpty())
                    db.Execute(sql, dbFailOnError, row);
            });
        if (tx)
            tx->Commit();
    }
}

QString jetSnapshot(const QString &path)
{
    const QFileInfo fi(path);
    if (!fi.exists())
        raise(err::CantFindFile, QStringLiteral("Could not find file '%1'.").arg(path));
    Snapshots &s = snapshots();
    if (!s.dir.isValid())
        raise(err::CantOpenFile, QStringLiteral("Cannot open the file '%1': no temporary folder.").arg(path));
    const QString key = fi.canonicalFilePath();
    auto it = s.byFile.find(key);
    if (it != s.byFile.end() && it->size == fi.size() && it->modified == fi.lastModified()) {
        if (QFileInfo::exists(it->path))
            return it->path;
    }
    const QString copy = s.dir.filePath(QStringLiteral("jet%1.db").arg(++s.made));
    try {
        // mdbtools runs in a child under limits; the copy it leaves is read here.
        runJetReadLimited(path, [&path, &copy] {
            JetFile jet(path);
            Database db = DBEngine::Workspaces(0).CreateDatabase(copy);
            copyJetTables(jet, db);
            db.Close();
        });
    } catch (const vb::VbError &e) {
        QFile::remove(copy);
        if (e.Number() == err::Damaged || e.Number() == err::NotADatabase || e.Number() == err::CantFindFile ||
            e.Number() == err::CantOpenFile)
            throw;
        // A value the copy refuses (a text longer than its column, a number out of range)
        // means the file does not hold together.
        raise(err::Damaged, QStringLiteral("The database file '%1' is damaged: %2").arg(path, e.Description()));
    }
    s.byFile.insert(key, Snapshot{fi.size(), fi.lastModified(), copy});
    return copy;
}

Database OpenSourceDatabase(const QString &path)
{
    switch (sourceKindOf(path)) {
    case SourceKind::Missing:
        if (!QFileInfo(path).exists())
            raise(err::CantFindFile, QStringLiteral("Could not find file '%1'.").arg(path));
        raise(err::CantOpenFile, QStringLiteral("Cannot open the file '%1'.").arg(path));
    case SourceKind::Empty:
        raise(err::NotADatabase, QStringLiteral("The file '%1' is not a database this program can read: the file is empty.")
                                     .arg(path));
    case SourceKind::Foreign:
        raise(err::NotADatabase,
              QStringLiteral("The file '%1' is not a database this program can read: it is neither a Jet nor a SQLite "
                             "database file.")
                  .arg(path));
    case SourceKind::Sqlite:
        return DBEngine::Workspaces(0).OpenDatabase(path, false, true);
    case SourceKind::Jet:
        break;
    }
    Database db = DBEngine::Workspaces(0).OpenDatabase(jetSnapshot(path), false, true);
    db.data()->path = path;   // the program knows the source by its own name
    return db;
}

} // namespace dao
