// The Jet SQL parser: text to tokens to the tree of jetast.h. It knows no types; the printers
// give them.
#include "platform/dao/jetast.h"
#include "platform/vb/error.h"
#include <QSet>

namespace dao::jet::ast {

void syntaxError(const QString &src, int pos, const QString &what)
{
    QString near = src.mid(pos, 40).simplified();
    if (near.isEmpty())
        near = QStringLiteral("end of text");
    vb::raise(kErrSyntax, QStringLiteral("Syntax error in query expression: %1 at '%2'.").arg(what, near));
}

void typeMismatch() { vb::raise(kErrTypeMismatch, QStringLiteral("Data type mismatch in criteria expression.")); }

NodeP mk(K k, QString text, std::vector<NodeP> a)
{
    auto n = std::make_shared<Node>();
    n->k = k;
    n->text = std::move(text);
    n->a = std::move(a);
    return n;
}

bool ddlType(const QString &word, int &daoType, bool &counter, bool &blob)
{
    const QString t = word.toUpper();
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

namespace {

// ---------------------------------------------------------------------------------------------
// Tokens

enum class Tok { End, Ident, Name, String, Date, Number, Param, Op };

struct Token {
    Tok kind = Tok::End;
    QString text; // Ident: as written; Name: inside the brackets; String: the value; Date: inside '#'
    int pos = 0;
};

bool isIdentStart(QChar c) { return c.isLetter() || c == u'_'; }
bool isIdentPart(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

std::vector<Token> tokenize(const QString &s)
{
    std::vector<Token> out;
    int i = 0;
    const int n = static_cast<int>(s.size());
    while (i < n) {
        const QChar c = s[i];
        if (c.isSpace()) {
            ++i;
            continue;
        }
        Token t;
        t.pos = i;
        if (c == u'\'' || c == u'"') {
            // Jet takes both quotes as string quotes; a doubled quote stands for itself.
            int j = i + 1;
            QString v;
            for (;;) {
                if (j >= n)
                    syntaxError(s, i, QStringLiteral("string without its closing quote"));
                if (s[j] == c) {
                    if (j + 1 < n && s[j + 1] == c) {
                        v += c;
                        j += 2;
                        continue;
                    }
                    break;
                }
                v += s[j++];
            }
            t.kind = Tok::String;
            t.text = v;
            i = j + 1;
        } else if (c == u'#') {
            const int j = static_cast<int>(s.indexOf(u'#', i + 1));
            if (j < 0)
                syntaxError(s, i, QStringLiteral("date without its closing '#'"));
            t.kind = Tok::Date;
            t.text = s.mid(i + 1, j - i - 1);
            i = j + 1;
        } else if (c == u'[') {
            const int j = static_cast<int>(s.indexOf(u']', i + 1));
            if (j < 0)
                syntaxError(s, i, QStringLiteral("name without its closing ']'"));
            t.kind = Tok::Name;
            t.text = s.mid(i + 1, j - i - 1);
            if (t.text.trimmed().isEmpty())
                syntaxError(s, i, QStringLiteral("empty name"));
            i = j + 1;
        } else if (c.isDigit() || (c == u'.' && i + 1 < n && s[i + 1].isDigit())) {
            int j = i;
            while (j < n && s[j].isDigit())
                ++j;
            if (j < n && s[j] == u'.') {
                ++j;
                while (j < n && s[j].isDigit())
                    ++j;
            }
            if (j < n && (s[j] == u'e' || s[j] == u'E')) {
                int k = j + 1;
                if (k < n && (s[k] == u'+' || s[k] == u'-'))
                    ++k;
                if (k < n && s[k].isDigit()) {
                    while (k < n && s[k].isDigit())
                        ++k;
                    j = k;
                }
            }
            if (j < n && isIdentStart(s[j]))
                syntaxError(s, i, QStringLiteral("malformed number"));
            t.kind = Tok::Number;
            t.text = s.mid(i, j - i);
            i = j;
        } else if (isIdentStart(c)) {
            int j = i + 1;
            while (j < n && isIdentPart(s[j]))
                ++j;
            if (j < n && s[j] == u'$') // Left$, Mid$, ... : VB's string-typed function names
                ++j;
            t.kind = Tok::Ident;
            t.text = s.mid(i, j - i);
            i = j;
        } else if (c == u'?') {
            t.kind = Tok::Param;
            t.text = QStringLiteral("?");
            ++i;
        } else {
            static const QString two[] = {QStringLiteral("<>"), QStringLiteral("<="), QStringLiteral(">=")};
            t.kind = Tok::Op;
            for (const QString &op : two)
                if (s.mid(i, 2) == op)
                    t.text = op;
            if (t.text.isEmpty()) {
                if (!QStringLiteral("(),.;+-*/\\&=<>^").contains(c))
                    syntaxError(s, i, QStringLiteral("unexpected character"));
                t.text = c;
            }
            i += static_cast<int>(t.text.size());
        }
        out.push_back(t);
    }
    Token end;
    end.pos = n;
    out.push_back(end);
    return out;
}

// Words that end an expression or a name list; never taken as an alias or a column.
bool isClauseWord(const QString &w)
{
    static const QSet<QString> words = {
        QStringLiteral("select"), QStringLiteral("from"), QStringLiteral("where"), QStringLiteral("group"),
        QStringLiteral("having"), QStringLiteral("order"), QStringLiteral("union"), QStringLiteral("inner"),
        QStringLiteral("left"), QStringLiteral("right"), QStringLiteral("outer"), QStringLiteral("join"),
        QStringLiteral("on"), QStringLiteral("as"), QStringLiteral("in"), QStringLiteral("into"),
        QStringLiteral("values"), QStringLiteral("set"), QStringLiteral("and"), QStringLiteral("or"),
        QStringLiteral("not"), QStringLiteral("by"), QStringLiteral("pivot"), QStringLiteral("transform"),
        QStringLiteral("with"), QStringLiteral("like"), QStringLiteral("between"), QStringLiteral("is"),
        QStringLiteral("mod"), QStringLiteral("xor"), QStringLiteral("eqv"), QStringLiteral("imp"),
        QStringLiteral("asc"), QStringLiteral("desc"), QStringLiteral("distinct"), QStringLiteral("distinctrow"),
        QStringLiteral("top"), QStringLiteral("all"),
    };
    return words.contains(w.toLower());
}

// ---------------------------------------------------------------------------------------------
// Parser

class Parser {
public:
    explicit Parser(const QString &src) : src_(src), t_(tokenize(src)) {}

    QList<QPair<QString, QString>> attachments;

    // --- token helpers
    const Token &peek(int k = 0) const
    {
        const size_t j = std::min(i_ + static_cast<size_t>(k), t_.size() - 1);
        return t_[j];
    }
    const Token &next() { return t_[i_ < t_.size() - 1 ? i_++ : i_]; }
    bool atEnd() const { return peek().kind == Tok::End; }
    static bool isKw(const Token &t, const char *w)
    {
        return t.kind == Tok::Ident && t.text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
    }
    bool peekKw(const char *w, int k = 0) const { return isKw(peek(k), w); }
    bool acceptKw(const char *w)
    {
        if (!peekKw(w))
            return false;
        next();
        return true;
    }
    void expectKw(const char *w)
    {
        if (!acceptKw(w))
            fail(QStringLiteral("expected %1").arg(QString::fromLatin1(w).toUpper()));
    }
    bool peekOp(const char *op, int k = 0) const { return peek(k).kind == Tok::Op && peek(k).text == QLatin1String(op); }
    bool acceptOp(const char *op)
    {
        if (!peekOp(op))
            return false;
        next();
        return true;
    }
    void expectOp(const char *op)
    {
        if (!acceptOp(op))
            fail(QStringLiteral("expected '%1'").arg(QLatin1String(op)));
    }
    [[noreturn]] void fail(const QString &what) const { syntaxError(src_, peek().pos, what); }

    void finish()
    {
        acceptOp(";");
        if (!atEnd())
            fail(QStringLiteral("characters found after the end of the statement"));
    }

    // --- names
    bool peekName() const
    {
        const Token &t = peek();
        return t.kind == Tok::Name || (t.kind == Tok::Ident && !isClauseWord(t.text));
    }
    QString name()
    {
        const Token &t = peek();
        if (t.kind == Tok::Name || (t.kind == Tok::Ident && !isClauseWord(t.text))) {
            next();
            return t.text;
        }
        fail(QStringLiteral("expected a name"));
    }
    // A possibly qualified name ("t.col" or "[t].[col]"); returns the parts.
    QStringList qualifiedName()
    {
        QStringList parts{name()};
        while (peekOp(".") && (peek(1).kind == Tok::Name || peek(1).kind == Tok::Ident)) {
            next();
            parts << name();
        }
        return parts;
    }

    // --- expressions (Jet precedence, loosest first)
    NodeP expr()
    {
        NodeP l = andExpr();
        for (;;) {
            if (acceptKw("or"))
                l = mk(K::Or, {}, {l, andExpr()});
            else if (peekKw("xor") || peekKw("eqv") || peekKw("imp"))
                fail(QStringLiteral("the operator is not supported"));
            else
                return l;
        }
    }
    NodeP andExpr()
    {
        NodeP l = notExpr();
        while (acceptKw("and"))
            l = mk(K::And, {}, {l, notExpr()});
        return l;
    }
    NodeP notExpr()
    {
        if (acceptKw("not"))
            return mk(K::Not, {}, {notExpr()});
        return cmpExpr();
    }
    NodeP cmpExpr()
    {
        NodeP l = catExpr();
        for (;;) {
            const Token &t = peek();
            if (t.kind == Tok::Op && (t.text == u"=" || t.text == u"<>" || t.text == u"<" || t.text == u">" ||
                                      t.text == u"<=" || t.text == u">=")) {
                const QString op = next().text;
                l = mk(K::Cmp, op, {l, catExpr()});
                continue;
            }
            bool negated = false;
            if (peekKw("not") && (peekKw("like", 1) || peekKw("in", 1) || peekKw("between", 1))) {
                next();
                negated = true;
            }
            if (acceptKw("like")) {
                l = mk(K::Like, {}, {l, catExpr()});
            } else if (acceptKw("between")) {
                NodeP lo = catExpr();
                expectKw("and");
                l = mk(K::Between, {}, {l, lo, catExpr()});
            } else if (acceptKw("in")) {
                expectOp("(");
                if (peekKw("select")) {
                    auto sub = selectStatement(false);
                    expectOp(")");
                    l = mk(K::InSelect, {}, {l});
                    l->sub = sub;
                } else {
                    std::vector<NodeP> items{l};
                    do
                        items.push_back(expr());
                    while (acceptOp(","));
                    expectOp(")");
                    l = mk(K::InList, {}, std::move(items));
                }
            } else if (!negated && acceptKw("is")) {
                const bool isNot = acceptKw("not");
                expectKw("null");
                l = mk(K::IsNull, {}, {l});
                l->negated = isNot;
                continue;
            } else {
                return l;
            }
            l->negated = negated;
        }
    }
    NodeP catExpr()
    {
        NodeP l = addExpr();
        if (!peekOp("&"))
            return l;
        std::vector<NodeP> parts{l};
        while (acceptOp("&"))
            parts.push_back(addExpr());
        return mk(K::Concat, {}, std::move(parts));
    }
    NodeP addExpr()
    {
        NodeP l = modExpr();
        for (;;) {
            if (acceptOp("+"))
                l = mk(K::Bin, QStringLiteral("+"), {l, modExpr()});
            else if (acceptOp("-"))
                l = mk(K::Bin, QStringLiteral("-"), {l, modExpr()});
            else
                return l;
        }
    }
    NodeP modExpr()
    {
        NodeP l = idivExpr();
        while (acceptKw("mod"))
            l = mk(K::Bin, QStringLiteral("mod"), {l, idivExpr()});
        return l;
    }
    NodeP idivExpr()
    {
        NodeP l = mulExpr();
        while (acceptOp("\\"))
            l = mk(K::Bin, QStringLiteral("\\"), {l, mulExpr()});
        return l;
    }
    NodeP mulExpr()
    {
        NodeP l = negExpr();
        for (;;) {
            if (acceptOp("*"))
                l = mk(K::Bin, QStringLiteral("*"), {l, negExpr()});
            else if (acceptOp("/"))
                l = mk(K::Bin, QStringLiteral("/"), {l, negExpr()});
            else
                return l;
        }
    }
    NodeP negExpr()
    {
        if (acceptOp("-"))
            return mk(K::Neg, {}, {negExpr()});
        if (acceptOp("+"))
            return negExpr();
        return powExpr();
    }
    NodeP powExpr()
    {
        NodeP l = primary();
        while (acceptOp("^")) {
            NodeP r = acceptOp("-") ? mk(K::Neg, {}, {primary()}) : primary();
            l = mk(K::Bin, QStringLiteral("^"), {l, r});
        }
        return l;
    }

    NodeP primary()
    {
        const Token t = peek();
        switch (t.kind) {
        case Tok::Number:
            next();
            return mk(K::Num, t.text);
        case Tok::String:
            next();
            return mk(K::Str, t.text);
        case Tok::Date: {
            QString iso;
            if (!parseDateLiteral(t.text, iso))
                fail(QStringLiteral("invalid date"));
            next();
            return mk(K::Date, iso);
        }
        case Tok::Param: {
            next();
            NodeP p = mk(K::Param);
            p->param = ++params_;
            return p;
        }
        case Tok::Op:
            if (t.text == u"(") {
                next();
                if (peekKw("select")) {
                    auto sub = selectStatement(false);
                    expectOp(")");
                    NodeP n = mk(K::Subquery);
                    n->sub = sub;
                    return n;
                }
                NodeP e = expr();
                expectOp(")");
                return e;
            }
            if (t.text == u"*") {
                next();
                return mk(K::Star);
            }
            fail(QStringLiteral("expected an expression"));
        case Tok::Name:
            return columnRef();
        case Tok::Ident: {
            const QString w = t.text.toLower();
            if (w == u"true" || w == u"yes") {
                next();
                return mk(K::Bool, QStringLiteral("-1"));
            }
            if (w == u"false" || w == u"no") {
                next();
                return mk(K::Bool, QStringLiteral("0"));
            }
            if (w == u"null") {
                next();
                return mk(K::Null);
            }
            if (w == u"exists" && peekOp("(", 1)) {
                next();
                next();
                auto sub = selectStatement(false);
                expectOp(")");
                NodeP n = mk(K::Exists);
                n->sub = sub;
                return n;
            }
            if (peekOp("(", 1))
                return functionCall();
            if (isClauseWord(w))
                fail(QStringLiteral("expected an expression"));
            return columnRef();
        }
        case Tok::End:
            fail(QStringLiteral("expression ends too early"));
        }
        fail(QStringLiteral("expected an expression"));
    }

    NodeP columnRef()
    {
        QStringList parts{name()};
        while (peekOp(".")) {
            next();
            if (acceptOp("*")) {
                NodeP s = mk(K::Star);
                s->parts = parts;
                return s;
            }
            if (peek().kind != Tok::Name && peek().kind != Tok::Ident)
                fail(QStringLiteral("expected a name after '.'"));
            parts << name();
        }
        NodeP c = mk(K::Column);
        c->parts = parts;
        return c;
    }

    NodeP functionCall()
    {
        const Token nameTok = next();
        QString key = nameTok.text.toLower();
        if (key.endsWith(u'$'))
            key.chop(1);
        expectOp("(");
        std::vector<NodeP> args;
        if (!peekOp(")")) {
            do {
                if (key == u"count" && peekOp("*")) {
                    next();
                    args.push_back(mk(K::Star));
                } else {
                    args.push_back(expr());
                }
            } while (acceptOp(","));
        }
        expectOp(")");
        const FuncInfo *f = findFunction(key);
        if (!f)
            vb::raise(kErrUndefinedFunction, QStringLiteral("Undefined function '%1' in expression.").arg(nameTok.text));
        const int n = static_cast<int>(args.size());
        if (n < f->minArgs || n > f->maxArgs)
            syntaxError(src_, nameTok.pos, QStringLiteral("wrong number of arguments to %1").arg(nameTok.text));
        switch (f->kind) {
        case Fn::IIf:
            return mk(K::IIf, {}, std::move(args));
        case Fn::IsNull:
            return mk(K::IsNull, {}, std::move(args));
        case Fn::Nz:
            return mk(K::Nz, {}, std::move(args));
        case Fn::Aggregate: {
            NodeP a = mk(K::Func, key, std::move(args));
            a->aggregate = true;
            return a;
        }
        case Fn::Plain:
            break;
        }
        if (args.size() == 1 && args[0]->k == K::Star)
            syntaxError(src_, nameTok.pos, QStringLiteral("'*' is no argument of %1").arg(nameTok.text));
        return mk(K::Func, key, std::move(args));
    }

    // --- tables
    QString attach(const QString &path)
    {
        for (const auto &a : attachments)
            if (a.second == path)
                return a.first;
        const QString alias = QStringLiteral("jetin%1").arg(attachments.size() + 1);
        attachments.append({alias, path});
        return alias;
    }

    // A table with an optional alias and an optional "IN 'file'" (before or after the alias).
    TableRefP tableName()
    {
        const QStringList parts = qualifiedName();
        if (parts.size() != 1)
            fail(QStringLiteral("expected a table name"));
        auto t = std::make_shared<TableRef>();
        t->name = parts[0];
        inFile(*t);
        t->alias = alias();
        if (t->file.isEmpty())
            inFile(*t);
        return t;
    }

    void inFile(TableRef &t)
    {
        if (!peekKw("in") || peek(1).kind != Tok::String)
            return;
        next();
        const QString path = next().text;
        if (path.trimmed().isEmpty())
            fail(QStringLiteral("empty database path"));
        if (peek().kind == Tok::String)
            fail(QStringLiteral("connect strings of other database formats are not supported"));
        t.file = path;
        t.schema = attach(path);
    }

    QString alias()
    {
        if (acceptKw("as"))
            return name();
        if (peekName())
            return name();
        return {};
    }

    TableRefP tablePrimary()
    {
        if (acceptOp("(")) {
            if (peekKw("select")) {
                auto t = std::make_shared<TableRef>();
                t->kind = TableRef::Sub;
                t->sub = selectStatement(false);
                expectOp(")");
                t->alias = alias();
                return t;
            }
            TableRefP inner = joinedTables();
            expectOp(")");
            inner->parens = true;
            return inner;
        }
        return tableName();
    }

    TableRefP joinedTables()
    {
        TableRefP s = tablePrimary();
        for (;;) {
            QString kind;
            if (peekKw("inner") && peekKw("join", 1)) {
                next();
                kind = QStringLiteral(" INNER JOIN ");
            } else if (peekKw("left") || peekKw("right")) {
                kind = peekKw("left") ? QStringLiteral(" LEFT JOIN ") : QStringLiteral(" RIGHT JOIN ");
                next();
                acceptKw("outer");
                if (!peekKw("join"))
                    fail(QStringLiteral("expected JOIN"));
            } else if (peekKw("join")) {
                fail(QStringLiteral("a join needs INNER, LEFT or RIGHT"));
            } else {
                return s;
            }
            expectKw("join");
            auto j = std::make_shared<TableRef>();
            j->kind = TableRef::Join;
            j->join = kind;
            j->left = s;
            j->right = tablePrimary();
            expectKw("on");
            j->on = expr();
            s = j;
        }
    }

    std::vector<NodeP> exprList()
    {
        std::vector<NodeP> items;
        do
            items.push_back(expr());
        while (acceptOp(","));
        return items;
    }

    // --- SELECT
    Core selectCore(bool allowInto)
    {
        Core p;
        expectKw("select");
        if (acceptKw("distinct") || acceptKw("distinctrow"))
            p.distinct = true;
        else
            acceptKw("all");
        if (acceptKw("top")) {
            if (peek().kind != Tok::Number)
                fail(QStringLiteral("TOP needs a whole number"));
            bool ok = false;
            p.top = next().text.toInt(&ok);
            if (!ok || p.top < 0)
                fail(QStringLiteral("TOP needs a whole number"));
            if (peekKw("percent"))
                fail(QStringLiteral("TOP ... PERCENT is not supported"));
        }
        do {
            Item item;
            if (acceptOp("*")) {
                item.expr = mk(K::Star);
            } else {
                item.expr = expr();
                if (acceptKw("as"))
                    item.alias = name();
            }
            p.items.push_back(item);
        } while (acceptOp(","));
        if (peekKw("into")) {
            if (!allowInto)
                fail(QStringLiteral("INTO is not allowed here"));
            next();
            const QStringList parts = qualifiedName();
            if (parts.size() != 1)
                fail(QStringLiteral("expected a table name"));
            if (peekKw("in"))
                fail(QStringLiteral("SELECT ... INTO another database is not supported"));
            p.into = parts[0];
        }
        if (acceptKw("from")) {
            p.from.push_back(joinedTables());
            while (acceptOp(","))
                p.from.push_back(joinedTables());
        }
        if (acceptKw("where"))
            p.where = expr();
        if (peekKw("group")) {
            next();
            expectKw("by");
            p.groupBy = exprList();
        }
        if (acceptKw("having"))
            p.having = expr();
        return p;
    }

    std::vector<OrderItem> orderByClause()
    {
        std::vector<OrderItem> items;
        if (!peekKw("order"))
            return items;
        next();
        expectKw("by");
        do {
            OrderItem o;
            o.expr = expr();
            if (acceptKw("desc"))
                o.desc = true;
            else
                acceptKw("asc");
            items.push_back(o);
        } while (acceptOp(","));
        return items;
    }

    // A whole SELECT with UNIONs and ORDER BY; INTO only in the first part.
    std::shared_ptr<Select> selectStatement(bool allowInto)
    {
        auto s = std::make_shared<Select>();
        s->cores.push_back(selectCore(allowInto));
        while (peekKw("union")) {
            next();
            s->unionAll.push_back(acceptKw("all"));
            s->cores.push_back(selectCore(false));
        }
        s->orderBy = orderByClause();
        return s;
    }

    // --- statements
    Statement statement();
    void insertStatement(Statement &st);
    void updateStatement(Statement &st);
    void deleteStatement(Statement &st);
    void createStatement(Statement &st);
    void alterStatement(Statement &st);
    void dropStatement(Statement &st);
    void transformStatement(Statement &st);
    ColumnDefinition columnDefinition(const QString &stmt);

    const QString &source() const { return src_; }

private:
    QString src_;
    std::vector<Token> t_;
    size_t i_ = 0;
    int params_ = 0;
};

void Parser::insertStatement(Statement &st)
{
    st.kind = StatementKind::Insert;
    expectKw("insert");
    expectKw("into");
    st.table = tableName();
    if (peekOp("(") && !peekKw("select", 1)) {
        next();
        do
            st.columns << qualifiedName().last();
        while (acceptOp(","));
        expectOp(")");
    }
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
    if (peekKw("inner") || peekKw("left") || peekKw("right") || peekOp(","))
        fail(QStringLiteral("UPDATE of joined tables is not supported"));
    expectKw("set");
    do {
        const QStringList target = qualifiedName(); // SQLite takes the column without its table
        expectOp("=");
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
        const size_t start = i_;
        qualifiedName();
        if (acceptOp(".")) {
            expectOp("*");
        } else if (!peekKw("from")) {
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
    const Token typeTok = peek();
    if (typeTok.kind != Tok::Ident)
        fail(QStringLiteral("expected a column type in %1").arg(stmt));
    next();
    int size = 0;
    bool hasSize = false;
    if (acceptOp("(")) {
        if (peek().kind != Tok::Number)
            fail(QStringLiteral("expected a size"));
        size = next().text.toInt(&hasSize);
        if (!hasSize || size <= 0)
            fail(QStringLiteral("expected a size"));
        if (acceptOp(",")) { // NUMERIC(p, s)
            if (peek().kind != Tok::Number)
                fail(QStringLiteral("expected a scale"));
            next();
        }
        expectOp(")");
    }
    bool blob = false;
    if (!ddlType(typeTok.text, c.type, c.counter, blob))
        syntaxError(src_, typeTok.pos, QStringLiteral("unknown column type '%1'").arg(typeTok.text));
    if (c.type == 10)
        c.size = hasSize ? size : 255;
    for (;;) {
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
            if (acceptKw("constraint"))
                c.constraint = name();
            if (acceptKw("primary")) {
                expectKw("key");
                c.primaryKey = true;
            } else if (acceptKw("unique")) {
                c.unique = true;
            } else if (acceptKw("references")) {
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
        QString counterColumn;
        do {
            if (peekKw("constraint") || peekKw("primary") || peekKw("unique") || peekKw("foreign")) {
                QString c;
                QString constraintName;
                if (acceptKw("constraint")) {
                    constraintName = name();
                    c = QStringLiteral("CONSTRAINT ") + quoteIdentifier(constraintName) + u' ';
                }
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
                    if (!counterColumn.isEmpty()) {
                        // The autonumber column is the key already.
                        if (cols.size() != 1 || cols[0].compare(counterColumn, Qt::CaseInsensitive) != 0)
                            fail(QStringLiteral("a table with an autonumber column keys on that column only"));
                        continue;
                    }
                    st.primaryKey = cols;
                    st.primaryKeyConstraint = constraintName;
                } else if (acceptKw("unique")) {
                    st.tableConstraints << c + QStringLiteral("UNIQUE (") + quoted(columns()) + u')';
                } else if (acceptKw("foreign")) {
                    expectKw("key");
                    QString f = c + QStringLiteral("FOREIGN KEY (") + quoted(columns()) + u')';
                    expectKw("references");
                    f += QStringLiteral(" REFERENCES ") + quoteIdentifier(name());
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
        if (peekKw("constraint") || peekKw("primary") || peekKw("unique") || peekKw("foreign"))
            fail(QStringLiteral("adding a constraint to a table is not supported; create an index"));
        acceptKw("column");
        ColumnDefinition def = columnDefinition(QStringLiteral("ALTER TABLE"));
        if (def.counter)
            fail(QStringLiteral("an autonumber column cannot be added to a table"));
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
    st.select->cores.push_back(selectCore(false));
    if (st.select->cores[0].groupBy.empty())
        fail(QStringLiteral("a crosstab needs GROUP BY"));
    st.select->orderBy = orderByClause();
    expectKw("pivot");
    st.pivot = expr();
    if (peekKw("in"))
        fail(QStringLiteral("a fixed list of pivot values is not supported"));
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
        vb::raise(kErrStatement,
                  QStringLiteral("Invalid SQL statement; expected 'DELETE', 'INSERT', 'PROCEDURE', 'SELECT', or 'UPDATE': '%1'.")
                      .arg(src_.simplified().left(60)));
    }
    finish();
    st.attachments = attachments;
    return st;
}

} // namespace

Statement parseStatement(const QString &jetSql)
{
    Parser p(jetSql);
    if (p.atEnd())
        vb::raise(kErrStatement, QStringLiteral("Invalid SQL statement: the text is empty."));
    return p.statement();
}

NodeP parseCriteria(const QString &criteria)
{
    Parser p(criteria);
    if (p.atEnd())
        syntaxError(criteria, 0, QStringLiteral("empty criteria"));
    NodeP e = p.expr();
    if (!p.atEnd())
        p.fail(QStringLiteral("characters found after the end of the criteria"));
    return e;
}

} // namespace dao::jet::ast
