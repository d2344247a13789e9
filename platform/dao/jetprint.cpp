// Queries of the translator with their result types, and the entry points of jetsql.h. The
// writes and Jet DDL are printed in jetwrites.cpp, crosstabs in jetcrosstab.cpp.
#include "platform/dao/jetprinter.h"
#include "platform/dao/daoimpl.h"
#include <QRegularExpression>
#include <algorithm>
#include <functional>
#include <sqlite3.h>

namespace dao::jet {

namespace ast {

TableShape shapeOf(const Query &q) { return q.columns; }

// Prints one entry of FROM and, as it goes, adds each table it meets to the scope, left to right.
// Names can be resolved only against tables already added, so this runs before any expression of
// the same SELECT is compiled.
QString QueryPrinter::fromItem(const TableRef &t, Scope &sc)
{
    switch (t.kind) {
    case TableRef::Table: {
        ScopeTable st;
        st.name = t.name;
        st.alias = t.alias;
        const QString q = (t.schema.isEmpty() ? QString() : t.schema + u'.') + quoteIdentifier(t.name);
        // Once a table has an alias, SQL knows it by that alone; without one, its columns are
        // reached through the full name, schema included.
        st.qualifier = t.alias.isEmpty() ? q : quoteIdentifier(t.alias);
        // With no lookup the shape stays empty, and later steps treat the table's columns as
        // unknown.
        if (c_.lookup)
            st.shape = c_.lookup(t.name, t.file);
        // Marks a table whose rowid distinctRowGroups may group by; the Sub case does not set it.
        st.rowids = true;
        sc.tables.push_back(st);
        return q + (t.alias.isEmpty() ? QString() : QStringLiteral(" AS ") + quoteIdentifier(t.alias));
    }
    case TableRef::Sub: {
        // Compiled without an outer scope: a subquery in FROM cannot refer to the tables beside
        // it.
        const Query q = c_.select(*t.sub, nullptr);
        ScopeTable st;
        st.name = st.alias = t.alias;
        st.qualifier = quoteIdentifier(t.alias);
        if (q.known)
            st.shape = shapeOf(q);
        sc.tables.push_back(st);
        return u'(' + q.sql + u')' + (t.alias.isEmpty() ? QString() : QStringLiteral(" AS ") + quoteIdentifier(t.alias));
    }
    case TableRef::Join: {
        // Both sides enter the scope before ON is compiled, because the condition may name tables
        // of either. The join text is added as it is, so it has to bring its own spaces.
        QString s = fromItem(*t.left, sc);
        s += t.join + fromItem(*t.right, sc);
        s += QStringLiteral(" ON ") + c_.condition(*t.on, sc);
        return t.parens ? u'(' + s + u')' : s;
    }
    }
    return {};
}

// Compiles one SELECT part clause by clause into pieces that select and assemble put together
// later. FROM goes first, since it fills the scope that every other clause is resolved against.
CoreOut QueryPrinter::core(const Core &core, const Scope *outer)
{
    CoreOut out;
    out.scope.outer = outer;
    QStringList from;
    for (const TableRefP &t : core.from)
        from << fromItem(*t, out.scope);
    out.from = from.join(QStringLiteral(", "));
    for (const Item &it : core.items) {
        ItemOut io;
        if (it.expr->k == K::Star) {
            io.star = true;
            expandStar(*it.expr, out.scope, io);
            // One star of unknown width makes the positions of all columns after it uncertain, so
            // the whole part counts as unknown and its column list is incomplete.
            if (!io.known) {
                out.known = false;
            } else {
                for (size_t k = 0; k < io.columns.size(); ++k)
                    out.columns.push_back(ColumnType{io.names[static_cast<qsizetype>(k)], io.columns[k].type, io.columns[k].size});
            }
        } else {
            io.expr = c_.value(*it.expr, out.scope);
            io.alias = it.alias;
            // For example, "t.Total" without an alias is named Total, while "a + b" has no name.
            io.name = !it.alias.isEmpty() ? it.alias : (it.expr->k == K::Column ? it.expr->parts.last() : QString());
            out.columns.push_back(ColumnType{io.name, io.expr.type, io.expr.size}); // tNull until the UNION is merged
        }
        out.items.push_back(io);
    }
    if (core.where)
        out.where = c_.condition(*core.where, out.scope);
    QStringList group;
    for (const NodeP &g : core.groupBy)
        group << c_.value(*g, out.scope).sql;
    out.groupBy = group.join(QStringLiteral(", "));
    if (core.having)
        out.having = c_.condition(*core.having, out.scope);
    // DISTINCTROW is done through GROUP BY, so it applies only where the query has no grouping of
    // its own.
    if (core.distinctRow && core.groupBy.empty())
        out.groupBy = distinctRowGroups(core, out.scope);
    return out;
}

// Walks the select items, marks each table they refer to, and groups by the rowids of the marked
// ones. With Customers joined to Orders and only Customers' fields shown, the result is
// "Customers.rowid": one row per customer, however many orders match.
QString QueryPrinter::distinctRowGroups(const Core &core, const Scope &sc)
{
    const size_t n = sc.tables.size();
    if (n < 2)
        return {};
    std::vector<bool> shown(n, false);
    bool known = true;
    const std::function<void(const Node &)> visit = [&](const Node &x) {
        if (x.k == K::Func && x.aggregate)
            known = false;   // an aggregate makes one row of many: nothing to tell apart
        if (x.k == K::Column || x.k == K::Star) {
            const int t = tableOf(x, sc);
            // An unqualified star shows every table, which ends in no grouping below.
            if (t == -2) {
                shown.assign(n, true);
            } else if (t < 0) {
                // A reference that cannot be placed gives up the grouping altogether: grouping by
                // too few tables would lose rows.
                known = false;
            } else {
                shown[static_cast<size_t>(t)] = true;
            }
        }
        for (const NodeP &a : x.a)
            if (a)
                visit(*a);
    };
    for (const Item &it : core.items)
        visit(*it.expr);
    // When no item names a table at all, this test passes but the list of rowids stays empty,
    // which also means no grouping.
    if (!known || std::all_of(shown.begin(), shown.end(), [](bool b) { return b; }))
        return {};
    QStringList rowids;
    for (size_t i = 0; i < n; ++i) {
        if (!shown[i])
            continue;
        if (!sc.tables[i].rowids)
            return {};   // a subquery's rows have no identity to tell them apart
        rowids << sc.tables[i].qualifier + QStringLiteral(".rowid");
    }
    return rowids.join(QStringLiteral(", "));
}

int QueryPrinter::tableOf(const Node &x, const Scope &sc)
{
    const auto named = [&](const ScopeTable &t, const QString &q) {
        // An alias hides the table's own name here, as it does in SQL: "Orders AS o" answers to o
        // and not to Orders.
        return t.alias.compare(q, Qt::CaseInsensitive) == 0
               || (t.alias.isEmpty() && t.name.compare(q, Qt::CaseInsensitive) == 0);
    };
    if (x.k == K::Star && x.parts.isEmpty())
        return -2;
    if (x.k == K::Star || x.parts.size() == 2) {
        const QString &q = x.k == K::Star ? x.parts.last() : x.parts[0];
        for (size_t i = 0; i < sc.tables.size(); ++i)
            if (named(sc.tables[i], q))
                return static_cast<int>(i);
        return -1;
    }
    // What remains is a column without a qualifier; a name of three or more parts is not resolved.
    if (x.parts.size() != 1)
        return -1;
    int found = -1;
    for (size_t i = 0; i < sc.tables.size(); ++i) {
        const ScopeTable &t = sc.tables[i];
        // A table of unknown columns might also hold this name, so even a match found in an
        // earlier table could not be relied on.
        if (!t.shape)
            return -1;
        for (const ColumnType &c : *t.shape)
            if (c.name.compare(x.parts[0], Qt::CaseInsensitive) == 0) {
                // The name is in two tables, so it is ambiguous.
                if (found >= 0)
                    return -1;
                found = static_cast<int>(i);
                break;
            }
    }
    return found;
}

// Here col counts result columns, not items, because `want` is indexed by result column. In
// "SELECT a.*, x" with three columns in a, x is checked against want[3].
QStringList QueryPrinter::items(const CoreOut &c, const std::vector<int> *want)
{
    QStringList out;
    size_t col = 0;
    for (const ItemOut &io : c.items) {
        if (io.star) {
            // Without known columns a star cannot be expanded, so it is printed as written.
            if (!want || !io.known) {
                out << io.sql;
                col += io.columns.size();
                continue;
            }
            std::vector<Expr> converted;
            bool changed = false;
            for (size_t k = 0; k < io.columns.size(); ++k) {
                Expr e = io.columns[k];
                // Columns beyond the end of `want` are left unconverted.
                if (col + k < want->size())
                    e = c_.convert(e, (*want)[col + k], Mode::Assign);
                changed = changed || e.sql != io.columns[k].sql;
                converted.push_back(e);
            }
            // The star stays a star unless a conversion really changed the text of one of its
            // columns; then all of them are listed, since a star cannot be converted in part.
            if (!changed) {
                out << io.sql;
            } else {
                // A column converted keeps its name.
                for (size_t k = 0; k < converted.size(); ++k)
                    out << converted[k].sql + QStringLiteral(" AS ") + quoteIdentifier(io.names[static_cast<qsizetype>(k)]);
            }
            col += io.columns.size();
            continue;
        }
        Expr e = io.expr;
        if (want && col < want->size())
            e = c_.convert(e, (*want)[col], Mode::Assign);
        QString s = e.sql;
        // A converted column is an expression to SQLite and would lose its name, so the name it
        // had is given back as an alias. An item that never had a name gets none.
        if (!io.alias.isEmpty())
            s += QStringLiteral(" AS ") + quoteIdentifier(io.alias);
        else if (e.sql != io.expr.sql && !io.name.isEmpty())
            s += QStringLiteral(" AS ") + quoteIdentifier(io.name);
        out << s;
        ++col;
    }
    return out;
}

// Joins the clauses in the order SQL demands; an empty string means that the clause is absent.
QString QueryPrinter::assemble(bool distinct, const QStringList &items, const CoreOut &c)
{
    QString s = QStringLiteral("SELECT ") + (distinct ? QStringLiteral("DISTINCT ") : QString()) + items.join(QStringLiteral(", "));
    if (!c.from.isEmpty())
        s += QStringLiteral(" FROM ") + c.from;
    if (!c.where.isEmpty())
        s += QStringLiteral(" WHERE ") + c.where;
    if (!c.groupBy.isEmpty())
        s += QStringLiteral(" GROUP BY ") + c.groupBy;
    if (!c.having.isEmpty())
        s += QStringLiteral(" HAVING ") + c.having;
    return s;
}

// Sort terms are resolved in the scope of the first part, also for a UNION. The scope is copied so
// that the result columns can be added without changing the compiled part.
QString QueryPrinter::orderBy(const std::vector<OrderItem> &order, const CoreOut &first, const std::vector<ColumnType> &columns)
{
    if (order.empty())
        return {};
    Scope sc = first.scope;
    sc.resultColumns = &columns;
    QStringList items;
    for (const OrderItem &o : order) {
        // A number literal is printed bare below, because SQLite reads "ORDER BY 2" as the second
        // result column.
        const Expr e = c_.value(*o.expr, sc);
        QString item = e.sql;
        // A sort on computed text is case-blind in Jet, like one on a text column.
        if (!e.column && e.lit != Expr::NumLit && Compiler::mayBeText(e))
            item = Compiler::wrap(e, 11) + collation();
        // DESC has to follow the collation in SQLite's grammar.
        if (o.desc)
            item += QStringLiteral(" DESC");
        items << item;
    }
    return QStringLiteral(" ORDER BY ") + items.join(QStringLiteral(", "));
}

// Records the star both as text and as the list of columns it stands for, in FROM order. The list
// is what lets items convert single columns of a star.
void QueryPrinter::expandStar(const Node &star, const Scope &sc, ItemOut &io)
{
    QStringList q;
    for (const QString &p : star.parts)
        q << quoteIdentifier(p);
    io.sql = q.isEmpty() ? QStringLiteral("*") : q.join(u'.') + QStringLiteral(".*");
    bool any = false;
    for (const ScopeTable &t : sc.tables) {
        if (!star.parts.isEmpty() && t.alias.compare(star.parts.last(), Qt::CaseInsensitive) != 0 &&
            t.name.compare(star.parts.last(), Qt::CaseInsensitive) != 0)
            continue;
        any = true;
        if (!t.shape) {
            // Columns gathered from earlier tables stay in the item, but core does not use them
            // once it is marked unknown.
            io.known = false;
            return;
        }
        for (const ColumnType &c : *t.shape) {
            // Qualified by table, so that columns of the same name in two tables stay apart when
            // the star is listed out.
            Expr e = Compiler::plain(t.qualifier + u'.' + quoteIdentifier(c.name), c.type);
            e.size = c.size;
            e.column = true;
            io.columns.push_back(e);
            io.names << c.name;
        }
    }
    // A star that matches no table of the scope is unknown as well, not empty.
    io.known = any;
}

// Compiles all parts before printing any, because the common type of a UNION column depends on
// every part. Needs at least one part, as the first gives the column names, the sort scope and
// TOP.
Query Compiler::select(const Select &s, const Scope *outer, const std::vector<ColumnType> *targets)
{
    QueryPrinter qp(*this);
    std::vector<CoreOut> cores;
    for (const Core &c : s.cores)
        cores.push_back(qp.core(c, outer));
    Query q;
    q.known = true;
    // Parts of unequal width also count as unknown; the merging below indexes every part by the
    // columns of the first.
    for (const CoreOut &c : cores)
        q.known = q.known && c.known && c.columns.size() == cores[0].columns.size();
    q.columns = cores[0].columns;

    // What each column is converted to: the target columns of an INSERT, or the common type
    // of the parts of a UNION.
    std::vector<int> want;
    bool convertAll = false;
    // Targets win over merging: each part of a UNION in an INSERT is converted straight to the
    // target columns. If the query's columns are unknown, positions cannot be matched and nothing
    // is converted.
    if (targets) {
        for (const ColumnType &t : *targets)
            want.push_back(t.type);
        convertAll = q.known;
    } else if (cores.size() > 1 && q.known) {
        for (size_t i = 0; i < q.columns.size(); ++i) {
            int t = cores[0].columns[i].type;
            // Folded from left to right, so three parts give merge(merge(first, second), third).
            // The outcome is both the conversion target and the reported type.
            for (size_t k = 1; k < cores.size(); ++k)
                t = merge(t, cores[k].columns[i].type);
            want.push_back(t);
            q.columns[i].type = t;
        }
        convertAll = true;
    }
    QString sql;
    for (size_t i = 0; i < cores.size(); ++i) {
        // Entry i - 1 joins part i - 1 to part i, so three parts need two entries.
        if (i > 0)
            sql += s.unionAll[i - 1] ? QStringLiteral(" UNION ALL ") : QStringLiteral(" UNION ");
        std::vector<int> wanted = want;
        if (targets) // a column of unknown type takes the value as it is
            for (int &w : wanted)
                if (w == tUnknown)
                    w = tNull;
        sql += QueryPrinter::assemble(s.cores[i].distinct, qp.items(cores[i], convertAll ? &wanted : nullptr), cores[i]);
    }
    // tNull matters only while types are merged and items printed; a column that is still nothing
    // but Null afterwards is reported as unknown.
    for (ColumnType &c : q.columns)
        if (c.type == tNull)
            c.type = tUnknown;
    sql += qp.orderBy(s.orderBy, cores[0], q.columns);
    // SQLite takes LIMIT last, after ORDER BY. A negative top means there was no TOP, while TOP 0
    // prints "LIMIT 0".
    if (s.cores[0].top >= 0)
        sql += QStringLiteral(" LIMIT %1").arg(s.cores[0].top);
    q.sql = sql;
    return q;
}

} // namespace ast

// Leaves an ordinary word bare and quotes the rest: Total stays Total, while Order is a keyword
// and becomes "Order" in double quotes.
QString quoteIdentifier(const QString &name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (plain.match(name).hasMatch()) {
        const QByteArray utf8 = name.toUtf8();
        if (!sqlite3_keyword_check(utf8.constData(), static_cast<int>(utf8.size())))
            return name;
    }
    QString s = name;
    // A quote inside a quoted name is written twice, or it would end the name early.
    s.replace(u'"', QStringLiteral("\"\""));
    return u'"' + s + u'"';
}

// Reads the text between the '#' of a date literal: a date, a time, or both. `iso` is written only
// on success, so on false the caller's string is untouched.
bool parseDateLiteral(const QString &text, QString &iso)
{
    // Groups 1 to 3 are the date, 4 to 6 the time and 7 the AM or PM. Minutes are required, so "3
    // PM" does not match but "3:00 PM" does.
    static const QRegularExpression re(QStringLiteral(
        R"(^\s*(?:(\d{1,4})[-/.](\d{1,2})[-/.](\d{1,4}))?\s*(?:(\d{1,2}):(\d{1,2})(?::(\d{1,2}))?\s*([AaPp][Mm])?)?\s*$)"));
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch() || text.trimmed().isEmpty())
        return false;
    // Day zero of VB dates, kept when only a time is given: "14:30" becomes 14:30:00 on 30
    // December 1899.
    int y = 1899, mo = 12, d = 30;
    if (!m.captured(1).isEmpty()) {
        const QString a = m.captured(1), b = m.captured(2), c = m.captured(3);
        if (a.size() == 4) { // yyyy-mm-dd
            if (c.size() > 2)
                return false;
            y = a.toInt();
            mo = b.toInt();
            d = c.toInt();
        } else {
            // A year has one, two or four digits here, and a day or month at most two.
            if (c.size() == 3 || a.size() > 2)
                return false;
            y = c.toInt();
            // So 29 gives 2029 and 30 gives 1930; a single digit counts too, 5 giving 2005.
            if (c.size() <= 2)
                y += y < 30 ? 2000 : 1900; // VB's two-digit year window
            // Month first when that makes a date, else day first.
            if (QDate::isValid(y, a.toInt(), b.toInt())) {
                // "3/4/2020" is 4 March.
                mo = a.toInt();
                d = b.toInt();
            } else {
                // "25/12/2020" has no month 25, so it is 25 December.
                d = a.toInt();
                mo = b.toInt();
            }
        }
        // Covers the year-first form and the day-first fallback, neither of which has been checked
        // yet: "31/31/2020" fails here.
        if (!QDate::isValid(y, mo, d))
            return false;
    }
    int hh = 0, mi = 0, ss = 0;
    if (!m.captured(4).isEmpty()) {
        hh = m.captured(4).toInt();
        mi = m.captured(5).toInt();
        ss = m.captured(6).isEmpty() ? 0 : m.captured(6).toInt();
        const QString ampm = m.captured(7).toUpper();
        if (!ampm.isEmpty()) {
            // With AM or PM the hour runs from 1 to 12: 12 AM becomes 0, 12 PM stays 12 and 1 PM
            // becomes 13.
            if (hh < 1 || hh > 12)
                return false;
            if (ampm == u"AM" && hh == 12)
                hh = 0;
            else if (ampm == u"PM" && hh != 12)
                hh += 12;
        }
        if (hh > 23 || mi > 59 || ss > 59)
            return false;
    } else if (m.captured(1).isEmpty()) {
        return false;
    }
    iso = vb::Date::fromYMDHMS(y, mo, d, hh, mi, ss).toIsoString();
    return true;
}

Translated translate(const QString &jetSql, const SchemaLookup &lookup)
{
    using namespace ast;
    const Statement st = parseStatement(jetSql);
    Compiler c;
    // Set before anything is compiled, since fromItem asks it for the columns of each table.
    c.lookup = lookup;
    Translated t;
    switch (st.kind) {
    case StatementKind::Select: {
        const Query q = c.select(*st.select, nullptr);
        t.sql = q.sql;
        // The printed SQL has no INTO; the table's name is handed over separately, for the caller
        // to act on.
        t.selectIntoTable = st.select->cores[0].into;
        // Left unset when the columns are not known, so that a partial list is not taken for the
        // whole.
        if (q.known)
            t.columns = q.columns;
        break;
    }
    case StatementKind::Insert: t.sql = insertStatement(c, st); break;
    case StatementKind::Update: t.sql = updateStatement(c, st); break;
    case StatementKind::Delete: t.sql = deleteStatement(c, st); break;
    case StatementKind::CreateTable: t.sql = createTable(c, st); break;
    case StatementKind::AlterAdd:
        // SQLite adds one column per ALTER TABLE, and one definition is used here.
        t.sql = QStringLiteral("ALTER TABLE ") + quoteIdentifier(st.name) + QStringLiteral(" ADD COLUMN ") +
                columnDefinition(c, st.definitions[0], false);
        break;
    // The parser has already produced the final SQL, so nothing is compiled.
    case StatementKind::Ready: t.sql = st.sql; break;
    case StatementKind::Transform: t = transform(c, st); break;
    }
    // Comes after the switch because the Transform case replaces the whole of t.
    t.attachments = st.attachments;
    return t;
}

// Compiles a bare condition against a single table that has columns but no name or qualifier. No
// lookup is set, so tables in a subquery of the criteria have unknown columns.
QString translateCriteria(const QString &criteria, const TableShape &columns, int paramsBefore)
{
    using namespace ast;
    const NodeP e = parseCriteria(criteria, paramsBefore);
    Compiler c;
    Scope sc;
    ScopeTable t;
    t.shape = columns;
    sc.tables.push_back(t);
    return c.condition(*e, sc);
}

} // namespace dao::jet
