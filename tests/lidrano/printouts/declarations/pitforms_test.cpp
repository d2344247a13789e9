// The PIT-5 and PIT-5L forms read off the recorded pages: a unique marker in every value lands
// once at its place, inside the cell of its label and in the right font; the labels are whole
// and nothing leaves the sheet; the jobs and turn-over messages of the printer and the pages of
// the preview; the monthly and quarterly titles as a table of cases.
#include "common/print/frmprintkopie.h"
#include "lidrano/declarations/plikitekstowe.h"
#include "lidrano/printouts/declarations/pitforms.h"
#include "lidrano/printouts/printouts_support.h"
#include "platform/printer/layoutcheck.h"
#include <QFile>
#include <set>

namespace {

using namespace lidrano::printouts;
using forms::DialogScript;
using lidrano::declarations::PitDeclarationPrint;
using lidrano::declarations::PitForm;
using printoutstest::Width;

constexpr double FormX = 250, FormY = 250;   // the forms' origin
const QString TurnOver = QStringLiteral("Po wydrukowaniu przełóż kartkę na drugą stronę.");

// The marker of field k: no label, number or fixed text of the forms reads so.
QString Marker(int k) { return QStringLiteral("w%1").arg(k); }

PitDeclarationPrint Declaration(PitForm form, bool quarterly = false)
{
    PitDeclarationPrint d;
    d.form = form;
    d.quarterly = quarterly;
    for (int k = 1; k <= d.LastField(); ++k)
        d.values[static_cast<size_t>(k)] = Marker(k);
    return d;
}

std::vector<printer::TextOp> Find(const printer::RecordedPage &page, const QString &text)
{
    std::vector<printer::TextOp> found;
    for (const printer::TextOp &t : page.Texts())
        if (t.text == text)
            found.push_back(t);
    return found;
}

bool Has(const printer::RecordedPage &page, const QString &text) { return !Find(page, text).empty(); }

class PitForms : public printoutstest::Printouts {
protected:
    void SetUp() override
    {
        Printouts::SetUp();
        RegisterPitDeclarationPrints();
    }

    // The key printed on the printer with the declaration pending: the jobs sent.
    std::vector<printer::Document> Jobs(const PitDeclarationPrint &d)
    {
        lidrano::declarations::SetPendingPitDeclaration(d);
        printer::CurrentPrinter().ClearJobs();
        EXPECT_TRUE(common::print::DrukujWydrukBezDialogu(lidrano::declarations::PitPrintKey(d.form), vb::Variant(0),
                                                          common::print::CelDrukarka, QStringLiteral("1")));
        EXPECT_EQ(printer::CurrentPrinter().OpenDocument(), nullptr) << "every print path ends its job";
        return printer::CurrentPrinter().Jobs();
    }
    // The pages of the whole form, in order, over all its jobs.
    static std::vector<printer::RecordedPage> Pages(const std::vector<printer::Document> &jobs)
    {
        std::vector<printer::RecordedPage> pages;
        for (const printer::Document &job : jobs)
            pages.insert(pages.end(), job.pages.begin(), job.pages.end());
        return pages;
    }
    std::vector<printer::RecordedPage> FormPages(const PitDeclarationPrint &d)
    {
        const int turns = d.form == PitForm::Pit5 ? 2 : 1;
        for (int i = 0; i < turns; ++i)
            DialogScript::expectMsgBox(forms::vbOK);
        return Pages(Jobs(d));
    }
};

// Where a value stands: its field, the right edge of its text (the left edge for a left-aligned
// one) and its top, twips from the form's origin.
struct Place {
    int element;
    double x, y;
    bool left = false;
};

void AddRow(std::vector<Place> &p, std::initializer_list<std::pair<int, double>> values, double y)
{
    for (const auto &[element, x] : values)
        p.push_back({element, x, y});
}

// Fields 1 to 18: the title block, the period, A and B, alike on both forms.
std::vector<Place> HeadPlaces()
{
    std::vector<Place> p = {{1, 4100, 380}, {4, 5500, 1520}, {5, 10273, 4380}, {6, 10273, 5700}, {7, 7438, 6140}, {8, 10273, 6140}};
    AddRow(p, {{9, 2200}, {10, 6500}, {11, 10273}}, 7020);
    AddRow(p, {{12, 3000}, {13, 7500}, {14, 8500}, {15, 10273}}, 7460);
    AddRow(p, {{16, 4000}, {17, 5500}, {18, 10273}}, 7900);
    return p;
}

// The four columns b to e of the income table.
void AddIncome(std::vector<Place> &p, int first, double y)
{
    AddRow(p, {{first, 5900}, {first + 1, 7500}, {first + 2, 9100}, {first + 3, 10673}}, y);
}

// A business activity of three rows whose first row's top is `top`.
void AddActivity(std::vector<Place> &p, int f, double top)
{
    AddRow(p, {{f, 5003}, {f + 1, 10673}}, top + 120);
    AddRow(p, {{f + 2, 5003}, {f + 3, 10673}}, top + 560);
    AddRow(p, {{f + 4, 1900}, {f + 5, 3900}, {f + 6, 5900}, {f + 7, 7900}, {f + 8, 10673}}, top + 1000);
}

std::vector<Place> Pit5Page1Places()
{
    std::vector<Place> p = HeadPlaces();
    AddIncome(p, 19, 9580);
    AddIncome(p, 23, 10020);
    AddIncome(p, 27, 10460);
    AddRow(p, {{31, 10673}}, 11340);
    AddRow(p, {{32, 10673}}, 11780);
    AddRow(p, {{33, 10673}}, 12220);
    return p;
}

std::vector<Place> Pit5Page2Places()
{
    std::vector<Place> p;
    const std::pair<int, double> amounts[] = {{34, 1000},  {35, 1440},  {37, 2320},  {39, 3640},  {40, 4960},  {41, 6280},
                                              {42, 7160},  {43, 8480},  {44, 9360},  {45, 10680}, {46, 11560}, {47, 12000},
                                              {48, 12440}, {50, 12880}};
    for (const auto &[element, y] : amounts)
        p.push_back({element, 10673, y});
    p.insert(p.end(), {{36, 8900, 2320}, {38, 8900, 3640}, {49, 8900, 12880}});
    return p;
}

std::vector<Place> Pit5Page3Places()
{
    std::vector<Place> p;
    const std::pair<int, double> amounts[] = {{51, 560},  {52, 1000}, {53, 1440}, {54, 1880}, {57, 3640}, {58, 4080},
                                              {59, 4520}, {60, 5400}, {61, 5840}, {62, 6280}, {63, 6720}};
    for (const auto &[element, y] : amounts)
        p.push_back({element, 10673, y});
    p.insert(p.end(), {{55, 550, 3120, true}, {56, 5436, 3120, true}});
    for (int b = 0; b < 4; ++b)
        AddActivity(p, 64 + 9 * b, 7480 + 1320 * b);
    return p;
}

std::vector<Place> Pit5Page4Places()
{
    std::vector<Place> p;
    for (const auto &[f, top, last] : {std::tuple{100, 440.0, 200.0}, std::tuple{116, 3520.0, 120.0}}) {
        AddRow(p, {{f, 10673}}, top + 120);
        AddRow(p, {{f + 1, 5286}, {f + 2, 10673}}, top + 560);
        AddRow(p, {{f + 3, 5286}, {f + 4, 10673}}, top + 1000);
        AddRow(p, {{f + 5, 2900}, {f + 6, 5900}, {f + 7, 10673}}, top + 1440);
        AddRow(p, {{f + 9, 1900}, {f + 10, 3900}, {f + 11, 5900}, {f + 12, 7900}, {f + 13, 10673}}, top + 2320);
        AddRow(p, {{f + 14, 5286}, {f + 15, 10673}}, top + 2640 + last);
    }
    for (const auto &[f, top] : {std::pair{132, 7480.0}, std::pair{139, 8360.0}}) {
        AddRow(p, {{f, 5003}, {f + 1, 10673}}, top + 120);
        AddRow(p, {{f + 2, 1900}, {f + 3, 3900}, {f + 4, 5900}, {f + 5, 7900}, {f + 6, 10673}}, top + 560);
    }
    AddRow(p, {{146, 2400}, {147, 4900}, {148, 7400}, {149, 10673}}, 9800);
    return p;
}

std::vector<Place> Pit5LPage1Places()
{
    std::vector<Place> p = HeadPlaces();
    AddIncome(p, 19, 9580);
    AddRow(p, {{23, 10673}}, 10460);
    AddRow(p, {{24, 10673}}, 10900);
    return p;
}

std::vector<Place> Pit5LPage2Places()
{
    std::vector<Place> p;
    const std::pair<int, double> amounts[] = {{25, 560},  {26, 1880}, {27, 2760}, {28, 4080},  {29, 4960},  {30, 5840},
                                              {31, 6280}, {32, 6720}, {33, 7160}, {36, 8920},  {37, 9360},  {38, 9800},
                                              {39, 10680}, {40, 11120}, {41, 11560}, {42, 12000}};
    for (const auto &[element, y] : amounts)
        p.push_back({element, 10673, y});
    p.insert(p.end(), {{34, 550, 8400, true}, {35, 5436, 8400, true}});
    return p;
}

std::vector<Place> Pit5LPage3Places()
{
    std::vector<Place> p;
    for (int b = 0; b < 4; ++b)
        AddActivity(p, 43 + 9 * b, 440 + 1320 * b);
    AddRow(p, {{79, 2900}, {80, 5900}, {81, 10673}}, 6280);
    return p;
}

struct PageCase {
    const char *name;
    PitForm form;
    int page;   // from 0
    std::vector<Place> places;
    QStringList labels;   // some of the page's texts, each printed whole and once
};

std::vector<PageCase> PageCases()
{
    auto s = [](const char *text) { return QString::fromUtf8(text); };
    return {
        {"PIT-5 page 1", PitForm::Pit5, 0, Pit5Page1Places(),
         {s("PIT-5"), s("NA PODATEK DOCHODOWY"), s("1. Numer identyfikacji podatkowej płatnika"), s("2. Numer dokumentu"),
          s("3. Status"), s("5. Urząd skarbowy, do którego adresowana jest deklaracja"), s("B.2. ADRES ZAMIESZKANIA"),
          s("11. Powiat"), s("18. Poczta"), s("Źródło przychodów"), s("     inne umowy o podobnym charakterze"), s("RAZEM"),
          s("30."), s("D. DOCHÓD PO ODLICZENIU DOCHODU ZWOLNIONEGO I STRAT"), s("33."),
          s("     objętej zwolnieniem nie pomniejsza dochodu z działalności podlegającej opodatkowaniu."), s("PIT-5 (15)"),
          s("1/4")}},
        {"PIT-5 page 2", PitForm::Pit5, 1, Pit5Page2Places(),
         {s("E. ODLICZENIA OD DOCHODU"), s("36. Podać rodzaj:"), s("38. Podać rodzaj:"), s("49. Podać rodzaj:"), s("41."),
          s("E.3. INNE ODLICZENIA, NIEWYMIENIONE W CZĘŚCIACH OD E.1 DO E.2"), s("J.2. ODLICZENIA OD PODATKU"),
          s("w wierszach od 1 do 3"), s("PIT-5 (15)"), s("2/4")}},
        {"PIT-5 page 3", PitForm::Pit5, 2, Pit5Page3Places(),
         {s("J.3. OBLICZENIE NALEŻNEJ ZALICZKI"), s("55. Numer(-y) decyzji organu podatkowego"),
          s("56. Data(-y) decyzji organu podatkowego"), s("Kwota do zapłaty *)"), s("K. POZAROLNICZA DZIAŁALNOŚĆ GOSPODARCZA"),
          s("64. Numer Identyfikacji Podatkowej"), s("99. Strata"), s("90. Strata"), s("PIT-5 (15)"), s("3/4")}},
        {"PIT-5 page 4", PitForm::Pit5, 3, Pit5Page4Places(),
         {s("100. Rodzaj działalności"), s("108. Zasady prowadzenia działalności gospodarczej"),
          s("115. Kwota zwiększająca podstawę opodatk./zmniejsz. stratę"),
          s("131. Kwota zwiększająca podstawę opodatk./zmniejsz. stratę"), s("132. Źródło przychodu"), s("145. Strata"),
          s("     A TAKŻE WSPÓŁWŁASNOŚĆ I WSPÓLNE POSIADANIE,"), s("149. Remanent likwidacyjny"), s("150. Podpis podatnika"),
          s("153. Podpis przyjmującego formularz"), s("*) Pouczenie:"), s("PIT-5 (15)"), s("4/4")}},
        {"PIT-5L page 1", PitForm::Pit5L, 0, Pit5LPage1Places(),
         {s("PIT-5L"), s("NA PODATEK DOCHODOWY WG STAWKI 19%"), s("Art. 44 ust.6 ustawy"), s("12. Gmina"),
          s("D. ODLICZENIE STRAT I SKŁADEK NA UBEZPIECZENIA SPOŁECZNE"), s("z zastrzeżeniem art.30c ust.3 ustawy 3)"),
          s("     - Ordynacja podatkowa (Dz.U. Nr 137, poz.926, z późn. zm) zaniechano poboru podatku."), s("PIT-5L (3)"),
          s("1/3")}},
        {"PIT-5L page 2", PitForm::Pit5L, 1, Pit5LPage2Places(),
         {s("E. DOCHÓD PO ODLICZENIACH"), s("G.1. OBLICZENIE PODATKU"),
          s("G.4. OGRANICZENIE POBORU ZALICZEK - NA PODSTAWIE ART.22§2A USTAWY"), s("34. Numer(-y) decyzji organu podatkowego"),
          s("42."), s("PIT-5L (3)"), s("2/3")}},
        {"PIT-5L page 3", PitForm::Pit5L, 2, Pit5LPage3Places(),
         {s("H. POZAROLNICZA DZIAŁALNOŚĆ GOSPODARCZA"), s("43. Numer Identyfikacji Podatkowej"), s("78. Strata"),
          s("81. Remanent likwidacyjny"), s("z rzeczywistością i przez to narażenie na uszczuplenie podatku."),
          s("85. Podpis przyjmującego formularz"), s("PIT-5L (3)"), s("3/3")}},
    };
}

TEST_F(PitForms, EveryValueStandsOnceAtItsPlaceInsideTheCellOfItsLabel)
{
    const std::vector<printer::RecordedPage> pit5 = FormPages(Declaration(PitForm::Pit5));
    const std::vector<printer::RecordedPage> pit5l = FormPages(Declaration(PitForm::Pit5L));
    ASSERT_EQ(pit5.size(), 4u);
    ASSERT_EQ(pit5l.size(), 3u);
    std::map<PitForm, std::set<int>> placedOnForm;
    for (const PageCase &c : PageCases()) {
        SCOPED_TRACE(c.name);
        const printer::RecordedPage &page = (c.form == PitForm::Pit5 ? pit5 : pit5l)[static_cast<size_t>(c.page)];
        const std::vector<layoutcheck::Stroke> strokes = layoutcheck::Strokes(page);
        const layoutcheck::Box printable{0, 0, page.width - 2 * page.left, page.height - 2 * page.top};
        std::set<int> placed;
        for (const Place &place : c.places) {
            placed.insert(place.element);
            placedOnForm[c.form].insert(place.element);
            const std::vector<printer::TextOp> found = Find(page, Marker(place.element));
            ASSERT_EQ(found.size(), 1u) << "field " << place.element;
            const printer::TextOp &t = found[0];
            const double left = t.x - FormX, right = left + Width(t);
            EXPECT_NEAR(place.left ? left : right, place.x, 0.5) << "field " << place.element;
            EXPECT_EQ(t.y - FormY, place.y) << "field " << place.element;
            EXPECT_EQ(t.font.size, 10) << "field " << place.element;
            EXPECT_TRUE(t.font.bold) << "field " << place.element;
            const layoutcheck::Box b = layoutcheck::TextBox(t);
            const layoutcheck::Box cell = layoutcheck::CellAround((b.left + b.right) / 2, (b.top + b.bottom) / 2, strokes, printable);
            EXPECT_TRUE(b.left >= cell.left && b.right <= cell.right && b.top >= cell.top && b.bottom <= cell.bottom)
                << "field " << place.element << " leaves its cell (" << cell.left << ", " << cell.top << ")-(" << cell.right
                << ", " << cell.bottom << ")";
        }
        for (int k = 1; k <= 240; ++k)
            if (!placed.count(k)) {
                EXPECT_FALSE(Has(page, Marker(k))) << "field " << k << " has no place on this page";
            }
        for (const QString &label : c.labels)
            EXPECT_EQ(Find(page, label).size(), 1u) << label.toStdString();
        printoutstest::ExpectInsidePage(page, QString::fromLatin1(c.name));
    }
    // Every field the forms print has its place: the PIT-5 1 and 4 to 149, the PIT-5L 1 and 4 to 81.
    for (const auto &[form, last] : {std::pair{PitForm::Pit5, 149}, std::pair{PitForm::Pit5L, 81}})
        for (int k = 4; k <= last; ++k)
            if (k != 108 && k != 124) {
                EXPECT_TRUE(placedOnForm[form].count(k)) << (form == PitForm::Pit5 ? "PIT-5" : "PIT-5L") << " field " << k;
            }
}

TEST_F(PitForms, EveryFieldLabelOfTheFormsIsPrintedOnceWithItsNumber)
{
    // Each field number of a form from 5 on stands on its pages once as the start of a label
    // ("37.", "64. Numer ..."): the numbers in sequence, none twice, none left out. (The lower
    // numbers also start the descriptions of numbered lines.)
    const struct {
        PitForm form;
        int last;
    } forms[] = {{PitForm::Pit5, 153}, {PitForm::Pit5L, 85}};
    for (const auto &f : forms) {
        const std::vector<printer::RecordedPage> pages = FormPages(Declaration(f.form));
        std::map<int, int> labels;
        for (const printer::RecordedPage &page : pages)
            for (const printer::TextOp &t : page.Texts()) {
                const qsizetype dot = t.text.indexOf(u'.');
                bool ok = false;
                const int n = dot > 0 ? t.text.left(dot).toInt(&ok) : 0;
                if (ok && t.font.size == 8 && !t.font.bold && (dot + 1 == t.text.size() || t.text[dot + 1] == u' '))
                    ++labels[n];
            }
        for (int n = 5; n <= f.last; ++n)
            EXPECT_EQ(labels[n], 1) << (f.form == PitForm::Pit5 ? "PIT-5" : "PIT-5L") << " label " << n;
    }
}

TEST_F(PitForms, TheTitleAndPeriodFollowTheDeclarationsPeriod)
{
    const struct {
        const char *name;
        PitForm form;
        bool quarterly;
        const char *title, *period;
    } cases[] = {
        {"PIT-5 monthly", PitForm::Pit5, false, "DEKLARACJA NA ZALICZKĘ MIESIĘCZNĄ", "4. Miesiąc - rok"},
        {"PIT-5 quarterly", PitForm::Pit5, true, "DEKLARACJA NA ZALICZKĘ KWARTALNĄ", "4. Kwartał - rok"},
        {"PIT-5L monthly", PitForm::Pit5L, false, "DEKLARACJA NA ZALICZKĘ MIESIĘCZNĄ", "4. Miesiąc - rok"},
        {"PIT-5L quarterly", PitForm::Pit5L, true, "DEKLARACJA NA ZALICZKĘ KWARTALNĄ", "4. Kwartał - rok"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        PitDeclarationPrint d = Declaration(c.form, c.quarterly);
        d.values[4] = c.quarterly ? QStringLiteral("2-2004") : QStringLiteral("5-2004");
        // The session's flag has no say: the declaration's own period decides.
        common::QuarterlyPit = !c.quarterly;
        const std::vector<printer::RecordedPage> pages = FormPages(d);
        ASSERT_FALSE(pages.empty());
        const printer::TextOp title = printoutstest::One(pages[0], QString::fromUtf8(c.title));
        EXPECT_EQ(title.y - FormY, 740);
        EXPECT_TRUE(title.font.bold);
        EXPECT_EQ(title.font.size, 12);
        EXPECT_EQ(printoutstest::One(pages[0], QString::fromUtf8(c.period)).y - FormY, 1360);
        EXPECT_FALSE(Has(pages[0], QString::fromUtf8(c.quarterly ? "4. Miesiąc - rok" : "4. Kwartał - rok")));
        EXPECT_EQ(Find(pages[0], d.values[4]).size(), 1u);
        EXPECT_EQ(common::QuarterlyPit, !c.quarterly) << "printing leaves the flag as it was";
    }
    common::QuarterlyPit = false;
}

TEST_F(PitForms, PrinterJobsTurnOverMessagesAndFooters)
{
    const struct {
        PitForm form;
        std::vector<size_t> pagesPerJob;
        QStringList footers;
        std::vector<bool> footerAtRight;
    } cases[] = {
        {PitForm::Pit5, {1, 2, 1}, {"1/4", "2/4", "3/4", "4/4"}, {true, false, true, false}},
        {PitForm::Pit5L, {1, 2}, {"1/3", "2/3", "3/3"}, {true, false, true}},
    };
    for (const auto &c : cases) {
        const PitDeclarationPrint d = Declaration(c.form);
        DialogScript::reset();
        const std::vector<printer::Document> jobs = [&] {
            for (size_t i = 1; i < c.pagesPerJob.size(); ++i)
                DialogScript::expectMsgBox(forms::vbOK);
            return Jobs(d);
        }();
        ASSERT_EQ(jobs.size(), c.pagesPerJob.size());
        for (size_t j = 0; j < jobs.size(); ++j)
            EXPECT_EQ(jobs[j].pages.size(), c.pagesPerJob[j]) << "job " << j;
        ASSERT_EQ(DialogScript::shown().size(), c.pagesPerJob.size() - 1);
        for (const auto &shown : DialogScript::shown()) {
            EXPECT_EQ(shown.prompt, TurnOver);
            EXPECT_EQ(shown.title, QStringLiteral("Druk dwustronny"));
        }
        const std::vector<printer::RecordedPage> pages = Pages(jobs);
        const QString code = c.form == PitForm::Pit5 ? QStringLiteral("PIT-5 (15)") : QStringLiteral("PIT-5L (3)");
        for (size_t i = 0; i < pages.size(); ++i) {
            const printer::TextOp number = printoutstest::One(pages[i], c.footers[static_cast<qsizetype>(i)]);
            const printer::TextOp form = printoutstest::One(pages[i], code);
            EXPECT_EQ(number.x - FormX, c.footerAtRight[i] ? 10373 : 1600) << "page " << i + 1;
            EXPECT_EQ(form.x - FormX, c.footerAtRight[i] ? 8973 : 200) << "page " << i + 1;
            EXPECT_EQ(number.y, form.y);
        }
    }
}

TEST_F(PitForms, EmptyValuesLeaveTheFormWholeAndElementsPastTheFormsFieldsAreNeverPrinted)
{
    for (const PitForm form : {PitForm::Pit5, PitForm::Pit5L}) {
        PitDeclarationPrint empty;
        empty.form = form;
        PitDeclarationPrint full = Declaration(form);
        // What the form has no value box for: the signature and the office's fields, and past them.
        for (int k = full.LastField() - 3; k <= 240; ++k)
            full.values[static_cast<size_t>(k)] = Marker(k);
        const std::vector<printer::RecordedPage> a = FormPages(empty), b = FormPages(full);
        ASSERT_EQ(a.size(), b.size());
        for (size_t i = 0; i < a.size(); ++i) {
            EXPECT_EQ(a[i].Lines().size(), b[i].Lines().size()) << "page " << i + 1;
            EXPECT_EQ(a[i].Boxes().size(), b[i].Boxes().size()) << "page " << i + 1;
            for (int k = full.LastField() - 3; k <= 240; ++k)
                EXPECT_FALSE(Has(b[i], Marker(k))) << "field " << k;
            if (form == PitForm::Pit5) {
                EXPECT_FALSE(Has(b[i], Marker(2)) || Has(b[i], Marker(3)) || Has(b[i], Marker(108)) || Has(b[i], Marker(124)));
            }
        }
    }
}

TEST_F(PitForms, TheZoneRulesOfConductBoxesStayEmpty)
{
    const std::vector<printer::RecordedPage> pages = FormPages(Declaration(PitForm::Pit5));
    ASSERT_EQ(pages.size(), 4u);
    for (const double top : {2200.0, 5280.0})
        for (const double x : {800.0, 4200.0, 7500.0}) {
            bool box = false, crossed = false;
            for (const printer::BoxOp &b : pages[3].Boxes())
                box |= b.x1 == FormX + x && b.y1 == FormY + top + 220 && b.x2 == FormX + x + 150 && b.y2 == FormY + top + 370;
            for (const printer::LineOp &l : pages[3].Lines())
                crossed |= l.x1 == FormX + x && l.y1 == FormY + top + 220;
            EXPECT_TRUE(box) << x << ", " << top;
            EXPECT_FALSE(crossed) << x << ", " << top;
        }
}

TEST_F(PitForms, ThePreviewHoldsEveryPageWithoutAMessage)
{
    for (const auto &[form, count] : {std::pair{PitForm::Pit5, 4}, std::pair{PitForm::Pit5L, 3}}) {
        lidrano::declarations::SetPendingPitDeclaration(Declaration(form, true));
        DialogScript::expectForm(QStringLiteral("frmPrintkopie"), [](forms::Form &f) {
            auto &dialog = static_cast<common::print::frmPrintkopie &>(f);
            dialog.txtkopie->SetText(QStringLiteral("1"));
            dialog.chkpodglad->SetValue(forms::vbChecked);
            dialog.cmdok->Click();
        });
        // A turn-over message on the preview would fail the test as a dialog nobody expected.
        EXPECT_TRUE(common::print::DrukujWydruk(lidrano::declarations::PitPrintKey(form), vb::Variant(0),
                                                common::print::CelPodglad));
        const common::print::PreviewPages &preview = common::print::Session().Podglad;
        ASSERT_EQ(preview.IleKartek(), count);
        EXPECT_TRUE(Has(preview.Page(0).Page(), QStringLiteral("DEKLARACJA NA ZALICZKĘ KWARTALNĄ")));
        for (int i = 0; i < count; ++i)
            printoutstest::ExpectInsidePage(preview.Page(i).Page(), QStringLiteral("preview"));
    }
}

} // namespace
