/*
 * Puts texts on disk as UTF-8 and turns file failures into VB runtime errors that carry the path.
 * The public writers share one helper and differ only in whether a file already there stops them
 * or is replaced.
 */
#include "lidrano/jpk/textfiles.h"
#include "lidrano/jpk/registerrows.h"
#include "platform/vb/error.h"
#include "platform/vb/safefile.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace lidrano::jpk {

namespace {

void writeUtf8(const QString &file, const QString &text, bool replace)
{
    const QString quoted = QStringLiteral(" '%1'").arg(QDir::toNativeSeparators(file));
    if (!replace && QFileInfo::exists(file))
        vb::raise(58, QStringLiteral("File already exists") + quoted);
    if (!vb::WriteWholeFile(file, QByteArray("\xEF\xBB\xBF") + text.toUtf8()))
        vb::raise(75, QStringLiteral("Path/File access error") + quoted);
}

} // namespace

void UnicodeFile_Write_UTF8(const QString &strFilename, const QString &strText) { writeUtf8(strFilename, strText, false); }

void Save2File(const QString &sText, const QString &sFile) { writeUtf8(sFile, sText, true); }

void Save22File(const QString &sText, const QString &sFile) { Save2File(sText, sFile); }

QByteArray AsciiToUTF8(const QString &InputStr)
{
    QByteArray out;
    out.reserve(InputStr.size());
    // The mask drops the high byte, so a letter beyond U+00FF changes: ł (U+0142) becomes the byte
    // 0x42, the letter B.
    for (const QChar c : InputStr)
        out.append(char(c.unicode() & 0xFF));
    return out;
}

QString KwotaJPK(vb::Currency Kwota) { return AmountValue(Kwota).text(); }

void KillFileIfExists(const QString &path)
{
    const QFileInfo f(path);
    if (!f.isFile())
        return;
    // Windows refuses to delete a read-only file, so write permission is added first; a failure
    // here shows up in the removal below.
    QFile::setPermissions(path, f.permissions() | QFileDevice::WriteOwner);
    if (!QFile::remove(path))
        vb::raise(75, QStringLiteral("Path/File access error '%1'").arg(QDir::toNativeSeparators(path)));
}

} // namespace lidrano::jpk
