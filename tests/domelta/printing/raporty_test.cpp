// The cash desk's two on-screen reports and the criteria window set up for them.
#include "common/formhelpers.h"
#include "common/report/frmraport.h"
#include "domelta/printing/raporty.h"
#include "domelta/printing/printing_support.h"

namespace drukdomeltatest {
namespace {

using common::report::ReportCriteria;

class RaportyKasowe : public Druk {
protected:
    static ReportCriteria Okres(ReportCriteria::Okres okres, int rok = 2024, int miesiac = 1, const QString &od = QString(),
                                const QString &doDnia = QString())
    {
        ReportCriteria k;
        k.okres = okres;
        k.rok = rok;
        k.miesiac = miesiac;
        k.dataOd = od;
        k.dataDo = doDnia;
        k.obrotyTab = false;
        return k;
    }
    common::report::Rows Rows(int nr, const ReportCriteria &k)
    {
        common::report::Rows rows;
        domelta::WierszeRaportu(db(), nr, k, rows);
        return rows;
    }
    std::int32_t Doc(const QString &rodzaj, int numer, vb::Date data, double kwota, const char *tresc, int kasa = 1)
    {
        Kp k;
        k.rodzaj = rodzaj;
        k.numer = numer;
        k.data = data;
        k.kasa = kasa;
        k.wartosc = vb::Variant(Zl(kwota));
        k.nazwa = QStringLiteral("Klient %1").arg(numer);
        const std::int32_t id = AddDocument(k);
        AddLine(id, QString::fromUtf8(tresc), vb::Variant(Zl(kwota)));
        AddLine(id, QStringLiteral("druga pozycja"), vb::Variant(Zl(0)));
        return id;
    }
};

TEST_F(RaportyKasowe, HeadersOfBothReports)
{
    const QString head = QStringLiteral("Kasa Sp. z o.o. \r\n00-950 Opole,Długa 12 5\r\n\r\n") + QString(20, u' ');
    const QString date = QString(20, u' ') + QStringLiteral("Na dzień 15-03-2024\r\nKRYTERIA: \r\n");
    EXPECT_EQ(domelta::UkladRaportu(db(), 0, Okres(ReportCriteria::Okres::Miesiac, 2024, 5), vb::Today()).header,
              head + QStringLiteral("Raport Lista KP i KW") + date + QStringLiteral("  (OKRES - Za miesiąc 5)\r\n  (Kontrahenci - wszyscy)"));
    ReportCriteria k10;
    k10.okresTab = k10.kontrahenciTab = k10.obrotyTab = false;
    const common::report::Layout l10 = domelta::UkladRaportu(db(), 10, k10, vb::Today());
    EXPECT_EQ(l10.header, head + QStringLiteral("Raport Raporty kasowe") + date);
    QStringList captions;
    for (const auto &c : l10.columns)
        captions << c.caption + u':' + QString::number(c.width) + u':' + QString::number(c.align);
    EXPECT_EQ(captions, (QStringList{QStringLiteral("LP:800:0"), QStringLiteral("Numer raportu:2000:0"), QStringLiteral("Od dnia:1100:0"),
                                     QStringLiteral("Do dnia:1100:0"), QStringLiteral("Obroty P:1200:1"), QStringLiteral("Obroty R:1200:1")}));
    EXPECT_TRUE(domelta::UkladRaportu(db(), 3, k10, vb::Today()).columns.empty());
}

// Documents of both registers by date, kind, number; a lower-case kind is a receipt; another
// kind uses up its number without a row; the totals add the amounts as the rows show them.
TEST_F(RaportyKasowe, DocumentListWithTotals)
{
    Doc(QStringLiteral("KW"), 2, vb::DateSerial(2024, 5, 3), 40, "Zakup");
    Doc(QStringLiteral("KP"), 7, vb::DateSerial(2024, 5, 3), 1.125, "Sprzedaż", 2);
    Doc(QStringLiteral("kp"), 1, vb::DateSerial(2024, 5, 3), 1.125, "Wpłata");
    Doc(QStringLiteral("XX"), 1, vb::DateSerial(2024, 5, 4), 999, "Inny");
    Doc(QStringLiteral("KW"), 3, vb::DateSerial(2024, 5, 9), 10.5, "Poczta");
    Doc(QStringLiteral("KP"), 9, vb::DateSerial(2024, 4, 30), 77, "Kwiecień");

    const common::report::Rows r = Rows(0, Okres(ReportCriteria::Okres::Miesiac, 2024, 5));
    QStringList got;
    for (const auto &row : r.rows)
        got << row.text + u'|' + row.cells.join(u'|');
    EXPECT_EQ(got, (QStringList{QStringLiteral("1|kp 1/1/2024|03-05-2024|Klient 1|Wpłata|1,13|"),
                                QStringLiteral("2|KP 7/1/2024|03-05-2024|Klient 7|Sprzedaż|1,13|"),
                                QStringLiteral("3|KW 2/1/2024|03-05-2024|Klient 2|Zakup||40,00"),
                                QStringLiteral("5|KW 3/1/2024|09-05-2024|Klient 3|Poczta||10,50")}));
    ASSERT_EQ(r.totals.size(), 2u);
    EXPECT_EQ(r.totals[0].text, QStringLiteral("Ogółem KP"));
    EXPECT_EQ(r.totals[0].cells, QStringList{common::FormatCurrency(vb::Variant(Zl(2.26)))});
    EXPECT_EQ(r.totals[1].text, QStringLiteral("Ogółem KW"));
    EXPECT_EQ(r.totals[1].cells, QStringList{common::FormatCurrency(vb::Variant(Zl(50.5)))});
}

// The period as bound values: a year, a month of the chosen year, or both given days included.
TEST_F(RaportyKasowe, PeriodSelectsTheDocuments)
{
    Doc(QStringLiteral("KP"), 1, vb::DateSerial(2023, 5, 20), 1, "maj 2023");
    Doc(QStringLiteral("KP"), 2, vb::DateSerial(2024, 5, 1), 1, "maj 2024");
    Doc(QStringLiteral("KP"), 3, vb::DateSerial(2024, 4, 30), 1, "kwiecień");
    Doc(QStringLiteral("KP"), 4, vb::DateSerial(2024, 5, 2), 1, "drugi maja");
    Doc(QStringLiteral("KP"), 5, vb::DateSerial(2024, 12, 31), 1, "sylwester");
    struct Przypadek {
        ReportCriteria k;
        QStringList texts;
    };
    const Przypadek cases[] = {
        {Okres(ReportCriteria::Okres::Rok, 2024),
         {QStringLiteral("kwiecień"), QStringLiteral("maj 2024"), QStringLiteral("drugi maja"), QStringLiteral("sylwester")}},
        {Okres(ReportCriteria::Okres::Rok, 2023), {QStringLiteral("maj 2023")}},
        {Okres(ReportCriteria::Okres::Miesiac, 2024, 5), {QStringLiteral("maj 2024"), QStringLiteral("drugi maja")}},
        {Okres(ReportCriteria::Okres::Miesiac, 2023, 5), {QStringLiteral("maj 2023")}},
        {Okres(ReportCriteria::Okres::Miesiac, 2024, 12), {QStringLiteral("sylwester")}},
        {Okres(ReportCriteria::Okres::Miesiac, 2023, 4), {}},
        {Okres(ReportCriteria::Okres::Dzien, 0, 1, QStringLiteral("01-05-2024"), QStringLiteral("01-05-2024")),
         {QStringLiteral("maj 2024")}},
        {Okres(ReportCriteria::Okres::Dzien, 0, 1, QStringLiteral("30-04-2024"), QStringLiteral("02-05-2024")),
         {QStringLiteral("kwiecień"), QStringLiteral("maj 2024"), QStringLiteral("drugi maja")}},
        {Okres(ReportCriteria::Okres::Dzien, 0, 1, QStringLiteral("03-05-2024"), QStringLiteral("30-12-2024")), {}},
    };
    for (const Przypadek &c : cases) {
        QStringList texts;
        for (const auto &row : Rows(0, c.k).rows)
            texts << row.cells[3];
        EXPECT_EQ(texts, c.texts) << domelta::WarunekOkresu(c.k, QStringLiteral("DATA_DOKUMENTU")).sql.toStdString();
    }
}

TEST_F(RaportyKasowe, CashReportListOrderedByNumberAlone)
{
    Rk a;
    a.numer = 2;
    a.numerR = QStringLiteral("1/2024");
    a.obrotyP = Zl(1234.5);
    AddReport(a);
    Rk b;
    b.numer = 1;
    b.numerR = QStringLiteral("2/2023");
    b.kasa = 2;
    b.od = vb::DateSerial(2023, 1, 1);
    b.doDnia = vb::DateSerial(2023, 1, 31);
    b.obrotyR = Zl(5);
    AddReport(b);
    const common::report::Rows r = Rows(10, ReportCriteria{});
    QStringList got;
    for (const auto &row : r.rows)
        got << row.text + u'|' + row.cells.join(u'|');
    EXPECT_EQ(got, (QStringList{QStringLiteral("1|RK 1/2/2023|01-01-2023|31-01-2023|0,00|5,00"),
                                QStringLiteral("2|RK 2/1/2024|01-03-2024|31-03-2024|1 234,50|0,00")}));
    EXPECT_TRUE(r.totals.empty());
}

// The reports read only: the contractors' selection marks stay as stored.
TEST_F(RaportyKasowe, ReportsLeaveSelectionMarks)
{
    db().Execute(QStringLiteral("INSERT INTO KONTRAHENCI (NAZWA, WYBRANY) VALUES (?, ?)"), dao::dbFailOnError,
                 {QStringLiteral("Wybrany"), true});
    Doc(QStringLiteral("KP"), 1, vb::DateSerial(2024, 3, 1), 1, "x");
    const QString before = dump();
    Rows(0, Okres(ReportCriteria::Okres::Rok, 2024));
    Rows(10, ReportCriteria{});
    EXPECT_EQ(dump(), before);
}

TEST_F(RaportyKasowe, CriteriaWindowShowsTheTabsOfTheReport)
{
    domelta::PokazKryteriaRaportu(domelta::RaportRaportyKasowe);
    auto &w = common::report::frmraport_kryteria::Instance();
    // First opening: today's year, month and day.
    EXPECT_EQ(w.lstrok->Text(), QStringLiteral("2024"));
    EXPECT_EQ(w.lstrok->List(0), QStringLiteral("1995"));
    EXPECT_EQ(w.lstmiesiac->Text(), QStringLiteral("Marzec"));
    EXPECT_EQ(w.lstmiesiac->Tag(), QStringLiteral("3"));
    EXPECT_EQ(w.txtdata_od->Text(), QStringLiteral("15-03-2024"));
    EXPECT_EQ(w.txtdata_do->Text(), QStringLiteral("15-03-2024"));
    struct Przypadek {
        int nr;
        std::array<bool, 5> tabs;
    };
    const Przypadek cases[] = {{10, {true, false, false, false, false}},
                               {0, {true, true, true, false, false}},
                               {10, {true, false, false, false, false}}};
    for (const Przypadek &c : cases) {
        w.lstmiesiac->SetListIndex(4);
        domelta::PokazKryteriaRaportu(c.nr);
        for (int t = 0; t < 5; ++t) {
            EXPECT_EQ(w.kryteria->TabEnabled(t), c.tabs[static_cast<size_t>(t)]) << c.nr << " tab " << t;
            EXPECT_EQ(w.kryteria->TabVisible(t), c.tabs[static_cast<size_t>(t)]) << c.nr << " tab " << t;
        }
        EXPECT_EQ(w.kryteria->Tab(), 0);
        EXPECT_EQ(w.lstmiesiac->Tag(), QStringLiteral("5")) << "the chosen month stays";
        const ReportCriteria k = w.Kryteria();
        EXPECT_EQ(common::report::SqlDatyOpis(k).isEmpty(), c.nr == 10);
        EXPECT_EQ(common::report::SQLKontrahenci(k), c.nr == 0 ? QStringLiteral("wszyscy") : QString());
        EXPECT_TRUE(common::report::SqlDokumentySprzedazyOpis(k).isEmpty());
    }
    w.Unload();
}

// "Miesiąc" keeps the year list open: the month is that of the year chosen there.
TEST_F(RaportyKasowe, MonthOfTheYearChosenInTheWindow)
{
    Doc(QStringLiteral("KP"), 1, vb::DateSerial(2023, 5, 20), 3, "maj 2023");
    Doc(QStringLiteral("KP"), 2, vb::DateSerial(2024, 5, 2), 4, "maj 2024");
    domelta::PokazKryteriaRaportu(domelta::RaportListaKpKw);
    auto &w = common::report::frmraport_kryteria::Instance();
    w.optdaty[1].SetValue(true);
    w.optdaty_Click(1);
    EXPECT_TRUE(w.lstrok->Enabled());
    EXPECT_TRUE(w.lstmiesiac->Enabled());
    EXPECT_FALSE(w.txtdata_od->Enabled());
    w.lstmiesiac->SetListIndex(4);
    for (const char *year : {"2023", "2024"}) {
        w.lstrok->SetText(QString::fromLatin1(year));
        w.cmdOk_Click();
        const common::report::ReportPrint shown = common::report::frmraport::Instance().DoDruku();
        ASSERT_EQ(shown.lista.rows.size(), 1u) << year;
        EXPECT_EQ(shown.lista.rows[0].cells.value(3), QStringLiteral("maj ") + QString::fromLatin1(year));
    }
    w.optdaty_Click(0);
    EXPECT_FALSE(w.lstmiesiac->Enabled());
    common::report::frmraport::Instance().Unload();
    w.Unload();
}

TEST_F(RaportyKasowe, OkFillsTheReportWindow)
{
    Doc(QStringLiteral("KP"), 1, vb::DateSerial(2024, 3, 1), 12, "Wpłata");
    domelta::PokazKryteriaRaportu(domelta::RaportListaKpKw);
    auto &w = common::report::frmraport_kryteria::Instance();
    w.cmdOk_Click();
    auto &r = common::report::frmraport::Instance();
    const common::report::ReportPrint shown = r.DoDruku();
    ASSERT_EQ(shown.lista.rows.size(), 1u);
    EXPECT_EQ(shown.lista.rows[0].cells.value(0), QStringLiteral("KP 1/1/2024"));
    EXPECT_TRUE(shown.header.contains(QStringLiteral("  (OKRES - Za rok 2024)")));
    ASSERT_EQ(shown.podsumowania.rows.size(), 2u);
    r.Unload();
    w.Unload();
}

} // namespace
} // namespace drukdomeltatest
