/*
 * Ties the automation object to the printer, the main window and the log, and runs the server.
 * OpcjeSerwera hands each new clsSerwer these as plain functions. The workspace, folders and
 * settings are prepared only when OtworzOknoGlowne is first called, so payments do not depend on
 * that step.
 */
#include "domelta/server/serwer.h"
#include "common/formhelpers.h"
#include "common/login.h"
#include "common/programstate.h"
#include "common/serverhelpers.h"
#include "common/settings.h"
#include "components/uzytkownicy.h"
#include "domelta/printing/firma.h"
#include "domelta/printing/kpkwserwera.h"
#include "domelta/server/clsserwer.h"
#include "domelta/shell/frmglowna.h"
#include "platform/vb/error.h"
#include "platform/vb/vbfunc.h"

namespace domelta {

namespace {

// Set after all the preparation steps have succeeded, so a failure in one of them makes the next
// call try again.
bool g_oknoPrzygotowane = false;

void serwerLog(const QString &line) { qWarning("domelta: %s", qUtf8Printable(line)); }

} // namespace

void DrukujKpKwSerwera(const DokumentSerwera &d, dao::Database *firma)
{
    KpKwSerwera k;
    k.rodzaj = d.rodzaj;
    k.numer = d.numer;
    k.klientNazwa = d.nazwa;
    k.klientUlica = d.ulica;
    k.klientKod = d.kod;
    k.klientMiasto = d.miasto;
    k.klientNip = d.nip;
    k.tytul = d.tytul;
    k.kwota = d.kwota;
    k.data = d.data;
    k.lastNumerR = LastNumerR();
    std::optional<FirmaDruku> blok;
    // With no company file `blok` stays without a value, which differs from the empty block used
    // when the company cannot be read.
    if (firma) {
        try {
            blok = CzytajFirme(*firma);
        } catch (const vb::VbError &) {
            blok = FirmaDruku{};   // a company without its row prints without the block
        }
    }
    DrukujKpKwNaDrukarce(k, blok);
}


automation::Server::Options OpcjeSerwera()
{
    automation::Server::Options o;
    o.program = QStringLiteral("domelta");
    o.className = QStringLiteral("clsSerwer");
    o.factory = [] { return std::make_unique<clsSerwer>(DrukujKpKwSerwera, OtworzOknoGlowne, serwerLog); };
    o.log = serwerLog;
    return o;
}

void OtworzOknoGlowne(const QString &nazwaBazy)
{
    if (!g_oknoPrzygotowane) {
        common::AppWorkspace = dao::DBEngine::CreateWorkspace(QStringLiteral("Domelta"));
        common::InitProgramFolders();
        common::InitProgramSettingsOnFirstRun();
        g_oknoPrzygotowane = true;
    }
    // Has to be read before Instance and Show, which bring the window up. A user name left from a
    // window since closed does not count as a login.
    const bool loggedIn = frmglowna::IsLoadedNow() && !vb::Trim(common::UserName).isEmpty();
    frmglowna &main = frmglowna::Instance();
    common::SetMainWindow(&main);
    main.Show();
    // The window gives what the desktop program gives: only to a user who logged in.
    if (!loggedIn) {
        std::unique_ptr<common::clsUzytkownicy> users = common::CreateUzytkownicy();
        users->UstawProgram(common::CurrentProgram().productName);
        const QString user = users->Zaloguj();
        // The company is closed and the window unloaded before raising, so no window stays open to
        // a user who did not log in.
        if (vb::Trim(user).isEmpty()) {
            main.CloseDB();
            main.Unload(forms::vbFormCode);
            vb::raise(70, QStringLiteral("Nie zalogowano: okno programu zamknięte"));
        }
        common::UserName = user;
        main.SprLogowanie(user);
    }
    // Whatever company the window has open by now gives way to the requested one.
    main.CloseDB();
    main.OpenDb(QString(), nazwaBazy);
}

int SerwerAutomatyzacji()
{
    // Clients' calls are handled inside ServeAutomationClients, so set-up placed after it would
    // come too late for them.
    components::UseUzytkownicyComponent();
    return common::ServeAutomationClients(OpcjeSerwera());
}

} // namespace domelta
