#include "vostira/shell/plikvs.h"
#include "common/formhelpers.h"
#include "common/plikwymiany.h"
#include "platform/vb/error.h"
#include "platform/vb/vbfunc.h"
#include <QStringList>

namespace vostira {

namespace {

constexpr int LinieBlokuVs = 16;

} // namespace

QString WartoscLiniiVs(const QString &line) { return common::WartoscWiersza(line); }

PlikVs CzytajPlikVs(const QString &path)
{
    const common::PlikWymiany plik = common::CzytajPlikWymiany(path);
    PlikVs out;
    for (int numer = 0; numer < plik.LiczbaBlokow(); ++numer) {
        const QStringList wiersze = plik.Wiersze(numer, LinieBlokuVs);
        const auto stop = [&](const QString &why) {
            out.nieczytelny = numer + 1;
            out.powod = why;
        };
        if (wiersze.size() < LinieBlokuVs) {
            stop(QStringLiteral("ma %1 z %2 wierszy").arg(wiersze.size()).arg(LinieBlokuVs));
            break;
        }
        const auto v = [&](qsizetype n) { return common::WartoscWiersza(wiersze[n]); };
        BlokVs b{numer, v(6), v(7), v(8), v(9), v(10), v(11), v(12), v(13), v(14), v(15), {}};
        bool ok = vb::IsNumeric(vb::Variant(b.kwota)) && !b.kwota.trimmed().isEmpty();
        if (ok) {
            try {
                b.wartosc = vb::Variant(b.kwota).toCurrency();
            } catch (const vb::VbError &) {
                ok = false;
            }
        }
        if (!ok) {
            stop(QStringLiteral("kwota '%1' nie jest liczbą").arg(b.kwota));
            break;
        }
        out.bloki.push_back(b);
    }
    return out;
}

QString KomunikatNieczytelnegoVs(const PlikVs &p)
{
    if (p.nieczytelny == 0)
        return {};
    return QStringLiteral("Przelewu nr %1 w pliku nie można odczytać (%2). Lista kończy się przed nim; on i przelewy "
                          "za nim zostają w pliku.")
        .arg(p.nieczytelny)
        .arg(p.powod);
}

QString WpisListyVs(const BlokVs &b)
{
    return b.nazwa + QStringLiteral("; ") + b.tytul + QStringLiteral("; ") + common::FormatCurrency(vb::Variant(b.wartosc));
}

BlokVs DoOknaPrzelewu(const BlokVs &b)
{
    BlokVs o = b;
    o.nazwa = b.nazwa.left(50);
    o.nazwa1 = b.nazwa1.left(50);
    o.ulica = b.ulica.left(40);
    o.kod = b.kod.left(6);
    o.miasto = b.miasto.left(30);
    o.bank = b.bank.left(40);
    o.konto = b.konto.left(40);
    o.tytul = b.tytul.left(60);
    o.kwota = b.kwota.left(11);
    o.data = b.data.left(10);
    return o;
}

void UsunBlokVs(const QString &path, int numer)
{
    const common::PlikWymiany plik = common::CzytajPlikWymiany(path);
    if (numer < 0 || numer >= plik.LiczbaBlokow())
        return;
    common::UsunBlokWymiany(path, numer, plik.Tresc(numer));
}

} // namespace vostira

namespace vostira {

bool UsunTenBlokVs(const QString &path, const BlokVs &blok)
{
    const auto key = [](const BlokVs &b) {
        return QStringList{b.nazwa, b.nazwa1, b.ulica, b.kod, b.miasto, b.bank, b.konto, b.tytul, b.kwota, b.data};
    };
    for (const BlokVs &b : CzytajPlikVs(path).bloki)
        if (key(b) == key(blok)) {
            UsunBlokVs(path, b.numer);
            return true;
        }
    return false;
}

} // namespace vostira
