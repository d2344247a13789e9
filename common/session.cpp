#include "common/session.h"
#include "common/closedperiod.h"
#include "common/companydata.h"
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

} // namespace

void ReadNoting(QStringList &problems, const QString &what, const std::function<void()> &read)
{
    try {
        read();
    } catch (...) {
        problems << what + QStringLiteral(": ") + describe(std::current_exception());
    }
}

QStringList LoadCompanySession(const Progress &progress)
{
    QStringList problems;
    ReadNoting(problems, QStringLiteral("dane firmy"), [] {
        LoadCompanyData();
        // The company is known by its name and town: a row without their columns is a changed file.
        for (const char *column : {"NAZWA", "MIASTO"})
            if (Company().present && !Company().HasColumn(QString::fromLatin1(column)))
                vb::raise(dao::err::ItemNotFound,
                          QStringLiteral("Item not found in this collection: field '%1'.").arg(QString::fromLatin1(column)));
    });
    // Every save reads the closed period afresh; a setting it could not read is named now.
    ReadNoting(problems, QStringLiteral("zamknięty okres"), [] { ReadClosedPeriod(); });
    ReportProgress(progress, QString(), 100);
    return problems;
}

} // namespace common
