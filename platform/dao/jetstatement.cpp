// The Jet SQL parser, statements: SELECT, INSERT, UPDATE, DELETE, TRANSFORM and Jet's DDL.
#include "platform/dao/jetparser.h"
#include "platform/vb/error.h"

namespace dao::jet::ast {

// Reads one Jet SQL statement into a Statement tree that later stages print or run. parseStatement
// builds a Parser over the text, and statement() picks a reader by the first keyword; each reader
// consumes tokens in order and fills the Statement it is given. Queries, row changes, CREATE TABLE
// and added columns stay as structures, because their values and types must still be converted.
// Index creation and the DROP forms need no conversion, so they are written at once as finished
// SQL in st.sql with the kind Ready. ddlType maps Jet's many type names to one type code for
// columnDefinition, which CREATE TABLE and ALTER TABLE share.
bool ddlType(const QString &word, int &daoType, bool &counter, bool &blob)
{
    const QString t = word.toUpper();
    // Both flags are cleared before the name is looked up, so the caller gets defined values even
    // when the word is unknown and daoType stays untouched.
    counter = blob = false;
    auto is = [&](std::initializer_list<const char *> names) {
        for (const char *n : names)
            if (t == QLatin1String(n))
                return true;
        return false;
    };
    if (is({"BIT", "YESNO", "LOGICAL", "LOGICAL1", "BOOLEAN"}))
        daoType = 1;
    else if (is({"BYTE", "TINYINT", "INTEGER1"}))
        daoType = 2;
    else if (is({"SHORT", "SMALLINT", "INTEGER2"}))
        daoType = 3;
    else if (is({"LONG", "INT", "INTEGER", "INTEGER4"}))
        daoType = 4;
    else if (is({"CURRENCY", "MONEY"}))
        daoType = 5;
    else if (is({"SINGLE", "REAL", "FLOAT4", "IEEESINGLE"}))
        daoType = 6;
    else if (is({"DOUBLE", "FLOAT", "FLOAT8", "NUMBER", "IEEEDOUBLE", "NUMERIC"}))
        daoType = 7;
    else if (is({"DATETIME", "DATE", "TIME", "TIMESTAMP"}))
        daoType = 8;
    else if (is({"TEXT", "VARCHAR", "CHAR", "CHARACTER", "STRING", "ALPHANUMERIC", "NVARCHAR", "NCHAR"}))
        daoType = 10;
    else if (is({"MEMO", "LONGTEXT", "LONGCHAR", "NOTE", "NTEXT"}))
        daoType = 12;
    else if (is({"COUNTER", "AUTOINCREMENT", "IDENTITY"}))
        daoType = 4, counter = true;
    else if (is({"LONGBINARY", "OLEOBJECT", "GENERAL", "BINARY", "VARBINARY"}))
        daoType = 0, blob = true;
    else
        return false;
    return true;
}


void Parser::insertStatement(Statement &st)
{
    st.kind = StatementKind::Insert;
    expectKw("insert");
    expectKw("into");
    st.table = tableName();
    // An opening parenthesis can start either the column list or a query in parentheses, so the
    // token after it decides. INSERT INTO t (a, b) takes this branch, while INSERT INTO t (SELECT
    // ...) leaves the parenthesis for the query branch below.
    if (peekOp("(") && !peekKw("select", 1)) {
        next();
        // A column may be written with its table, as in t.a; only the last part is kept, since the
        // target table is already known.
        do
            st.columns << qualifiedName().last();
        while (acceptOp(","));
        expectOp(")");
    }
    // One VALUES list is read, so the statement inserts one row this way. The number of values is
    // not compared with the number of columns here.
    if (acceptKw("values")) {
        expectOp("(");
        st.values = exprList();
        expectOp(")");
    } else if (peekKw("select")) {
        st.select = selectStatement(false);
    } else if (peekOp("(") && peekKw("select", 1)) {
        next();
        st.select = selectStatement(false);
        expectOp(")");
    } else {
        fail(QStringLiteral("expected VALUES or SELECT"));
    }
}

void Parser::updateStatement(Statement &st)
{
    st.kind = StatementKind::Update;
    expectKw("update");
    st.table = tableName();
    // The join is tested right after the first table, so the user gets this message instead of a
    // complaint that SET is missing.
    if (peekKw("inner") || peekKw("left") || peekKw("right") || peekOp(","))
        fail(QStringLiteral("UPDATE of joined tables is not supported"));
    expectKw("set");
    do {
        const QStringList target = qualifiedName(); // SQLite takes the column without its table
        expectOp("=");
        // Assignments keep their written order as pairs of column name and expression. For SET t.a
        // = 1, b = a + 1 the pairs are a with 1, then b with a + 1.
        st.sets.emplace_back(target.last(), expr());
    } while (acceptOp(","));
    if (acceptKw("where"))
        st.where = expr();
}

void Parser::deleteStatement(Statement &st)
{
    st.kind = StatementKind::Delete;
    expectKw("delete");
    // DELETE *, DELETE t.* and DELETE t all name the one table of the FROM clause; Jet also
    // takes "DELETE t" alone.
    if (!acceptOp("*") && !peekKw("from")) {
        // The position is remembered because the name just ahead is ambiguous: it may repeat the
        // table of a FROM clause still to come, or be the only mention of the table.
        const size_t start = i_;
        qualifiedName();
        // In DELETE t.* FROM t the name before the star is read and dropped; the table is taken
        // from FROM below.
        if (acceptOp(".")) {
            expectOp("*");
        } else if (!peekKw("from")) {
            // No star and no FROM follow, as in DELETE t WHERE a = 1, so the parser goes back and
            // reads the same name again as a full table reference. That sets st.table, which makes
            // the next step skip FROM.
            i_ = start;
            st.table = tableName();
        }
    }
    if (!st.table) {
        expectKw("from");
        st.table = tableName();
    }
    if (peekKw("inner") || peekKw("left") || peekKw("right") || peekOp(","))
        fail(QStringLiteral("DELETE from joined tables is not supported"));
    if (acceptKw("where"))
        st.where = expr();
}

ColumnDefinition Parser::columnDefinition(const QString &stmt)
{
    ColumnDefinition c;
    c.name = name();
    // The type token is copied before the parser moves on, because its text and position are
    // needed later, once a size in parentheses has been passed.
    const Token typeTok = peek();
    if (typeTok.kind != Tok::Ident)
        fail(QStringLiteral("expected a column type in %1").arg(stmt));
    next();
    int size = 0;
    bool hasSize = false;
    if (acceptOp("(")) {
        if (peek().kind != Tok::Number)
            fail(QStringLiteral("expected a size"));
        // toInt clears hasSize when the number is not a whole number in int range, so VARCHAR(2.5)
        // and VARCHAR(0) are both refused.
        size = next().text.toInt(&hasSize);
        if (!hasSize || size <= 0)
            fail(QStringLiteral("expected a size"));
        // The scale is checked to be a number and then dropped; NUMERIC(10, 2) gives the same
        // column type as NUMERIC alone.
        if (acceptOp(",")) { // NUMERIC(p, s)
            if (peek().kind != Tok::Number)
                fail(QStringLiteral("expected a scale"));
            next();
        }
        expectOp(")");
    }
    bool blob = false;
    // The error points at the type word itself, not at the token the parser has reached by now.
    if (!ddlType(typeTok.text, c.type, c.counter, blob))
        syntaxError(src_, typeTok.pos, QStringLiteral("unknown column type '%1'").arg(typeTok.text));
    // A size counts for text columns only: VARCHAR(40) gives 40, TEXT gives 255, and the size in
    // LONG(4) is read but not stored.
    if (c.type == 10)
        c.size = hasSize ? size : 255;
    // Column attributes may come in any order, so the loop takes them one at a time. The first
    // token that starts none of them, normally a comma or the closing parenthesis, ends the
    // definition and is left for the caller.
    for (;;) {
        // Two tokens are checked before either is consumed, so a NOT that is not followed by NULL
        // stays unread.
        if (peekKw("not") && peekKw("null", 1)) {
            next();
            next();
            c.notNull = true;
        } else if (acceptKw("null")) {
        } else if (acceptKw("with")) { // WITH COMPRESSION: Jet's storage detail
            if (!acceptKw("compression") && !acceptKw("comp"))
                fail(QStringLiteral("expected COMPRESSION"));
        } else if (acceptKw("default")) {
            c.defaultValue = negExpr();
        } else if (peekKw("constraint") || peekKw("primary") || peekKw("unique") || peekKw("references")) {
            // The constraint name is optional, but once it is given a PRIMARY KEY, UNIQUE or
            // REFERENCES must follow it.
            if (acceptKw("constraint"))
                c.constraint = name();
            if (acceptKw("primary")) {
                expectKw("key");
                c.primaryKey = true;
            } else if (acceptKw("unique")) {
                c.unique = true;
            } else if (acceptKw("references")) {
                // The clause is built as finished SQL with a leading space, so the printer can
                // append it directly to the column text or to a constraint name. Without a column
                // in parentheses it refers to the primary key of the other table.
                QString r = QStringLiteral(" REFERENCES ") + quoteIdentifier(name());
                if (acceptOp("(")) {
                    r += QStringLiteral(" (") + quoteIdentifier(name()) + u')';
                    expectOp(")");
                }
                c.references = r;
            } else {
                fail(QStringLiteral("expected PRIMARY KEY, UNIQUE or REFERENCES"));
            }
        } else {
            if (blob)
                c.type = 0;
            return c;
        }
    }
}

void Parser::createStatement(Statement &st)
{
    expectKw("create");
    if (acceptKw("table")) {
        st.kind = StatementKind::CreateTable;
        st.name = name();
        expectOp("(");
        // Holds the name of the autonumber column once one has been read, and is empty until then.
        // It enforces one such column per table and lets a later PRIMARY KEY clause be checked
        // against it.
        QString counterColumn;
        do {
            // Table constraints and columns share one comma-separated list, and the leading
            // keyword tells them apart.
            if (peekKw("constraint") || peekKw("primary") || peekKw("unique") || peekKw("foreign")) {
                QString c;
                QString constraintName;
                if (acceptKw("constraint")) {
                    constraintName = name();
                    c = QStringLiteral("CONSTRAINT ") + quoteIdentifier(constraintName) + u' ';
                }
                // Reads a column list in parentheses. ASC and DESC are accepted after a name but
                // dropped, because the order has no meaning for the constraints built here.
                auto columns = [this] {
                    expectOp("(");
                    QStringList cols;
                    do {
                        cols << name();
                        if (!acceptKw("asc"))
                            acceptKw("desc");
                    } while (acceptOp(","));
                    expectOp(")");
                    return cols;
                };
                auto quoted = [](const QStringList &cols) {
                    QStringList q;
                    for (const QString &n : cols)
                        q << quoteIdentifier(n);
                    return q.join(QStringLiteral(", "));
                };
                if (acceptKw("primary")) {
                    expectKw("key");
                    const QStringList cols = columns();
                    // An autonumber column is later written with its own PRIMARY KEY, and SQLite
                    // refuses a second one. So in CREATE TABLE t (id COUNTER, PRIMARY KEY (id))
                    // the clause is checked and then left out, while PRIMARY KEY (id, b) fails.
                    if (!counterColumn.isEmpty()) {
                        // The autonumber column is the key already.
                        if (cols.size() != 1 || cols[0].compare(counterColumn, Qt::CaseInsensitive) != 0)
                            fail(QStringLiteral("a table with an autonumber column keys on that column only"));
                        // In this do-while loop, continue still evaluates the condition, so the
                        // comma after the clause is consumed as usual.
                        continue;
                    }
                    // The key is kept as names, not as SQL text, and createTable writes the
                    // clause. The other table constraints are stored ready-made.
                    st.primaryKey = cols;
                    st.primaryKeyConstraint = constraintName;
                } else if (acceptKw("unique")) {
                    st.tableConstraints << c + QStringLiteral("UNIQUE (") + quoted(columns()) + u')';
                } else if (acceptKw("foreign")) {
                    expectKw("key");
                    QString f = c + QStringLiteral("FOREIGN KEY (") + quoted(columns()) + u')';
                    expectKw("references");
                    f += QStringLiteral(" REFERENCES ") + quoteIdentifier(name());
                    // The referenced columns may be omitted; SQLite then uses the primary key of
                    // the referenced table.
                    if (peekOp("("))
                        f += QStringLiteral(" (") + quoted(columns()) + u')';
                    st.tableConstraints << f;
                } else {
                    fail(QStringLiteral("expected PRIMARY KEY, UNIQUE or FOREIGN KEY"));
                }
                continue;
            }
            ColumnDefinition def = columnDefinition(QStringLiteral("CREATE TABLE"));
            if (def.counter) {
                if (!counterColumn.isEmpty())
                    fail(QStringLiteral("a table has one autonumber column at most"));
                counterColumn = def.name;
            }
            st.definitions.push_back(def);
        } while (acceptOp(","));
        expectOp(")");
        return;
    }
    // What is not a table must be an index. UNIQUE is read before the INDEX check, so CREATE
    // UNIQUE TABLE fails with the message below.
    st.kind = StatementKind::Ready;
    bool unique = acceptKw("unique");
    if (!acceptKw("index"))
        fail(QStringLiteral("expected TABLE or INDEX"));
    const QString index = quoteIdentifier(name());
    expectKw("on");
    const QString table = quoteIdentifier(name());
    expectOp("(");
    QStringList cols;
    do {
        QString c = quoteIdentifier(name());
        if (acceptKw("desc"))
            c += QStringLiteral(" DESC");
        else
            acceptKw("asc");
        cols << c;
    } while (acceptOp(","));
    expectOp(")");
    // A primary index becomes a unique one, so CREATE INDEX i ON t (a) WITH PRIMARY produces
    // CREATE UNIQUE INDEX. The options have no commas between them and run to a semicolon or the
    // end of the text.
    if (acceptKw("with")) {
        do {
            if (acceptKw("primary"))
                unique = true;
            else if (acceptKw("disallow") || acceptKw("ignore"))
                expectKw("null");
            else
                fail(QStringLiteral("expected PRIMARY, DISALLOW NULL or IGNORE NULL"));
        } while (!atEnd() && !peekOp(";"));
    }
    st.sql = QStringLiteral("CREATE ") + (unique ? QStringLiteral("UNIQUE ") : QString()) + QStringLiteral("INDEX ") + index +
             QStringLiteral(" ON ") + table + QStringLiteral(" (") + cols.join(QStringLiteral(", ")) + u')';
}

void Parser::alterStatement(Statement &st)
{
    expectKw("alter");
    expectKw("table");
    st.name = name();
    if (acceptKw("add")) {
        // Constraints are refused before the optional word COLUMN is read, since their keywords
        // would otherwise be taken for a column name.
        if (peekKw("constraint") || peekKw("primary") || peekKw("unique") || peekKw("foreign"))
            fail(QStringLiteral("adding a constraint to a table is not supported; create an index"));
        acceptKw("column");
        ColumnDefinition def = columnDefinition(QStringLiteral("ALTER TABLE"));
        // SQLite's ALTER TABLE cannot add a primary key column, and an autonumber column is always
        // one here.
        if (def.counter)
            fail(QStringLiteral("an autonumber column cannot be added to a table"));
        // The definition stays a structure because its type and default are still to be turned
        // into SQL, unlike DROP COLUMN below, which needs only names.
        st.kind = StatementKind::AlterAdd;
        st.definitions.push_back(def);
        return;
    }
    if (acceptKw("drop")) {
        if (peekKw("constraint"))
            fail(QStringLiteral("dropping a constraint is not supported; drop the index"));
        acceptKw("column");
        st.kind = StatementKind::Ready;
        st.sql = QStringLiteral("ALTER TABLE ") + quoteIdentifier(st.name) + QStringLiteral(" DROP COLUMN ") + quoteIdentifier(name());
        return;
    }
    fail(QStringLiteral("expected ADD or DROP (changing a column is not supported)"));
}

void Parser::dropStatement(Statement &st)
{
    st.kind = StatementKind::Ready;
    expectKw("drop");
    if (acceptKw("table")) {
        st.sql = QStringLiteral("DROP TABLE ") + quoteIdentifier(name());
        return;
    }
    if (acceptKw("index")) {
        st.sql = QStringLiteral("DROP INDEX ") + quoteIdentifier(name());
        // SQLite finds an index by its own name, so the table after ON is read only to get past
        // it.
        if (acceptKw("on"))
            name();
        return;
    }
    fail(QStringLiteral("expected TABLE or INDEX"));
}

void Parser::transformStatement(Statement &st)
{
    st.kind = StatementKind::Transform;
    expectKw("transform");
    st.value = expr();
    if (acceptKw("as"))
        name(); // Jet names the pivot columns by their values; the alias names nothing
    st.select = std::make_shared<Select>();
    // The core is read alone rather than as a whole SELECT statement, because PIVOT follows the
    // ORDER BY and belongs to the crosstab.
    st.select->cores.push_back(selectCore(false));
    if (st.select->cores[0].groupBy.empty())
        fail(QStringLiteral("a crosstab needs GROUP BY"));
    st.select->orderBy = orderByClause();
    expectKw("pivot");
    st.pivot = expr();
    // "PIVOT x IN (...)" reads as an IN expression: its list is the column headings, fixed, one
    // column per value whether or not any row has it.
    if (st.pivot->k == K::InList && !st.pivot->negated) {
        st.pivotListed = true;
        // The first child is the tested expression and the rest are the list, so PIVOT q IN (1, 2)
        // gives the list 1, 2 and the pivot q. The list must be copied first, because the next
        // line replaces the node that holds it.
        st.pivotList.assign(st.pivot->a.begin() + 1, st.pivot->a.end());
        st.pivot = st.pivot->a[0];
        for (const NodeP &v : st.pivotList) {
            // The parser represents -1 as a negation around a number, so this form is admitted
            // beside the plain constants.
            const bool negative = v->k == K::Neg && v->a.size() == 1 && v->a[0]->k == K::Num;
            if (!negative && v->k != K::Num && v->k != K::Str && v->k != K::Date && v->k != K::Bool && v->k != K::Null)
                fail(QStringLiteral("the values of PIVOT ... IN must be constants"));
        }
    }
}

Statement Parser::statement()
{
    Statement st;
    const Token &first = peek();
    if (isKw(first, "select")) {
        st.kind = StatementKind::Select;
        st.select = selectStatement(true);
    } else if (isKw(first, "insert")) {
        insertStatement(st);
    } else if (isKw(first, "update")) {
        updateStatement(st);
    } else if (isKw(first, "delete")) {
        deleteStatement(st);
    } else if (isKw(first, "create")) {
        createStatement(st);
    } else if (isKw(first, "alter")) {
        alterStatement(st);
    } else if (isKw(first, "drop")) {
        dropStatement(st);
    } else if (isKw(first, "transform")) {
        transformStatement(st);
    } else {
        // The message quotes the text with runs of white space collapsed and cut to 60 characters,
        // so a long statement stays readable.
        vb::raise(kErrStatement,
                  QStringLiteral("Invalid SQL statement; expected 'DELETE', 'INSERT', 'PROCEDURE', 'SELECT', or 'UPDATE': '%1'.")
                      .arg(src_.simplified().left(60)));
    }
    finish();
    // Copied only after the whole text is parsed, so the statement carries what the parser holds
    // at the end.
    st.attachments = attachments;
    return st;
}

Statement parseStatement(const QString &jetSql)
{
    Parser p(jetSql);
    // Empty text gets its own message here; statement() would report it as an unknown keyword
    // followed by an empty quotation.
    if (p.atEnd())
        vb::raise(kErrStatement, QStringLiteral("Invalid SQL statement: the text is empty."));
    return p.statement();
}


} // namespace dao::jet::ast
