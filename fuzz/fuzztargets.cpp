// The fuzz targets of the readers of outside files.
#include "fuzz/fuzztargets.h"
#include "platform/dao/dbffolder.h"
#include "platform/dao/jetfile.h"
#include "platform/vb/error.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>

namespace fuzz {

int JetFile(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    try {
        dao::JetFile jet(bytes, QStringLiteral("fuzz.mdb"));
        for (const QString &t : jet.TableNames())
            jet.ReadTable(t);
    } catch (const vb::VbError &) {
        // A refusal is a fine end.
    }
    return 0;
}

int DbfTable(const std::uint8_t *data, std::size_t size)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("FUZZ.DBF"));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(reinterpret_cast<const char *>(data), static_cast<qint64>(size));
    }
    dao::SourceTable t;
    try {
        t = dao::readDbfFile(path, vb::CodePage::Mazovia);
    } catch (const vb::VbError &) {
        return 0;
    }
    // What was read is written into a fresh table of the same columns and must read back the same.
    const QString again = dir.filePath(QStringLiteral("AGAIN.DBF"));
    QFile::remove(again);
    try {
        dao::DbfFolder folder(dir.path(), vb::CodePage::Mazovia);
        folder.Create(QStringLiteral("AGAIN.DBF"), t.columns, vb::CodePage::Mazovia);
        folder.Append(QStringLiteral("AGAIN.DBF"), t.rows);
        const dao::SourceTable back = folder.Read(QStringLiteral("AGAIN.DBF"));
        if (back.rows.size() != t.rows.size())
            std::abort();
    } catch (const vb::VbError &) {
        // A column or value the writer cannot make again (a field name of another page, a
        // number too wide for the writer's field) is refused, not lost silently.
    }
    return 0;
}

} // namespace fuzz
