/*
 * Locates, reads and writes the declarations' text files in the data folder. Text is converted one
 * character at a time, and lines are joined or split around whole-file writes and reads. Failures
 * to read or write are raised as numbered VB errors that carry the path in native form.
 */
#include "lidrano/declarations/plikitekstowe.h"
#include "platform/vb/app.h"
#include "platform/vb/error.h"
#include "platform/vb/vbfunc.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include "platform/vb/safefile.h"

namespace lidrano::declarations {

QString KatalogProgramu() { return QDir::cleanPath(vb::App::DataHome()) + u'/'; }

QString PlikProgramu(const QString &name) { return QDir(KatalogProgramu()).filePath(name); }

QString FindFileCaseBlind(const QString &folder, const QString &name)
{
    const QDir dir(folder);
    // An exact match wins before the scan, which matters on a disk that can hold both Plik.txt and
    // PLIK.TXT.
    if (dir.exists(name))
        return dir.filePath(name);
    for (const QString &entry : dir.entryList(QDir::Files))
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    return dir.filePath(name);
}

QByteArray ToAnsi(const QString &text)
{
    QByteArray out;
    out.reserve(text.size());
    // Codes below 128 are the same in both encodings and bypass vb::Asc. Each QChar gives one
    // byte, so a surrogate pair gives two.
    for (QChar c : text)
        out.append(static_cast<char>(c.unicode() < 128 ? c.unicode() : vb::Asc(QString(c))));
    return out;
}

QString FromAnsi(const QByteArray &bytes)
{
    QString out;
    out.reserve(bytes.size());
    // Where char is signed, a byte above 127 would reach vb::Chr as a negative number without the
    // cast.
    for (char b : bytes)
        out.append(vb::Chr(static_cast<unsigned char>(b)));
    return out;
}

void WriteAnsiLines(const QString &path, const QStringList &lines)
{
    const QString quoted = QStringLiteral(" '%1'").arg(QDir::toNativeSeparators(path));
    if (!QFileInfo(path).absoluteDir().exists())
        vb::raise(76, QStringLiteral("Path not found") + quoted);
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += ToAnsi(line) + "\r\n";
    if (!vb::WriteWholeFile(path, bytes))
        vb::raise(75, QStringLiteral("Path/File access error") + quoted);
}

QStringList ReadAnsiLines(const QString &path)
{
    const QString quoted = QStringLiteral(" '%1'").arg(QDir::toNativeSeparators(path));
    QFile file(path);
    if (!file.exists())
        vb::raise(53, QStringLiteral("File not found") + quoted);
    if (!file.open(QIODevice::ReadOnly))
        vb::raise(75, QStringLiteral("Path/File access error") + quoted);
    QStringList lines;
    const QByteArray bytes = file.readAll();
    // Splitting empty content would give one empty line instead of none.
    if (bytes.isEmpty())
        return lines;
    // "A\r\nB\r\n" splits into "A\r", "B\r" and an empty piece, which is dropped after the loop.
    for (QByteArray line : bytes.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        lines << FromAnsi(line);
    }
    // A last line end leaves nothing after it: no line there.
    if (!lines.isEmpty() && lines.back().isEmpty() && bytes.endsWith('\n'))
        lines.removeLast();
    return lines;
}

} // namespace lidrano::declarations
