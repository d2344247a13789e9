#include "domelta/shell/importfirm.h"

namespace domelta {

std::vector<common::ImportTable> ImportTablesOf(const ImportChoice &choice)
{
    const QString id = QStringLiteral("ID");
    std::vector<common::ImportTable> t;
    if (choice.firma)
        t.push_back({QStringLiteral("FIRMA"), QString(), QString(), QString()});
    if (choice.dokumenty) {
        t.push_back({QStringLiteral("KPKW"), id, QString(), QString()});
        t.push_back({QStringLiteral("KPKW_LISTA"), id, QStringLiteral("KPKW_ID"), QStringLiteral("KPKW")});
    }
    if (choice.raporty)
        t.push_back({QStringLiteral("RK"), id, QString(), QString()});
    if (choice.slowniki) {
        t.push_back({QStringLiteral("KASY"), id, QString(), QString()});
        t.push_back({QStringLiteral("OPERACJA"), id, QString(), QString()});
        t.push_back({QStringLiteral("TRESC"), id, QString(), QString()});
    }
    if (choice.kontrahenci)
        t.push_back({QStringLiteral("KONTRAHENCI"), id, QString(), QString()});
    return t;
}

common::ImportResult ImportTables(dao::Database &target, const common::IOlderCompany &source, const ImportChoice &choice)
{
    return common::ImportTables(target, source, ImportTablesOf(choice));
}

QString ImportOutcomeText(const common::ImportResult &r)
{
    if (r.ok)
        return QStringLiteral("Import zakończono pomyślnie");
    return QStringLiteral("Import zakończono z błędami. Dane firmy nie zostały zmienione.\r\n"
                          "Tabela: %1\r\nPolecenie: %2\r\nBłąd %3: %4")
        .arg(r.failedTable, r.failedStatement)
        .arg(r.number)
        .arg(r.error);
}

BoxRule ApplyBoxRule(bool firma, bool dokumenty)
{
    if (dokumenty && !firma)
        return {true, true};
    return {firma, false};
}

} // namespace domelta
