#include "common/session.h"
#include "common/closedperiod.h"
#include "common/companydata.h"
#include "common/errortexts.h"
#include "common/dbhelpers.h"
#include "common/dictionaries.h"
#include "common/numbering.h"
#include "common/programstate.h"
#include "common/settings.h"
#include "common/yeartables.h"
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

void ResetCompanySession()
{
    Session() = CompanySession();
    ResetCompanyData();
}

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

// Runs one reading; a failure is noted under the name of what could not be read.
void read(QStringList &problems, const QString &what, const std::function<void()> &f)
{
    try {
        f();
    } catch (...) {
        problems << what + QStringLiteral(": ") + describe(std::current_exception());
    }
}

std::int16_t settingNumber(const char *key)
{
    return vb::CInt(vb::Variant(GetCompanySetting(QString::fromLatin1(key))));
}

void readParameters(CompanySession &s, QStringList &problems)
{
    dao::Recordset rs = CompanyDb.OpenRecordset(QStringLiteral("tParametry"), dao::dbOpenTable, dao::dbReadOnly);
    if (rs.EOF()) {
        rs.Close();
        problems << QStringLiteral("parametry firmy: tabela tParametry jest pusta");
        return;
    }
    auto flag = [&](const char *column, std::int16_t &target) {
        read(problems, QStringLiteral("parametr %1").arg(QString::fromLatin1(column)),
             [&] { target = vb::CInt(vb::Nz(rs[column].Value(), 0)); });
    };
    flag("OBROTY", s.ObrotyFlag);
    flag("AKCYZA", s.AkcyzaFlag);
    flag("KSIEGA", s.KsiegaFlag);
    flag("VAT", s.VatFlag);
    read(problems, QStringLiteral("katalog plików JPK"),
         [&] { s.JpkFolder = ResolveDataPath(NullToEmpty(rs["KatalogJPK"].Value())); });
    read(problems, QStringLiteral("baza firmy w programie Vostira"),
         [&] { s.VostiraDatabase = ResolveDataPath(NullToEmpty(rs["Baza_Vostira"].Value())); });
    read(problems, QStringLiteral("baza firmy w programie Domelta"),
         [&] { s.DomeltaDatabase = ResolveDataPath(NullToEmpty(rs["Baza_Domelta"].Value())); });
    rs.Close();
}

// One settings row per company: it is added only when the table has none or the row is not
// marked as set up; a row marked 0 is marked, keeping the values the program reads from it.
void markSettingsRow(const CompanySession &s)
{
    dao::Recordset rs = CompanyDb.OpenRecordset(QStringLiteral("USTAWIENIA"), dao::dbOpenTable, s.ReadOnly ? dao::dbReadOnly : 0);
    const bool empty = rs.EOF();
    const vb::Variant first = empty ? vb::Variant(vb::Null) : rs["FIRSTLOAD"].Value();
    if (s.ReadOnly) {
        rs.Close();
        return;
    }
    if (empty) {
        rs.Close();
        CompanyDb.Execute(QStringLiteral("INSERT INTO ustawienia (ubruttowienie_z,cala_sprzedaz,druk_zer,obroty,firstload) "
                                         "VALUES (1,0,1,1,1);"),
                          dao::dbFailOnError);
        return;
    }
    if (!first.isNull() && vb::CInt(first) == 0) {
        rs.Edit();
        rs["FIRSTLOAD"] = vb::Variant(std::int16_t(1));
        rs.Update();
    }
    rs.Close();
}

} // namespace

QStringList LoadCompanySession(const Progress &progress)
{
    CompanySession &s = Session();
    QStringList problems;
    ReportProgress(progress, QStringLiteral("Ładuję dodatki - dokumenty"), 0);
    read(problems, QStringLiteral("parametry firmy"), [&] { readParameters(s, problems); });
    read(problems, QStringLiteral("ustawienia firmy"), [&] { markSettingsRow(s); });
    read(problems, QStringLiteral("dane firmy"), [] {
        LoadCompanyData();
        // The company is known by its name and town: a row without their columns is a changed file.
        for (const char *column : {"NAZWA", "MIASTO"})
            if (Company().present && !Company().HasColumn(QString::fromLatin1(column)))
                vb::raise(dao::err::ItemNotFound,
                          QStringLiteral("Item not found in this collection: field '%1'.").arg(QString::fromLatin1(column)));
    });
    s.KeepsKsiega = s.KsiegaFlag != 0;
    s.IsVatPayer = s.VatFlag != 0;
    // Every save reads the closed period afresh; a setting it could not read is named now.
    read(problems, QStringLiteral("zamknięty okres"), [] { ReadClosedPeriod(); });
    read(problems, QStringLiteral("liczba stałych kontrahentów"),
         [&] { s.FixedPartnerCount = settingNumber("StaliKontrahenciIle"); });
    s.DocumentDate = vb::Today();
    read(problems, QStringLiteral("stawki VAT roku %1").arg(s.TaxYear), [] { LoadVatRates(); });
    read(problems, QStringLiteral("stawki ryczałtu roku %1").arg(s.TaxYear), [] { LoadRyczaltRates(); });
    ReportProgress(progress, QStringLiteral("Ładuję dodatki - kontrahenci stali"), 20);
    read(problems, QStringLiteral("stali kontrahenci"), [] { LoadStaliKontrahenci(); });
    ReportProgress(progress, QStringLiteral("Ładuję dodatki - rodzaje zakupów"), 40);
    read(problems, QStringLiteral("rodzaje zakupów"), [] { LoadRzakup(); });
    ReportProgress(progress, QStringLiteral("Ładuję dodatki - rodzaje sprzedaży"), 60);
    read(problems, QStringLiteral("rodzaje sprzedaży"), [] { LoadRsprzedaz(); });
    ReportProgress(progress, QStringLiteral("Ładuję dodatki - dane pom."), 80);
    read(problems, QStringLiteral("numer następnego wpisu Księgi"), [] { LoadKsiegaNextLp(); });
    read(problems, QStringLiteral("numer następnego wpisu Ryczałtu"), [] { LoadRyczaltNextLp(); });
    read(problems, QStringLiteral("numer następnego wpisu Ewidencji Sprzedaży VAT"), [] { LoadEwidSprzNextLp(); });
    read(problems, QStringLiteral("numer następnego wpisu Ewidencji Zakupów VAT"), [] { LoadEwidZakNextLp(); });
    read(problems, QStringLiteral("numer następnego wpisu sprzedaży bezrachunkowej"), [] { LoadBrNextLp(); });
    ReportProgress(progress, QString(), 100);
    return problems;
}

} // namespace common
