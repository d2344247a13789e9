#include "lidrano/exchange/importmag.h"
#include "common/formhelpers.h"
#include "platform/vb/locale.h"

namespace lidrano::exchange {

namespace {

// Line numbers within a block (its "***" line 0): value n stands on line n + 2.
constexpr int MagPierwszaWartosc = 3;
constexpr int MagWierszy = 23;

int magWierszWartosci(int value) { return MagPierwszaWartosc + value - 1; }

bool magKwota(const QString &text, vb::Currency &out)
{
    return !text.trimmed().isEmpty() && vb::locale::parseCurrency(text.trimmed(), out);
}

} // namespace

DokumentyMag DokumentyMagZPliku(const common::PlikWymiany &plik)
{
    DokumentyMag out;
    int pozostale = 0;
    for (int b = 0; b < plik.LiczbaBlokow(); ++b) {
        const auto zly = [&](int line, const QString &why) {
            common::DodajWadliwy(out.wadliwe, pozostale,
                                 QStringLiteral("Dokument %1, %2: %3").arg(b + 1).arg(common::OpisWiersza(plik.PierwszyWiersz(b) + line), why));
        };
        const QStringList wiersze = plik.Wiersze(b, MagWierszy);
        if (wiersze.size() < MagWierszy) {
            zly(static_cast<int>(wiersze.size()) - 1, QStringLiteral("dokument kończy się przed swoją ostatnią kwotą."));
            continue;
        }
        DokumentMag d;
        d.numer = b;
        d.pierwszyWiersz = plik.PierwszyWiersz(b);
        for (int v = 1; v <= 5; ++v)
            d.teksty[size_t(v - 1)] = common::WartoscWiersza(wiersze[magWierszWartosci(v)]);
        bool sound = true;
        for (int v = 6; v <= 20 && sound; ++v) {
            const QString text = common::WartoscWiersza(wiersze[magWierszWartosci(v)]);
            if (!magKwota(text, d.kwoty[size_t(v - 6)])) {
                zly(magWierszWartosci(v), QStringLiteral("'%1' nie jest kwotą.").arg(text));
                sound = false;
            }
        }
        if (sound) {
            d.tresc = plik.Tresc(b);
            out.dokumenty.push_back(std::move(d));
        }
    }
    common::ZamknijWadliwe(out.wadliwe, pozostale);
    return out;
}

DokumentyMag CzytajDokumentyMag(const QString &path) { return DokumentyMagZPliku(common::CzytajPlikWymiany(path)); }

QString WpisListyMag(const DokumentMag &d)
{
    QStringList parts;
    for (size_t i = 1; i < d.teksty.size(); ++i)
        parts << d.teksty[i];
    for (const vb::Currency &k : d.kwoty)
        parts << vb::locale::currencyToString(k);
    return parts.join(QStringLiteral("; "));
}

bool WpisZDokumentuMag(const DokumentMag &d, WpisMag &out, QString &blad)
{
    vb::Date date;
    if (!common::DataWymiany(d.teksty[2], date)) {
        blad = QStringLiteral("%1: '%2' nie jest datą dd-mm-rrrr.").arg(common::OpisWiersza(d.pierwszyWiersz + magWierszWartosci(3)), d.teksty[2]);
        return false;
    }
    vb::Currency kwota;
    if (!magKwota(d.teksty[3], kwota)) {
        blad = QStringLiteral("%1: '%2' nie jest kwotą.").arg(common::OpisWiersza(d.pierwszyWiersz + magWierszWartosci(4)), d.teksty[3]);
        return false;
    }
    out = {d.teksty[1], common::FormatDate(date), kwota};
    return true;
}

} // namespace lidrano::exchange
