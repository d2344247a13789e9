// Crosstabs: TRANSFORM ... PIVOT as a plan of the grouped query, and the statement made of it
// once the pivot values (the columns) are known.
#include "platform/dao/jetprinter.h"
#include "platform/vb/locale.h"

namespace dao::jet {

namespace detail {
struct CrosstabPlan {
    bool distinct = false;
    QStringList items;
    std::vector<ColumnType> itemColumns;
    QString from, where, groupBy, having, orderBy;
    int top = -1;
    QString value;               // the value expression, its aggregates counting only pivotMarker rows
    int valueType = 0;
    QString pivot;
    int pivotType = 0;
    // PIVOT ... IN (...): the columns are fixed, each with the condition of its rows.
    struct Listed {
        QString condition;
        QString column;
    };
    std::vector<Listed> listed;
};
} // namespace detail

namespace ast {

namespace {

// A listed pivot value as the value its column is named after.
QVariant listedValue(const Node &v)
{
    const bool negative = v.k == K::Neg;
    const Node &x = negative ? *v.a[0] : v;
    switch (x.k) {
    case K::Num: {
        const QString text = negative ? u'-' + x.text : x.text;
        bool whole = false;
        const qlonglong n = text.toLongLong(&whole);
        return whole ? QVariant(n) : QVariant(text.toDouble());
    }
    case K::Bool: return QVariant(x.text.toLongLong());
    case K::Null: return QVariant();
    default: return QVariant(x.text);   // a text, or a date as its ISO text
    }
}

// A pivot value as an SQL literal and as the name Jet gives its column.
void pivotLiteral(const QVariant &v, int type, QString &literal, QString &column)
{
    if (v.isNull() || !v.isValid()) {
        literal = QStringLiteral("NULL");
        column = QStringLiteral("<>");
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::UInt: case QMetaType::ULongLong:
    case QMetaType::Bool:
        literal = QString::number(v.toLongLong());
        column = type == tCurrency ? vb::locale::currencyToString(vb::Currency::fromRaw(v.toLongLong())) : literal;
        return;
    case QMetaType::Double: case QMetaType::Float:
        literal = QString::number(v.toDouble(), 'g', 17);
        column = vb::locale::numberToString(v.toDouble(), 15);
        return;
    default: {
        column = v.toString();
        QString s = column;
        s.replace(u'\'', QStringLiteral("''"));
        literal = u'\'' + s + u'\'';
    }
    }
}

} // namespace

Translated transform(Compiler &c, const Statement &st)
{
    QueryPrinter qp(c);
    const Core &core = st.select->cores[0];
    CoreOut out = qp.core(core, nullptr);
    auto plan = std::make_shared<detail::CrosstabPlan>();
    plan->distinct = core.distinct;
    plan->items = qp.items(out, nullptr);
    plan->itemColumns = out.columns;
    plan->from = out.from;
    plan->where = out.where;
    plan->groupBy = out.groupBy;
    plan->having = out.having;
    plan->top = core.top;
    plan->orderBy = qp.orderBy(st.select->orderBy, out, out.columns);
    if (plan->orderBy.isEmpty())
        plan->orderBy = QStringLiteral(" ORDER BY ") + plan->groupBy; // Jet sorts by the row headings
    const Expr pivot = c.value(*st.pivot, out.scope);
    plan->pivot = Compiler::wrap(pivot, 6);
    plan->pivotType = pivot.type;
    Compiler pc = c;
    pc.pivoting = true;
    const Expr value = pc.value(*st.value, out.scope);
    plan->value = value.sql;
    plan->valueType = value.type == tNull ? tUnknown : value.type;

    Translated t;
    if (st.pivotListed) {
        // Fixed headings: the statement is known now, one column per listed value in the
        // list's order, Null where no row of the group has that value.
        for (const NodeP &v : st.pivotList) {
            detail::CrosstabPlan::Listed l;
            const NodeP match = v->k == K::Null ? mk(K::IsNull, {}, {st.pivot}) : mk(K::Cmp, QStringLiteral("="), {st.pivot, v});
            l.condition = c.condition(*match, out.scope);
            QString literal;
            pivotLiteral(listedValue(*v), pivot.type, literal, l.column);
            plan->listed.push_back(l);
        }
        t.crosstab = plan;
        t.sql = crosstabSql(t, {}, &t.columns);
        return t;
    }
    QString values = QStringLiteral("SELECT DISTINCT ") + pivot.sql;
    if (!plan->from.isEmpty())
        values += QStringLiteral(" FROM ") + plan->from;
    if (!plan->where.isEmpty())
        values += QStringLiteral(" WHERE ") + plan->where;
    t.pivotValuesSql = values + QStringLiteral(" ORDER BY 1");
    t.crosstab = plan;
    return t;
}


} // namespace ast

QString crosstabSql(const Translated &t, const QVariantList &pivotValues, std::vector<ColumnType> *columns)
{
    if (!t.crosstab)
        return t.sql;
    const detail::CrosstabPlan &plan = *t.crosstab;
    QStringList items = plan.items;
    std::vector<ColumnType> types = plan.itemColumns;
    for (const detail::CrosstabPlan::Listed &l : plan.listed) {
        QString value = plan.value;
        value.replace(ast::Compiler::pivotMarker(), l.condition);
        items << value + QStringLiteral(" AS ") + quoteIdentifier(l.column);
        types.push_back(ColumnType{l.column, plan.valueType, 0});
    }
    for (const QVariant &v : plan.listed.empty() ? pivotValues : QVariantList()) {
        QString literal, column;
        ast::pivotLiteral(v, plan.pivotType, literal, column);
        QString value = plan.value;
        value.replace(ast::Compiler::pivotMarker(), plan.pivot + QStringLiteral(" IS ") + literal);
        items << value + QStringLiteral(" AS ") + quoteIdentifier(column);
        types.push_back(ColumnType{column, plan.valueType, 0});
    }
    QString s = QStringLiteral("SELECT ") + (plan.distinct ? QStringLiteral("DISTINCT ") : QString()) + items.join(QStringLiteral(", "));
    if (!plan.from.isEmpty())
        s += QStringLiteral(" FROM ") + plan.from;
    if (!plan.where.isEmpty())
        s += QStringLiteral(" WHERE ") + plan.where;
    s += QStringLiteral(" GROUP BY ") + plan.groupBy;
    if (!plan.having.isEmpty())
        s += QStringLiteral(" HAVING ") + plan.having;
    s += plan.orderBy;
    if (plan.top >= 0)
        s += QStringLiteral(" LIMIT %1").arg(plan.top);
    if (columns)
        *columns = types;
    return s;
}

} // namespace dao::jet
