// A transfer sent to the printer: the job holds the same pages as the preview, and a printer
// that cannot take the copies count runs the print-out, and asks its question, once per copy.
#include "printing_support.h"

namespace {

using printingtest::DialogScript;
using printingtest::Document;
using printingtest::Forms;

// With three copies wanted, a printer that takes the count gets one job and one question, while
// one that does not gets three jobs and three questions, so jobs and questions rise together.
TEST_F(Forms, ThePrinterGetsOneRunPerCopyWhenItCannotTakeTheCount)
{
    struct Case {
        const char *what;
        bool takesCopies;
        int copies;
        size_t jobs, questions;
    } const cases[] = {
        {"the printer takes the copies", true, 3, 1, 1},
        {"one run per copy", false, 3, 3, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The number of boxes shown is compared with this case's own count, so each pass starts
        // from a fresh script.
        DialogScript::reset();
        printer::SimulatePrinters({printtest::Device(QStringLiteral("Biuro"), c.takesCopies)});
        printtest::Printer().SetKeepJobs(true);
        // The count of three reaches the run through this saved proposal; the call below passes no
        // 3.
        common::print::SaveProposedCopies(c.copies);
        const std::int32_t id = store(Document{});
        // One Yes is queued per expected question, before the run that asks them.
        for (size_t i = 0; i < c.questions; ++i)
            DialogScript::expectMsgBox(forms::vbYes);
        ASSERT_TRUE(vostira::DrukujWydruk(QStringLiteral("dprzelew"), vb::Variant(id), 1, 0, true));
        EXPECT_EQ(DialogScript::shown().size(), c.questions);
        const std::vector<printer::Document> &jobs = printtest::Printer().Jobs();
        ASSERT_EQ(jobs.size(), c.jobs);
        for (const printer::Document &job : jobs) {
            ASSERT_EQ(job.pages.size(), 1u);
            EXPECT_TRUE(job.pages[0].IsLandscape());
            // The stored 1234.5 prints as 1234,50 and is filled up with dashes to twelve cells.
            // Its first character is looked for at 7598 + 4197 + 40 = 11835 across and 5557 + 50 +
            // 1611 = 7218 down.
            EXPECT_TRUE(inCells(job.pages[0], QStringLiteral("1234,50-----"), 7598 + 4197, 5557 + 50 + 1611,
                                vostira::Pitch45mm));
        }
    }
}

// The turn message is worded differently for the two kinds, so each case carries its own prompt.
TEST_F(Forms, PostalOrdersSendTheFrontAndTheBackAsTwoJobsWithTheTurnBetween)
{
    struct Case {
        const char *what;
        int rodzaj;
        QString turn, frontText, backText;
    } const cases[] = {
        {"personal order", 4, QStringLiteral("Po wydrukowaniu przełóż kartkę na drugą stronę."),
         QStringLiteral("PRZEKAZ"), QStringLiteral("Miejsce")},
        {"order to an account", 3, QStringLiteral("Przełóż kartkę na drugą stronę i naciśnij dowolny klawisz"),
         QStringLiteral("Odcinek dla Poczty"), QStringLiteral("Rodzaj zobowiązania:")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        DialogScript::reset();
        printer::SimulatePrinters({printtest::Device(QStringLiteral("Biuro"), true)});
        printtest::Printer().SetKeepJobs(true);
        // A single copy, so the two jobs counted below can only be the two sides.
        common::print::SaveProposedCopies(1);
        Document doc;
        doc.rodzaj = c.rodzaj;
        const std::int32_t id = store(doc);
        // The only answer queued is the OK to the turn message.
        DialogScript::expectMsgBox(forms::vbOK);
        ASSERT_TRUE(vostira::DrukujWydruk(QStringLiteral("dprzelew"), vb::Variant(id), 1, 0, true));
        ASSERT_EQ(DialogScript::shown().size(), 1u);
        EXPECT_EQ(DialogScript::shown()[0].prompt, c.turn);
        const std::vector<printer::Document> &jobs = printtest::Printer().Jobs();
        ASSERT_EQ(jobs.size(), 2u);
        ASSERT_EQ(jobs[0].pages.size(), 1u);
        ASSERT_EQ(jobs[1].pages.size(), 1u);
        EXPECT_FALSE(textsNamed(jobs[0].pages[0], c.frontText).empty());
        // The back's text must be missing from the first job; finding it only in the second would
        // not show that the sides were kept apart.
        EXPECT_TRUE(textsNamed(jobs[0].pages[0], c.backText).empty());
        EXPECT_FALSE(textsNamed(jobs[1].pages[0], c.backText).empty());
        EXPECT_FALSE(jobs[1].pages[0].IsLandscape());
    }
}

} // namespace
