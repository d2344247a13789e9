#include "common/session.h"
#include "common/errortexts.h"
#include "common/dbhelpers.h"
#include "common/programstate.h"
#include "common/settings.h"
#include "platform/vb/error.h"
#include "platform/vb/vbfunc.h"
#include <exception>
#include <functional>

namespace common {

CompanySession &Session()
{
    static CompanySession s;
    return s;
}

void ResetCompanySession() { Session() = CompanySession(); }

std::int16_t ReadWorkingYear()
{
    std::int16_t year = 0;
    try {
        year = vb::CInt(vb::Variant(GetCompanySetting(QStringLiteral("RokPodatkowy"))));
    } catch (const vb::VbError &) {
        // a setting that is no number counts as missing
    }
    return year == 0 ? std::int16_t(2022) : year;
}

namespace {

QString describe(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const vb::VbError &e) {
        // What is wrong with the file, in the user's words; the engine's own for whoever helps.
        qWarning("Error %d: %s", e.Number(), qPrintable(e.Description()));
        if (const QString fault = FileFault(e.Number(), e.Description()); !fault.isEmpty())
            return fault;
        return PolishErrorText(e.Number(), e.Description());
    } catch (const std::exception &e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("nieznany błąd");
    }
}

std::int16_t settingNumber(const char *key)
{
    return vb::CInt(vb::Variant(GetCompanySetting(QString::fromLatin1(key))));
}

} // namespace

void ReadNoting(QStringList &problems, const QString &what, const std::function<void()> &read)
{
    try {
        read();
    } catch (...) {
        problems << what + QStringLiteral(": ") + describe(std::current_exception());
    }
}

void LoadCompanyName()
{
    CompanySession &s = Session();
    dao::Recordset rs = CompanyDb.OpenRecordset(QStringLiteral("firma"), dao::dbOpenTable, dao::dbReadOnly);
    s.CompanyName = rs.EOF() ? QString() : NullToEmpty(rs["Nazwa"].Value());
    s.CompanyTown = rs.EOF() ? QString() : NullToEmpty(rs["MIASTO"].Value());
    rs.Close();
}

QStringList LoadCompanySession(const Progress &progress)
{
    CompanySession &s = Session();
    QStringList problems;
    ReadNoting(problems, QStringLiteral("dane firmy"), [] { LoadCompanyName(); });
    ReadNoting(problems, QStringLiteral("zamknięty miesiąc"), [&] {
        s.ClosedMonth = settingNumber("ZamknietyMiesiac");
        if (s.ClosedMonth == 0)
            s.ClosedMonth = 12;
    });
    ReadNoting(problems, QStringLiteral("zamknięty rok"), [&] {
        s.ClosedYear = settingNumber("ZamknietyRok");
        if (s.ClosedYear == 0)
            s.ClosedYear = 1999;
    });
    ReportProgress(progress, QString(), 100);
    return problems;
}

} // namespace common
