// Two programs issuing KP documents in one register at once, as two users at two desks do: each
// proposes the next number from its own loaded registers, as the document window does, and
// stores the document. A second process of this test program is the other desk.
#include "cash_support.h"
#include "domelta/shell/company.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <set>

namespace {

using cashtest::Cash;

const char *const TwoDesksFile = "DOMELTA_TWO_DESKS_FILE";
constexpr int TwoDesksDocuments = 300;

class TwoDesks : public Cash {
protected:
    // The window's round, `count` times: the number proposed from memory, then the save.
    // Returns how many documents were stored under another number than the one proposed.
    int issue(int count)
    {
        int renumbered = 0;
        const vb::Date day = vb::DateSerial(2024, 3, 15);
        for (int i = 0; i < count; ++i) {
            const domelta::ProposedNumber p = domelta::FillDocumentNumber(db(), 1, QStringLiteral("KP"), day, day);
            domelta::KpKwDocument d = Doc("KP", 1, *p.numer, {"1.00"});
            d.numerProposed = true;
            const domelta::KpKwSaved s = domelta::SaveKpKw(db(), d);
            renumbered += s.numer != *p.numer;
        }
        return renumbered;
    }
    static bool waitForFile(const QString &path)
    {
        QElapsedTimer t;
        t.start();
        while (!QFile::exists(path)) {
            if (t.elapsed() > 120000)
                return false;
            QThread::msleep(5);
        }
        return true;
    }
};

// Run only as the other desk of the test below.
TEST_F(TwoDesks, OtherDeskIssuesItsDocuments)
{
    if (qEnvironmentVariableIsEmpty(TwoDesksFile))
        GTEST_SKIP() << "run by TwoDesks.NumbersStayUniqueAndGaplessWhenTwoProgramsIssueAtOnce";
    const QString file = qEnvironmentVariable(TwoDesksFile);
    ASSERT_TRUE(domelta::OpenCompany(QString(), file).opened);
    QFile ready(file + QStringLiteral(".ready"));
    ASSERT_TRUE(ready.open(QIODevice::WriteOnly));
    ready.close();
    ASSERT_TRUE(waitForFile(file + QStringLiteral(".go")));
    issue(TwoDesksDocuments);
}

TEST_F(TwoDesks, NumbersStayUniqueAndGaplessWhenTwoProgramsIssueAtOnce)
{
    const QString file = db().Name();
    QProcess other;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(TwoDesksFile), file);
    other.setProcessEnvironment(env);
    other.setProcessChannelMode(QProcess::MergedChannels);
    other.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=TwoDesks.OtherDeskIssuesItsDocuments")});
    ASSERT_TRUE(waitForFile(file + QStringLiteral(".ready"))) << other.readAll().toStdString();
    // Both desks start from the same loaded counter, and so propose the same first number.
    QFile go(file + QStringLiteral(".go"));
    ASSERT_TRUE(go.open(QIODevice::WriteOnly));
    go.close();
    const int renumbered = issue(TwoDesksDocuments);
    ASSERT_TRUE(other.waitForFinished(300000));
    const QString output = QString::fromUtf8(other.readAll());
    EXPECT_EQ(QProcess::NormalExit, other.exitStatus()) << output.toStdString();
    EXPECT_EQ(0, other.exitCode()) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();

    std::vector<long> numbers;
    std::set<long> distinct;
    dao::Recordset rs = db().OpenRecordset(QStringLiteral("SELECT NUMER FROM KPKW WHERE RODZAJ = 'KP' AND NR_KASY = 1 ORDER BY NUMER"),
                                           dao::dbOpenSnapshot);
    for (; !rs.EOF(); rs.MoveNext()) {
        numbers.push_back(rs[0].Value().toLong());
        distinct.insert(numbers.back());
    }
    ASSERT_EQ(std::size_t(2 * TwoDesksDocuments), numbers.size());
    EXPECT_EQ(numbers.size(), distinct.size()) << "no number is issued twice";
    EXPECT_EQ(1, numbers.front());
    EXPECT_EQ(2 * TwoDesksDocuments, numbers.back()) << "no gap";
    EXPECT_EQ(2 * TwoDesksDocuments + 1, StoredCounter(1, "NR_KP")) << "the counter follows the numbers issued";
    // How many of this desk's proposals the other desk had taken first.
    RecordProperty("renumbered", renumbered);
    QFile::remove(file + QStringLiteral(".ready"));
    QFile::remove(file + QStringLiteral(".go"));
}

} // namespace
