/*
 * Loads the company's row into DaneFirmy and lists, as messages for the user, what a file cannot
 * be written with. Loading checks only that a row exists; the checks run afterwards on the loaded
 * values and collect every gap they find instead of stopping at the first. An empty list means
 * none was found. The two Braki functions share the small checks of tax number, office code and
 * name, and each adds its own.
 */
#include "lidrano/jpk/firma.h"
#include "common/dbhelpers.h"
#include "common/dictionaries.h"
#include "platform/vb/vbfunc.h"
#include <QRegularExpression>

namespace lidrano::jpk {

namespace {

const QString Gdzie = QStringLiteral(" - System/Firma/Dane Firmy");

QString tekst(const dao::Recordset &rs, const char *kolumna) { return common::NullToEmpty(rs[kolumna].Value()); }

} // namespace

DaneFirmy CzytajDaneFirmy(dao::Database db)
{
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM firma"), dao::dbOpenSnapshot, dao::dbReadOnly);
    // An empty table raises, after the recordset is closed, so a caller never gets a blank
    // DaneFirmy. Otherwise the first row is the one used.
    if (rs.EOF()) {
        rs.Close();
        vb::raise(dao::err::NoCurrentRecord, QStringLiteral("Brak danych firmy (tabela FIRMA jest pusta)."));
    }
    DaneFirmy f;
    f.nip = tekst(rs, "Nip");
    f.kodUs = tekst(rs, "kod_us");
    f.usNazwa = tekst(rs, "US_Nazwa");
    // Null counts as not a natural person, which makes BrakiDanychFirmy ask for the company's name
    // instead of a first name and surname.
    const vb::Variant fiz = rs["prawna_fizyczna"].Value();
    f.osobaFizyczna = !fiz.isNull() && vb::CBool(fiz);
    f.nazwa = tekst(rs, "Nazwa");
    f.regon = tekst(rs, "regon");
    f.imie = tekst(rs, "pierwszeimie");
    f.nazwisko = tekst(rs, "Nazwisko");
    const vb::Variant ur = rs["dataurodzenia"].Value();
    if (!ur.isNull() && !ur.isEmpty())
        f.dataUrodzenia = vb::CDate(ur);
    f.email = tekst(rs, "email");
    f.telefon = tekst(rs, "TELEFON");
    f.kodKraju = tekst(rs, "kodkraju");
    f.wojewodztwo = tekst(rs, "Wojewodztwo");
    f.powiat = tekst(rs, "powiat");
    f.gmina = tekst(rs, "Gmina");
    f.ulica = tekst(rs, "ULICA");
    f.nrDomu = tekst(rs, "NR_DOMU");
    f.miasto = tekst(rs, "MIASTO");
    f.kodPocztowy = tekst(rs, "KOD");
    f.poczta = tekst(rs, "Poczta");
    rs.Close();
    return f;
}

QString NipPliku(const QString &nip) { return common::RemoveDashes(nip).remove(u' '); }

bool PoprawnyNip(const QString &nip)
{
    // Ten digits, the first not 0 and the next two not both 0: a number starting 101 or 110
    // passes, one starting 100 does not. The check digit is not worked out. Dashes fail, so the
    // text has to go through NipPliku first.
    static const QRegularExpression wzor(QStringLiteral("^[1-9]((\\d[1-9])|([1-9]\\d))\\d{7}$"));
    return wzor.match(nip).hasMatch();
}

namespace {

void sprawdzNip(const DaneFirmy &f, QStringList &braki)
{
    if (!PoprawnyNip(NipPliku(f.nip)))
        braki << QStringLiteral("Proszę wypełnić NIP firmy (10 cyfr)") + Gdzie;
}

void sprawdzKodUs(const DaneFirmy &f, QStringList &braki)
{
    static const QRegularExpression kodUs(QStringLiteral("^\\d{4}$"));
    const QString kod = f.kodUs.trimmed();
    // 0000 has the right shape but is refused as not filled in.
    if (!kodUs.match(kod).hasMatch() || kod == QStringLiteral("0000"))
        braki << QStringLiteral("Proszę wypełnić kod Urzędu Skarbowego") + Gdzie;
}

void sprawdzNazwe(const DaneFirmy &f, QStringList &braki)
{
    if (f.nazwa.simplified().isEmpty())
        braki << QStringLiteral("Proszę wypełnić nazwę firmy") + Gdzie;
}

} // namespace

QStringList BrakiDanychFirmy(const DaneFirmy &f)
{
    QStringList braki;
    sprawdzNip(f, braki);
    sprawdzKodUs(f, braki);
    if (f.osobaFizyczna) {
        if (f.imie.simplified().isEmpty())
            braki << QStringLiteral("Proszę wypełnić imię") + Gdzie;
        else if (f.imie.simplified().size() > 30)
            braki << QStringLiteral("Imię może mieć najwyżej 30 znaków") + Gdzie;
        if (f.nazwisko.simplified().isEmpty())
            braki << QStringLiteral("Proszę wypełnić nazwisko") + Gdzie;
        if (!f.dataUrodzenia)
            braki << QStringLiteral("Proszę wypełnić datę urodzenia") + Gdzie;
    } else {
        sprawdzNazwe(f, braki);
    }
    // Needs a character on each side of the @: "a@b" passes, "a@" and "@b" do not.
    static const QRegularExpression adres(QStringLiteral("^\\S.*@.*\\S$"));
    const QString email = f.email.simplified();
    if (email.size() < 3 || !adres.match(email).hasMatch())
        braki << QStringLiteral("Proszę wypełnić adres e-mail") + Gdzie;
    if (f.telefon.simplified().size() > 16)
        braki << QStringLiteral("Numer telefonu może mieć najwyżej 16 znaków") + Gdzie;
    return braki;
}

QString KodKrajuVat(const DaneFirmy &f)
{
    // The opposite direction to NumerKontrahenta: here Greece becomes GR.
    const QString kod = f.kodKraju.trimmed().toUpper();
    return kod == QStringLiteral("EL") ? QStringLiteral("GR") : kod;
}

QString RegonPliku(const QString &regon) { return common::RemoveDashes(regon).remove(u' '); }

QStringList BrakiDanychFirmyVat(const DaneFirmy &f, int wariant)
{
    QStringList braki;
    sprawdzNip(f, braki);
    sprawdzNazwe(f, braki);
    // This layout ends with the tax number, the name and the e-mail; the office code, REGON,
    // country and address below are not asked for.
    if (wariant == 3) {
        // What the (3) layout's schema takes for an e-mail; the element may be left out.
        static const QRegularExpression adres(QStringLiteral("^[a-zA-Z0-9_\\-.]+@[a-zA-Z0-9_\\-.]+\\.[a-zA-Z]{2,5}$"));
        const QString email = f.email.simplified();
        if (!email.isEmpty() && (email.size() < 5 || email.size() > 50 || !adres.match(email).hasMatch()))
            braki << QStringLiteral("Adres e-mail musi mieć postać nazwa@domena.pl (najwyżej 50 znaków)") + Gdzie;
        return braki;
    }
    sprawdzKodUs(f, braki);
    static const QRegularExpression regon(QStringLiteral("^(\\d{9}|\\d{14})$"));
    // An empty REGON is accepted; "123-456-789" is tested as nine digits.
    if (const QString r = RegonPliku(f.regon); !r.isEmpty() && !regon.match(r).hasMatch())
        braki << QStringLiteral("REGON firmy musi mieć 9 albo 14 cyfr") + Gdzie;
    static const QRegularExpression kraj(QStringLiteral("^[A-Z]{2}$"));
    if (!kraj.match(KodKrajuVat(f)).hasMatch())
        braki << QStringLiteral("Proszę wypełnić kod kraju (np. PL)") + Gdzie;
    if (f.miasto.simplified().isEmpty())
        braki << QStringLiteral("Proszę wypełnić miejscowość") + Gdzie;
    // The entries refer to the fields of f without copying them. Lengths are taken after blanks
    // are collapsed, and an empty field passes, so of these only the town, tested above, is
    // required.
    const struct {
        const QString &wartosc;
        const char *nazwa;
        int najwyzej;
    } dlugosci[] = {{f.wojewodztwo, "Województwo", 36}, {f.powiat, "Powiat", 36},     {f.gmina, "Gmina", 36},
                    {f.ulica, "Ulica", 65},             {f.nrDomu, "Numer domu", 9},  {f.miasto, "Miejscowość", 56},
                    {f.kodPocztowy, "Kod pocztowy", 8}, {f.poczta, "Poczta", 56}};
    for (const auto &d : dlugosci)
        if (d.wartosc.simplified().size() > d.najwyzej)
            braki << QStringLiteral("%1 może mieć najwyżej %2 znaków").arg(QString::fromUtf8(d.nazwa)).arg(d.najwyzej) + Gdzie;
    return braki;
}

QStringList UwagiDanychFirmy(const DaneFirmy &f)
{
    QStringList uwagi;
    // A missing phone is only a remark here, while one over 16 characters is a gap in
    // BrakiDanychFirmy.
    if (f.telefon.simplified().isEmpty())
        uwagi << QStringLiteral("Proszę wypełnić numer telefonu") + Gdzie;
    return uwagi;
}

} // namespace lidrano::jpk
