// The layout templates and the declaration print dispatch, read from the recorded pages: the
// keys it knows and those it does not, the calibration grid, the older VAT-7 form over its
// page images and as values alone, and every print-out ending its job.
#include "common/print/entry.h"
#include "declarations_support.h"
#include "lidrano/books/bookssession.h"
#include "lidrano/declarations/gif.h"
#include "lidrano/declarations/vat7obrazy.h"
#include "lidrano/declarations/vatdeclprint.h"
#include "lidrano/declarations/wartosci.h"
#include "lidrano/declarations/wzory.h"
#include "lidrano/declarations/plikitekstowe.h"
#include "support/fulldisk.h"
#include <QImage>
#include <cmath>

namespace {

using namespace decltest;
using namespace lidrano::declarations;
using common::print::Mm;

// Recorded positions are compared as whole twips, so an expected position is rounded the same way
// first. In the default rounding mode nearbyint takes halves to the even number: 283.5 becomes
// 284, 850.5 becomes 850.
double Tw(double twips) { return std::nearbyint(twips); }

// ---- Templates

TEST_F(Declarations, TheTemplatesComeWithTheProgram)
{
    const QStringList vat = DefaultVat7Template();
    // One line for each record plus the line with the sheet break, which is why the size is one
    // more than the record limit. Its index 40 counts from zero, so forty records stand before it.
    EXPECT_EQ(vat.size(), MaxVatRecords + 1);
    EXPECT_EQ(vat.indexOf(QStringLiteral("***")), 40) << "sheet 2 begins with the 41st value";
    EXPECT_EQ(DefaultPit5Template().count(QStringLiteral("***")), 3) << "the PIT-5 has four pages";

    // The text is set before Init because Init copies the declaration's texts into the layout
    // records; set afterwards, it would not appear in layout[1].value below.
    SetVatDeclText(1, QStringLiteral("5250000001"));
    // SetUp removed the template files, so this call has to create them. It is asked for vat7.txt
    // alone, yet pit5.txt is written along with it.
    Init(QStringLiteral("vat7.txt"));
    EXPECT_TRUE(QFile::exists(PlikProgramu(QStringLiteral("vat7.txt")))) << "written at the first use";
    EXPECT_TRUE(QFile::exists(PlikProgramu(QStringLiteral("pit5.txt"))));
    const auto &layout = lidrano::Books().DeclLayout;
    EXPECT_EQ(layout[1].kind, QStringLiteral("1"));
    // Labels have a fixed width of 55 characters: a short one is padded with spaces on the right,
    // so comparing with the bare "NIP" would fail.
    EXPECT_EQ(layout[1].label, QStringLiteral("NIP").leftJustified(55));
    EXPECT_EQ(layout[1].value, QStringLiteral("5250000001"));
    EXPECT_EQ(layout[41].number, 41) << "the sheet break is no record";
    EXPECT_EQ(layout[41].x, 102);
    EXPECT_EQ(layout[41].y, 16);
}

TEST_F(Declarations, ATemplateIsReadRecordByRecord)
{
    // Record n gets x = n + 10 and y = 2n, so each record can be told from its neighbours; record
    // 40, for instance, must come back with x = 50.
    QStringList lines;
    for (int n = 1; n <= 40; ++n)
        lines << QStringLiteral("1,Pole %1,%1,%2,%3,uwaga").arg(n).arg(n + 10).arg(2 * n);
    lines << QStringLiteral("***");
    // One record exercises several conversions at once: a kind of two letters, a label of 70
    // characters and two coordinates ending in a half. The closing comma leaves the sixth field
    // empty but present, which a record needs to be complete.
    lines << QStringLiteral("AB,") + QString(70, u'x') + QStringLiteral(",41,12.5,13.5,");
    WriteAnsiLines(PlikProgramu(QStringLiteral("vat7.txt")), lines);
    SetVatDeclText(41, QStringLiteral("czterdzieści jeden"));
    Init(QStringLiteral("vat7.txt"));
    const lidrano::DeclLayoutRecord &r = lidrano::Books().DeclLayout[41];
    EXPECT_EQ(r.kind, QStringLiteral("A")) << "the first letter of the kind";
    EXPECT_EQ(r.label, QString(55, u'x')) << "a long label is cut to 55";
    EXPECT_EQ(r.x, 12) << "halves to the even number";
    EXPECT_EQ(r.y, 14);
    EXPECT_EQ(r.value, QStringLiteral("czterdzieści jeden"));
    EXPECT_EQ(lidrano::Books().DeclLayout[40].x, 50);

    // The PIT-5L reads the PIT-5 template under another letter case: found, no values copied.
    WriteAnsiLines(PlikProgramu(QStringLiteral("pit5.txt")), {QStringLiteral("1,a,1,5,6,")});
    // A marker left in the record shows whether Init touches the value. Under the name PIT5.txt it
    // must survive, under pit5.txt it must be emptied, so the letter case of the name decides what
    // happens to the values.
    lidrano::Books().DeclLayout[1].value = QStringLiteral("przedtem");
    Init(QStringLiteral("PIT5.txt"));
    EXPECT_EQ(lidrano::Books().DeclLayout[1].value, QStringLiteral("przedtem"));
    Init(QStringLiteral("pit5.txt"));
    EXPECT_TRUE(lidrano::Books().DeclLayout[1].value.isEmpty()) << "the PIT-5 prints take their values themselves";
}

TEST_F(Declarations, ATemplateThatCannotBeReadSaysWhere)
{
    // The numbers are Visual Basic run-time errors. A record without its sixth field, or an empty
    // line where a record should begin, runs past the end of the input (62); a letter in place of
    // a number is a type mismatch (13); 99999 exceeds 32767, the largest 16-bit integer, and
    // overflows (6).
    const struct {
        QStringList lines;
        int error;
    } cases[] = {
        {{QStringLiteral("1,a,1,5,6,"), QStringLiteral("1,b,2,5,6")}, 62},
        {{QStringLiteral("1,a,1,5,6,"), QString()}, 62},
        {{QStringLiteral("1,a,x,5,6,")}, 13},
        {{QStringLiteral("1,a,1,99999,6,")}, 6},
    };
    for (const auto &c : cases) {
        // Each case overwrites the same template, so Init has to read the file anew on every call
        // and cannot rely on an earlier reading.
        WriteAnsiLines(PlikProgramu(QStringLiteral("vat7.txt")), c.lines);
        try {
            Init(QStringLiteral("vat7.txt"));
            ADD_FAILURE() << c.lines.join(u'|').toStdString();
        } catch (const vb::VbError &e) {
            EXPECT_EQ(e.Number(), c.error) << c.lines.join(u'|').toStdString();
            EXPECT_TRUE(e.Description().contains(QStringLiteral("vat7.txt")));
        }
    }
    QStringList tooMany;
    // These are all records with no sheet break among them, so the 78th line really is one record
    // too many.
    for (int n = 1; n <= 78; ++n)
        tooMany << QStringLiteral("1,a,%1,5,6,").arg(n);
    WriteAnsiLines(PlikProgramu(QStringLiteral("vat7.txt")), tooMany);
    EXPECT_THROW(Init(QStringLiteral("vat7.txt")), vb::VbError) << "78 records for 77 values";
    // Records go into the layout as they are read and are not rolled back on an error, so after a
    // failed Init the layout can hold part of the new template.
    EXPECT_EQ(lidrano::Books().DeclLayout[77].number, 77) << "the records read before stay";
}

// ---- The dispatch

TEST_F(Declarations, AKeyTheDispatchDoesNotKnowIsSaidSoAndPrintsNothing)
{
    // Keys are matched with their letter case: "SIATKA" is refused here while "siatka" prints the
    // grid below, and "vat_ue_2003" is refused while "Vat_UE_2003" is known.
    for (const char *key : {"etykiety", "vat_ue_2003", "SIATKA"}) {
        // The answer is queued before printing, because the message box comes up inside the print
        // call.
        DialogScript::expectMsgBox(forms::vbOK);
        const std::vector<printer::Document> jobs = Jobs(QString::fromLatin1(key));
        EXPECT_EQ(DialogScript::last().prompt, QStringLiteral("Nieznana procedura wydruku")) << key;
        EXPECT_EQ(DialogScript::last().icon(), 0);
        EXPECT_TRUE(jobs.empty()) << key;
    }
    // The forms of the declaration printing are not there yet: the user is told.
    for (const char *key : {"vat7_2003", "Vat_UE_2003", "vat7_2021", "pit5_2004", "pit5L_2004"}) {
        // These keys are recognised, so the message differs from the one for an unknown procedure,
        // but again no job may reach the printer.
        DialogScript::expectMsgBox(forms::vbOK);
        EXPECT_TRUE(Jobs(QString::fromLatin1(key)).empty());
        EXPECT_EQ(DialogScript::last().prompt, common::print::NotAvailableText()) << key;
    }
    // The five keys just above, with pit5a, pit5b, siatka and vat7 used elsewhere in these tests,
    // make nine. Registering another key means changing this count.
    EXPECT_EQ(DeclarationKeys().size(), 9);
}

TEST_F(Declarations, ThePlaceholderPrintsItsLineAndEndsItsJob)
{
    const std::vector<printer::Document> jobs = Jobs(QStringLiteral("pit5a"));
    ASSERT_EQ(jobs.size(), 1u);
    ASSERT_EQ(jobs[0].pages.size(), 1u);
    const printer::TextOp line = One(jobs[0].pages[0], QStringLiteral("Deklaracja PIT-5a"));
    EXPECT_EQ(line.x, 0);
    EXPECT_EQ(Jobs(QStringLiteral("pit5b")).size(), 1u);
}

TEST_F(Declarations, TheGridMarksEveryCentimetreFromTheOrigin)
{
    const std::vector<printer::Document> jobs = Jobs(QStringLiteral("siatka"));
    ASSERT_EQ(jobs.size(), 1u);
    ASSERT_EQ(jobs[0].pages.size(), 1u);
    const printer::RecordedPage &page = jobs[0].pages[0];
    EXPECT_FALSE(page.IsLandscape());
    // The grid is sorted out by line style, 2 being dotted and 0 solid: horizontal dotted lines
    // give the rows, vertical solid lines the columns. Lines of other combinations are ignored.
    std::vector<double> dottedRows, solidColumns;
    for (const printer::LineOp &l : page.Lines()) {
        if (l.y1 == l.y2 && l.style == 2)
            dottedRows.push_back(l.y1);
        if (l.x1 == l.x2 && l.style == 0)
            solidColumns.push_back(l.x1);
    }
    ASSERT_GE(dottedRows.size(), 3u);
    // A centimetre is 567 twips here and the dotted rows lie halfway between centimetres: 283.5,
    // 850.5 and 1417.5, rounded with halves to even. That is why the steps are 566 and 568 rather
    // than equal.
    EXPECT_EQ(dottedRows[0], 284);
    EXPECT_EQ(dottedRows[1], 850);
    EXPECT_EQ(dottedRows[2], 1418);
    ASSERT_EQ(solidColumns.size(), 20u) << "0 to 190 mm";
    EXPECT_EQ(solidColumns.back(), 567 * 19);
    const int rows = static_cast<int>(dottedRows.size());
    const QStringList texts = Texts(page);
    EXPECT_EQ(texts.count(QStringLiteral("0")), 4) << "the first line labelled on both ends of both edges";
    // Row labels count in tens of millimetres and stand at both ends of a line. The columns stop
    // at 190, so a last row beyond that shares its number with no column and the text occurs
    // twice; up to 190 a column carries it as well, which makes four.
    EXPECT_EQ(texts.count(QStringLiteral("%1").arg(10 * (rows - 1))), rows - 1 > 19 ? 2 : 4);
    for (const printer::TextOp &t : page.Texts()) {
        if (!t.text.isEmpty() && t.text.at(0).isDigit()) {
            EXPECT_DOUBLE_EQ(t.font.size, 8) << t.text.toStdString();
        }
    }
}

// ---- The older VAT-7 form

class OlderForm : public Declarations {
protected:
    void SetUp() override
    {
        Declarations::SetUp();
        // Every field gets a text naming its own number, so a printed "w41" proves which field was
        // used, and a missing one can be checked too. The few fields that need realistic contents
        // are replaced next, all before Init copies them into the layout.
        for (int n = 1; n <= 77; ++n)
            SetVatDeclText(n, QStringLiteral("w%1").arg(n));
        SetVatDeclText(1, QStringLiteral("5250000001"));
        SetVatDeclText(4, QStringLiteral("7"));
        SetVatDeclText(5, QStringLiteral("2023"));
        SetVatDeclText(19, QStringLiteral("10500"));
        Init(QStringLiteral("vat7.txt"));
    }
    // The key printed on the printer with the values set up above handed to its body.
    std::vector<printer::Document> Declaration()
    {
        // Earlier jobs are dropped so that the result holds this print's jobs alone. The caller
        // must already have queued the answers to the message boxes, since they are shown during
        // the print.
        printer::CurrentPrinter().ClearJobs();
        common::print::PrintWithBodyNoDialog(QStringLiteral("vat7"),
                                             VatDeclarationPrintBody(QStringLiteral("vat7"), VatDeclarationFromValues()),
                                             vb::Variant(0), common::print::CelDrukarka, QStringLiteral("1"));
        EXPECT_EQ(printer::CurrentPrinter().OpenDocument(), nullptr) << "every print path ends its job";
        return printer::CurrentPrinter().Jobs();
    }
    // The values-only print: No to the question, then the sheet turn on the printer.
    std::vector<printer::Document> Values()
    {
        // Answers are used up in the order they are queued, so the No to the full form must come
        // before the OK to turning the sheet.
        DialogScript::expectMsgBox(forms::vbNo);
        DialogScript::expectMsgBox(forms::vbOK);
        return Declaration();
    }
};

TEST_F(OlderForm, TheFullFormPrintsTheValuesOverItsOwnPageImages)
{
    DialogScript::expectMsgBox(forms::vbYes);
    DialogScript::expectMsgBox(forms::vbOK);
    const std::vector<printer::Document> jobs = Declaration();
    EXPECT_EQ(DialogScript::shown().at(0).prompt, QStringLiteral("Czy pełny wydruk deklaracji?"));
    EXPECT_EQ(DialogScript::shown().at(0).title, QStringLiteral("Wydruk deklaracji"));
    EXPECT_EQ(DialogScript::shown().at(1).prompt, QStringLiteral("Po wydrukowaniu przełóż kartkę na drugą stronę."));
    ASSERT_EQ(jobs.size(), 2u) << "each sheet a job of its own";
    EXPECT_TRUE(QFile::exists(PageImagePath(1)) && QFile::exists(PageImagePath(2))) << "drawn at the first use";
    for (const printer::Document &job : jobs) {
        ASSERT_EQ(job.pages.size(), 1u);
        const std::vector<printer::PictureOp> pictures = job.pages[0].Pictures();
        ASSERT_EQ(pictures.size(), 1u);
        EXPECT_EQ(pictures[0].x, ObrazX);
        EXPECT_EQ(pictures[0].width, ObrazSzerokosc);
        EXPECT_EQ(pictures[0].height, ObrazWysokosc);
    }
    const printer::RecordedPage &sheet1 = jobs[0].pages[0];
    // The NIP one character a box; the month in the second of its two boxes.
    const std::vector<printer::TextOp> texts = sheet1.Texts();
    // Texts come in drawing order and the NIP is drawn first, so entries 0 to 9 are its ten
    // digits. From 13 to 58 there are nine steps of 5, one for each following box.
    EXPECT_EQ(texts.at(0).text, QStringLiteral("5"));
    EXPECT_EQ(texts.at(0).x, Tw(Mm(13)));
    EXPECT_EQ(texts.at(9).text, QStringLiteral("1"));
    EXPECT_EQ(texts.at(9).x, Tw(Mm(58)));
    // The NIP set above has no digit 7, so this text can only be the month.
    EXPECT_EQ(One(sheet1, QStringLiteral("7")).x, Tw(Mm(70)));
    // SetUp stored PRAWNA_FIZYCZNA as false; the position of the X shows which of the choices was
    // marked.
    const printer::TextOp mark = One(sheet1, QStringLiteral("X"));
    EXPECT_EQ(mark.x, Tw(Mm(52))) << "a company that is no natural person";
    EXPECT_EQ(mark.y, Tw(Mm(73)));
    EXPECT_TRUE(mark.font.bold);
    EXPECT_DOUBLE_EQ(mark.font.size, 10);
    EXPECT_FALSE(Texts(sheet1).contains(QStringLiteral("w2"))) << "element 2 is not printed";
    const printer::TextOp amount = One(sheet1, QStringLiteral("10500"));
    EXPECT_EQ(amount.y, Tw(Mm(144)));
    EXPECT_EQ(One(jobs[1].pages[0], QStringLiteral("w62")).y, Tw(Mm(142)));
}

TEST_F(OlderForm, ValuesAloneFollowTheTemplate)
{
    const std::vector<printer::Document> jobs = Values();
    ASSERT_EQ(jobs.size(), 2u);
    const printer::RecordedPage &sheet1 = jobs[0].pages[0];
    EXPECT_TRUE(sheet1.Pictures().empty());
    // Without the page image the NIP is a single text at the template's position, not one digit a
    // box as on the full form.
    const printer::TextOp nip = One(sheet1, QStringLiteral("5250000001"));
    EXPECT_EQ(nip.x, Tw(Mm(13)));
    EXPECT_EQ(nip.y, Tw(Mm(9)));
    const QStringList printed = Texts(sheet1) + Texts(jobs[1].pages[0]);
    // The list is searched for whole texts, so looking for "w2" is not satisfied by "w20" or
    // "w23".
    for (const char *never : {"w2", "w3", "w7", "w23", "w75"})
        EXPECT_FALSE(printed.contains(QString::fromLatin1(never))) << never << ": kind 2 and the 23rd record print nothing";
    EXPECT_TRUE(Texts(jobs[1].pages[0]).contains(QStringLiteral("w41"))) << "record 41 prints field 41 after the turn";

    // A template without a sheet break: one sheet, no turn message.
    QStringList oneSheet = DefaultVat7Template();
    // Only the break is taken out and the records stay, so a single job shows that the break alone
    // causes the second sheet. No OK is queued, as no turn message is due.
    oneSheet.removeAll(QStringLiteral("***"));
    WriteAnsiLines(PlikProgramu(QStringLiteral("vat7.txt")), oneSheet);
    Init(QStringLiteral("vat7.txt"));
    DialogScript::expectMsgBox(forms::vbNo);
    EXPECT_EQ(Declaration().size(), 1u);
}

TEST_F(OlderForm, AMissingTemplateOrImageEndsThePrintOutWithItsError)
{
    QFile::remove(PlikProgramu(QStringLiteral("vat7.txt")));
    QFile::remove(PlikProgramu(QStringLiteral("pit5.txt")));
    // The template the print reads again is gone: the print-out ends with the error, its job too.
    DialogScript::expectMsgBox(forms::vbNo);
    // This OK answers the error message, not the sheet turn: the print fails before any sheet is
    // sent, and the last prompt must name the file.
    DialogScript::expectMsgBox(forms::vbOK);
    EXPECT_TRUE(Declaration().empty());
    EXPECT_TRUE(DialogScript::last().prompt.contains(QStringLiteral("vat7.txt"))) << DialogScript::last().prompt.toStdString();
}

TEST(PageImages, AGifReadsBackAsItWasDrawn)
{
    for (int sheet : {1, 2}) {
        const QImage drawn = DrawVat7Sheet(sheet);
        // The pixel size times the twips per pixel must equal the size at which the full form
        // places the picture, so changing the drawing's dimensions means changing those constants
        // too.
        EXPECT_EQ(drawn.width() * TwipsPerPixel, ObrazSzerokosc);
        EXPECT_EQ(drawn.height() * TwipsPerPixel, ObrazWysokosc);
        const QString path = vb::App::DataHome() + QStringLiteral("/proba_%1.gif").arg(sheet);
        ASSERT_TRUE(WriteMonochromeGif(drawn, path));
        // When DECL_PNG names a directory, the drawn sheets are also saved there as PNG; an
        // ordinary run leaves it unset.
        if (!qEnvironmentVariableIsEmpty("DECL_PNG"))   // for review by eye
            drawn.save(qEnvironmentVariable("DECL_PNG") + QStringLiteral("/vat7_%1.png").arg(sheet));
        const QImage read(path);
        ASSERT_FALSE(read.isNull());
        ASSERT_EQ(read.size(), drawn.size());
        // Both images are brought to the same grey format, because the one read from the GIF may
        // be stored differently. Each pixel then counts only as dark (below 128) or light.
        const QImage grey = drawn.convertToFormat(QImage::Format_Grayscale8);
        const QImage back = read.convertToFormat(QImage::Format_Grayscale8);
        int differ = 0, black = 0;
        for (int y = 0; y < grey.height(); ++y)
            for (int x = 0; x < grey.width(); ++x) {
                const bool dark = grey.pixelColor(x, y).value() < 128;
                black += dark;
                differ += dark != (back.pixelColor(x, y).value() < 128);
            }
        EXPECT_EQ(differ, 0) << "sheet " << sheet;
        // Two blank images would also agree in every pixel, so a minimum of dark ones is required.
        EXPECT_GT(black, 1000) << "the sheet has its boxes";
    }
    // A full disk writes no image and says so.
    const QString full = vb::App::DataHome() + QStringLiteral("/pelny.gif");
    // Starts as true so that only a reported failure can make the check below pass.
    bool written = true;
    {
        // The simulated full disk lasts until the end of this block; the checks run after it, with
        // writing back to normal.
        testsupport::FullDisk disk(0);
        written = WriteMonochromeGif(DrawVat7Sheet(1), full);
    }
    EXPECT_FALSE(written);
    // A failed write must not leave a partial image behind, since a file that exists could be
    // taken for a finished page.
    EXPECT_FALSE(QFile::exists(full));
}

TEST(TextFiles, AFullDiskRaisesTheErrorAndLeavesTheFileAsItWas)
{
    const QString path = vb::App::DataHome() + QStringLiteral("/wzor.txt");
    // The old contents are written while the disk still has room, to have something a failed
    // overwrite could damage.
    WriteAnsiLines(path, {QStringLiteral("stary")});
    int error = 0;
    {
        testsupport::FullDisk disk(0);
        try {
            WriteAnsiLines(path, {QStringLiteral("nowy"), QStringLiteral("wzór")});
        } catch (const vb::VbError &e) {
            error = e.Number();
        }
    }
    // 75 is Visual Basic's path/file access error. The initial 0 would remain if nothing were
    // thrown, so this also proves that the write raised an error.
    EXPECT_EQ(error, 75);
    // The old line is still there and neither new line is, so a failed write neither empties the
    // file nor leaves it half replaced.
    EXPECT_EQ(ReadAnsiLines(path), QStringList{QStringLiteral("stary")});
}

} // namespace
