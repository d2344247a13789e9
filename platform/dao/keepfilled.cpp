// Columns kept free of Null for good (Database::KeepFilled): the company upgrade fills them at
// every opening, and once they are kept so an opening reads nothing of the table.
#include "platform/dao/daoimpl.h"
#include <QCryptographicHash>

namespace dao {

using namespace detail;

namespace detail {

// Replaces Null in chosen columns with a value or with another column's content, and keeps them
// filled through an insert and an update trigger. The trigger names contain a hash of the table,
// the columns and the fill, so a later call with the same request finds both and does no work.
// dropKeptFills removes a table's triggers by their common name prefix. Both paths report the
// schema change after altering the triggers.
void dropKeptFills(DatabaseData &d, const QString &table)
{
    QStringList names;
    {
        // The prefix is compared with substr because LIKE would treat its underscores as
        // wildcards. The inner block ends the catalog query before any trigger is dropped.
        HeldStmt s(d, "SELECT name FROM sqlite_master WHERE type = 'trigger' AND tbl_name = ? AND substr(name, 1, 9) = 'lid_fill_'");
        bindValue(s.get(), 1, table);
        while (step(d.db, s.get()))
            names << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s.get(), 0)));
    }
    if (names.isEmpty())
        return;
    for (const QString &n : names)
        exec(d.db, QStringLiteral("DROP TRIGGER %1").arg(quoteName(n)));
    d.schemaChanged();
}

} // namespace detail

// The rows that exist are filled in one pass; two triggers fill every row written later, and
// their presence says the work is done.
bool Database::KeepFilled(const QString &tableName, const QStringList &columnNames, const Variant &value,
                          const QString &fromColumn)
{
    if (!d_ || !d_->db)
        raise(err::ObjectInvalid);
    DatabaseData &d = *d_;
    const auto info = d.tableInfo(tableName);
    if (!info)
        raise(err::TableNotFound, QStringLiteral("The database engine cannot find the input table or query '%1'.").arg(tableName));
    QString from;
    if (!fromColumn.isEmpty()) {
        const int fc = info->columnIndex(fromColumn);
        if (fc < 0)
            raise(err::ItemNotFound, QStringLiteral("Item not found in this collection: field '%1'.").arg(fromColumn));
        from = quoteName(info->columns[static_cast<size_t>(fc)].name);
    }
    QStringList cols, sets, nulls;
    QString signature = info->key;
    for (const QString &name : columnNames) {
        const int ci = info->columnIndex(name);
        // A listed column that the table lacks is skipped, whereas a missing source column raises
        // an error above.
        if (ci < 0)
            continue;
        const ColumnDef &c = info->columns[static_cast<size_t>(ci)];
        const QString q = quoteName(c.name);
        if (cols.contains(q))
            continue;
        const QString fill = from.isEmpty() ? sqlLiteral(coerce(value, c.type, c.size)) : from;
        cols << q;
        // A row is updated when any of the columns is Null, so coalesce is needed to leave the
        // filled ones alone. With a = Null, b = 5 and fill 0, the row becomes 0 and 5.
        sets << QStringLiteral("%1 = coalesce(%1, %2)").arg(q, fill);
        nulls << QStringLiteral("NEW.%1 IS NULL").arg(q);
        // The fill is part of the signature, so changing it from 0 to 1 gives new trigger names
        // and the work is done again.
        signature += QLatin1Char('|') + c.name.toLower() + QLatin1Char('=') + fill;
    }
    if (cols.isEmpty())
        return false;
    const QString name = QStringLiteral("lid_fill_")
                         + QString::fromLatin1(QCryptographicHash::hash(signature.toUtf8(), QCryptographicHash::Md5).toHex().left(16));
    {
        // Both triggers must exist to count as done. This test precedes requireWritable, so a
        // repeated call needs no write access.
        HeldStmt s(d, "SELECT count(*) FROM sqlite_master WHERE type = 'trigger' AND name IN (?, ?)");
        bindValue(s.get(), 1, name + QStringLiteral("_i"));
        bindValue(s.get(), 2, name + QStringLiteral("_u"));
        if (step(d.db, s.get()) && sqlite3_column_int(s.get(), 0) == 2)
            return false;
    }
    const QString table = quoteName(info->name);
    const QString fill = QStringLiteral("UPDATE %1 SET %2").arg(table, sets.join(QStringLiteral(", ")));
    const QString when = nulls.join(QStringLiteral(" OR "));
    // The source column is watched too: a row whose source was Null stays unfilled until the
    // source gets a value.
    QStringList watched = cols;
    if (!from.isEmpty() && !watched.contains(from))
        watched << from;
    d.requireWritable();
    d.writing([&] {
        d.atomically([&] {
            // Stripping the NEW. prefix turns the trigger condition into a filter on stored rows.
            // This fill and both triggers are made in one atomic step, so the triggers never stand
            // for a fill that failed.
            exec(d.db, fill + QStringLiteral(" WHERE ") + QString(when).replace(QLatin1String("NEW."), QString()));
            for (const char *kind : {"i", "u"}) {
                // One trigger of the pair may already exist, since the test above passes over a
                // count of one.
                exec(d.db, QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(quoteName(name + QLatin1Char('_') + QLatin1String(kind))));
                const QString event = kind[0] == 'i' ? QStringLiteral("INSERT")
                                                     : QStringLiteral("UPDATE OF ") + watched.join(QStringLiteral(", "));
                exec(d.db, QStringLiteral("CREATE TRIGGER %1 AFTER %2 ON %3 WHEN %4 BEGIN %5 WHERE rowid = NEW.rowid; END")
                               .arg(quoteName(name + QLatin1Char('_') + QLatin1String(kind)), event, table, when, fill));
            }
        });
        d.schemaChanged();
    });
    return true;
}

} // namespace dao
