// The settings of an accounting office that keeps many client companies: the company list read
// with 100 and with 2,000 companies (bound: 2,000 in at most 100 ms); the company list as a
// program lists it when it starts (its settings read for the first time, in a process of its
// own), 2,000 companies against one, in turns (bound: at most 100 ms more); and one company
// opened among 2,000 others against the same company opened alone, in turns within one run
// (bound: 1.2). Each side has a data folder of its own; the company files are copies of one file.
#include "bench_timing.h"
#include "common/programstate.h"
#include "common/session.h"
#include "common/settings.h"
#include "components/listafirm.h"
#include "lidrano/database/createdb.h"
#include "lidrano/database/upgrade.h"
#include "lidrano/shell/companyfile.h"
#include "platform/dao/dao.h"
#include "platform/registry/registry.h"
#include "platform/vb/vbfunc.h"
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <stdexcept>

namespace {

// The shared settings of `companies` companies, written as the company list and the company
// creation write them; the first company's file is a copy of `file`.
void makeOffice(const QString &home, int companies, const QString &file)
{
    qputenv("LIDRANO_HOME", home.toUtf8());
    common::InitProgramFolders();
    QFile::copy(file, common::DatabaseFolder + QStringLiteral("firma1.db"));
    QList<vb::SettingValue> values;
    const QString list = QStringLiteral("ListaFirm"), files = QStringLiteral("ListaFirmPliki");
    for (int n = 1; n <= companies; ++n) {
        // Names in no order of their numbers, as clients come.
        const QString name = QStringLiteral("Klient %1 sp. z o.o.").arg((n * 7919) % 100003);
        values.append({list, QStringLiteral("Ld") + name, QString::number(n)});
        values.append({files, QStringLiteral("Ld%1").arg(n), QStringLiteral("bazy/firma%1.db").arg(n)});
        const QString section = QStringLiteral("Sld%1").arg(n);
        for (const auto &[key, value] : {std::pair{"FirstLoad", "False"}, {"Ksiega", "True"}, {"EwidVat", "True"},
                                         {"Ryczalt", "True"}, {"KsiegaFirstLp", "1"}, {"RyczaltFirstLp", "1"},
                                         {"EwidSprzFirstLp", "1"}, {"EwidZakFirstLp", "1"}, {"RokPodatkowy", "2023"},
                                         {"ZamknietyMiesiac", "12"}, {"ZamknietyRok", "2022"}, {"StaliKontrahenciIle", "10"}})
            values.append({section, QString::fromLatin1(key), QString::fromLatin1(value)});
    }
    values.append({list, QStringLiteral("Ld"), QStringLiteral("1")});
    values.append({files, QStringLiteral("LdOstatni"), QString::number(companies)});
    vb::SaveSettings(QStringLiteral("Halvik"), values);
}

void useOffice(const QString &home)
{
    qputenv("LIDRANO_HOME", home.toUtf8());
    common::InitProgramFolders();
}

double listMs(const QString &home, int repeats)
{
    useOffice(home);
    size_t n = 0;
    const double ms = bench::TimeMs(repeats, [&] { n = components::clsListaFirm(QStringLiteral("Ld")).Firmy().size(); });
    if (n == 0)
        std::puts("no company listed");
    return ms;
}

double openMs(const QString &home)
{
    useOffice(home);
    QElapsedTimer t;
    t.start();
    const lidrano::CompanyOpening opening = lidrano::OpenCompanyFile(QStringLiteral("bazy/firma1.db"));
    const double ms = double(t.nsecsElapsed()) / 1e6;
    if (!opening.opened)
        std::printf("not opened: %s\n", qPrintable(opening.error));
    lidrano::CloseCompanyFile();
    return ms;
}

// The company list of the office as a program that has just started lists it, in a process of
// its own: the milliseconds from the first reading of the settings to the list.
double coldListMs(const QString &home)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--list"), home});
    if (!child.waitForFinished(60000) || child.exitCode() != 0)
        throw std::runtime_error("the listing process failed");
    return child.readAllStandardOutput().trimmed().toDouble();
}

// The child's part: the list read once, its time written out.
int listOnce(const QString &home)
{
    useOffice(home);
    QElapsedTimer t;
    t.start();
    const size_t n = components::clsListaFirm(QStringLiteral("Ld")).Firmy().size();
    const double ms = double(t.nsecsElapsed()) / 1e6;
    std::printf("%.3f\n", ms);
    return n > 0 ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 3 && QByteArray(argv[1]) == "--list") {
        QCoreApplication child(argc, argv);
        common::SetCurrentProgram(common::ProgramKind::Lidrano);
        return listOnce(QString::fromLocal8Bit(argv[2]));
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir work;
    qputenv("LIDRANO_HOME", (work.path() + QStringLiteral("/build")).toUtf8());
    QApplication app(argc, argv);
    common::SetCurrentProgram(common::ProgramKind::Lidrano);
    vb::SetClock([] { return QDateTime(QDate(2023, 6, 15), QTime(10, 0)); });
    common::Session().TaxYear = 2023;

    // One company file, made and opened once (its first opening upgrades it).
    common::InitProgramFolders();
    const QString file = common::DatabaseFolder + QStringLiteral("wzor.db");
    lidrano::clsStrukturaBazy().CreateDatabase(file, QStringLiteral("Firma"), vb::Variant(1));
    {
        dao::Database db = dao::DBEngine::Workspaces(0).OpenDatabase(file);
        lidrano::UpgradeDb(db);
        db.Close();
    }

    const QString alone = work.path() + QStringLiteral("/alone"), small = work.path() + QStringLiteral("/small"),
                  office = work.path() + QStringLiteral("/office");
    makeOffice(alone, 1, file);
    makeOffice(small, 100, file);
    makeOffice(office, 2000, file);

    const double list100 = listMs(small, 15), list2000 = listMs(office, 15);
    std::printf("list of companies: 100 in %.2f ms, 2000 in %.2f ms (bound 100 ms)\n", list100, list2000);

    // A program that starts lists the companies: the whole settings file is read at its first use.
    coldListMs(alone);   // the files into the system's cache
    coldListMs(office);
    std::vector<double> coldOne, coldMany;
    for (int i = 0; i < 9; ++i) {
        if (i % 2) {
            coldMany.push_back(coldListMs(office));
            coldOne.push_back(coldListMs(alone));
        } else {
            coldOne.push_back(coldListMs(alone));
            coldMany.push_back(coldListMs(office));
        }
    }
    const double one = bench::Median(coldOne), many = bench::Median(coldMany);
    std::printf("list of companies at a program's start: 2000 in %.2f ms, one in %.2f ms, %.2f ms more (bound 100 ms)\n",
                many, one, many - one);

    openMs(alone);   // the files into the system's cache
    openMs(office);
    std::vector<double> among, single;
    for (int i = 0; i < 15; ++i) {
        if (i % 2) {
            among.push_back(openMs(office));
            single.push_back(openMs(alone));
        } else {
            single.push_back(openMs(alone));
            among.push_back(openMs(office));
        }
    }
    const double a = bench::Median(among), s = bench::Median(single);
    std::printf("opening one company: among 2000 %.2f ms, alone %.2f ms, ratio %.3f (bound 1.2)\n", a, s, a / s);
    return list2000 <= 100 && many - one <= 100 && a / s <= 1.2 ? 0 : 1;
}
