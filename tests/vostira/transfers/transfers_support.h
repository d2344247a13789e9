#pragma once
// Shared by the tests of the transfer documents: an open company whose FIRMA row holds three
// accounts (1000,00 on slot 1, 500,00 on slot 2, a Null balance on slot 3), loaded.
#include "vostira/shell/shell_support.h"
#include "vostira/transfers/przelew.h"

namespace vostiratest {

inline constexpr const char *Nrb1 = "60102010260000042270201111";
inline constexpr const char *Nrb2 = "27 1140 2004 0000 3002 4535 5266";

class Transfers : public Vostira {
protected:
    void SetUp() override
    {
        Vostira::SetUp();
        open();
        db().Execute(QStringLiteral("INSERT INTO FIRMA (NAZWA, BANK_NAZWA1, BANK_KONTO1, STAN_KONTA1, BANK_NAZWA2, "
                                    "BANK_KONTO2, STAN_KONTA2, BANK_NAZWA3, BANK_KONTO3, STAN_KONTA3) VALUES ('Firma', "
                                    "'PKO', '11 1111', 1000, 'mBank', '22 2222', 500, 'ING', '33 3333', Null)"),
                     dao::dbFailOnError);
        vostira::LoadBankAccounts(db());
    }

    // A kind-1 document of the amount (ten-thousandths) from the slot, dated 5 March 2024.
    static vostira::TransferValue transfer(int slot, std::int64_t raw, const char *name = "Dostawca Sp. z o.o.")
    {
        vostira::TransferValue t;
        t.rodzaj = 1;
        t.bankNr = std::int16_t(slot);
        t.bankFirmy = vostira::State().Accounts[std::size_t(slot)].bank;
        t.kontoFirmy = vostira::State().Accounts[std::size_t(slot)].konto;
        t.klientNazwa = QString::fromUtf8(name);
        t.klientMiasto = QStringLiteral("Kraków");
        t.klientBank = QStringLiteral("Bank Pekao");
        t.klientKonto = QString::fromLatin1(Nrb1);
        t.zaDokument = QStringLiteral("FV 12/2024");
        t.wartosc = vb::Currency::fromRaw(raw);
        t.dataDokumentu = vb::Date::fromYMD(2024, 3, 5);
        return t;
    }

    static vb::Date today() { return vb::Date::fromYMD(2024, 3, 15); }

    // The stored balance of the slot (Null as -1 raw, to tell it from 0).
    std::int64_t stored(int slot)
    {
        const vb::Variant v = value(QStringLiteral("SELECT STAN_KONTA%1 FROM FIRMA").arg(slot));
        return v.isNull() ? -1 : v.toCurrency().raw();
    }
    static std::int64_t loaded(int slot) { return vostira::State().Accounts[std::size_t(slot)].stan.raw(); }
};

} // namespace vostiratest
