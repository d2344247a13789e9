#include "vostira/shell/start.h"

#include "common/formhelpers.h"
#include "common/messages.h"
#include "common/programstate.h"
#include "common/settings.h"
#include "common/splash.h"
#include "platform/forms/dialogs.h"
#include "platform/registry/registry.h"
#include "platform/vb/error.h"
#include "platform/vb/locale.h"
#include "platform/vb/vbfunc.h"
#include "vostira/shell/frmfirma.h"
#include "vostira/shell/frmglowna.h"
#include "vostira/shell/frmimport.h"
#include "vostira/shell/frmimportfirm.h"
#include "vostira/shell/frmkontrahenci.h"
#include "vostira/shell/frmustawienia.h"
#include "vostira/shell/names.h"

// The icons are compiled into this library; a static library's resources are registered by name.
static void initVostiraResources() { Q_INIT_RESOURCE(vostira); }

namespace vostira {

namespace {

template <class F>
void step(F &&f)
{
    try {
        f();
    } catch (...) {
        common::ShowTrappedError(std::current_exception());
    }
}

} // namespace

void InstallWindows()
{
    const auto show = [](std::function<forms::Form &()> f) {
        if (frmglowna::IsLoadedNow())
            frmglowna::Instance().ShowOrActivate(f);
        else
            common::ShowOrActivate(f());
    };
    RegisterWindow(window::frmfirma, [show] { show([]() -> forms::Form & { return frmfirma::Instance(); }); });
    RegisterWindow(window::frmKontrahenci,
                   [show] { show([]() -> forms::Form & { return frmKontrahenci::Instance(); }); });
    RegisterWindow(window::frmUstawienia,
                   [show] { show([]() -> forms::Form & { return frmUstawienia::Instance(); }); });
    RegisterWindow(window::frmImportFirm,
                   [show] { show([]() -> forms::Form & { return frmImportFirm::Instance(); }); });
    RegisterWindow(window::ReloadKontrahenci, [] { frmKontrahenci::Reload(); });
    RegisterWindow(window::frmImport, [show] { show([]() -> forms::Form & { return frmImport::Instance(); }); });
}

QIcon ProgramIcon()
{
    initVostiraResources();
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128})
        icon.addFile(QStringLiteral(":/vostira/icons/vostira_%1.png").arg(size), QSize(size, size));
    return icon;
}

bool AutomationStart(const QStringList &arguments)
{
    for (const QString &a : arguments)
        if (a.compare(QStringLiteral("-Embedding"), Qt::CaseInsensitive) == 0 ||
            a.compare(QStringLiteral("/Embedding"), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool ShowScreenWarning(bool komRoz, double screenWidthTwips) { return !komRoz && screenWidthTwips < 12000; }

common::StartResult Main(const QStringList &arguments)
{
    if (AutomationStart(arguments))
        return common::StartResult::Started;
    const common::ProgramInfo &program = common::CurrentProgram();
    forms::Dialogs::setAppTitle(program.productName);
    common::SetBusyCursor(0);
    step([] {
        common::frmstart &splash = common::frmstart::Instance();
        splash.Show();
        splash.Refresh();
    });
    const auto endWith = [](common::StartResult result, const QString &text, int icon, const QString &title) {
        forms::MsgBox(text, forms::vbOKOnly | icon, title);
        if (common::frmstart::IsLoadedNow())
            common::frmstart::Instance().Unload();
        common::SetBusyCursor(-1);
        return result;
    };
    switch (common::TakeInstanceLock()) {
    case common::InstanceLock::Taken:
        break;
    case common::InstanceLock::HeldByAnother:
        return endWith(common::StartResult::AlreadyRunning, QStringLiteral("Nie można uruchomić drugiej kopii programu"),
                       forms::vbInformation, QStringLiteral("Koniec"));
    case common::InstanceLock::CannotWrite: {
        QString why = common::DataFolderProblem();
        if (why.isEmpty())
            why = QStringLiteral("Program nie może utworzyć pliku %1.").arg(common::InstanceLockPath());
        return endWith(common::StartResult::CannotStart, why, forms::vbCritical, program.productName);
    }
    }
    if (const QString why = common::SettingsFilesProblem(); !why.isEmpty()) {
        common::ReleaseInstanceLock();
        return endWith(common::StartResult::CannotStart, why, forms::vbCritical, program.productName);
    }
    step([] { common::AppWorkspace = dao::DBEngine::CreateWorkspace(QStringLiteral("Special")); });
    step([] { common::InitProgramFolders(); });
    InstallWindows();
    step([] {
        frmglowna &main = frmglowna::Instance();
        common::SetMainWindow(&main);
        main.Show();
    });
    step([] {
        bool komRoz = true;
        try {
            komRoz = vb::CBool(vb::Variant(vb::GetSetting(common::CurrentProgram().exeName, QString::fromLatin1(common::LoadSection),
                                                          QStringLiteral("kom_roz"), QStringLiteral("True"))));
        } catch (const vb::VbError &) {
        }
        if (ShowScreenWarning(komRoz, forms::Screen::Width()))
            forms::MsgBox(QStringLiteral("Zalecana minimalna rozdzielczość dla programu to 800*600."),
                          forms::vbOKOnly | forms::vbInformation, QStringLiteral("Przełącz rozdzielczość."));
    });
    step([] {
        if (common::frmstart::IsLoadedNow())
            common::frmstart::Instance().Unload();
    });
    if (!common::DateFormatIsUsable(vb::locale::regional().shortDateFormat))
        forms::MsgBox(common::DateFormatWarning(), forms::vbOKOnly | forms::vbInformation, program.productName);
    common::SetBusyCursor(-1);
    return common::StartResult::Started;
}

} // namespace vostira
