// The DOS ledger's dictionaries taken over into a company file.
#include "lidrano/exchange/dosslowniki.h"
#include "common/columnfit.h"
#include "platform/vb/error.h"
#include <QDir>
#include <QSet>

namespace lidrano {

namespace {

QString tekstDosslowniki(const vb::Variant &v) { return v.isNull() || v.isEmpty() ? QString() : v.toString(); }

int pole(const QString &table, const std::vector<dao::SourceColumn> &columns, const char *name)
{
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i].name.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    vb::raise(dao::err::ItemNotFound, QStringLiteral("Tabela %1 nie ma pola %2.").arg(table, QLatin1String(name)));
}

// Appends rows of named values to a table, each checked against its column first.
class Dopisz {
public:
    Dopisz(dao::Database db, const QString &table) : rs_(db.OpenRecordset(table, dao::dbOpenDynaset, dao::dbAppendOnly)), table_(table) {}
    ~Dopisz() { rs_.Close(); }
    void operator()(const std::vector<std::pair<const char *, vb::Variant>> &values)
    {
        const dao::Fields f = rs_.Fields();
        for (const auto &[name, v] : values) {
            if (!f.Contains(QLatin1String(name)))
                continue;
            const QString p = common::ColumnFitProblem(v, f[name], QStringLiteral("%1.%2").arg(table_, QLatin1String(name)));
            if (!p.isEmpty())
                vb::raise(dao::err::FieldTooSmall, p);
        }
        rs_.AddNew();
        for (const auto &[name, v] : values)
            if (f.Contains(QLatin1String(name)))
                rs_[name] = v;
        rs_.Update();
    }

private:
    dao::Recordset rs_;
    QString table_;
};

QSet<QString> istniejace(dao::Database db, const QString &sql)
{
    QSet<QString> out;
    dao::Recordset rs = db.OpenRecordset(sql, dao::dbOpenSnapshot, dao::dbReadOnly);
    for (; !rs.EOF(); rs.MoveNext()) {
        QStringList k;
        for (int i = 0; i < rs.Fields().Count(); ++i)
            k << tekstDosslowniki(rs[i].Value()).trimmed().toUpper();
        out.insert(k.join(QLatin1Char('\x1f')));
    }
    rs.Close();
    return out;
}

} // namespace

WynikSlownikowDos ImportujSlownikiDos(const dao::DbfFolder &zrodlo, dao::Database cel)
{
    WynikSlownikowDos w;
    try {
        // Every table must be there before anything is written; the rows are then read one at
        // a time, and a failure on the way undoes the whole import.
        for (const char *t : {"slw_dost", "slw_odb", "slw_op_z", "slw_op_s"})
            if (!zrodlo.Contains(QLatin1String(t)))
                vb::raise(dao::err::TableNotFound, QStringLiteral("Katalog %1 nie ma tabeli %2.")
                                                       .arg(QDir::toNativeSeparators(zrodlo.Folder()), QLatin1String(t)));

        dao::Transaction tx(cel);
        QSet<QString> partnerzy = istniejace(cel, QStringLiteral("SELECT NAZWA, NIP FROM KONTRAHENCI"));
        {
            Dopisz dopisz(cel, QStringLiteral("KONTRAHENCI"));
            for (const auto &zrodlowa : {std::pair{"slw_dost", "dostawca"}, std::pair{"slw_odb", "odbiorca"}}) {
                // Plain names, not a structured binding: the lambdas below take them (clang 14 cannot).
                const char *const tabela = zrodlowa.first, *const nazwa = zrodlowa.second;
                int n = 0, a = 0, p = 0;
                zrodlo.ForEach(
                    QLatin1String(tabela),
                    [&](const std::vector<dao::SourceColumn> &columns) {
                        n = pole(QLatin1String(tabela), columns, nazwa);
                        a = pole(QLatin1String(tabela), columns, "Adres");
                        p = pole(QLatin1String(tabela), columns, "nr_nip");
                    },
                    [&](const std::vector<vb::Variant> &row) {
                        const QString name = tekstDosslowniki(row[size_t(n)]), nip = tekstDosslowniki(row[size_t(p)]);
                        const QString key = name.trimmed().toUpper() + QLatin1Char('\x1f') + nip.trimmed().toUpper();
                        if (partnerzy.contains(key)) {
                            ++w.pominiete;
                            return true;
                        }
                        partnerzy.insert(key);
                        dopisz({{"NAZWA", name}, {"NAZWA1", QString()}, {"ULICA", tekstDosslowniki(row[size_t(a)]).left(40)},
                                {"KOD", QString()}, {"MIASTO", QString()}, {"NIP", nip}, {"STALY", false}, {"WYBRANY", false}});
                        ++w.kontrahenci;
                        return true;
                    });
            }
        }
        for (const auto &slownik :
             {std::tuple{"slw_op_z", "Zakup", "RZAKUP", &w.zakupy}, std::tuple{"slw_op_s", "sprzedaz", "RSPRZEDAZ", &w.sprzedaz}}) {
            const char *const zrodlowa = std::get<0>(slownik), *const pole_ = std::get<1>(slownik),
                              *const tabela = std::get<2>(slownik);
            auto *const licznik = std::get<3>(slownik);
            QSet<QString> juz = istniejace(cel, QStringLiteral("SELECT NAZWA FROM %1").arg(QLatin1String(tabela)));
            Dopisz dopisz(cel, QLatin1String(tabela));
            int n = 0;
            zrodlo.ForEach(
                QLatin1String(zrodlowa),
                [&](const std::vector<dao::SourceColumn> &columns) { n = pole(QLatin1String(zrodlowa), columns, pole_); },
                [&](const std::vector<vb::Variant> &row) {
                    const vb::Variant nazwa = row[size_t(n)];
                    const QString key = tekstDosslowniki(nazwa).trimmed().toUpper();
                    if (key.isEmpty() || juz.contains(key)) {
                        ++w.pominiete;   // an empty description names nothing
                        return true;
                    }
                    juz.insert(key);
                    dopisz({{"NAZWA", nazwa}, {"WYBRANY", false}});
                    ++*licznik;
                    return true;
                });
        }
        tx.Commit();
    } catch (const vb::VbError &e) {
        w = WynikSlownikowDos{};
        w.blad = e.Description();
    }
    return w;
}

} // namespace lidrano
