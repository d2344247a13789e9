#include "vostira/server/formularzprzelewu.h"
#include "common/formhelpers.h"

namespace vostira {

void DrukujPrzelewPodatkowy(PlotnoPrzelewu &p, const WystawianyPrzelew &w, const UstawieniaBlankietu &u, std::int32_t x,
                            std::int32_t y, int kopia)
{
    FormInput in;
    TransferPrintData &d = in.data;
    d.RecipientName = w.odbiorcaNazwa;
    d.RecipientCity = w.odbiorcaMiasto;
    d.RecipientStreet = w.odbiorcaUlica;
    d.RecipientAccount = w.odbiorcaKonto;
    d.PayerName = w.platnikNazwa;
    d.PayerCity = w.platnikMiasto;
    d.PayerStreet = w.platnikUlica;
    d.PayerAccount = w.platnikKonto;
    d.TransferTitle = w.tytul;
    d.TransferAmount = w.kwota;
    d.TransferDate = common::FormatDate(w.dataDokumentu);
    in.grey = u.szary != 0;
    in.printDate = u.data == 1;
    LandscapeOptions o;
    o.accounts = AccountRule::CheckDigitsSplit;
    o.blackLines = true;
    if (!u.czcionka.isEmpty())
        o.face = u.czcionka;
    DrawLandscapeTransferForm(p, in, x, y, QString(), false, kopia, o);
}

void DrukujCzteryKopie(PlotnoPrzelewu &p, const WystawianyPrzelew &w, const UstawieniaBlankietu &u)
{
    const struct {
        std::int32_t x, y;
    } miejsca[] = {{0, 0}, {0, 5557}, {7598, 0}, {7598, 5557}};
    for (int k = 0; k < 4; ++k)
        DrukujPrzelewPodatkowy(p, w, u, miejsca[k].x, miejsca[k].y, k + 1);
}

} // namespace vostira
