/*
 * Data functions change the company database, its settings and the session, while a window with
 * four tabs reads its controls, calls them and shows what they return. Input checks come back as a
 * SaveResult, whereas renumbering and deletion raise their errors for the window to catch.
 * Renumbering runs in a fixed order: plans are made, the user answers the questions raised from
 * them, and then a single transaction applies them. The working year in the session is shared
 * state: the year's tables and counters are reached through it, so it has to be right before they
 * are loaded. Deletion also uses one transaction and afterwards asks the shell to reopen the
 * company.
 */
#include "lidrano/shell/narzedzia.h"
#include "common/closedperiod.h"
#include "common/companydata.h"
#include "common/dictionaries.h"
#include "common/fieldcheck.h"
#include "common/formhelpers.h"
#include "common/messages.h"
#include "common/programstate.h"
#include "common/recordeditor.h"
#include "common/progress.h"
#include "common/session.h"
#include "common/settings.h"
#include "common/uihooks.h"
#include "common/yeartables.h"
#include "common/windowsetup.h"
#include "lidrano/books/tablenames.h"
#include "lidrano/books/bookssession.h"
#include "lidrano/books/companylists.h"
#include "lidrano/books/numbering.h"
#include "lidrano/shell/firmaokna.h"
#include "lidrano/shell/stale.h"
#include "platform/forms/dialogs.h"
#include "platform/vb/error.h"
#include "platform/vb/locale.h"
#include "platform/vb/vbfunc.h"

namespace lidrano {

using forms::Kind;

namespace {

bool tableExists(const QString &name) { return common::CompanyDb.TableDefs().Contains(name); }

common::SaveResult refusal(const common::FieldVerdict &v)
{
    return common::SaveResult::Refused(QString(), v.message, v.title);
}

// Only one ledger counter is loaded, chosen by the kind of ledger the company keeps, while the
// sales and purchase register counters are loaded for both kinds. The loaders take no year, so
// call this after the session year is set, and after a renumbering has been committed.
void reloadCounters()
{
    if (lidrano::Books().KeepsKsiega)
        lidrano::LoadKsiegaNextLp();
    else
        lidrano::LoadRyczaltNextLp();
    lidrano::LoadEwidSprzNextLp();
    lidrano::LoadEwidZakNextLp();
}

} // namespace

// Nothing is written until the verdict is good, so refused text leaves the previous working date
// in force.
common::SaveResult ApplyWorkDate(const QString &text)
{
    const QString t = text.trimmed();
    // Blank input is handed to the check as "?", text that is no date, so an empty field is judged
    // like any other wrong entry.
    const common::FieldVerdict v = common::CheckDateText(t.isEmpty() ? QStringLiteral("?") : t);
    if (!v.ok)
        return refusal(v);
    // The trimmed text is converted here, the same text that has just passed the check.
    common::WorkDate = vb::CDate(vb::Variant(t));
    return common::SaveResult::Saved();
}

// Two tables, the rates and the sales register, stand for the whole year: if either is missing,
// the year is refused. Nothing is written, so the window can call this before it closes anything.
common::SaveResult CheckTaxYear(int year)
{
    if (!tableExists(common::YearTableName(yeartable::STALE, year)) ||
        !tableExists(common::YearTableName(yeartable::ewidsprz_vat, year)))
        return common::SaveResult::Refused(QString(), QStringLiteral("Brak danych roku %1 w bazie firmy.").arg(year),
                                           QStringLiteral("Brak danych"));
    return common::SaveResult::Saved();
}

// Runs CheckTaxYear itself, so a caller that skipped the check still cannot select a year without
// those two tables. An exception from the loaders is turned into a Failed result and does not
// reach the caller; by then the session and the stored setting already hold the new year.
common::SaveResult ApplyTaxYear(int year)
{
    if (common::SaveResult checked = CheckTaxYear(year); !checked.ok)
        return checked;
    // The session year has to change before the loaders below, because none of them is given the
    // year as an argument.
    common::Session().TaxYear = std::int16_t(year);
    common::SaveCompanySetting(QStringLiteral("RokPodatkowy"), year);
    try {
        reloadCounters();
        ReloadYearRates();
        // CheckTaxYear does not look for this table, so a year can be accepted without it; its
        // counter is then simply not loaded.
        if (tableExists(common::GetYearTable(yeartable::br)))
            lidrano::LoadBrNextLp();
    } catch (...) {
        return common::SaveResult::Failed();
    }
    return common::SaveResult::Saved();
}

// The values are stored as given, without a range check, so the caller passes a month from 1 to 12
// and a real year.
int ApplyClosedPeriod(int month, int year)
{
    // Both in one write: a save checking the period meanwhile never reads a new month with the old year.
    common::SaveCompanySettings({{QStringLiteral("ZamknietyMiesiac"), QString::number(month)},
                                 {QStringLiteral("ZamknietyRok"), QString::number(year)}});
    // The month after the closed one: closing 3 gives 4, while closing 12 wraps round to 1.
    return month >= 12 ? 1 : month + 1;
}

// Accepts whole numbers from 0 to 32767, the upper limit being the largest value the 16-bit
// session field can hold. Refused text changes neither the setting nor the session.
common::SaveResult ApplyFixedPartnerCount(const QString &text)
{
    const QString t = text.trimmed();
    bool ok = false;
    const int n = t.toInt(&ok);
    // 40000 parses as a number but is refused here, since narrowing it to 16 bits would give a
    // different count.
    if (!ok || n < 0 || n > 32767) {
        // This check only supplies the wording of the refusal. Text that it accepts but the range
        // above rejects would leave the message empty, so the verdict for "?" is used then and the
        // user still sees a reason.
        const common::FieldVerdict v = common::CheckIntegerText(t.isEmpty() ? QStringLiteral("?") : t);
        return refusal(v.message.isEmpty() ? common::CheckIntegerText(QStringLiteral("?")) : v);
    }
    common::SaveCompanySetting(QStringLiteral("StaliKontrahenciIle"), n);
    // The setting and the session count are both updated before the partner list is loaded,
    // because the loader is not given the new count.
    lidrano::Books().FixedPartnerCount = std::int16_t(n);
    try {
        lidrano::LoadStaliKontrahenci();
    } catch (...) {
        return common::SaveResult::Failed();
    }
    return common::SaveResult::Saved();
}

// Numbers each table on its own, in date order, starting from the lowest LP found among the rows
// of the chosen months. With fromMonth 4 and April to June rows numbered 9, 7 and 12 by date, they
// become 7, 8 and 9. Rows of earlier months are not touched.
void RenumberKilometrowka(int fromMonth)
{
    dao::Database &db = common::CompanyDb;
    const int year = common::Session().TaxYear;
    for (const char *table : {"KM_ewid", "KM_koszty"}) {
        const QString t = QString::fromLatin1(table);
        dao::Recordset m = db.OpenRecordset(QStringLiteral("SELECT min(lp) AS MinLP FROM ") + t +
                                                QStringLiteral(" WHERE year(data)=? AND month(data)>=?"),
                                            dao::dbOpenSnapshot, 0, {year, fromMonth});
        // An aggregate without GROUP BY returns one row even when nothing matches, and its value
        // is then Null, so an empty range shows up as Null and not only as EOF.
        const vb::Variant minLp = m.EOF() ? vb::Variant(vb::Null) : m["MinLP"].Value();
        m.Close();
        // A Null, zero or negative minimum gives no usable start, so numbering then begins at 1.
        std::int32_t lp = !minLp.isNull() && minLp.toLong() > 0 ? minLp.toLong() : 1;
        // A dynaset is opened because the rows are edited in place, unlike the snapshot above,
        // which is only read.
        dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM ") + t +
                                                 QStringLiteral(" WHERE year(data)=? AND month(data)>=? ORDER BY data"),
                                             dao::dbOpenDynaset, 0, {year, fromMonth});
        // The loop writes LP while the query sorts by date, so an updated row does not change its
        // place in the order being walked.
        while (!rs.EOF()) {
            rs.Edit();
            rs["LP"] = lp++;
            rs.Update();
            rs.MoveNext();
        }
        rs.Close();
    }
}

// Gives no plan for a register that is not ticked, so the result holds from none to three plans,
// the ledger first, then sales, then purchases. The mileage record never gets a plan, because
// RenumberKilometrowka finds its own first number.
std::vector<lidrano::RenumberPlan> PlanRenumberYear(const RenumberRequest &r)
{
    std::vector<lidrano::RenumberPlan> plans;
    // The same tick box serves both kinds of company; the ledger that is kept decides which table
    // it means.
    const QString ledger = QString::fromLatin1(lidrano::Books().KeepsKsiega ? yeartable::ksiega : yeartable::ryczalt);
    if (r.ksiega)
        plans.push_back(lidrano::PlanRenumber(common::GetYearTable(ledger), r.fromMonth, true, 1));
    if (r.ewidSprz)
        plans.push_back(lidrano::PlanRenumber(common::GetYearTable(yeartable::ewidsprz_vat), r.fromMonth, true, 2));
    if (r.ewidZak)
        plans.push_back(lidrano::PlanRenumber(common::GetYearTable(yeartable::ewidzak_vat), r.fromMonth, true, 3));
    return plans;
}

// Takes the plans after the user has answered their questions and asks nothing itself, so the
// transaction is not held open waiting for a person. An exception leaves before the commit, and
// the counters are then not reloaded.
void RenumberYear(const std::vector<lidrano::RenumberPlan> &plans, const RenumberRequest &r, const common::Progress &progress)
{
    // One transaction for the whole year: the registers and the mileage record are renumbered
    // together or not at all.
    dao::Transaction tx(common::CompanyDb);
    // The progress bar is split evenly between the plans and the mileage record. With three plans
    // and the mileage record there are 4 parts: the plans fill 0 to 25, 25 to 50 and 50 to 75, and
    // the mileage record starts at 75.
    const int parts = int(plans.size()) + (r.kilometrowka ? 1 : 0);
    int part = 0;
    for (const lidrano::RenumberPlan &plan : plans) {
        lidrano::ApplyRenumber(plan, common::SubProgress(progress, part * 100 / parts, (part + 1) * 100 / parts));
        ++part;
    }
    if (r.kilometrowka) {
        common::ReportProgress(progress, QStringLiteral("Kilometrówka"), part * 100 / std::max(parts, 1));
        // This runs inside the transaction opened above, which RenumberKilometrowka relies on
        // because it opens none of its own.
        RenumberKilometrowka(r.fromMonth);
    }
    // Committing comes before the reload, so the counters are read from numbers that are already
    // final.
    tx.Commit();
    common::ReportProgress(progress, QString(), 100);
    // Closed gaps lower the next free numbers.
    reloadCounters();
}

// The year matters only for the documents category; the other categories empty their tables
// completely, whatever year is passed. Each DELETE runs with dbFailOnError, so a failing statement
// raises an error and the commit is not reached.
QStringList DeleteCompanyData(int year, const std::array<bool, 4> &categories)
{
    dao::Database &db = common::CompanyDb;
    QStringList done;
    dao::Transaction tx(db);
    {
        if (categories[DelDokumenty]) {
            for (const char *base : {yeartable::ksiega, yeartable::ewidsprz_vat, yeartable::ewidzak_vat}) {
                const QString t = common::YearTableName(QString::fromLatin1(base), year);
                // A year may lack some of these tables; a missing one is skipped so that it does
                // not stop the deletion of the rest.
                if (tableExists(t))
                    db.Execute(QStringLiteral("DELETE FROM ") + t, dao::dbFailOnError);
            }
            // The sums are not split into a table per year, so only the rows of the given year are
            // removed and the totals of other years stay.
            for (const char *sums : {"ksiega_sumy", "ewidsprz_vatsumy", "ewidzak_vatsumy"})
                db.Execute(QStringLiteral("DELETE FROM ") + QString::fromLatin1(sums) + QStringLiteral(" WHERE rok=?"),
                           dao::dbFailOnError, {year});
            done << QStringLiteral("Dokumenty roku %1").arg(year);
        }
        if (categories[DelKontrahenci]) {
            db.Execute(QStringLiteral("DELETE FROM kontrahenci"), dao::dbFailOnError);
            done << QStringLiteral("Słowniki kontrahentów");
        }
        if (categories[DelRodzaje]) {
            db.Execute(QStringLiteral("DELETE FROM rsprzedaz"), dao::dbFailOnError);
            db.Execute(QStringLiteral("DELETE FROM rzakup"), dao::dbFailOnError);
            done << QStringLiteral("Słowniki rodzajów operacji");
        }
        if (categories[DelFirma]) {
            db.Execute(QStringLiteral("DELETE FROM firma"), dao::dbFailOnError);
            done << QStringLiteral("Dane firmy");
        }
    }
    // The company data in memory is reset only after this commit, so a failed deletion leaves
    // memory and database in agreement.
    tx.Commit();
    // Nothing names the deleted company any more.
    if (categories[DelFirma])
        common::ResetCompanyData();
    return done;
}

// Controls are created from the table first, then bound to the members by name, and only then
// given handlers, since the handlers and defaults use the bound pointers. A name changed in the
// table must be changed in its bind call as well.
FrmNarzedzia::FrmNarzedzia() : Form(QStringLiteral("FrmNarzedzia"))
{
    SetMDIChild(true);
    SetMaxButton(false);
    // The last text of a row names its container: "Zakladki:0" is the first tab page and "Frame1"
    // is a frame. Each container is listed before the controls it holds. The chkcokasowac indexes
    // are 0, 2, 3 and 4, with no 1, which kasuj allows for.
    createControls({
        {Kind::SSTab, "Zakladki", -1, "Daty|Sortowanie danych|Kontrahenci|Kasowanie danych", 60, 60, 6735, 3420},
        {Kind::Frame, "Frame1", -1, "", 120, 420, 6480, 660, 0, "", "Zakladki:0"},
        {Kind::Label, "Label1", -1, "Data dzisiejsza:", 120, 270, 2000, 255, 0, "", "Frame1"},
        {Kind::TextBox, "txtDataDzis", -1, "", 2200, 240, 1300, 285, 10, "data", "Frame1"},
        {Kind::CommandButton, "cmdzastosujdata", -1, "Zastosuj", 5100, 200, 1215, 375, 0, "", "Frame1"},
        {Kind::Frame, "Frame2", -1, "", 120, 1140, 6480, 660, 0, "", "Zakladki:0"},
        {Kind::Label, "Label2", -1, "Rok obrachunkowy:", 120, 270, 2000, 255, 0, "", "Frame2"},
        {Kind::ComboBox, "lstrok", -1, "", 2200, 240, 1300, 315, 0, "", "Frame2"},
        {Kind::CommandButton, "cmdzastosujrok", -1, "Zastosuj", 5100, 200, 1215, 375, 0, "", "Frame2"},
        {Kind::Frame, "Frame3", -1, "Aktualnie zamknięty jest okres obrachunkowy do: ", 120, 1860, 6480, 1080, 0, "", "Zakladki:0"},
        {Kind::Label, "Label3", -1, "Miesiąc:", 120, 390, 800, 255, 0, "", "Frame3"},
        {Kind::ComboBox, "lstmiesiaczamk", -1, "", 960, 360, 1800, 315, 0, "", "Frame3"},
        {Kind::Label, "Label4", -1, "Rok:", 2900, 390, 500, 255, 0, "", "Frame3"},
        {Kind::ComboBox, "lstrokzamk", -1, "", 3440, 360, 1100, 315, 0, "", "Frame3"},
        {Kind::CommandButton, "cmdZamknij", -1, "&Zamknij", 5100, 330, 1215, 375, 0, "", "Frame3"},
        {Kind::Label, "Label5", -1, "Wykonaj sortowanie począwszy od miesiąca:", 120, 480, 3800, 255, 0, "", "Zakladki:1"},
        {Kind::Label, "Label6", -1, "Miesiąc:", 120, 840, 800, 255, 0, "", "Zakladki:1"},
        {Kind::ComboBox, "lstmiesiacsort", -1, "", 960, 810, 1800, 315, 0, "", "Zakladki:1"},
        {Kind::CheckBox, "chksortksiega", -1, "Czy sortować Księgę", 120, 1260, 3800, 255, 0, "", "Zakladki:1"},
        {Kind::CheckBox, "chksortewidsprz", -1, "Czy sortować Ewidencje Sprzedaży VAT", 120, 1560, 3800, 255, 0, "", "Zakladki:1"},
        {Kind::CheckBox, "chksortewidzakup", -1, "Czy sortować Ewidencje Zakupów VAT", 120, 1860, 3800, 255, 0, "", "Zakladki:1"},
        {Kind::CheckBox, "ChkSortKilom", -1, "Czy sortować Kilometrówkę", 120, 2160, 3800, 255, 0, "", "Zakladki:1"},
        {Kind::Frame, "Frame4", -1, "Rodzaj sortowania:", 120, 2460, 4400, 900, 0, "", "Zakladki:1"},
        {Kind::OptionButton, "optRodzajSort", 0, "wg kolejności wpisów z danego dnia", 120, 270, 4000, 255, 0, "", "Frame4"},
        {Kind::OptionButton, "optRodzajSort", 1, "wg numerów dokumentów", 120, 570, 4000, 255, 0, "", "Frame4"},
        {Kind::CommandButton, "cmdsortuj", -1, "&Sortuj", 5220, 2900, 1215, 375, 0, "", "Zakladki:1"},
        {Kind::Frame, "Frame5", -1, "Stali kontrahenci", 120, 420, 6480, 900, 0, "", "Zakladki:2"},
        {Kind::Label, "Label7", -1, "Ilość stałych kontrahentów:", 120, 390, 2600, 255, 0, "", "Frame5"},
        {Kind::TextBox, "TxtStaliKontrahenciIle", -1, "", 2800, 360, 800, 285, 0, "", "Frame5"},
        {Kind::CommandButton, "cmdzastosujkontrahenci", -1, "Zastosuj", 5100, 320, 1215, 375, 0, "", "Frame5"},
        {Kind::Label, "Label8", -1, "Kasowanie danych", 120, 420, 4000, 255, 0, "", "Zakladki:3"},
        {Kind::Frame, "Frame6", -1, "", 120, 720, 3100, 1500, 0, "", "Zakladki:3"},
        {Kind::Label, "Label9", -1, "Rok:", 120, 270, 600, 255, 0, "", "Frame6"},
        {Kind::ComboBox, "lstkasujrok", -1, "", 760, 240, 1100, 315, 0, "", "Frame6"},
        {Kind::CheckBox, "chkcokasowac", 0, "Dokumenty", 120, 720, 2800, 255, 0, "", "Frame6"},
        {Kind::Frame, "Frame7", -1, "", 3320, 720, 3280, 1500, 0, "", "Zakladki:3"},
        {Kind::CheckBox, "chkcokasowac", 2, "Słowniki kontrahentów", 120, 240, 3000, 255, 0, "", "Frame7"},
        {Kind::CheckBox, "chkcokasowac", 3, "Słowniki rodzajów operacji", 120, 600, 3000, 255, 0, "", "Frame7"},
        {Kind::CheckBox, "chkcokasowac", 4, "Dane firmy", 120, 960, 3000, 255, 0, "", "Frame7"},
        {Kind::CommandButton, "cmdkasujdane", -1, "&Kasuj dane", 5220, 2900, 1215, 375, 0, "", "Zakladki:3"},
        {Kind::CommandButton, "cmdpomoc", -1, "", 4200, 3540, 1215, 375},
        {Kind::CommandButton, "cmdkoniec", -1, "", 5520, 3540, 1215, 375},
    });
    SetCaption(QStringLiteral("Narzędzia"));
    bind(Zakladki, QStringLiteral("Zakladki"));
    bind(txtDataDzis, QStringLiteral("txtDataDzis"));
    bind(TxtStaliKontrahenciIle, QStringLiteral("TxtStaliKontrahenciIle"));
    bind(lstrok, QStringLiteral("lstrok"));
    bind(lstmiesiaczamk, QStringLiteral("lstmiesiaczamk"));
    bind(lstrokzamk, QStringLiteral("lstrokzamk"));
    bind(lstmiesiacsort, QStringLiteral("lstmiesiacsort"));
    bind(lstkasujrok, QStringLiteral("lstkasujrok"));
    bind(cmdzastosujdata, QStringLiteral("cmdzastosujdata"));
    bind(cmdzastosujrok, QStringLiteral("cmdzastosujrok"));
    bind(cmdZamknij, QStringLiteral("cmdZamknij"));
    bind(cmdsortuj, QStringLiteral("cmdsortuj"));
    bind(cmdzastosujkontrahenci, QStringLiteral("cmdzastosujkontrahenci"));
    bind(cmdkasujdane, QStringLiteral("cmdkasujdane"));
    bind(cmdpomoc, QStringLiteral("cmdpomoc"));
    bind(cmdkoniec, QStringLiteral("cmdkoniec"));
    bind(chksortksiega, QStringLiteral("chksortksiega"));
    bind(chksortewidsprz, QStringLiteral("chksortewidsprz"));
    bind(chksortewidzakup, QStringLiteral("chksortewidzakup"));
    bind(ChkSortKilom, QStringLiteral("ChkSortKilom"));
    bind(optRodzajSort, QStringLiteral("optRodzajSort"));
    bind(chkcokasowac, QStringLiteral("chkcokasowac"));
    ctl<forms::Label>(QStringLiteral("Label8"))->SetForeColor(0x0000FF);
    // Drop-down lists accept only their own entries, so the handlers can read the chosen text or
    // index without checking typed input.
    for (forms::ComboBox *c : {lstrok, lstmiesiaczamk, lstrokzamk, lstmiesiacsort, lstkasujrok})
        c->SetStyle(forms::vbComboDropdownList);
    optRodzajSort[0].SetValue(true);
    common::AttachFieldChecks(*txtDataDzis);

    cmdzastosujdata->onClick = [this] { common::ShowSaveResult(*this, {}, ApplyWorkDate(txtDataDzis->Text())); };
    cmdzastosujrok->onClick = [this] {
        if (lstrok->ListIndex() < 0)
            return;
        const int year = lstrok->Text().toInt();
        // The check runs before any window is closed, so a refused year does not cost the user the
        // open windows. ApplyTaxYear repeats it.
        if (const common::SaveResult r = CheckTaxYear(year); !r.ok) {
            common::ShowSaveResult(*this, {}, r);   // nothing changes
            return;
        }
        // Windows showing the old year are closed before the session year changes under them. Each
        // hook is optional and is tested before it is called.
        if (CompanyHooks().closeAllWindows)
            CompanyHooks().closeAllWindows();
        common::ShowSaveResult(*this, {}, ApplyTaxYear(year));
        // The label takes the year from the session and not from the list, so it shows the year
        // really in force.
        if (CompanyHooks().setYearLabel)
            CompanyHooks().setYearLabel(QStringLiteral("Rok podatkowy: ") + QString::number(common::Session().TaxYear));
        if (CompanyHooks().closeRemanent)
            CompanyHooks().closeRemanent();
    };
    cmdZamknij->onClick = [this] {
        if (lstmiesiaczamk->ListIndex() < 0 || lstrokzamk->ListIndex() < 0)
            return;
        // List indexes start at 0 and months at 1, hence the +1 and -1. Closing March (index 2)
        // passes 3, gets 4 back and selects index 3, April; closing December selects January.
        lstmiesiacsort->SetListIndex(ApplyClosedPeriod(lstmiesiaczamk->ListIndex() + 1, lstrokzamk->Text().toInt()) - 1);
    };
    cmdzastosujkontrahenci->onClick = [this] {
        common::ShowSaveResult(*this, {}, ApplyFixedPartnerCount(TxtStaliKontrahenciIle->Text()));
    };
    cmdsortuj->onClick = [this] { sortuj(); };
    cmdkasujdane->onClick = [this] { kasuj(); };
    cmdkoniec->onClick = [this] { Unload(); };
    cmdpomoc->onClick = [this] { common::ShowHelpTopic(this, QStringLiteral("FrmNarzedzia")); };
    // The renumbering order is read through this callback at the moment it is needed; true means
    // by document number. IsLoaded is tested first, so the option button is not read while the
    // window is not loaded. The callback captures this and must therefore not outlive the window.
    common::SetRenumberOrderSource([this] { return IsLoaded() && optRodzajSort[1].Value(); });
}

// Clears the callback that captured this window, which would otherwise be left pointing at a
// destroyed object.
FrmNarzedzia::~FrmNarzedzia() { common::SetRenumberOrderSource(nullptr); }

// The lists are filled before anything is selected, because the selection searches their entries.
// Defaults replace missing or unusable settings on screen only; nothing is stored until a button
// is pressed.
void FrmNarzedzia::Form_Load()
{
    common::SetUpWindow(*this, {.size = {6975, 4380}, .captions = common::ButtonCaptions::Plain});
    common::FillYearCombo(*lstrok, true);
    common::FillYearCombo(*lstkasujrok, true);
    common::FillYearComboFrom1998(*lstrokzamk, true);
    common::FillMonthCombo(*lstmiesiaczamk, false);
    common::FillMonthCombo(*lstmiesiacsort, false);

    // Selects by text, since the position of a year depends on how the list was filled. If the
    // text is not in the list, the selection stays as it was.
    auto select = [](forms::ComboBox *c, const QString &text) {
        for (int i = 0; i < c->ListCount(); ++i)
            if (c->List(i) == text) {
                c->SetListIndex(i);
                return;
            }
    };
    const int rok = common::GetCompanySetting(QStringLiteral("RokPodatkowy")).toInt();
    select(lstrok, rok == 0 ? QStringLiteral("2000") : QString::number(rok));
    // Deletion offers the year before the working one, so 2010 gives 2009. Anything up to 1999,
    // including a missing setting read as 0, gives 1999.
    select(lstkasujrok, rok <= 1999 ? QStringLiteral("1999") : QString::number(rok - 1));
    // A setting that is no number shows as none, as a missing one does.
    common::ClosedPeriod closed;
    try {
        closed = common::ReadClosedPeriod();
    } catch (const vb::VbError &) {
    }
    // Month 3 selects index 2; a month outside 1 to 12, as when no period is stored, selects
    // December.
    lstmiesiaczamk->SetListIndex(closed.month >= 1 && closed.month <= 12 ? closed.month - 1 : 11);
    select(lstrokzamk, closed.year < 1998 ? QStringLiteral("1998") : QString::number(closed.year));
    lstmiesiacsort->SetListIndex(vb::Month(vb::Today()) - 1);
    const int ile = common::GetCompanySetting(QStringLiteral("StaliKontrahenciIle")).toInt();
    // A count of 0 is shown as 10, so a stored zero and a missing setting look the same here.
    TxtStaliKontrahenciIle->SetText(QString::number(ile == 0 ? 10 : ile));
    txtDataDzis->SetText(common::FormatDate(common::WorkDate));
    if (!lidrano::Books().KeepsKsiega)
        chksortksiega->SetCaption(QStringLiteral("Czy sortować Ryczałt"));
    common::SetBusyCursor(-1);
}

void FrmNarzedzia::Form_Unload(int &)
{
    common::SetRenumberOrderSource(nullptr);
}

// Works in three steps: plan, ask, write. An error while planning ends the run before any question
// is asked or any row is changed.
void FrmNarzedzia::sortuj()
{
    RenumberRequest request;
    request.fromMonth = lstmiesiacsort->ListIndex() + 1;
    request.ksiega = chksortksiega->Value() == forms::vbChecked;
    request.ewidSprz = chksortewidsprz->Value() == forms::vbChecked;
    request.ewidZak = chksortewidzakup->Value() == forms::vbChecked;
    request.kilometrowka = ChkSortKilom->Value() == forms::vbChecked;
    std::vector<lidrano::RenumberPlan> plans;
    try {
        plans = PlanRenumberYear(request);
    } catch (...) {
        common::ShowTrappedError();
        return;
    }
    // Every message and question comes before the work starts: first what has nothing to
    // renumber, then the first numbers.
    for (const lidrano::RenumberPlan &plan : plans)
        if (plan.empty)
            forms::MsgBox(lidrano::EmptyRenumberText(plan), forms::vbInformation, common::ProgramTitle());
    // Each plan is passed by reference so that the answer can be kept in it; the same plans then
    // go to RenumberYear.
    for (lidrano::RenumberPlan &plan : plans)
        lidrano::AskFirstNumber(plan);
    common::SetBusyCursor(0);
    try {
        RenumberYear(plans, request, common::StatusLineProgress());
    } catch (...) {
        // The progress line and busy cursor are cleared before the error is shown, so the message
        // does not appear over a window that still looks busy.
        common::HideStatusProgress();
        common::SetBusyCursor(-1);
        common::ShowTrappedError();
        return;
    }
    common::HideStatusProgress();
    common::SetBusyCursor(-1);
}

// Deletes only after at least one box is ticked and four questions in a row are answered Yes. If
// the deletion raises an error, the error is shown and the company is not reopened.
void FrmNarzedzia::kasuj()
{
    // The control indexes 0, 2, 3 and 4 are packed into positions 0 to 3, the order of
    // DeleteCategory: box 2 becomes DelKontrahenci (1) and box 4 becomes DelFirma (3). A new
    // category must be added in both places.
    std::array<bool, 4> cats{chkcokasowac[0].Value() == forms::vbChecked, chkcokasowac[2].Value() == forms::vbChecked,
                             chkcokasowac[3].Value() == forms::vbChecked, chkcokasowac[4].Value() == forms::vbChecked};
    if (!cats[0] && !cats[1] && !cats[2] && !cats[3]) {
        forms::MsgBox(QStringLiteral("Nie zaznaczyłeś żadnej opcji"), forms::vbInformation, QStringLiteral("Brak danych"));
        return;
    }
    const QString questions[] = {
        QStringLiteral("Jesteś pewien że chcesz kasować dane ?"),
        QStringLiteral("Uważaj operacja ta jest nieodwracalna !\rKontynuować ?"),
        QStringLiteral("Uważaj kasujesz dane z całego roku"),
        QStringLiteral("To już ostatnia możliwość wycofania się z kasowania.\rKontynuować ?"),
    };
    for (const QString &q : questions) {
        forms::Beep();
        // Any answer other than Yes leaves at once, and nothing has been deleted up to this point.
        if (forms::MsgBox(q, forms::vbYesNo | forms::vbExclamation, QStringLiteral("Uwaga")) != forms::vbYes)
            return;
    }
    QStringList done;
    try {
        done = DeleteCompanyData(lstkasujrok->Text().toInt(), cats);
    } catch (...) {
        common::ShowTrappedError();
        return;
    }
    forms::MsgBox(QStringLiteral("Usunięto dane:\r") + done.join(QLatin1Char('\r')), forms::vbInformation,
                  QStringLiteral("Kasowanie danych"));
    // The counters, rates and lists of the company are read again from what is left.
    if (CompanyHooks().reopenCompany)
        CompanyHooks().reopenCompany();
}

} // namespace lidrano
