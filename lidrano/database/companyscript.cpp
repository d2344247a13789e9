#include "lidrano/database/companyscript.h"
#include "lidrano/database/createdb.h"
#include "lidrano/database/upgrade.h"
#include "common/programstate.h"
#include "common/session.h"
#include "platform/dao/dao.h"
#include "platform/vb/error.h"
#include <QFile>
#include <sqlite3.h>

namespace lidrano::companyscript {

namespace {

// A read-only connection of SQLite alone: the script is written from what is stored, value by
// value, with the storage class of each.
class ScriptSourceReader {
public:
    explicit ScriptSourceReader(const QString &file)
    {
        const int rc = sqlite3_open_v2(QFile::encodeName(file).constData(), &db_, SQLITE_OPEN_READONLY, nullptr);
        if (rc != SQLITE_OK)
            fail(QStringLiteral("cannot open %1").arg(file));
    }
    ~ScriptSourceReader() { sqlite3_close(db_); }
    ScriptSourceReader(const ScriptSourceReader &) = delete;
    ScriptSourceReader &operator=(const ScriptSourceReader &) = delete;

    [[noreturn]] void fail(const QString &what) const
    {
        throw vb::VbError(dao::err::General,
                          QStringLiteral("The script of a new company: %1 (%2)").arg(what, QString::fromUtf8(sqlite3_errmsg(db_))));
    }

    // Calls `row` with each row of the query.
    template <class F>
    void each(const QByteArray &sql, F &&row) const
    {
        sqlite3_stmt *s = nullptr;
        if (sqlite3_prepare_v2(db_, sql.constData(), -1, &s, nullptr) != SQLITE_OK)
            fail(QString::fromUtf8(sql));
        int rc;
        while ((rc = sqlite3_step(s)) == SQLITE_ROW)
            row(s);
        sqlite3_finalize(s);
        if (rc != SQLITE_DONE)
            fail(QString::fromUtf8(sql));
    }

private:
    sqlite3 *db_ = nullptr;
};

QByteArray scriptQuotedName(const QByteArray &name) { return '"' + QByteArray(name).replace('"', "\"\"") + '"'; }

QByteArray scriptTextOf(sqlite3_stmt *s, int i)
{
    return QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(s, i)), sqlite3_column_bytes(s, i));
}

// A stored value as a literal that SQLite stores back with the same class and value.
QByteArray scriptLiteralOf(sqlite3_stmt *s, int i)
{
    switch (sqlite3_column_type(s, i)) {
    case SQLITE_INTEGER: return QByteArray::number(sqlite3_column_int64(s, i));
    case SQLITE_FLOAT: {
        const double v = sqlite3_column_double(s, i);
        QByteArray text = QByteArray::number(v, 'g', 17);
        // A whole number keeps its class: written as a whole number it would be read as one.
        if (!text.contains('.') && !text.contains('e') && !text.contains("inf") && !text.contains("nan"))
            text += ".0";
        if (text.contains("inf") || text.contains("nan"))
            throw vb::VbError(dao::err::General, QStringLiteral("The script of a new company cannot write %1.").arg(QString::fromLatin1(text)));
        return text;
    }
    case SQLITE_TEXT: return '\'' + scriptTextOf(s, i).replace('\'', "''") + '\'';
    case SQLITE_BLOB: {
        const QByteArray bytes(static_cast<const char *>(sqlite3_column_blob(s, i)), sqlite3_column_bytes(s, i));
        return "X'" + bytes.toHex() + '\'';
    }
    default: return "NULL";
    }
}

class ScriptPieces {
public:
    explicit ScriptPieces(int size) : size_(size) {}
    void add(const QByteArray &statement)
    {
        if (count_ == size_ || out_.isEmpty()) {
            out_.append(QByteArray());
            count_ = 0;
        }
        out_.last() += statement + ";\n";
        ++count_;
    }
    QByteArrayList take() { return std::move(out_); }

private:
    int size_;
    int count_ = 0;
    QByteArrayList out_;
};

} // namespace

QString HistoryName() { return QStringLiteral("Nowa firma"); }

vb::Date HistoryDay() { return vb::Date::fromQDate(QDate(2024, 1, 1)); }

void MakeByHistory(const QString &file)
{
    clsStrukturaBazy({}, [] { return HistoryDay(); }).CreateDatabase(file, HistoryName(), vb::Variant(1));
    const std::int16_t year = common::Session().TaxYear;
    common::Session().TaxYear = HistoryTaxYear;
    try {
        dao::Database db = dao::DBEngine::Workspaces(0).OpenDatabase(file);
        upgrade::RunSteps(db, UpgradeChain());
        db.Close();
    } catch (...) {
        common::Session().TaxYear = year;
        throw;
    }
    common::Session().TaxYear = year;
}

QByteArrayList ScriptOf(const QString &file, int pieceSize)
{
    ScriptSourceReader db(file);
    ScriptPieces pieces(std::max(1, pieceSize));
    db.each("PRAGMA user_version", [&](sqlite3_stmt *s) {
        if (sqlite3_column_int64(s, 0) != 0)
            pieces.add("PRAGMA user_version = " + QByteArray::number(sqlite3_column_int64(s, 0)));
    });
    QList<QByteArray> tables;
    QByteArrayList later;
    bool sequence = false;
    db.each("SELECT type, name, sql FROM sqlite_master ORDER BY rowid", [&](sqlite3_stmt *s) {
        const QByteArray type = scriptTextOf(s, 0), name = scriptTextOf(s, 1);
        if (name.startsWith("sqlite_")) {
            // The autonumbers' table is made by the first table that has one; an index of a
            // table's own keys comes with its table.
            if (name == "sqlite_sequence")
                sequence = true;
            else if (type != "index" || sqlite3_column_type(s, 2) != SQLITE_NULL)
                db.fail(QStringLiteral("the file holds %1").arg(QString::fromUtf8(name)));
            return;
        }
        if (sqlite3_column_type(s, 2) == SQLITE_NULL)
            return;
        if (type == "table") {
            pieces.add(scriptTextOf(s, 2));
            tables << name;
        } else {
            later << scriptTextOf(s, 2);
        }
    });
    // The rows before the indexes and triggers: a trigger that keeps a column filled has
    // nothing to do on rows that hold their values already.
    for (const QByteArray &table : tables) {
        QByteArray columns;
        db.each("SELECT name FROM pragma_table_info(" + ('\'' + QByteArray(table).replace('\'', "''") + '\'') + ")",
                [&](sqlite3_stmt *s) { columns += ',' + scriptQuotedName(scriptTextOf(s, 0)); });
        const QByteArray head = "INSERT INTO " + scriptQuotedName(table) + "(rowid" + columns + ") VALUES (";
        db.each("SELECT rowid, * FROM " + scriptQuotedName(table) + " ORDER BY rowid", [&](sqlite3_stmt *s) {
            QByteArray values;
            for (int i = 0; i < sqlite3_column_count(s); ++i)
                values += (i ? "," : "") + scriptLiteralOf(s, i);
            pieces.add(head + values + ')');
        });
    }
    if (sequence) {
        pieces.add("DELETE FROM sqlite_sequence");
        db.each("SELECT name, seq FROM sqlite_sequence ORDER BY rowid", [&](sqlite3_stmt *s) {
            pieces.add("INSERT INTO sqlite_sequence(name, seq) VALUES (" + scriptLiteralOf(s, 0) + ',' + scriptLiteralOf(s, 1) + ')');
        });
    }
    for (const QByteArray &statement : later)
        pieces.add(statement);
    return pieces.take();
}

} // namespace lidrano::companyscript
