// The forms' contents read from the recorded pages: the tax block's codes in their cells, the
// captions and colours by variant, and the faults a print-out must not have: a missing value
// reported as a broken printer, names running into the next cell, an amount past its cells.
#include "printing_support.h"
#include "platform/printer/colors.h"
#include "vostira/printing/transferdata.h"

namespace {

using printingtest::DialogScript;
using printingtest::Document;
using printingtest::Forms;

// Compared with the last prompt to prove that the dialog shown was the layout question and not an
// error message.
const QString Horizontal = QStringLiteral("Czy drukować odcinki w poziomie ?");

// The database keeps a list index, not the printed code, and an index outside the list, or Null,
// prints as nothing instead of failing.
TEST(TaxCodes, StoredIndexesPrintTheirCodes)
{
    // A function pointer in each row lets one loop serve all three conversions. The years start at
    // 99 for index 0 and then run from 00, so index n above 0 prints n - 1: 24 gives "23", and 25
    // gives "24", the last one in the list.
    struct Case {
        QString (*code)(const vb::Variant &);
        vb::Variant stored;
        const char *printed;
    } const cases[] = {
        {vostira::TaxIdentTypeCode, vb::Variant(0), "N"},   {vostira::TaxIdentTypeCode, vb::Variant(3), "1"},
        {vostira::TaxIdentTypeCode, vb::Variant(4), "2"},   {vostira::TaxIdentTypeCode, vb::Variant(5), ""},
        {vostira::TaxIdentTypeCode, vb::Variant(vb::Null), ""},
        {vostira::TaxPeriodTypeCode, vb::Variant(0), "M"},  {vostira::TaxPeriodTypeCode, vb::Variant(3), "K"},
        {vostira::TaxPeriodTypeCode, vb::Variant(4), "D"},  {vostira::TaxPeriodTypeCode, vb::Variant(-1), ""},
        {vostira::TaxYearCode, vb::Variant(0), "99"},       {vostira::TaxYearCode, vb::Variant(1), "00"},
        {vostira::TaxYearCode, vb::Variant(24), "23"},      {vostira::TaxYearCode, vb::Variant(25), "24"},
        {vostira::TaxYearCode, vb::Variant(26), ""},        {vostira::TaxYearCode, vb::Variant(-1), ""},
        {vostira::TaxYearCode, vb::Variant(vb::Null), ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.code(c.stored), QString::fromLatin1(c.printed)) << vb::CStr(c.stored).toStdString();
}

// Currency counts in ten-thousandths, so raw 12345000 is 1234,50: seven characters and five
// dashes. Figures that already fill the width get no dash, as in the last amount.
TEST(AmountText, FiguresThenDashesToTwelve)
{
    struct Case {
        std::int64_t raw;
        const char *text;
    } const cases[] = {{12345000, "1234,50-----"}, {1234500, "123,45------"}, {0, "0,00--------"},
                       {99999999999900, "9999999999,99"}};
    for (const Case &c : cases)
        EXPECT_EQ(vostira::FormAmountText(vb::Currency::fromRaw(c.raw)), QString::fromLatin1(c.text));
    // A document number may come as text or as a number; text that is no number gives 0 and raises
    // no error.
    EXPECT_EQ(vostira::DocumentId(vb::Variant(QStringLiteral("12"))), 12);
    EXPECT_EQ(vostira::DocumentId(vb::Variant(12)), 12);
    EXPECT_EQ(vostira::DocumentId(vb::Variant(QStringLiteral("abc"))), 0);
}

TEST_F(Forms, TheTaxBlockCodesStandInTheirCells)
{
    // The stored indexes go in and the printed codes come out, by the lists tested in TaxCodes: in
    // the portrait case type 4 prints "2", year 25 prints "24" and period type 4 prints "D".
    struct Case {
        const char *what;
        vostira::PrintFlags flags;
        int firmaType;
        int rok, typ;
        const char *nr;
        double x, y;        // origin + part offset
        // Offsets inside the part, to be added to x and y above. In the portrait case the type
        // code starts at 50 + 4685 = 4735, on the row at 300 + 3820 = 4120.
        double typeX, identX, yearX, periodTypeX, periodNoX, rowY, pitch;
        const char *type, *year, *periodType;
    } const cases[] = {
        {"portrait form", {}, 4, 25, 4, "0102", 50, 300, 4685, 425, 5821, 6389, 6673, 3820, 284, "2", "24", "D"},
        {"landscape form", [] { vostira::PrintFlags f; f.FourPartsFlag = 1; f.FourPerPageFlag = 1; return f; }(), 3, 24,
         3, "04", 0, 50, 4197, 370, 5218, 5728, 5983, 3471, vostira::Pitch45mm, "1", "23", "K"},
        {"pre-printed", [] { vostira::PrintFlags f; f.InsertPrintFlag = 1; return f; }(), 0, 0, 0, "12", 3175, 4756,
         4622, 370, 5756, 6324, 6607, 3596, vostira::Pitch5mm, "N", "99", "M"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        DialogScript::reset();
        vostira::State().Flags = c.flags;
        // The identification type belongs to the company and not to the transfer, so it is written
        // to the firma table before printing; the period comes from the stored document.
        db().Execute(QStringLiteral("UPDATE firma SET typidentpod = ?"), 0, {vb::Variant(c.firmaType)});
        Document doc;
        doc.rodzaj = 6;
        doc.podRok = c.rok;
        doc.podTyp = c.typ;
        doc.podNr = QString::fromLatin1(c.nr);
        const std::int32_t id = store(doc);
        // For a tax transfer only the portrait form asks about the layout; the landscape and
        // pre-printed forms go straight to the page.
        if (c.flags.FourPartsFlag == 0 && c.flags.InsertPrintFlag == 0)
            DialogScript::expectMsgBox(forms::vbNo);
        ASSERT_TRUE(print(id));
        EXPECT_TRUE(DialogScript::failures().isEmpty());
        // The whole tax block stands on one row, so a single y serves the five checks below, and
        // only x changes from field to field.
        const double y = c.y + c.rowY;
        EXPECT_TRUE(inCells(page(), QString::fromLatin1(c.type), c.x + c.typeX, y, c.pitch));
        EXPECT_TRUE(inCells(page(), QStringLiteral("1234563218"), c.x + c.identX, y, c.pitch));
        EXPECT_TRUE(inCells(page(), QString::fromLatin1(c.year), c.x + c.yearX, y, c.pitch));
        EXPECT_TRUE(inCells(page(), QString::fromLatin1(c.periodType), c.x + c.periodTypeX, y, c.pitch));
        EXPECT_TRUE(inCells(page(), QString::fromLatin1(c.nr), c.x + c.periodNoX, y, c.pitch));
        EXPECT_TRUE(textsNamed(page(), QStringLiteral("F")).empty()) << "no title on a tax transfer";
    }
}

TEST_F(Forms, CaptionsAndColoursFollowTheVariant)
{
    // The recorded operations hold QColor values, so the form's colour constants are converted
    // once here to be comparable with them.
    const QColor red = printer::ToQColor(vostira::ColourRed);
    const QColor grey = printer::ToQColor(vostira::ColourButtonFace);
    struct Case {
        const char *what;
        int rodzaj;
        int four;        // FourPartsFlag and FourPerPageFlag
        int szary;
        const char *title, *signature;
        // Which fills and which grid colour are expected. Grey printing alone does not blacken the
        // grid: the grey portrait form keeps red lines.
        bool redFills, greyFills, blackGrid;
    } const cases[] = {
        {"transfer, red", 1, 0, 0, "Polecenie przelewu", "pieczęć, data i podpis(y) zleceniodawcy", true, false, false},
        {"tax, grey", 6, 0, 1, "Polecenie przelewu", "pieczęć, data i podpis zobowiązanego", false, true, false},
        {"deposit, landscape, grey", 2, 1, 1, "Wpłata gotówkowa", "pieczęć, data i podpis(y) zleceniodawcy", false, true,
         true},
        {"tax, landscape, red", 6, 1, 0, "Polecenie przelewu", "pieczęć, data i podpis zobowiązanego", true, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        DialogScript::reset();
        vostira::PrintFlags f;
        f.FourPartsFlag = f.FourPerPageFlag = std::int16_t(c.four);
        f.GreyPrintFlag = std::int16_t(c.szary);
        vostira::State().Flags = f;
        Document doc;
        doc.rodzaj = c.rodzaj;
        const std::int32_t id = store(doc);
        // This condition fits the rows of this table only. A transfer on the landscape form asks
        // the question too, so a row added for it needs an expected answer here.
        if (c.rodzaj != 2 && c.four == 0)
            DialogScript::expectMsgBox(forms::vbNo);
        ASSERT_TRUE(print(id));
        const printer::RecordedPage &pg = page();
        // The form's title is written downwards, one letter each 140 twips. The window is 18 steps
        // high, the length of "Polecenie przelewu", which keeps texts further down the same x out
        // of the result. The letters are joined in the order they were drawn.
        QString column;
        for (const printer::TextOp &t : pg.Texts())
            if (t.x == (c.four ? 180 : 50 + 180) && t.y >= (c.four ? 50 + 980 : 300 + 1070) &&
                t.y < (c.four ? 50 + 980 : 300 + 1070) + 140 * 18)
                column += t.text;
        EXPECT_EQ(column, QString::fromUtf8(c.title));
        EXPECT_FALSE(textsNamed(pg, QString::fromUtf8(c.signature)).empty());
        // One filled box of a colour is enough to set its flag. Both flags are compared, so a red
        // form must also have no grey fill and a grey form no red one.
        bool redFill = false, greyFill = false;
        for (const printer::BoxOp &b : pg.Boxes()) {
            redFill |= b.filled && b.color == red;
            greyFill |= b.filled && b.color == grey;
        }
        EXPECT_EQ(redFill, c.redFills);
        EXPECT_EQ(greyFill, c.greyFills);
        // The first grid line of the first part: black in the grey landscape form, red elsewhere.
        const double gridX = c.four ? 340 : 50 + 395;
        // Without this flag the colour check would pass unnoticed if the grid moved and no line
        // matched.
        bool found = false;
        // The line is known by its place: upright at x 340 from 100 down to 4284 on the landscape
        // form, at x 445 from 350 down to 4940 on the portrait one. A change to the grid's
        // geometry has to be carried over here.
        for (const printer::LineOp &l : pg.Lines())
            if (l.x1 == gridX && l.x2 == gridX && l.y1 == (c.four ? 100 : 350) && (l.y2 == 50 + 4234 || l.y2 == 300 + 4640)) {
                found = true;
                EXPECT_EQ(l.color, c.blackGrid ? QColor(Qt::black) : red);
            }
        EXPECT_TRUE(found);
    }
}

// The first letter of every field label reads whole: the label's small patch stands before it,
// not over it, on each form and variant.
TEST_F(Forms, EveryLabelsFirstLetterStandsClearOfItsPatch)
{
    struct Case {
        const char *what;
        int rodzaj;
        int four;   // FourPartsFlag and FourPerPageFlag
        // 0 means the exact number is not checked, only that there are some patches. The portrait
        // counts change whenever a label is added to or taken from the form.
        int labels; // on the page
    } const cases[] = {
        {"transfer", 1, 0, 22},
        {"tax transfer", 6, 0, 28},
        {"deposit, landscape", 2, 1, 0},
        {"tax transfer, landscape", 6, 1, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        DialogScript::reset();
        vostira::PrintFlags f;
        f.FourPartsFlag = f.FourPerPageFlag = std::int16_t(c.four);
        vostira::State().Flags = f;
        Document doc;
        doc.rodzaj = c.rodzaj;
        const std::int32_t id = store(doc);
        if (c.rodzaj != 2 && c.four == 0)
            DialogScript::expectMsgBox(forms::vbNo);
        ASSERT_TRUE(print(id));
        // Filled in by labelsClearOfTheirPatches. The check that it is above 0 keeps the test from
        // passing on a page where no patch was found.
        int patches = 0;
        EXPECT_TRUE(labelsClearOfTheirPatches(page(), patches));
        EXPECT_GT(patches, 0);
        if (c.labels > 0) {
            EXPECT_EQ(patches, c.labels);
        }
    }
}

TEST_F(Forms, AMissingValuePrintsEmptyOrSaysWhatIsMissing)
{
    // Null texts print as empty and the print-out runs to its end with no printer message.
    Document blank;
    // A tax transfer, so that the empty values also go through the tax block.
    blank.rodzaj = 6;
    // Each value emptied on its own: a chain of assignments copies one optional into the next.
    for (std::optional<QString> *v : {&blank.nazwa, &blank.ulica, &blank.kod, &blank.miasto, &blank.konto, &blank.bank,
                                      &blank.tytul, &blank.bankFirmy, &blank.kontoFirmy, &blank.data, &blank.podNr,
                                      &blank.podSymbol, &blank.podIdent})
        v->reset();
    // These two are not texts and so cannot join the list of pointers above. The amount is left
    // alone on purpose: it is the one value whose absence stops the print-out, as the cases below
    // show.
    blank.podRok.reset();
    blank.podTyp.reset();
    vostira::State().Flags.PrintDateFlag = 1;
    // The company's own name and identification are emptied as well, since the form takes values
    // from this table besides the document.
    db().Execute(QStringLiteral("UPDATE firma SET nazwa = NULL, typidentpod = NULL, identpod = NULL"));
    DialogScript::expectMsgBox(forms::vbNo);
    ASSERT_TRUE(print(store(blank)));
    // Exactly one dialog, and that one the layout question: an error message about the printer
    // would make it two or change the prompt.
    ASSERT_EQ(DialogScript::shown().size(), 1u);
    EXPECT_EQ(DialogScript::last().prompt, Horizontal);
    // The amount in its cells shows that the form was really drawn and not silently given up.
    EXPECT_TRUE(inCells(page(), QStringLiteral("1234,50-----"), 50 + 4685, 300 + 1780, 284));

    // Two refusals, each with one message and an empty page. The message is matched by a fragment,
    // so the rest of its wording is free to change.
    struct Case {
        const char *what;
        std::optional<QString> wartosc;
        bool stored;
        const char *message;
    } const cases[] = {
        {"no amount", std::nullopt, true, "nie ma kwoty"},
        {"no such document", QStringLiteral("1"), false, "Nie ma przelewu o numerze"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        DialogScript::reset();
        Document doc;
        doc.wartosc = c.wartosc;
        const std::int32_t id = store(doc);
        DialogScript::expectMsgBox(forms::vbOK);
        // print returns true for a refusal too, so its result cannot tell a refused document from
        // a printed one; the message and the empty page do. Adding 100 to the id reaches a number
        // that was never stored.
        EXPECT_TRUE(print(c.stored ? id : id + 100));
        ASSERT_EQ(DialogScript::shown().size(), 1u);
        EXPECT_TRUE(DialogScript::last().prompt.contains(QString::fromUtf8(c.message)))
            << DialogScript::last().prompt.toStdString();
        EXPECT_TRUE(drewNothing());
    }
}

TEST_F(Forms, AnAmountTooLongForItsCellsIsRefusedBeforePrinting)
{
    Document doc;
    // Eleven figures before the comma and two after it make 14 characters, more than the twelve
    // that the amount text is padded to.
    doc.wartosc = QStringLiteral("12345678901.23");
    const std::int32_t id = store(doc);
    DialogScript::expectMsgBox(forms::vbOK);
    EXPECT_TRUE(print(id));
    ASSERT_EQ(DialogScript::shown().size(), 1u) << "refused before the layout question";
    EXPECT_TRUE(DialogScript::last().prompt.contains(QStringLiteral("nie mieści się")));
    EXPECT_TRUE(drewNothing());

    // Left out of the print-out, the amount is no obstacle.
    DialogScript::reset();
    // WydrukBezKwoty gives a reference, so this assignment switches the setting itself. -1 is
    // Basic's True.
    vostira::WydrukBezKwoty() = -1;
    DialogScript::expectMsgBox(forms::vbNo);
    // The same stored document now gets as far as the layout question, so the amount's length is
    // checked only when the amount is to be printed.
    EXPECT_TRUE(print(id));
    EXPECT_EQ(DialogScript::last().prompt, Horizontal);
    EXPECT_FALSE(drewNothing());
}

TEST_F(Forms, LongValuesAreCutAtTheFormsEdgeNeverIntoTheNextCell)
{
    struct Case {
        const char *what;
        int four;
        // A pointer to the member lets a row of the table name the field it fills; doc.*c.column
        // below writes through it.
        std::optional<QString> Document::*column;
        // The 28 narrow letters are one more than the 27 cells of a portrait row, so a limit of 27
        // characters applied to this line would fail the second case.
        QString value;
        double x, y;
        bool cut;
    } const cases[] = {
        {"a wide name on the landscape form", 1, &Document::nazwa, QString(50, u'W'), 370, 50 + 216, true},
        {"a narrow name of 28 prints whole", 1, &Document::nazwa, QString(28, u'i'), 370, 50 + 216, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        DialogScript::reset();
        vostira::PrintFlags f;
        f.FourPartsFlag = f.FourPerPageFlag = std::int16_t(c.four);
        vostira::State().Flags = f;
        Document doc;
        doc.*c.column = c.value;
        const std::int32_t id = store(doc);
        DialogScript::expectMsgBox(forms::vbNo);
        ASSERT_TRUE(print(id));
        const auto at = textsAt(page(), c.x, c.y);
        ASSERT_EQ(at.size(), 1u);
        const QString expected = c.column == &Document::ulica ? QStringLiteral("00-950 Łódź ") + c.value : c.value;
        // What is printed must be the beginning of the value. Where the cut falls is left open,
        // because only the fact of a cut is compared below.
        EXPECT_TRUE(expected.startsWith(at[0].text));
        EXPECT_EQ(at[0].text.size() < expected.size(), c.cut) << at[0].text.size();
    }

    // An address line longer than its row keeps to the row's 27 cells on the portrait form, one
    // character in each, never over the boxes as a line; the payer's too.
    DialogScript::reset();
    // The loop above left the landscape flags set; the portrait form needs them cleared.
    vostira::State().Flags = {};
    Document longAddress;
    longAddress.ulica = QStringLiteral("ul. Piotrkowska 120/5 lok. 7");
    // The form joins postcode, town and street into one line: 12 characters before the street and
    // 28 in it make 40, of which the first 27 are printed.
    const QString portraitAddress = QStringLiteral("00-950 Łódź ") + *longAddress.ulica;
    DialogScript::expectMsgBox(forms::vbNo);
    ASSERT_TRUE(print(store(longAddress)));
    EXPECT_TRUE(inCells(page(), portraitAddress.left(27), 50 + 425, 300 + 760, vostira::Pitch284));
    // Where a 28th character would stand. Each character is drawn 40 twips inside its cell, so
    // cell i, counted from 0, has its text at the row's start + 40 + i times the pitch.
    EXPECT_TRUE(textsAt(page(), vostira::Twips(50 + 425 + 40 + 27 * vostira::Pitch284), 300 + 760).empty());
    // Because of those 40 twips, cell characters never stand exactly at the row's start; a text
    // found there would be the address drawn as one line.
    EXPECT_TRUE(textsAt(page(), 50 + 425, 300 + 760).empty()) << "no line at the row's start";

    // Narrow cells stop at the form's edge: 42 of them fit from x 370 of the landscape form.
    DialogScript::reset();
    vostira::PrintFlags four;
    four.FourPartsFlag = four.FourPerPageFlag = 1;
    vostira::State().Flags = four;
    Document wide;
    // Together with the 12 characters of postcode and town this makes 52, ten more than the narrow
    // row holds.
    wide.ulica = QString(40, u'W');
    const QString address = QStringLiteral("00-950 Łódź ") + *wide.ulica;
    DialogScript::expectMsgBox(forms::vbNo);
    ASSERT_TRUE(print(store(wide)));
    EXPECT_TRUE(inCells(page(), address.left(42), 370, 50 + 681, vostira::Pitch28mm));
    EXPECT_TRUE(textsAt(page(), vostira::Twips(370 + 40 + 42 * vostira::Pitch28mm), 50 + 681).empty());

    // The tax block's values keep to their cells: the identification to its 20.
    DialogScript::reset();
    vostira::State().Flags = {};
    Document tax;
    tax.rodzaj = 6;
    // 30 characters, so the last ten must be dropped. The 21st would stand at 50 + 2413 + 40 + 20
    // * 284 = 8183, which is the place checked at the end.
    tax.podIdent = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123");
    const std::int32_t id = store(tax);
    DialogScript::expectMsgBox(forms::vbNo);
    ASSERT_TRUE(print(id));
    EXPECT_TRUE(inCells(page(), tax.podIdent->left(20), 50 + 2413, 300 + 4330, 284));
    EXPECT_TRUE(textsAt(page(), vostira::Twips(50 + 2413 + 40 + 20 * 284), 300 + 4330).empty());
}

TEST_F(Forms, PrePrintedPartsCarryTheirMarkAndTheCrossOfATransfer)
{
    struct Case {
        const char *what;
        int rodzaj;
        // An empty string means that no text at all may be recorded at the mark's place, not that
        // an empty one is drawn.
        std::vector<const char *> marks;   // parts 1 to 4, at (0, 0), (0, 5954), (8448, 0), (8448, 5954)
        bool cross;
    } const cases[] = {
        {"transfer", 1, {"", "", "", ""}, true},
        {"deposit", 2, {"06", "06", "56", "56"}, false},
    };
    // Same order as the marks: left column top and bottom, then right column top and bottom. The
    // index i below ties the two lists together, so they must be changed together.
    const double offsets[][2] = {{0, 0}, {0, 5954}, {8448, 0}, {8448, 5954}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        DialogScript::reset();
        vostira::PrintFlags f;
        f.InsertPrintFlag = 1;
        vostira::State().Flags = f;
        Document doc;
        doc.rodzaj = c.rodzaj;
        const std::int32_t id = store(doc);
        // Only the transfer is asked about the simplified part. No keeps the full set of four
        // parts on the page; a deposit gets them without a question.
        if (c.rodzaj == 1)
            DialogScript::expectMsgBox(forms::vbNo);
        ASSERT_TRUE(print(id));
        for (size_t i = 0; i < 4; ++i) {
            // The top margin of 50 applies downwards only. The mark of the fourth part thus stands
            // at x 8448 + 6889 = 15337 and y 50 + 5954 + 4518 = 10522.
            const double x = offsets[i][0], y = 50 + offsets[i][1];
            const auto mark = textsAt(page(), x + 6889, y + 4518);
            EXPECT_EQ(mark.size(), QString::fromLatin1(c.marks[i]).isEmpty() ? 0u : 1u) << i;
            if (!mark.empty()) {
                EXPECT_EQ(mark[0].text, QString::fromLatin1(c.marks[i]));
            }
            const auto cross = textsAt(page(), x + 2638, y + 1608);
            EXPECT_EQ(cross.size(), c.cross ? 1u : 0u) << i;
            if (!cross.empty()) {
                EXPECT_EQ(cross[0].text, QStringLiteral("X"));
                // The cross is checked for its font size as well as its place, since it has to
                // fill a box already printed on the paper.
                EXPECT_EQ(cross[0].font.size, 18);
            }
        }
    }
}

TEST_F(Forms, KeysOutsideTheTableAreUnknown)
{
    // One document serves all the cases; only its kind is rewritten in the database before each
    // print.
    const std::int32_t id = store(Document{});
    struct Case {
        QString key;
        int rodzaj;
        QString message;
    } const cases[] = {
        {QStringLiteral("Dprzelew"), 1, QStringLiteral("Nieznana procedura wydruku")},
        {QStringLiteral("dprzelew "), 1, QStringLiteral("Nieznana procedura wydruku")},   // keys match exactly
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key.toStdString());
        DialogScript::reset();
        // The kind is a valid one in both cases, so the refusal can come only from the key.
        db().Execute(QStringLiteral("UPDATE przelewy SET rodzaj = ? WHERE id = ?"), 0, {vb::Variant(c.rodzaj), vb::Variant(id)});
        DialogScript::expectMsgBox(forms::vbOK);
        EXPECT_TRUE(print(id, c.key));
        ASSERT_EQ(DialogScript::shown().size(), 1u);
        // The whole prompt is compared here, not a fragment, so the message must carry nothing
        // more, not even the key that was refused.
        EXPECT_EQ(DialogScript::last().prompt, c.message);
        EXPECT_TRUE(drewNothing());
    }
}

} // namespace
