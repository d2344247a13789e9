#include "lidrano/registers/registerwindows.h"
#include "common/formhelpers.h"
#include "lidrano/registers/frmewidprzegladanie.h"
#include "lidrano/shell/okna.h"

namespace lidrano {

namespace {

struct Doors {
    LedgerPosterFactory ledger;
    CorrectionOpener correction;
};

Doors &doors()
{
    static Doors d;
    return d;
}

} // namespace

void RegisterRegisterWindows()
{
    RegisterWindow(QStringLiteral("frmEwidPrzegladanie"), [](int) { common::ShowOrActivate(frmEwidPrzegladanie::Instance()); });
    OnCompanyOpened(QStringLiteral("registers"), [] {
        if (frmEwidPrzegladanie::IsLoadedNow())
            frmEwidPrzegladanie::Instance().ReloadForCompany();
    });
}

void SetLedgerPosterFactory(LedgerPosterFactory factory) { doors().ledger = std::move(factory); }

std::unique_ptr<LedgerPoster> MakeLedgerPoster(dao::Database db, const QString &table)
{
    return doors().ledger ? doors().ledger(std::move(db), table) : nullptr;
}

void SetCorrectionOpener(CorrectionOpener opener) { doors().correction = std::move(opener); }

bool OpenCorrection(VatRegister reg, std::int32_t id)
{
    if (!doors().correction) {
        ShowNotAvailable(reg == VatRegister::Purchases ? QStringLiteral("Korekta zakupu") : QStringLiteral("Korekta sprzedaży"));
        return false;
    }
    doors().correction(reg, id);
    return true;
}

} // namespace lidrano
