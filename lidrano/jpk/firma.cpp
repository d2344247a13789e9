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
    if (rs.EOF()) {
        rs.Close();
        vb::raise(dao::err::NoCurrentRecord, QStringLiteral("Brak danych firmy (tabela FIRMA jest pusta)."));
    }
    DaneFirmy f;
    f.nip = tekst(rs, "Nip");
    f.kodUs = tekst(rs, "kod_us");
    f.usNazwa = tekst(rs, "US_Nazwa");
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
    rs.Close();
    return f;
}

QString NipPliku(const QString &nip) { return common::RemoveDashes(nip).remove(u' '); }

bool PoprawnyNip(const QString &nip)
{
    static const QRegularExpression wzor(QStringLiteral("^[1-9]((\\d[1-9])|([1-9]\\d))\\d{7}$"));
    return wzor.match(nip).hasMatch();
}

QStringList BrakiDanychFirmy(const DaneFirmy &f)
{
    QStringList braki;
    if (!PoprawnyNip(NipPliku(f.nip)))
        braki << QStringLiteral("Proszę wypełnić NIP firmy (10 cyfr)") + Gdzie;
    static const QRegularExpression kodUs(QStringLiteral("^\\d{4}$"));
    const QString kod = f.kodUs.trimmed();
    if (!kodUs.match(kod).hasMatch() || kod == QStringLiteral("0000"))
        braki << QStringLiteral("Proszę wypełnić kod Urzędu Skarbowego") + Gdzie;
    if (f.osobaFizyczna) {
        if (f.imie.simplified().isEmpty())
            braki << QStringLiteral("Proszę wypełnić imię") + Gdzie;
        else if (f.imie.simplified().size() > 30)
            braki << QStringLiteral("Imię może mieć najwyżej 30 znaków") + Gdzie;
        if (f.nazwisko.simplified().isEmpty())
            braki << QStringLiteral("Proszę wypełnić nazwisko") + Gdzie;
        if (!f.dataUrodzenia)
            braki << QStringLiteral("Proszę wypełnić datę urodzenia") + Gdzie;
    } else if (f.nazwa.simplified().isEmpty()) {
        braki << QStringLiteral("Proszę wypełnić nazwę firmy") + Gdzie;
    }
    static const QRegularExpression adres(QStringLiteral("^\\S.*@.*\\S$"));
    const QString email = f.email.simplified();
    if (email.size() < 3 || !adres.match(email).hasMatch())
        braki << QStringLiteral("Proszę wypełnić adres e-mail") + Gdzie;
    if (f.telefon.simplified().size() > 16)
        braki << QStringLiteral("Numer telefonu może mieć najwyżej 16 znaków") + Gdzie;
    return braki;
}

QStringList UwagiDanychFirmy(const DaneFirmy &f)
{
    QStringList uwagi;
    if (f.telefon.simplified().isEmpty())
        uwagi << QStringLiteral("Proszę wypełnić numer telefonu") + Gdzie;
    return uwagi;
}

} // namespace lidrano::jpk
