// The values of the PIT forms alone on a pre-printed form: the layout template read as records
// bound to their field numbers, sheet by sheet, whatever the letter case of the file's name and
// in the Polish Windows code page; a line that is no record is reported with its number and
// nothing is printed; the PIT-5L at the places of its own template.
#include "lidrano/declarations/plikitekstowe.h"
#include "lidrano/printouts/declarations/pitforms.h"
#include "lidrano/printouts/declarations/pitoverlay.h"
#include "lidrano/printouts/printouts_support.h"
#include "platform/vb/error.h"
#include <QDir>
#include <QFile>

namespace {

using namespace lidrano::printouts;
using forms::DialogScript;
using lidrano::declarations::PitDeclarationPrint;
using lidrano::declarations::PitForm;

const QString TurnOverPitoverlayTest = QStringLiteral("Po wydrukowaniu przełóż kartkę na drugą stronę.");

QString MarkerPitoverlayTest(int k) { return QStringLiteral("w%1").arg(k); }

PitDeclarationPrint ValuesOnly(PitForm form)
{
    PitDeclarationPrint d;
    d.form = form;
    d.full = false;
    for (int k = 1; k <= d.LastField(); ++k)
        d.values[static_cast<size_t>(k)] = MarkerPitoverlayTest(k);
    return d;
}

// Every template beside the program, whatever the case of its name.
void RemoveTemplates()
{
    const QDir dir(lidrano::declarations::KatalogProgramu());
    for (const QString &entry : dir.entryList(QDir::Files))
        if (entry.compare(QLatin1String("pit5.txt"), Qt::CaseInsensitive) == 0 ||
            entry.compare(QLatin1String("pit5l.txt"), Qt::CaseInsensitive) == 0)
            QFile::remove(dir.filePath(entry));
}

// A template written as the user's editor leaves it: the Polish Windows code page, CR LF.
void WriteTemplate(const QString &fileName, const QStringList &lines)
{
    QFile f(lidrano::declarations::PlikProgramu(fileName));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    for (const QString &line : lines)
        f.write(lidrano::declarations::ToAnsi(line) + "\r\n");
}

TEST(PitLayout, RecordsAreBoundToTheirFieldNumbersSheetBySheet)
{
    const QStringList lines = {
        QStringLiteral("1,Nazwisko,6,20,30,"),
        QStringLiteral("1,NIP,1,15,10,ignored after the fifth comma"),
        QString(),
        QStringLiteral("   "),
        QStringLiteral("2,Numer dokumentu,2,60,10,"),
        QStringLiteral("***"),
        QStringLiteral(",Bez rodzaju,19,17,40,"),
        QStringLiteral("***"),
    };
    const PitLayout layout = ParsePitLayout(lines, QStringLiteral("pit5.txt"));
    ASSERT_EQ(layout.sheets.size(), 3u) << "a last \"***\" leaves an empty last sheet";
    const struct {
        size_t sheet, index;
        int line, element, x, y;
        QChar kind;
    } cases[] = {
        {0, 0, 1, 6, 20, 30, u'1'}, {0, 1, 2, 1, 15, 10, u'1'}, {0, 2, 5, 2, 60, 10, u'2'}, {1, 0, 7, 19, 17, 40, u' '},
    };
    EXPECT_EQ(layout.sheets[0].size(), 3u) << "blank lines are no records";
    EXPECT_EQ(layout.sheets[1].size(), 1u);
    EXPECT_TRUE(layout.sheets[2].empty());
    for (const auto &c : cases) {
        const PitLayoutRecord &r = layout.sheets[c.sheet].at(c.index);
        EXPECT_EQ(r.line, c.line);
        EXPECT_EQ(r.element, c.element) << "line " << c.line;
        EXPECT_EQ(r.x, c.x) << "line " << c.line;
        EXPECT_EQ(r.y, c.y) << "line " << c.line;
        EXPECT_EQ(r.kind, c.kind) << "line " << c.line;
    }
}

TEST(PitLayout, ALineThatIsNoRecordIsReportedWithItsNumber)
{
    const struct {
        const char *name;
        const char *bad;
        int number;
        const char *quoted;   // what the message quotes of the line, "" for nothing
    } cases[] = {
        {"four fields", "1,NIP,1,15,10", 62, ""},
        {"an x that is no number", "1,NIP,1,x5,10,", 13, "x5"},
        {"a y with a fraction", "1,NIP,1,15,10.5,", 13, "10.5"},
        {"a field number that is no number", "1,NIP,pięć,15,10,", 13, "pięć"},
        {"a field number of nought", "1,NIP,0,15,10,", 9, "0"},
        {"a field number past the last", "1,NIP,241,15,10,", 9, "241"},
        {"an x past the Integer range", "1,NIP,1,40000,10,", 6, "40000"},
        {"a y in the code page's letters", "1,Łódź,1,15,1ł,", 13, "1ł"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList lines = {QStringLiteral("1,a,4,20,20,"), QStringLiteral("***"), QString(),
                                   QString::fromUtf8(c.bad), QStringLiteral("1,a,5,20,20,")};
        try {
            ParsePitLayout(lines, QStringLiteral("pit5.txt"));
            ADD_FAILURE() << "accepted";
        } catch (const vb::VbError &e) {
            EXPECT_EQ(e.Number(), c.number);
            const QString message = e.Description();
            EXPECT_TRUE(message.startsWith(QStringLiteral("Wiersz 4 wzoru 'pit5.txt'"))) << message.toStdString();
            EXPECT_TRUE(message.contains(QString::fromUtf8(c.quoted))) << message.toStdString();
        }
    }
}

class PitOverlay : public printoutstest::Printouts {
protected:
    void SetUp() override
    {
        Printouts::SetUp();
        RegisterPitDeclarationPrints();
        RemoveTemplates();
    }
    void TearDown() override
    {
        RemoveTemplates();
        Printouts::TearDown();
    }
    // The declaration printed on the printer: the jobs sent, the turn-over messages answered.
    std::vector<printer::Document> Jobs(const PitDeclarationPrint &d, int turnOvers, bool printed = true)
    {
        for (int i = 0; i < turnOvers; ++i)
            DialogScript::expectMsgBox(forms::vbOK);
        lidrano::declarations::SetPendingPitDeclaration(d);
        printer::CurrentPrinter().ClearJobs();
        EXPECT_EQ(common::print::DrukujWydrukBezDialogu(lidrano::declarations::PitPrintKey(d.form), vb::Variant(0),
                                                        common::print::CelDrukarka, QStringLiteral("1")),
                  printed);
        EXPECT_EQ(printer::CurrentPrinter().OpenDocument(), nullptr) << "every print path ends its job";
        return printer::CurrentPrinter().Jobs();
    }
};

// The value is printed once on the page, its left edge at x mm and its top at y mm, 10 pt bold.
void ExpectValueAt(const printer::RecordedPage &page, const QString &value, int x, int y)
{
    const std::vector<printer::TextOp> found = printoutstest::All(page, value);
    ASSERT_EQ(found.size(), 1u) << value.toStdString();
    EXPECT_EQ(found[0].x, std::nearbyint(common::print::Mm(x))) << value.toStdString();
    EXPECT_EQ(found[0].y, std::nearbyint(common::print::Mm(y))) << value.toStdString();
    EXPECT_TRUE(found[0].font.bold);
    EXPECT_EQ(found[0].font.size, 10);
}

TEST_F(PitOverlay, EachValueStandsAtItsRecordsPlaceWhateverTheLineAndTheCaseOfTheName)
{
    WriteTemplate(QStringLiteral("Pit5.TXT"), {
                                                  QStringLiteral("1,Nazwisko (Łódź),6,20,30,"),
                                                  QStringLiteral("1,NIP,1,15,10,"),
                                                  QStringLiteral("2,Numer dokumentu,2,60,10,"),
                                                  QString(),
                                                  QStringLiteral("1,Okres,4,17,20,"),
                                                  QStringLiteral("***"),
                                                  QStringLiteral("1,Pole 149,149,100,250,"),
                                                  QStringLiteral("1,Pole 150,150,100,260,"),
                                                  QStringLiteral("1,Pole 153,153,100,270,"),
                                                  QStringLiteral("1,Puste,7,40,40,"),
                                              });
    PitDeclarationPrint d = ValuesOnly(PitForm::Pit5);
    d.values[7].clear();
    d.values[150] = QStringLiteral("podpis");
    const std::vector<printer::Document> jobs = Jobs(d, 1);
    ASSERT_EQ(jobs.size(), 2u) << "a sheet a job, the turn-over message between";
    ASSERT_EQ(jobs[0].pages.size(), 1u);
    ASSERT_EQ(jobs[1].pages.size(), 1u);
    EXPECT_EQ(DialogScript::last().prompt, TurnOverPitoverlayTest);
    const printer::RecordedPage &sheet1 = jobs[0].pages[0], &sheet2 = jobs[1].pages[0];
    EXPECT_TRUE(sheet1.Lines().empty() && sheet1.Boxes().empty()) << "no line of the form";
    ExpectValueAt(sheet1, MarkerPitoverlayTest(6), 20, 30);
    ExpectValueAt(sheet1, MarkerPitoverlayTest(1), 15, 10);
    ExpectValueAt(sheet1, MarkerPitoverlayTest(4), 17, 20);   // 17 mm = 963.9 twips: 964
    EXPECT_EQ(printoutstest::Count(sheet1, MarkerPitoverlayTest(2)), 0) << "a record of kind 2 prints nothing";
    ExpectValueAt(sheet2, MarkerPitoverlayTest(149), 100, 250);
    ExpectValueAt(sheet2, QStringLiteral("podpis"), 100, 260);
    ExpectValueAt(sheet2, MarkerPitoverlayTest(153), 100, 270);
    std::set<QString> printed;
    for (const printer::RecordedPage *page : {&sheet1, &sheet2})
        for (const printer::TextOp &t : page->Texts())
            if (!t.text.isEmpty() && t.font.size == 10)
                printed.insert(t.text);
    EXPECT_EQ(printed, (std::set<QString>{MarkerPitoverlayTest(1), MarkerPitoverlayTest(4), MarkerPitoverlayTest(6), MarkerPitoverlayTest(149), QStringLiteral("podpis"), MarkerPitoverlayTest(153)}))
        << "the empty field 7 prints nothing";
}

TEST_F(PitOverlay, ABadLineIsShownWithItsNumberAndNothingIsPrinted)
{
    // Bytes of the Polish Windows code page: 0xB3 is "ł" there (and "³" in Latin-1).
    QFile f(lidrano::declarations::PlikProgramu(QStringLiteral("pit5.txt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("1,NIP,1,15,10,\r\n***\r\n1,Okres,4,17,2\xb3,\r\n");
    f.close();
    DialogScript::expectMsgBox(forms::vbOK);
    const std::vector<printer::Document> jobs = Jobs(ValuesOnly(PitForm::Pit5), 0, false);
    EXPECT_TRUE(jobs.empty()) << "not the sheets before the bad line either";
    const QString shown = DialogScript::last().prompt;
    EXPECT_TRUE(shown.contains(QStringLiteral("Wiersz 3 wzoru 'pit5.txt'"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("„2ł”"))) << shown.toStdString();
}

TEST_F(PitOverlay, ThePit5LPrintsAtThePlacesOfItsOwnTemplate)
{
    WriteTemplate(QStringLiteral("pit5.txt"), {QStringLiteral("1,PIT-5 pole 25,25,10,10,")});
    WriteTemplate(QStringLiteral("PIT5L.txt"), {QStringLiteral("1,PIT-5L pole 25,25,50,60,"),
                                                QStringLiteral("1,Poza formularzem,86,50,70,")});
    PitDeclarationPrint d = ValuesOnly(PitForm::Pit5L);
    d.values[86] = MarkerPitoverlayTest(86);
    const std::vector<printer::Document> jobs = Jobs(d, 0);
    ASSERT_EQ(jobs.size(), 1u);
    ExpectValueAt(jobs[0].pages[0], MarkerPitoverlayTest(25), 50, 60);
    EXPECT_EQ(printoutstest::Count(jobs[0].pages[0], MarkerPitoverlayTest(86)), 0) << "the PIT-5L has 85 fields";
}

TEST_F(PitOverlay, TheProgramsPit5LTemplatePutsEachFieldOnItsPageAtItsLine)
{
    // The template written when there is none, read back; and the whole form for comparison.
    const std::vector<printer::Document> jobs = Jobs(ValuesOnly(PitForm::Pit5L), 2);
    ASSERT_EQ(jobs.size(), 3u) << "three sheets, like the form";
    EXPECT_TRUE(QFile::exists(lidrano::declarations::PlikProgramu(QStringLiteral("pit5l.txt"))));
    PitDeclarationPrint whole = ValuesOnly(PitForm::Pit5L);
    whole.full = true;
    std::vector<printer::RecordedPage> form;
    for (const printer::Document &job : Jobs(whole, 1))
        form.insert(form.end(), job.pages.begin(), job.pages.end());
    ASSERT_EQ(form.size(), 3u);
    const PitLayout layout = ReadPitLayout(QStringLiteral("pit5l.txt"));
    ASSERT_EQ(layout.sheets.size(), 3u);
    std::map<int, std::pair<size_t, PitLayoutRecord>> records;
    for (size_t s = 0; s < layout.sheets.size(); ++s)
        for (const PitLayoutRecord &r : layout.sheets[s])
            EXPECT_TRUE(records.emplace(r.element, std::pair{s, r}).second) << "field " << r.element << " twice";
    // Each field of the form once, on the sheet of its page, its top on the line of the form's
    // value; none for the document number, the status, the signature or the office's boxes.
    for (int k = 1; k <= 85; ++k) {
        const bool placed = k == 1 || (k >= 4 && k <= 81);
        ASSERT_EQ(records.count(k), placed ? 1u : 0u) << "field " << k;
        if (!placed)
            continue;
        const auto &[sheet, record] = records[k];
        const std::vector<printer::TextOp> onForm = printoutstest::All(form[sheet], MarkerPitoverlayTest(k));
        ASSERT_EQ(onForm.size(), 1u) << "field " << k << " is not on page " << sheet + 1 << " of the form";
        EXPECT_EQ(record.y, std::lround(onForm[0].y / common::print::TwipsPerMm)) << "field " << k;
        EXPECT_EQ(printoutstest::Count(jobs[sheet].pages[0], MarkerPitoverlayTest(k)), 1) << "field " << k;
    }
    // A few left edges: a value written from the left at its own x, an amount 25 mm before its
    // box's right edge (origin 250 twips).
    const struct {
        int element, x;
    } places[] = {{4, 77}, {34, 14}, {35, 100}, {33, 168}, {81, 168}, {47, 13}, {19, 84}};
    for (const auto &p : places)
        EXPECT_EQ(records[p.element].second.x, p.x) << "field " << p.element;
}

} // namespace
