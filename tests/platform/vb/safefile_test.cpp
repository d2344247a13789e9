// Whole files written safely: in place only when every byte reached the disk. A full disk is
// simulated by the file-size limit (support/fulldisk.h).
#include "platform/vb/files.h"
#include "platform/vb/safefile.h"
#include "support/fulldisk.h"
#include <cerrno>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

QByteArray Read(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

class SafeFileTest : public ::testing::Test {
protected:
    QString Path(const char *name) const { return dir_.filePath(QString::fromLatin1(name)); }
    QStringList Files() const { return QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden); }
    QTemporaryDir dir_;
};

TEST_F(SafeFileTest, AWholeFileReplacesTheOldOneWithItsPermissions)
{
    const QString path = Path("a.txt");
    ASSERT_TRUE(vb::WriteWholeFile(path, "old"));
    QString error;
    EXPECT_TRUE(vb::WriteWholeFile(path, "new text", &error, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) << error.toStdString();
    EXPECT_EQ(Read(path), "new text");
    EXPECT_EQ(QFile::permissions(path) & (QFileDevice::ReadOther | QFileDevice::ReadGroup), QFileDevice::Permissions());
    EXPECT_EQ(Files(), QStringList{QStringLiteral("a.txt")});

    // Through the device, as a writer that streams into it.
    vb::SafeFile f(path);
    ASSERT_TRUE(f.open());
    f.device()->write("streamed");
    ASSERT_TRUE(f.commit()) << f.errorString().toStdString();
    EXPECT_EQ(Read(path), "streamed");
}

TEST_F(SafeFileTest, AFileNotCommittedLeavesTheOldOne)
{
    const QString path = Path("b.txt");
    ASSERT_TRUE(vb::WriteWholeFile(path, "old"));
    {
        vb::SafeFile f(path);
        ASSERT_TRUE(f.open());
        ASSERT_TRUE(f.write("half"));
    }
    EXPECT_EQ(Read(path), "old");
    EXPECT_EQ(Files(), QStringList{QStringLiteral("b.txt")});
}

// The bytes stay in Qt's buffer until the commit: a disk that is full by then made QSaveFile
// put an empty file in place of the old one and report it written.
TEST_F(SafeFileTest, AFullDiskIsReportedAndLeavesTheOldFile)
{
    for (const qsizetype size : {qsizetype(100), qsizetype(1) << 20}) {
        SCOPED_TRACE(size);
        const QString path = Path("c.xml");
        ASSERT_TRUE(vb::WriteWholeFile(path, "old"));
        const QByteArray bytes(size, 'x');
        bool written = true;
        QString error;
        {
            testsupport::FullDisk disk(0);
            written = vb::WriteWholeFile(path, bytes, &error);
        }
        EXPECT_FALSE(written);
        EXPECT_EQ(error, qt_error_string(EFBIG)) << "the disk's own reason";
        EXPECT_EQ(Read(path), "old");
        EXPECT_EQ(Files(), QStringList{QStringLiteral("c.xml")}) << "no temporary file is left";

        // A disk that takes part of the file: the part is not passed off as the file either.
        {
            testsupport::FullDisk disk(10);
            vb::SafeFile f(path);
            ASSERT_TRUE(f.open());
            f.device()->write(bytes);
            written = f.commit();
            error = f.errorString();
        }
        EXPECT_FALSE(written);
        EXPECT_EQ(error, qt_error_string(EFBIG)) << "the reason of a write the disk took part of";
        EXPECT_EQ(Read(path), "old");
        EXPECT_EQ(Files(), QStringList{QStringLiteral("c.xml")});
    }
}

TEST_F(SafeFileTest, AFolderThatIsNotThereIsReported)
{
    QString error;
    EXPECT_FALSE(vb::WriteWholeFile(Path("missing/d.txt"), "x", &error));
    EXPECT_FALSE(error.isEmpty());
}

} // namespace

namespace {

constexpr QFileDevice::Permissions OwnerFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                                               QFileDevice::WriteUser;
constexpr QFileDevice::Permissions OwnerFolder = OwnerFile | QFileDevice::ExeOwner | QFileDevice::ExeUser;
constexpr QFileDevice::Permissions Others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                            QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;

// Whatever the process's mask, a written file and a made folder are their owner's alone; a
// folder that exists keeps its rights unless the program claims it as its own.
TEST_F(SafeFileTest, FilesAndFoldersOfTheProgramAreTheOwnersOnly)
{
    const mode_t mask = ::umask(022);
    const QString open = Path("open.txt");
    {
        QFile f(open);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    ASSERT_TRUE(QFile::permissions(open) & QFileDevice::ReadOther) << "the mask gives others the right to read";
    for (const char *name : {"new.xml", "open.txt"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(vb::WriteWholeFile(Path(name), "<JPK/>"));
        EXPECT_EQ(QFile::permissions(Path(name)) & (OwnerFile | Others), OwnerFile);
    }

    const QString deep = Path("dane/bazy/JPK");
    ASSERT_TRUE(vb::MakePrivateFolder(deep));
    for (const QString &folder : {Path("dane"), Path("dane/bazy"), deep})
        EXPECT_EQ(QFile::permissions(folder) & (OwnerFolder | Others), OwnerFolder) << folder.toStdString();
    EXPECT_TRUE(vb::MakePrivateFolder(deep));   // made already

    const QString shared = Path("wspolny");
    ASSERT_TRUE(QDir().mkdir(shared));
    QFile::setPermissions(shared, OwnerFolder | QFileDevice::ReadOther | QFileDevice::ExeOther);
    ASSERT_TRUE(vb::MakePrivateFolder(shared));
    EXPECT_TRUE(QFile::permissions(shared) & QFileDevice::ReadOther) << "a folder the user chose keeps its rights";
    ASSERT_TRUE(vb::MakePrivateFolder(shared, true));
    EXPECT_EQ(QFile::permissions(shared) & (OwnerFolder | Others), OwnerFolder);

    EXPECT_FALSE(vb::MakePrivateFolder(open + QStringLiteral("/pod"))) << "a file stands in the way";
    ::umask(mask);
}

} // namespace
