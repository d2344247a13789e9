/*
 * Maps the running program, the open company and a key to a place in the settings store, and reads
 * single parameters from the company database. Two pieces of state steer it: g_current picks the
 * program's names and prefixes, and Session().CompanySection picks the company's section. Start-up
 * therefore sets the program first, then runs the first-run step; a company's section is selected
 * before its settings are read or saved. GetParametr uses neither and depends on CompanyDb
 * instead.
 */
#include "common/settings.h"
#include "common/passwords.h"
#include "common/programstate.h"
#include "common/session.h"
#include "platform/dao/dao.h"
#include "platform/registry/registry.h"
#include "platform/vb/vbfunc.h"

namespace common {

namespace {

// Indexed by the numeric value of ProgramKind, so the rows must stay in the order of the enum:
// Domelta is 2 and must be the third row. A new program needs its row at the matching position.
const ProgramInfo kPrograms[] = {
    {ProgramKind::Lidrano, QStringLiteral("Lidrano2"), QStringLiteral("Lidrano"), QStringLiteral("lidrano"),
     QStringLiteral("Ld"), QStringLiteral("Sld")},
    {ProgramKind::Vostira, QStringLiteral("Vostira"), QStringLiteral("Vostira"), QStringLiteral("vostira"),
     QStringLiteral("Vs"), QStringLiteral("Svs")},
    {ProgramKind::Domelta, QStringLiteral("Domelta"), QStringLiteral("Domelta"), QStringLiteral("domelta"),
     QStringLiteral("Dm"), QStringLiteral("Sdm")},
};

// Shared by the whole process. Changing it redirects later settings calls at once, but a company
// section already selected keeps the prefix it was built with.
ProgramKind g_current = ProgramKind::Lidrano;

// Looked up at each call rather than stored, so it follows a later SetCurrentProgram.
QString app() { return CurrentProgram().registryApp; }

} // namespace

const ProgramInfo &ProgramInfoOf(ProgramKind kind) { return kPrograms[static_cast<int>(kind)]; }
const ProgramInfo &CurrentProgram() { return ProgramInfoOf(g_current); }
void SetCurrentProgram(ProgramKind kind) { g_current = kind; }

QList<std::pair<QString, QString>> FirstRunLoadSettings()
{
    // Domelta's keys differ as well as its values: it has "Toolbar" where the others have
    // "Toolbar1", and "PodpKonto" is its alone. A key added for all programs has to go into both
    // lists.
    if (CurrentProgram().kind == ProgramKind::Domelta)
        return {
            {QStringLiteral("FirstLoad"), QStringLiteral("False")},
            {QStringLiteral("Left"), QStringLiteral("0")},
            {QStringLiteral("Top"), QStringLiteral("0")},
            {QStringLiteral("Width"), QStringLiteral("9600")},
            {QStringLiteral("Height"), QStringLiteral("7200")},
            {QStringLiteral("WinState"), QStringLiteral("2")},
            {QStringLiteral("JednoOkno"), QStringLiteral("False")},
            {QStringLiteral("Toolbar"), QStringLiteral("False")},
            {QStringLiteral("Status"), QStringLiteral("True")},
            {QStringLiteral("ShowHelpBar"), QStringLiteral("True")},
            {QStringLiteral("KomRoz"), QStringLiteral("True")},
            {QStringLiteral("DrukujNa"), QStringLiteral("2")},
            {QStringLiteral("FontPodglad"), QStringLiteral("Arial CE")},
            {QStringLiteral("FontDruk"), QStringLiteral("Arial CE")},
            {QStringLiteral("FontLista"), QStringLiteral("Courier New CE")},
            {QStringLiteral("PodpKonto"), QStringLiteral("True")},
            {QStringLiteral("SecEnabled"), QStringLiteral("False")},
        };
    return {
        {QStringLiteral("FirstLoad"), QStringLiteral("False")},
        {QStringLiteral("Left"), QStringLiteral("0")},
        {QStringLiteral("Top"), QStringLiteral("0")},
        {QStringLiteral("Width"), QStringLiteral("9600")},
        {QStringLiteral("Height"), QStringLiteral("7200")},
        {QStringLiteral("WinState"), QStringLiteral("2")},
        {QStringLiteral("JednoOkno"), QStringLiteral("True")},
        {QStringLiteral("Toolbar1"), QStringLiteral("True")},
        {QStringLiteral("Status"), QStringLiteral("True")},
        {QStringLiteral("ShowHelpBar"), QStringLiteral("True")},
        {QStringLiteral("KomRoz"), QStringLiteral("True")},
        {QStringLiteral("DrukujNa"), QStringLiteral("2")},
        {QStringLiteral("FontPodglad"), QStringLiteral("ARIAL CE")},
        {QStringLiteral("FontDruk"), QStringLiteral("ARIAL CE")},
        {QStringLiteral("FontLista"), QStringLiteral("Courier New CE")},
        {QStringLiteral("SecEnabled"), QStringLiteral("False")},
    };
}

// These names become keys in the Administrator's rights section, so renaming one leaves the right
// stored under the old name behind.
QStringList AdminRightsAreas()
{
    if (CurrentProgram().kind == ProgramKind::Domelta)
        return {QStringLiteral("Pracownicy"), QStringLiteral("Place"), QStringLiteral("Obecnosci"),
                QStringLiteral("Deklaracje"), QStringLiteral("Raporty"), QStringLiteral("Slowniki"),
                QStringLiteral("Danefirmy")};
    return {QStringLiteral("Dokumenty"), QStringLiteral("Dodatki"), QStringLiteral("Deklaracje"),
            QStringLiteral("Raporty"), QStringLiteral("Slowniki"), QStringLiteral("Danefirmy")};
}

namespace {

// The Administrator's rights and the hash of the default password, in the order they are written.
QList<vb::SettingValue> adminRightsValues()
{
    const QString rights = QString::fromLatin1(RightsSectionPrefix) + QString::fromLatin1(AdministratorName);
    QList<vb::SettingValue> values;
    // "Admin" comes first, then the password hash if it is due, then the areas. On a fresh store
    // that makes 1 + 1 + 7 = 9 values for Domelta and 1 + 1 + 6 = 8 for the other two.
    values.append({rights, QStringLiteral("Admin"), QStringLiteral("True")});
    // The default password only where none is stored: a password the Administrator chose is
    // never put back to the installation's default (a first start repeated, FirstLoad lost).
    if (vb::GetSetting(app(), QString::fromLatin1(SecuritySection), QString::fromLatin1(AdministratorName)).isEmpty())
        values.append({QString::fromLatin1(SecuritySection), QString::fromLatin1(AdministratorName),
                       HashPassword(QString::fromLatin1(DefaultAdminPassword))});
    for (const QString &area : AdminRightsAreas())
        values.append({rights, area, QStringLiteral("True")});
    return values;
}

} // namespace

void InitProgramSettings()
{
    // One write: a program killed during its first start leaves either no settings (the next
    // start is a first start again) or all of them, never "FirstLoad" without a password.
    QList<vb::SettingValue> values;
    for (const auto &[key, value] : FirstRunLoadSettings())
        values.append({QString::fromLatin1(LoadSection), key, value});
    // Worked out before anything is written, so the password test inside sees the store as it was
    // before this first run.
    values.append(adminRightsValues());
    vb::SaveSettings(app(), values);
}

bool InitProgramSettingsOnFirstRun()
{
    bool firstRun = true;
    try {
        // The default of true makes a missing key count as a first run. The values then written
        // include "FirstLoad" = "False", which turns the next start into an ordinary one.
        firstRun = vb::CBool(vb::GetSetting(app(), QString::fromLatin1(LoadSection), QStringLiteral("FirstLoad"), true));
    } catch (const vb::VbError &) {
        firstRun = true;   // a value that is no Boolean: the first-run default
    }
    if (firstRun) {
        InitProgramSettings();
        return true;
    }
    // Without the Administrator's password nobody could log in (a first start of an earlier
    // version killed between its writes left that): it is written as the first start writes it.
    if (vb::GetSetting(app(), QString::fromLatin1(SecuritySection), QString::fromLatin1(AdministratorName)).isEmpty())
        InitAdminRights();
    // False even when InitAdminRights has just written: the result tells only whether the full
    // first-run values were stored.
    return false;
}

// Calling it again sets the listed rights back to "True" but leaves a stored password as it is.
void InitAdminRights() { vb::SaveSettings(app(), adminRightsValues()); }

QString CompanySectionOf(const QString &companyName)
{
    const ProgramInfo &p = CurrentProgram();
    // With Lidrano running, company "ABC" is looked up under "LdABC"; a stored "3" gives the
    // section "Sld3". The key prefix keeps the programs' companies apart in the one shared list.
    const QString number = vb::GetSetting(QString::fromLatin1(SharedApp), QString::fromLatin1(CompanyListSection),
                                          p.companyKeyPrefix + companyName);
    return p.companySectionPrefix + number;
}

// Changes only the session in memory. ResetCompanySession clears it, so the selection has to come
// after a reset.
void SelectCompanySection(const QString &companyName) { Session().CompanySection = CompanySectionOf(companyName); }

QString GetCompanySetting(const QString &key)
{
    // The "0" default lets numeric readers convert a missing setting without an error:
    // ReadWorkingYear gets 0 from it and falls back to 2022.
    return vb::GetSetting(QString::fromLatin1(SharedApp), Session().CompanySection, key, QStringLiteral("0"));
}

void SaveCompanySetting(const QString &key, const vb::Variant &value)
{
    vb::SaveSetting(QString::fromLatin1(SharedApp), Session().CompanySection, key, value);
}

void SaveCompanySettings(const QList<std::pair<QString, QString>> &keysAndValues)
{
    QList<vb::SettingValue> values;
    // Each entry carries the section selected at this moment, so the whole batch belongs to one
    // company.
    for (const auto &[key, value] : keysAndValues)
        values.append({Session().CompanySection, key, value});
    vb::SaveSettings(QString::fromLatin1(SharedApp), values);
}

vb::Variant GetParametr(const QString &column, const vb::Variant &def)
{
    // Opened outside the try blocks, so a failure here reaches the caller, unlike the errors of
    // reading and closing below.
    dao::Recordset rs = CompanyDb.OpenRecordset(QStringLiteral("tparametry"), dao::dbOpenTable, dao::dbReadOnly);
    vb::Variant result;
    try {
        // The end-of-table test comes first because an empty table has no current row to read a
        // value from.
        if (!rs.EOF() && rs.Fields().Contains(column)) {
            const vb::Variant v = rs[column].Value();
            result = v.isNull() ? vb::Variant(QString()) : v;
        }
    } catch (const vb::VbError &) {
        // A column that cannot be read leaves the result empty, as a missing one does.
    }
    // Only an empty Variant or an empty text counts as empty; a stored 0 or False is a real value.
    // With a default of 5, a Null column becomes an empty text and then 5, while a stored 0 stays
    // 0.
    const bool emptyResult = result.isEmpty() || (result.holds<QString>() && result.get<QString>().isEmpty());
    if (!def.isEmpty() && emptyResult)
        result = def;
    // An error on closing is dropped so that it cannot cost the caller the value already read.
    try {
        rs.Close();
    } catch (const vb::VbError &) {
    }
    return result;
}

} // namespace common
