// The import of purchase documents: the nine rate sloty in the register's columns, the ledger
// row of a KPiR company linked with the net amount, each document once.
#include "lidrano/exchange/importzakupy.h"
#include "lidrano/registers/zakupzapis.h"
#include "lidrano/registers/registers_support.h"
#include "platform/dao/jetfile.h"
#include <QTemporaryDir>

using lidrano::DokumentZakupu;
using lidrano::OkresImportu;
using regtest::Cur;
using regtest::D;

namespace {

class ImportZakupow : public regtest::Registers {
protected:
    QTemporaryDir dir;

    QString Baza()
    {
        const QString path = dir.filePath(QStringLiteral("magazyn.mdb"));
        dao::Database src = dao::DBEngine::Workspaces(0).CreateDatabase(path);
        QStringList sloty;
        for (int s = 1; s <= 6; ++s)
            sloty << QStringLiteral("netto%1 CURRENCY, vat%1 TEXT(5), vat%1_w CURRENCY").arg(s);
        for (const char *r : {"23", "8", "5"})
            sloty << QStringLiteral("netto_%1 CURRENCY, vat_%1 CURRENCY").arg(QLatin1String(r));
        src.Execute(QStringLiteral("CREATE TABLE dokumenty_zakupu (data_dokumentu DATETIME, data_transakcji DATETIME, "
                                   "NR_DOKUMENTU_DOSTAWCY TEXT(30), klient_nazwa TEXT(100), klient_nazwa1 TEXT(100), "
                                   "klient_ulica TEXT(60), klient_kod TEXT(10), klient_miasto TEXT(40), klient_nip2 TEXT(20), "
                                   "wartosc_netto CURRENCY, wartosc_vat CURRENCY, wartosc_brutto CURRENCY, %1)")
                        .arg(sloty.join(u',')));
        const auto add = [&](const char *nr, vb::Date d, const char *netto, const char *vat, const char *rate1, const char *n23, const char *v23) {
            src.Execute(QStringLiteral("INSERT INTO dokumenty_zakupu (data_dokumentu, data_transakcji, NR_DOKUMENTU_DOSTAWCY, "
                                       "klient_nazwa, klient_nip2, wartosc_netto, wartosc_vat, wartosc_brutto, netto1, vat1, "
                                       "vat1_w, netto_23, vat_23) VALUES (?, ?, ?, 'Dostawca', '111', ?, ?, ?, ?, ?, ?, ?, ?)"),
                        dao::dbFailOnError,
                        {d, d, QString::fromLatin1(nr), Cur(netto), Cur(vat), Cur(netto) + Cur(vat), *rate1 ? Cur(netto) : Cur("0"), QString::fromLatin1(rate1),
                         *rate1 ? Cur(vat) : Cur("0"), Cur(n23), Cur(v23)});
        };
        add("FZ 1", D(2023, 4, 3), "100", "22", "22", "0", "0");
        add("FZ 2", D(2023, 4, 4), "100", "23", "", "100", "23");
        src.Close();
        return path;
    }
    // The April documents of the source.
    std::vector<DokumentZakupu> Kwiecien()
    {
        dao::Database src = dao::OpenSourceDatabase(Baza());
        auto docs = lidrano::CzytajZakupy(src, {OkresImportu::Miesiac, 2023, 4, {}, {}}, 2023);
        src.Close();
        return docs;
    }
};

TEST_F(ImportZakupow, BooksTheRegisterAndTheLedgerOnce)
{
    const auto docs = Kwiecien();
    ASSERT_EQ(docs.size(), 2u);
    lidrano::KsiegaPoster ks(ctx);
    const lidrano::ImportWynik w = lidrano::ImportujZakupy(docs, {}, ctx, ks);
    ASSERT_TRUE(w.blad.isEmpty()) << w.blad.toStdString();
    EXPECT_EQ(w.zaksiegowane, 2);
    struct Case {
        const char *table, *column, *nr;
        vb::Variant value;
    };
    const Case cases[] = {
        {"EWIDZAK_VAT23", "NETTO1", "FZ 1", Cur("100")},            // the year's first rate, 22 %
        {"EWIDZAK_VAT23", "Netto_23", "FZ 2", Cur("100")},          // the 23 % slot
        {"EWIDZAK_VAT23", "KWOTA_W_KSIEDZE", "FZ 2", Cur("100")},   // the net amount the ledger took
        {"KSIEGA23", "ZAKUP_TOWAROW", "FZ 2", Cur("100")},
        {"KSIEGA23", "SKAD_ZAPIS", "FZ 2", vb::Variant(std::int16_t(1))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.table) + " " + c.column + " " + c.nr);
        EXPECT_EQ(Scalar(QStringLiteral("SELECT %1 FROM %2 WHERE NR_DOWODU = ?").arg(QLatin1String(c.column), QLatin1String(c.table)),
                         {QString::fromLatin1(c.nr)}),
                  c.value);
    }
    EXPECT_EQ(*ctx.ewidZakNextLp, 3);
    const lidrano::ImportWynik again = lidrano::ImportujZakupy(docs, {}, ctx, ks);
    EXPECT_EQ(again.zaksiegowane, 0);
    EXPECT_EQ(again.pominiete.size(), 2);
    EXPECT_EQ(Count(QStringLiteral("EWIDZAK_VAT23")), 2);
}

// The register row names the amount its ledger row holds: a correction opened from it proposes
// that amount and, saved unchanged, leaves the ledger's cost as it was (the document's gross
// amount there would put its VAT into the costs).
TEST_F(ImportZakupow, ACorrectionOfAnImportedPurchaseKeepsTheLedgersCost)
{
    const auto docs = Kwiecien();
    lidrano::KsiegaPoster ks(ctx);
    ASSERT_TRUE(lidrano::ImportujZakupy(docs, {}, ctx, ks).blad.isEmpty());
    const std::int32_t lp = vb::CLng(Scalar(QStringLiteral("SELECT LP FROM EWIDZAK_VAT23 WHERE NR_DOWODU = 'FZ 2'")));
    lidrano::ZakupWpis base;
    base.grid.stawka4 = QStringLiteral("3");
    base.stawka4s = QStringLiteral("3");
    std::optional<lidrano::ZakupWpis> w = lidrano::PokazZakup(lp, base, ctx, ks);
    ASSERT_TRUE(w.has_value());
    EXPECT_EQ(w->kwotaDoKsiegi, Cur("100"));
    const lidrano::SaveOutcome saved = lidrano::ZapiszZakup(*w, lidrano::EntryMode::Correction, ctx, ks, dialog);
    ASSERT_EQ(saved.status, lidrano::SaveStatus::Saved) << dialog.shown.join(u'|').toStdString();
    // The cost is the net amount, in whichever column the purchase's position gives it.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT ZAKUP_TOWAROW + KOSZTY_UBOCZNE + REPREZENTACJA + WYNAGRODZENIA + POZOSTALE_WYDATKI "
                                    "FROM KSIEGA23 WHERE NR_DOWODU = 'FZ 2'")),
              vb::Variant(Cur("100")));
    EXPECT_EQ(Count(QStringLiteral("KSIEGA23")), 2);
}

// "Zapis tylko do ewidencji VAT" ticked: the register rows alone, the ledger untouched.
TEST_F(ImportZakupow, OnlyTheRegisterWhenTheUserAsksForIt)
{
    const auto docs = Kwiecien();
    lidrano::KsiegaPoster ks(ctx);
    const lidrano::ImportWynik w = lidrano::ImportujZakupy(docs, {true, {}}, ctx, ks);
    ASSERT_TRUE(w.blad.isEmpty()) << w.blad.toStdString();
    EXPECT_EQ(w.zaksiegowane, 2);
    EXPECT_EQ(Count(QStringLiteral("EWIDZAK_VAT23")), 2);
    EXPECT_EQ(Count(QStringLiteral("KSIEGA23")), 0);
    EXPECT_EQ(vb::CLng(Scalar(QStringLiteral("SELECT Max(ID_W_KSIEDZE) FROM EWIDZAK_VAT23"))), 0);
    EXPECT_EQ(*ctx.ksiegaNextLp, 1);
}

TEST_F(ImportZakupow, RateSlotsAddUpAndUnknownRatesAreRefused)
{
    struct Case {
        const char *name;
        std::vector<std::tuple<int, const char *, const char *, const char *>> sloty;   // slot, rate, net, tax
        std::vector<std::pair<vb::Currency lidrano::ZakupRow::*, const char *>> kolumny;
        const char *problem;
    };
    using R = lidrano::ZakupRow;
    const Case cases[] = {
        {"23 % in a numbered slot and in its own", {{0, "23", "100", "23"}, {6, "23", "50", "11.5"}},
         {{&R::netto23, "150"}, {&R::vat23, "34.5"}, {&R::brutto23, "184.5"}}, ""},
        {"0 % and exempt", {{0, "0", "10", "0"}, {1, "zw", "20", "0"}}, {{&R::netto0, "10"}, {&R::nettoZw, "20"}}, ""},
        {"an unknown rate", {{0, "17,5", "10", "1.75"}}, {}, "\"17,5\""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DokumentZakupu d;
        d.data = D(2023, 4, 1);
        for (const auto &[slot, rate, net, tax] : c.sloty)
            d.stawki[size_t(slot)] = {QString::fromUtf8(rate), Cur(net), Cur(tax)};
        QString problem;
        const auto row = lidrano::WierszRejestruZakupu(d, ctx, &problem);
        if (*c.problem) {
            EXPECT_FALSE(row.has_value());
            EXPECT_TRUE(problem.contains(QString::fromUtf8(c.problem))) << problem.toStdString();
            continue;
        }
        ASSERT_TRUE(row.has_value()) << problem.toStdString();
        for (const auto &[m, v] : c.kolumny)
            EXPECT_EQ((*row).*m, Cur(v));
    }
}

} // namespace
