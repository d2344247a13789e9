// The older Windows ledger's company database imported into the open company.
#include "lidrano/exchange/importwin.h"
#include "common/companydata.h"
#include "common/columnfit.h"
#include "common/importfirmy.h"
#include "common/yeartables.h"
#include "lidrano/books/tablenames.h"
#include "lidrano/books/yeartablewriter.h"
#include "lidrano/ledger/ksiegarow.h"
#include "platform/dao/jetfile.h"
#include "platform/vb/error.h"
#include <QHash>
#include <map>

namespace lidrano {

const QStringList &KolumnyKsiegiWin()
{
    static const QStringList k = {
        "MIesiac", "Rok", "Zakup", "Lp", "data_zdarzenia", "Nr_dowodu", "kontrahent_id", "kontrahent_nazwa",
        "kontrahent_nazwa1", "kontrahent_ulica", "kontrahent_kod", "kontrahent_miasto", "kontrahent_nip",
        "opis_zdarzenia", "sprzedaz_towarow", "sprzedaz_pozostale", "sprzedaz_razem", "zakup_towarow",
        "koszty_uboczne", "reprezentacja", "wynagrodzenia", "pozostale_wydatki", "koszty_razem", "kol_16", "uwagi",
        "korekta", "Grupa"};
    return k;
}

namespace {

// The place of each older ledger row in the table by ID (from 1), as the messages name the rows.
using MiejscaWierszy = QHash<QString, int>;

// The row of the older ledger as a ledger row: each value checked into the column of the
// year's ledger (common::WartoscImportu), the month and the entry number into what they can
// be. Raises naming the row when a value is not one of its column's.
KsiegaRow WierszKsiegiWin(const dao::Recordset &rs, const dao::Fields &cel, const MiejscaWierszy &miejsca, int kolejny)
{
    const dao::Fields zrodlo = rs.Fields();
    const vb::Variant id = zrodlo.Contains(QStringLiteral("ID")) ? rs[QStringLiteral("ID")].Value() : vb::Variant(vb::Null);
    const int miejsce = id.isNull() ? kolejny : miejsca.value(id.toString(), kolejny);
    const auto zly = [&](const QString &kolumna, const QString &why) {
        common::ZlaKomorka(QStringLiteral("KSIEGA99"), miejsce, id, kolumna, why);
    };
    KsiegaRow row;
    for (const TableColumn<KsiegaRow> &c : KsiegaRow::Columns()) {
        const QString name = QString::fromLatin1(c.name);
        if (!zrodlo.Contains(name))
            continue;
        vb::Variant v = rs[name].Value();
        if (cel.Contains(name))
            v = common::WartoscImportu(v, cel[name], QStringLiteral("KSIEGA99"), miejsce, id);
        if (v.isNull() || v.isEmpty())
            continue;
        try {
            SetColumnValue(row, c, v);
        } catch (const vb::VbError &e) {
            zly(name, e.Description());
        }
    }
    if (row.miesiac < 1 || row.miesiac > 12)
        zly(QStringLiteral("MIesiac"), QStringLiteral("%1 nie jest numerem miesiąca").arg(row.miesiac));
    if (row.lp < 0)
        zly(QStringLiteral("Lp"), QStringLiteral("numer zapisu %1 jest ujemny").arg(row.lp));
    return row;
}

// The ledger of each year the older rows belong to, and each row's place. A year that is no
// number is refused naming its row.
std::map<int, QString> KsiegiLat(dao::Database firma, dao::Database src, const QString &plik, MiejscaWierszy &miejsca)
{
    std::map<int, QString> ksiegi;
    try {
        dao::Recordset lata = src.OpenRecordset(QStringLiteral("SELECT ID, Rok FROM KSIEGA99 ORDER BY ID"), dao::dbOpenSnapshot);
        for (int miejsce = 1; !lata.EOF(); lata.MoveNext(), ++miejsce) {
            const vb::Variant id = lata[0].Value();
            if (!id.isNull())
                miejsca.insert(id.toString(), miejsce);
            QString problem;
            const std::optional<vb::Variant> r = common::ImportedValue(lata[1].Value(), dao::dbInteger, 0, &problem);
            if (!r)
                common::ZlaKomorka(QStringLiteral("KSIEGA99"), miejsce, id, QStringLiteral("Rok"), problem);
            const int rok = r->isNull() ? 0 : r->toLong();
            if (ksiegi.count(rok))
                continue;
            const QString t = common::YearTableName(yeartable::ksiega, rok);
            if (rok < 1990 || !firma.TableDefs().Contains(t))
                vb::raise(dao::err::TableNotFound,
                          QStringLiteral("Firma nie ma księgi roku %1 dla zapisów z bazy %2.").arg(rok).arg(plik));
            ksiegi[rok] = t;
        }
        lata.Close();
    } catch (const vb::VbError &e) {
        common::NazwijZaDlugaKomorke(e, src, QStringLiteral("KSIEGA99"), QStringLiteral("ID"), nullptr);
        throw;
    }
    return ksiegi;
}

QString bladImportu(const vb::VbError &e)
{
    if (e.Number() == dao::err::DuplicateKey)
        return QStringLiteral("Próbujesz importować do bazy która zawiera jakieś dane.\nImport nie będzie w pełni poprawny. "
                              "Importuj dane do pustej bazy (nowa firma).");
    return e.Description();
}

} // namespace

WynikImportuWin ImportujZBazyWin(dao::Database firma, const QString &zrodlo, const KategorieImportuWin &kategorie)
{
    WynikImportuWin wynik;
    const QString plik = zrodlo.trimmed();
    const QString problem = common::SprawdzPlikImportu(plik, firma.Name());
    if (!problem.isEmpty()) {
        wynik.komunikat = problem;
        return wynik;
    }
    try {
        dao::Database src = dao::OpenSourceDatabase(plik);
        // The tables the import replaces, checked before anything is deleted.
        QStringList tabele;
        if (kategorie.daneFirmy)
            tabele << QStringLiteral("FIRMA");
        if (kategorie.dokumenty)
            tabele << QStringLiteral("KSIEGA99");
        if (kategorie.slowniki)
            tabele << QStringLiteral("KONTRAHENCI") << QStringLiteral("RZAKUP") << QStringLiteral("RSPRZEDAZ") << QStringLiteral("WSPOLNICY");
        for (const QString &t : tabele)
            if (!src.TableDefs().Contains(t))
                vb::raise(dao::err::TableNotFound, QStringLiteral("Baza %1 nie ma tabeli %2.").arg(plik, t));
        MiejscaWierszy miejsca;
        const std::map<int, QString> ksiegi =
            kategorie.dokumenty ? KsiegiLat(firma, src, plik, miejsca) : std::map<int, QString>();

        dao::Transaction tx(firma);
        QHash<qint64, vb::Variant> noweId;   // partners: the source's key to the stored row's
        if (kategorie.daneFirmy) {
            firma.Execute(QStringLiteral("DELETE * FROM FIRMA"), dao::dbFailOnError);
            wynik.wiersze += common::KopiujTabele(firma, src, QStringLiteral("FIRMA"));
        }
        if (kategorie.slowniki) {
            firma.Execute(QStringLiteral("DELETE * FROM KONTRAHENCI"), dao::dbFailOnError);
            common::KopiaTabeli k;
            k.keepId = false;
            k.stored = [&](const vb::Variant &from, const vb::Variant &to) {
                if (!from.isNull())
                    noweId.insert(from.toLong(), to);
            };
            wynik.wiersze += common::KopiujTabele(firma, src, QStringLiteral("KONTRAHENCI"), k);
            for (const char *t : {"RZAKUP", "RSPRZEDAZ", "WSPOLNICY"}) {
                firma.Execute(QStringLiteral("DELETE * FROM %1").arg(QLatin1String(t)), dao::dbFailOnError);
                wynik.wiersze += common::KopiujTabele(firma, src, QLatin1String(t));
            }
        }
        if (kategorie.dokumenty) {
            // A partner the import did not bring is found by its name among the company's own.
            QHash<qint64, QString> nazwy;
            if (src.TableDefs().Contains(QStringLiteral("KONTRAHENCI"))) {
                try {
                    dao::Recordset k = src.OpenRecordset(QStringLiteral("SELECT ID, NAZWA FROM KONTRAHENCI"), dao::dbOpenSnapshot);
                    for (; !k.EOF(); k.MoveNext())
                        if (!k[0].Value().isNull())
                            nazwy.insert(k[0].Value().toLong(), k[1].Value().isNull() ? QString() : k[1].Value().toString());
                    k.Close();
                } catch (const vb::VbError &e) {
                    common::NazwijZaDlugaKomorke(e, src, QStringLiteral("KONTRAHENCI"), {}, nullptr);
                    throw;
                }
            }
            const auto mapuj = [&](common::WierszImportu &row) {
                const vb::Variant id = row.value(QStringLiteral("kontrahent_id"));
                if (id.isNull() || id.toLong() == 0)
                    return;
                const qint64 stary = id.toLong();
                if (noweId.contains(stary)) {
                    row[QStringLiteral("kontrahent_id")] = noweId.value(stary);
                    return;
                }
                vb::Variant nowy = 0;
                if (nazwy.contains(stary)) {
                    dao::Recordset r = firma.OpenRecordset(QStringLiteral("SELECT ID FROM KONTRAHENCI WHERE NAZWA = ? ORDER BY ID"),
                                                           dao::dbOpenSnapshot, dao::dbReadOnly, {nazwy.value(stary)});
                    if (!r.EOF())
                        nowy = r[0].Value();
                    r.Close();
                }
                row[QStringLiteral("kontrahent_id")] = nowy;   // no partner rather than another's
            };
            // The older rows as ledger rows, stored by the year tables' writer.
            for (const auto &[rok, tabela] : ksiegi) {
                firma.Execute(QStringLiteral("DELETE * FROM [%1]").arg(tabela), dao::dbFailOnError);
                YearTableWriter w(firma, tabela, rok);
                const dao::Fields cel = firma.TableDefs()[tabela].Fields();
                try {
                    dao::Recordset rs = src.OpenRecordset(QStringLiteral("SELECT * FROM KSIEGA99 WHERE Rok = ? ORDER BY ID"),
                                                          dao::dbOpenSnapshot, dao::dbReadOnly, {rok});
                    for (int kolejny = 1; !rs.EOF(); rs.MoveNext(), ++kolejny) {
                        KsiegaRow row = WierszKsiegiWin(rs, cel, miejsca, kolejny);
                        common::WierszImportu link{{QStringLiteral("kontrahent_id"), row.kontrahentId}};
                        mapuj(link);
                        row.kontrahentId = link.value(QStringLiteral("kontrahent_id")).toLong();
                        if (const QString p = w.FitProblem(row); !p.isEmpty())
                            vb::raise(dao::err::FieldTooSmall, QStringLiteral("Zapis %1 roku %2: %3").arg(row.lp).arg(rok).arg(p));
                        w.Insert(row);
                        ++wynik.wiersze;
                    }
                    rs.Close();
                } catch (const vb::VbError &e) {
                    common::NazwijZaDlugaKomorke(e, src, QStringLiteral("KSIEGA99"), QStringLiteral("ID"), &cel);
                    throw;
                }
            }
        }
        tx.Commit();
        src.Close();
    } catch (const vb::VbError &e) {
        wynik.komunikat = QStringLiteral("Import nie został wykonany, dane firmy pozostały bez zmian.\n") + bladImportu(e);
        return wynik;
    }
    // The company's data are the imported ones from now on.
    if (kategorie.daneFirmy)
        common::ResetCompanyData();
    wynik.zapisany = true;
    wynik.komunikat = QStringLiteral("Import zakończono pomyślnie");
    return wynik;
}

} // namespace lidrano
