#include "vostira/shell/company.h"

#include "common/companydata.h"
#include "common/print/session.h"
#include "common/programstate.h"
#include "common/session.h"
#include "common/settings.h"
#include "platform/vb/error.h"
#include "platform/vb/vbfunc.h"
#include "vostira/database/upgrade.h"
#include "vostira/shell/firma.h"
#include <QDir>
#include <QFileInfo>

namespace vostira {

namespace {

// A value of the first row, or nothing for a missing row or a Null.
std::optional<vb::Variant> firstRowValue(dao::Recordset &rs, const QString &column)
{
    if (rs.EOF() || !rs.Fields().Contains(column))
        return std::nullopt;
    vb::Variant v = rs[column].Value();
    if (v.isNull())
        return std::nullopt;
    return v;
}

std::int16_t flag(dao::Recordset &rs, const char *column, std::int16_t keep)
{
    const auto v = firstRowValue(rs, QString::fromLatin1(column));
    return v ? std::int16_t(v->toBool() ? 1 : 0) : keep;
}

// The workspace the companies are opened in ("Special"), made when start-up did not make it.
dao::Workspace workspace()
{
    try {
        (void)common::AppWorkspace.Name();
    } catch (const vb::VbError &) {
        common::AppWorkspace = dao::DBEngine::CreateWorkspace(QStringLiteral("Special"));
    }
    return common::AppWorkspace;
}

} // namespace

QString CompanyFilePath(const QString &nazwaBazy)
{
    if (nazwaBazy.contains(u'/') || nazwaBazy.contains(u'\\'))
        return nazwaBazy;
    return common::DatabaseFolder + nazwaBazy;
}

bool CompanyOpen() { return common::CompanyDb.IsOpen(); }

void CloseCompany()
{
    if (common::CompanyDb.IsOpen())
        common::CompanyDb.Close();
    common::CompanyDb = dao::Database();
    common::ResetCompanySession();
}

std::optional<QString> ReadCompanyName(dao::Database &db)
{
    const common::CompanyData firma = common::ReadCompanyData(db);
    if (!firma.present)
        return std::nullopt;
    return firma.name;
}

void LoadBankAccounts(dao::Database &db)
{
    // Every slot starts empty, so that no account of the company open before survives.
    for (BankAccount &a : State().Accounts)
        a = BankAccount{};
    const std::optional<FirmaRow> firma = ReadFirma(db);
    if (!firma)
        return;
    for (int n = 1; n <= 40; ++n) {
        BankAccount &a = State().Accounts[std::size_t(n)];
        const AccountSlotValue &stored = firma->accounts[std::size_t(n)];
        a.bank = stored.bank;
        a.konto = stored.konto;
        a.stan = stored.stan;
    }
}

void LoadPrintSettings(dao::Database &db)
{
    PrintFlags &f = State().Flags;
    {
        dao::Recordset rs = db.OpenRecordset(QStringLiteral("Ustawienia"), dao::dbOpenSnapshot);
        if (!rs.EOF()) {
            f.PrintDateFlag = flag(rs, "Data", f.PrintDateFlag);
            f.InsertPrintFlag = flag(rs, "Wstawiany", f.InsertPrintFlag);
            f.NewLayoutsFlag = flag(rs, "Nowe", f.NewLayoutsFlag);
            f.FourPartsFlag = flag(rs, "CzteryOdcinki", f.FourPartsFlag);
            f.FourPerPageFlag = flag(rs, "CzteryNaStronie", f.FourPerPageFlag);
            f.GreyPrintFlag = flag(rs, "Szary", f.GreyPrintFlag);
            const auto e = firstRowValue(rs, QStringLiteral("Eliksir"));
            f.EliksirFlag = (e && e->toLong() != 0) ? 1 : 0;
        }
    }
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("Ustawienia2"), dao::dbOpenSnapshot);
    if (!rs.EOF()) {
        auto &m = common::print::Session().MarginesDruku;
        if (const auto v = firstRowValue(rs, QStringLiteral("MargLewy")))
            m[0] = std::int32_t(v->toLong());
        if (const auto v = firstRowValue(rs, QStringLiteral("MargPrawy")))
            m[1] = std::int32_t(v->toLong());
    }
}

std::int16_t CompanyPrintTarget()
{
    const QString v = common::GetCompanySetting(QStringLiteral("drukowac"));
    try {
        return vb::CBool(vb::Variant(v)) ? 1 : 0;
    } catch (const vb::VbError &) {
        return 1;   // a value that is no Boolean counts as not False, as the comparison with True did
    }
}

OpenOutcome OpenCompany(const QString &nazwaFirmy, const QString &nazwaBazy)
{
    CloseCompany();
    OpenOutcome out;
    const QString path = CompanyFilePath(nazwaBazy);
    if (nazwaBazy.trimmed().isEmpty() || !QFileInfo(path).isFile())
        return out;
    try {
        common::CompanyDb = workspace().OpenDatabase(path);
    } catch (const vb::VbError &) {
        common::CompanyDb = dao::Database();
        return out;
    }
    try {
        common::SelectCompanySection(nazwaFirmy);
        common::Session().Path = QFileInfo(path).absoluteFilePath();
        common::WorkDate = vb::Today();
        UpgradeDb(common::CompanyDb);
        LoadBankAccounts(common::CompanyDb);
        common::LoadCompanyData();
        common::print::Session().WydrukCel = CompanyPrintTarget();
        LoadPrintSettings(common::CompanyDb);
    } catch (const vb::VbError &e) {
        out.error = QStringLiteral("%1 (%2)").arg(e.Description()).arg(e.Number());
        CloseCompany();
        return out;
    }
    out.opened = true;
    return out;
}

QString GetDatabaseFolder()
{
    const QString name = common::CompanyDb.IsOpen() ? common::CompanyDb.Name() : common::Session().Path;
    if (name.isEmpty())
        return QString();
    return QDir::toNativeSeparators(QFileInfo(name).absolutePath()) + QDir::separator();
}

QString MainCaption(const std::optional<QString> &companyName)
{
    const QString title = common::CurrentProgram().productName;
    if (!companyName)
        return title;
    return title + QStringLiteral(" - [") + *companyName + u']';
}

} // namespace vostira
