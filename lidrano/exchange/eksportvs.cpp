#include "lidrano/exchange/eksportvs.h"
#include "lidrano/exchange/bladzapisu.h"
#include "common/dbhelpers.h"
#include "common/formhelpers.h"
#include "lidrano/declarations/deklaracje.h"
#include "lidrano/declarations/pit.h"
#include "common/plikwymiany.h"
#include "platform/vb/error.h"
#include "platform/vb/locale.h"
#include "platform/vb/safefile.h"
#include "platform/vb/vbfunc.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace lidrano::exchange {

namespace {

constexpr int PoleVat7DoWplaty = 54;
constexpr int PolePit5DoZaplaty = 62;
constexpr int DzienPlatnosciPit = 20;   // a PIT-5 advance is paid by the 20th of the next month
constexpr int DzienPlatnosciVat = 1;    // a VAT-7 payment is proposed for the month's first day after it

QString eksportMiesiacRok(int miesiac, int rok) { return QStringLiteral("%1/%2").arg(miesiac).arg(rok, 4, 10, QLatin1Char('0')); }

} // namespace

std::vector<DeklaracjaVs> DeklaracjeDoZaplaty(dao::Database db, RodzajPlatnosciVs rodzaj, int miesiac, int rok)
{
    const bool pit = rodzaj == RodzajPlatnosciVs::Pit5;
    const std::int16_t typ = pit ? declarations::TypPit5 : declarations::TypVat;
    const int pole = pit ? PolePit5DoZaplaty : PoleVat7DoWplaty;
    std::vector<DeklaracjaVs> out;
    dao::Recordset rs = db.OpenRecordset(
        QStringLiteral("SELECT KWOTA, PIT5_NAZWISKO, PIT5_IMIE FROM DEKLARACJE WHERE TYP = ? AND MIESIAC = ? AND ROK = ? "
                       "AND NR_POLA = ? ORDER BY ID"),
        dao::dbOpenSnapshot, dao::dbReadOnly, {vb::Variant(typ), vb::Variant(miesiac), vb::Variant(rok), vb::Variant(pole)});
    for (; !rs.EOF(); rs.MoveNext()) {
        DeklaracjaVs d;
        const vb::Variant kwota = rs[QStringLiteral("KWOTA")].Value();
        d.kwota = kwota.isNull() ? vb::Currency() : kwota.toCurrency();
        if (pit)
            d.numer = (common::NullToEmpty(rs[QStringLiteral("PIT5_NAZWISKO")].Value()).trimmed() + QLatin1Char(' ') +
                       common::NullToEmpty(rs[QStringLiteral("PIT5_IMIE")].Value()).trimmed())
                          .trimmed();
        d.opis = (pit ? QStringLiteral("PIT-5 ") : QStringLiteral("VAT-7 ")) + eksportMiesiacRok(miesiac, rok) +
                 (d.numer.isEmpty() ? QString() : QLatin1Char(' ') + d.numer) + QStringLiteral("; ") +
                 common::FormatCurrency(vb::Variant(d.kwota));
        out.push_back(std::move(d));
        if (!pit)
            break;   // one VAT declaration a period
    }
    rs.Close();
    return out;
}

QString TytulPlatnosciVs(RodzajPlatnosciVs rodzaj, int miesiac, int rok, const QString &numer)
{
    if (rodzaj == RodzajPlatnosciVs::Vat7)
        return QStringLiteral("Deklaracja VAT-7 ") + eksportMiesiacRok(miesiac, rok);
    QString t = QStringLiteral("Deklaracja PIT-5 ") + eksportMiesiacRok(miesiac, rok);
    // A business without an owners list has no name to give: the title ends with the period.
    if (!numer.trimmed().isEmpty())
        t += QLatin1Char(' ') + numer.trimmed() + QLatin1Char(',');
    return t;
}

QString KwotaVs(vb::Currency kwota) { return vb::locale::currencyToString(kwota); }

QString TerminPlatnosciVs(RodzajPlatnosciVs rodzaj, int miesiac, int rok)
{
    // DateSerial carries month 13 into January of the next year.
    if (rodzaj == RodzajPlatnosciVs::Vat7)
        return common::FormatDate(vb::DateSerial(rok, miesiac + 1, DzienPlatnosciVat));
    return common::FormatDate(vb::DateSerial(rok, miesiac + 1, DzienPlatnosciPit)) + QLatin1Char(' ');
}

PlatnoscVs PlatnoscDeklaracjiVs(RodzajPlatnosciVs rodzaj, int miesiac, int rok, const DeklaracjaVs &d)
{
    return {TytulPlatnosciVs(rodzaj, miesiac, rok, d.numer), KwotaVs(d.kwota), TerminPlatnosciVs(rodzaj, miesiac, rok)};
}

QStringList RekordVs(const PlatnoscVs &p, vb::Date dzis)
{
    return {
        QStringLiteral("***"),
        QStringLiteral("FROM:Lidrano"),
        QStringLiteral("DATE:") + common::FormatDate(dzis),
        QStringLiteral("*"),
        QString(),
        QString(),
        QStringLiteral("Nazwa="),
        QStringLiteral("Nazwa1="),
        QStringLiteral("Ulica="),
        QStringLiteral("Kod="),
        QStringLiteral("Miasto="),
        QStringLiteral("Bank="),
        QStringLiteral("Konto="),
        QStringLiteral("Za dokument=") + p.tytul,
        QStringLiteral("Wartosc=") + p.kwota,
        QStringLiteral("Data=") + p.data,
    };
}

void ZapiszEksportVs(const QString &path, bool dopisz, const QStringList &rekord)
{
    const QString quoted = QStringLiteral(" '%1'").arg(QDir::toNativeSeparators(path));
    QByteArray bytes;
    if (dopisz && QFileInfo::exists(path)) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            vb::raise(75, QStringLiteral("Nie można odczytać pliku") + quoted);
        bytes = f.readAll();
        if (f.error() != QFileDevice::NoError)
            vb::raise(75, QStringLiteral("Nie można odczytać pliku") + quoted);
        // A last line left without its end by another program must not swallow the "***" line.
        if (!bytes.isEmpty() && !bytes.endsWith('\n'))
            bytes += "\r\n";
    }
    bytes += common::ZapiszWiersze(rekord);
    QString error;
    if (!vb::WriteWholeFile(path, bytes, &error))
        vb::raise(75, NieZapisanoPliku(path, PowodBleduZapisu(error)));
}

} // namespace lidrano::exchange
