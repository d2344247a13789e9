// The Jet SQL parser, expressions and queries: text to tokens to the tree of jetast.h. It knows
// no types; the printers give them.
#include "platform/dao/jetparser.h"
#include "platform/vb/error.h"
#include <QSet>

namespace dao::jet::ast {

// The quoted excerpt starts at pos, is at most 40 characters long and has its runs of white space
// collapsed. A position at or past the end leaves it empty, so the message then says "end of
// text"; tokenize() gives its closing token exactly such a position.
void syntaxError(const QString &src, int pos, const QString &what)
{
    QString near = src.mid(pos, 40).simplified();
    if (near.isEmpty())
        near = QStringLiteral("end of text");
    vb::raise(kErrSyntax, QStringLiteral("Syntax error in query expression: %1 at '%2'.").arg(what, near));
}

void typeMismatch() { vb::raise(kErrTypeMismatch, QStringLiteral("Data type mismatch in criteria expression.")); }

// Sets only the kind, the text and the children, whose order carries meaning (see cmpExpr()).
// Callers fill in sub, parts, param, negated or aggregate on the returned node where the kind
// needs them.
NodeP mk(K k, QString text, std::vector<NodeP> a)
{
    auto n = std::make_shared<Node>();
    n->k = k;
    n->text = std::move(text);
    n->a = std::move(a);
    return n;
}

namespace {

// Letters of any script count, and digits only from the second character on. tokenize() also uses
// this test to refuse a number that runs straight into a name.
bool isIdentStart(QChar c) { return c.isLetter() || c == u'_'; }
bool isIdentPart(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

} // namespace

// Each branch must leave i just past what it consumed, or the loop would not advance. Every token
// keeps the offset of its first character for error messages. Quotes, '#' marks and brackets are
// stripped here, so the token's kind is all that later tells 'a' from [a].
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
                    // For 'a''b' the scan meets the quote at 2, sees another at 3, adds one quote
                    // and goes on at 4; the quote at 5 has no partner and ends the string with i
                    // at 6. The other kind of quote inside is an ordinary character.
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
            // The text between the marks is taken as it stands; whether it is a date is decided in
            // primary().
            t.text = s.mid(i + 1, j - i - 1);
            i = j + 1;
        } else if (c == u'[') {
            const int j = static_cast<int>(s.indexOf(u']', i + 1));
            if (j < 0)
                syntaxError(s, i, QStringLiteral("name without its closing ']'"));
            t.kind = Tok::Name;
            t.text = s.mid(i + 1, j - i - 1);
            // Only a name of nothing but blanks is refused; blanks around a real name stay part of
            // it.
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
                // The exponent counts only when a digit follows: 1e5 is one number, while in 1e+ j
                // stays on the 'e' and the test below rejects it as malformed. A leading sign is
                // never part of the number; negExpr() handles it.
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
            // Two-character operators are tried first, otherwise <= would come out as < and =.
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
    // The closing token has no text and lies at the end of the source. The parser can thus look at
    // a token even when the input is empty or used up.
    Token end;
    end.pos = n;
    out.push_back(end);
    return out;
}

// primary() refuses these words as bare column names, so that a missing operand, as in "a = and
// b", is reported there instead of becoming a column called "and". A column with such a name must
// be written in brackets. The entries must be lower case, since the word is lowered before the
// lookup.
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

// Entry to the precedence ladder. Each level parses its operands with the next tighter one: Or,
// And, Not, comparisons, &, + and -, Mod, \, * and /, sign, ^, primary. So "a Or b And c" becomes
// Or(a, And(b, c)). A new operator must be put at the right rung.
NodeP Parser::expr()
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

NodeP Parser::andExpr()
{
    NodeP l = notExpr();
    while (acceptKw("and"))
        l = mk(K::And, {}, {l, notExpr()});
    return l;
}

// Not binds looser than a comparison: "Not a = 1" is Not(a = 1). The recursion allows Not to be
// repeated.
NodeP Parser::notExpr()
{
    if (acceptKw("not"))
        return mk(K::Not, {}, {notExpr()});
    return cmpExpr();
}

// Comparisons group from the left, so "a = b = c" compares the result of a = b with c. The
// operands come from catExpr(), which leaves And and Or to the callers.
NodeP Parser::cmpExpr()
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
        // "not" is consumed only when like, in or between follows. One of those three branches is
        // then certain to be taken, so a consumed "not" is never lost through the return below.
        if (peekKw("not") && (peekKw("like", 1) || peekKw("in", 1) || peekKw("between", 1))) {
            next();
            negated = true;
        }
        if (acceptKw("like")) {
            l = mk(K::Like, {}, {l, catExpr()});
        } else if (acceptKw("between")) {
            // Both bounds stop before an And: in "x Between 1 And 5 And y" the first And is taken
            // here as the separator, and the second is left for andExpr().
            NodeP lo = catExpr();
            expectKw("and");
            l = mk(K::Between, {}, {l, lo, catExpr()});
        } else if (acceptKw("in")) {
            expectOp("(");
            if (peekKw("select")) {
                auto sub = selectStatement(false);
                expectOp(")");
                // The tested expression is the only child; the query hangs on sub.
                l = mk(K::InSelect, {}, {l});
                l->sub = sub;
            } else {
                // The first child is the tested expression and the rest are the list: "x In (1,
                // 2)" gives x, 1, 2. An empty list fails, because expr() finds no operand before
                // the ')'.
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
            // Goes round the assignment at the end of the loop, which would overwrite the flag of
            // "Is Not Null" with false.
            continue;
        } else {
            return l;
        }
        l->negated = negated;
    }
}

// A chain is gathered into one node, so "a & b & c" has three children rather than nested pairs. A
// lone operand is returned without a Concat around it. Since + binds tighter, "a & 1 + 2" joins a
// with 3.
NodeP Parser::catExpr()
{
    NodeP l = addExpr();
    if (!peekOp("&"))
        return l;
    std::vector<NodeP> parts{l};
    while (acceptOp("&"))
        parts.push_back(addExpr());
    return mk(K::Concat, {}, std::move(parts));
}

// Groups from the left: 10 - 4 - 3 is (10 - 4) - 3 = 3. The same holds for the other loops of this
// kind below.
NodeP Parser::addExpr()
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

NodeP Parser::modExpr()
{
    NodeP l = idivExpr();
    while (acceptKw("mod"))
        l = mk(K::Bin, QStringLiteral("mod"), {l, idivExpr()});
    return l;
}

NodeP Parser::idivExpr()
{
    NodeP l = mulExpr();
    while (acceptOp("\\"))
        l = mk(K::Bin, QStringLiteral("\\"), {l, mulExpr()});
    return l;
}

NodeP Parser::mulExpr()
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

// The sign is applied after the power: -2^2 is -(2^2) = -4. A unary plus leaves no node.
NodeP Parser::negExpr()
{
    if (acceptOp("-"))
        return mk(K::Neg, {}, {negExpr()});
    if (acceptOp("+"))
        return negExpr();
    return powExpr();
}

// Powers group from the left: 2^3^2 is (2^3)^2 = 64. An exponent may have one minus of its own,
// which covers only the next primary, so 2^-1 works without parentheses.
NodeP Parser::powExpr()
{
    NodeP l = primary();
    while (acceptOp("^")) {
        NodeP r = acceptOp("-") ? mk(K::Neg, {}, {primary()}) : primary();
        l = mk(K::Bin, QStringLiteral("^"), {l, r});
    }
    return l;
}

// Parses one operand and decides by its first token, looking one further for a '('. Bracketed
// names go straight to columnRef(), so [null] or [yes] is a column while the bare word is a
// constant. The switch relies on fail() not returning: the Op case would otherwise run on into the
// next one.
NodeP Parser::primary()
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
        // Markers are numbered in the order they are parsed, subqueries included: with params_ at
        // 2, the next two get 3 and 4.
        p->param = ++params_;
        return p;
    }
    case Tok::Op:
        if (t.text == u"(") {
            next();
            // Only a look ahead, as selectStatement() consumes the "select" itself.
            if (peekKw("select")) {
                auto sub = selectStatement(false);
                expectOp(")");
                NodeP n = mk(K::Subquery);
                n->sub = sub;
                return n;
            }
            NodeP e = expr();
            expectOp(")");
            // Plain parentheses leave no node; the shape of the tree keeps the grouping.
            return e;
        }
        // A '*' gets here only where an operand is expected; as a multiplication sign it has
        // already been taken by mulExpr().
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
        // Without a '(' after it, "exists" is an ordinary column name.
        if (w == u"exists" && peekOp("(", 1)) {
            next();
            next();
            auto sub = selectStatement(false);
            expectOp(")");
            NodeP n = mk(K::Exists);
            n->sub = sub;
            return n;
        }
        // Must come before the test for clause words: "left" and "right" are among them, yet
        // Left(...) and Right(...) are calls.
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

// Collects a dotted name of any length: a.b becomes a Column with the parts a and b, and t.* a
// Star with the part t. A Star without parts therefore stands for an unqualified '*'.
NodeP Parser::columnRef()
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

// The name is looked up in lower case without a trailing '$', so Left$ and left are the same
// function, while messages quote it as written. The arguments are parsed before the name is
// checked, so a syntax error inside them is reported ahead of an unknown function.
NodeP Parser::functionCall()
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
    // Gives the same node kind as "x Is Null", so both forms reach later code alike.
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
    // expr() accepts a lone '*' as an operand, so it has to be turned away here for plain
    // functions.
    if (args.size() == 1 && args[0]->k == K::Star)
        syntaxError(src_, nameTok.pos, QStringLiteral("'*' is no argument of %1").arg(nameTok.text));
    return mk(K::Func, key, std::move(args));
}

// Gives the alias for a database path, the same one each time the path recurs. The first path
// becomes jetin1, the second jetin2. Paths are compared as written, so two spellings of one file
// get two aliases.
QString Parser::attach(const QString &path)
{
    for (const auto &a : attachments)
        if (a.second == path)
            return a.first;
    const QString alias = QStringLiteral("jetin%1").arg(attachments.size() + 1);
    attachments.append({alias, path});
    return alias;
}

TableRefP Parser::tableName()
{
    const QStringList parts = qualifiedName();
    if (parts.size() != 1)
        fail(QStringLiteral("expected a table name"));
    auto t = std::make_shared<TableRef>();
    t->name = parts[0];
    // The IN clause may stand before or after the alias: "T In 'x.mdb' As a" and "T As a In
    // 'x.mdb'" give the same result. The second look is made only when the first found nothing.
    inFile(*t);
    t->alias = alias();
    if (t->file.isEmpty())
        inFile(*t);
    return t;
}

// Does nothing unless "in" is followed by a string, and then leaves the tokens where they are.
// Otherwise it records the path and the alias from attach(), which callers see as file and schema.
void Parser::inFile(TableRef &t)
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

// An empty result means that no alias was given; the "as" is optional here, unlike for the output
// columns in selectCore().
QString Parser::alias()
{
    if (acceptKw("as"))
        return name();
    if (peekName())
        return name();
    return {};
}

// An opening parenthesis starts either a subquery, which may take an alias after the ')', or a
// group of joins, which takes none.
TableRefP Parser::tablePrimary()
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
        // The tree alone would not show that the joins were written in parentheses.
        inner->parens = true;
        return inner;
    }
    return tableName();
}

// Each join takes everything read so far as its left side: A join B join C becomes Join(Join(A,
// B), C). The right side is a single tablePrimary(), so a join there needs parentheses.
TableRefP Parser::joinedTables()
{
    TableRefP s = tablePrimary();
    for (;;) {
        QString kind;
        if (peekKw("inner") && peekKw("join", 1)) {
            next();
            kind = QStringLiteral(" INNER JOIN ");
        } else if (peekKw("left") || peekKw("right")) {
            // The side has to be read before next() moves past the word. The stored text carries
            // its own blanks on both ends.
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

std::vector<NodeP> Parser::exprList()
{
    std::vector<NodeP> items;
    do
        items.push_back(expr());
    while (acceptOp(","));
    return items;
}

// Reads one SELECT up to and including HAVING, with the clauses accepted in this order only. UNION
// and ORDER BY are left to selectStatement(). FROM is optional, and HAVING is accepted without
// GROUP BY.
Core Parser::selectCore(bool allowInto)
{
    Core p;
    expectKw("select");
    if (acceptKw("distinct"))
        p.distinct = true;
    else if (acceptKw("distinctrow"))
        p.distinctRow = true;
    else
        acceptKw("all");
    if (acceptKw("top")) {
        if (peek().kind != Tok::Number)
            fail(QStringLiteral("TOP needs a whole number"));
        bool ok = false;
        p.top = next().text.toInt(&ok);
        // A number token may hold a fraction or be too large for an int; toInt() fails on both, so
        // TOP 1.5 is refused. TOP 0 passes.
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
    // Subqueries and the later members of a union pass allowInto as false, so INTO can appear only
    // in the first SELECT of a statement whose caller permits it.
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
        // Each comma starts a separate entry in from; joins stay together inside one entry.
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

// Returns an empty list when there is no ORDER BY. Ascending is the default, so "asc" is read and
// dropped.
std::vector<OrderItem> Parser::orderByClause()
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

std::shared_ptr<Select> Parser::selectStatement(bool allowInto)
{
    auto s = std::make_shared<Select>();
    s->cores.push_back(selectCore(allowInto));
    while (peekKw("union")) {
        next();
        // One flag per UNION, read before the next SELECT: unionAll[i] belongs between cores[i]
        // and cores[i + 1], so there is one flag fewer than there are cores.
        s->unionAll.push_back(acceptKw("all"));
        s->cores.push_back(selectCore(false));
    }
    // Read once after the last member, so the order applies to the union as a whole.
    s->orderBy = orderByClause();
    return s;
}

// Parses a bare condition, without WHERE, and insists on using up the whole text. Blank criteria
// count as empty, since tokenize() skips white space.
NodeP parseCriteria(const QString &criteria, int paramsBefore)
{
    Parser p(criteria);
    // Has to come before expr(), because primary() numbers the '?' markers as it meets them.
    p.paramsAfter(paramsBefore);
    if (p.atEnd())
        syntaxError(criteria, 0, QStringLiteral("empty criteria"));
    NodeP e = p.expr();
    // expr() stops quietly at the first token it cannot use; without this check "a = 1 b" would be
    // taken as "a = 1".
    if (!p.atEnd())
        p.fail(QStringLiteral("characters found after the end of the criteria"));
    return e;
}

} // namespace dao::jet::ast
