// Two programs booking the same documents at once, each in a process of its own: the DOS
// exchange documents and the invoicing program's sales documents are booked once, and the
// second program is told they were taken, whatever the order in which the two meet.
#include "lidrano/exchange/dosimport.h"
#include "lidrano/exchange/importsprzedaz.h"
#include "lidrano/registers/registers_support.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>

using regtest::Cur;
using regtest::D;

namespace {

constexpr int kDokumentow = 12;

const std::vector<dao::SourceColumn> kDaneFik = {
    {"SYSTEM", dao::dbText, 2},      {"NR_DOK", dao::dbText, 12},     {"NR_POZ", dao::dbLong, 0},
    {"DATA", dao::dbDate, 0},        {"KWOTA", dao::dbCurrency, 0},   {"OPERACJA", dao::dbText, 40},
    {"VATDATAWYS", dao::dbDate, 0},  {"VATNETTO", dao::dbCurrency, 0}, {"VATSTAWKA", dao::dbText, 4},
    {"VATKWOTA", dao::dbCurrency, 0}, {"VATBRUTTO", dao::dbCurrency, 0}, {"KONTRAHENT", dao::dbText, 40},
    {"KONADRES", dao::dbText, 40},   {"KONNIPESEL", dao::dbText, 15}, {"TYP_DOK", dao::dbText, 2}};

// The sales documents both programs import: one a day of March 2023.
std::vector<lidrano::DokumentSprzedazy> dokumentySprzedazy()
{
    std::vector<lidrano::DokumentSprzedazy> out;
    for (int i = 1; i <= kDokumentow; ++i) {
        lidrano::DokumentSprzedazy d;
        d.data = D(2023, 3, i);
        d.dataTransakcji = d.data;
        d.nr = QStringLiteral("FV %1/2023").arg(i);
        d.nazwa = QStringLiteral("Hurtownia Żuraw");
        d.nip = QStringLiteral("123-456-78-90");
        d.netto = Cur("100");
        d.vat = Cur("23");
        d.brutto = Cur("123");
        d.stawki[0] = {QStringLiteral("23"), Cur("100"), Cur("23")};
        out.push_back(d);
    }
    return out;
}

struct Wynik {
    int zaksiegowane = -1, pominiete = -1;
    QString blad;
};

class TwoPrograms : public regtest::Registers {
protected:
    QTemporaryDir dir;

    void SetUp() override
    {
        Registers::SetUp();
        dao::DbfFolder folder(dir.path());
        folder.Create(QStringLiteral("DANE_FIK.DBF"), kDaneFik);
        std::vector<std::vector<vb::Variant>> rows;
        for (int i = 1; i <= kDokumentow; ++i)
            rows.push_back({"MM", QStringLiteral("WZ %1").arg(i), 1, D(2023, 3, i), Cur("123"), QStringLiteral("sprzedaż towaru"),
                            D(2023, 3, i), Cur("100"), "23", Cur("23"), Cur("123"), QStringLiteral("Sklep %1").arg(i), vb::Null,
                            QStringLiteral("123-456-78-90"), "WZ"});
        folder.Append(QStringLiteral("DANE_FIK"), rows);
    }

    // Runs `what` in two processes of this program at once on the test's company; their results.
    std::vector<Wynik> runTwice(const char *what)
    {
        const QString go = dir.filePath(QStringLiteral("go"));
        std::vector<std::unique_ptr<QProcess>> children;
        for (int i = 0; i < 2; ++i) {
            auto child = std::make_unique<QProcess>();
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("TWO_PROGRAMS_COMPANY"), path_);
            env.insert(QStringLiteral("TWO_PROGRAMS_FOLDER"), dir.path());
            env.insert(QStringLiteral("TWO_PROGRAMS_GO"), go);
            env.insert(QStringLiteral("TWO_PROGRAMS_WHAT"), QString::fromLatin1(what));
            child->setProcessEnvironment(env);
            child->setProcessChannelMode(QProcess::MergedChannels);
            child->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=TwoProgramsChild.Book")});
            EXPECT_TRUE(child->waitForStarted());
            children.push_back(std::move(child));
        }
        // Both are let go at once, when both are ready to book.
        QFile(go).open(QIODevice::WriteOnly);
        std::vector<Wynik> out;
        for (auto &child : children) {
            EXPECT_TRUE(child->waitForFinished(180000));
            const QString output = QString::fromUtf8(child->readAll());
            Wynik w;
            for (const QString &line : output.split(QLatin1Char('\n')))
                if (line.startsWith(QLatin1String("RESULT "))) {
                    const QStringList p = line.mid(7).split(QLatin1Char(' '));
                    w.zaksiegowane = p.value(0).toInt();
                    w.pominiete = p.value(1).toInt();
                    w.blad = p.mid(2).join(QLatin1Char(' ')).trimmed();
                }
            EXPECT_EQ(child->exitCode(), 0) << output.toStdString();
            out.push_back(w);
        }
        return out;
    }
};

TEST_F(TwoPrograms, TheDosDocumentsAreBookedOnceAndTheSecondProgramIsTold)
{
    const std::vector<Wynik> w = runTwice("dos");
    ASSERT_EQ(w.size(), 2u);
    for (const Wynik &r : w) {
        EXPECT_TRUE(r.blad.isEmpty()) << r.blad.toStdString();
        EXPECT_EQ(r.zaksiegowane + r.pominiete, kDokumentow);
    }
    EXPECT_EQ(w[0].zaksiegowane + w[1].zaksiegowane, kDokumentow) << "each document booked by one of the two";
    EXPECT_EQ(Count(QStringLiteral("KSIEGA23")), kDokumentow);
    EXPECT_EQ(Count(QStringLiteral("EWIDSPRZ_VAT23")), kDokumentow);
    EXPECT_EQ(vb::CLng(Scalar(QStringLiteral("SELECT Max(LP) FROM KSIEGA23"))), kDokumentow) << "numbered one after another";
    dao::DbfFolder folder(dir.path());
    EXPECT_EQ(folder.Read(QStringLiteral("DANE_ZAK")).rows.size(), std::size_t(kDokumentow)) << "each recorded once";
}

TEST_F(TwoPrograms, TheInvoicingProgramsDocumentsAreImportedOnce)
{
    const std::vector<Wynik> w = runTwice("sprzedaz");
    ASSERT_EQ(w.size(), 2u);
    for (const Wynik &r : w)
        EXPECT_TRUE(r.blad.isEmpty()) << r.blad.toStdString();
    // One program imports the run; the other finds every document booked when its turn comes.
    EXPECT_EQ(w[0].zaksiegowane + w[1].zaksiegowane, kDokumentow);
    EXPECT_EQ(w[0].pominiete + w[1].pominiete, kDokumentow);
    EXPECT_EQ(Count(QStringLiteral("KSIEGA23")), kDokumentow);
    EXPECT_EQ(Count(QStringLiteral("EWIDSPRZ_VAT23")), kDokumentow);
    EXPECT_EQ(vb::CLng(Scalar(QStringLiteral("SELECT count(*) FROM KONTRAHENCI WHERE NAZWA = ?"), {QStringLiteral("Hurtownia Żuraw")})), 1);
}

// One of the two programs above: opens the company, waits for the start, books, prints what it did.
TEST(TwoProgramsChild, Book)
{
    const QString company = qEnvironmentVariable("TWO_PROGRAMS_COMPANY");
    if (company.isEmpty())
        GTEST_SKIP() << "runs only as a child of the TwoPrograms tests";
    vb::SetClock([] { return QDateTime(QDate(2023, 6, 15), QTime(10, 0)); });
    lidrano::ResetProgramState();
    common::CompanyDb = dao::DBEngine::Workspaces(0).OpenDatabase(company);
    common::Session().TaxYear = 2023;
    lidrano::Books().KeepsKsiega = true;
    lidrano::Books().IsVatPayer = true;
    lidrano::LoadVatRates();
    lidrano::Books().KsiegaNextLp = lidrano::Books().RyczaltNextLp = lidrano::Books().EwidSprzNextLp = lidrano::Books().EwidZakNextLp = 1;
    lidrano::BooksContext ctx = lidrano::BooksContext::FromProgramState();
    // Each posting slow, so that the other program comes between a check and the write if
    // anything lets it.
    regtest::TestLedger ledger(common::CompanyDb, QStringLiteral("KSIEGA23"));
    ledger.postDelayMs = 40;
    const dao::DbfFolder folder(qEnvironmentVariable("TWO_PROGRAMS_FOLDER"));
    const std::vector<lidrano::DokumentDos> dos = lidrano::DokumentyDos(folder);
    const std::vector<lidrano::DokumentSprzedazy> sprzedaz = dokumentySprzedazy();

    QElapsedTimer waited;
    waited.start();
    while (!QFile::exists(qEnvironmentVariable("TWO_PROGRAMS_GO")) && waited.elapsed() < 60000)
        QThread::msleep(5);

    Wynik w;
    if (qEnvironmentVariable("TWO_PROGRAMS_WHAT") == QLatin1String("dos")) {
        const lidrano::WynikDos r = lidrano::ZaksiegujDos(dos, folder, {false, QStringLiteral("3 %")}, ctx, ledger);
        w = {int(r.zaksiegowane.size()), int(r.pominiete.size()), r.blad};
    } else {
        const lidrano::ImportWynik r = lidrano::ImportujSprzedaz(sprzedaz, {false, QStringLiteral("3 %")}, ctx, ledger);
        w = {r.zaksiegowane, int(r.pominiete.size()), r.blad};
    }
    std::printf("RESULT %d %d %s\n", w.zaksiegowane, w.pominiete, qPrintable(QString(w.blad).replace(QLatin1Char('\n'), u' ')));
    std::fflush(stdout);
    common::CompanyDb.Close();
}

} // namespace
