#include "lidrano/exchange/importkadr.h"
#include "common/formhelpers.h"
#include "platform/vb/locale.h"

namespace lidrano::exchange {

namespace {

// The block's line numbers (from the "***" line, 0) of the three values.
constexpr int KadrOpis = 4, KadrKwota = 5, KadrData = 6;

} // namespace

WpisyKadr WpisyKadrZPliku(const common::PlikWymiany &plik)
{
    WpisyKadr out;
    int pozostale = 0;
    for (int b = 0; b < plik.LiczbaBlokow(); ++b) {
        const auto zly = [&](int line, const QString &why) {
            common::DodajWadliwy(out.wadliwe, pozostale,
                                 QStringLiteral("Wpis %1, %2: %3").arg(b + 1).arg(common::OpisWiersza(plik.PierwszyWiersz(b) + line), why));
        };
        const QStringList wiersze = plik.Wiersze(b, KadrData + 1);
        if (wiersze.size() <= KadrData) {
            zly(static_cast<int>(wiersze.size()) - 1, QStringLiteral("wpis kończy się przed wierszem daty."));
            continue;
        }
        WpisKadr w;
        w.numer = b;
        w.opis = common::WartoscWiersza(wiersze[KadrOpis]);
        w.kwotaTekst = common::WartoscWiersza(wiersze[KadrKwota]);
        if (w.kwotaTekst.trimmed().isEmpty() || !vb::locale::parseCurrency(w.kwotaTekst.trimmed(), w.kwota)) {
            zly(KadrKwota, QStringLiteral("'%1' nie jest kwotą.").arg(w.kwotaTekst));
            continue;
        }
        const QString data = common::WartoscWiersza(wiersze[KadrData]);
        if (!common::DataWymiany(data, w.data)) {
            zly(KadrData, QStringLiteral("'%1' nie jest datą dd-mm-rrrr.").arg(data));
            continue;
        }
        w.tresc = plik.Tresc(b);
        out.wpisy.push_back(std::move(w));
    }
    common::ZamknijWadliwe(out.wadliwe, pozostale);
    return out;
}

WpisyKadr CzytajWpisyKadr(const QString &path) { return WpisyKadrZPliku(common::CzytajPlikWymiany(path)); }

QString WpisListyKadr(const WpisKadr &w)
{
    return common::FormatDate(w.data) + QStringLiteral(";  ") + w.opis + QStringLiteral(";  ") + w.kwotaTekst;
}

QString ZdarzenieZOpisuKadr(const QString &opis)
{
    const QStringList words = opis.split(QLatin1Char(' '));
    QString out;
    if (words.size() < 3) {
        out = QLatin1Char(' ') + opis;
    } else {
        out = QLatin1Char(' ') + words[0] + QLatin1Char(' ') + words[1] + QLatin1Char(' ');
        out += words.size() == 3 ? words[2] : QStringList(words.mid(3)).join(QLatin1Char(' '));
    }
    if (out.endsWith(QLatin1Char(',')))
        out.chop(1);
    return out;
}

QString KomunikatWadliwych(const QStringList &wadliwe)
{
    return QStringLiteral("Nieczytelne wpisy pominięto; zostają w pliku:\n") + wadliwe.join(QLatin1Char('\n'));
}

} // namespace lidrano::exchange
