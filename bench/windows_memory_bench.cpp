// A bookkeeper keeps the program open all day: the daily windows opened through the main
// window's menus and closed again, cycle after cycle (the ledger entry and browse, the sales and
// purchase entries, the register browse, the contractors, the VAT-7, the JPK window, and the
// ledger's month previewed). A window that is closed gives back what it took: the memory the
// program holds after the last cycle is within 10 MB of what it held after the tenth, and the
// last cycles take no longer than the first ones (within 1.5x, medians of ten cycles each).
// Then each window of the other half of the books on its own, opened and closed 200 times (the
// non-invoice sales and their settlement, the fixed assets, the mileage and business trips, the
// ledger analysis, the PIT-5 and PIT-5L, and in a company keeping the lump-sum record its entry
// and browse windows): the memory after the last cycle within 1 MB of what it was after the tenth.
//
//   windows_memory_bench [cycles]      (default 300; the windows one by one: 200 each)
//
// The memory is what the heap holds for the program (the allocator's own count; under the
// address sanitizer its count of live blocks, not what its quarantine keeps). The exit code is
// 1 when a bound is missed.
#include "common/login.h"
#include "common/passwords.h"
#include "common/print/frmdrukpreview.h"
#include "common/print/frmprintkopie.h"
#include "common/print/session.h"
#include "common/programstate.h"
#include "common/settings.h"
#include "common/startup.h"
#include "components/listafirm.h"
#include "lidrano/books/bookssession.h"
#include "lidrano/declarations/frmdeklaracjapit5.h"
#include "lidrano/declarations/frmdeklaracjapit5L.h"
#include "lidrano/declarations/frmdeklaracje.h"
#include "lidrano/jpk/frm_jpk.h"
#include "lidrano/ledger/frmkontrahenci.h"
#include "lidrano/ledger/frmksiegaprzegladanie.h"
#include "lidrano/ledger/frmksiegawpis.h"
#include "lidrano/modules/modules.h"
#include "lidrano/registers/frmewidprzegladanie.h"
#include "lidrano/registers/frmewidsprzwpis.h"
#include "lidrano/registers/frmewidzakwpis.h"
#include "lidrano/shell/frmmain.h"
#include "lidrano/shell/start.h"
#include "platform/dao/dao.h"
#include "platform/forms/application.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/menus.h"
#include "platform/printer/printer.h"
#include "platform/vb/vbfunc.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <malloc.h>
#include <stdexcept>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();   // the sanitizer's count of live blocks
extern "C" void __sanitizer_print_memory_profile(std::size_t topPercent, std::size_t maxContexts) __attribute__((weak));
#endif

namespace {

using forms::DialogScript;
using lidrano::frmMain;

double HeapMegabytes()
{
#if defined(__SANITIZE_ADDRESS__)
    return double(__sanitizer_get_current_allocated_bytes()) / (1024.0 * 1024.0);
#else
    const struct mallinfo2 m = mallinfo2();
    return double(m.uordblks + m.hblkhd) / (1024.0 * 1024.0);
#endif
}

void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

void check(bool ok, const char *what)
{
    if (!ok)
        throw std::runtime_error(what);
}

void logIn()
{
    if (common::ScreenTooSmall(forms::Screen::Width()))
        DialogScript::expectMsgBox(forms::vbOK);
    DialogScript::expectForm(QStringLiteral("frmLogin"), [](forms::Form &f) {
        auto &form = static_cast<common::frmLogin &>(f);
        form.txtUser->SetText(QStringLiteral("Administrator"));
        form.txtPassword->SetText(QString::fromLatin1(common::DefaultAdminPassword));
        form.cmdok->Click();
        form.txtNewPassword->SetText(QStringLiteral("Księgowa-2024"));
        form.txtRepeat->SetText(QStringLiteral("Księgowa-2024"));
        form.cmdok->Click();
    });
    DialogScript::expectMsgBox(forms::vbOK);   // the default password must be changed
    check(common::Main(lidrano::MainWindowHooks()) == common::StartResult::Started, "the program did not start");
}

void createCompany(frmMain &m)
{
    DialogScript::expectForm(QStringLiteral("frmNowaFirma"), [](forms::Form &f) {
        auto &form = static_cast<components::frmNowaFirma &>(f);
        form.txtnazwa->SetText(QStringLiteral("Piekarnia Kowalski"));
        form.cmdok->Click();
    });
    m.menu(QStringLiteral("mnufirmatram"), 0)->Click();
    check(m.CompanyOpen(), "no company open");
}

// One day's round of the windows, each opened through its menu and closed again.
void cycle(frmMain &m)
{
    m.menu(QStringLiteral("mnuwpissprzedaz"))->Click();
    lidrano::frmksiegawpis::Instance().cmdkoniec->Click();
    m.menu(QStringLiteral("mnuewidsprzedazy"), 0)->Click();
    lidrano::FrmEwidSprzWpis::Instance().cmdkoniec->Click();
    m.menu(QStringLiteral("mnuewidzakupow"), 0)->Click();
    lidrano::FrmEwidZakWpis::Instance().cmdkoniec->Click();
    m.menu(QStringLiteral("mnuewidencjaprzegladanie"))->Click();
    lidrano::frmEwidPrzegladanie::Instance().Unload();
    m.menu(QStringLiteral("mnukontrahenci"))->Click();
    lidrano::frmKontrahenci::Instance().Unload(forms::vbAppWindows);
    m.menu(QStringLiteral("mnudeklaracjeVAT"))->Click();
    lidrano::declarations::frmDeklaracje::Instance().Unload();
    m.menu(QStringLiteral("mnuJPK_V7"))->Click();
    lidrano::jpk::frm_JPK::Instance().Unload();

    // The ledger's month in the preview, then both closed.
    m.menu(QStringLiteral("mnuprzegladanie"))->Click();
    lidrano::frmksiegaprzegladanie &kp = lidrano::frmksiegaprzegladanie::Instance();
    DialogScript::expectForm(QStringLiteral("frmPrintkopie"), [](forms::Form &f) {
        auto &d = static_cast<common::print::frmPrintkopie &>(f);
        d.chkpodglad->SetValue(forms::vbChecked);
        d.cmdok->Click();
    });
    DialogScript::expectMsgBox(forms::vbYes);   // A4
    DialogScript::expectMsgBox(forms::vbNo);    // the month alone
    kp.cmddrukuj->Click();
    check(common::print::frmDrukPreview::IsLoadedNow(), "no preview");
    common::print::frmDrukPreview::Instance().Unload();
    kp.Unload();
    settle();
    check(DialogScript::pending() == 0, "a dialog was not asked");
    DialogScript::reset();
}

// Every window but the main one closed, as its own close button closes it.
void closeChildren(frmMain &m)
{
    const std::vector<forms::Form *> loaded = forms::Form::Forms();
    for (auto it = loaded.rbegin(); it != loaded.rend(); ++it)
        if (*it != &m && (*it)->IsLoaded() && !(*it)->retired())
            (*it)->Unload();
    settle();
}

// A window of the other half of the books: how it is opened, with the answers its opening asks.
struct OtherWindow {
    const char *name;
    std::function<void(frmMain &)> open;
    bool lumpSum = false;   // in a company keeping the lump-sum record
};

std::vector<OtherWindow> otherWindows()
{
    const auto byMenu = [](const char *menu) { return [menu](frmMain &m) { m.menu(QString::fromLatin1(menu))->Click(); }; };
    return {
        {"non-invoice sales", byMenu("mnusprzbezrach")},
        {"settlement of non-invoice sales", byMenu("mnurozliczeniesprzbr")},
        {"fixed assets entry", byMenu("mnuamortyzacjawprowadzanie")},
        {"fixed assets browse", byMenu("mnuprzegladaniesrodkow")},
        {"mileage record", byMenu("mnukmewid")},
        {"mileage allowance", byMenu("mnukmryczalt")},
        {"mileage settings", byMenu("mnukmustawienia")},
        {"business trips", byMenu("mnudelegacje")},
        {"ledger analysis", byMenu("mnuanalizy")},
        {"PIT-5",
         [](frmMain &m) {
             m.menu(QStringLiteral("mnudeklaracjeVAT"))->Click();
             DialogScript::expectMsgBox(forms::vbNo);   // "Czy odliczać ulgę podatkową"
             lidrano::declarations::OpenPit5();
         }},
        {"PIT-5L",
         [](frmMain &m) {
             m.menu(QStringLiteral("mnudeklaracjeVAT"))->Click();
             lidrano::declarations::OpenPit5L();
         }},
        {"lump-sum entry", byMenu("mnuwpissprzedaz"), true},
        {"lump-sum browse", byMenu("mnuprzegladanie"), true},
    };
}

// The growth of the heap over the cycles of one window, after ten to settle; MB.
double otherWindowGrowth(frmMain &m, const OtherWindow &w, int cycles)
{
    lidrano::Books().KeepsKsiega = !w.lumpSum;
    double tenth = 0;
    for (int i = 0; i < cycles; ++i) {
        w.open(m);
        bool opened = false;
        for (forms::Form *f : forms::Form::Forms())
            opened = opened || (f != &m && f->IsShown());
        check(opened, "the window did not open");
        closeChildren(m);
        check(DialogScript::pending() == 0, "a dialog was not asked");
        DialogScript::reset();
        if (i == 9)
            tenth = HeapMegabytes();
    }
    lidrano::Books().KeepsKsiega = true;
    return HeapMegabytes() - tenth;
}

} // namespace

int main(int argc, char **argv)
{
    const int cycles = argc > 1 ? std::max(20, std::atoi(argv[1])) : 300;
    QTemporaryDir home;
    qputenv("LIDRANO_HOME", home.path().toUtf8());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    forms::SetUpApplication();   // as the program sets itself up
    DialogScript::enable();
    vb::SetClock([] { return QDateTime(QDate(2024, 3, 15), QTime(10, 0)); });
    printer::DeviceInfo biuro;
    biuro.DeviceName = QStringLiteral("Biuro");
    biuro.kind = printer::DeviceInfo::Simulated;
    printer::SimulatePrinters({biuro});
    common::SetCurrentProgram(common::ProgramKind::Lidrano);
    lidrano::InstallModules();
    common::print::Session().FontDruk = common::print::Session().FontPodglad = QStringLiteral("Arial CE");

    try {
        logIn();
        frmMain &m = frmMain::Instance();
        createCompany(m);
        // One sale in March, for the month's ledger to preview.
        common::CompanyDb.Execute(
            QStringLiteral("INSERT INTO ksiega24 (miesiac, rok, zakup, lp, data_zdarzenia, nr_dowodu, kontrahent_id, "
                           "kontrahent_nazwa, opis_zdarzenia, sprzedaz_towarow, sprzedaz_razem, korekta, grupa, skad_zapis) "
                           "VALUES (3, 2024, false, 1, ?, 'FV/1/2024', 0, 'Sklep', 'Sprzedaż pieczywa', ?, ?, 0, 0, 0)"),
            dao::dbFailOnError, {vb::Date::fromYMD(2024, 3, 12), vb::Currency::fromUnits(100), vb::Currency::fromUnits(100)});
        DialogScript::reset();

        std::vector<double> heap, times;
        for (int i = 0; i < cycles; ++i) {
            QElapsedTimer t;
            t.start();
            cycle(m);
            times.push_back(double(t.nsecsElapsed()) / 1e6);
            heap.push_back(HeapMegabytes());
            if (std::getenv("LIDRANO_BENCH_TRACE"))
                std::printf("cycle %d: %.2f MB, %.1f ms, %d widgets, %d objects of the application\n", i + 1, heap.back(),
                            times.back(), int(QApplication::allWidgets().size()), int(app.children().size()));
        }
#if defined(__SANITIZE_ADDRESS__)
        // Where the memory held is allocated, for finding what a window keeps.
        if (std::getenv("LIDRANO_BENCH_PROFILE") && __sanitizer_print_memory_profile)
            __sanitizer_print_memory_profile(90, 40);
#endif
        const auto median = [](std::vector<double> v) {
            std::sort(v.begin(), v.end());
            return v[v.size() / 2];
        };
        const double first = median({times.begin() + 1, times.begin() + 11});
        const double last = median({times.end() - 10, times.end()});
        const double growth = heap.back() - heap[9];
        std::printf("%d cycles of the daily windows: heap after the 10th %.2f MB, after the last %.2f MB (growth %.2f MB, "
                    "%.1f KB a cycle; bound 10 MB)\n",
                    cycles, heap[9], heap.back(), growth, growth * 1024.0 / (cycles - 10));
        std::printf("a cycle: %.1f ms at the start, %.1f ms at the end (ratio %.2f; bound 1.5)\n", first, last, last / first);
        bool failed = growth > 10.0 || last > 1.5 * first;

        // The other half's windows, one by one.
        constexpr int kOtherCycles = 200;
        for (const OtherWindow &w : otherWindows()) {
            const double grown = otherWindowGrowth(m, w, kOtherCycles);
            std::printf("%s, %d cycles: growth %.3f MB (%.1f KB a cycle; bound 1 MB)\n", w.name, kOtherCycles, grown,
                        grown * 1024.0 / (kOtherCycles - 10));
            failed = failed || grown > 1.0;
        }
        failed = failed || !DialogScript::failures().isEmpty();
        if (!DialogScript::failures().isEmpty())
            std::printf("unexpected dialogs: %s\n", qPrintable(DialogScript::failures().join(u'\n')));
        if (frmMain::IsLoadedNow()) {
            frmMain::Instance().StopPrograms();
            frmMain::Instance().Unload(forms::vbFormCode);
        }
        settle();
        return failed ? 1 : 0;
    } catch (const std::exception &e) {
        std::printf("failed: %s\n", e.what());
        return 1;
    }
}
