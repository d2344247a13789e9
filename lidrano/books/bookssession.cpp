#include "lidrano/books/bookssession.h"
#include "common/dbhelpers.h"
#include "common/programreset.h"
#include "common/programstate.h"
#include "common/session.h"
#include "common/settings.h"
#include "lidrano/books/companylists.h"
#include "lidrano/books/numbering.h"
#include "platform/registry/registry.h"
#include "platform/vb/vbfunc.h"

namespace lidrano {

// Both go back with the program state too (ResetProgramState), as the company session does.
BooksSession &Books()
{
    static common::KeptUntilReset<BooksSession> s;
    return s.value;
}

void ResetBooksSession() { Books() = BooksSession(); }

std::int16_t NewKsiegaLayout = 0;

namespace {
[[maybe_unused]] const bool newLayoutResets = (common::AddProgramReset([] { NewKsiegaLayout = 0; }), true);
}

void InitCompanySettings(const QString &companyName)
{
    const QString section = common::CompanySectionOf(companyName);
    const QString halvik = QString::fromLatin1(common::SharedApp);
    const int year = vb::Year(vb::Today());
    const std::pair<const char *, QString> values[] = {
        {"FirstLoad", QStringLiteral("False")},
        {"Ksiega", QStringLiteral("True")},
        {"EwidVat", QStringLiteral("True")},
        {"Ryczalt", QStringLiteral("True")},
        {"KsiegaFirstLp", QStringLiteral("1")},
        {"RyczaltFirstLp", QStringLiteral("1")},
        {"EwidSprzFirstLp", QStringLiteral("1")},
        {"EwidZakFirstLp", QStringLiteral("1")},
        {"RokPodatkowy", QString::number(year)},
        {"ZamknietyMiesiac", QStringLiteral("12")},
        {"ZamknietyRok", QString::number(year - 1)},
        {"StaliKontrahenciIle", QStringLiteral("10")},
    };
    for (const auto &[key, value] : values)
        vb::SaveSetting(halvik, section, QString::fromLatin1(key), value);
}

namespace {

std::int16_t booksSettingNumber(const char *key)
{
    return vb::CInt(vb::Variant(common::GetCompanySetting(QString::fromLatin1(key))));
}

void readBooksParameters(BooksSession &s, QStringList &problems)
{
    dao::Recordset rs =
        common::CompanyDb.OpenRecordset(QStringLiteral("tParametry"), dao::dbOpenTable, dao::dbReadOnly);
    if (rs.EOF()) {
        rs.Close();
        problems << QStringLiteral("parametry firmy: tabela tParametry jest pusta");
        return;
    }
    auto flag = [&](const char *column, std::int16_t &target) {
        common::ReadNoting(problems, QStringLiteral("parametr %1").arg(QString::fromLatin1(column)),
                           [&] { target = vb::CInt(vb::Nz(rs[column].Value(), 0)); });
    };
    flag("OBROTY", s.ObrotyFlag);
    flag("AKCYZA", s.AkcyzaFlag);
    flag("KSIEGA", s.KsiegaFlag);
    flag("VAT", s.VatFlag);
    common::ReadNoting(problems, QStringLiteral("katalog plików JPK"), [&] {
        s.JpkFolder = common::ResolveDataPath(common::NullToEmpty(rs["KatalogJPK"].Value()));
    });
    common::ReadNoting(problems, QStringLiteral("baza firmy w programie Vostira"), [&] {
        s.VostiraDatabase = common::ResolveDataPath(common::NullToEmpty(rs["Baza_Vostira"].Value()));
    });
    common::ReadNoting(problems, QStringLiteral("baza firmy w programie Domelta"), [&] {
        s.DomeltaDatabase = common::ResolveDataPath(common::NullToEmpty(rs["Baza_Domelta"].Value()));
    });
    rs.Close();
}

// One settings row per company: it is added only when the table has none or the row is not
// marked as set up; a row marked 0 is marked, keeping the values the program reads from it.
void markBooksSettingsRow(bool readOnly)
{
    dao::Recordset rs = common::CompanyDb.OpenRecordset(QStringLiteral("USTAWIENIA"), dao::dbOpenTable,
                                                        readOnly ? dao::dbReadOnly : 0);
    const bool empty = rs.EOF();
    const vb::Variant first = empty ? vb::Variant(vb::Null) : rs["FIRSTLOAD"].Value();
    if (readOnly) {
        rs.Close();
        return;
    }
    if (empty) {
        rs.Close();
        common::CompanyDb.Execute(QStringLiteral("INSERT INTO ustawienia (ubruttowienie_z,cala_sprzedaz,druk_zer,obroty,firstload) "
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

QStringList LoadBooksSession(const common::Progress &progress)
{
    using common::ReadNoting;
    BooksSession &s = Books();
    const int year = common::Session().TaxYear;
    QStringList problems;
    common::ReportProgress(progress, QStringLiteral("Ładuję dodatki - dokumenty"), 0);
    ReadNoting(problems, QStringLiteral("parametry firmy"), [&] { readBooksParameters(s, problems); });
    ReadNoting(problems, QStringLiteral("ustawienia firmy"), [] { markBooksSettingsRow(common::Session().ReadOnly); });
    s.KeepsKsiega = s.KsiegaFlag != 0;
    s.IsVatPayer = s.VatFlag != 0;
    ReadNoting(problems, QStringLiteral("liczba stałych kontrahentów"),
               [&] { s.FixedPartnerCount = booksSettingNumber("StaliKontrahenciIle"); });
    s.DocumentDate = vb::Today();
    ReadNoting(problems, QStringLiteral("stawki VAT roku %1").arg(year), [] { LoadVatRates(); });
    ReadNoting(problems, QStringLiteral("stawki ryczałtu roku %1").arg(year), [] { LoadRyczaltRates(); });
    common::ReportProgress(progress, QStringLiteral("Ładuję dodatki - kontrahenci stali"), 20);
    ReadNoting(problems, QStringLiteral("stali kontrahenci"), [] { LoadStaliKontrahenci(); });
    common::ReportProgress(progress, QStringLiteral("Ładuję dodatki - rodzaje zakupów"), 40);
    ReadNoting(problems, QStringLiteral("rodzaje zakupów"), [] { LoadRzakup(); });
    common::ReportProgress(progress, QStringLiteral("Ładuję dodatki - rodzaje sprzedaży"), 60);
    ReadNoting(problems, QStringLiteral("rodzaje sprzedaży"), [] { LoadRsprzedaz(); });
    common::ReportProgress(progress, QStringLiteral("Ładuję dodatki - dane pom."), 80);
    ReadNoting(problems, QStringLiteral("numer następnego wpisu Księgi"), [] { LoadKsiegaNextLp(); });
    ReadNoting(problems, QStringLiteral("numer następnego wpisu Ryczałtu"), [] { LoadRyczaltNextLp(); });
    ReadNoting(problems, QStringLiteral("numer następnego wpisu Ewidencji Sprzedaży VAT"), [] { LoadEwidSprzNextLp(); });
    ReadNoting(problems, QStringLiteral("numer następnego wpisu Ewidencji Zakupów VAT"), [] { LoadEwidZakNextLp(); });
    ReadNoting(problems, QStringLiteral("numer następnego wpisu sprzedaży bezrachunkowej"), [] { LoadBrNextLp(); });
    common::ReportProgress(progress, QString(), 100);
    return problems;
}

} // namespace lidrano
