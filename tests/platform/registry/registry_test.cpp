#include "platform/registry/registry.h"
#include "platform/registry/settingsfile.h"
#include "support/fulldisk.h"
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QSettings>
#include <QDateTime>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cstdlib>
#include <thread>

using vb::DeleteSetting;
using vb::GetAllSettings;
using vb::GetSetting;
using vb::SaveSetting;

namespace {

using Pairs = QList<std::pair<QString, QString>>;

// Every test gets its own data folder, so files of one test never leak into another.
class Registry : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home_.isValid());
        saved_ = qgetenv("LIDRANO_HOME");
        qputenv("LIDRANO_HOME", home_.path().toUtf8());
    }
    void TearDown() override { qputenv("LIDRANO_HOME", saved_); }

    QString settingsFolder() const { return home_.path() + QStringLiteral("/settings"); }
    QStringList files() const { return QDir(settingsFolder()).entryList({QStringLiteral("*.ini")}, QDir::AllEntries); }

    static void writeFile(const QString &path, const QByteArray &bytes)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    static QByteArray readFile(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir home_;
    QByteArray saved_;
};

TEST_F(Registry, ValuesAndNamesSurviveARoundTripWhateverTheyHold)
{
    const QStringList texts = {
        QString(),
        QStringLiteral("True"),
        QStringLiteral("Zażółć gęślą jaźń ŁÓDŹ"),
        QStringLiteral("a=b=c"),
        QStringLiteral("; not a comment"),
        QStringLiteral("# nor this"),
        QStringLiteral("[not a section]"),
        QStringLiteral("  blanks at both ends  "),
        QStringLiteral(" "),
        QStringLiteral("line1\nline2\r\nline3"),
        QStringLiteral("tab\there\t"),
        QStringLiteral("C:\\JPK_LIDRANO\\"),
        QStringLiteral("\\x41 \\n looks escaped"),
        QStringLiteral("\x01\x1f control"),
        QStringLiteral("\u00a0non-breaking\u00a0"),
        QStringLiteral("1 234,56 zł"),
        QStringLiteral("emoji \U0001F600"),
    };
    for (const QString &t : texts) {
        SCOPED_TRACE(t.toStdString());
        SaveSetting(QStringLiteral("Test"), QStringLiteral("Values"), QStringLiteral("Key"), t);
        EXPECT_EQ(GetSetting(QStringLiteral("Test"), QStringLiteral("Values"), QStringLiteral("Key"), "default"), t);
        // The same text as a section and a key name.
        const QString name = QStringLiteral("n") + t;   // names are found by name, keep them non-empty
        SaveSetting(QStringLiteral("Test"), name, name, QStringLiteral("v"));
        EXPECT_EQ(GetSetting(QStringLiteral("Test"), name, name), QStringLiteral("v"));
        EXPECT_EQ(GetAllSettings(QStringLiteral("Test"), name), (Pairs{{name, QStringLiteral("v")}}));
    }
}

TEST_F(Registry, NamesAreCaseBlindAndKeepTheCaseFirstWritten)
{
    SaveSetting(QStringLiteral("Lidrano2"), QStringLiteral("Load"), QStringLiteral("FirstLoad"), QStringLiteral("True"));
    SaveSetting(QStringLiteral("LIDRANO2"), QStringLiteral("LOAD"), QStringLiteral("firstload"), QStringLiteral("False"));
    EXPECT_EQ(GetSetting(QStringLiteral("lidrano2"), QStringLiteral("load"), QStringLiteral("FIRSTLOAD")), QStringLiteral("False"));
    EXPECT_EQ(GetAllSettings(QStringLiteral("Lidrano2"), QStringLiteral("lOaD")),
              (Pairs{{QStringLiteral("FirstLoad"), QStringLiteral("False")}}));
    EXPECT_EQ(files(), QStringList{QStringLiteral("Lidrano2.ini")});

    // Polish letters fold as well; the value keeps its case.
    SaveSetting(QStringLiteral("Halvik"), QStringLiteral("Łódź"), QStringLiteral("Żółw"), QStringLiteral("Ąę"));
    EXPECT_EQ(GetSetting(QStringLiteral("halvik"), QStringLiteral("ŁÓDŹ"), QStringLiteral("żÓŁW")), QStringLiteral("Ąę"));

    // vostira reads some keys under its file name, "vostira", the same area as "Vostira".
    SaveSetting(QStringLiteral("Vostira"), QStringLiteral("PRINT"), QStringLiteral("KOPIE"), 2);
    EXPECT_EQ(GetSetting(QStringLiteral("vostira"), QStringLiteral("print"), QStringLiteral("kopie"), 1), QStringLiteral("2"));
    EXPECT_EQ(files().size(), 3);
}

TEST_F(Registry, MissingSettingsGiveTheDefaultAsText)
{
    EXPECT_EQ(GetSetting(QStringLiteral("Nobody"), QStringLiteral("Load"), QStringLiteral("X")), QString());
    EXPECT_EQ(GetSetting(QStringLiteral("Nobody"), QStringLiteral("Load"), QStringLiteral("X"), "Courier New CE"),
              QStringLiteral("Courier New CE"));
    EXPECT_EQ(GetSetting(QStringLiteral("Nobody"), QStringLiteral("Load"), QStringLiteral("X"), true), QStringLiteral("True"));
    EXPECT_EQ(GetSetting(QStringLiteral("Nobody"), QStringLiteral("Load"), QStringLiteral("X"), 1), QStringLiteral("1"));
    EXPECT_TRUE(files().isEmpty());   // reading creates nothing

    SaveSetting(QStringLiteral("App"), QStringLiteral("Load"), QStringLiteral("Empty"), QString());
    EXPECT_EQ(GetSetting(QStringLiteral("App"), QStringLiteral("Load"), QStringLiteral("Empty"), "dflt"), QString());
    EXPECT_EQ(GetSetting(QStringLiteral("App"), QStringLiteral("Load"), QStringLiteral("Other"), "dflt"), QStringLiteral("dflt"));
    EXPECT_EQ(GetSetting(QStringLiteral("App"), QStringLiteral("Other"), QStringLiteral("Empty"), "dflt"), QStringLiteral("dflt"));
}

TEST_F(Registry, ValuesAreStoredAsTheirText)
{
    SaveSetting(QStringLiteral("App"), QStringLiteral("Load"), QStringLiteral("Bool"), false);
    SaveSetting(QStringLiteral("App"), QStringLiteral("Load"), QStringLiteral("Width"), 9600);
    SaveSetting(QStringLiteral("App"), QStringLiteral("Load"), QStringLiteral("Text"), "ARIAL CE");
    EXPECT_EQ(GetAllSettings(QStringLiteral("App"), QStringLiteral("Load")),
              (Pairs{{QStringLiteral("Bool"), QStringLiteral("False")},
                     {QStringLiteral("Width"), QStringLiteral("9600")},
                     {QStringLiteral("Text"), QStringLiteral("ARIAL CE")}}));

    try {
        SaveSetting(QStringLiteral("App"), QStringLiteral("Load"), QStringLiteral("Bool"), vb::Null);
        FAIL() << "Null was stored";
    } catch (const vb::VbError &e) {
        EXPECT_EQ(e.Number(), vb::err::InvalidUseOfNull);
    }
    EXPECT_EQ(GetSetting(QStringLiteral("App"), QStringLiteral("Load"), QStringLiteral("Bool")), QStringLiteral("False"));
}

TEST_F(Registry, GetAllSettingsKeepsTheOrderOfFirstWriting)
{
    for (const char *key : {"Zeta", "alfa", "Mi", "ALFA"})
        SaveSetting(QStringLiteral("App"), QStringLiteral("S"), QString::fromUtf8(key), QString::fromUtf8(key).toLower());
    EXPECT_EQ(GetAllSettings(QStringLiteral("App"), QStringLiteral("S")),
              (Pairs{{QStringLiteral("Zeta"), QStringLiteral("zeta")},
                     {QStringLiteral("alfa"), QStringLiteral("alfa")},
                     {QStringLiteral("Mi"), QStringLiteral("mi")}}));
    EXPECT_TRUE(GetAllSettings(QStringLiteral("App"), QStringLiteral("None")).isEmpty());
    EXPECT_TRUE(GetAllSettings(QStringLiteral("NoApp"), QStringLiteral("S")).isEmpty());
}

TEST_F(Registry, DeleteRemovesAKeyOrASectionAndIgnoresWhatIsMissing)
{
    SaveSetting(QStringLiteral("App"), QStringLiteral("A"), QStringLiteral("k1"), "1");
    SaveSetting(QStringLiteral("App"), QStringLiteral("A"), QStringLiteral("k2"), "2");
    SaveSetting(QStringLiteral("App"), QStringLiteral("B"), QStringLiteral("k1"), "3");

    EXPECT_TRUE(DeleteSetting(QStringLiteral("app"), QStringLiteral("a"), QStringLiteral("K1")));
    EXPECT_EQ(GetAllSettings(QStringLiteral("App"), QStringLiteral("A")), (Pairs{{QStringLiteral("k2"), QStringLiteral("2")}}));
    EXPECT_EQ(GetSetting(QStringLiteral("App"), QStringLiteral("B"), QStringLiteral("k1")), QStringLiteral("3"));

    EXPECT_TRUE(DeleteSetting(QStringLiteral("App"), QStringLiteral("b")));
    EXPECT_TRUE(GetAllSettings(QStringLiteral("App"), QStringLiteral("B")).isEmpty());
    EXPECT_EQ(GetSetting(QStringLiteral("App"), QStringLiteral("A"), QStringLiteral("k2")), QStringLiteral("2"));

    // Missing key, section or application: nothing happens, nothing is raised, no file appears.
    EXPECT_FALSE(DeleteSetting(QStringLiteral("App"), QStringLiteral("A"), QStringLiteral("k1")));
    EXPECT_FALSE(DeleteSetting(QStringLiteral("App"), QStringLiteral("B"), QStringLiteral("k1")));
    EXPECT_FALSE(DeleteSetting(QStringLiteral("App"), QStringLiteral("B")));
    EXPECT_FALSE(DeleteSetting(QStringLiteral("NoApp"), QStringLiteral("A")));
    EXPECT_FALSE(DeleteSetting(QStringLiteral("NoApp"), QStringLiteral("A"), QStringLiteral("k")));
    EXPECT_EQ(files(), QStringList{QStringLiteral("App.ini")});

    // Removing the last key leaves no empty section behind; a new key starts it again.
    EXPECT_TRUE(DeleteSetting(QStringLiteral("App"), QStringLiteral("A"), QStringLiteral("k2")));
    EXPECT_TRUE(GetAllSettings(QStringLiteral("App"), QStringLiteral("A")).isEmpty());
    EXPECT_FALSE(DeleteSetting(QStringLiteral("App"), QStringLiteral("A")));
}

TEST_F(Registry, AHandEditedFileReads)
{
    writeFile(settingsFolder() + QStringLiteral("/Halvik.ini"),
              "\xEF\xBB\xBF; edited by hand\r\n"
              "[ListaFirm]\r\n"
              "  Ld = 3  \r\n"
              "\r\n"
              "# another comment\r\n"
              "[Sld3]\r\n"
              "KatalogJPK=C:\\JPK_LIDRANO\\\r\n"
              "RokPodatkowy=2023\r\n"
              "rokpodatkowy=2024\r\n");
    EXPECT_EQ(GetSetting(QStringLiteral("HALVIK"), QStringLiteral("listafirm"), QStringLiteral("ld")), QStringLiteral("3"));
    EXPECT_EQ(GetAllSettings(QStringLiteral("Halvik"), QStringLiteral("Sld3")),
              (Pairs{{QStringLiteral("KatalogJPK"), QStringLiteral("C:\\JPK_LIDRANO\\")},
                     {QStringLiteral("RokPodatkowy"), QStringLiteral("2024")}}));
    // Writing keeps what was there.
    SaveSetting(QStringLiteral("Halvik"), QStringLiteral("Sld3"), QStringLiteral("ZamknietyMiesiac"), "12");
    EXPECT_EQ(GetSetting(QStringLiteral("Halvik"), QStringLiteral("Sld3"), QStringLiteral("KatalogJPK")),
              QStringLiteral("C:\\JPK_LIDRANO\\"));
    EXPECT_EQ(GetSetting(QStringLiteral("Halvik"), QStringLiteral("ListaFirm"), QStringLiteral("Ld")), QStringLiteral("3"));
}

// A reader of one section decodes that section alone, and finds it as the whole file has it:
// a section written twice in any case, escapes, blanks, comments, a key written twice; a file
// malformed anywhere reads as damaged, whatever section is asked for.
TEST_F(Registry, OneSectionReadsAsTheWholeFileHasIt)
{
    const QString path = settingsFolder() + QStringLiteral("/Halvik.ini");
    writeFile(path,
              "\xEF\xBB\xBF; edited by hand\r\n"
              "[ListaFirm]\r\n"
              "  Ld = 3  \r\n"
              "LdKlient \\= 1=7\r\n"
              "[Sld3]\n"
              "KatalogJPK=C:\\JPK_LIDRANO\\\n"
              "RokPodatkowy=2023\n"
              "\n"
              "# a comment\n"
              "[Inna]\n"
              "a=1\n"
              "[SLD3]\n"
              "rokpodatkowy=2024\n"
              "Opis=\\ blanks\\ \n"
              "[Łódź]\n"
              "Żółw=\\x41\\tb");
    const std::shared_ptr<const vb::ini::Parsed> whole = vb::ini::ReadSettingsFile(path);
    ASSERT_EQ(whole->state, vb::ini::FileState::Ok);
    for (const char *name : {"ListaFirm", "sld3", "Sld3", "Inna", "ŁÓDŹ", "Brak"}) {
        SCOPED_TRACE(name);
        const QString section = QString::fromUtf8(name);
        const std::shared_ptr<const vb::ini::Parsed> one = vb::ini::ReadSettingsSection(path, section);
        ASSERT_EQ(one->state, vb::ini::FileState::Ok);
        const vb::ini::Section *a = whole->settings.section(section);
        const vb::ini::Section *b = one->settings.section(section);
        ASSERT_EQ(a == nullptr, b == nullptr);
        if (a) {
            EXPECT_EQ(a->name, b->name);
            EXPECT_EQ(a->entries, b->entries);
        }
        EXPECT_EQ(one->settings.sections().size(), a ? 1 : 0) << "that section alone";
    }
    EXPECT_EQ(GetAllSettings(QStringLiteral("Halvik"), QStringLiteral("sld3")),
              (Pairs{{QStringLiteral("KatalogJPK"), QStringLiteral("C:\\JPK_LIDRANO\\")},
                     {QStringLiteral("RokPodatkowy"), QStringLiteral("2024")},
                     {QStringLiteral("Opis"), QStringLiteral(" blanks ")}}));
    EXPECT_EQ(GetSetting(QStringLiteral("Halvik"), QStringLiteral("LISTAFIRM"), QStringLiteral("ldklient = 1")), QStringLiteral("7"));
    EXPECT_EQ(GetSetting(QStringLiteral("Halvik"), QStringLiteral("łódź"), QStringLiteral("żółw")), QStringLiteral("A\tb"));

    // Malformed far from the section asked for: the file reads as damaged, as a whole.
    const char *const damaged[] = {
        "[A]\nk=1\n[B]\nno equals sign\n",
        "k=1\n[A]\nk=2\n",
        "[A]\nk=1\n[B\n",
        "[A]\nk=1\n[B] text\n",
        "[A]\nk=1\nkey\\=only\n",
    };
    for (const char *bytes : damaged) {
        SCOPED_TRACE(bytes);
        writeFile(path, bytes);
        const std::shared_ptr<const vb::ini::Parsed> all = vb::ini::ReadSettingsFile(path);
        const std::shared_ptr<const vb::ini::Parsed> one = vb::ini::ReadSettingsSection(path, QStringLiteral("A"));
        EXPECT_EQ(all->state, vb::ini::FileState::Corrupt);
        EXPECT_EQ(one->state, vb::ini::FileState::Corrupt);
        EXPECT_EQ(one->problem, all->problem);
        EXPECT_EQ(GetSetting(QStringLiteral("Halvik"), QStringLiteral("A"), QStringLiteral("k"), "none"), QStringLiteral("none"));
    }
}

TEST_F(Registry, ADamagedFileReadsAsDefaultsAndRefusesWrites)
{
    const std::pair<const char *, QByteArray> cases[] = {
        {"binary", QByteArray("[Load]\nKey=1\n\0\x01\x02", 15)},
        {"not UTF-8", QByteArray("[Load]\nKey=\xff\xfe\n")},
        {"line without =", QByteArray("[Load]\nKey=1\ngarbage\n")},
        {"key before any section", QByteArray("Key=1\n[Load]\n")},
        {"open section name", QByteArray("[Load\nKey=1\n")},
    };
    const QString path = settingsFolder() + QStringLiteral("/Damaged.ini");
    for (const auto &[name, bytes] : cases) {
        SCOPED_TRACE(name);
        writeFile(path, bytes);
        EXPECT_EQ(GetSetting(QStringLiteral("Damaged"), QStringLiteral("Load"), QStringLiteral("Key"), "dflt"),
                  QStringLiteral("dflt"));
        EXPECT_TRUE(GetAllSettings(QStringLiteral("Damaged"), QStringLiteral("Load")).isEmpty());
        for (int op = 0; op < 3; ++op) {
            try {
                if (op == 0)
                    SaveSetting(QStringLiteral("Damaged"), QStringLiteral("Load"), QStringLiteral("Key"), "2");
                else if (op == 1)
                    DeleteSetting(QStringLiteral("Damaged"), QStringLiteral("Load"), QStringLiteral("Key"));
                else
                    DeleteSetting(QStringLiteral("Damaged"), QStringLiteral("Load"));
                ADD_FAILURE() << "operation " << op << " reported success";
            } catch (const vb::VbError &e) {
                EXPECT_EQ(e.Number(), vb::SettingsAccessError);
                EXPECT_TRUE(e.Description().contains(QStringLiteral("Damaged.ini"))) << e.Description().toStdString();
            }
        }
        EXPECT_EQ(readFile(path), bytes);   // left for the user to repair, not overwritten
    }
}

TEST_F(Registry, SeveralValuesGoInOneWriteOrNotAtAll)
{
    const QString app = QStringLiteral("Lidrano2");
    const QList<vb::SettingValue> values = {
        {QStringLiteral("Load"), QStringLiteral("FirstLoad"), QStringLiteral("False")},
        {QStringLiteral("USER_Administrator"), QStringLiteral("Admin"), QStringLiteral("True")},
        {QStringLiteral("Secur"), QStringLiteral("Administrator"), QStringLiteral("$argon2id$x")},
        {QStringLiteral("load"), QStringLiteral("firstload"), QStringLiteral("False")},   // the same key again
    };
    vb::SaveSettings(app, values);
    EXPECT_EQ(GetAllSettings(app, QStringLiteral("Load")), (Pairs{{"FirstLoad", "False"}}));
    EXPECT_EQ(GetSetting(app, QStringLiteral("Secur"), QStringLiteral("Administrator")), "$argon2id$x");
    EXPECT_EQ(vb::SettingsFileProblem(app), "");

    // A damaged file takes none of them and stays as it was.
    const QString path = vb::SettingsFilePath(app);
    writeFile(path, "[Load]\ngarbage\n");
    EXPECT_EQ(vb::SettingsFileProblem(app), "line 2: line without '='");
    EXPECT_THROW(vb::SaveSettings(app, values), vb::VbError);
    EXPECT_EQ(readFile(path), "[Load]\ngarbage\n");
}

TEST_F(Registry, OnlyTheOwnerReadsTheSettingsFiles)
{
    const QString path = vb::SettingsFilePath(QStringLiteral("Lidrano2"));
    writeFile(path, "[Load]\nA=1\n");
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    SaveSetting(QStringLiteral("Lidrano2"), QStringLiteral("Secur"), QStringLiteral("Jan"), QStringLiteral("$argon2id$y"));
    EXPECT_EQ(QFile::permissions(path) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
              QFileDevice::Permissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    EXPECT_FALSE(QFile::permissions(path) & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup));
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ReadOther);
    vb::RestrictSettingsFile(QStringLiteral("Lidrano2"));   // a file of an earlier version, at the start
    EXPECT_FALSE(QFile::permissions(path) & QFileDevice::ReadOther);
    SaveSetting(QStringLiteral("Nowa"), QStringLiteral("Load"), QStringLiteral("A"), 1);
    EXPECT_FALSE(QFile::permissions(vb::SettingsFilePath(QStringLiteral("Nowa")))
                 & (QFileDevice::ReadGroup | QFileDevice::ReadOther));
}

TEST_F(Registry, AFullDiskLeavesTheSettingsFileAsItWas)
{
    const QString app = QStringLiteral("Lidrano2");
    SaveSetting(app, QStringLiteral("Load"), QStringLiteral("Firma"), QStringLiteral("bazy/pierwsza.db"));
    const QString path = vb::SettingsFilePath(app);
    const QByteArray before = readFile(path);
    ASSERT_FALSE(before.isEmpty());
    // Less room than the file takes, and none at all: the write is refused, the file untouched.
    for (const rlim_t room : {rlim_t(0), rlim_t(before.size() / 2)}) {
        SCOPED_TRACE(room);
        bool refused = false;
        {
            testsupport::FullDisk disk(room);
            try {
                SaveSetting(app, QStringLiteral("Load"), QStringLiteral("Opis"), QString(200, u'x'));
            } catch (const vb::VbError &e) {
                refused = e.Number() == vb::SettingsAccessError;
            }
        }
        EXPECT_TRUE(refused) << "a write that did not reach the disk was reported as done";
        EXPECT_EQ(readFile(path), before);
        EXPECT_EQ(GetSetting(app, QStringLiteral("Load"), QStringLiteral("Firma")), QStringLiteral("bazy/pierwsza.db"));
    }
}

TEST_F(Registry, AnUnreadableFileReadsAsDefaultsAndRefusesWrites)
{
    // A folder in the place of the file cannot be read even by an administrator.
    QDir().mkpath(settingsFolder() + QStringLiteral("/Blocked.ini"));
    EXPECT_EQ(GetSetting(QStringLiteral("blocked"), QStringLiteral("Load"), QStringLiteral("Key"), "dflt"), QStringLiteral("dflt"));
    try {
        SaveSetting(QStringLiteral("Blocked"), QStringLiteral("Load"), QStringLiteral("Key"), "1");
        FAIL() << "the write reported success";
    } catch (const vb::VbError &e) {
        EXPECT_EQ(e.Number(), vb::SettingsAccessError);
    }
    EXPECT_TRUE(QFileInfo(settingsFolder() + QStringLiteral("/Blocked.ini")).isDir());
}

TEST_F(Registry, FilesStayInTheSettingsFolderWhateverTheApplicationName)
{
    const QStringList names = {QStringLiteral("a/b"), QStringLiteral(".."), QStringLiteral("../escape"),
                               QStringLiteral("c:\\x"), QStringLiteral("trail. "), QStringLiteral("100%")};
    for (const QString &app : names) {
        SCOPED_TRACE(app.toStdString());
        SaveSetting(app, QStringLiteral("S"), QStringLiteral("K"), app);
        EXPECT_EQ(GetSetting(app, QStringLiteral("S"), QStringLiteral("K")), app);
        const QFileInfo file(vb::SettingsFilePath(app));
        EXPECT_EQ(file.absolutePath(), QFileInfo(settingsFolder()).absoluteFilePath());
        EXPECT_TRUE(file.isFile());
    }
    EXPECT_EQ(files().size(), names.size());
    EXPECT_FALSE(QFileInfo::exists(home_.path() + QStringLiteral("/escape.ini")));
}

TEST_F(Registry, ThreadsWritingAtOnceLoseNothing)
{
    auto writer = [](int t) {
        for (int i = 0; i < 100; ++i)
            SaveSetting(QStringLiteral("Halvik"), QStringLiteral("Threads"), QStringLiteral("t%1_%2").arg(t).arg(i), i);
    };
    std::thread a(writer, 1), b(writer, 2);
    a.join();
    b.join();
    EXPECT_EQ(GetAllSettings(QStringLiteral("Halvik"), QStringLiteral("Threads")).size(), 200);
}

// Values are kept between reads; what another writer puts in the file is read at once, however
// close in time its write comes to the last read: in place with the same size (the same inode
// and, within the file system's clock tick, the same times), replaced by another library's
// settings writer, or with its times set back by hand.
TEST_F(Registry, AWriteByAnotherWriterIsSeenAtOnce)
{
    // Times kept to two seconds, as FAT keeps them: writes in one test run share their times.
    vb::ini::SetTimeGranularityForTests(2000000000);
    struct Restore {
        ~Restore() { vb::ini::SetTimeGranularityForTests(1); }
    } restore;
    const QString app = QStringLiteral("Halvik");
    writeFile(vb::SettingsFilePath(app), "[Load]\nKey=v0\n");
    const QString path = vb::SettingsFilePath(app);
    for (int i = 1; i <= 50; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(GetSetting(app, QStringLiteral("Load"), QStringLiteral("Key")), QStringLiteral("v%1").arg((i - 1) % 10));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));   // in place: the same file, the same size
        f.write(QStringLiteral("[Load]\nKey=v%1\n").arg(i % 10).toUtf8());
        f.close();
        EXPECT_EQ(GetSetting(app, QStringLiteral("Load"), QStringLiteral("Key")), QStringLiteral("v%1").arg(i % 10));
    }

    // Another settings library writing the file (an atomic replace).
    {
        QSettings other(path, QSettings::IniFormat);
        other.setValue(QStringLiteral("Load/Key"), QStringLiteral("from QSettings"));
        other.setValue(QStringLiteral("Load/Other"), 7);
        other.sync();
        ASSERT_EQ(other.status(), QSettings::NoError);
    }
    EXPECT_EQ(GetSetting(app, QStringLiteral("load"), QStringLiteral("KEY")), QStringLiteral("from QSettings"));
    EXPECT_EQ(GetSetting(app, QStringLiteral("Load"), QStringLiteral("Other")), QStringLiteral("7"));

    // A file read long after its last write is trusted by its stamp; a hand edit that keeps its
    // size and puts its modification time back is still seen.
    const QDateTime old = QDateTime::currentDateTimeUtc().addSecs(-3600);
    writeFile(path, "[Load]\nKey=old1\n");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(old, QFileDevice::FileModificationTime));
    }
    EXPECT_EQ(GetSetting(app, QStringLiteral("Load"), QStringLiteral("Key")), QStringLiteral("old1"));
    EXPECT_EQ(GetSetting(app, QStringLiteral("Load"), QStringLiteral("Key")), QStringLiteral("old1"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.write("[Load]\nKey=old2\n");
        f.flush();
        ASSERT_TRUE(f.setFileTime(old, QFileDevice::FileModificationTime));
    }
    EXPECT_EQ(GetSetting(app, QStringLiteral("Load"), QStringLiteral("Key")), QStringLiteral("old2"));

    // A file that goes away reads as empty; one that comes back is read again.
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_EQ(GetSetting(app, QStringLiteral("Load"), QStringLiteral("Key"), "dflt"), QStringLiteral("dflt"));
    writeFile(path, "[Load]\nKey=back\n");
    EXPECT_EQ(GetSetting(app, QStringLiteral("Load"), QStringLiteral("Key")), QStringLiteral("back"));
}

// Run as a child process by WritesOfAnotherProgramAreSeen: sets the key it is given.
TEST(RegistryChild, SetKey)
{
    const QByteArray home = qgetenv("REGISTRY_CHILD_HOME");
    if (home.isEmpty())
        GTEST_SKIP() << "runs only as the child of WritesOfAnotherProgramAreSeen";
    qputenv("LIDRANO_HOME", home);
    SaveSetting(QStringLiteral("Halvik"), QStringLiteral("Shared"), QStringLiteral("Key"), qEnvironmentVariable("REGISTRY_CHILD_VALUE"));
}

TEST_F(Registry, WritesOfAnotherProgramAreSeen)
{
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        SaveSetting(QStringLiteral("Halvik"), QStringLiteral("Shared"), QStringLiteral("Key"), QStringLiteral("mine%1").arg(i));
        EXPECT_EQ(GetSetting(QStringLiteral("Halvik"), QStringLiteral("Shared"), QStringLiteral("Key")), QStringLiteral("mine%1").arg(i));
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("REGISTRY_CHILD_HOME"), home_.path());
        env.insert(QStringLiteral("REGISTRY_CHILD_VALUE"), QStringLiteral("them%1").arg(i));   // the same length
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=RegistryChild.SetKey")});
        ASSERT_TRUE(child.waitForFinished(60000));
        ASSERT_EQ(child.exitCode(), 0);
        EXPECT_EQ(GetSetting(QStringLiteral("Halvik"), QStringLiteral("Shared"), QStringLiteral("Key")), QStringLiteral("them%1").arg(i));
    }
}

// Run as a child process by the next test: writes 200 keys of its own into the shared area.
TEST(RegistryChild, WriteKeys)
{
    const QByteArray home = qgetenv("REGISTRY_CHILD_HOME");
    if (home.isEmpty())
        GTEST_SKIP() << "runs only as the child of ProgramsWritingAtOnceLoseNothing";
    qputenv("LIDRANO_HOME", home);
    const QString app = qEnvironmentVariable("REGISTRY_CHILD_APP");
    const QString prefix = qEnvironmentVariable("REGISTRY_CHILD_PREFIX");
    for (int i = 0; i < 200; ++i) {
        SaveSetting(app, QStringLiteral("Shared"), prefix + QString::number(i), i);
        // Each program also reads what the other wrote, while it writes.
        GetAllSettings(app, QStringLiteral("Shared"));
    }
}

// Run as a child process: takes the lock of the application's file and dies holding it.
TEST(RegistryChild, DieHoldingTheLock)
{
    const QString lockPath = qEnvironmentVariable("REGISTRY_CHILD_LOCK");
    if (lockPath.isEmpty())
        GTEST_SKIP() << "runs only as the child of ALockLeftByADeadProgramIsTakenOver";
    QLockFile lock(lockPath);
    ASSERT_TRUE(lock.tryLock(0));
    std::_Exit(0);
}

TEST_F(Registry, ALockLeftByADeadProgramIsTakenOver)
{
    SaveSetting(QStringLiteral("Halvik"), QStringLiteral("S"), QStringLiteral("K"), "1");
    const QString lockPath = settingsFolder() + QStringLiteral("/halvik.ini.lock");
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("REGISTRY_CHILD_LOCK"), lockPath);
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=RegistryChild.DieHoldingTheLock")});
    ASSERT_TRUE(child.waitForFinished(60000));
    ASSERT_TRUE(QFileInfo::exists(lockPath));

    QElapsedTimer timer;
    timer.start();
    SaveSetting(QStringLiteral("HALVIK"), QStringLiteral("S"), QStringLiteral("K"), "2");
    EXPECT_LT(timer.elapsed(), 5000);
    EXPECT_EQ(GetSetting(QStringLiteral("Halvik"), QStringLiteral("S"), QStringLiteral("K")), QStringLiteral("2"));
    EXPECT_FALSE(QFileInfo::exists(lockPath));
}

TEST_F(Registry, ProgramsWritingAtOnceLoseNothing)
{
    // The two programs spell the shared area differently, as vostira and lidrano may.
    const std::pair<QString, QString> children[] = {{QStringLiteral("Halvik"), QStringLiteral("a")},
                                                    {QStringLiteral("HALVIK"), QStringLiteral("b")}};
    std::vector<std::unique_ptr<QProcess>> processes;
    for (const auto &[app, prefix] : children) {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("REGISTRY_CHILD_HOME"), home_.path());
        env.insert(QStringLiteral("REGISTRY_CHILD_APP"), app);
        env.insert(QStringLiteral("REGISTRY_CHILD_PREFIX"), prefix);
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::MergedChannels);
        p->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=RegistryChild.WriteKeys")});
        ASSERT_TRUE(p->waitForStarted());
        processes.push_back(std::move(p));
    }
    for (auto &p : processes) {
        ASSERT_TRUE(p->waitForFinished(120000));
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p->exitCode(), 0) << p->readAll().toStdString();
    }
    const Pairs all = GetAllSettings(QStringLiteral("halvik"), QStringLiteral("shared"));
    ASSERT_EQ(all.size(), 400);
    for (const char *prefix : {"a", "b"})
        for (int i = 0; i < 200; ++i)
            EXPECT_EQ(GetSetting(QStringLiteral("Halvik"), QStringLiteral("Shared"), QString::fromLatin1(prefix) + QString::number(i)),
                      QString::number(i));
    EXPECT_EQ(files().size(), 1);
}

} // namespace
