// The text and file helpers kept for the JPK files: UTF-8 files with a byte-order mark, one
// byte a character, the amount text, the removal of a file, and the date text of the files.
#include "lidrano/jpk/v7period.h"
#include "lidrano/jpk/textfiles.h"
#include "platform/vb/error.h"
#include "support/fulldisk.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace lidrano::jpk;

QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(JpkTextFiles, Utf8FilesNewOrReplaced)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.txt"));
    UnicodeFile_Write_UTF8(path, QStringLiteral("abc"));
    EXPECT_EQ(bytesOf(path), QByteArray("\xEF\xBB\xBF" "abc"));
    try {
        UnicodeFile_Write_UTF8(path, QStringLiteral("x"));
        FAIL() << "an existing file was replaced";
    } catch (const vb::VbError &e) {
        EXPECT_EQ(e.Number(), 58);
    }
    Save2File(QStringLiteral("zażółć"), path);
    EXPECT_EQ(bytesOf(path), QByteArray("\xEF\xBB\xBF") + QStringLiteral("zażółć").toUtf8());
    Save22File(QStringLiteral("d"), path);
    EXPECT_EQ(bytesOf(path).size(), 4);
    EXPECT_THROW(Save2File(QStringLiteral("d"), dir.filePath(QStringLiteral("brak/a.txt"))), vb::VbError);

    // A full disk: the error, and the file as it was.
    int error = 0;
    {
        testsupport::FullDisk disk(0);
        try {
            Save2File(QStringLiteral("nowy tekst"), path);
        } catch (const vb::VbError &e) {
            error = e.Number();
        }
    }
    EXPECT_EQ(error, 75);
    EXPECT_EQ(bytesOf(path).size(), 4);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("a.txt")});
}

TEST(JpkTextFiles, TextAmountsDatesAndRemoval)
{
    EXPECT_EQ(AsciiToUTF8(QStringLiteral("abc")), QByteArray("abc"));
    EXPECT_EQ(AsciiToUTF8(QStringLiteral("ą")), QByteArray("\x05"));
    EXPECT_TRUE(AsciiToUTF8(QString()).isEmpty());
    EXPECT_EQ(KwotaJPK(vb::Currency::fromRaw(12345000)), "1234.5");
    EXPECT_EQ(KwotaJPK(vb::Currency::fromRaw(-125)), "-0.01");
    EXPECT_EQ(KwotaJPK(vb::Currency::fromUnits(100)), "100");
    EXPECT_EQ(DataJPK(vb::Date::fromYMD(2021, 12, 31)), "2021-12-31");
    EXPECT_EQ(DataJPK(vb::Date::fromYMD(2017, 1, 1)), "2017-01-01");

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("r.txt"));
    Save2File(QStringLiteral("x"), path);
    QFile::setPermissions(path, QFileDevice::ReadOwner);
    KillFileIfExists(path);
    EXPECT_FALSE(QFile::exists(path));
    KillFileIfExists(path);   // nothing there: nothing happens
    KillFileIfExists(dir.path());
    EXPECT_TRUE(QDir(dir.path()).exists()) << "a folder is not a file";
}

} // namespace
