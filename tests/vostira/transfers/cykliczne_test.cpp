// The scheduled payments dictionary: stored whole or not at all, a taken name refused by name.
#include "transfers_support.h"
#include "vostira/transfers/cykliczne.h"
#include "vostira/transfers/zaplaty.h"

namespace {

using vostiratest::Transfers;

vostira::ScheduledPayment czynsz()
{
    vostira::ScheduledPayment p;
    p.nazwa = QStringLiteral("Czynsz");
    p.rodzaj = 1;
    p.miesiace[2] = true;
    p.miesiace[3] = true;
    p.dzienPlatnosci = 10;
    p.dzienAlarmu = 5;
    p.bankFirmy = QStringLiteral("PKO");
    p.kontoFirmy = QStringLiteral("11 1111");
    p.klientNazwa = QStringLiteral("Wynajem Sp. j.");
    p.klientBank = QStringLiteral("Bank Pekao");
    p.klientKonto = QString::fromLatin1(vostiratest::Nrb2);
    p.zaDokument = QStringLiteral("Czynsz za lokal");
    p.wartosc = vb::Currency::fromRaw(12345000);   // 1234,50
    return p;
}

TEST_F(Transfers, ScheduledPaymentStoredReadChangedAndDeleted)
{
    vostira::ScheduledPayment p = czynsz();
    p.wartosc = vb::Currency::fromRaw(12345050);   // 1234,505: kept to two decimals
    vostira::SaveScheduledPayment(db(), p, QString());
    std::optional<vostira::ScheduledPayment> back = vostira::ReadScheduledPayment(db(), QStringLiteral("Czynsz"));
    ASSERT_TRUE(back);
    EXPECT_EQ(12345100, back->wartosc.raw());
    EXPECT_TRUE(back->miesiace[2]);
    EXPECT_FALSE(back->miesiace[0]);
    EXPECT_EQ(10, back->dzienPlatnosci);
    EXPECT_EQ(p.klientKonto, back->klientKonto);

    // A change keeps the month it was issued in; a new name renames it.
    vostira::MarkPaymentIssued(db(), QStringLiteral("Czynsz"), today());
    back->nazwa = QStringLiteral("Czynsz lokalu");
    back->dzienPlatnosci = 12;
    vostira::SaveScheduledPayment(db(), *back, QStringLiteral("Czynsz"));
    EXPECT_EQ(std::vector<QString>{QStringLiteral("Czynsz lokalu")}, vostira::ListScheduledPayments(db()));
    EXPECT_EQ(vostira::IssuedMonthKey(today()), value(QStringLiteral("SELECT LASTWYSTAWM FROM cykliczne")).toLong());
    EXPECT_EQ(12, value(QStringLiteral("SELECT DZIEN_PLATNOSCI FROM cykliczne")).toLong());

    vostira::DeleteScheduledPayment(db(), QStringLiteral("Czynsz lokalu"));
    EXPECT_TRUE(vostira::ListScheduledPayments(db()).empty());
}

TEST_F(Transfers, ScheduledPaymentRefusedWritesNothing)
{
    vostira::SaveScheduledPayment(db(), czynsz(), QString());
    vostira::ScheduledPayment woda = czynsz();
    woda.nazwa = QStringLiteral("Woda");
    vostira::SaveScheduledPayment(db(), woda, QString());
    const QString before = vostiratest::DumpFile(path_);
    struct Case {
        const char *field;
        const char *original;
        std::function<void(vostira::ScheduledPayment &)> change;
        const char *message;   // part of the message
    };
    const Case cases[] = {
        {"NAZWA", "", [](vostira::ScheduledPayment &) {}, "Taka zapłata już istnieje"},
        {"NAZWA", "Woda", [](vostira::ScheduledPayment &) {}, "Taka zapłata już istnieje"},
        {"NAZWA", "", [](vostira::ScheduledPayment &p) { p.nazwa = QStringLiteral(" "); }, "Wypełnij"},
        {"NAZWA", "", [](vostira::ScheduledPayment &p) { p.nazwa = QString(26, u'n'); }, "25"},
        {"DZIEN_ALARMU", "", [](vostira::ScheduledPayment &p) { p.nazwa = QStringLiteral("Nowa"); p.dzienAlarmu = 35; },
         "31 dni"},
        {"DZIEN_PLATNOSCI", "", [](vostira::ScheduledPayment &p) { p.nazwa = QStringLiteral("Nowa"); p.dzienPlatnosci = -1; },
         "31 dni"},
        {"Klient_NIP", "", [](vostira::ScheduledPayment &p) { p.nazwa = QStringLiteral("Nowa"); p.klientNip = QString(14, u'1'); },
         "13"},
        {"RODZAJ", "", [](vostira::ScheduledPayment &p) { p.nazwa = QStringLiteral("Nowa"); p.rodzaj = 5; }, "rodzaj"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        vostira::ScheduledPayment p = czynsz();
        c.change(p);
        try {
            vostira::SaveScheduledPayment(db(), p, QString::fromUtf8(c.original));
            ADD_FAILURE() << "stored";
        } catch (const vostira::TransferRefused &e) {
            EXPECT_EQ(QString::fromLatin1(c.field), e.Field());
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.message))) << e.Message().toStdString();
        }
        EXPECT_EQ(before, vostiratest::DumpFile(path_));
    }
    // The account number is the window's to ask about (common::ConfirmNrb): the save stores the
    // one the user confirmed.
    vostira::ScheduledPayment przekaz = czynsz();
    przekaz.nazwa = QStringLiteral("Przekaz");
    przekaz.klientKonto = QStringLiteral("28 1140 2004 0000 3002 4535 5266");
    vostira::SaveScheduledPayment(db(), przekaz, QString());
    EXPECT_EQ(3u, vostira::ListScheduledPayments(db()).size());
}

} // namespace
