#include "fuzz/exchangetargets.h"
#include "lidrano/exchange/importkadr.h"
#include "lidrano/exchange/importmag.h"
#include "platform/vb/error.h"
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>

namespace fuzz {

int TextExchange(const std::uint8_t *data, std::size_t size)
{
    using namespace lidrano::exchange;
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const common::PlikWymiany plik = common::RozbierzPlikWymiany(bytes);
    for (const WpisKadr &w : WpisyKadrZPliku(plik).wpisy) {
        (void)WpisListyKadr(w);
        (void)ZdarzenieZOpisuKadr(w.opis);
    }
    for (const DokumentMag &d : DokumentyMagZPliku(plik).dokumenty) {
        (void)WpisListyMag(d);
        WpisMag wpis;
        QString blad;
        (void)WpisZDokumentuMag(d, wpis, blad);
    }
    if (plik.LiczbaBlokow() == 0)
        return 0;
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("LD.EXP"));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(bytes);
    }
    try {
        if (!common::UsunBlokWymiany(path, 0, plik.Tresc(0)))
            std::abort();
        if (plik.LiczbaBlokow() == 1) {
            if (QFile::exists(path))
                std::abort();
            return 0;
        }
        const common::PlikWymiany reszta = common::CzytajPlikWymiany(path);
        if (reszta.LiczbaBlokow() + 1 != plik.LiczbaBlokow())
            std::abort();
        for (int i = 0; i < reszta.LiczbaBlokow(); ++i)
            if (reszta.Tresc(i) != plik.Tresc(i + 1))
                std::abort();
    } catch (const vb::VbError &) {
        // A refusal is a fine end.
    }
    return 0;
}

} // namespace fuzz
