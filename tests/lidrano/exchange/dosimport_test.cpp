// The DOS programs' exchange tables: documents listed once, booked through the books' writers
// one transaction each, and recorded as taken only once they are stored.
#include "lidrano/exchange/bladzapisu.h"
#include "lidrano/exchange/dosimport.h"
#include "lidrano/exchange/importwspolne.h"
#include "lidrano/ledger/frmksiegawpis.h"
#include "lidrano/registers/registers_support.h"
#include "support/fulldisk.h"
#include <QDir>
#include <QTemporaryDir>

using lidrano::DokumentDos;
using regtest::Cur;
using regtest::D;

namespace {

// A ledger whose n-th write fails, as a full disk would.
class FailingAt final : public lidrano::LedgerPoster {
public:
    FailingAt(dao::Database db, int failAt) : real_(std::move(db), QStringLiteral("KSIEGA23"), 2023), failAt_(failAt) {}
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

struct Linia {
    const char *system, *nr;
    int poz;
    vb::Date data;
    const char *typ, *stawka, *netto, *vat;
    const char *kontrahent;
};

const std::vector<Linia> kFik = {
    {"MM", "WZ 1", 1, D(2023, 3, 1), "WZ", "23", "100", "23", "Hurtownia Żuraw"},
    {"MM", "WZ 2", 1, D(2023, 3, 2), "WZ", "23", "10", "2.3", "Sklep"},
    {"MM", "WZ 2", 2, D(2023, 3, 2), "WZ", "23", "20", "4.6", "Sklep"},
    {"MM", "WZ 2", 3, D(2023, 3, 2), "WZ", "8", "50", "4", "Sklep"},
    {"MM", "PZ 3", 1, D(2023, 3, 3), "PZ", "23", "200", "46", "Dostawca"},
    {"KS", "WZ 1", 1, D(2023, 3, 4), "KS", "23", "-10", "-2.3", "Hurtownia Żuraw"},
    {"MM", "BEZ 1", 2, D(2023, 3, 5), "WZ", "23", "1", "0.23", "X"},
    {"PR", "XX 9", 1, D(2023, 3, 6), "PP", "23", "1", "0.23", "Bank"},
    {"MM", "WZ 7", 1, D(2022, 12, 30), "WZ", "23", "1", "0.23", "Stary"},
};

class ImportDos : public regtest::Registers {
protected:
    QTemporaryDir dir;
    std::optional<dao::DbfFolder> folder;

    void SetUp() override
    {
        Registers::SetUp();
        folder.emplace(dir.path());
        folder->Create(QStringLiteral("DANE_FIK.DBF"),
                       {{"SYSTEM", dao::dbText, 2}, {"NR_DOK", dao::dbText, 12}, {"NR_POZ", dao::dbLong, 0},
                        {"DATA", dao::dbDate, 0}, {"KWOTA", dao::dbCurrency, 0}, {"OPERACJA", dao::dbText, 40},
                        {"VATDATAWYS", dao::dbDate, 0}, {"VATNETTO", dao::dbCurrency, 0}, {"VATSTAWKA", dao::dbText, 4},
                        {"VATKWOTA", dao::dbCurrency, 0}, {"VATBRUTTO", dao::dbCurrency, 0}, {"KONTRAHENT", dao::dbText, 40},
                        {"KONADRES", dao::dbText, 40}, {"KONNIPESEL", dao::dbText, 15}, {"TYP_DOK", dao::dbText, 2}});
        std::vector<std::vector<vb::Variant>> rows;
        for (const Linia &l : kFik)
            rows.push_back({l.system, l.nr, l.poz, l.data, Cur(l.netto) + Cur(l.vat), QStringLiteral("sprzedaż towaru"), l.data,
                            Cur(l.netto), l.stawka, Cur(l.vat), Cur(l.netto) + Cur(l.vat), QString::fromUtf8(l.kontrahent), vb::Null,
                            QStringLiteral("PL123-456-78-90"), l.typ});
        folder->Append(QStringLiteral("DANE_FIK"), rows);
    }

    std::vector<DokumentDos> Dokumenty() { return lidrano::DokumentyDos(*folder); }
    std::vector<DokumentDos> Wybierz(const QStringList &keys)
    {
        std::vector<DokumentDos> out;
        for (const DokumentDos &d : Dokumenty())
            if (keys.contains(d.system + QLatin1Char(' ') + d.nr))
                out.push_back(d);
        return out;
    }
    lidrano::WynikDos Zaksieguj(const QStringList &keys, lidrano::LedgerPoster &ks)
    {
        return lidrano::ZaksiegujDos(Wybierz(keys), *folder, {false, QStringLiteral("3 %")}, ctx, ks);
    }
    lidrano::WynikDos Zaksieguj(const QStringList &keys)
    {
        lidrano::KsiegaPoster ks(ctx);
        return Zaksieguj(keys, ks);
    }
    vb::Variant Pole(const QString &table, const QString &column, const QString &nr, const QString &extra = {})
    {
        return Scalar(QStringLiteral("SELECT %1 FROM %2 WHERE NR_DOWODU = ?%3").arg(column, table, extra), {nr});
    }
};

TEST_F(ImportDos, DocumentsAreTheirLinesByProgramAndNumber)
{
    const std::vector<DokumentDos> docs = Dokumenty();
    QStringList keys;
    for (const DokumentDos &d : docs)
        keys << d.system + QLatin1Char(' ') + d.nr;
    // A document without a line 1 is none; one number of two programs is two documents.
    EXPECT_EQ(keys, (QStringList{"KS WZ 1", "MM PZ 3", "MM WZ 1", "MM WZ 2", "MM WZ 7", "PR XX 9"}));
    const DokumentDos &wz2 = docs[3];
    EXPECT_EQ(wz2.linie.size(), 3u);
    EXPECT_EQ(wz2.kontrahent, QStringLiteral("Sklep"));
    EXPECT_EQ(wz2.adres, QStringLiteral("brak"));
    EXPECT_EQ(wz2.nip, QStringLiteral("123-456-78-90"));   // its last 13 characters

    // The listing: by program and dates, both days included, without the recorded ones.
    folder->Create(QStringLiteral("DANE_ZAK.DBF"), lidrano::KolumnyDaneZak());
    folder->Append(QStringLiteral("DANE_ZAK"), {{"mm", " wz 1 ", D(2023, 3, 1), Cur("123"), true}});
    const lidrano::ZapisaneDos zak = lidrano::CzytajDaneZak(*folder);
    struct Case {
        const char *system;
        vb::Date od, do_;
        QStringList want;
    };
    const Case cases[] = {
        {"", D(2023, 1, 1), D(2023, 12, 31), {"KS WZ 1", "MM PZ 3", "MM WZ 2", "PR XX 9"}},
        {"MM", D(2022, 1, 1), D(2023, 3, 2), {"MM WZ 2", "MM WZ 7"}},
        {"MM", D(2023, 3, 3), D(2023, 3, 3), {"MM PZ 3"}},
        {"AM", D(2023, 1, 1), D(2023, 12, 31), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.system);
        QStringList got;
        for (const DokumentDos &d : lidrano::WykazDos(docs, zak, QString::fromLatin1(c.system), c.od, c.do_))
            got << d.system + QLatin1Char(' ') + d.nr;
        EXPECT_EQ(got, c.want);
    }
}

TEST_F(ImportDos, BooksTheChosenDocumentsAndRecordsThem)
{
    const lidrano::WynikDos w = Zaksieguj({"MM WZ 1", "MM WZ 2", "MM PZ 3", "KS WZ 1", "PR XX 9", "MM WZ 7"});
    EXPECT_TRUE(w.blad.isEmpty()) << w.blad.toStdString();
    EXPECT_EQ(w.zaksiegowane.size(), 4);
    EXPECT_EQ(w.pominiete, (QStringList{QStringLiteral("WZ 7 z 30-12-2022 (Stary): data spoza roku podatkowego 2023"),
                                        QStringLiteral("XX 9 z 06-03-2023 (Bank): nieznany rodzaj dokumentu \"PP\"")}));
    struct Case {
        const char *table, *column, *nr, *extra;
        vb::Variant value;
    };
    const Case cases[] = {
        {"KSIEGA23", "SPRZEDAZ_TOWAROW", "WZ 2", "", Cur("80")},          // the three lines' sum
        {"EWIDSPRZ_VAT23", "Netto_23", "WZ 2", "", Cur("30")},            // by the lines' rates
        {"EWIDSPRZ_VAT23", "Netto_8", "WZ 2", "", Cur("50")},
        {"EWIDSPRZ_VAT23", "BRUTTO_RAZEM", "WZ 2", "", Cur("90.9")},
        {"EWIDSPRZ_VAT23", "KONTRAHENT_ULICA", "WZ 2", "", "brak"},
        {"KSIEGA23", "SKAD_ZAPIS", "PZ 3", "", vb::Variant(std::int16_t(3))},
        {"KSIEGA23", "ZAKUP_TOWAROW", "PZ 3", "", Cur("200")},
        {"EWIDZAK_VAT23", "Netto_23", "PZ 3", "", Cur("200")},
        {"EWIDZAK_VAT23", "BRUTTO_RAZEM", "PZ 3", "", Cur("246")},
        {"KSIEGA23", "KOREKTA", "WZ 1", " AND SPRZEDAZ_RAZEM < 0", vb::Variant(std::int16_t(1))},
        {"EWIDSPRZ_VAT23", "KOREKTA", "WZ 1", " AND NETTO_RAZEM < 0", vb::Variant(std::int16_t(1))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.table) + " " + c.column + " " + c.nr);
        EXPECT_EQ(Pole(QString::fromLatin1(c.table), QString::fromLatin1(c.column), QString::fromLatin1(c.nr), QString::fromLatin1(c.extra)),
                  c.value);
    }
    EXPECT_TRUE(Pole(QStringLiteral("KSIEGA23"), QStringLiteral("ZAKUP"), QStringLiteral("PZ 3")).toBool());
    EXPECT_EQ(Pole(QStringLiteral("EWIDZAK_VAT23"), QStringLiteral("ID_W_KSIEDZE"), QStringLiteral("PZ 3")),
              Pole(QStringLiteral("KSIEGA23"), QStringLiteral("ID"), QStringLiteral("PZ 3")));
    EXPECT_EQ(*ctx.ewidSprzNextLp, 4);
    EXPECT_EQ(*ctx.ewidZakNextLp, 2);
    EXPECT_EQ(*ctx.ksiegaNextLp, 5);
    // Recorded as taken, once each; a second booking takes nothing twice.
    EXPECT_EQ(folder->Read(QStringLiteral("DANE_ZAK")).rows.size(), 4u);
    const lidrano::WynikDos again = Zaksieguj({"MM WZ 1", "MM WZ 2"});
    EXPECT_TRUE(again.zaksiegowane.isEmpty());
    EXPECT_EQ(again.pominiete.size(), 2);
    EXPECT_TRUE(again.pominiete[0].endsWith(QStringLiteral("zapisany już w DANE_ZAK")));
    EXPECT_EQ(Count(QStringLiteral("EWIDSPRZ_VAT23")), 3);
}

// The ledger row of a purchase is a purchase-side entry: it opens as one in the ledger's entry
// window, its amount in the purchases' column that the user can correct there.
TEST_F(ImportDos, APurchasesLedgerRowOpensAsAPurchase)
{
    ASSERT_TRUE(Zaksieguj({"MM PZ 3"}).blad.isEmpty());
    const std::int32_t id = vb::CLng(Pole(QStringLiteral("KSIEGA23"), QStringLiteral("ID"), QStringLiteral("PZ 3")));
    lidrano::frmksiegawpis &f = lidrano::frmksiegawpis::Instance();
    f.PokazId(id);
    EXPECT_EQ(f.Caption(), QStringLiteral("Ksiega - zakup"));
    EXPECT_TRUE(f.frmzakup->Enabled());
    EXPECT_EQ(f.txtKwota[2].Text(), QStringLiteral("200,00"));
}

TEST_F(ImportDos, AFailedDocumentIsNeitherStoredNorRecorded)
{
    FailingAt ks(db, 2);
    const lidrano::WynikDos w = Zaksieguj({"MM WZ 1", "MM WZ 2", "MM PZ 3"}, ks);
    EXPECT_EQ(w.zaksiegowane.size(), 1);
    EXPECT_EQ(w.blad, QStringLiteral("Dysk jest pełny.")) << "the window adds what the failure is";
    // The documents go by program and number: PZ 3 was booked, WZ 1 failed and stopped the run.
    EXPECT_EQ(Count(QStringLiteral("EWIDZAK_VAT23")), 1);
    EXPECT_EQ(Count(QStringLiteral("KSIEGA23")), 1);
    EXPECT_EQ(Count(QStringLiteral("EWIDSPRZ_VAT23")), 0);
    const dao::SourceTable zak = folder->Read(QStringLiteral("DANE_ZAK"));
    ASSERT_EQ(zak.rows.size(), 1u);
    EXPECT_EQ(zak.rows[0][1], vb::Variant("PZ 3"));
    EXPECT_EQ(*ctx.ksiegaNextLp, 2);
    // The rest goes through afterwards, the booked one not twice.
    const lidrano::WynikDos rest = Zaksieguj({"MM WZ 1", "MM WZ 2", "MM PZ 3"});
    EXPECT_EQ(rest.zaksiegowane.size(), 2);
    EXPECT_EQ(Count(QStringLiteral("KSIEGA23")), 3);
}

// DANE_ZAK is made at the first booking; on a full disk it is not made at all (an empty file of
// its name would refuse every later booking), and once there is room the booking goes through.
// Each failure says that the disk is full and names the table.
TEST_F(ImportDos, AFullDiskLeavesNoEmptyExchangeTable)
{
    ASSERT_FALSE(folder->Contains(QStringLiteral("DANE_ZAK")));
    const QString told = QStringLiteral("Nie można zapisać pliku '%1': za mało miejsca na dysku.")
                             .arg(QDir::toNativeSeparators(dir.filePath(QStringLiteral("DANE_ZAK.DBF"))));
    lidrano::WynikDos w;
    {
        testsupport::FullDisk disk(0);
        w = Zaksieguj({"MM WZ 1"});
    }
    EXPECT_EQ(w.blad, told);
    EXPECT_TRUE(w.zaksiegowane.isEmpty());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("DANE_FIK.DBF")}) << "no table of a failed write";
    EXPECT_EQ(Count(QStringLiteral("EWIDSPRZ_VAT23")), 0);

    const lidrano::WynikDos later = Zaksieguj({"MM WZ 1", "MM WZ 2"});
    EXPECT_TRUE(later.blad.isEmpty()) << later.blad.toStdString();
    EXPECT_EQ(later.zaksiegowane.size(), 2);
    EXPECT_EQ(folder->Read(QStringLiteral("DANE_ZAK")).rows.size(), 2u);

    // A record the disk cannot take leaves the table as it was, its records readable.
    {
        testsupport::FullDisk disk(QFileInfo(dir.filePath(QStringLiteral("DANE_ZAK.DBF"))).size());
        try {
            lidrano::OdrzucDos(*folder, Dokumenty().front(), D(2023, 6, 1));   // KS WZ 1 dropped
            ADD_FAILURE() << "recorded on a full disk";
        } catch (const vb::VbError &e) {
            EXPECT_EQ(lidrano::exchange::OpisBleduWymiany(e), told);
        }
    }
    EXPECT_EQ(folder->Read(QStringLiteral("DANE_ZAK")).rows.size(), 2u);
}

TEST_F(ImportDos, ALumpSumCompanyKeepsItsRecordAndNotTheLedger)
{
    ctx.keepsKsiega = false;
    const lidrano::WynikDos w = Zaksieguj({"MM WZ 1", "MM PZ 3"});
    ASSERT_TRUE(w.blad.isEmpty()) << w.blad.toStdString();
    EXPECT_EQ(Count(QStringLiteral("KSIEGA23")), 0);
    EXPECT_EQ(Count(QStringLiteral("ryczalt23")), 2);
    EXPECT_EQ(Pole(QStringLiteral("ryczalt23"), QStringLiteral("sprzedaz_1"), QStringLiteral("WZ 1")), vb::Variant(Cur("100")));
    EXPECT_EQ(Pole(QStringLiteral("ryczalt23"), QStringLiteral("ZAKUP"), QStringLiteral("PZ 3")), vb::Variant(Cur("200")));
    EXPECT_EQ(Pole(QStringLiteral("EWIDZAK_VAT23"), QStringLiteral("ID_W_RYCZALCIE"), QStringLiteral("PZ 3")),
              Pole(QStringLiteral("ryczalt23"), QStringLiteral("ID"), QStringLiteral("PZ 3")));
    EXPECT_EQ(vb::CLng(vb::Nz(Pole(QStringLiteral("EWIDZAK_VAT23"), QStringLiteral("ID_W_KSIEDZE"), QStringLiteral("PZ 3")), 0)), 0);
}

} // namespace
