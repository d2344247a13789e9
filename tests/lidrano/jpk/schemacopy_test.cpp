// The repository keeps a copy of the official schemas for checkouts made away from the shared
// folder: every file must be byte for byte the published one (line endings included), or the
// files would be validated against something the tax office does not use.
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include "sourcedir.h"

namespace {

TEST(SchemaCopy, EveryFileMatchesItsPublishedChecksum)
{
    const QDir dir(QStringLiteral(LIDRANO_SOURCE_DIR "/tests/data/jpk-xsd"));
    QFile sums(dir.filePath(QStringLiteral("SHA256SUMS")));
    ASSERT_TRUE(sums.open(QIODevice::ReadOnly)) << "the copy of the schemas is missing";
    int checked = 0;
    for (const QByteArray &line : sums.readAll().split('\n')) {
        const QByteArray trimmed = line.trimmed();
        if (trimmed.isEmpty())
            continue;
        const qsizetype gap = trimmed.indexOf(' ');
        ASSERT_GT(gap, 0) << trimmed.constData();
        const QByteArray expected = trimmed.left(gap);
        const QString name = QString::fromUtf8(trimmed.mid(gap).trimmed());
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
        EXPECT_EQ(QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex(), expected) << name.toStdString();
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

} // namespace
