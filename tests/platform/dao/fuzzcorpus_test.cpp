// Every input that once made a reader of outside files fail, read again by the fuzz targets'
// own bodies: each must end in a result or a refusal.
#include "fuzz/fuzztargets.h"
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

TEST(FuzzCorpus, EveryKeptInputEndsCleanly)
{
    struct Case {
        const char *folder;
        int (*target)(const std::uint8_t *, std::size_t);
    };
    const Case cases[] = {{"jet", fuzz::JetFile}, {"dbf", fuzz::DbfTable}};
    for (const Case &c : cases) {
        const QDir dir(QStringLiteral(LIDRANO_SOURCE_DIR "/tests/data/fuzz/") + QLatin1String(c.folder));
        const QStringList files = dir.entryList(QDir::Files);
        EXPECT_FALSE(files.isEmpty()) << c.folder;
        for (const QString &name : files) {
            SCOPED_TRACE(name.toStdString());
            QFile f(dir.filePath(name));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            const QByteArray bytes = f.readAll();
            EXPECT_EQ(c.target(reinterpret_cast<const std::uint8_t *>(bytes.constData()), static_cast<std::size_t>(bytes.size())), 0);
        }
    }
}

} // namespace
