#include "vostira/shell/importfirm.h"

namespace vostira {

std::vector<common::ImportTable> ImportTablesOf(const ImportChoice &choice)
{
    std::vector<common::ImportTable> chosen;
    if (choice.firma)
        chosen.push_back({QStringLiteral("FIRMA"), QString(), QString(), QString()});
    if (choice.przelewy)
        chosen.push_back({QStringLiteral("PRZELEWY"), QStringLiteral("ID"), QString(), QString()});
    if (choice.cykliczne)
        chosen.push_back({QStringLiteral("CYKLICZNE"), QStringLiteral("NAZWA"), QString(), QString()});
    if (choice.kontrahenci)
        chosen.push_back({QStringLiteral("KONTRAHENCI"), QStringLiteral("ID"), QString(), QString()});
    return chosen;
}

ImportResult ImportTables(dao::Database &target, const IOlderCompany &source, const ImportChoice &choice)
{
    return common::ImportTables(target, source, ImportTablesOf(choice));
}

} // namespace vostira
