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

bool wymianaPoczatekBloku(const char *at, qsizetype left) { return left >= 3 && at[0] == '*' && at[1] == '*' && at[2] == '*'; }

QString wymianaNazwaPliku(const QString &path) { return QStringLiteral(" '%1'").arg(QDir::toNativeSeparators(path)); }

// The lines of bytes[from, to), each without its end, to `each` until it returns false.
template <class Each>
void wymianaWiersze(const QByteArray &bytes, qsizetype from, qsizetype to, Each each)
{
    qsizetype at = from;
    while (at < to) {
        qsizetype end = bytes.indexOf('\n', at);
        if (end < 0 || end > to)
            end = to;
        qsizetype len = end - at;
        if (len > 0 && bytes[at + len - 1] == '\r')
            --len;
        if (!each(QByteArrayView(bytes.constData() + at, len)))
            return;
        at = end + 1;
    }
}

QByteArray wymianaTresc(const QByteArray &bytes, qsizetype from, qsizetype to)
{
    QByteArray out;
    bool first = true;
    wymianaWiersze(bytes, from, to, [&](QByteArrayView line) {
        if (!first)
            out += '\n';
        out += line;
        first = false;
        return true;
    });
    return out;
}

// The lines of bytes[from, to) as the rewritten file holds them: each ended by CR LF.
void wymianaPrzepisz(QByteArray &out, const QByteArray &bytes, qsizetype from, qsizetype to)
{
    wymianaWiersze(bytes, from, to, [&](QByteArrayView line) {
        out += line;
        out += "\r\n";
        return true;
    });
}

} // namespace

PlikWymiany::PlikWymiany(QByteArray bytes) : dane_(std::move(bytes))
{
    if (dane_.size() > kNajwiekszyPlikWymiany)
        vb::raise(kPlikWymianyZaDuzy, QStringLiteral("Plik wymiany może mieć najwyżej %1 MB.").arg(kNajwiekszyPlikWymiany >> 20));
    // One pass over the bytes: where each line begins, and whether it begins a block.
    qsizetype at = 0;
    qint32 number = 0;
    const qsizetype size = dane_.size();
    while (at < size) {
        ++number;
        if (wymianaPoczatekBloku(dane_.constData() + at, size - at)) {
            poczatki_.push_back(qint32(at));
            wiersze_.push_back(number);
        }
        const qsizetype end = dane_.indexOf('\n', at);
        if (end < 0)
            break;
        at = end + 1;
    }
}

qsizetype PlikWymiany::koniec(int b) const
{
    return std::size_t(b) + 1 < poczatki_.size() ? poczatki_[std::size_t(b) + 1] : dane_.size();
}

QStringList PlikWymiany::Wiersze(int b, int ile) const
{
    QStringList out;
    if (ile <= 0)
        return out;
    wymianaWiersze(dane_, poczatki_[std::size_t(b)], koniec(b), [&](QByteArrayView line) {
        out << vb::decodeText(line.toByteArray(), vb::CodePage::Windows1250);
        return out.size() < ile;
    });
    return out;
}

QByteArray PlikWymiany::Tresc(int b) const { return wymianaTresc(dane_, poczatki_[std::size_t(b)], koniec(b)); }

QByteArray PlikWymiany::BezBloku(int b) const
{
    QByteArray out;
    out.reserve(dane_.size());
    wymianaPrzepisz(out, dane_, 0, poczatki_[std::size_t(b)]);
    wymianaPrzepisz(out, dane_, koniec(b), dane_.size());
    return out;
}

QByteArray PlikWymiany::Przed() const { return wymianaTresc(dane_, 0, poczatki_.empty() ? dane_.size() : poczatki_.front()); }

PlikWymiany CzytajPlikWymiany(const QString &path)
{
    if (!QFileInfo(path).isFile())
        vb::raise(53, QStringLiteral("Nie ma takiego pliku") + wymianaNazwaPliku(path));
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        vb::raise(75, QStringLiteral("Nieznany format pliku") + wymianaNazwaPliku(path));
    // Refused before a byte of it is read: the file comes from another program.
    if (f.size() > kNajwiekszyPlikWymiany)
        vb::raise(kPlikWymianyZaDuzy, QStringLiteral("Plik%1 ma %2 MB; plik wymiany może mieć najwyżej %3 MB.")
                                          .arg(wymianaNazwaPliku(path))
                                          .arg((f.size() + (1 << 20) - 1) >> 20)
                                          .arg(kNajwiekszyPlikWymiany >> 20));
    const QByteArray bytes = f.read(kNajwiekszyPlikWymiany + 1);
    if (f.error() != QFileDevice::NoError)
        vb::raise(75, QStringLiteral("Nieznany format pliku") + wymianaNazwaPliku(path));
    if (bytes.size() > kNajwiekszyPlikWymiany)   // grown since its size was asked
        vb::raise(kPlikWymianyZaDuzy, QStringLiteral("Plik%1 ma ponad %2 MB; plik wymiany może mieć najwyżej %2 MB.")
                                          .arg(wymianaNazwaPliku(path))
                                          .arg(kNajwiekszyPlikWymiany >> 20));
    return PlikWymiany(bytes);
}

QString KomunikatOdczytuWymiany(const vb::VbError &e)
{
    if (e.Number() == 53)
        return QStringLiteral("Nie ma takiego pliku");
    if (e.Number() == kPlikWymianyZaDuzy)
        return e.Description();
    return QStringLiteral("Nieznany format pliku");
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

bool UsunBlokWymiany(const QString &path, int numer, const QByteArray &tresc)
{
    const PlikWymiany plik = CzytajPlikWymiany(path);
    int which = -1;
    if (numer >= 0 && numer < plik.LiczbaBlokow() && plik.Tresc(numer) == tresc)
        which = numer;
    for (int i = 0; which < 0 && i < plik.LiczbaBlokow(); ++i)
        if (plik.Tresc(i) == tresc)
            which = i;
    if (which < 0)
        return false;
    if (plik.LiczbaBlokow() == 1) {
        if (!QFile::remove(path))
            vb::raise(75, QStringLiteral("Nie można usunąć pliku") + wymianaNazwaPliku(path));
        return true;
    }
    const QByteArray rest = plik.BezBloku(which);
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

void DodajWadliwy(QStringList &wadliwe, int &pozostale, const QString &text)
{
    if (wadliwe.size() < kWadliweNazwane)
        wadliwe << text;
    else
        ++pozostale;
}

void ZamknijWadliwe(QStringList &wadliwe, int pozostale)
{
    if (pozostale > 0)
        wadliwe << QStringLiteral("oraz %1 innych").arg(pozostale);
}

} // namespace common
