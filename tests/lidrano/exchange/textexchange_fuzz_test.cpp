// The kept inputs of the text exchange files' fuzz target, read again by the target's own body:
// each must end in a listing, and the removal of its first block must keep every other block.
#include "fuzz/exchangetargets.h"
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

TEST(TextExchangeFuzz, EveryKeptInputEndsCleanly)
{
    const QDir dir(QStringLiteral(LIDRANO_SOURCE_DIR "/tests/data/fuzz/textexchange"));
    const QStringList files = dir.entryList(QDir::Files);
    ASSERT_FALSE(files.isEmpty());
    for (const QString &name : files) {
        SCOPED_TRACE(name.toStdString());
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        EXPECT_EQ(fuzz::TextExchange(reinterpret_cast<const std::uint8_t *>(bytes.constData()), static_cast<std::size_t>(bytes.size())), 0);
    }
}

} // namespace
