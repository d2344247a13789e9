#include "domelta/server/platnosc.h"
#include "common/dbhelpers.h"
#include "common/serverhelpers.h"
#include "platform/vb/error.h"
#include "platform/vb/rounding.h"
#include <utility>

namespace domelta {

namespace {

constexpr std::size_t PlatnoscItems = 15;

// Item n as a text: a text value; Null, a missing item or any other type is refused.
bool platnoscText(const std::vector<vb::Variant> &items, std::size_t n, const char *what, int max, QString &out,
                  QString &blad)
{
    const vb::Variant &v = items[n - 1];
    if (!v.holds<QString>()) {
        blad = QStringLiteral("Pozycja %1 (%2) nie jest tekstem").arg(n).arg(QString::fromUtf8(what));
        return false;
    }
    out = v.get<QString>();
    if (max > 0 && out.size() > max) {
        blad = QStringLiteral("Pozycja %1 (%2) jest za długa: %3 znaków, mieści się %4")
                   .arg(n)
                   .arg(QString::fromUtf8(what))
                   .arg(out.size())
                   .arg(max);
        return false;
    }
    return true;
}

// True or -1: anything else, 1 included, means no.
bool platnoscTrue(const vb::Variant &v)
{
    if (v.holds<bool>())
        return v.get<bool>();
    if (v.holds<std::int16_t>())
        return v.get<std::int16_t>() == -1;
    if (v.holds<std::int32_t>())
        return v.get<std::int32_t>() == -1;
    return false;
}

// A whole number given as a number or as a text of digits.
std::optional<long> platnoscWhole(const vb::Variant &v)
{
    if (v.holds<QString>()) {
        bool ok = false;
        const long n = v.get<QString>().trimmed().toLong(&ok);
        return ok ? std::optional<long>(n) : std::nullopt;
    }
    if (!v.isNumeric() || v.holds<bool>())
        return std::nullopt;
    try {
        const vb::Currency c = v.toCurrency();
        if (c.raw() % 10000 != 0)
            return std::nullopt;
        return long(c.raw() / 10000);
    } catch (const vb::VbError &) {
        return std::nullopt;
    }
}

} // namespace

QString TytulPlatnosci(const QString &kodDokumentu, const QString &nrDokumentu)
{
    if (kodDokumentu == QStringLiteral("FVS") || kodDokumentu == QStringLiteral("RUS"))
        return QStringLiteral("Zapł. za f-rę VAT nr: ") + nrDokumentu;
    if (kodDokumentu == QStringLiteral("PAS"))
        return QStringLiteral("Zapł. za paragon nr: ") + nrDokumentu;
    return QStringLiteral("Zapł. za: ") + nrDokumentu;
}

QString ZlozNumerR(const QString &rnr1, const QString &nazwaKasy, int rok, const QString &rnr2)
{
    QString s;
    if (!rnr1.isEmpty())
        s = rnr1 + QLatin1Char('/');
    s += nazwaKasy + QLatin1Char('/') + QStringLiteral("%1").arg(rok, 4, 10, QLatin1Char('0'));
    if (!rnr2.isEmpty())
        s += QLatin1Char('/') + rnr2;
    return s;
}

std::optional<ParametryPlatnosci> CzytajParametryPlatnosci(const std::vector<vb::Variant> &items, QString &blad)
{
    if (items.size() < PlatnoscItems) {
        blad = QStringLiteral("Za mało pozycji: %1 z %2").arg(items.size()).arg(PlatnoscItems);
        return std::nullopt;
    }
    ParametryPlatnosci p;
    DokumentSerwera &d = p.dokument;
    if (!platnoscText(items, 1, "plik bazy", 0, p.baza, blad))
        return std::nullopt;
    if (p.baza.trimmed().isEmpty()) {
        blad = QStringLiteral("Pozycja 1 (plik bazy) jest pusta");
        return std::nullopt;
    }
    p.zapisz = platnoscTrue(items[1]);
    p.drukuj = platnoscTrue(items[2]);
    if (!platnoscText(items, 4, "rodzaj dokumentu", 0, d.rodzaj, blad))
        return std::nullopt;
    // The kind chooses the counter column: only the two kinds there are.
    if (d.rodzaj != QStringLiteral("KP") && d.rodzaj != QStringLiteral("KW")) {
        blad = QStringLiteral("Pozycja 4 (rodzaj dokumentu) musi być KP albo KW, a jest '%1'").arg(d.rodzaj);
        return std::nullopt;
    }
    const vb::Variant &fifth = items[4];
    if (!(fifth.isNumeric() && !fifth.holds<bool>()) && !(fifth.holds<QString>() && platnoscWhole(fifth))) {
        blad = QStringLiteral("Pozycja 5 nie jest liczbą");
        return std::nullopt;
    }
    // Column sizes of KPKW (the NIP of KONTRAHENCI holds one more).
    struct TextItem {
        std::size_t n;
        const char *what;
        int max;
        QString *out;
    } const texts[] = {{6, "nazwa kontrahenta", 50, &d.nazwa}, {7, "ulica", 40, &d.ulica},  {8, "kod pocztowy", 6, &d.kod},
                       {9, "miejscowość", 30, &d.miasto},      {10, "NIP", 14, &d.nip}};
    for (const TextItem &t : texts)
        if (!platnoscText(items, t.n, t.what, t.max, *t.out, blad))
            return std::nullopt;
    QString kod, numer;
    if (!platnoscText(items, 11, "rodzaj zapłaconego dokumentu", 0, kod, blad) ||
        !platnoscText(items, 12, "numer zapłaconego dokumentu", 0, numer, blad))
        return std::nullopt;
    d.tytul = TytulPlatnosci(kod, numer);

    const vb::Variant &amount = items[12];
    if (!amount.isNumeric() || amount.holds<bool>()) {
        blad = QStringLiteral("Pozycja 13 (kwota) nie jest kwotą");
        return std::nullopt;
    }
    try {
        d.kwota = vb::RoundHalfAwayFromZero(amount.toCurrency());
    } catch (const vb::VbError &) {
        blad = QStringLiteral("Pozycja 13 (kwota) jest poza zakresem");
        return std::nullopt;
    }
    if (d.kwota <= vb::Currency()) {
        blad = QStringLiteral("Pozycja 13 (kwota) musi być większa od zera");
        return std::nullopt;
    }

    const std::optional<vb::Date> date = common::DateItem(items[13]);
    if (!date) {
        blad = items[13].holds<QString>() ? QStringLiteral("Pozycja 14 (data) nie jest datą dd-mm-rrrr")
                                          : QStringLiteral("Pozycja 14 (data) nie jest datą");
        return std::nullopt;
    }
    d.data = *date;

    // NR_KASY of KPKW holds a byte.
    const std::optional<long> kasa = platnoscWhole(items[14]);
    if (!kasa || *kasa < 1 || *kasa > 255) {
        blad = QStringLiteral("Pozycja 15 (numer kasy) musi być liczbą od 1 do 255");
        return std::nullopt;
    }
    d.kasa = std::int16_t(*kasa);
    return p;
}

bool JestBazaDomelty(dao::Database &db)
{
    return common::TableHasColumns(db, QStringLiteral("KASY"), {"ID", "NAZWA", "STAN", "NR_KP", "NR_KW"}) &&
           common::TableHasColumns(db, QStringLiteral("KONTRAHENCI"), {"ID", "NAZWA", "NAZWA1", "ULICA", "KOD", "MIASTO", "NIP"}) &&
           common::TableHasColumns(db, QStringLiteral("KPKW"), {"ID", "RODZAJ", "NUMER", "NUMER_R", "KLIENT_ID", "KLIENT_NAZWA",
                                                           "WARTOSC", "DATA_DOKUMENTU", "NR_KASY"}) &&
           common::TableHasColumns(db, QStringLiteral("KPKW_LISTA"), {"ID", "KPKW_ID", "TRESC", "WARTOSC", "KONTO"}) &&
           common::TableHasColumns(db, QStringLiteral("tWersja"), {"RNr1", "RNr2"});
}

QString NumerRKasy(dao::Database &db, std::int16_t kasa, int rok)
{
    dao::Recordset k = db.OpenRecordset(QStringLiteral("SELECT NAZWA FROM KASY WHERE ID = ?"), dao::dbOpenSnapshot, 0,
                                        {vb::Variant(std::int32_t(kasa))});
    if (k.EOF())
        throw vb::VbError(vb::err::InvalidProcedureCall, QStringLiteral("Pozycja 15: kasy nr %1 nie ma w bazie firmy").arg(kasa));
    const QString nazwa = common::NullToEmpty(k["NAZWA"].Value());
    k.Close();
    QString rnr1, rnr2;
    dao::Recordset w = db.OpenRecordset(QStringLiteral("SELECT RNr1, RNr2 FROM tWersja"), dao::dbOpenSnapshot);
    if (!w.EOF()) {
        rnr1 = common::NullToEmpty(w["RNr1"].Value());
        rnr2 = common::NullToEmpty(w["RNr2"].Value());
    }
    w.Close();
    return ZlozNumerR(rnr1, nazwa, rok, rnr2);
}

ZapisanyDokument ZapiszDokumentKasowy(dao::Database &db, const DokumentSerwera &d)
{
    if (d.kwota <= vb::Currency())
        throw vb::VbError(vb::err::InvalidProcedureCall, QStringLiteral("Kwota dokumentu musi być większa od zera"));
    // The counter column comes from this fixed pair, never from the caller's text.
    const char *counter = nullptr;
    if (d.rodzaj == QStringLiteral("KP"))
        counter = "NR_KP";
    else if (d.rodzaj == QStringLiteral("KW"))
        counter = "NR_KW";
    else
        throw vb::VbError(vb::err::InvalidProcedureCall, QStringLiteral("Nieznany rodzaj dokumentu '%1'").arg(d.rodzaj));

    ZapisanyDokument out;
    dao::Transaction tx(db);

    dao::Recordset k = db.OpenRecordset(QStringLiteral("SELECT %1 FROM KASY WHERE ID = ?").arg(QString::fromLatin1(counter)),
                                        dao::dbOpenSnapshot, 0, {vb::Variant(std::int32_t(d.kasa))});
    if (k.EOF())
        throw vb::VbError(vb::err::InvalidProcedureCall, QStringLiteral("Kasy nr %1 nie ma w bazie firmy").arg(d.kasa));
    const vb::Variant stored = k[0].Value();
    k.Close();
    out.numer = stored.isNull() || stored.toLong() < 1 ? 1 : stored.toLong();

    dao::Recordset r = db.OpenRecordset(QStringLiteral("KPKW"), dao::dbOpenTable);
    const std::pair<const char *, const QString *> texts[] = {
        {"RODZAJ", &d.rodzaj},      {"NUMER_R", &d.numerR},      {"KLIENT_NAZWA", &d.nazwa}, {"KLIENT_ULICA", &d.ulica},
        {"KLIENT_KOD", &d.kod},     {"KLIENT_MIASTO", &d.miasto}, {"KLIENT_NIP", &d.nip}};
    for (const auto &[c, v] : texts)
        common::CheckColumnFits(r, c, *v);

    db.Execute(QStringLiteral("UPDATE KASY SET %1 = ? WHERE ID = ?").arg(QString::fromLatin1(counter)), dao::dbFailOnError,
               {vb::Variant(out.numer + 1), vb::Variant(std::int32_t(d.kasa))});

    // The contractor: compared as a value, letter case ignored.
    dao::Recordset found = db.OpenRecordset(QStringLiteral("SELECT ID FROM KONTRAHENCI WHERE UCASE(NAZWA) = UCASE(?) ORDER BY ID"),
                                            dao::dbOpenSnapshot, 0, {vb::Variant(d.nazwa)});
    if (!found.EOF()) {
        out.kontrahentId = found["ID"].Value().toLong();
    } else {
        dao::Recordset c = db.OpenRecordset(QStringLiteral("KONTRAHENCI"), dao::dbOpenTable);
        const QString empty;
        const std::pair<const char *, const QString *> cols[] = {{"NAZWA", &d.nazwa}, {"NAZWA1", &empty},   {"ULICA", &d.ulica},
                                                                 {"KOD", &d.kod},     {"MIASTO", &d.miasto}, {"NIP", &d.nip}};
        for (const auto &[name, v] : cols)
            common::CheckColumnFits(c, name, *v);
        c.AddNew();
        for (const auto &[name, v] : cols)
            c[name] = vb::Variant(*v);
        out.kontrahentId = c["ID"].Value().toLong();
        c.Update();
        c.Close();
        out.nowyKontrahent = true;
    }
    found.Close();

    r.AddNew();
    for (const auto &[c, v] : texts)
        r[c] = vb::Variant(*v);
    r["NUMER"] = vb::Variant(out.numer);
    r["KLIENT_ID"] = vb::Variant(out.kontrahentId);
    r["KLIENT_NAZWA1"] = vb::Variant(QString());
    r["OPERACJA"] = vb::Variant(QString());
    r["NR_KASY"] = vb::Variant(std::uint8_t(d.kasa));
    r["WARTOSC"] = vb::Variant(d.kwota);
    r["DATA_DOKUMENTU"] = vb::Variant(d.data);
    out.id = r["ID"].Value().toLong();
    r.Update();
    r.Close();

    db.Execute(QStringLiteral("UPDATE KASY SET STAN = STAN + ? WHERE ID = ?"), dao::dbFailOnError,
               {vb::Variant(d.kwota), vb::Variant(std::int32_t(d.kasa))});

    dao::Recordset l = db.OpenRecordset(QStringLiteral("KPKW_LISTA"), dao::dbOpenTable);
    l.AddNew();
    l["KPKW_ID"] = vb::Variant(out.id);
    l["TRESC"] = vb::Variant(d.tytul.left(50));
    l["WARTOSC"] = vb::Variant(d.kwota);
    l["KONTO"] = vb::Variant(QString());
    l.Update();
    l.Close();

    tx.Commit();
    return out;
}

} // namespace domelta
