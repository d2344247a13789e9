// The DOS ledger's dictionaries taken over into a company file.
#include "lidrano/exchange/dosslowniki.h"
#include "common/columnfit.h"
#include "platform/vb/error.h"
#include <QSet>

namespace lidrano {

namespace {

QString tekstDosslowniki(const vb::Variant &v) { return v.isNull() || v.isEmpty() ? QString() : v.toString(); }

int pole(const dao::SourceTable &t, const char *name)
{
    for (size_t i = 0; i < t.columns.size(); ++i)
        if (t.columns[i].name.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    vb::raise(dao::err::ItemNotFound, QStringLiteral("Tabela %1 nie ma pola %2.").arg(t.name, QLatin1String(name)));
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
        // Every table read (and so checked) before anything is written.
        const dao::SourceTable dost = zrodlo.Read(QStringLiteral("slw_dost"));
        const dao::SourceTable odb = zrodlo.Read(QStringLiteral("slw_odb"));
        const dao::SourceTable opZ = zrodlo.Read(QStringLiteral("slw_op_z"));
        const dao::SourceTable opS = zrodlo.Read(QStringLiteral("slw_op_s"));

        dao::Transaction tx(cel);
        QSet<QString> partnerzy = istniejace(cel, QStringLiteral("SELECT NAZWA, NIP FROM KONTRAHENCI"));
        {
            Dopisz dopisz(cel, QStringLiteral("KONTRAHENCI"));
            for (const auto &[t, nazwa] : {std::pair{&dost, "dostawca"}, std::pair{&odb, "odbiorca"}}) {
                const int n = pole(*t, nazwa), a = pole(*t, "Adres"), p = pole(*t, "nr_nip");
                for (const auto &row : t->rows) {
                    const QString name = tekstDosslowniki(row[size_t(n)]), nip = tekstDosslowniki(row[size_t(p)]);
                    const QString key = name.trimmed().toUpper() + QLatin1Char('\x1f') + nip.trimmed().toUpper();
                    if (partnerzy.contains(key)) {
                        ++w.pominiete;
                        continue;
                    }
                    partnerzy.insert(key);
                    dopisz({{"NAZWA", name}, {"NAZWA1", QString()}, {"ULICA", tekstDosslowniki(row[size_t(a)]).left(40)}, {"KOD", QString()},
                            {"MIASTO", QString()}, {"NIP", nip}, {"STALY", false}, {"WYBRANY", false}});
                    ++w.kontrahenci;
                }
            }
        }
        for (const auto &[t, pole_, tabela, licznik] :
             {std::tuple{&opZ, "Zakup", "RZAKUP", &w.zakupy}, std::tuple{&opS, "sprzedaz", "RSPRZEDAZ", &w.sprzedaz}}) {
            QSet<QString> juz = istniejace(cel, QStringLiteral("SELECT NAZWA FROM %1").arg(QLatin1String(tabela)));
            Dopisz dopisz(cel, QLatin1String(tabela));
            const int n = pole(*t, pole_);
            for (const auto &row : t->rows) {
                const vb::Variant nazwa = row[size_t(n)];
                const QString key = tekstDosslowniki(nazwa).trimmed().toUpper();
                if (key.isEmpty() || juz.contains(key)) {
                    ++w.pominiete;   // an empty description names nothing
                    continue;
                }
                juz.insert(key);
                dopisz({{"NAZWA", nazwa}, {"WYBRANY", false}});
                ++*licznik;
            }
        }
        tx.Commit();
    } catch (const vb::VbError &e) {
        w = WynikSlownikowDos{};
        w.blad = e.Description();
    }
    return w;
}

} // namespace lidrano
