// The import of sales documents from the invoicing program's database: the documents of a
// period, their rate slots in the register's columns, and the booking as a whole or not at all.
#include "lidrano/exchange/importsprzedaz.h"
#include "lidrano/exchange/importwspolne.h"
#include "lidrano/exchange/frmimport_m.h"
#include "platform/forms/dialogs.h"
#include "lidrano/registers/registers_support.h"
#include "platform/dao/jetfile.h"
#include <QTemporaryDir>

using lidrano::DokumentSprzedazy;
using lidrano::OkresImportu;
using regtest::Cur;
using regtest::D;

namespace {

// A ledger whose n-th write fails, as a full disk would.
class FailingLedger final : public lidrano::LedgerPoster {
public:
    FailingLedger(dao::Database db, int failAt) : real_(std::move(db), QStringLiteral("KSIEGA23"), 2023), failAt_(failAt) {}
    void Prepare() override { real_.Prepare(); }
    QString FitProblem(const lidrano::KsiegaRow &row) const override { return real_.FitProblem(row); }
    std::optional<lidrano::KsiegaRow> Find(std::int32_t id) const override { return real_.Find(id); }
    void Lock() override { real_.Lock(); }
    std::int32_t NextLp(std::int32_t counter) const override { return real_.NextLp(counter); }
    std::int32_t Post(lidrano::KsiegaRow &row) override
    {
        if (++posts_ == failAt_)
            vb::raise(dao::err::DiskFull, QStringLiteral("Dysk jest pełny."));
        return real_.Post(row);
    }
    void Replace(std::int32_t id, const lidrano::KsiegaRow &row) override { real_.Replace(id, row); }
    void Remove(std::int32_t id) override { real_.Remove(id); }

private:
    lidrano::KsiegaPoster real_;
    int failAt_;
    int posts_ = 0;
};

struct Zrodlo {
    const char *nr, *rodzaj;
    vb::Date data;
    const char *nazwa, *nip;
    const char *netto, *vat;
    int odwrotne;
    std::vector<std::tuple<const char *, const char *, const char *>> stawki;   // rate, net, tax
};

class ImportSprzedazy : public regtest::Registers {
protected:
    QTemporaryDir dir;

    // The invoicing program's database with the documents, made through our own layer.
    QString Baza(const std::vector<Zrodlo> &docs)
    {
        const QString path = dir.filePath(QStringLiteral("magazyn.mdb"));
        QFile::remove(path);
        dao::Database src = dao::DBEngine::Workspaces(0).CreateDatabase(path);
        src.Execute(QStringLiteral(
            "CREATE TABLE dokumenty_sprzedazy (id COUNTER, data_dokumentu DATETIME, data_transakcji DATETIME, "
            "nr_rozszerzenie TEXT(30), rodzaj TEXT(5), klient_nazwa TEXT(100), klient_nazwa1 TEXT(100), klient_ulica TEXT(60), "
            "klient_kod TEXT(10), klient_miasto TEXT(40), klient_nip2 TEXT(20), wartosc_netto CURRENCY, wartosc_vat CURRENCY, "
            "wartosc_brutto CURRENCY, odwrotne SHORT, netto1 CURRENCY, netto2 CURRENCY, netto3 CURRENCY, netto4 CURRENCY, "
            "netto5 CURRENCY, netto6 CURRENCY, vat1 TEXT(5), vat2 TEXT(5), vat3 TEXT(5), vat4 TEXT(5), vat5 TEXT(5), "
            "vat6 TEXT(5), vat1_w CURRENCY, vat2_w CURRENCY, vat3_w CURRENCY, vat4_w CURRENCY, vat5_w CURRENCY, "
            "vat6_w CURRENCY)"));
        dao::Recordset rs = src.OpenRecordset(QStringLiteral("dokumenty_sprzedazy"), dao::dbOpenDynaset);
        for (const Zrodlo &z : docs) {
            rs.AddNew();
            rs["data_dokumentu"] = z.data;
            rs["data_transakcji"] = z.data;
            rs["nr_rozszerzenie"] = z.nr;
            rs["rodzaj"] = z.rodzaj;
            rs["klient_nazwa"] = QString::fromUtf8(z.nazwa);
            rs["klient_ulica"] = QStringLiteral("Polna 1");
            rs["klient_nip2"] = z.nip;
            rs["wartosc_netto"] = Cur(z.netto);
            rs["wartosc_vat"] = Cur(z.vat);
            rs["wartosc_brutto"] = Cur(z.netto) + Cur(z.vat);
            rs["odwrotne"] = vb::Variant(static_cast<std::int16_t>(z.odwrotne));
            for (int s = 1; s <= 6; ++s) {
                const bool has = s <= static_cast<int>(z.stawki.size());
                const auto &st = has ? z.stawki[size_t(s - 1)] : std::tuple<const char *, const char *, const char *>{"", "0", "0"};
                rs[QStringLiteral("netto%1").arg(s)] = Cur(std::get<1>(st));
                if (has)
                    rs[QStringLiteral("vat%1").arg(s)] = std::get<0>(st);
                rs[QStringLiteral("vat%1_w").arg(s)] = Cur(std::get<2>(st));
            }
            rs.Update();
        }
        rs.Close();
        src.Close();
        return path;
    }

    std::vector<DokumentSprzedazy> Czytaj(const QString &path, OkresImportu okres)
    {
        dao::Database src = dao::OpenSourceDatabase(path);
        auto docs = lidrano::CzytajSprzedaz(src, okres, 2023);
        src.Close();
        return docs;
    }
    static OkresImportu Rok(int rok) { return {OkresImportu::Rok, rok, 0, {}, {}}; }

    lidrano::ImportWynik Importuj(const std::vector<DokumentSprzedazy> &docs, lidrano::LedgerPoster &ks, bool tylkoVat = false)
    {
        return lidrano::ImportujSprzedaz(docs, {tylkoVat, QStringLiteral("12,5 %")}, ctx, ks);
    }
    lidrano::ImportWynik Importuj(const std::vector<DokumentSprzedazy> &docs, bool tylkoVat = false)
    {
        lidrano::KsiegaPoster ks(ctx);
        return Importuj(docs, ks, tylkoVat);
    }
    vb::Variant Pole(const QString &table, const QString &column, const QString &nr)
    {
        return Scalar(QStringLiteral("SELECT %1 FROM %2 WHERE NR_DOWODU = ?").arg(column, table), {nr});
    }
};

const std::vector<Zrodlo> kStyczen = {
    {"FV 1/2023", "FV", D(2023, 1, 10), "Hurtownia Żuraw", "525-000-00-01", "100", "23", 0, {{"23", "100", "23"}}},
    {"FV 2/2023", "FV", D(2023, 1, 31), "O'Brien Sp. z o.o.", "", "150", "31", 0, {{"23", "100", "23"}, {"8", "50", "4"}}},
    {"WZ 3/2023", "WZS", D(2023, 1, 12), "Hurtownia Żuraw", "525-000-00-01", "10", "2.3", 0, {{"23", "10", "2.3"}}},
    {"FP 4/2023", "FPS", D(2023, 1, 13), "Hurtownia Żuraw", "525-000-00-01", "10", "2.3", 0, {{"23", "10", "2.3"}}},
    {"FV 5/2023", "FV", D(2023, 2, 1), "Hurtownia Żuraw", "525-000-00-01", "200", "46", 0, {{"23", "200", "46"}}},
    {"FV 9/2022", "FV", D(2022, 12, 30), "Hurtownia Żuraw", "525-000-00-01", "1", "0.23", 0, {{"23", "1", "0.23"}}},
};

TEST_F(ImportSprzedazy, ThePeriodChoosesTheDocuments)
{
    const QString path = Baza(kStyczen);
    struct Case {
        OkresImportu okres;
        QStringList numery;
    };
    const Case cases[] = {
        {Rok(2023), {"FV 1/2023", "FV 2/2023", "FV 5/2023"}},
        {Rok(2022), {"FV 9/2022"}},
        {{OkresImportu::Miesiac, 2023, 1, {}, {}}, {"FV 1/2023", "FV 2/2023"}},
        // Both days whole, and only the working year's documents.
        {{OkresImportu::OdDo, 0, 0, D(2022, 12, 1), D(2023, 1, 31)}, {"FV 1/2023", "FV 2/2023"}},
        {{OkresImportu::OdDo, 0, 0, D(2023, 1, 11), D(2023, 1, 30)}, {}},
    };
    for (const Case &c : cases) {
        QStringList got;
        for (const DokumentSprzedazy &d : Czytaj(path, c.okres))
            got << d.nr;
        EXPECT_EQ(got, c.numery);
    }
    const auto docs = Czytaj(path, Rok(2023));
    EXPECT_EQ(docs[0].nazwa, QStringLiteral("Hurtownia Żuraw"));
    EXPECT_EQ(docs[1].stawki[1].netto, Cur("50"));
    EXPECT_EQ(docs[1].stawki[1].stawka, QStringLiteral("8"));
}

TEST_F(ImportSprzedazy, RateSlotsGoToTheirColumns)
{
    // The company's first rates of 2023 are the older ones its constants keep: 22 and 7 %.
    ASSERT_EQ(ctx.vatRates[1], QStringLiteral("22"));
    ASSERT_EQ(ctx.vatRates[2], QStringLiteral("7"));
    struct Case {
        const char *name;
        int odwrotne;
        std::vector<std::tuple<const char *, const char *, const char *>> stawki;
        std::vector<std::pair<vb::Currency lidrano::SprzedazRow::*, const char *>> kolumny;
        const char *problem;
    };
    using R = lidrano::SprzedazRow;
    const Case cases[] = {
        {"one rate", 0, {{"23", "100", "23"}}, {{&R::netto23, "100"}, {&R::vat23, "23"}, {&R::brutto23, "123"}}, ""},
        {"two rows of one rate add up", 0, {{"23", "100", "23"}, {"23", "50", "11.5"}},
         {{&R::netto23, "150"}, {&R::vat23, "34.5"}, {&R::brutto23, "184.5"}}, ""},
        {"an empty slot first", 0, {{"", "0", "0"}, {"8", "100", "8"}}, {{&R::netto8, "100"}, {&R::vat8, "8"}, {&R::brutto8, "108"}}, ""},
        {"the year's first rate", 0, {{"22", "10", "2.2"}}, {{&R::netto1, "10"}, {&R::vat1, "2.2"}, {&R::brutto1, "12.2"}}, ""},
        {"the year's second rate", 0, {{"7", "10", "0.7"}}, {{&R::netto2, "10"}, {&R::vat2, "0.7"}, {&R::brutto2, "10.7"}}, ""},
        {"0 %", 0, {{"0", "70", "0"}}, {{&R::netto0Kraj, "70"}}, ""},
        {"exempt", 0, {{"zw", "40", "0"}}, {{&R::sprzZw, "40"}}, ""},
        {"exempt, reverse charge", 1, {{"ZW", "40", "0"}}, {{&R::netto0Kraj, "40"}}, ""},
        {"a rate of no column", 0, {{"99", "10", "9.9"}}, {}, "\"99\""},
        {"the free-rate column", 0, {{"4", "10", "0.4"}}, {{&R::netto4, "10"}, {&R::vat4, "0.4"}, {&R::brutto4, "10.4"}}, ""},
        {"two free rates", 0, {{"4", "10", "0.4"}, {"6", "10", "0.6"}}, {}, "\"6\""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DokumentSprzedazy d;
        d.data = D(2023, 3, 1);
        d.odwrotne = c.odwrotne == 1;
        for (size_t i = 0; i < c.stawki.size(); ++i)
            d.stawki[i] = {QString::fromUtf8(std::get<0>(c.stawki[i])), Cur(std::get<1>(c.stawki[i])), Cur(std::get<2>(c.stawki[i]))};
        QString problem;
        const auto row = lidrano::WierszRejestruSprzedazy(d, ctx, &problem);
        if (*c.problem) {
            EXPECT_FALSE(row.has_value());
            EXPECT_TRUE(problem.contains(QString::fromUtf8(c.problem))) << problem.toStdString();
            continue;
        }
        ASSERT_TRUE(row.has_value()) << problem.toStdString();
        R want = *row;
        for (auto m : {&R::netto1, &R::vat1, &R::brutto1, &R::netto2, &R::vat2, &R::brutto2, &R::netto4, &R::vat4, &R::brutto4,
                       &R::netto0Kraj, &R::sprzZw, &R::netto23, &R::vat23, &R::brutto23, &R::netto8, &R::vat8, &R::brutto8})
            want.*m = vb::Currency();
        for (const auto &[m, v] : c.kolumny)
            want.*m = Cur(v);
        EXPECT_EQ(*row, want);
        EXPECT_EQ(row->ooSprz, c.odwrotne);
    }
}

TEST_F(ImportSprzedazy, BooksEachDocumentOnceWithItsLedgerRowAndPartner)
{
    const QString path = Baza(kStyczen);
    const std::int32_t before = Count(QStringLiteral("kontrahenci"));
    const auto docs = Czytaj(path, Rok(2023));
    const lidrano::ImportWynik w = Importuj(docs);
    EXPECT_TRUE(w.blad.isEmpty()) << w.blad.toStdString();
    EXPECT_EQ(w.zaksiegowane, 3);
    EXPECT_EQ(lidrano::KomunikatImportu(w), QStringLiteral("Zaimportowano 3 dokumentów"));
    // Two new partners, one of them named by two documents.
    EXPECT_EQ(Count(QStringLiteral("kontrahenci")), before + 2);
    EXPECT_EQ(Count(QStringLiteral("EWIDSPRZ_VAT23")), 3);
    EXPECT_EQ(Count(QStringLiteral("KSIEGA23")), 3);
    EXPECT_EQ(Count(QStringLiteral("ryczalt23")), 0);   // a KPiR company keeps no lump-sum record
    struct Case {
        const char *table, *column, *nr;
        vb::Variant value;
    };
    const Case cases[] = {
        {"KSIEGA23", "LP", "FV 1/2023", 1},
        {"KSIEGA23", "LP", "FV 5/2023", 3},
        {"KSIEGA23", "SPRZEDAZ_TOWAROW", "FV 2/2023", Cur("150")},
        {"KSIEGA23", "SKAD_ZAPIS", "FV 2/2023", vb::Variant(std::int16_t(2))},
        {"EWIDSPRZ_VAT23", "LP", "FV 5/2023", 3},
        {"EWIDSPRZ_VAT23", "Netto_23", "FV 2/2023", Cur("100")},
        {"EWIDSPRZ_VAT23", "Netto_8", "FV 2/2023", Cur("50")},
        {"EWIDSPRZ_VAT23", "BRUTTO_RAZEM", "FV 2/2023", Cur("181")},
        {"EWIDSPRZ_VAT23", "KWOTA_W_KSIEDZE", "FV 2/2023", Cur("150")},
        {"EWIDSPRZ_VAT23", "KONTRAHENT_NAZWA", "FV 2/2023", "O'Brien Sp. z o.o."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.table) + " " + c.column + " " + c.nr);
        EXPECT_EQ(Pole(QString::fromLatin1(c.table), QString::fromLatin1(c.column), QString::fromUtf8(c.nr)), c.value);
    }
    // The register row points at its ledger row, and both at the one partner.
    EXPECT_EQ(Pole(QStringLiteral("EWIDSPRZ_VAT23"), QStringLiteral("ID_W_KSIEDZE"), QStringLiteral("FV 5/2023")),
              Pole(QStringLiteral("KSIEGA23"), QStringLiteral("ID"), QStringLiteral("FV 5/2023")));
    EXPECT_EQ(Pole(QStringLiteral("KSIEGA23"), QStringLiteral("KONTRAHENT_ID"), QStringLiteral("FV 1/2023")),
              Pole(QStringLiteral("EWIDSPRZ_VAT23"), QStringLiteral("KONTRAHENT_ID"), QStringLiteral("FV 5/2023")));
    EXPECT_EQ(*ctx.ksiegaNextLp, 4);
    EXPECT_EQ(*ctx.ewidSprzNextLp, 4);

    // The same period again books nothing twice.
    const lidrano::ImportWynik again = Importuj(Czytaj(path, Rok(2023)));
    EXPECT_EQ(again.zaksiegowane, 0);
    ASSERT_EQ(again.pominiete.size(), 3);
    EXPECT_TRUE(again.pominiete[0].contains(QStringLiteral("zaksięgowany wcześniej")));
    EXPECT_EQ(Count(QStringLiteral("EWIDSPRZ_VAT23")), 3);
    EXPECT_EQ(Count(QStringLiteral("kontrahenci")), before + 2);
}

TEST_F(ImportSprzedazy, DocumentsThatCannotBeBookedAreListedWithTheirReason)
{
    ctx.closedYear = 2023;
    ctx.closedMonth = 1;
    const QString path = Baza(kStyczen);
    std::vector<DokumentSprzedazy> docs = Czytaj(path, Rok(2023));
    const auto other = Czytaj(path, Rok(2022));
    docs.insert(docs.end(), other.begin(), other.end());
    docs.push_back(docs[2]);   // the same document twice in one source
    docs[2].stawki[0].stawka = QStringLiteral("99");
    const lidrano::ImportWynik w = Importuj(docs);
    EXPECT_TRUE(w.blad.isEmpty()) << w.blad.toStdString();
    EXPECT_EQ(w.zaksiegowane, 1);
    const QStringList want = {
        QStringLiteral("FV 1/2023 z 10-01-2023 (Hurtownia Żuraw): okres jest zamknięty"),
        QStringLiteral("FV 2/2023 z 31-01-2023 (O'Brien Sp. z o.o.): okres jest zamknięty"),
        QStringLiteral("FV 5/2023 z 01-02-2023 (Hurtownia Żuraw): stawka VAT \"99\" nie ma kolumny w ewidencji"),
        QStringLiteral("FV 9/2022 z 30-12-2022 (Hurtownia Żuraw): data spoza roku podatkowego 2023"),
    };
    EXPECT_EQ(w.pominiete, want);
    EXPECT_EQ(Count(QStringLiteral("EWIDSPRZ_VAT23")), 1);
}

TEST_F(ImportSprzedazy, AFailureInTheMiddleLeavesTheCompanyUnchanged)
{
    const QString path = Baza(kStyczen);
    const std::int32_t partners = Count(QStringLiteral("kontrahenci"));
    FailingLedger ks(db, 2);
    const lidrano::ImportWynik w = Importuj(Czytaj(path, Rok(2023)), ks);
    EXPECT_EQ(w.zaksiegowane, 0);
    EXPECT_TRUE(w.blad.contains(QStringLiteral("Dysk jest pełny."))) << w.blad.toStdString();
    EXPECT_TRUE(lidrano::KomunikatImportu(w).startsWith(QStringLiteral("Import nie został wykonany")));
    EXPECT_EQ(Count(QStringLiteral("KSIEGA23")), 0);
    EXPECT_EQ(Count(QStringLiteral("EWIDSPRZ_VAT23")), 0);
    EXPECT_EQ(Count(QStringLiteral("kontrahenci")), partners);
    EXPECT_EQ(*ctx.ksiegaNextLp, 1);
    // Then the run goes through whole.
    EXPECT_EQ(Importuj(Czytaj(path, Rok(2023))).zaksiegowane, 3);
}

TEST_F(ImportSprzedazy, TheLumpSumRecordOrOnlyTheRegister)
{
    const QString path = Baza(kStyczen);
    ctx.keepsKsiega = false;
    lidrano::ImportWynik w = Importuj(Czytaj(path, {OkresImportu::Miesiac, 2023, 1, {}, {}}));
    ASSERT_TRUE(w.blad.isEmpty()) << w.blad.toStdString();
    EXPECT_EQ(Count(QStringLiteral("KSIEGA23")), 0);
    EXPECT_EQ(Count(QStringLiteral("ryczalt23")), 2);
    // 12,5 % is the sixth rate column of 2023.
    EXPECT_EQ(Pole(QStringLiteral("ryczalt23"), QStringLiteral("sprzedaz_6"), QStringLiteral("FV 2/2023")), Cur("150"));
    EXPECT_EQ(Pole(QStringLiteral("ryczalt23"), QStringLiteral("sprzedaz_2"), QStringLiteral("FV 2/2023")), Cur("0"));
    EXPECT_EQ(Pole(QStringLiteral("EWIDSPRZ_VAT23"), QStringLiteral("ID_W_KSIEDZE"), QStringLiteral("FV 2/2023")),
              Pole(QStringLiteral("ryczalt23"), QStringLiteral("ID"), QStringLiteral("FV 2/2023")));

    w = Importuj(Czytaj(path, {OkresImportu::Miesiac, 2023, 2, {}, {}}), true);
    EXPECT_EQ(w.zaksiegowane, 1);
    EXPECT_EQ(Count(QStringLiteral("ryczalt23")), 2);
    EXPECT_EQ(Pole(QStringLiteral("EWIDSPRZ_VAT23"), QStringLiteral("ID_W_KSIEDZE"), QStringLiteral("FV 5/2023")), 0);
    EXPECT_EQ(Pole(QStringLiteral("EWIDSPRZ_VAT23"), QStringLiteral("KWOTA_W_KSIEDZE"), QStringLiteral("FV 5/2023")), Cur("200"));
}

TEST_F(ImportSprzedazy, ASourceWithoutTheTableOrAColumnIsNamed)
{
    const QString path = dir.filePath(QStringLiteral("inna.mdb"));
    dao::Database src = dao::DBEngine::Workspaces(0).CreateDatabase(path);
    src.Execute(QStringLiteral("CREATE TABLE dokumenty_sprzedazy (data_dokumentu DATETIME, rodzaj TEXT(5))"));
    src.Execute(QStringLiteral("INSERT INTO dokumenty_sprzedazy VALUES (#1/5/2023#, 'FV')"));
    src.Execute(QStringLiteral("CREATE TABLE inne (a TEXT(5))"));
    src.Close();
    dao::Database s = dao::OpenSourceDatabase(path);
    struct Case {
        const char *table;
        int error;
        const char *says;
    };
    const Case cases[] = {
        {"dokumenty_sprzedazy", dao::err::ItemNotFound, "nie ma kolumny data_transakcji"},
        {"inne", dao::err::TableNotFound, "nie ma tabeli dokumenty_sprzedazy"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.table);
        if (QLatin1String(c.table) == QLatin1String("inne")) {
            s.Close();
            dao::Database w = dao::DBEngine::Workspaces(0).OpenDatabase(path);
            w.Execute(QStringLiteral("DROP TABLE dokumenty_sprzedazy"));
            w.Close();
            s = dao::OpenSourceDatabase(path);
        }
        int number = 0;
        QString text;
        try {
            lidrano::CzytajSprzedaz(s, Rok(2023), 2023);
        } catch (const vb::VbError &e) {
            number = e.Number();
            text = e.Description();
        }
        EXPECT_EQ(number, c.error);
        EXPECT_TRUE(text.contains(path)) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.says))) << text.toStdString();
    }
    s.Close();
}

TEST_F(ImportSprzedazy, TheWizardChecksTheFileAndImportsTheMonth)
{
    using forms::DialogScript;
    const QString path = Baza(kStyczen);
    const QString zepsuty = dir.filePath(QStringLiteral("zepsuty.mdb"));
    {
        QFile f(zepsuty);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Standard Jet DB to nie jest");
    }
    lidrano::frmimport_m &f = lidrano::frmimport_m::Instance();
    f.Show();
    EXPECT_TRUE(f.Caption().endsWith(QStringLiteral(" - krok 1 z 3")));
    EXPECT_FALSE(f.cmdwstecz->Enabled());
    EXPECT_FALSE(f.cmdwykonaj->Enabled());
    f.cmddalej->Click();
    EXPECT_EQ(f.AktualnyKrok(), 2);
    struct Case {
        QString path;
        QString told;
        QString title;
    };
    const Case cases[] = {
        {QString(), QStringLiteral("Plik:  - nie istnieje"), common::ProgramTitle()},
        {db.Name(), QStringLiteral("Nie można importować z tej samej firmy"), common::ProgramTitle()},
        {zepsuty, QStringLiteral("Nie mogę otworzyć bazy - ") + zepsuty, QStringLiteral("Błąd")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        DialogScript::reset();
        DialogScript::expectMsgBox(forms::vbOK);
        f.txtPlik->SetText(c.path);
        f.cmddalej->Click();
        EXPECT_EQ(f.AktualnyKrok(), 2);
        EXPECT_TRUE(DialogScript::last().prompt.startsWith(c.told)) << DialogScript::last().prompt.toStdString();
        EXPECT_EQ(DialogScript::last().title, c.title);
    }
    DialogScript::reset();
    f.txtPlik->SetText(path);
    f.opt_Co[1]->SetValue(true);
    f.cmddalej->Click();
    ASSERT_EQ(f.AktualnyKrok(), 3);
    EXPECT_EQ(f.cmdanuluj->Caption(), QStringLiteral("&Koniec"));
    f.optdata[1]->SetValue(true);
    EXPECT_FALSE(f.lstrok->Enabled());
    for (int i = 0; i < f.lstrok->ListCount(); ++i)
        if (f.lstrok->List(i) == QLatin1String("2023"))
            f.lstrok->SetListIndex(i);
    f.lstmiesiac->SetListIndex(0);
    f.cmdwykonaj->Click();
    EXPECT_EQ(f.lbliledok->Caption(), QStringLiteral("Zaimportowano 2 dokumentów"));
    EXPECT_EQ(Count(QStringLiteral("EWIDSPRZ_VAT23")), 2);
    // Again: nothing booked twice, and the user is told which were passed over.
    DialogScript::expectMsgBox(forms::vbOK);
    f.cmdwykonaj->Click();
    EXPECT_TRUE(f.lbliledok->Caption().startsWith(QStringLiteral("Zaimportowano 0 dokumentów\nPominięte (2)")));
    EXPECT_EQ(Count(QStringLiteral("EWIDSPRZ_VAT23")), 2);
    f.cmdanuluj->Click();
    EXPECT_FALSE(f.IsLoaded());
}

} // namespace
