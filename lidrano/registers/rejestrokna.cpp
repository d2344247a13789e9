#include "lidrano/registers/rejestrokna.h"
#include "common/formhelpers.h"
#include "lidrano/printouts/wydruki.h"
#include "lidrano/registers/frmewidprzegladanie.h"
#include "lidrano/shell/okna.h"

namespace lidrano {

namespace {

struct Doors {
    LedgerPosterFactory ledger;
    KorektaOpener korekta;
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
            frmEwidPrzegladanie::Instance().Przeladuj();
    });
}

void SetLedgerPosterFactory(LedgerPosterFactory factory) { doors().ledger = std::move(factory); }

std::unique_ptr<LedgerPoster> MakeLedgerPoster(dao::Database db, const QString &table)
{
    return doors().ledger ? doors().ledger(std::move(db), table) : nullptr;
}

void SetKorektaOpener(KorektaOpener opener) { doors().korekta = std::move(opener); }

bool OpenKorekta(Rejestr rejestr, std::int32_t id)
{
    if (!doors().korekta) {
        ShowNotAvailable(rejestr == Rejestr::Zakupy ? QStringLiteral("Korekta zakupu") : QStringLiteral("Korekta sprzedaży"));
        return false;
    }
    doors().korekta(rejestr, id);
    return true;
}

} // namespace lidrano
