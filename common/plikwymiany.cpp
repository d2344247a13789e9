#include "common/plikwymiany.h"
#include "platform/vb/codepage.h"
#include "platform/vb/error.h"
#include "platform/vb/safefile.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace common {

namespace {

bool wymianaPoczatekBloku(const QString &line) { return line.startsWith(QLatin1String("***")); }

QString wymianaNazwaPliku(const QString &path) { return QStringLiteral(" '%1'").arg(QDir::toNativeSeparators(path)); }

} // namespace

PlikWymiany RozbierzPlikWymiany(const QByteArray &bytes)
{
    PlikWymiany out;
    qsizetype start = 0;
    int number = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0)
            end = bytes.size();
        QByteArray raw = bytes.mid(start, end - start);
        if (raw.endsWith('\r'))
            raw.chop(1);
        start = end + 1;
        ++number;
        const QString line = vb::decodeText(raw, vb::CodePage::Windows1250);
        if (wymianaPoczatekBloku(line))
            out.bloki.push_back({static_cast<int>(out.bloki.size()), number, {}, {}});
        if (out.bloki.empty()) {
            out.przed << raw;
        } else {
            out.bloki.back().wiersze << line;
            out.bloki.back().surowe << raw;
        }
    }
    return out;
}

PlikWymiany CzytajPlikWymiany(const QString &path)
{
    if (!QFileInfo(path).isFile())
        vb::raise(53, QStringLiteral("Nie ma takiego pliku") + wymianaNazwaPliku(path));
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        vb::raise(75, QStringLiteral("Nieznany format pliku") + wymianaNazwaPliku(path));
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        vb::raise(75, QStringLiteral("Nieznany format pliku") + wymianaNazwaPliku(path));
    return RozbierzPlikWymiany(bytes);
}

QString WartoscWiersza(const QString &line)
{
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    return eq < 0 ? line : line.mid(eq + 1);
}

QByteArray ZapiszWiersze(const QStringList &lines)
{
    QByteArray out;
    for (const QString &line : lines)
        out += vb::encodeText(line, vb::CodePage::Windows1250) + "\r\n";
    return out;
}

bool UsunBlokWymiany(const QString &path, int numer, const QList<QByteArray> &surowe)
{
    const PlikWymiany plik = CzytajPlikWymiany(path);
    int which = -1;
    if (numer >= 0 && numer < static_cast<int>(plik.bloki.size()) && plik.bloki[size_t(numer)].surowe == surowe)
        which = numer;
    for (size_t i = 0; which < 0 && i < plik.bloki.size(); ++i)
        if (plik.bloki[i].surowe == surowe)
            which = static_cast<int>(i);
    if (which < 0)
        return false;
    if (plik.bloki.size() == 1) {
        if (!QFile::remove(path))
            vb::raise(75, QStringLiteral("Nie można usunąć pliku") + wymianaNazwaPliku(path));
        return true;
    }
    QByteArray rest;
    for (const QByteArray &line : plik.przed)
        rest += line + "\r\n";
    for (const BlokWymiany &b : plik.bloki)
        if (b.numer != which)
            for (const QByteArray &line : b.surowe)
                rest += line + "\r\n";
    QString error;
    if (!vb::WriteWholeFile(path, rest, &error))
        vb::raise(75, QStringLiteral("Nie można zapisać pliku") + wymianaNazwaPliku(path) + QStringLiteral(": ") + error);
    return true;
}

bool DataWymiany(const QString &text, vb::Date &out)
{
    static const QRegularExpression dmy(QStringLiteral("^(\\d{2})-(\\d{2})-(\\d{4})$"));
    const QRegularExpressionMatch m = dmy.match(text.trimmed());
    if (!m.hasMatch())
        return false;
    const QDate d(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    if (!d.isValid() || d.year() < 100)
        return false;
    out = vb::Date::fromQDate(d);
    return true;
}

QString OpisWiersza(int lineNumber) { return QStringLiteral("wiersz %1").arg(lineNumber); }

} // namespace common
