#pragma once
// The Jet SQL translator and the SQLite functions, as the rest of the layer reaches them.
#include <sqlite3.h>

#if __has_include("platform/dao/jetsql.h")
#include "platform/dao/jetsql.h"
#else
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <memory>
namespace dao::jet {
// Stand-in until the translator is built: the text goes to SQLite as it is.
namespace detail { struct CrosstabPlan; }
struct Translated {
    QString sql;
    QString selectIntoTable;
    QList<QPair<QString, QString>> attachments;
    QString pivotValuesSql;
    std::shared_ptr<const detail::CrosstabPlan> crosstab;
    bool isCrosstab() const { return crosstab != nullptr; }
};
inline Translated translate(const QString &jetSql) { return Translated{jetSql, {}, {}, {}, {}}; }
inline QString translateCriteria(const QString &criteria) { return criteria; }
inline QString crosstabSql(const Translated &, const QVariantList &) { return {}; }
} // namespace dao::jet
#endif

#if __has_include("platform/dao/sqlfunctions.h")
#include "platform/dao/sqlfunctions.h"
#else
namespace dao::sqlfn {
inline void registerAll(sqlite3 *) {}
} // namespace dao::sqlfn
#endif
