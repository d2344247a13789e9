#include "vostira/shell/plikvs.h"
#include "common/formhelpers.h"
#include "platform/vb/error.h"
#include "platform/vb/safefile.h"
#include "platform/vb/vbfunc.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace vostira {

namespace {

constexpr int LinieBloku = 16;

// The lines without their ends (CR LF or a bare LF); a last line without an end is a line.
std::vector<QByteArray> linie(const QByteArray &bytes)
{
    std::vector<QByteArray> out;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0)
            end = bytes.size();
        QByteArray line = bytes.mid(start, end - start);
        if (line.endsWith('\r'))
            line.chop(1);
        out.push_back(line);
        start = end + 1;
    }
    return out;
}

bool poczatekBloku(const QByteArray &line) { return line.startsWith("***"); }

// The Polish Windows code page, as the other programs write it.
QString zAnsi(const QByteArray &bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (char b : bytes)
        out.append(vb::Chr(static_cast<unsigned char>(b)));
    return out;
}

QByteArray wczytaj(const QString &path)
{
    const QString quoted = QStringLiteral(" '%1'").arg(QDir::toNativeSeparators(path));
    if (!QFileInfo(path).isFile())
        vb::raise(53, QStringLiteral("Nie ma takiego pliku") + quoted);
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        vb::raise(75, QStringLiteral("Nieznany format pliku") + quoted);
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        vb::raise(75, QStringLiteral("Nieznany format pliku") + quoted);
    return bytes;
}

} // namespace

QString WartoscLiniiVs(const QString &line)
{
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    return eq < 0 ? line : line.mid(eq + 1);
}

PlikVs CzytajPlikVs(const QString &path)
{
    const std::vector<QByteArray> l = linie(wczytaj(path));
    PlikVs out;
    int numer = -1;
    for (size_t i = 0; i < l.size(); ++i) {
        if (!poczatekBloku(l[i]))
            continue;
        ++numer;
        size_t end = i + 1;
        while (end < l.size() && !poczatekBloku(l[end]))
            ++end;
        if (end - i < LinieBloku) {
            out.wadliwe.push_back(numer + 1);
            continue;
        }
        const auto v = [&](size_t n) { return WartoscLiniiVs(zAnsi(l[i + n])); };
        BlokVs b{numer, v(6), v(7), v(8), v(9), v(10), v(11), v(12), v(13), v(14), v(15), {}};
        if (!vb::IsNumeric(vb::Variant(b.kwota)) || b.kwota.trimmed().isEmpty()) {
            out.wadliwe.push_back(numer + 1);
            continue;
        }
        try {
            b.wartosc = vb::Variant(b.kwota).toCurrency();
        } catch (const vb::VbError &) {
            out.wadliwe.push_back(numer + 1);
            continue;
        }
        out.bloki.push_back(b);
    }
    return out;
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
    const std::vector<QByteArray> l = linie(wczytaj(path));
    QByteArray kopia;
    int blok = -1;
    bool pomijany = false, zostajeBlok = false, usuniety = false;
    for (const QByteArray &line : l) {
        if (poczatekBloku(line)) {
            ++blok;
            pomijany = blok == numer;
            usuniety = usuniety || pomijany;
            zostajeBlok = zostajeBlok || !pomijany;
        }
        if (!pomijany)
            kopia += line + "\r\n";
    }
    if (!usuniety)
        return;
    const QString quoted = QStringLiteral(" '%1'").arg(QDir::toNativeSeparators(path));
    if (!zostajeBlok) {
        if (!QFile::remove(path))
            vb::raise(75, QStringLiteral("Nie można usunąć pliku") + quoted);
        return;
    }
    QString error;
    if (!vb::WriteWholeFile(path, kopia, &error))
        vb::raise(75, QStringLiteral("Nie można zapisać pliku") + quoted + QStringLiteral(": ") + error);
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
