#pragma once
// The Jet SQL parser: its tokens and its class, shared by jetparse.cpp (expressions and
// queries) and jetstatement.cpp (statements). Internal to the translator.
#include "platform/dao/jetast.h"

namespace dao::jet::ast {

enum class Tok { End, Ident, Name, String, Date, Number, Param, Op };

struct Token {
    Tok kind = Tok::End;
    QString text; // Ident: as written; Name: inside the brackets; String: the value; Date: inside '#'
    int pos = 0;
};

std::vector<Token> tokenize(const QString &s);
// Words that end an expression or a name list; never taken as an alias or a column.
bool isClauseWord(const QString &w);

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

    // --- expressions (Jet precedence, loosest first; jetparse.cpp)
    NodeP expr();
    NodeP andExpr();
    NodeP notExpr();
    NodeP cmpExpr();
    NodeP catExpr();
    NodeP addExpr();
    NodeP modExpr();
    NodeP idivExpr();
    NodeP mulExpr();
    NodeP negExpr();
    NodeP powExpr();
    NodeP primary();
    NodeP columnRef();
    NodeP functionCall();
    // --- tables
    QString attach(const QString &path);
    // A table with an optional alias and an optional "IN 'file'" (before or after the alias).
    TableRefP tableName();
    void inFile(TableRef &t);
    QString alias();
    TableRefP tablePrimary();
    TableRefP joinedTables();
    std::vector<NodeP> exprList();
    // --- SELECT
    Core selectCore(bool allowInto);
    std::vector<OrderItem> orderByClause();
    // A whole SELECT with UNIONs and ORDER BY; INTO only in the first part.
    std::shared_ptr<Select> selectStatement(bool allowInto);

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
    // The '?' of the text are numbered after `n` others (criteria of a find inside a query).
    void paramsAfter(int n) { params_ = n; }

private:
    QString src_;
    std::vector<Token> t_;
    size_t i_ = 0;
    int params_ = 0;
};

} // namespace dao::jet::ast
