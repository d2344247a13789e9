// The shared steps of the document imports.
#include "lidrano/exchange/importwspolne.h"
#include "lidrano/ledger/ryczaltstawki.h"
#include "platform/dao/jetfile.h"
#include "platform/vb/error.h"
#include "platform/vb/vbfunc.h"

namespace lidrano {

dao::Recordset OtworzDokumenty(dao::Database zrodlo, const QString &table, const OkresImportu &okres, int taxYear,
                               const QString &where)
{
    if (!zrodlo.TableDefs().Contains(table))
        vb::raise(dao::err::TableNotFound, QStringLiteral("Baza %1 nie ma tabeli %2.").arg(zrodlo.Name(), table));
    QString sql = QStringLiteral("SELECT * FROM [%1] WHERE ").arg(table);
    dao::Params p;
    switch (okres.rodzaj) {
    case OkresImportu::Rok:
        sql += QStringLiteral("Year(data_dokumentu) = ?");
        p = {okres.rok};
        break;
    case OkresImportu::Miesiac:
        sql += QStringLiteral("Month(data_dokumentu) = ? AND Year(data_dokumentu) = ?");
        p = {okres.miesiac, okres.rok};
        break;
    case OkresImportu::OdDo:
        // Both days whole: a document stamped with an hour of the last day is in.
        sql += QStringLiteral("data_dokumentu >= ? AND data_dokumentu < ? AND Year(data_dokumentu) = ?");
        p = {vb::Date::fromSerial(std::floor(okres.od.serial())), vb::Date::fromSerial(std::floor(okres.do_.serial()) + 1), taxYear};
        break;
    }
    return zrodlo.OpenRecordset(sql + where, dao::dbOpenSnapshot, dao::dbReadOnly, p);
}

ZrodloKolumny::ZrodloKolumny(const dao::Recordset &rs, QString file, QString table)
    : rs_(rs), file_(std::move(file)), table_(std::move(table))
{
}

vb::Variant ZrodloKolumny::wartosc(const QString &name) const
{
    if (!rs_.Fields().Contains(name))
        vb::raise(dao::err::ItemNotFound,
                  QStringLiteral("W bazie %1 tabela %2 nie ma kolumny %3.").arg(file_, table_, name));
    return rs_[name].Value();
}

QString ZrodloKolumny::tekst(const QString &name) const
{
    const vb::Variant v = wartosc(name);
    return v.isNull() ? QString() : v.toString();
}

vb::Currency ZrodloKolumny::kwota(const QString &name) const
{
    const vb::Variant v = wartosc(name);
    return v.isNull() ? vb::Currency() : v.toCurrency();
}

std::int32_t ZrodloKolumny::liczba(const QString &name) const
{
    const vb::Variant v = wartosc(name);
    return v.isNull() ? 0 : v.toLong();
}

vb::Date ZrodloKolumny::data(const QString &name) const
{
    const std::optional<vb::Date> d = dataLubNic(name);
    if (!d)
        vb::raise(dao::err::NullInRequired,
                  QStringLiteral("W bazie %1 tabela %2 ma dokument bez daty (%3).").arg(file_, table_, name));
    return *d;
}

std::optional<vb::Date> ZrodloKolumny::dataLubNic(const QString &name) const
{
    const vb::Variant v = wartosc(name);
    if (v.isNull())
        return std::nullopt;
    return v.toDate();
}

bool StawkaWolna(const QString &rate)
{
    static const QStringList wolne = {"1", "2", "3", "4", "6", "9", "10", "11", "12", "13",
                                      "14", "15", "16", "18", "19", "20", "21"};
    return wolne.contains(rate.trimmed());
}

bool StawkaZakupu(ZakupRow &r, const StawkaDokumentu &s, const BooksContext &ctx)
{
    const QString t = s.stawka.trimmed().toUpper();
    const auto add = [&](vb::Currency &n, vb::Currency *v, vb::Currency *b) {
        n = n + s.netto;
        if (v)
            *v = *v + s.vat;
        if (b)
            *b = *b + s.netto + s.vat;
    };
    if (t.isEmpty())
        return false;
    if (t == ctx.vatRates[1])
        add(r.netto1, &r.vat1, &r.brutto1);
    else if (t == ctx.vatRates[2])
        add(r.netto2, &r.vat2, &r.brutto2);
    else if (t == ctx.vatRates[3])
        add(r.netto3, &r.vat3, &r.brutto3);
    else if (t == QLatin1String("23"))
        add(r.netto23, &r.vat23, &r.brutto23);
    else if (t == QLatin1String("8"))
        add(r.netto8, &r.vat8, &r.brutto8);
    else if (t == QLatin1String("5"))
        add(r.netto5, &r.vat5, &r.brutto5);
    else if (t == QLatin1String("0"))
        add(r.netto0, nullptr, nullptr);
    else if (t == QLatin1String("ZW"))
        add(r.nettoZw, nullptr, nullptr);
    else if (StawkaWolna(t)) {
        const vb::Currency rate = vb::Currency::fromUnits(t.toInt());
        if (r.netto4 != vb::Currency() && r.stawka4 != rate)
            return false;   // the free-rate column holds one rate
        r.stawka4 = rate;
        add(r.netto4, &r.vat4, &r.brutto4);
    } else
        return false;
    return true;
}

int KolumnaRyczaltu(const QString &rate, int taxYear)
{
    QString t = rate.trimmed();
    if (t.endsWith(QLatin1Char('%')))
        t.chop(1);
    t = t.trimmed().replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || t.isEmpty())
        return -1;
    const int tenths = static_cast<int>(std::lround(v * 10));
    const auto rates = RyczaltColumnRates(taxYear);
    for (size_t i = 0; i < rates.size(); ++i)
        if (rates[i] == tenths)
            return static_cast<int>(i);
    return -1;
}

QString ProblemDaty(vb::Date data, const BooksContext &ctx)
{
    if (data.year() != ctx.taxYear)
        return QStringLiteral("data spoza roku podatkowego %1").arg(ctx.taxYear);
    if (!ctx.IsOpen(data))
        return QStringLiteral("okres jest zamknięty");
    return {};
}

QString OpisDokumentu(const QString &nr, vb::Date data, const QString &partner)
{
    QString s = nr.trimmed() + QStringLiteral(" z ") + data.toQDate().toString(QStringLiteral("dd-MM-yyyy"));
    if (!partner.trimmed().isEmpty())
        s += QStringLiteral(" (%1)").arg(partner.trimmed());
    return s;
}

namespace {

QString klucz(const QString &nr, vb::Date data, const QString &nip, const QString &nazwa)
{
    const QString kto = nip.trimmed().isEmpty() ? nazwa.trimmed() : nip.trimmed();
    return nr.trimmed().toUpper() + QLatin1Char('\x1f') + QString::number(std::floor(data.serial())) + QLatin1Char('\x1f') + kto.toUpper();
}

} // namespace

DokumentyZaksiegowane::DokumentyZaksiegowane(dao::Database db, QString table) : db_(std::move(db)), table_(std::move(table)) {}

bool DokumentyZaksiegowane::Dodaj(const QString &nr, vb::Date data, const QString &nip, const QString &nazwa)
{
    const QString k = klucz(nr, data, nip, nazwa);
    if (run_.contains(k))
        return false;
    const double dzien = std::floor(data.serial());
    dao::Recordset rs = db_.OpenRecordset(
        QStringLiteral("SELECT KONTRAHENT_NIP, KONTRAHENT_NAZWA, DATA_ZDARZENIA FROM [%1] WHERE NR_DOWODU = ? AND "
                       "DATA_ZDARZENIA >= ? AND DATA_ZDARZENIA < ?")
            .arg(table_),
        dao::dbOpenSnapshot, dao::dbReadOnly, {nr.trimmed(), vb::Date::fromSerial(dzien), vb::Date::fromSerial(dzien + 1)});
    bool found = false;
    for (; !rs.EOF() && !found; rs.MoveNext()) {
        const QString n = vb::Nz(rs["KONTRAHENT_NIP"].Value(), QString()).toString();
        const QString m = vb::Nz(rs["KONTRAHENT_NAZWA"].Value(), QString()).toString();
        found = klucz(nr, data, n, m) == k;
    }
    rs.Close();
    if (found)
        return false;
    run_.insert(k);
    return true;
}

Kontrahent Kontrahenci::Znajdz(const QString &nazwa, const QString &nazwa1, const QString &ulica, const QString &kod,
                               const QString &miasto, const QString &nip)
{
    dao::Recordset rs = db_.OpenRecordset(QStringLiteral("SELECT ID FROM kontrahenci WHERE NAZWA = ? ORDER BY ID"),
                                          dao::dbOpenSnapshot, dao::dbReadOnly, {nazwa.trimmed()});
    if (!rs.EOF()) {
        Kontrahent k;
        k.id = rs["ID"].Value().toLong();
        rs.Close();
        return k;
    }
    rs.Close();
    Kontrahent k;
    k.nazwa = nazwa.trimmed();
    k.nazwa1 = nazwa1;
    k.ulica = ulica;
    k.kod = kod;
    k.miasto = miasto;
    k.nip = nip;
    const KontrahentSaveResult r = SaveKontrahent(k, false);
    if (r.status != KontrahentSave::Saved)
        vb::raise(dao::err::General, QStringLiteral("Kontrahent \"%1\": %2").arg(nazwa.trimmed(), r.message));
    return k;
}

QString KomunikatImportu(const ImportWynik &w)
{
    if (!w.blad.isEmpty())
        return QStringLiteral("Import nie został wykonany, nic nie zapisano.\n") + w.blad;
    QString s = w.wybrane == 0 ? QStringLiteral("Brak dokumentów do importu")
                               : QStringLiteral("Zaimportowano %1 dokumentów").arg(w.zaksiegowane);
    if (!w.pominiete.isEmpty())
        s += QStringLiteral("\nPominięte (%1):\n").arg(w.pominiete.size()) + w.pominiete.join(QLatin1Char('\n'));
    return s;
}

} // namespace lidrano
