#include "lidrano/registers/registerwindows.h"
#include "common/formhelpers.h"
#include "lidrano/printouts/wydruki.h"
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
    printouts::SetEwidencjaObroty([] {
        printouts::WyborObrotow w;
        if (frmEwidPrzegladanie::IsLoadedNow()) {
            const forms::ComboBox &list = *frmEwidPrzegladanie::Instance().lstobroty;
            if (list.ListIndex() >= 0) {
                w.text = list.Text();
                w.listIndex = list.ListIndex();
            }
        }
        return w;
    });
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
