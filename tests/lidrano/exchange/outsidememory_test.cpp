// Outside files read in bounded memory: a DOS exchange table of blank records, payroll and
// payment exchange files of empty lines are read within about their own size; a file past the
// stated size, or a table whose header counts more records than a table holds, is refused with
// a message before it is read. Each reading runs in a process of its own, which measures how
// far its peak resident memory grew.
#include "common/plikwymiany.h"
#include "lidrano/exchange/dosimport.h"
#include "lidrano/exchange/importkadr.h"
#include "platform/dao/dbffolder.h"
#include "platform/vb/error.h"
#include "vostira/shell/plikvs.h"
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

constexpr qint64 kMB = qint64(1) << 20;

// A line of this process's /proc status ("VmRSS", "VmHWM") in bytes; -1 when it cannot be read.
qint64 statusBytes(const char *key)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(qsizetype(qstrlen(key)) + 1).trimmed().split(' ').value(0).toLongLong() * 1024;
    return -1;
}

// The peak resident memory from now on: the kernel's high-water mark is set back to what the
// process holds now (what it held at its start-up does not count).
void resetPeakResident()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

qint64 peakResident()
{
    const qint64 hwm = statusBytes("VmHWM:");
    if (hwm >= 0)
        return hwm;
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return qint64(u.ru_maxrss) * 1024;
}

struct Odczyt {
    qint64 growth = -1;   // bytes the peak resident memory grew by while reading
    int error = 0;        // the refusal's number, 0 when the file was read
    QString text;         // the refusal's text, or what was read
};

// The resident memory of another process, 0 when it cannot be read.
qint64 residentOf(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/statm").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    return f.readAll().split(' ').value(1).toLongLong() * 4096;
}

// Reads `path` with the reader `what` in a process of this program. A reader that takes more
// than kCeiling is stopped there (the machine is shared), its growth given as the ceiling.
constexpr qint64 kCeiling = 768 * kMB;

Odczyt readInChild(const char *what, const QString &path)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("OUTSIDE_READER"), QString::fromLatin1(what));
    env.insert(QStringLiteral("OUTSIDE_FILE"), path);
    // Memory the sanitizer keeps back after it is freed would count as the reader's.
    env.insert(QStringLiteral("ASAN_OPTIONS"), env.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":quarantine_size_mb=0"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=OutsideFileChild.Read")});
    Odczyt o;
    QElapsedTimer clock;
    clock.start();
    while (!child.waitForFinished(50)) {
        if (residentOf(child.processId()) > kCeiling || clock.elapsed() > 180000) {
            child.kill();
            child.waitForFinished();
            o.growth = kCeiling;
            o.text = QStringLiteral("stopped after %1 ms").arg(clock.elapsed());
            return o;
        }
    }
    for (const QString &line : QString::fromUtf8(child.readAll()).split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("READ "))) {
            const QStringList p = line.mid(5).split(QLatin1Char(' '));
            o.growth = p.value(0).toLongLong();
            o.error = p.value(1).toInt();
            o.text = p.mid(2).join(QLatin1Char(' '));
        }
    return o;
}

// A dBASE table of the DOS programs' exchange fields (or of the first `fields` of them), each
// one character wide, as a DOS program leaves one it never filled in: `records` blank records,
// `countInHeader` as its header counts them.
QByteArray blankDaneFik(quint32 records, quint32 countInHeader, int fields = 15)
{
    const char *names[] = {"SYSTEM", "NR_DOK", "NR_POZ", "DATA", "KWOTA", "OPERACJA", "VATDATAWYS", "VATNETTO",
                           "VATSTAWKA", "VATKWOTA", "VATBRUTTO", "KONTRAHENT", "KONADRES", "KONNIPESEL", "TYP_DOK"};
    const int headerLen = 32 + 32 * fields + 1;
    const int recordLen = 1 + fields;
    QByteArray h(32, '\0');
    h[0] = 0x03;
    h[1] = 124;
    h[2] = 1;
    h[3] = 1;
    for (int i = 0; i < 4; ++i)
        h[4 + i] = char((countInHeader >> (8 * i)) & 0xFF);
    h[8] = char(headerLen & 0xFF);
    h[9] = char(headerLen >> 8);
    h[10] = char(recordLen & 0xFF);
    h[11] = char(recordLen >> 8);
    h[29] = 0x64;
    for (int i = 0; i < fields; ++i) {
        const char *n = names[i];
        QByteArray d(32, '\0');
        d.replace(0, int(qstrlen(n)), n);
        d[11] = 'C';
        d[16] = 1;
        h += d;
    }
    h += '\r';
    h += QByteArray(qsizetype(records) * recordLen, ' ');
    return h;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

TEST(OutsideFiles, ReadWithinAboutTheirOwnSize)
{
    QTemporaryDir dir;
    // 8 MB each: a table of blank records (half a million of them), files of empty lines before
    // any block and inside one.
    QDir(dir.path()).mkdir(QStringLiteral("puste"));
    const QString fik = dir.filePath(QStringLiteral("puste/DANE_FIK.DBF"));
    writeFile(fik, blankDaneFik(8 * kMB / 16, 8 * kMB / 16));
    const QString przed = dir.filePath(QStringLiteral("PRZED.EXP"));
    writeFile(przed, QByteArray(8 * kMB, '\n') + "***\r\n1\r\n2\r\n3\r\nOpis=Płace\r\nKwota=10\r\nData=31-03-2024\r\n");
    const QString wBloku = dir.filePath(QStringLiteral("VS.EXP"));
    writeFile(wBloku, "***\r\n" + QByteArray(8 * kMB, '\n'));
    struct Case {
        const char *reader;
        QString path;
        const char *read;
    } const cases[] = {
        {"dane_fik", fik, "0 documents"},
        {"ld_exp", przed, "1 entries"},
        {"ld_exp", wBloku, "0 entries"},
        {"vs_exp", przed, "0 transfers"},
        {"vs_exp", wBloku, "0 transfers"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.reader) + " " + c.path.toStdString());
        const Odczyt o = readInChild(c.reader, c.path);
        EXPECT_EQ(o.error, 0) << o.text.toStdString();
        EXPECT_EQ(o.text, QString::fromLatin1(c.read));
        EXPECT_GE(o.growth, 0);
        // The file's bytes held once, with room for the reader's own work.
        EXPECT_LT(o.growth, QFileInfo(c.path).size() + 24 * kMB) << o.growth / kMB << " MB";
    }
}

TEST(OutsideFiles, PastTheStatedSizeAreRefusedUnread)
{
    QTemporaryDir dir;
    // Sparse files: their size costs the disk nothing. A table of one field whose header counts
    // 2^31 records of two bytes, and as many bytes behind it; a DOS exchange table of 1 GB.
    const QString sparse = dir.filePath(QStringLiteral("DUZY.DBF"));
    writeFile(sparse, blankDaneFik(0, 1u << 31, 1));
    ASSERT_TRUE(QFile::resize(sparse, (qint64(1) << 32) + 1024));
    QDir(dir.path()).mkdir(QStringLiteral("giga"));
    const QString gigabyte = dir.filePath(QStringLiteral("giga/DANE_FIK.DBF"));
    writeFile(gigabyte, blankDaneFik(0, ((1u << 30) - 513) / 16));   // as many records as the file holds
    ASSERT_TRUE(QFile::resize(gigabyte, qint64(1) << 30));
    const QString ld = dir.filePath(QStringLiteral("LD.EXP"));
    writeFile(ld, "***\r\n");
    ASSERT_TRUE(QFile::resize(ld, qint64(1) << 30));
    struct Case {
        const char *reader;
        QString path;
        int error;
        const char *says;
    } const cases[] = {
        {"dbf", sparse, dao::err::Damaged, "more than a table can hold"},
        {"dane_fik", gigabyte, dao::err::ResourceExceeded, "1024 MB, the largest read is 256 MB"},
        {"ld_exp", ld, common::kPlikWymianyZaDuzy, "ma 1024 MB; plik wymiany może mieć najwyżej 16 MB"},
        {"vs_exp", ld, common::kPlikWymianyZaDuzy, "najwyżej 16 MB"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.reader) + " " + c.path.toStdString());
        const Odczyt o = readInChild(c.reader, c.path);
        EXPECT_EQ(o.error, c.error) << o.text.toStdString();
        EXPECT_TRUE(o.text.contains(QString::fromUtf8(c.says))) << o.text.toStdString();
        EXPECT_LT(o.growth, 16 * kMB);
    }
}

// The reader of the tests above, in a process of its own.
TEST(OutsideFileChild, Read)
{
    const QString what = qEnvironmentVariable("OUTSIDE_READER");
    if (what.isEmpty())
        GTEST_SKIP() << "runs only as a child of the OutsideFiles tests";
    const QString path = qEnvironmentVariable("OUTSIDE_FILE");
    resetPeakResident();
    const qint64 before = statusBytes("VmRSS:");
    int error = 0;
    QString text;
    try {
        if (what == QLatin1String("dane_fik")) {
            text = QStringLiteral("%1 documents").arg(lidrano::DokumentyDos(dao::DbfFolder(QFileInfo(path).absolutePath())).size());
        } else if (what == QLatin1String("dbf")) {
            text = QStringLiteral("%1 records").arg(dao::readDbfFile(path, vb::CodePage::Cp852).rows.size());
        } else if (what == QLatin1String("ld_exp")) {
            text = QStringLiteral("%1 entries").arg(lidrano::exchange::CzytajWpisyKadr(path).wpisy.size());
        } else {
            text = QStringLiteral("%1 transfers").arg(vostira::CzytajPlikVs(path).bloki.size());
        }
    } catch (const vb::VbError &e) {
        error = e.Number();
        text = e.Description();
    }
    const qint64 growth = std::max<qint64>(0, peakResident() - before);
    std::printf("READ %lld %d %s\n", static_cast<long long>(growth), error, qPrintable(text));
    std::fflush(stdout);
}

} // namespace
