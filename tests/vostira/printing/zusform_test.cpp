// The social-insurance transfer read from the recorded pages: the stored indexes translated into
// their cells, drawn in full and onto the pre-printed blank, long values out of the cells, an
// amount too long for its cells refused, Null columns left empty.
#include "printing_support.h"
#include "platform/printer/colors.h"
#include "vostira/printing/transferdata.h"

namespace {

using printingtest::DialogScript;
using printingtest::Document;
using printingtest::Forms;

const QString Zus = QStringLiteral("dprzelewZus");

// Each table is probed at its ends and just past them. Years count from 1999, so index 24 gives
// 1999 + 24 = 2023 and 25 is the last one filled; months are the index plus one in two digits, so
// 11 gives 12. An index outside the table or a Null gives an empty text, not an error.
TEST(ZusCodes, StoredIndexesPrintTheirTexts)
{
    struct Case {
        // The converters share one signature, so a single table can hold them all; the payment
        // type takes a second argument and is checked on its own below.
        QString (*code)(const vb::Variant &);
        vb::Variant stored;
        const char *printed;
    } const cases[] = {
        {vostira::ZusAccount, vb::Variant(0), "83101010230000261395100000"},
        {vostira::ZusAccount, vb::Variant(2), "73101010230000261395300000"},
        {vostira::ZusAccount, vb::Variant(3), "68101010230000261395400000"},
        {vostira::ZusAccount, vb::Variant(4), ""},
        {vostira::ZusAccount, vb::Variant(vb::Null), ""},
        {vostira::ZusIdentTypeCode, vb::Variant(0), "R"},
        {vostira::ZusIdentTypeCode, vb::Variant(3), "2"},
        {vostira::ZusIdentTypeCode, vb::Variant(4), ""},
        {vostira::ZusIdentTypeCode, vb::Variant(vb::Null), ""},
        {vostira::ZusYearCode, vb::Variant(0), "1999"},
        {vostira::ZusYearCode, vb::Variant(24), "2023"},
        {vostira::ZusYearCode, vb::Variant(25), "2024"},
        {vostira::ZusYearCode, vb::Variant(26), ""},
        {vostira::ZusYearCode, vb::Variant(-1), ""},
        {vostira::ZusMonthCode, vb::Variant(0), "01"},
        {vostira::ZusMonthCode, vb::Variant(11), "12"},
        {vostira::ZusMonthCode, vb::Variant(12), ""},
        {vostira::ZusMonthCode, vb::Variant(vb::Null), ""},
    };
    // A null QString equals an empty one, so the empty expectations hold whichever of the two a
    // converter returns.
    for (const Case &c : cases)
        EXPECT_EQ(c.code(c.stored), QString::fromLatin1(c.printed)) << vb::CStr(c.stored).toStdString();
    EXPECT_EQ(vostira::ZusPayTypeCode(vb::Variant(0), false), QStringLiteral("S"));
    EXPECT_EQ(vostira::ZusPayTypeCode(vb::Variant(6), false), QStringLiteral("A"));
    // The same index 6 reads A or K depending on the second argument; the tests of the drawn form
    // and of the blank meet these two letters on paper.
    EXPECT_EQ(vostira::ZusPayTypeCode(vb::Variant(6), true), QStringLiteral("K"));
    EXPECT_EQ(vostira::ZusPayTypeCode(vb::Variant(7), false), QString());
}

// Adds what the social-insurance form needs to the base fixture: the company's short names and
// identifier, and the document's own columns.
class ZusForm : public Forms {
protected:
    void SetUp() override
    {
        // The base set-up inserts the company's row that the UPDATE below fills in, so it has to
        // run first.
        Forms::SetUp();
        db().Execute(QStringLiteral("UPDATE firma SET nazwa_skrocona = ?, nazwa_skroconacd = ?, typidentzus = ?, "
                                    "identzus = ?"),
                     0,
                     {vb::Variant(QStringLiteral("PŁATNIK SKRÓCONY")), vb::Variant(QStringLiteral("ODDZIAŁ")),
                      vb::Variant(0), vb::Variant(QStringLiteral("012345678"))});
    }

    // The defaults are stored indexes, not the printed texts: fund 2 prints the account starting
    // with 73, type 6 prints A or K, year 24 prints 2023 and month 0 prints 01. The declaration
    // number is text and prints as it is.
    struct ZusColumns {
        vb::Variant fund = vb::Variant(2), type = vb::Variant(6), year = vb::Variant(24), month = vb::Variant(0),
                    declaration = vb::Variant(QStringLiteral("01"));
    };

    // Stores the document as kind 5, whatever kind it came with, and then fills the columns that
    // store() leaves out. The document is taken by value, so the caller's copy keeps its kind.
    std::int32_t storeZus(const ZusColumns &z, Document doc = {})
    {
        doc.rodzaj = 5;
        const std::int32_t id = store(doc);
        db().Execute(QStringLiteral("UPDATE przelewy SET zus_nrrachunku = ?, zus_typwplaty = ?, zus_rok = ?, "
                                    "zus_miesiac = ?, zus_nrdeklaracji = ? WHERE id = ?"),
                     0, {z.fund, z.type, z.year, z.month, z.declaration, vb::Variant(id)});
        return id;
    }

    // Texts on one row of the page between two x positions.
    static std::vector<printer::TextOp> textsOnRow(const printer::RecordedPage &p, double y, double from, double to)
    {
        // The left bound belongs to the range and the right one does not; the row must match
        // exactly.
        std::vector<printer::TextOp> out;
        for (const printer::TextOp &t : p.Texts())
            if (t.y == y && t.x >= from && t.x < to)
                out.push_back(t);
        return out;
    }
};

// The drawn form's value cells relative to its part: cell c from 370 + 284c, row r at 1186 + 482r.
constexpr double drawnCell(int c) { return 370 + 284.0 * c; }
// Row 6, for example, lies at 1186 + 2892 = 4078 in its part, which is 4178 on the page for the
// part that starts at 100.
constexpr double zusRowY(int r) { return 1186 + 482.0 * r; }

// The headings and field labels of the drawn form read whole: each patch stands before its
// label's first letter.
TEST_F(ZusForm, EveryLabelsFirstLetterStandsClearOfItsPatch)
{
    ASSERT_TRUE(print(storeZus({}), Zus));
    int patches = 0;
    EXPECT_TRUE(labelsClearOfTheirPatches(page(), patches));
    // The patch check also succeeds when it finds no patch, so the count shows that it had
    // something to check.
    EXPECT_GT(patches, 10);
}

// The twelve values are looked for in both parts of the sheet, 5854 apart.
TEST_F(ZusForm, DrawnFormPutsEachValueOnceInItsCells)
{
    const std::int32_t id = storeZus({});
    ASSERT_TRUE(print(id, Zus));
    ASSERT_EQ(pages(), 1);
    const auto &p = page();
    struct Value {
        const char *what;
        QString text;
        // The cell is where the text starts. The amount runs from cell 15 to 26, and on row 6 the
        // month fills cells 5 and 6, directly before the year in 7 to 10.
        int cell, row;
    } const values[] = {
        {"fund account", QStringLiteral("73101010230000261395300000"), 0, 0},
        {"amount", QStringLiteral("1234,50-----"), 15, 1},
        {"payer account", QStringLiteral("99888877776666555544443333"), 0, 2},
        {"short name", QStringLiteral("PŁATNIK SKRÓCONY"), 0, 3},
        {"short name cd.", QStringLiteral("ODDZIAŁ"), 0, 4},
        {"NIP without dashes", QStringLiteral("1234563218"), 0, 5},
        {"identifier type", QStringLiteral("R"), 11, 5},
        {"identifier", QStringLiteral("012345678"), 13, 5},
        {"payment type", QStringLiteral("A"), 0, 6},
        {"declaration number", QStringLiteral("01"), 2, 6},
        {"month", QStringLiteral("01"), 5, 6},
        {"year", QStringLiteral("2023"), 7, 6},
    };
    // The amount on row 1, for example, is expected at 100 + 1668 = 1768 in the upper part and at
    // 5954 + 1668 = 7622 in the lower one.
    for (const double partY : {100.0, 5954.0}) {
        for (const Value &v : values) {
            SCOPED_TRACE(std::string(v.what) + " at y offset " + std::to_string(partY));
            EXPECT_TRUE(inCells(p, v.text, 100 + drawnCell(v.cell), partY + zusRowY(v.row), vostira::Pitch5mm));
        }
    }
    // The captions run down the right edge, one per part.
    const QString bank = QStringLiteral("odcinek dla banku"), payer = QStringLiteral("odcinek dla płatnika");
    // The caption is printed one character at a time, 140 apart going down, and its spaces count
    // as characters too. at(0) throws when nothing stands at the place, which fails the test.
    for (qsizetype i = 0; i < bank.size(); ++i)
        EXPECT_EQ(textsAt(p, 8348, 1114 + 140 * i).at(0).text, bank.mid(i, 1));
    for (qsizetype i = 0; i < payer.size(); ++i)
        EXPECT_EQ(textsAt(p, 8348, 5954 + 1014 + 140 * i).at(0).text, payer.mid(i, 1));
    EXPECT_EQ(textsNamed(p, QStringLiteral("Zakład Ubezpieczeń Społecznych")).size(), 2u);
}

// The blank takes two pieces of the fund's account, the two leading digits and the one in cell 20,
// as these are where the accounts of funds 0, 2 and 3 differ. The other values are the same as on
// the drawn form, except for the payment type.
TEST_F(ZusForm, PrePrintedBlankTakesTheValuesAloneOnItsOwnPitch)
{
    // This flag selects the blank; the next SetUp() clears it again.
    vostira::State().Flags.InsertPrintFlag = 1;
    const std::int32_t id = storeZus({});
    ASSERT_TRUE(print(id, Zus));
    const auto &p = page();
    // Absolute places for the offset (3175, 4706): 3175 + 370 + 283.5c, rounded halves to even.
    struct Value {
        const char *what;
        QString text;
        // x is already the cell's place on the page. Cell 15 gives 3545 + 4252.5 = 7797.5, rounded
        // to 7798, while cell 13 gives 7230.5, rounded to 7230.
        double x, row;
    } const values[] = {
        {"check digits", QStringLiteral("73"), 3545, 0},
        {"fund digit", QStringLiteral("3"), 9215, 0},
        {"amount", QStringLiteral("1234,50-----"), 7798, 1},
        {"payer account", QStringLiteral("99888877776666555544443333"), 3545, 2},
        {"NIP", QStringLiteral("1234563218"), 3545, 5},
        {"identifier type", QStringLiteral("R"), 6664, 5},
        {"identifier", QStringLiteral("012345678"), 7230, 5},
        {"payment type of the blank", QStringLiteral("K"), 3545, 6},
        {"declaration", QStringLiteral("01"), 4112, 6},
        {"month", QStringLiteral("01"), 4962, 6},
        {"year", QStringLiteral("2023"), 5530, 6},
    };
    // The blank's two parts start at other heights than the drawn form's, but the rows within a
    // part keep the same distances.
    for (const double partY : {4706.0, 10773.0})
        for (const Value &v : values) {
            SCOPED_TRACE(v.what);
            EXPECT_TRUE(inCells(p, v.text, v.x, partY + zusRowY(int(v.row)), vostira::Pitch5mm));
        }
    EXPECT_TRUE(textsNamed(p, QStringLiteral("03. Kwota")).empty());
    // The vertical captions are printed letter by letter, so a lone "o" would give one away.
    EXPECT_TRUE(textsNamed(p, QStringLiteral("o")).empty()) << "no caption";
    EXPECT_TRUE(p.Boxes().empty()) << "no strips on a pre-printed blank";
    for (const printer::TextOp &t : p.Texts())
        EXPECT_FALSE(t.font.bold) << t.text.toStdString();
}

// An index past its table and a Null must both leave the field blank while the rest of the form
// still prints.
TEST_F(ZusForm, IndexesOutsideTheirTablesAndNullsLeaveTheirFieldsEmpty)
{
    struct Case {
        const char *what;
        vb::Variant fund, type, year, month, declaration;
        // Tells whether the company's identifier is Null as well, and so whether field 08 is
        // expected to be empty.
        bool identNull;
    } const cases[] = {
        {"past the tables", vb::Variant(4), vb::Variant(7), vb::Variant(26), vb::Variant(12),
         vb::Variant(QString()), false},
        {"Null columns", vb::Variant(vb::Null), vb::Variant(vb::Null), vb::Variant(vb::Null), vb::Variant(vb::Null),
         vb::Variant(vb::Null), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The change stays in the company's row for the rest of the test, so the case that needs
        // it comes last.
        if (c.identNull)
            db().Execute(QStringLiteral("UPDATE firma SET identzus = NULL, typidentzus = NULL"));
        const std::int32_t id = storeZus({c.fund, c.type, c.year, c.month, c.declaration});
        ASSERT_TRUE(print(id, Zus));
        const auto &p = page();
        // The bound of 8108 lies to the right of the last cell's text and to the left of the
        // caption at 8348, so the caption's letters are not counted as field contents.
        EXPECT_TRUE(textsOnRow(p, 100 + zusRowY(0), 0, 8108).empty()) << "field 01";
        EXPECT_TRUE(textsOnRow(p, 100 + zusRowY(6), 0, 8108).empty()) << "fields 09 to 11";
        // Starting at cell 13 leaves out the tax number and the identifier type, which share this
        // row.
        EXPECT_EQ(textsOnRow(p, 100 + zusRowY(5), 100 + drawnCell(13), 8108).empty(), c.identNull) << "field 08";
        // The rest of the form is all there.
        EXPECT_TRUE(inCells(p, QStringLiteral("1234,50-----"), 100 + drawnCell(15), 100 + zusRowY(1),
                            vostira::Pitch5mm));
        EXPECT_EQ(textsNamed(p, QStringLiteral("01. Nr rachunku bankowego ZUS")).size(), 2u);
    }
}

// The limits differ by field: an account of 27 characters still goes into cells, while a name does
// so up to 26. An account with spaces is 32 characters long and goes on one line as typed.
TEST_F(ZusForm, AccountsAndNamesTooLongForTheirCellsGoOnOneLine)
{
    struct Case {
        const char *what;
        const char *column;   // firma's column, or empty for the document's account
        QString value;
        int row;
        bool inCells;
    } const cases[] = {
        {"account of 27", "", QString(27, u'1'), 2, true},
        {"account with spaces", "", QStringLiteral("12 1010 1010 0000 1111 2222 3333"), 2, false},
        {"short name of 26", "nazwa_skrocona", QString(26, u'N'), 3, true},
        {"short name of 27", "nazwa_skrocona", QString(27, u'N'), 3, false},
        {"continuation of 27", "nazwa_skroconacd", QString(27, u'C'), 4, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Document doc;
        // An empty column name marks the cases where the value belongs to the document and not to
        // the company.
        if (*c.column)
            db().Execute(QStringLiteral("UPDATE firma SET %1 = ?").arg(QLatin1String(c.column)), 0,
                         {vb::Variant(c.value)});
        else
            doc.kontoFirmy = c.value;
        const std::int32_t id = storeZus({}, doc);
        ASSERT_TRUE(print(id, Zus));
        const auto &p = page();
        const double y = 100 + zusRowY(c.row);
        if (c.inCells) {
            EXPECT_TRUE(inCells(p, c.value, 470, y, vostira::Pitch5mm));
        } else {
            // A value on one line starts at the field's left edge, 470, without the extra 40 that
            // a character gets inside its cell.
            const auto line = textsAt(p, 470, y);
            ASSERT_EQ(line.size(), 1u);
            EXPECT_EQ(line[0].text, c.value);
            // Any other text in the row would mean that the value had also been spread over the
            // cells.
            for (const printer::TextOp &t : textsOnRow(p, y, 0, 8108))
                EXPECT_EQ(t.text, c.value) << "nothing else in the row, at " << t.x;
        }
    }
}

// The amount has twelve cells. One that needs more is answered with a message and an empty page,
// not cut short.
TEST_F(ZusForm, AnAmountLongerThanItsCellsIsRefusedBeforeAnythingPrints)
{
    Document doc;
    doc.wartosc = QStringLiteral("12345678901.5");   // "12345678901,50": 14 characters
    const std::int32_t id = storeZus({}, doc);
    DialogScript::reset();
    DialogScript::expectMsgBox(forms::vbOK);
    // The result is not looked at; the message and the empty page show the refusal.
    print(id, Zus);
    ASSERT_EQ(DialogScript::shown().size(), 1u);
    EXPECT_TRUE(DialogScript::shown()[0].prompt.contains(QStringLiteral("nie mieści się")));
    EXPECT_TRUE(drewNothing());
    // Twelve characters fill the cells without a dash.
    doc.wartosc = QStringLiteral("123456789.5");
    ASSERT_TRUE(print(storeZus({}, doc), Zus));
    EXPECT_TRUE(inCells(page(), QStringLiteral("123456789,50"), 100 + drawnCell(15), 100 + zusRowY(1),
                        vostira::Pitch5mm));
}

// Both variants run through the same checks, with the expectations turned round by greyOn.
TEST_F(ZusForm, GreyVariantDropsTheLowStripsAndMovesTheCornerBox)
{
    const QColor red = printer::ToQColor(vostira::ColourRed);
    const QColor grey = printer::ToQColor(vostira::ColourButtonFace);
    for (const bool greyOn : {false, true}) {
        SCOPED_TRACE(greyOn ? "grey" : "red");
        // Set in both passes, so the red run does not depend on what was there before.
        vostira::State().Flags.GreyPrintFlag = greyOn ? 1 : 0;
        ASSERT_TRUE(print(storeZus({}), Zus));
        const auto &p = page();
        bool row6Strip = false, cornerRed = false, cornerGrey = false, wrongColour = false;
        for (const printer::BoxOp &b : p.Boxes()) {
            if (!b.filled)
                continue;
            // The marks gather over all filled boxes: one box at the right place is enough to set
            // a position, and one box in the other variant's colour is enough to fail.
            row6Strip |= b.x1 == 440 && b.y1 == 100 + 3906;
            // The corner box keeps its height on the page in both variants; only its left edge
            // moves, from 7415 in red to 6847 in grey.
            cornerRed |= b.x1 == 100 + 7315 && b.y1 == 100 + 4458;
            cornerGrey |= b.x1 == 100 + 6747 && b.y1 == 100 + 4458;
            wrongColour |= b.color == (greyOn ? red : grey);
        }
        EXPECT_EQ(row6Strip, !greyOn);
        EXPECT_EQ(cornerRed, !greyOn);
        EXPECT_EQ(cornerGrey, greyOn);
        EXPECT_FALSE(wrongColour);
        // The 00 is printed with the red corner only.
        EXPECT_EQ(textsAt(p, 100 + 7495, 100 + 4538).size(), greyOn ? 0u : 1u) << "the corner's 00";
    }
}

// The key decides for a tax document, which has no form of its own under it, but not for a
// personal postal order.
TEST_F(ZusForm, TheKeyChoosesTheFormAndTheKindsWithDriversKeepTheirOwn)
{
    // A tax document under the social-insurance key prints on the social-insurance form.
    Document tax;
    tax.rodzaj = 6;
    const std::int32_t taxId = store(tax);
    ASSERT_TRUE(print(taxId, Zus));
    // The amount's label appears once in each part, so two of them mean that the whole form was
    // drawn.
    EXPECT_EQ(textsNamed(page(), QStringLiteral("03. Kwota")).size(), 2u);

    // A personal postal order prints the same under either key.
    Document order;
    order.rodzaj = 4;
    const std::int32_t orderId = store(order);
    std::vector<std::vector<printer::TextOp>> runs;
    for (const QString &key : {QStringLiteral("dprzelew"), Zus}) {
        DialogScript::reset();
        ASSERT_TRUE(print(orderId, key));
        ASSERT_EQ(pages(), 2);
        // The texts are kept here because the next pass prints into the same preview.
        runs.push_back(page(0).Texts());
        EXPECT_FALSE(textsNamed(page(0), QStringLiteral("PRZEKAZ")).empty());
        EXPECT_TRUE(DialogScript::shown().empty()) << "no question, no turn message on the preview";
    }
    // The sizes must agree before the loop below can index both runs; text and place are then
    // compared one by one.
    ASSERT_EQ(runs[0].size(), runs[1].size());
    for (std::size_t i = 0; i < runs[0].size(); ++i)
        EXPECT_TRUE(runs[0][i].text == runs[1][i].text && runs[0][i].x == runs[1][i].x && runs[0][i].y == runs[1][i].y);
}

} // namespace
