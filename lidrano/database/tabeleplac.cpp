#include "lidrano/database/tabeleplac.h"

namespace lidrano {

const std::vector<upgrade::CreateTable> &TabelePlac()
{
    static const std::vector<upgrade::CreateTable> tables = [] {
        using upgrade::Column;
        upgrade::CreateTable kadry{QStringLiteral("PL_Kadry"),
                                   {
                                       Column{QStringLiteral("ID"), dao::dbLong, 0, upgrade::Value::None, true},
                                       Column{QStringLiteral("NAZWISKO"), dao::dbText, 30},
                                       Column{QStringLiteral("IMIE"), dao::dbText, 20},
                                       Column{QStringLiteral("ULICA"), dao::dbText, 30},
                                       Column{QStringLiteral("NR_DOMU"), dao::dbText, 10},
                                       Column{QStringLiteral("NR_MIESZKANIA"), dao::dbText, 10},
                                       Column{QStringLiteral("MIASTO"), dao::dbText, 30},
                                       Column{QStringLiteral("KOD"), dao::dbText, 6},
                                       Column{QStringLiteral("PESEL"), dao::dbText, 11},
                                       Column{QStringLiteral("NIP"), dao::dbText, 13},
                                       Column{QStringLiteral("TELEFON"), dao::dbText, 20},
                                       Column{QStringLiteral("WLASNE"), dao::dbText, 50},
                                       Column{QStringLiteral("DATA_PRZYJECIA"), dao::dbDate},
                                       Column{QStringLiteral("DATA_ZWOLNIENIA"), dao::dbDate},
                                   }};
        upgrade::CreateTable place{QStringLiteral("PL_Place"),
                                   {
                                       Column{QStringLiteral("Prac_ID"), dao::dbLong, 0, upgrade::Value::None, true},
                                       Column{QStringLiteral("ROK"), dao::dbInteger},
                                       Column{QStringLiteral("MIESIAC"), dao::dbInteger},
                                       Column{QStringLiteral("TYP"), dao::dbInteger},
                                   }};
        for (int n = 1; n <= 40; ++n)
            place.columns.push_back(Column{QStringLiteral("K%1").arg(n), dao::dbText, 250});
        return std::vector<upgrade::CreateTable>{kadry, place};
    }();
    return tables;
}

void UtworzTabelePlac(dao::Database &db)
{
    dao::Transaction tx(db);
    for (const upgrade::CreateTable &table : TabelePlac()) {
        if (db.TableDefs().Contains(table.name))
            continue;
        dao::TableDef td = db.CreateTableDef(table.name);
        for (const upgrade::Column &c : table.columns) {
            dao::Field f = td.CreateField(c.name, c.type, c.type == dao::dbText ? c.size : 0);
            if (c.autoIncrement)
                f.SetAttributes(dao::dbAutoIncrField);
            if (c.type == dao::dbText)
                f.SetAllowZeroLength(true);
            td.Fields().Append(f);
        }
        db.TableDefs().Append(td);
    }
    tx.Commit();
}

} // namespace lidrano
