#include "common/programstate.h"
#include "platform/vb/app.h"
#include <QDir>

namespace common {

dao::Workspace AppWorkspace;
QString BaseFolder;
QString DatabaseFolder;
dao::Database CompanyDb;

std::int16_t TaxYear = 0;
std::int16_t KsiegaFlag = 0;
std::int16_t VatFlag = 0;
bool KeepsKsiega = false;
bool IsVatPayer = false;
std::int16_t ObrotyFlag = 0;
QString JpkFolder;
std::int16_t FixedPartnerCount = 0;
vb::Date DocumentDate;

vb::Date WorkDate;
std::int16_t NewKsiegaLayout = 0;
std::int16_t SelectedMonth = 0;
bool ReloadingKontrahenci = false;
QString PartnerListCaller;
bool QuarterlyPit = false;
bool SummaryCorrections = false;
QString UserName;
QString ListFont;
QString CompanySection;

std::int32_t KsiegaNextLp = 0;
std::int32_t RyczaltNextLp = 0;
std::int32_t EwidSprzNextLp = 0;
std::int32_t EwidZakNextLp = 0;
std::int32_t BrNextLp = 0;

std::vector<IdName> FixedPartners;
std::vector<IdName> RzakupList;
std::vector<IdName> RsprzedazList;
std::vector<IdName> KontrahenciList;
std::array<QString, 5> VatRates;
std::array<QString, 10> RyczaltRates;
std::vector<std::int32_t> WspolnicyIds;

QString DwNumber;
vb::Date DwDate;
QString DwDescription;
QString DwRemarks;

std::vector<QString> DeclLayout;
std::array<vb::Variant, 78> VatDeclValues;
std::array<vb::Variant, 241> PitDeclValues;
std::vector<vb::Variant> Pit5LDeclValues;

std::int16_t AkcyzaFlag = 0;
std::int16_t ClosedMonth = 0;
std::int16_t ClosedYear = 0;
std::int16_t PurchaseEntryKind = 0;
QString CompanyTown;
std::array<bool, 5> RightsFlags{};
std::int16_t HelpBarShown = 0;

void ResetProgramState()
{
    AppWorkspace = dao::Workspace();
    BaseFolder.clear();
    DatabaseFolder.clear();
    CompanyDb = dao::Database();

    TaxYear = 0;
    KsiegaFlag = 0;
    VatFlag = 0;
    KeepsKsiega = false;
    IsVatPayer = false;
    ObrotyFlag = 0;
    JpkFolder.clear();
    FixedPartnerCount = 0;
    DocumentDate = vb::Date();

    WorkDate = vb::Date();
    NewKsiegaLayout = 0;
    SelectedMonth = 0;
    ReloadingKontrahenci = false;
    PartnerListCaller.clear();
    QuarterlyPit = false;
    SummaryCorrections = false;
    UserName.clear();
    ListFont.clear();
    CompanySection.clear();

    KsiegaNextLp = 0;
    RyczaltNextLp = 0;
    EwidSprzNextLp = 0;
    EwidZakNextLp = 0;
    BrNextLp = 0;

    FixedPartners.clear();
    RzakupList.clear();
    RsprzedazList.clear();
    KontrahenciList.clear();
    VatRates = {};
    RyczaltRates = {};
    WspolnicyIds.clear();

    DwNumber.clear();
    DwDate = vb::Date();
    DwDescription.clear();
    DwRemarks.clear();

    DeclLayout.clear();
    VatDeclValues = {};
    PitDeclValues = {};
    Pit5LDeclValues.clear();

    AkcyzaFlag = 0;
    ClosedMonth = 0;
    ClosedYear = 0;
    PurchaseEntryKind = 0;
    CompanyTown.clear();
    RightsFlags = {};
    HelpBarShown = 0;
}

void InitProgramFolders()
{
    // The data folder, not the program's own folder cut by the length of a name: the program
    // may be installed anywhere, and LIDRANO_HOME moves all data together.
    BaseFolder = QDir::cleanPath(vb::App::DataHome()) + u'/';
    DatabaseFolder = BaseFolder + QStringLiteral("bazy/");
    QDir().mkpath(DatabaseFolder);
}

} // namespace common
