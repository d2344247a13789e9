#include "vostira/transfers/cykliczne.h"

#include "platform/vb/error.h"
#include "vostira/transfers/przelew.h"

namespace vostira {

namespace {

struct TextColumn {
    const char *column;
    QString ScheduledPayment::*member;
    int size;
};

const TextColumn TextColumns[] = {
    {"NAZWA", &ScheduledPayment::nazwa, 25},
    {"BANK_FIRMY", &ScheduledPayment::bankFirmy, 50},
    {"KONTO_FIRMY", &ScheduledPayment::kontoFirmy, 40},
    {"KLIENT_NAZWA", &ScheduledPayment::klientNazwa, 50},
    {"KLIENT_NAZWA1", &ScheduledPayment::klientNazwa1, 50},
    {"KLIENT_ULICA", &ScheduledPayment::klientUlica, 40},
    {"KLIENT_KOD", &ScheduledPayment::klientKod, 6},
    {"KLIENT_MIASTO", &ScheduledPayment::klientMiasto, 30},
    {"Klient_NIP", &ScheduledPayment::klientNip, 13},
    {"KLIENT_BANK", &ScheduledPayment::klientBank, 50},
    {"KLIENT_KONTO", &ScheduledPayment::klientKonto, 40},
    {"ZA_DOKUMENT_NAZWA", &ScheduledPayment::zaDokument, 150},
};

QString text(dao::Recordset &rs, const char *column)
{
    if (!rs.Fields().Contains(QString::fromLatin1(column)))
        return QString();
    const vb::Variant v = rs[column].Value();
    return v.isNull() ? QString() : v.toString();
}

std::int16_t number(dao::Recordset &rs, const QString &column)
{
    const vb::Variant v = rs[column].Value();
    return v.isNull() ? 0 : std::int16_t(v.toLong());
}

void checkPayment(const ScheduledPayment &p)
{
    if (p.nazwa.trimmed().isEmpty())
        throw TransferRefused(QStringLiteral("NAZWA"), QStringLiteral("Wypełnij pola nazwa, dzień alarmu i płatności"));
    if (p.rodzaj < 1 || p.rodzaj > 4)
        throw TransferRefused(QStringLiteral("RODZAJ"), QStringLiteral("Nieznany rodzaj przekazu: %1.").arg(p.rodzaj));
    if (p.dzienPlatnosci < 0 || p.dzienPlatnosci > 31)
        throw TransferRefused(QStringLiteral("DZIEN_PLATNOSCI"), QStringLiteral("Miesiąc ma tylko 31 dni"));
    if (p.dzienAlarmu < 0 || p.dzienAlarmu > 31)
        throw TransferRefused(QStringLiteral("DZIEN_ALARMU"), QStringLiteral("Miesiąc ma tylko 31 dni"));
    for (const TextColumn &c : TextColumns)
        if ((p.*c.member).size() > c.size)
            throw TransferRefused(QString::fromLatin1(c.column),
                                  QStringLiteral("Tekst '%1' jest dłuższy niż %2 znaków.").arg(p.*c.member).arg(c.size));
}

} // namespace

std::vector<QString> ListScheduledPayments(dao::Database &db)
{
    std::vector<QString> out;
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT NAZWA FROM cykliczne ORDER BY NAZWA"), dao::dbOpenSnapshot);
    for (; !rs.EOF(); rs.MoveNext())
        out.push_back(text(rs, "NAZWA"));
    return out;
}

std::optional<ScheduledPayment> ReadScheduledPayment(dao::Database &db, const QString &nazwa)
{
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM cykliczne WHERE NAZWA = ?"), dao::dbOpenSnapshot, 0,
                                         {vb::Variant(nazwa)});
    if (rs.EOF())
        return std::nullopt;
    ScheduledPayment p;
    for (const TextColumn &c : TextColumns)
        p.*c.member = text(rs, c.column);
    p.rodzaj = number(rs, QStringLiteral("RODZAJ"));
    for (int m = 1; m <= 12; ++m) {
        const vb::Variant v = rs[QStringLiteral("M%1").arg(m)].Value();
        p.miesiace[std::size_t(m - 1)] = !v.isNull() && v.toBool();
    }
    p.dzienPlatnosci = number(rs, QStringLiteral("DZIEN_PLATNOSCI"));
    p.dzienAlarmu = number(rs, QStringLiteral("DZIEN_ALARMU"));
    const vb::Variant w = rs["WARTOSC"].Value();
    p.wartosc = w.isNull() ? vb::Currency() : w.toCurrency();
    return p;
}

void SaveScheduledPayment(dao::Database &db, const ScheduledPayment &p, const QString &original)
{
    checkPayment(p);
    dao::Transaction tx(db);
    dao::Recordset same = db.OpenRecordset(QStringLiteral("SELECT NAZWA FROM cykliczne WHERE NAZWA = ?"),
                                           dao::dbOpenSnapshot, 0, {vb::Variant(p.nazwa)});
    if (!same.EOF() && (original.isEmpty() || p.nazwa != original))
        throw TransferRefused(QStringLiteral("NAZWA"), QStringLiteral("Taka zapłata już istnieje"));
    same.Close();
    dao::Recordset rs;
    if (original.isEmpty()) {
        rs = db.OpenRecordset(QStringLiteral("cykliczne"), dao::dbOpenTable);
        rs.AddNew();
    } else {
        rs = db.OpenRecordset(QStringLiteral("SELECT * FROM cykliczne WHERE NAZWA = ?"), dao::dbOpenDynaset, 0,
                              {vb::Variant(original)});
        if (rs.EOF())
            throw vb::VbError(3167, QStringLiteral("Zapłata '%1' została usunięta.").arg(original));
        rs.Edit();
    }
    for (const TextColumn &c : TextColumns)
        rs[c.column] = vb::Variant(p.*c.member);
    rs["RODZAJ"] = vb::Variant(p.rodzaj);
    for (int m = 1; m <= 12; ++m)
        rs[QStringLiteral("M%1").arg(m)] = vb::Variant(p.miesiace[std::size_t(m - 1)]);
    rs["DZIEN_PLATNOSCI"] = vb::Variant(p.dzienPlatnosci);
    rs["DZIEN_ALARMU"] = vb::Variant(p.dzienAlarmu);
    // Two decimals, as the amount box shows it.
    const std::int64_t raw = p.wartosc.raw();
    const std::int64_t cents = (raw >= 0 ? raw + 50 : raw - 50) / 100;
    rs["WARTOSC"] = vb::Variant(vb::Currency::fromRaw(cents * 100));
    rs.Update();
    rs.Close();
    tx.Commit();
}

void DeleteScheduledPayment(dao::Database &db, const QString &nazwa)
{
    db.Execute(QStringLiteral("DELETE FROM cykliczne WHERE NAZWA = ?"), dao::dbFailOnError, {vb::Variant(nazwa)});
}

} // namespace vostira
