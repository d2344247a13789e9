// DBEngine, Workspace and Database: the handles, opening and closing files.
#include "platform/dao/daoimpl.h"
#include <algorithm>

namespace dao {

using namespace detail;

// ---- Database ----------------------------------------------------------------------------------

Database::Database() = default;
Database::Database(std::shared_ptr<DatabaseData> d) : d_(std::move(d)) {}

namespace detail {

DatabaseData &dbOf(const std::shared_ptr<DatabaseData> &d)
{
    if (!d || !d->db)
        raise(err::ObjectInvalid);
    return *d;
}

} // namespace detail

QString Database::Name() const
{
    if (!d_)
        raise(err::ObjectInvalid);
    return d_->path;
}

bool Database::IsOpen() const { return d_ && d_->db; }

Recordset Database::OpenRecordset(const QString &source, int type, int options, const Params &params)
{
    dbOf(d_);
    return Recordset(openRecordset(d_, source, type, options, params));
}

dao::TableDefs Database::TableDefs() const
{
    dbOf(d_);
    return dao::TableDefs(d_);
}

TableDef Database::CreateTableDef(const QString &name)
{
    dbOf(d_);
    auto td = std::make_shared<TableDefData>();
    td->name = name;
    td->creator = d_;
    return TableDef(td);
}

void Database::Close()
{
    if (!d_ || !d_->db)
        raise(err::ObjectInvalid);
    d_->close();
}

// ---- Workspace and DBEngine -----------------------------------------------------------------

Workspace::Workspace() = default;
Workspace::Workspace(std::shared_ptr<WorkspaceData> d) : d_(std::move(d)) {}

static WorkspaceData &wsOf(const std::shared_ptr<WorkspaceData> &d)
{
    if (!d)
        raise(err::ObjectInvalid);
    return *d;
}

QString Workspace::Name() const { return wsOf(d_).name; }

Database Workspace::OpenDatabase(const QString &path, bool exclusive, bool readOnly)
{
    WorkspaceData &w = wsOf(d_);
    auto d = openDatabase(path, exclusive, readOnly, false);
    d->workspace = d_;
    std::erase_if(w.databases, [](const std::weak_ptr<DatabaseData> &p) { return p.expired(); });
    w.databases.push_back(d);
    return Database(d);
}

Database Workspace::CreateDatabase(const QString &path)
{
    WorkspaceData &w = wsOf(d_);
    auto d = openDatabase(path, false, false, true);
    d->workspace = d_;
    std::erase_if(w.databases, [](const std::weak_ptr<DatabaseData> &p) { return p.expired(); });
    w.databases.push_back(d);
    return Database(d);
}

static std::vector<Database> openDatabases(WorkspaceData &w)
{
    std::vector<Database> out;
    for (const auto &p : w.databases)
        if (auto d = p.lock(); d && d->db)
            out.emplace_back(d);
    return out;
}

void Workspace::BeginTrans()
{
    for (Database &db : openDatabases(wsOf(d_)))
        db.BeginTrans();
}

void Workspace::CommitTrans()
{
    const auto dbs = openDatabases(wsOf(d_));
    if (std::none_of(dbs.begin(), dbs.end(), [](const Database &db) { return db.InTransaction(); }))
        raise(err::NoTransaction);
    for (Database db : dbs)
        if (db.InTransaction())
            db.CommitTrans();
}

void Workspace::Rollback()
{
    const auto dbs = openDatabases(wsOf(d_));
    if (std::none_of(dbs.begin(), dbs.end(), [](const Database &db) { return db.InTransaction(); }))
        raise(err::NoTransaction);
    for (Database db : dbs)
        if (db.InTransaction())
            db.Rollback();
}

void Workspace::Close()
{
    for (Database &db : openDatabases(wsOf(d_)))
        db.Close();
}

namespace DBEngine {

Workspace Workspaces(int index)
{
    static const auto defaultWorkspace = [] {
        auto w = std::make_shared<WorkspaceData>();
        w->name = QStringLiteral("#Default Workspace#");
        return w;
    }();
    if (index != 0)
        raise(err::ItemNotFound);
    return Workspace(defaultWorkspace);
}

Workspace CreateWorkspace(const QString &name, const QString &, const QString &)
{
    auto w = std::make_shared<WorkspaceData>();
    w->name = name;
    return Workspace(w);
}

} // namespace DBEngine

} // namespace dao
