/*
 * Opens a company file into state shared by the whole process, and closes it again. The connection
 * lives in common::CompanyDb, the registers and dictionaries in State(), the print target in the
 * print session. OpenCompany begins with CloseCompany, so at most one company is open through it.
 * The schema is upgraded before the loaders run, because they read columns by name and an older
 * file may lack some.
 */
#include "domelta/shell/company.h"

#include "common/companydata.h"
#include "common/print/session.h"
#include "common/programstate.h"
#include "common/session.h"
#include "common/settings.h"
#include "domelta/database/schema.h"
#include "domelta/database/upgrade.h"
#include "platform/vb/error.h"
#include "platform/vb/vbfunc.h"
#include <QFileInfo>

namespace domelta {

namespace {

// The workspace the companies are opened in ("Special"), made when start-up did not make it.
dao::Workspace workspace()
{
    // The name is read only as a probe: a VbError here means there is no usable workspace yet, and
    // one is made. Later calls find it and reuse it.
    try {
        (void)common::AppWorkspace.Name();
    } catch (const vb::VbError &) {
        common::AppWorkspace = dao::DBEngine::CreateWorkspace(QStringLiteral("Special"));
    }
    return common::AppWorkspace;
}

QStringList names(dao::Database &db, const QString &table)
{
    // A table name cannot be a query parameter, so it is put into the SQL text as it is. Pass only
    // fixed names, as LoadTresc and LoadOperacja do.
    QStringList out;
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT NAZWA FROM %1 ORDER BY NAZWA").arg(table), dao::dbOpenSnapshot);
    for (; !rs.EOF(); rs.MoveNext())
        out << rs[0].Value().toString();
    return out;
}

} // namespace

QString CompanyFilePath(const QString &nazwaBazy)
{
    // No separator is added to a bare name, so DatabaseFolder has to end with one. "firma.mdb" is
    // looked for in that folder, while "dane/firma.mdb" is used unchanged.
    if (nazwaBazy.contains(u'/') || nazwaBazy.contains(u'\\'))
        return nazwaBazy;
    return common::DatabaseFolder + nazwaBazy;
}

bool CompanyOpen() { return common::CompanyDb.IsOpen(); }

void CloseCompany()
{
    // Works with nothing open too, which OpenCompany relies on when it calls this at its start.
    if (common::CompanyDb.IsOpen())
        common::CompanyDb.Close();
    common::CompanyDb = dao::Database();
    common::ResetCompanySession();
}

std::optional<QString> ReadCompanyName(dao::Database &db)
{
    // A missing row and an empty name stay different: the first gives no value, the second an
    // empty text, and MainCaption shows them differently.
    const common::CompanyData firma = common::ReadCompanyData(db);
    if (!firma.present)
        return std::nullopt;
    return firma.name;
}

void ReadCashRegisterRow(dao::Recordset &rs, CashRegister &r)
{
    // `rs` must stand on a row and carry all six columns read here, which LoadKasy ensures by
    // selecting every column. Null becomes an empty name, a zero balance or counter 1.
    const vb::Variant name = rs["NAZWA"].Value();
    r.nazwa = name.isNull() ? QString() : name.toString();
    r.stan = rs["STAN"].Value().isNull() ? vb::Currency() : rs["STAN"].Value().toCurrency();
    r.nrKp = std::int32_t(rs["NR_KP"].Value().isNull() ? 1 : rs["NR_KP"].Value().toLong());
    r.nrKw = std::int32_t(rs["NR_KW"].Value().isNull() ? 1 : rs["NR_KW"].Value().toLong());
    r.nrRk = std::int32_t(rs["NR_RK"].Value().isNull() ? 1 : rs["NR_RK"].Value().toLong());
    // A counter not above 0 proposes number 1.
    for (std::int32_t *c : {&r.nrKp, &r.nrKw, &r.nrRk})
        *c = std::max<std::int32_t>(*c, 1);
    const vb::Variant d = rs["DATA_BILANSU"].Value();
    r.dataBilansu = d.isNull() ? std::nullopt : std::optional<vb::Date>(d.toDate());
}

void LoadKasy(dao::Database &db)
{
    // One element more than there are registers, so that the ID is the index; element 0 stays
    // unused. The list is built aside and moved in at the end, so a failed read leaves the
    // previous one untouched.
    std::vector<CashRegister> regs(std::size_t(schema::RegisterCount) + 1);
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM KASY ORDER BY ID"), dao::dbOpenSnapshot);
    for (; !rs.EOF(); rs.MoveNext()) {
        const long id = rs["ID"].Value().toLong();
        // Such an ID would index outside the list, so its row is passed over.
        if (id < 1 || id > schema::RegisterCount)
            continue;
        ReadCashRegisterRow(rs, regs[std::size_t(id)]);
    }
    State().CashRegisters = std::move(regs);
}

void LoadTresc(dao::Database &db) { State().TrescList = names(db, QStringLiteral("TRESC")); }
void LoadOperacja(dao::Database &db) { State().OperacjaList = names(db, QStringLiteral("OPERACJA")); }

std::int16_t CompanyPrintTarget()
{
    // The value comes from the selected company's section, so SelectCompanySection has to run
    // before this. A text that CBool cannot convert raises, and then counts as 0.
    const QString v = common::GetCompanySetting(QStringLiteral("drukowac"));
    try {
        return vb::CBool(vb::Variant(v)) ? 1 : 0;
    } catch (const vb::VbError &) {
        return 0;
    }
}

OpenOutcome OpenCompany(const QString &nazwaFirmy, const QString &nazwaBazy)
{
    CloseCompany();
    OpenOutcome out;
    const QString path = CompanyFilePath(nazwaBazy);
    // The previous company is closed by now, so a blank name or a missing file leaves none open. A
    // folder's path is refused as well, since it is no file.
    if (nazwaBazy.trimmed().isEmpty() || !QFileInfo(path).isFile())
        return out;
    try {
        common::CompanyDb = workspace().OpenDatabase(path);
    } catch (const vb::VbError &) {
        common::CompanyDb = dao::Database();
        return out;
    }
    // The order matters: the section is selected before the print target is read from it, and the
    // upgrade precedes every read of the tables.
    try {
        common::SelectCompanySection(nazwaFirmy);
        common::Session().Path = QFileInfo(path).absoluteFilePath();
        UpgradeDb(common::CompanyDb);
        {
            dao::Recordset rs = common::CompanyDb.OpenRecordset(QStringLiteral("tWersja"), dao::dbOpenSnapshot);
            // Only the value 1 switches two per page on; no row, Null or another number means 0.
            State().TwoDocsPerPage = (!rs.EOF() && !rs["DwaNaStr"].Value().isNull() && rs["DwaNaStr"].Value().toLong() == 1) ? 1 : 0;
        }
        common::LoadCompanyData();
        LoadKasy(common::CompanyDb);
        LoadTresc(common::CompanyDb);
        LoadOperacja(common::CompanyDb);
        // Repeated at every opening; once no document has register 0 it changes nothing. Rows with
        // Null are not matched.
        common::CompanyDb.Execute(QStringLiteral("UPDATE KPKW SET NR_KASY = 1 WHERE NR_KASY = 0"), dao::dbFailOnError);
        common::print::Session().WydrukCel = CompanyPrintTarget();
    } catch (const vb::VbError &e) {
        out.error = QStringLiteral("%1 (%2)").arg(e.Description()).arg(e.Number());
        CloseCompany();
        return out;
    }
    out.opened = true;
    return out;
}

QString MainCaption(const std::optional<QString> &companyName)
{
    // For a product P and a company ABC the caption is "P - [ABC]". A company with an empty name
    // still gets its brackets.
    const QString title = common::CurrentProgram().productName;
    if (!companyName)
        return title;
    return title + QStringLiteral(" - [") + *companyName + u']';
}

} // namespace domelta
