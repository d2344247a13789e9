// The cash desk's dispatcher and company blocks.
#include "common/print/dispatch.h"
#include "common/print/slownie.h"
#include "domelta/printing/dokumentkasowy.h"
#include "domelta/printing/firma.h"
#include "domelta/printing/raportkasowy.h"
#include "domelta/printing/printing_support.h"

namespace drukdomeltatest {
namespace {

// Checks what lies around the cash documents: how the dispatcher treats unknown keys, copies and
// the stop flag, and how the company's data becomes lines of text. The company block tests
// register a small print body of their own under the key "blok" and send it through Paper, so the
// drawing code runs inside a real print job. The stop flag test goes the other way: it fills the
// shared print session by hand and calls the bodies directly.
class DrukDomelta : public Druk {};

// Only the exact keys have bodies: any other, letter case aside too, says so and draws nothing.
TEST_F(DrukDomelta, UnknownKeysDrawNothing)
{
    for (const char *key : {"RK", "Raport", "KPKW", "kpkw ", "przelew", ""}) {
        SCOPED_TRACE(key);
        // The script is cleared for each key, so that last() below is the message of this round
        // and not of the one before.
        DialogScript::reset();
        DialogScript::expectMsgBox(forms::vbOK);
        // Paper's default still expects success here: an unknown key is reported to the user, yet
        // the print call returns true.
        Paper(QString::fromLatin1(key), vb::Variant(1));
        EXPECT_EQ(DialogScript::last().prompt, domelta::NieznanaProceduraText());
        EXPECT_EQ(DialogScript::last().buttons, forms::vbOKOnly);
        // The list of jobs is checked and not Paper's result, because a job without pages would
        // also come back as an empty vector.
        EXPECT_TRUE(printer::CurrentPrinter().Jobs().empty());
    }
}

TEST_F(DrukDomelta, EachCopyRunsTheBody)
{
    printer::SimulatePrinters({printtest::Device(QStringLiteral("Stara"), false)});
    const std::int32_t id = AddDocument(Kp{});
    printer::CurrentPrinter().ClearJobs();
    // Called directly because Paper asks for one copy only; the number of copies goes in as text.
    ASSERT_TRUE(common::print::DrukujWydrukBezDialogu(domelta::KluczKpKw, vb::Variant(id), common::print::CelDrukarka,
                                                      QStringLiteral("3")));
    // Pages are counted over all jobs, so it does not matter whether the copies come as three jobs
    // or as three pages of one. A page counts only if it holds the title exactly once, so two
    // copies sharing a page would add nothing.
    size_t pages = 0;
    for (const printer::Document &d : printer::CurrentPrinter().Jobs())
        for (const printer::RecordedPage &p : d.pages)
            pages += AllTexts(p, QStringLiteral("Dowód wpłaty")).size() == 1 ? 1 : 0;
    EXPECT_EQ(pages, 3u);
}

// The preview's "Zapisz" runs the dispatcher with the stop flag raised: both cash bodies then
// draw nothing, not even the start of a page.
TEST_F(DrukDomelta, StopFlagDrawsNothing)
{
    // Both rows exist, so an empty result can come only from the flag and not from a missing
    // document.
    const std::int32_t doc = AddDocument(Kp{});
    const std::int32_t rk = AddReport(Rk{});
    struct Przypadek {
        void (*body)(common::print::Printout &);
        std::int32_t id;
    };
    for (const Przypadek &c : {Przypadek{&domelta::DrukujDokumentKasowy, doc}, Przypadek{&domelta::DrukujRaportKasowy, rk}}) {
        printer::CurrentPrinter().ClearJobs();
        // The session is shared by the whole program. The dispatcher is not involved here, so the
        // target, the parameter and the flag are set by hand before the body runs.
        common::print::PrintSession &s = common::print::Session();
        s.WydrukCel = common::print::CelDrukarka;
        s.WydrukParametr = vb::Variant(c.id);
        s.WydrukStop = -1;
        common::print::Printout p(s, printer::CurrentPrinter());
        c.body(p);
        // Lowered again before the checks, or later prints through the same session would find the
        // flag still raised.
        s.WydrukStop = 0;
        // No document is open and, below, none is finished: the body did not even begin one.
        EXPECT_EQ(printer::CurrentPrinter().OpenDocument(), nullptr);
        EXPECT_TRUE(printer::CurrentPrinter().Jobs().empty());
    }
}

// One case of the company block: the data, the texts expected from it and the shift of the
// caller's y. Only a second name shifts y, by one line, so that what the caller draws next moves
// down with the block.
struct BlokFirmy {
    domelta::FirmaDruku firma;
    QStringList lines;      // top to bottom, one line height apart
    int yMoves;             // line heights the caller's y moved
};

TEST_F(DrukDomelta, CompanyBlockLines)
{
    // An empty NIP gives an empty text without the "NIP: " prefix. The flat number brings its " /
    // " only when there is one, but the other separators of the address stay, so a company with a
    // name alone prints " ,  " as its address.
    const BlokFirmy cases[] = {
        {{QStringLiteral("Kasa"), {}, QStringLiteral("Długa"), QStringLiteral("12"), QStringLiteral("5"), QStringLiteral("00-950"),
          QStringLiteral("Opole"), QStringLiteral("111")},
         {QStringLiteral("Kasa"), QStringLiteral("Długa 12 / 5, 00-950 Opole"), QStringLiteral("NIP: 111")},
         0},
        {{QStringLiteral("Kasa"), QStringLiteral("Handel"), QStringLiteral("Długa"), QStringLiteral("12"), {}, QStringLiteral("00-950"),
          QStringLiteral("Opole"), {}},
         {QStringLiteral("Kasa"), QStringLiteral("Handel"), QStringLiteral("Długa 12, 00-950 Opole"), QString()},
         1},
        {{QStringLiteral("Kasa"), {}, {}, {}, {}, {}, {}, {}}, {QStringLiteral("Kasa"), QStringLiteral(" ,  "), QString()}, 0},
    };
    for (const BlokFirmy &c : cases) {
        SCOPED_TRACE(c.lines.join(u'/').toStdString());
        std::int32_t yAfter = 0, lh = 0;
        // The body writes to this round's local variables by reference, so it may run only within
        // the round; each round registers its own.
        common::print::RegisterPrintBody(QStringLiteral("blok"), [&](common::print::Printout &p) {
            p.SetOrigin(400, 200);
            std::int32_t y = 300;
            domelta::DrukujFirme(p, c.firma, 100, y);
            yAfter = y;
            lh = common::print::GetLineHeight(p);
            // Paper expects no document to be left open, so the body ends its own.
            p.EndPrintBare();
        });
        const auto pages = Paper(QStringLiteral("blok"), vb::Variant());
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_EQ(yAfter, 300 + c.yMoves * lh);
        std::vector<printer::TextOp> texts;
        // Texts of a single blank are not lines of the block and are skipped. Empty texts are
        // kept, because they stand for the missing NIP.
        for (const printer::TextOp &t : pages[0].Texts())
            if (t.text != QStringLiteral(" "))
                texts.push_back(t);
        // Fatal on purpose: the loop below indexes texts by the expected lines.
        ASSERT_EQ(texts.size(), static_cast<size_t>(c.lines.size()));
        for (qsizetype i = 0; i < c.lines.size(); ++i) {
            const printer::TextOp &t = texts[static_cast<size_t>(i)];
            EXPECT_EQ(t.text, c.lines[i]);
            EXPECT_EQ(t.x - 400, 100);
            EXPECT_EQ(t.y - 200, 300 + i * lh);
            EXPECT_EQ(t.font.size, 10);
            EXPECT_FALSE(t.font.bold);
        }
    }
}

TEST_F(DrukDomelta, ServerCompanyHeaderJoinsTheNameParts)
{
    const domelta::FirmaDruku firma{QStringLiteral("ABC"), QStringLiteral("Handel"), QStringLiteral("Długa"), QStringLiteral("12"),
                                    {}, QStringLiteral("00-950"), QStringLiteral("Opole"), {}};
    common::print::RegisterPrintBody(QStringLiteral("blok"), [&](common::print::Printout &p) {
        p.SetOrigin(200, 200);
        domelta::PrintCompanyHeader(p, firma, 200, 200);
        p.EndPrintBare();
    });
    const auto pages = Paper(QStringLiteral("blok"), vb::Variant());
    ASSERT_EQ(pages.size(), 1u);
    // Must match the SetOrigin of the body above; the default Origin would shift all edges by 200
    // to the left.
    const Origin o{200, 200};
    const Napis name = OneText(pages[0], QStringLiteral("ABCHandel"), o);
    const Napis address = OneText(pages[0], QStringLiteral("Długa 12, 00-950 Opole"), o);
    EXPECT_EQ(name.Top(), 200);
    EXPECT_GT(address.Top(), name.Top());
    EXPECT_EQ(name.op.font.size, 8);
    EXPECT_EQ(name.op.font.name, QStringLiteral("Arial CE"));
    // HasText compares whole texts, so "ABCHandel" does not count: the second name must not appear
    // as a line of its own.
    EXPECT_FALSE(HasText(pages[0], QStringLiteral("Handel")));
}

} // namespace
} // namespace drukdomeltatest
