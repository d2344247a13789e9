// The VAT declaration forms read off the recorded pages: a unique marker in every value lands
// once at its place, right-aligned inside the cell of its label; the labels are whole and
// nothing leaves the A4 sheet; the variants of the forms as a table of cases; the values alone
// on a pre-printed form; the preview and a PDF file.
#include "common/print/frmprintkopie.h"
#include "lidrano/declarations/plikitekstowe.h"
#include "lidrano/declarations/wzory.h"
#include "lidrano/printouts/declarations/vatforms.h"
#include "lidrano/printouts/printouts_support.h"
#include "platform/printer/layoutcheck.h"
#include <QFile>
#include <set>

namespace {

using namespace lidrano::printouts;
using forms::DialogScript;
using lidrano::declarations::VatDeclarationPrint;
using printoutstest::Printouts;
using printoutstest::Width;

constexpr double FormXVatformsTest = 250;   // the forms' origin: (250, 0)
const QString TurnOverVatformsTest = QStringLiteral("Po wydrukowaniu przełóż kartkę na drugą stronę.");

// The marker of element k: 100 + k, the year 2023 for element 5 (a later edition).
QString MarkerVatformsTest(int k) { return k == 5 ? QStringLiteral("2023") : QString::number(100 + k); }

// The form of a page list with every element its marker and the conditions given.
class MarkerForm : public DeclForm {
public:
    explicit MarkerForm(std::set<int> holding = {YearFrom2009}) : holding_(std::move(holding)) {}
    QString Value(int element) const override { return MarkerVatformsTest(element); }
    bool Holds(int condition) const override { return holding_.count(condition) > 0; }

private:
    std::set<int> holding_;
};

std::vector<printer::TextOp> FindVatformsTest(const printer::RecordedPage &page, const QString &text)
{
    std::vector<printer::TextOp> found;
    for (const printer::TextOp &t : page.Texts())
        if (t.text == text)
            found.push_back(t);
    return found;
}

bool HasVatformsTest(const printer::RecordedPage &page, const QString &text) { return !FindVatformsTest(page, text).empty(); }

// Whether the check box at (x, y) of the form is crossed: its diagonal is drawn.
bool Crossed(const printer::RecordedPage &page, double x, double y)
{
    for (const printer::LineOp &l : page.Lines())
        if (l.x1 == FormXVatformsTest + x && l.y1 == y && l.x2 == FormXVatformsTest + x + 150 && l.y2 == y + 150)
            return true;
    return false;
}
bool BoxAt(const printer::RecordedPage &page, double x, double y)
{
    for (const printer::BoxOp &b : page.Boxes())
        if (b.x1 == FormXVatformsTest + x && b.y1 == y && b.x2 == FormXVatformsTest + x + 150 && b.y2 == y + 150)
            return true;
    return false;
}

class VatForms : public Printouts {
protected:
    void SetUp() override
    {
        Printouts::SetUp();
        RegisterVatDeclarationPrints();
        for (const char *file : {"vat7.txt", "pit5.txt", "vatue.txt"})
            QFile::remove(lidrano::declarations::PlikProgramu(QString::fromLatin1(file)));
    }

    // The key printed on the printer with the declaration handed to its body: the jobs sent.
    std::vector<printer::Document> Jobs(const QString &key, const VatDeclarationPrint &d)
    {
        printer::CurrentPrinter().ClearJobs();
        EXPECT_TRUE(common::print::PrintWithBodyNoDialog(key, lidrano::declarations::VatDeclarationPrintBody(key, d), vb::Variant(0),
                                                          common::print::CelDrukarka, QStringLiteral("1")));
        EXPECT_EQ(printer::CurrentPrinter().OpenDocument(), nullptr) << "every print path ends its job";
        return printer::CurrentPrinter().Jobs();
    }
    // A full form: two jobs of one sheet each, the turn-over message between them.
    std::vector<printer::RecordedPage> Sheets(const QString &key, const VatDeclarationPrint &d)
    {
        DialogScript::expectMsgBox(forms::vbOK);
        const std::vector<printer::Document> jobs = Jobs(key, d);
        EXPECT_EQ(DialogScript::last().prompt, TurnOverVatformsTest);
        EXPECT_EQ(DialogScript::last().title, QStringLiteral("Druk dwustronny"));
        std::vector<printer::RecordedPage> sheets;
        for (const printer::Document &job : jobs) {
            EXPECT_EQ(job.pages.size(), 1u);
            sheets.insert(sheets.end(), job.pages.begin(), job.pages.end());
        }
        EXPECT_EQ(sheets.size(), 2u) << key.toStdString();
        return sheets;
    }
    // One page list drawn alone with the markers.
    printer::RecordedPage Sheet(std::span<const DeclOp> steps, const DeclForm &form)
    {
        common::print::RegisterPrintBody(QStringLiteral("arkusz"), [&](common::print::Printout &p) {
            DeclPageStart(p);
            DrawDeclSheet(p, steps, form);
            p.EndPrint();
        });
        VatDeclarationPrint none;
        const std::vector<printer::Document> jobs = Jobs(QStringLiteral("arkusz"), none);
        EXPECT_EQ(jobs.size(), 1u);
        return jobs.empty() || jobs[0].pages.empty() ? printer::RecordedPage{} : jobs[0].pages[0];
    }
};

// Where a value stands: its element, its x (the right edge, or the left one for a left-aligned
// value) and its top, twips from the form's origin.
struct PlaceVatformsTest {
    int element;
    double x, y;
    bool left = false;
    double size = 10;   // 10 pt bold, or 8 pt regular
};

std::vector<PlaceVatformsTest> Vat7Sheet1Places()
{
    std::vector<PlaceVatformsTest> p = {{1, 4150, 380}, {4, 3500, 1130}, {5, 5500, 1130}, {6, 750, 2450, true}, {9, 1000, 3770, true}};
    const std::pair<int, int> rows[] = {{10, 0},  {11, 0},  {12, 0},  {13, 0},  {14, 0},  {15, 16}, {17, 18}, {19, 20},
                                        {21, 0},  {22, 0},  {23, 24}, {25, 26}, {27, 28}, {29, 30}, {31, 0},  {32, 33},
                                        {34, 35}, {0, 36},  {0, 37},  {0, 38},  {0, 39},  {40, 41}};
    for (int i = 0; i < static_cast<int>(std::size(rows)); ++i) {
        const double y = 4890 + 440 * i + 120;
        if (rows[i].first)
            p.push_back({rows[i].first, 7438, y});
        if (rows[i].second)
            p.push_back({rows[i].second, 10273, y});
    }
    p.push_back({42, 10273, 15450 + 120});
    return p;
}

std::vector<PlaceVatformsTest> Vat7Sheet2Places()
{
    std::vector<PlaceVatformsTest> p = {{43, 7438, 1000}, {44, 10273, 1000}, {45, 7438, 1440}, {46, 10273, 1440}};
    for (int n = 47; n <= 51; ++n)
        p.push_back({n, 10273, 440.0 * (n - 42) + 120});
    for (int n = 52; n <= 57; ++n)
        p.push_back({n, 10273, 440.0 * (n - 41) + 120});
    p.insert(p.end(), {{58, 7838, 7640}, {59, 10273, 7640}, {60, 7838, 8080}, {61, 10273, 8080}, {62, 10273, 8480},
                       {70, 2900, 12040}, {71, 5286, 12040}, {73, 2900, 12520, false, 8}, {74, 5286, 12520, false, 8},
                       {72, 10373, 12520, false, 8}});
    return p;
}

std::vector<PlaceVatformsTest> VatUeSheet1Places()
{
    std::vector<PlaceVatformsTest> p = {{1, 4150, 380},     {4, 3500, 1080},    {5, 5500, 1080},    {6, 750, 2400, true},
                            {9, 1000, 4600, true}, {10, 2200, 5480}, {11, 6500, 5480}, {12, 10273, 5480},
                            {13, 3000, 5920},   {14, 7500, 5920},   {15, 8500, 5920},   {16, 10273, 5920},
                            {17, 4000, 6360},   {18, 5500, 6360},   {19, 10273, 6360}};
    const std::pair<int, int> rows[] = {{20, 0},  {21, 0},  {22, 0},  {23, 0},  {24, 25}, {26, 27}, {28, 29}, {30, 0},
                                        {31, 0},  {32, 33}, {34, 35}, {36, 37}, {0, 38},  {0, 39},  {40, 41}};
    for (int i = 0; i < static_cast<int>(std::size(rows)); ++i) {
        const double y = 7920 + 440 * i + 120;
        if (rows[i].first)
            p.push_back({rows[i].first, 7438, y});
        if (rows[i].second)
            p.push_back({rows[i].second, 10273, y});
    }
    return p;
}

std::vector<PlaceVatformsTest> VatUeSheet2Places()
{
    return {{42, 10273, 1000}, {43, 10273, 1440}, {44, 7438, 2320}, {45, 10273, 2320}, {46, 7438, 2760},
            {47, 10273, 2760}, {48, 10273, 3640}, {49, 10273, 4080}, {50, 10273, 4520}, {51, 10273, 5400},
            {52, 10273, 5840}, {53, 10273, 6280}, {54, 10273, 6720}, {55, 10273, 7160}, {56, 10273, 7600},
            {57, 7438, 8040},  {58, 10273, 8040}, {59, 10273, 8480}, {66, 2900, 11200}, {67, 5286, 11200},
            {69, 2900, 11640, false, 8}, {70, 5286, 11640, false, 8}};
}

TEST_F(VatForms, EveryValueStandsOnceAtItsPlaceInsideTheCellOfItsLabel)
{
    const struct {
        const char *name;
        std::span<const DeclOp> steps;
        std::vector<PlaceVatformsTest> places;
        QStringList labels;   // a few of the sheet's labels, each to be printed whole
    } sheets[] = {
        {"VAT-7 sheet 1", Vat7Sheet1(), Vat7Sheet1Places(),
         {QStringLiteral("1. Numer identyfikacji podatkowej płatnika"), QStringLiteral("DEKLARACJA DLA PODATKU OD TOWARÓW I USŁUG"),
          QStringLiteral("6. Urząd skarbowy, do którego adresowana jest deklaracja"),
          QStringLiteral("9. Nazwa pełna,REGON * / Nazwisko, pierwsze imię, data urodzenia **"),
          QStringLiteral("    kraju, opodatkowane stawką 22% albo 23%"), QStringLiteral("Kwota nadwyżki z poprzedniej deklaracji"),
          QStringLiteral("1/2")}},
        {"VAT-7 sheet 2", Vat7Sheet2(), Vat7Sheet2Places(),
         {QStringLiteral("D.2. NABYCIE TOWARÓW I USŁUG ORAZ PODATEK NALICZONY Z UWZGLĘDNIEN. KOREKT"),
          QStringLiteral("Kwota podatku podlegającego wpłacie do urzędu skarbowego ***)"), QStringLiteral("58. na rachunek VAT"),
          QStringLiteral("73. Adres e-mail"), QStringLiteral("***) Pouczenia:"), QStringLiteral("2/2")}},
        {"VAT-UE sheet 1", VatUeSheet1(), VatUeSheet1Places(),
         {QStringLiteral("INFORMACJA PODSUMOWUJĄCA O DOKONANYCH WEWNĄTRZWSPÓLNOTOWYCH DOSTAWACH/NABYCIACH TOWARÓW"),
          QStringLiteral("B.2. ADRES SIEDZIBY * / ADRES ZAMIESZKANIA **"), QStringLiteral("15. Nr domu"),
          QStringLiteral("   A TAKŻE TRANSAKCJI WYKONYWANYCH POZA TERYTORIUM KRAJU"), QStringLiteral("10. Import usług"),
          QStringLiteral("1/2")}},
        {"VAT-UE sheet 2", VatUeSheet2(), VatUeSheet2Places(),
         {QStringLiteral("G. INFORMACJE O ZAŁĄCZNIKACH"), QStringLiteral("57. w terminie 60 dni"),
          QStringLiteral("68. Podpis (i pieczątka) podatnika lub osoby reprezentującej podatnika"),
          QStringLiteral("I. ADNOTACJE URZĘDU SKARBOWEGO"), QStringLiteral("2/2")}},
    };
    for (const auto &sheet : sheets) {
        SCOPED_TRACE(sheet.name);
        const MarkerForm form;
        const printer::RecordedPage page = Sheet(sheet.steps, form);
        const std::vector<layoutcheck::Stroke> strokes = layoutcheck::Strokes(page);
        const layoutcheck::Box printable{0, 0, page.width - 2 * page.left, page.height - 2 * page.top};
        std::set<int> placed;
        for (const PlaceVatformsTest &place : sheet.places) {
            placed.insert(place.element);
            const std::vector<printer::TextOp> found = FindVatformsTest(page, MarkerVatformsTest(place.element));
            ASSERT_EQ(found.size(), 1u) << "element " << place.element;
            const printer::TextOp &t = found[0];
            const double left = t.x - FormXVatformsTest, right = left + Width(t);
            EXPECT_NEAR(place.left ? left : right, place.x, 0.5) << "element " << place.element;
            EXPECT_EQ(t.y, place.y) << "element " << place.element;
            EXPECT_EQ(t.font.size, place.size) << "element " << place.element;
            EXPECT_EQ(t.font.bold, place.size == 10) << "element " << place.element;
            const layoutcheck::Box b = layoutcheck::TextBox(t);
            const layoutcheck::Box cell = layoutcheck::CellAround((b.left + b.right) / 2, (b.top + b.bottom) / 2, strokes, printable);
            EXPECT_TRUE(b.left >= cell.left && b.right <= cell.right && b.top >= cell.top && b.bottom <= cell.bottom)
                << "element " << place.element << " leaves its cell (" << cell.left << ", " << cell.top << ")-(" << cell.right
                << ", " << cell.bottom << ")";
        }
        for (int k = 1; k <= 77; ++k) {
            if (!placed.count(k)) {
                EXPECT_FALSE(HasVatformsTest(page, MarkerVatformsTest(k))) << "element " << k << " has no place on this sheet";
            }
        }
        for (const QString &label : sheet.labels)
            EXPECT_EQ(FindVatformsTest(page, label).size(), 1u) << label.toStdString();
        printoutstest::ExpectInsidePage(page, QString::fromLatin1(sheet.name));
    }
}

// The declaration of the cases: markers, with the kind of taxpayer and the year as given.
VatDeclarationPrint Declaration(const QString &year = QStringLiteral("2023"), const QString &kind = QStringLiteral("0"))
{
    VatDeclarationPrint d;
    for (int k = 1; k <= 77; ++k)
        d.values[static_cast<size_t>(k)] = MarkerVatformsTest(k);
    d.values[5] = year;
    d.values[8] = kind;
    for (size_t i = 0; i < d.address.size(); ++i)
        d.address[i] = QStringLiteral("adres %1").arg(10 + i);
    return d;
}

TEST_F(VatForms, TheVariantsOfTheVat7Form)
{
    const struct {
        const char *name;
        bool quarterly, correction;
        QString year, kind;
        std::array<bool, 7> marks;
        bool attachment;
        QString symbol, period, foot;
        bool laterEdition;
        std::vector<std::pair<double, double>> crossed1, crossed2, empty2;
    } cases[] = {
        {"monthly, first filing", false, false, QStringLiteral("2023"), QStringLiteral("0"), {}, false, QStringLiteral("VAT-7"),
         QStringLiteral("4. Miesiąc"), QStringLiteral("VAT-7 (20)"), true, {{5686, 2470}, {3000, 3250}}, {{4500, 11220}},
         {{550, 9460}, {2500, 10340}, {2500, 11220}}},
        {"quarterly correction of a natural person, F and G ticked", true, true, QStringLiteral("2023"), QStringLiteral("1"),
         {true, false, false, true, false, true, true}, true, QStringLiteral("VAT-7K"), QStringLiteral("4. Kwartał"),
         QStringLiteral("VAT-7K (14)"), true, {{8686, 2470}, {7000, 3250}},
         {{550, 9460}, {6500, 9460}, {6500, 9900}, {2500, 10340}, {2500, 11220}}, {{2500, 9460}, {550, 9900}, {4500, 11220}}},
        {"a year that is no number draws the later edition", false, false, QString(), QStringLiteral("x"), {}, false,
         QStringLiteral("VAT-7"), QStringLiteral("4. Miesiąc"), QStringLiteral("VAT-7 (20)"), true, {{5686, 2470}, {7000, 3250}},
         {}, {}},
        {"before 2009", false, false, QStringLiteral("2008"), QStringLiteral("0"), {true}, false, QStringLiteral("VAT-7"),
         QStringLiteral("4. Miesiąc"), QString(), false, {{5686, 2470}, {3000, 3250}}, {{4500, 10340}}, {{2500, 10340}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        VatDeclarationPrint d = Declaration(c.year, c.kind);
        d.quarterly = c.quarterly;
        d.correction = c.correction;
        d.marks = c.marks;
        d.attachment = c.attachment;
        // The declarations window's key and the JPK window's draw the same.
        for (const char *key : {"vat7_2003", "vat7_2021"}) {
            SCOPED_TRACE(key);
            const std::vector<printer::RecordedPage> s = Sheets(QString::fromLatin1(key), d);
            ASSERT_EQ(s.size(), 2u);
            EXPECT_TRUE(HasVatformsTest(s[0], c.symbol));
            EXPECT_TRUE(HasVatformsTest(s[0], c.period));
            EXPECT_EQ(FindVatformsTest(s[0], c.period).front().y, 970);
            for (const auto &[x, y] : c.crossed1)
                EXPECT_TRUE(Crossed(s[0], x, y)) << x << ", " << y;
            for (const auto &[x, y] : c.crossed2)
                EXPECT_TRUE(Crossed(s[1], x, y)) << x << ", " << y;
            for (const auto &[x, y] : c.empty2) {
                EXPECT_TRUE(BoxAt(s[1], x, y)) << x << ", " << y;
                EXPECT_FALSE(Crossed(s[1], x, y)) << x << ", " << y;
            }
            if (c.laterEdition) {
                EXPECT_EQ(FindVatformsTest(s[0], c.foot).size(), 1u);
                EXPECT_EQ(FindVatformsTest(s[1], c.foot).size(), 1u);
                EXPECT_TRUE(HasVatformsTest(s[0], QStringLiteral("1/2")));
                EXPECT_TRUE(HasVatformsTest(s[1], QStringLiteral("2/2")));
                EXPECT_TRUE(HasVatformsTest(s[0], MarkerVatformsTest(42)));
                EXPECT_TRUE(HasVatformsTest(s[1], QStringLiteral("71. Imię")));
            } else {
                EXPECT_FALSE(HasVatformsTest(s[0], QStringLiteral("1/2"))) << "the sheet ends after row 17";
                EXPECT_FALSE(HasVatformsTest(s[0], QStringLiteral("Razem")));
                EXPECT_FALSE(HasVatformsTest(s[0], MarkerVatformsTest(38)));
                EXPECT_TRUE(HasVatformsTest(s[0], MarkerVatformsTest(37)));
                EXPECT_TRUE(HasVatformsTest(s[0], QStringLiteral("    kraju, opodatkowane stawką 22%")));
                EXPECT_FALSE(HasVatformsTest(s[1], QStringLiteral("2/2")));
                EXPECT_FALSE(HasVatformsTest(s[1], QStringLiteral("63. art.119 ustawy")));
                EXPECT_FALSE(HasVatformsTest(s[1], QStringLiteral("71. Imię")));
                EXPECT_TRUE(HasVatformsTest(s[1], MarkerVatformsTest(70))) << "the contact values print for every year";
                EXPECT_EQ(FindVatformsTest(s[1], QStringLiteral("G. INFORMACJA O ZAŁĄCZNIKU")).front().y, 9680 + 80) << "G on row 22";
            }
            for (const printer::RecordedPage &page : s)
                printoutstest::ExpectInsidePage(page, QString::fromLatin1(c.name));
        }
    }
}

TEST_F(VatForms, TheVatUeFormShowsItsOwnFieldsAndNeverCrossesFOrG)
{
    for (const bool quarterly : {false, true}) {
        VatDeclarationPrint d = Declaration();
        d.quarterly = quarterly;
        d.marks.fill(true);
        d.attachment = true;
        d.correction = true;
        const std::vector<printer::RecordedPage> s = Sheets(QStringLiteral("Vat_UE_2003"), d);
        ASSERT_EQ(s.size(), 2u);
        EXPECT_TRUE(HasVatformsTest(s[0], QStringLiteral("4. Kwartał")));
        EXPECT_EQ(FindVatformsTest(s[0], QStringLiteral("VAT-UE")).size(), 2u) << "symbol and foot, whatever the kind";
        EXPECT_TRUE(Crossed(s[0], 8686, 2420)) << "a correction";
        // Its own fields: the seat in B.2, the deliveries within the Community in row 7, the surplus in 55.
        const struct {
            QString text;
            int page;
            double right, y;
        } fields[] = {{QStringLiteral("adres 10"), 0, 2200, 5480},  {QStringLiteral("adres 15"), 0, 8500, 5920},
                      {MarkerVatformsTest(21), 0, 7438, 7920 + 7 * 440 + 120}, {QStringLiteral("256"), 0, 7438, 7920 + 10 * 440 + 120},
                      {MarkerVatformsTest(56), 1, 10273, 7160},                {MarkerVatformsTest(62), 1, 10273, 8480},
                      {MarkerVatformsTest(73), 1, 2900, 11640}};
        for (const auto &f : fields) {
            const std::vector<printer::TextOp> found = FindVatformsTest(s[static_cast<size_t>(f.page)], f.text);
            ASSERT_EQ(found.size(), 1u) << f.text.toStdString();
            EXPECT_NEAR(found[0].x - FormXVatformsTest + Width(found[0]), f.right, 0.5) << f.text.toStdString();
            EXPECT_EQ(found[0].y, f.y) << f.text.toStdString();
        }
        for (const auto &[x, y] : std::vector<std::pair<double, double>>{{1000, 9460}, {8500, 9460}, {2000, 10340}, {8000, 10340}}) {
            EXPECT_TRUE(BoxAt(s[1], x, y));
            EXPECT_FALSE(Crossed(s[1], x, y));
        }
        EXPECT_FALSE(HasVatformsTest(s[1], MarkerVatformsTest(72))) << "the VAT-UE has no e-mail field";
        for (const printer::RecordedPage &page : s)
            printoutstest::ExpectInsidePage(page, QStringLiteral("VAT-UE"));
    }
}

TEST(VatUeValues, EachFieldTakesTheDeclarationsFigureOfTheSameMeaning)
{
    VatDeclarationPrint d;
    for (int k = 1; k <= 77; ++k)
        d.values[static_cast<size_t>(k)] = QString::number(k);
    d.values[28] = QString();
    d.address = {QStringLiteral("POLSKA"), QStringLiteral("mazowieckie"), QStringLiteral("Warszawa"), QStringLiteral("Warszawa"),
                 QStringLiteral("Polna"), QStringLiteral("7"), QString(), QStringLiteral("Warszawa"), QStringLiteral("00-950"),
                 QStringLiteral("Warszawa")};
    const std::array<QString, 78> ue = VatUeValues(d);
    const struct {
        int field;
        QString text;
    } cases[] = {{1, "1"},        {9, "9"},          {10, "POLSKA"},  {14, "Polna"}, {16, ""},   {18, "00-950"},
                 {20, "10"},      {22, "13"},        {23, "14"},      {29, "20"},    {30, "21"}, {33, "24"},
                 {34, "56"},      {35, "30"},        {36, "66"},      {37, "68"},    {38, "36"}, {39, "38"},
                 {41, "41"},      {42, "42"},        {43, ""},        {44, "43"},    {50, "51"}, {53, "54"},
                 {55, "56"},      {57, "60"},        {58, "61"},      {59, "62"},    {60, ""},   {66, "70"},
                 {67, "71"},      {68, ""},          {69, "73"},      {70, "74"},    {71, ""}};
    for (const auto &c : cases)
        EXPECT_EQ(ue[static_cast<size_t>(c.field)], c.text) << "field " << c.field;
}

// The values alone are bound to the fields the template's records name, wherever a record
// stands in the file: a template whose first record names field 41 prints field 41 there.
TEST_F(VatForms, TheValuesAloneStandAtTheirFieldsRecords)
{
    lidrano::declarations::WriteAnsiLines(lidrano::declarations::PlikProgramu(QStringLiteral("vat7.txt")),
                                          {QStringLiteral("1,Pole 41,41,30,20,"), QStringLiteral("1,NIP,1,13,9,"),
                                           QStringLiteral("2,Cel,7,40,40,"), QStringLiteral("1,Pole 23,23,60,60,"),
                                           QStringLiteral("***"), QStringLiteral("1,Pole 20,20,50,70,")});
    lidrano::declarations::Init(QStringLiteral("vat7.txt"));
    VatDeclarationPrint d = Declaration();
    for (int k = 1; k <= 77; ++k)
        d.values[static_cast<size_t>(k)] = MarkerVatformsTest(k);
    d.full = false;
    DialogScript::expectMsgBox(forms::vbOK);   // the sheet break of the template
    const std::vector<printer::Document> jobs = Jobs(QStringLiteral("vat7_2003"), d);
    ASSERT_EQ(jobs.size(), 2u) << "the values, not a blank sheet";
    const printer::RecordedPage &sheet1 = jobs[0].pages[0], &sheet2 = jobs[1].pages[0];
    EXPECT_TRUE(sheet1.Boxes().empty() && sheet1.Lines().empty()) << "no line of the form";
    const struct {
        const printer::RecordedPage &sheet;
        int field;
        int x, y;   // millimetres
    } placed[] = {{sheet1, 41, 30, 20}, {sheet1, 1, 13, 9}, {sheet2, 20, 50, 70}};
    for (const auto &p : placed) {
        const std::vector<printer::TextOp> found = FindVatformsTest(p.sheet, MarkerVatformsTest(p.field));
        ASSERT_EQ(found.size(), 1u) << "field " << p.field;
        EXPECT_EQ(found[0].x, std::nearbyint(common::print::Mm(p.x))) << "field " << p.field;
        EXPECT_EQ(found[0].y, std::nearbyint(common::print::Mm(p.y))) << "field " << p.field;
        EXPECT_TRUE(found[0].font.bold);
        EXPECT_EQ(found[0].font.size, 10);
    }
    for (int field : {2, 7, 23})
        EXPECT_FALSE(HasVatformsTest(sheet1, MarkerVatformsTest(field)) || HasVatformsTest(sheet2, MarkerVatformsTest(field)))
            << "field " << field << ": no record, a record of kind 2, or the field without a place";
    // The JPK window's key always draws the whole form.
    EXPECT_EQ(Sheets(QStringLiteral("vat7_2021"), d).size(), 2u);
}

// The VAT-UE's values alone are its own fields (the VAT-7's figures of the same meaning) at the
// places of its own template, "vatue.txt", which the program comes with: where the VAT-UE form
// drawn in full has them.
TEST_F(VatForms, TheVatUeValuesAloneAreItsOwnAtItsTemplatesPlaces)
{
    EXPECT_EQ(lidrano::declarations::DefaultVatUeTemplate(), VatUeTemplateOfForm());
    lidrano::declarations::Init(QStringLiteral("vatue.txt"));
    VatDeclarationPrint d = Declaration();
    for (int k = 1; k <= 77; ++k)
        d.values[static_cast<size_t>(k)] = MarkerVatformsTest(k);
    d.full = false;
    const std::array<QString, 78> ue = VatUeValues(d);
    DialogScript::expectMsgBox(forms::vbOK);
    const std::vector<printer::Document> jobs = Jobs(QStringLiteral("Vat_UE_2003"), d);
    ASSERT_EQ(jobs.size(), 2u);
    const struct {
        size_t sheet;
        int field;
        int x, y;
    } placed[] = {{0, 20, 111, 142}, {0, 34, 111, 219}, {0, 36, 111, 227}, {1, 53, 161, 111}, {1, 66, 31, 198}};
    for (const auto &p : placed) {
        const QString value = ue[static_cast<size_t>(p.field)];
        ASSERT_FALSE(value.isEmpty()) << "field " << p.field;
        const std::vector<printer::TextOp> found = FindVatformsTest(jobs[p.sheet].pages[0], value);
        ASSERT_EQ(found.size(), 1u) << "field " << p.field << " " << value.toStdString();
        EXPECT_EQ(found[0].x, std::nearbyint(common::print::Mm(p.x))) << "field " << p.field;
        EXPECT_EQ(found[0].y, std::nearbyint(common::print::Mm(p.y))) << "field " << p.field;
    }
    // Field 20 of the VAT-UE is the VAT-7's element 10, field 34 its 27 and 29 together; the
    // VAT-7's elements 49 and 50 stand in no field of the VAT-UE and print nowhere.
    EXPECT_EQ(ue[20], MarkerVatformsTest(10));
    EXPECT_EQ(ue[34], QStringLiteral("256"));
    for (int element : {49, 50})
        for (const printer::Document &job : jobs)
            EXPECT_FALSE(HasVatformsTest(job.pages[0], MarkerVatformsTest(element))) << "element " << element;
}

TEST_F(VatForms, ATemplateGoneAtPrintTimeIsShownAsThatError)
{
    lidrano::declarations::Init(QStringLiteral("vat7.txt"));
    QFile::remove(lidrano::declarations::PlikProgramu(QStringLiteral("vat7.txt")));
    VatDeclarationPrint d = Declaration();
    d.full = false;
    printer::CurrentPrinter().ClearJobs();
    DialogScript::expectMsgBox(forms::vbOK);
    EXPECT_FALSE(common::print::PrintWithBodyNoDialog(QStringLiteral("vat7_2003"),
                                                       lidrano::declarations::VatDeclarationPrintBody(QStringLiteral("vat7_2003"), d),
                                                       vb::Variant(0), common::print::CelDrukarka, QStringLiteral("1")));
    EXPECT_TRUE(DialogScript::last().prompt.contains(QStringLiteral("vat7.txt"))) << DialogScript::last().prompt.toStdString();
    EXPECT_TRUE(printer::CurrentPrinter().Jobs().empty());
    EXPECT_EQ(printer::CurrentPrinter().OpenDocument(), nullptr);
}

TEST_F(VatForms, ThePreviewHoldsBothSheetsAndAPdfFileIsWritten)
{
    VatDeclarationPrint d = Declaration();
    d.quarterly = true;
    DialogScript::expectForm(QStringLiteral("frmPrintkopie"), [](forms::Form &f) {
        auto &dialog = static_cast<common::print::frmPrintkopie &>(f);
        dialog.txtkopie->SetText(QStringLiteral("1"));
        dialog.chkpodglad->SetValue(forms::vbChecked);
        dialog.cmdok->Click();
    });
    // No turn-over message on the preview: one would fail the test as a dialog nobody expected.
    EXPECT_TRUE(common::print::PrintWithBody(QStringLiteral("vat7_2003"),
                                            lidrano::declarations::VatDeclarationPrintBody(QStringLiteral("vat7_2003"), d),
                                            vb::Variant(0), common::print::CelPodglad));
    const common::print::PreviewPages &preview = common::print::Session().Podglad;
    ASSERT_EQ(preview.IleKartek(), 2);
    EXPECT_EQ(preview.NrKartki(), 0);
    EXPECT_TRUE(HasVatformsTest(preview.Page(0).Page(), QStringLiteral("VAT-7K")));
    EXPECT_TRUE(HasVatformsTest(preview.Page(1).Page(), QStringLiteral("VAT-7K (14)")));
    for (int i = 0; i < 2; ++i)
        printoutstest::ExpectInsidePage(preview.Page(i).Page(), QStringLiteral("preview"));

    // A machine without a printer writes the two sheets to PDF files.
    printer::SimulatePrinters({printer::PdfPrinter()});
    const QString file = vb::App::DataHome() + QStringLiteral("/vat7.pdf");
    printer::CurrentPrinter().SetOutputFileName(file);
    DialogScript::expectMsgBox(forms::vbOK);   // turn the sheet over
    DialogScript::expectMsgBox(forms::vbOK);   // where the files went
    // The preview's print button: the same declaration again, handed over with the preview's print-out.
    EXPECT_TRUE(common::print::DrukujWydrukBezDialogu(QStringLiteral("vat7_2003"), vb::Variant(0), common::print::CelDrukarka,
                                                      QStringLiteral("1")));
    const auto &shown = DialogScript::shown();
    EXPECT_EQ(shown[shown.size() - 2].prompt, TurnOverVatformsTest);
    QFile pdf(printer::CurrentPrinter().LastOutputFile());
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly)) << pdf.fileName().toStdString();
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
}

} // namespace
