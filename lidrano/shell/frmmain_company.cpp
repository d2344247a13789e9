// The main window's companies: a new one made, one opened from the list, closed, and its
// database repaired or put in order again.
#include "common/session.h"
#include "lidrano/books/bookssession.h"
#include "lidrano/shell/frmmain.h"
#include "lidrano/shell/frmmainimpl.h"
#include "common/companydata.h"
#include "common/messages.h"
#include "common/programstate.h"
#include "common/settings.h"
#include "common/splash.h"
#include "components/listafirm.h"
#include "lidrano/database/newcompany/newcompany.h"
#include "lidrano/database/upgrade.h"
#include "lidrano/shell/companyfile.h"
#include "lidrano/shell/okna.h"
#include "platform/forms/menus.h"
#include "platform/shell/shell.h"
#include <QTimer>

namespace lidrano {

void frmMain::mnufirmatram_Click(int index)
{
    if (CompanyOpen())
        CloseDb();
    QStringList kinds{QStringLiteral("Firma standardowa")};
    components::clsListaFirm lista;
    lista.UstawKatalog(shell::ProgramFolder());
    QString path;
    if (index == 0) {
        clsBazaNowejFirmy builder;
        builder.SetProgress(common::StatusLineProgress());
        common::SetBusyCursor(0);
        path = lista.NowaFirma(kinds, builder);
        common::HideStatusProgress();
        common::SetBusyCursor(-1);
        if (path.isEmpty())
            return;
        InitCompanySettings(QString());
    } else {
        path = lista.WybierzFirme();
        if (path.isEmpty())
            return;
    }
    OpenDb(QString(), path);
}

void frmMain::mnuopen_Click()
{
    CloseDb();
    components::clsListaFirm lista;
    lista.UstawKatalog(shell::ProgramFolder());
    const QString path = lista.WybierzFirme();
    if (!path.isEmpty())
        OpenDb(QString(), path);
}

void frmMain::mnuclosedb_Click()
{
    if (CompanyOpen())
        CloseDb();
}

void frmMain::showNoCompany()
{
    const QString c = Caption();
    const qsizetype at = c.indexOf(u'[');
    SetCaption((at >= 0 ? c.left(at + 1) : c + QStringLiteral(" - [")) + u']');
    Menu(false);
    clearStatusLine();
}

void frmMain::CloseDb()
{
    // Every window of the company goes, the tools and constants windows too: none may show or
    // write one company's values while another is open.
    mnuzamknijall_Click();
    // The company's values go with it: nothing of it is read while no company, or another, is open.
    CloseCompanyFile();
    showNoCompany();
}

bool frmMain::OpenDb(const QString &NazwaFirmy, const QString &NazwaBazy)
{
    // Every caller passes an empty company name: the company list keeps the section key "Ld"
    // pointing at the company it has just given.
    (void)NazwaFirmy;
    if (CompanyOpen())
        mnuzamknijall_Click();
    common::SetBusyCursor(0);
    const CompanyOpening opening = OpenCompanyFile(NazwaBazy, common::StatusLineProgress());
    common::HideStatusProgress();
    detail::ignoring([] {
        if (common::frmstart::IsLoadedNow())
            common::frmstart::Instance().Unload();
    });
    common::SetBusyCursor(-1);
    if (!opening.opened) {
        showNoCompany();
        if (!opening.error.isEmpty())
            forms::MsgBox(opening.error, forms::vbOKOnly | forms::vbExclamation, OpeningTitle());
        return false;
    }
    Menu(true);
    LoadFirma();
    entryMenusForCompany();
    // The partner window and the owners list reload for the new company.
    QStringList warnings = opening.warnings;
    const QStringList failed = RunCompanyOpenedListeners();
    if (!failed.isEmpty())
        warnings << QStringLiteral("Nie udało się przygotować:\n- ") + failed.join(QStringLiteral("\n- "));
    lblRok->SetCaption(QStringLiteral("Rok podatkowy: ") + QString::number(common::Session().TaxYear));
    if (!warnings.isEmpty())
        forms::MsgBox(warnings.join(QStringLiteral("\n\n")), forms::vbOKOnly | forms::vbInformation, OpeningTitle());
    if (opening.checkLater) {
        // The pages of a large file are checked with the company on the screen.
        QTimer::singleShot(0, this, [this, path = opening.path] {
            if (!CompanyOpen() || common::Session().Path != path)
                return;
            common::SetBusyCursor(0);
            const QString damage = CheckOpenCompanyFile();
            common::SetBusyCursor(-1);
            if (!damage.isEmpty())
                forms::MsgBox(damage, forms::vbOKOnly | forms::vbCritical, OpeningTitle());
        });
    }
    return true;
}

QString frmMain::OpeningTitle() { return QStringLiteral("Otwieranie firmy"); }

QString frmMain::CurrentDbPath() const { return common::Session().Path; }

void frmMain::entryMenusForCompany()
{
    const bool ksiega = lidrano::Books().KeepsKsiega;
    const bool vat = lidrano::Books().IsVatPayer;
    const QString kind = ksiega ? QStringLiteral("Lidrano") : QStringLiteral("Ryczałt");
    menu(QStringLiteral("mnuwpissprzedaz"))->SetCaption(kind + QStringLiteral(" - sprzedaż"));
    menu(QStringLiteral("mnuwpiszakup"))->SetCaption(kind + QStringLiteral(" - zakup"));
    menu(QStringLiteral("mnusprzedaz"))->SetVisible(vat);
    menu(QStringLiteral("mnuzakup"))->SetVisible(vat);
    for (const char *name : {"mnuZestawienieRyczaltu", "mnuZestawienieRyczaltuKwartal", "mnuZestawienieRyczaltuRoczne"})
        menu(QString::fromLatin1(name))->SetVisible(!ksiega);
    menu(QStringLiteral("mnuprzegladanie"))
        ->SetCaption(QStringLiteral("Przeglądanie/Korekta ") + (ksiega ? QStringLiteral("Księgi") : QStringLiteral("Ryczałtu")));
    menu(QStringLiteral("mnuewidencjaprzegladanie"))->SetVisible(vat);
    forms::Menu *opening = menu(QStringLiteral("mnuwartoscipoczatkowe"));
    opening->SetVisible(ksiega);
    opening->SetCaption(QStringLiteral("Wartości początkowe w Księdze"));
    for (const char *name : {"mnusepamort1", "mnuamortyzacja", "mnukilometrowka", "mnudelegacje"})
        menu(QString::fromLatin1(name))->SetVisible(true);
    menu(QStringLiteral("mnuplace"))->SetVisible(false);
}

void frmMain::LoadFirma()
{
    // The company data window calls this after its save, which has read the row again; a row
    // that cannot be read leaves the name empty.
    QString name;
    detail::ignoring([&name] { name = common::Company().name; });
    const QString c = Caption();
    const qsizetype at = c.indexOf(u'[');
    SetCaption(c.left(at + 1) + name + u']');
}

bool frmMain::rerunUpgradeFrom(int version, const QString &question, const QString &title, bool rebuildIndexes)
{
    if (!CompanyOpen())
        return false;
    if (forms::MsgBox(question, forms::vbYesNo | forms::vbQuestion | forms::vbDefaultButton2, title) != forms::vbYes)
        return false;
    common::SetBusyCursor(0);
    bool ok = true;
    try {
        // The repair first puts every index back in the program's order: another program may
        // have rebuilt them in its own, and the upgrade steps read through them.
        if (rebuildIndexes) {
            common::CompanyDb.RebuildIndexes();
            // Damaged indexes are made anew from the rows of their tables, which mends a file
            // whose damage lay there; damaged rows stay, and the file still takes no save.
            if (common::CompanyDb.IsDamaged() && !common::CompanyDb.CheckIntegrity().isEmpty())
                throw vb::VbError(dao::err::Damaged, QStringLiteral("The database file '%1' is damaged.").arg(common::Session().Path));
        }
        RerunUpgrade(common::CompanyDb, version, common::StatusLineProgress());
    } catch (...) {
        ok = false;
        common::HideStatusProgress();
        common::SetBusyCursor(-1);
        common::ShowTrappedError();
    }
    if (!ok)
        return false;
    common::HideStatusProgress();
    common::SetBusyCursor(-1);
    // The steps may have put the company's parameters back to their defaults: the company is
    // opened again, so that the menus and every value follow what is stored now.
    const QString path = common::Session().Path;
    CloseDb();
    OpenDb(QString(), path);
    return true;
}

void frmMain::mnunaprawabazy_Click()
{
    rerunUpgradeFrom(48,
                     QStringLiteral("Naprawa bazy wykona ponownie kroki aktualizacji bazy danych firmy. Kontynuować ?"),
                     QStringLiteral("Naprawa bazy"), true);
}

bool frmMain::PorzadkujBaze()
{
    return rerunUpgradeFrom(180,
                            QStringLiteral("Porządkowanie bazy wykona ponownie kroki aktualizacji bazy danych firmy i przywróci domyślne parametry firmy. Kontynuować ?"),
                            QStringLiteral("Porządkuj bazę"));
}

} // namespace lidrano
