#include "common/serverhelpers.h"
#include "platform/vb/error.h"
#include <QApplication>
#include <QDate>
#include <QWidget>

namespace common {

namespace {

bool serverWindowShown()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible())
            return true;
    return false;
}

} // namespace

std::optional<vb::Date> DateItem(const vb::Variant &item)
{
    if (item.holds<vb::Date>()) {
        const vb::Date d = item.get<vb::Date>();
        if (d.isInRange() && d.toQDate().isValid())
            return d.dateOnly();
        return std::nullopt;
    }
    if (item.holds<QString>()) {
        const QDate q = QDate::fromString(item.get<QString>().trimmed(), QStringLiteral("dd-MM-yyyy"));
        if (q.isValid())
            return vb::Date::fromQDate(q);
    }
    return std::nullopt;
}

bool TableHasColumns(dao::Database &db, const QString &table, std::initializer_list<const char *> columns)
{
    dao::TableDefs defs = db.TableDefs();
    if (!defs.Contains(table))
        return false;
    const dao::Fields fields = defs[table].Fields();
    for (const char *c : columns)
        if (!fields.Contains(QString::fromLatin1(c)))
            return false;
    return true;
}

void CheckColumnFits(const dao::Recordset &rs, const char *column, const QString &value)
{
    const int size = rs.Fields()[QString::fromLatin1(column)].Size();
    if (size > 0 && value.size() > size)
        throw vb::VbError(3163, QStringLiteral("Wartość pola %1 jest za długa (%2 znaków, mieści się %3)")
                                    .arg(QString::fromLatin1(column))
                                    .arg(value.size())
                                    .arg(size));
}

int ServeAutomationClients(automation::Server::Options options)
{
    // The last release ends the program unless a window of it is shown; the server stops
    // listening before it ends, so that no client reaches a program on its way out.
    options.mayEnd = [] { return !serverWindowShown(); };
    options.ended = [] { QApplication::quit(); };
    options.waitsOnUser = [] { return QApplication::activeModalWidget() != nullptr; };
    automation::Server server(std::move(options));
    if (!server.Listen())
        return server.AnotherServes() ? 0 : 1;   // a server serves: this start has nothing to do
    QApplication::setQuitOnLastWindowClosed(false);
    return QApplication::exec();
}

} // namespace common
