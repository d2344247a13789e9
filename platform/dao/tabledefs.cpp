// The handles of the schema: Field, Fields, Index, Indexes, TableDef and TableDefs over a table
// definition being made, a stored table (schema.cpp, schema_change.cpp) or a recordset's columns.
#include "platform/dao/daoimpl.h"
#include <algorithm>

namespace dao {

using namespace detail;

// ---- Field -------------------------------------------------------------------------------------

Field::Field() = default;

// Turns a handle into its data, or raises ObjectInvalid for an empty one. It takes a const handle
// but gives back data that can be changed, since the handle only points to it; the setters and
// Fields::Append write through this reference.
static FieldData &fd(const Field &h)
{
    FieldData *d = fieldData(h);
    if (!d)
        raise(err::ObjectInvalid);
    return *d;
}

// Tells the two kinds of field apart. A negative col means a field of a definition, and null is
// returned so that the caller uses the values kept in FieldData. Otherwise the field is a
// recordset column, and the recordset must still be open; this raises if it is not, so callers can
// go on to its columns without testing again.
static RecordsetData *rsOf(const FieldData &f)
{
    if (f.col < 0)
        return nullptr;
    if (!f.rs || !f.rs->open)
        raise(err::ObjectInvalid);
    return f.rs;
}

// Guards the setters. Both a stored field and a recordset column are refused, so properties can be
// changed only while the definition is still being made. Each setter calls it before writing,
// which leaves the field untouched when it raises.
static void requireUnstored(const FieldData &f)
{
    if (f.stored || f.col >= 0)
        raise(err::InvalidOperation, QStringLiteral("Invalid operation: the properties of field '%1' are fixed once it is stored.").arg(f.name));
}

QString Field::Name() const
{
    const FieldData &f = fd(*this);
    if (RecordsetData *rs = rsOf(f))
        return rs->cols[static_cast<size_t>(f.col)].name;
    return f.name;
}

int Field::Type() const
{
    const FieldData &f = fd(*this);
    if (RecordsetData *rs = rsOf(f)) {
        const int t = rs->cols[static_cast<size_t>(f.col)].type;
        if (t != 0)
            return t;
        // An expression: the type of the value it gave.
        switch (Value().type()) {
        case vb::VarType::Long: return dbLong;
        case vb::VarType::Double: return dbDouble;
        case vb::VarType::String: return dbText;
        // The answer follows the value at hand, so one expression can report dbLong for one value
        // and dbText for another. An empty or null value, or one of some other kind, is reported
        // as dbDouble.
        default: return dbDouble;
        }
    }
    return f.type;
}

int Field::Size() const
{
    const FieldData &f = fd(*this);
    if (RecordsetData *rs = rsOf(f)) {
        const ColumnInfo &c = rs->cols[static_cast<size_t>(f.col)];
        // Only text has a size of its own; for other types the size follows from the type,
        // whatever was asked for.
        return c.type == dbText ? c.size : typeByteSize(c.type);
    }
    return f.type == dbText ? f.size : typeByteSize(f.type);
}

int Field::Attributes() const
{
    const FieldData &f = fd(*this);
    if (RecordsetData *rs = rsOf(f))
        return rs->cols[static_cast<size_t>(f.col)].attributes;
    return f.attributes;
}

void Field::SetAttributes(int a)
{
    FieldData &f = fd(*this);
    requireUnstored(f);
    f.attributes = a;
}

Variant Field::DefaultValue() const
{
    const FieldData &f = fd(*this);
    if (RecordsetData *rs = rsOf(f)) {
        const ColumnInfo &c = rs->cols[static_cast<size_t>(f.col)];
        // The default belongs to the table's column, so it is reached through baseCol, the
        // column's index in the base table. A recordset without a base table, or a column that
        // does not come from it, gives an empty Variant.
        return (rs->base && c.baseCol >= 0) ? rs->base->columns[static_cast<size_t>(c.baseCol)].defaultValue : Variant();
    }
    return f.defaultValue;
}

void Field::SetDefaultValue(const Variant &v)
{
    FieldData &f = fd(*this);
    requireUnstored(f);
    f.defaultValue = v;
}

bool Field::AllowZeroLength() const
{
    const FieldData &f = fd(*this);
    if (RecordsetData *rs = rsOf(f)) {
        const ColumnInfo &c = rs->cols[static_cast<size_t>(f.col)];
        // A column with no base table column behind it has no rule against empty strings, so the
        // answer is true; Required answers false in the same case.
        return (rs->base && c.baseCol >= 0) ? rs->base->columns[static_cast<size_t>(c.baseCol)].allowZeroLength : true;
    }
    return f.allowZeroLength;
}

void Field::SetAllowZeroLength(bool b)
{
    FieldData &f = fd(*this);
    requireUnstored(f);
    f.allowZeroLength = b;
}

bool Field::Required() const
{
    const FieldData &f = fd(*this);
    if (RecordsetData *rs = rsOf(f)) {
        const ColumnInfo &c = rs->cols[static_cast<size_t>(f.col)];
        return (rs->base && c.baseCol >= 0) ? rs->base->columns[static_cast<size_t>(c.baseCol)].required : false;
    }
    return f.required;
}

void Field::SetRequired(bool b)
{
    FieldData &f = fd(*this);
    requireUnstored(f);
    f.required = b;
}

int Field::OrdinalPosition() const
{
    const FieldData &f = fd(*this);
    // The recordset itself is not used here. The call is made for its check, so that a column of a
    // closed recordset raises as it does for the other properties.
    if (rsOf(f))
        return f.col;
    return f.ordinal;
}

// ---- Fields ------------------------------------------------------------------------------------

namespace {
// Says what the untyped owner pointer of a Fields collection really points to. The casts below are
// unchecked static_casts, so the kind given to the constructor must match the object passed with
// it.
enum FieldsKind { OfTableDef = 1, OfIndex = 2, OfRecordset = 3 };
}

Fields::Fields(std::shared_ptr<void> owner, int kind) : owner_(std::move(owner)), kind_(kind) {}

namespace {

// Gives the live field list of a table or index definition, not a copy. Any kind other than
// OfTableDef is taken to be an index, so callers must deal with OfRecordset before they come here.
std::vector<std::shared_ptr<FieldData>> &definitionFields(const std::shared_ptr<void> &owner, int kind)
{
    if (!owner)
        raise(err::ObjectInvalid);
    if (kind == OfTableDef) {
        auto *td = static_cast<TableDefData *>(owner.get());
        // The definition is loaded before its list is handed out, so callers need not call load()
        // themselves.
        td->load();
        return td->fields;
    }
    return static_cast<IndexData *>(owner.get())->fields;
}

RecordsetData &recordsetOwner(const std::shared_ptr<void> &owner)
{
    auto *rs = static_cast<RecordsetData *>(owner.get());
    if (!rs)
        raise(err::ObjectInvalid);
    rs->requireOpen();
    return *rs;
}

} // namespace

int Fields::Count() const
{
    if (kind_ == OfRecordset)
        return recordsetOwner(owner_).ncols;
    return static_cast<int>(definitionFields(owner_, kind_).size());
}

Field Fields::operator[](int index) const
{
    if (kind_ == OfRecordset) {
        RecordsetData &rs = recordsetOwner(owner_);
        // Positions count from zero: with 3 columns, 0 to 2 are accepted, and -1 or 3 raises
        // ItemNotFound.
        if (index < 0 || index >= rs.ncols)
            raise(err::ItemNotFound);
        return rs.field(index);
    }
    auto &fs = definitionFields(owner_, kind_);
    if (index < 0 || index >= static_cast<int>(fs.size()))
        raise(err::ItemNotFound);
    return Field(fs[static_cast<size_t>(index)]);
}

Field Fields::operator[](const QString &name) const
{
    if (kind_ == OfRecordset) {
        RecordsetData &rs = recordsetOwner(owner_);
        return rs.field(rs.columnOf(name));
    }
    for (const auto &f : definitionFields(owner_, kind_))
        if (f->name.compare(name, Qt::CaseInsensitive) == 0)
            return Field(f);
    raise(err::ItemNotFound, QStringLiteral("Item not found in this collection: '%1'.").arg(name));
}

Field Fields::operator[](const char *name) const
{
    if (kind_ == OfRecordset) {
        return recordsetOwner(owner_).fieldNamed(name);
    }
    return (*this)[QString::fromUtf8(name)];
}

bool Fields::Contains(const QString &name) const
{
    if (kind_ == OfRecordset) {
        RecordsetData &rs = recordsetOwner(owner_);
        // The name is tried as written first, and converted to lower case only when that finds
        // nothing.
        return rs.byName.contains(name) || rs.byName.contains(name.toLower());
    }
    // With a null owner this branch is skipped, and definitionFields below raises ObjectInvalid.
    if (kind_ == OfTableDef && owner_) {
        // A stored table answers from its cached definition, without making its fields.
        auto *td = static_cast<TableDefData *>(owner_.get());
        if (td->stored) {
            auto info = td->database()->tableInfo(td->name);
            return info && info->columnIndex(name) >= 0;
        }
    }
    for (const auto &f : definitionFields(owner_, kind_))
        if (f->name.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Adds a field made by CreateField. For an index or a table not yet stored, the list shares the
// field's data with the caller's handle, so setters called on that handle afterwards still change
// the definition. For a stored table the column is added to the database at once.
void Fields::Append(const Field &field)
{
    if (kind_ == OfRecordset)
        raise(err::InvalidOperation);
    FieldData &f = fd(field);
    if (f.col >= 0 || f.stored)
        raise(err::InvalidOperation, QStringLiteral("The field '%1' belongs to another object already.").arg(f.name));
    // A name made only of spaces counts as no name.
    if (f.name.trimmed().isEmpty())
        raise(err::InvalidOperation, QStringLiteral("A field needs a name."));
    if (kind_ == OfIndex) {
        auto *idx = static_cast<IndexData *>(owner_.get());
        if (idx->stored)
            raise(err::InvalidOperation);
        idx->fields.push_back(field.data());
        return;
    }
    auto *td = static_cast<TableDefData *>(owner_.get());
    if (td->stored) {
        auto d = td->database();
        addColumn(*d, td->name, f);
        // The field is marked as stored only after addColumn has returned, so if that raises, the
        // handle can still be edited and appended again.
        f.stored = true;
        f.table = td;
        // The field is not pushed into td->fields here. Resetting the version marks the loaded
        // definition as out of date, so the new column comes in with the next load().
        td->loadedVersion = -1;
        return;
    }
    // Names differ only if they differ beyond case: "Name" and "NAME" clash. This covers a table
    // still being made; a stored one has already gone to addColumn.
    for (const auto &o : td->fields)
        if (o->name.compare(f.name, Qt::CaseInsensitive) == 0)
            raise(err::FieldExists, QStringLiteral("Field '%1' is defined more than once in table '%2'.").arg(f.name, td->name));
    // Taken before the push, so positions start at zero: the third field appended gets 2.
    f.ordinal = static_cast<int>(td->fields.size());
    td->fields.push_back(field.data());
}

void Fields::Delete(const QString &name)
{
    if (kind_ == OfRecordset)
        raise(err::InvalidOperation);
    if (kind_ == OfIndex) {
        auto *idx = static_cast<IndexData *>(owner_.get());
        if (idx->stored)
            raise(err::InvalidOperation);
        // erase_if returns how many entries it removed, so zero means that no field had this name
        // in any case.
        const auto n = std::erase_if(idx->fields, [&](const auto &f) { return f->name.compare(name, Qt::CaseInsensitive) == 0; });
        if (n == 0)
            raise(err::ItemNotFound);
        return;
    }
    auto *td = static_cast<TableDefData *>(owner_.get());
    if (td->stored) {
        auto d = td->database();
        dropColumn(*d, td->name, name);
        // As after addColumn, the loaded field list no longer matches the table and must be read
        // again.
        td->loadedVersion = -1;
        return;
    }
    const auto n = std::erase_if(td->fields, [&](const auto &f) { return f->name.compare(name, Qt::CaseInsensitive) == 0; });
    if (n == 0)
        raise(err::ItemNotFound);
}

// ---- Index and Indexes --------------------------------------------------------------------------

Index::Index() = default;
Index::Index(std::shared_ptr<IndexData> d) : d_(std::move(d)) {}

static IndexData &ix(const std::shared_ptr<IndexData> &d)
{
    if (!d)
        raise(err::ObjectInvalid);
    return *d;
}

// Index properties can be set only until the index is stored. The setters pass ix(d_) to it, which
// also proves d_ is not null before they write through it.
static void requireUnstoredIndex(const IndexData &i)
{
    if (i.stored)
        raise(err::InvalidOperation, QStringLiteral("Invalid operation: index '%1' is stored.").arg(i.name));
}

QString Index::Name() const { return ix(d_).name; }
bool Index::Primary() const { return ix(d_).primary; }
void Index::SetPrimary(bool b)
{
    requireUnstoredIndex(ix(d_));
    d_->primary = b;
}
// A primary index is unique by nature: with primary true and unique false, the answer is still
// true. ix(d_) is evaluated first, so d_ is known to be set when primary is read.
bool Index::Unique() const { return ix(d_).unique || d_->primary; }
void Index::SetUnique(bool b)
{
    requireUnstoredIndex(ix(d_));
    d_->unique = b;
}
bool Index::IgnoreNulls() const { return ix(d_).ignoreNulls; }
void Index::SetIgnoreNulls(bool b)
{
    requireUnstoredIndex(ix(d_));
    d_->ignoreNulls = b;
}

Field Index::CreateField(const QString &name)
{
    // Called only for its check that the handle is not empty.
    ix(d_);
    auto f = std::make_shared<FieldData>();
    f->name = name;
    // The field carries just a name, which refers to a column of the table. It is not part of the
    // index until it is passed to Fields().Append.
    return Field(f);
}

// The cast to void shares ownership, so the collection keeps the index data alive even when this
// handle is gone. OfIndex is what lets Fields cast it back to the right type.
dao::Fields Index::Fields() const { return dao::Fields(std::static_pointer_cast<void>(d_), OfIndex); }

Indexes::Indexes(std::shared_ptr<TableDefData> owner) : owner_(std::move(owner)) {}

// Each access to the indexes passes through here, so a definition marked as out of date is loaded
// again before its list is read.
static TableDefData &tdOf(const std::shared_ptr<TableDefData> &d)
{
    if (!d)
        raise(err::ObjectInvalid);
    d->load();
    return *d;
}

int Indexes::Count() const { return static_cast<int>(tdOf(owner_).indexes.size()); }

Index Indexes::operator[](int index) const
{
    TableDefData &td = tdOf(owner_);
    if (index < 0 || index >= static_cast<int>(td.indexes.size()))
        raise(err::ItemNotFound);
    return Index(td.indexes[static_cast<size_t>(index)]);
}

Index Indexes::operator[](const QString &name) const
{
    for (const auto &i : tdOf(owner_).indexes)
        if (i->name.compare(name, Qt::CaseInsensitive) == 0)
            return Index(i);
    raise(err::ItemNotFound, QStringLiteral("Item not found in this collection: index '%1'.").arg(name));
}

void Indexes::Append(const Index &index)
{
    TableDefData &td = tdOf(owner_);
    IndexData &i = ix(index.data());
    if (i.stored)
        raise(err::InvalidOperation);
    // An index must have its fields before it is appended, because for a stored table it is
    // created right away from what it holds now.
    if (i.fields.empty())
        raise(err::NoFieldDefined);
    if (td.stored) {
        createIndex(*td.database(), td.name, i);
        // The list of indexes held in memory does not have the new one yet; the next load() brings
        // it in.
        td.loadedVersion = -1;
        return;
    }
    for (const auto &o : td.indexes)
        if (o->name.compare(i.name, Qt::CaseInsensitive) == 0)
            raise(3284, QStringLiteral("Index '%1' already exists.").arg(i.name));
    td.indexes.push_back(index.data());
}

void Indexes::Delete(const QString &name)
{
    TableDefData &td = tdOf(owner_);
    if (td.stored) {
        dropIndex(*td.database(), td.name, name);
        td.loadedVersion = -1;
        return;
    }
    const auto n = std::erase_if(td.indexes, [&](const auto &i) { return i->name.compare(name, Qt::CaseInsensitive) == 0; });
    if (n == 0)
        raise(err::ItemNotFound);
}

// ---- TableDef and TableDefs --------------------------------------------------------------------

TableDef::TableDef() = default;
TableDef::TableDef(std::shared_ptr<TableDefData> d) : d_(std::move(d)) {}

QString TableDef::Name() const
{
    if (!d_)
        raise(err::ObjectInvalid);
    return d_->name;
}

Field TableDef::CreateField(const QString &name, int type, int size)
{
    if (!d_)
        raise(err::ObjectInvalid);
    // A type of 0 is let through unchecked, giving a field whose type is not set.
    if (type != 0)
        declOfType(type, size); // raises for a type the layer does not keep
    auto f = std::make_shared<FieldData>();
    f->name = name;
    f->type = type;
    // For text, a size of 20 stays 20, while 0 or a negative size becomes 50. For other types the
    // size argument is ignored.
    f->size = type == dbText ? (size > 0 ? size : 50) : typeByteSize(type);
    f->attributes = type == dbText ? dbVariableField : dbFixedField;
    return Field(f);
}

Index TableDef::CreateIndex(const QString &name)
{
    if (!d_)
        raise(err::ObjectInvalid);
    auto i = std::make_shared<IndexData>();
    i->name = name;
    // The index stands alone until Indexes::Append adds it, which needs at least one field in it.
    return Index(i);
}

dao::Fields TableDef::Fields() const
{
    if (!d_)
        raise(err::ObjectInvalid);
    return dao::Fields(std::static_pointer_cast<void>(d_), OfTableDef);
}

dao::Indexes TableDef::Indexes() const
{
    if (!d_)
        raise(err::ObjectInvalid);
    return dao::Indexes(d_);
}

Variant TableDef::RecordCount() const
{
    if (!d_)
        raise(err::ObjectInvalid);
    // A table that is still being made has no rows to count and nothing in the database to ask.
    if (!d_->stored)
        return 0;
    auto d = d_->database();
    // The rows are counted by a query on each call, so the number is current but costs more than
    // reading a property. A table name cannot be bound as a parameter, hence the quoting.
    Stmt s = prepare(d->db, QStringLiteral("SELECT count(*) FROM %1").arg(quoteName(d_->name)));
    // A count(*) without grouping gives exactly one row, so a single step is enough.
    step(d->db, s.get());
    return static_cast<long long>(sqlite3_column_int64(s.get(), 0));
}

TableDefs::TableDefs(std::shared_ptr<DatabaseData> owner) : owner_(std::move(owner)) {}

static DatabaseData &owner(const std::shared_ptr<DatabaseData> &d)
{
    if (!d || !d->db)
        raise(err::ObjectInvalid);
    return *d;
}

// Keeps one shared TableDefData for each table, under its name in lower case, so that looking up
// the same table twice gives handles to the same definition. The slot is a reference into the map,
// so filling it also fills the cache. A new entry holds only the name and the database; its fields
// and indexes come with load().
static TableDef storedTableDef(const std::shared_ptr<DatabaseData> &d, const QString &stored)
{
    auto &slot = d->tableDefs[stored.toLower()];
    if (!slot || slot->name.compare(stored, Qt::CaseInsensitive) != 0) {
        slot = std::make_shared<TableDefData>();
        slot->name = stored;
        slot->stored = true;
        slot->db = d;
    }
    return TableDef(slot);
}

int TableDefs::Count() const { return static_cast<int>(owner(owner_).allTables().size()); }

TableDef TableDefs::operator[](int index) const
{
    const QStringList &names = owner(owner_).allTables();
    if (index < 0 || index >= names.size())
        raise(err::ItemNotFound);
    return storedTableDef(owner_, names[index]);
}

TableDef TableDefs::operator[](const QString &name) const
{
    // findTable gives the name as the database spells it, or an empty string when there is no such
    // table; the definition is kept under that spelling, not the caller's.
    const QString stored = owner(owner_).findTable(name);
    if (stored.isEmpty())
        raise(err::ItemNotFound, QStringLiteral("Item not found in this collection: table '%1'.").arg(name));
    return storedTableDef(owner_, stored);
}

bool TableDefs::Contains(const QString &name) const { return !owner(owner_).findTable(name).isEmpty(); }

void TableDefs::Append(const TableDef &tdef)
{
    DatabaseData &d = owner(owner_);
    const auto &td = tdef.data();
    if (!td)
        raise(err::ObjectInvalid);
    // This tests whether this very definition was stored before, not whether its name is taken by
    // another table.
    if (td->stored)
        raise(err::ObjectExists, QStringLiteral("Table '%1' already exists.").arg(td->name));
    // The table is created first and the definition marked afterwards. If creation raises, the
    // definition and its fields stay editable and the cache is unchanged.
    createTable(d, *td);
    td->stored = true;
    td->db = owner_;
    td->loadedVersion = -1;
    for (auto &f : td->fields) {
        f->stored = true;
        f->table = td.get();
    }
    for (auto &i : td->indexes)
        i->stored = true;
    // The caller's own definition becomes the cached one, so later lookups by name share it with
    // the handle that was appended.
    d.tableDefs[td->name.toLower()] = td;
}

void TableDefs::Delete(const QString &name)
{
    DatabaseData &d = owner(owner_);
    d.requireWritable();
    const QString stored = d.findTable(name);
    if (stored.isEmpty())
        raise(err::ItemNotFound, QStringLiteral("Item not found in this collection: table '%1'.").arg(name));
    exec(d.db, QStringLiteral("DROP TABLE %1").arg(quoteName(stored)));
    // What is remembered about the table is dropped only once the table itself is gone. The keys
    // are in lower case, as in storedTableDef; a leftover entry would be handed out again if a
    // table of the same name were made later.
    d.tableDefs.remove(stored.toLower());
    d.reservations.remove(stored.toLower());
    d.schemaChanged();
}

void TableDefs::Refresh()
{
    DatabaseData &d = owner(owner_);
    d.schemaChanged();
    d.checkSchema();
}

} // namespace dao
