/*
 * Turns the items of a payment call into a checked cash document and stores it in a company file.
 * CzytajParametryPlatnosci works on the values alone, stops at the first item it refuses and
 * explains it in `blad`. NumerRKasy needs the opened file, and its result has to be put into the
 * document's numerR before ZapiszDokumentKasowy copies that field on. The database steps report
 * their refusals by raising VbError, not through `blad`.
 */
#include "domelta/server/platnosc.h"
#include "domelta/cash/kasa.h"
#include "domelta/cash/kpkw.h"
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
    // Items are counted from 1, as in the messages, so item 6 is items[5]. The list's size is not
    // tested here: the caller has to refuse a short list first, or this would read past its end.
    const vb::Variant &v = items[n - 1];
    if (!v.holds<QString>()) {
        blad = QStringLiteral("Pozycja %1 (%2) nie jest tekstem").arg(n).arg(QString::fromUtf8(what));
        return false;
    }
    out = v.get<QString>();
    // A `max` of 0 turns the length check off. Otherwise exactly `max` characters still pass: with
    // 50, a name of 50 is taken and one of 51 refused. `out` is already overwritten when that
    // refusal happens.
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
    // VB keeps True as -1, so a client that passes its Boolean as an Integer or a Long is still
    // understood. A text such as "True" falls through to the final false.
    if (v.holds<std::int16_t>())
        return v.get<std::int16_t>() == -1;
    if (v.holds<std::int32_t>())
        return v.get<std::int32_t>() == -1;
    return false;
}

// A whole number given as a number or as a text of digits.
std::optional<long> platnoscWhole(const vb::Variant &v)
{
    // Blanks around the digits are dropped, so " 12 " gives 12, while "12a", "12.0" and an empty
    // text give nothing.
    if (v.holds<QString>()) {
        bool ok = false;
        const long n = v.get<QString>().trimmed().toLong(&ok);
        return ok ? std::optional<long>(n) : std::nullopt;
    }
    // Booleans are turned away by name, so that True is not read as a number.
    if (!v.isNumeric() || v.holds<bool>())
        return std::nullopt;
    try {
        const vb::Currency c = v.toCurrency();
        // Currency counts in ten-thousandths, so a whole number leaves no remainder: 3 is 30000
        // and gives 3, while 2.5 is 25000, leaves 5000 and is refused.
        if (c.raw() % 10000 != 0)
            return std::nullopt;
        return long(c.raw() / 10000);
    } catch (const vb::VbError &) {
        // A number that Currency cannot hold counts as no whole number, so the callers handle one
        // kind of failure only.
        return std::nullopt;
    }
}

} // namespace

QString TytulPlatnosci(const QString &kodDokumentu, const QString &nrDokumentu)
{
    // A code outside the three known ones is no error: it gets the general prefix, so number
    // 7/2024 becomes "Zapł. za: 7/2024". The length is not limited here; the cut to the column
    // comes at the store.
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
    // The year is padded to four digits. With the texts "A" and "B", register "K1" and 2024 the
    // result is "A/K1/2024/B"; with both texts empty it is "K1/2024", with no stray slash.
    s += nazwaKasy + QLatin1Char('/') + QStringLiteral("%1").arg(rok, 4, 10, QLatin1Char('0'));
    if (!rnr2.isEmpty())
        s += QLatin1Char('/') + rnr2;
    return s;
}

std::optional<ParametryPlatnosci> CzytajParametryPlatnosci(const std::vector<vb::Variant> &items, QString &blad)
{
    // This has to come first, because everything below indexes the list directly. Items beyond the
    // fifteenth are ignored.
    if (items.size() < PlatnoscItems) {
        blad = QStringLiteral("Za mało pozycji: %1 z %2").arg(items.size()).arg(PlatnoscItems);
        return std::nullopt;
    }
    ParametryPlatnosci p;
    // A reference into `p`: what is read into `d` is already part of the result.
    DokumentSerwera &d = p.dokument;
    if (!platnoscText(items, 1, "plik bazy", 0, p.baza, blad))
        return std::nullopt;
    if (p.baza.trimmed().isEmpty()) {
        blad = QStringLiteral("Pozycja 1 (plik bazy) jest pusta");
        return std::nullopt;
    }
    // The two flags cannot be refused. A value that platnoscTrue does not recognise simply
    // switches the storing or the printing off.
    p.zapisz = platnoscTrue(items[1]);
    p.drukuj = platnoscTrue(items[2]);
    if (!platnoscText(items, 4, "rodzaj dokumentu", 0, d.rodzaj, blad))
        return std::nullopt;
    // The kind chooses the counter column: only the two kinds there are.
    if (d.rodzaj != QStringLiteral("KP") && d.rodzaj != QStringLiteral("KW")) {
        blad = QStringLiteral("Pozycja 4 (rodzaj dokumentu) musi być KP albo KW, a jest '%1'").arg(d.rodzaj);
        return std::nullopt;
    }
    // Item 5 is only checked, its value is not kept. As a number it may have a fraction, as a text
    // it must be whole: 12.5 passes as a number, "12.5" does not.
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
        // Points into the document being filled, so a text that passes needs no further copying.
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
    // The settled document's code and number survive only inside this title; neither is kept as a
    // field.
    d.tytul = TytulPlatnosci(kod, numer);

    const vb::Variant &amount = items[12];
    if (!amount.isNumeric() || amount.holds<bool>()) {
        blad = QStringLiteral("Pozycja 13 (kwota) nie jest kwotą");
        return std::nullopt;
    }
    try {
        // Rounding comes before the test against zero, so that an amount vanishing in the rounding
        // is refused as well: 0.004 becomes 0.00 and fails, 0.005 becomes 0.01 and passes.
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

    const std::optional<long> kasa = platnoscWhole(items[14]);
    // The upper limit also guards the narrowing to 16 bits below. Whether the register exists in
    // the company file is not known yet; NumerRKasy and ZapiszDokumentKasowy find that out.
    if (!kasa || *kasa < 1 || *kasa > MaxRegister) {
        blad = QStringLiteral("Pozycja 15 (numer kasy) musi być liczbą od 1 do %1").arg(MaxRegister);
        return std::nullopt;
    }
    d.kasa = std::int16_t(*kasa);
    return p;
}

bool JestBazaDomelty(dao::Database &db)
{
    // The test ends at the first table that does not qualify. NumerRKasy reads KASY and tWersja by
    // columns listed here, so a column newly used for server documents belongs in this list too.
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
    // A tWersja without a row is accepted: both texts stay empty and the number is just the
    // register's name and the year. Only the first row counts.
    if (!w.EOF()) {
        rnr1 = common::NullToEmpty(w["RNr1"].Value());
        rnr2 = common::NullToEmpty(w["RNr2"].Value());
    }
    w.Close();
    return ZlozNumerR(rnr1, nazwa, rok, rnr2);
}

ZapisanyDokument ZapiszDokumentKasowy(dao::Database &db, const DokumentSerwera &d)
{
    // DokumentSerwera is a plain struct that can be filled without CzytajParametryPlatnosci, so
    // the amount is tested again. A document left at its defaults has amount 0 and stops here.
    if (d.kwota <= vb::Currency())
        throw vb::VbError(vb::err::InvalidProcedureCall, QStringLiteral("Kwota dokumentu musi być większa od zera"));
    // The register is looked up before the save, so that an unknown one is refused with its number
    // in the message. The snapshot is closed before SaveKpKw starts.
    dao::Recordset k = db.OpenRecordset(QStringLiteral("SELECT ID FROM KASY WHERE ID = ?"), dao::dbOpenSnapshot, 0,
                                        {vb::Variant(std::int32_t(d.kasa))});
    const bool known = !k.EOF();
    k.Close();
    if (!known)
        throw vb::VbError(vb::err::InvalidProcedureCall, QStringLiteral("Kasy nr %1 nie ma w bazie firmy").arg(d.kasa));
    KpKwDocument doc;
    doc.rodzaj = d.rodzaj;
    doc.numer = 0;   // the register's next number, taken inside the save's transaction
    doc.numerR = d.numerR;
    doc.klientNazwa = d.nazwa;
    doc.klientUlica = d.ulica;
    doc.klientKod = d.kod;
    doc.klientMiasto = d.miasto;
    doc.klientNip = d.nip;
    doc.nrKasy = d.kasa;
    doc.data = d.data;
    // Only the stored line is cut. `d` keeps the whole title, which is the one the printout uses.
    // The amount enters the document through this single line.
    doc.lines.push_back({d.tytul.left(KpKwTextLength), d.kwota, QString()});
    KpKwSaved saved;
    try {
        saved = SaveKpKw(db, doc);
    } catch (const common::FieldRefused &e) {
        // A refused field is turned into a VbError with the field's name in front, so callers need
        // to catch one type. Other errors of the save pass through unchanged.
        throw vb::VbError(dao::err::FieldTooSmall, QStringLiteral("%1: %2").arg(e.Field(), e.Message()));
    }
    // `d` is not changed, so the caller has to copy the number from this result into its own
    // document before printing it.
    return ZapisanyDokument{saved.id, saved.numer, saved.klientId, saved.contractorAdded};
}

} // namespace domelta
