/*
 * Writes text files as UTF-8 with a byte order mark, and removes files, reporting failures as VB
 * run-time errors with the path in the message. The writers all end in zapiszUtf8 and differ in
 * whether an existing file is replaced or refused.
 */
#include "lidrano/jpk/plikiutf8.h"
#include "lidrano/jpk/wiersze.h"
#include "platform/vb/error.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace lidrano::jpk {

namespace {

void zapiszUtf8(const QString &plik, const QString &tekst, bool zastap)
{
    const QString nazwa = QStringLiteral(" '%1'").arg(QDir::toNativeSeparators(plik));
    if (!zastap && QFileInfo::exists(plik))
        vb::raise(58, QStringLiteral("File already exists") + nazwa);
    QSaveFile f(plik);
    if (!f.open(QIODevice::WriteOnly))
        vb::raise(75, QStringLiteral("Path/File access error") + nazwa);
    const QByteArray bajty = QByteArray("\xEF\xBB\xBF") + tekst.toUtf8();
    // QSaveFile writes to a temporary file that commit renames, so after a short write or a failed
    // commit the earlier file keeps its contents.
    if (f.write(bajty) != bajty.size() || !f.commit())
        vb::raise(75, QStringLiteral("Path/File access error") + nazwa);
}

} // namespace

void UnicodeFile_Write_UTF8(const QString &strFilename, const QString &strText) { zapiszUtf8(strFilename, strText, false); }

void Save2File(const QString &sText, const QString &sFile) { zapiszUtf8(sFile, sText, true); }

void Save22File(const QString &sText, const QString &sFile) { Save2File(sText, sFile); }

// Keeps the low eight bits of each UTF-16 unit: U+0041 gives 0x41 and U+0105 gives 0x05.
QByteArray AsciiToUTF8(const QString &InputStr)
{
    QByteArray out;
    out.reserve(InputStr.size());
    for (const QChar c : InputStr)
        out.append(char(c.unicode() & 0xFF));
    return out;
}

QString KwotaJPK(vb::Currency Kwota) { return TekstKwoty(Kwota).tekst(); }

void KillFileIfExists(const QString &path)
{
    const QFileInfo f(path);
    if (!f.isFile())
        return;
    // The owner's write permission is added first, because a read-only file cannot be deleted on
    // Windows.
    QFile::setPermissions(path, f.permissions() | QFileDevice::WriteOwner);
    if (!QFile::remove(path))
        vb::raise(75, QStringLiteral("Path/File access error '%1'").arg(QDir::toNativeSeparators(path)));
}

} // namespace lidrano::jpk
