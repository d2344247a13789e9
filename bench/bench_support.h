#pragma once
// Shared by the benchmarks: the program's surroundings for printing (offscreen windows, a data
// folder of their own, scripted dialogs, the print faces), the peak memory of the process, a
// company database made by the creation and the upgrade, a year of ledger rows stored through the
// layer, and the median of repeated timings.
#include "lidrano/database/createdb.h"
#include "lidrano/database/upgrade.h"
#include "platform/dao/dao.h"
#include "platform/forms/dialogs.h"
#include "platform/printer/fonts.h"
#include "platform/vb/variant.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <sys/resource.h>
#include <vector>

namespace bench {

class PrintBench {
public:
    PrintBench(int &argc, char **argv) : app_(argc, argv)
    {
        qputenv("LIDRANO_HOME", home_.path().toUtf8());
        forms::DialogScript::enable();
        printer::EnsurePrintFonts();
    }
    QString File(const QString &name) const { return home_.filePath(name); }

private:
    struct Offscreen {
        Offscreen() { qputenv("QT_QPA_PLATFORM", "offscreen"); }
    } offscreen_;   // before the application is made
    QTemporaryDir home_;
    QApplication app_;
};

inline double PeakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}


inline QString MakeCompany(const QString &path)
{
    lidrano::clsStrukturaBazy().CreateDatabase(path, QStringLiteral("Firma"), vb::Variant(1));
    dao::Database db = dao::DBEngine::Workspaces(0).OpenDatabase(path);
    lidrano::UpgradeDb(db);
    db.Execute(QStringLiteral("INSERT INTO kontrahenci (nazwa, nip, staly) VALUES ('Hurtownia', '525-000-00-01', false)"),
               dao::dbFailOnError);
    db.Close();
    return path;
}

// N rows of 2023 as a ledger holds them: numbered in date order through the year (each month
// a twelfth of the rows), sales and purchases mixed.
inline void FillYear(const QString &path, int n)
{
    dao::Database db = dao::DBEngine::Workspaces(0).OpenDatabase(path);
    dao::Transaction tx(db);
    for (int i = 0; i < n; ++i) {
        const int month = 1 + static_cast<int>(static_cast<long long>(i) * 12 / n);
        const bool zakup = i % 3 == 0;
        const vb::Currency a = vb::Currency::fromRaw(std::int64_t(i % 9973) * 100 + 1);
        db.Execute(QStringLiteral("INSERT INTO ksiega23 (miesiac, rok, zakup, lp, data_zdarzenia, nr_dowodu, kontrahent_id, "
                                  "kontrahent_nazwa, kontrahent_ulica, kontrahent_kod, kontrahent_miasto, opis_zdarzenia, "
                                  "sprzedaz_towarow, sprzedaz_pozostale, sprzedaz_razem, zakup_towarow, koszty_uboczne, "
                                  "reprezentacja, wynagrodzenia, pozostale_wydatki, koszty_razem, kol_16, nowa_kol16, "
                                  "nowa_kol16opis, uwagi, korekta, grupa, skad_zapis) "
                                  "VALUES (?, 2023, ?, ?, ?, ?, 1, 'Hurtownia', 'Długa 1', '00-950', 'Łódź', 'Zdarzenie', ?, 0, "
                                  "?, ?, ?, 0, 0, ?, ?, 0, 0, ' ', '', 0, 0, 0)"),
                   dao::dbFailOnError,
                   {month, zakup, i + 1, vb::Date::fromYMD(2023, month, 1 + i % 28), QStringLiteral("FV/%1/2023").arg(i + 1),
                    zakup ? vb::Currency() : a, zakup ? vb::Currency() : a, zakup ? a : vb::Currency(),
                    zakup ? vb::Currency::fromRaw(1000) : vb::Currency(), zakup ? vb::Currency() : a,
                    zakup ? vb::Currency() : a});
    }
    tx.Commit();
    db.Close();
}

inline double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

template <class F>
double TimeMs(int repeats, F &&f)
{
    std::vector<double> runs;
    for (int i = 0; i < repeats; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        runs.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    return Median(runs);
}

} // namespace bench
