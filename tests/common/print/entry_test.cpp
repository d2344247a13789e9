// The print entry and the dispatch: the copies dialog and the destination, copies made by the
// printer or one pass per copy, keys without a body, errors of bodies and printers, the stop,
// PDF output on a machine without a printer.
#include "common/print/printout.h"
#include "print_support.h"
#include <QFile>
#include <QRegularExpression>

namespace {

using namespace common::print;
using namespace printtest;

// A one-page body that counts its passes and prints the parameter.
struct CountingBody {
    int passes = 0;
    void operator()(Printout &p)
    {
        ++passes;
        p.SetOrientation(1);
        p.SetOrigin(400, 200);
        p.SetFont(10);
        p.PrintText(QStringLiteral("Parametr: ") + vb::CStr(p.Parametr()), 0, 0);
        p.EndPrint();
    }
};

class Entry : public Print {
protected:
    // Registers a counting body under the key; the counter lives in the fixture.
    void registerCounting(const QString &key)
    {
        RegisterPrintBody(key, [this](Printout &p) { body(p); });
    }
    CountingBody body;
};

int pdfPages(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"));
    return static_cast<int>(QString::fromLatin1(f.readAll()).count(page));
}

TEST_F(Entry, TheDialogProposesThePreviewWhenNoDestinationIsGiven)
{
    registerCounting(QStringLiteral("kontrahenci"));
    const struct {
        std::optional<int> destination;
        std::int16_t wydrukCel;
        bool ticked;
    } cases[] = {
        {std::nullopt, 0, true}, {CelPodglad, 0, true}, {CelDrukarka, 1, false}, {CelUstawiony, 0, false},
        {CelUstawiony, 1, true}, {CelUstawiony, 2, false},
    };
    for (const auto &c : cases) {
        Session().WydrukCel = c.wydrukCel;
        bool ticked = false;
        DialogScript::expectForm(QStringLiteral("frmPrintkopie"), [&](forms::Form &f) {
            auto &d = static_cast<frmPrintkopie &>(f);
            ticked = d.chkpodglad->Value() == forms::vbChecked;
            EXPECT_EQ(d.txtkopie->Text(), QStringLiteral("1")) << "the proposed copies";
            d.cmdanuluj->Click();
        });
        EXPECT_FALSE(DrukujWydruk(QStringLiteral("kontrahenci"), vb::Variant(), c.destination));
        EXPECT_EQ(ticked, c.ticked) << c.wydrukCel;
    }
    EXPECT_EQ(body.passes, 0);
}

TEST_F(Entry, ACancelledDialogPrintsNothingButKeepsTheDestination)
{
    registerCounting(QStringLiteral("kontrahenci"));
    Session().WydrukCel = 0;
    Session().WydrukKlucz = QStringLiteral("poprzedni");
    ExpectCopiesCancelled();
    EXPECT_FALSE(DrukujWydruk(QStringLiteral("kontrahenci"), 5));
    EXPECT_EQ(Session().WydrukCel, CelPodglad);
    EXPECT_EQ(Session().WydrukKlucz, QStringLiteral("poprzedni"));
    EXPECT_EQ(body.passes, 0);
    EXPECT_TRUE(Printer().Jobs().empty());
    EXPECT_FALSE(frmDrukPreview::IsLoadedNow());
}

TEST_F(Entry, CopiesAreMadeByThePrinterOrByOnePassEach)
{
    registerCounting(QStringLiteral("kontrahenci"));
    ExpectCopies(3, false);
    EXPECT_TRUE(DrukujWydruk(QStringLiteral("kontrahenci"), QStringLiteral("A"), CelUstawiony));
    EXPECT_EQ(body.passes, 1);
    ASSERT_EQ(Printer().Jobs().size(), 1u);
    EXPECT_EQ(Printer().Jobs()[0].copies, 3);
    EXPECT_EQ(Session().WydrukKopie, 3);
    EXPECT_EQ(Session().WydrukCel, CelDrukarka);
    EXPECT_EQ(ProposedCopies(), 3) << "the next print-out proposes the confirmed count";

    printer::SimulatePrinters({Device(QStringLiteral("Bez kopii"), false)});
    body.passes = 0;
    ExpectCopies(3, false);
    EXPECT_TRUE(DrukujWydruk(QStringLiteral("kontrahenci"), QStringLiteral("B"), CelUstawiony));
    EXPECT_EQ(body.passes, 3);
    ASSERT_EQ(Printer().Jobs().size(), 3u);
    for (const printer::Document &doc : Printer().Jobs()) {
        EXPECT_EQ(doc.copies, 1);
        EXPECT_TRUE(FindText(doc.pages.at(0), QStringLiteral("Parametr: B")));
    }
}

TEST_F(Entry, CopiesOutsideOneToNinetyNineAreRefused)
{
    registerCounting(QStringLiteral("kontrahenci"));
    DialogScript::expectForm(QStringLiteral("frmPrintkopie"), [](forms::Form &f) {
        auto &d = static_cast<frmPrintkopie &>(f);
        for (const char *typed : {"0", "", "100"}) {
            d.txtkopie->SetText(QString::fromLatin1(typed));
            d.cmdok->Click();
            EXPECT_TRUE(d.IsShown()) << typed;
        }
        d.txtkopie->SetText(QStringLiteral("2"));
        d.cmdok->Click();
    });
    for (int i = 0; i < 3; ++i)
        DialogScript::expectMsgBox(forms::vbOK);
    EXPECT_TRUE(DrukujWydruk(QStringLiteral("kontrahenci"), vb::Variant(), CelDrukarka));
    EXPECT_EQ(DialogScript::shown()[1].prompt, KopieRefusedText());
    EXPECT_EQ(Printer().Jobs().at(0).copies, 2);

    // Without the dialog (the preview's print button) the typed count is checked the same way.
    DialogScript::expectMsgBox(forms::vbOK);
    EXPECT_FALSE(DrukujWydrukBezDialogu(QStringLiteral("kontrahenci"), vb::Variant(), CelDrukarka, QStringLiteral("abc")));
    EXPECT_EQ(DialogScript::last().prompt, KopieRefusedText());
    EXPECT_EQ(body.passes, 1);
}

TEST_F(Entry, TheCopiesBoxTakesOnlyDigitsAndRemembersWhatItHeld)
{
    frmPrintkopie &d = frmPrintkopie::Instance();
    int key = 'x';
    d.txtkopie->fireKeyPress(key);
    EXPECT_EQ(key, 0);
    EXPECT_EQ(DialogScript::beeps(), 1);
    key = '7';
    d.txtkopie->fireKeyPress(key);
    EXPECT_EQ(key, '7');
    d.txtkopie->SetText(QString());
    d.txtkopie->fireLostFocus();
    EXPECT_EQ(ProposedCopies(), 0) << "an empty box writes 0";
    d.Unload(forms::vbFormControlMenu);
    EXPECT_TRUE(d.IsLoaded()) << "closing only hides the dialog";
    EXPECT_FALSE(d.Drukowac);
}

TEST_F(Entry, AKeyWithoutABodySaysSoWithoutADialog)
{
    DialogScript::expectMsgBox(forms::vbOK);
    EXPECT_FALSE(DrukujWydruk(QStringLiteral("zestawienieVAT"), 3, CelUstawiony));
    EXPECT_EQ(DialogScript::last().prompt, NotAvailableText());
    EXPECT_EQ(DialogScript::shown().size(), 1u) << "no copies dialog, no empty page";
    EXPECT_TRUE(Printer().Jobs().empty());
}

TEST_F(Entry, KeysMatchExactlyAndOthersGoToTheFallbackDispatcher)
{
    registerCounting(QStringLiteral("raport"));
    QStringList fallback;
    SetFallbackDispatcher([&](Printout &p) { fallback << p.Klucz(); });
    for (const char *key : {"Raport", "raport ", "", "vat7"}) {
        ExpectCopies(1, false);
        EXPECT_TRUE(DrukujWydruk(QString::fromLatin1(key), 0, CelDrukarka));
    }
    EXPECT_EQ(fallback, QStringList({"Raport", "raport ", "", "vat7"}));
    EXPECT_EQ(body.passes, 0);
    ExpectCopies(1, false);
    EXPECT_TRUE(DrukujWydruk(QStringLiteral("raport"), 0, CelDrukarka));
    EXPECT_EQ(body.passes, 1);
}

TEST_F(Entry, AnErrorOfABodyIsShownAsThatError)
{
    RegisterPrintBody(QStringLiteral("kontrahenci"), [](Printout &p) {
        p.PrintText(QStringLiteral("początek"), 0, 0);
        vb::raise(3021, QStringLiteral("No current record."));
    });
    ExpectCopies(1, false);
    DialogScript::expectMsgBox(forms::vbOK);
    EXPECT_FALSE(DrukujWydruk(QStringLiteral("kontrahenci"), vb::Variant(), CelDrukarka));
    ASSERT_EQ(DialogScript::shown().size(), 2u);
    EXPECT_TRUE(DialogScript::last().prompt.contains(QStringLiteral("Brak bieżącego rekordu."))) << "the error box speaks Polish";
    EXPECT_TRUE(DialogScript::last().prompt.contains(QStringLiteral("Numer: 3021")));
    EXPECT_EQ(Printer().OpenDocument(), nullptr) << "the half-drawn job is discarded";
    EXPECT_TRUE(Printer().Jobs().empty());
    EXPECT_EQ(common::BusyCount(), 0);
}

TEST_F(Entry, ABrokenPrinterFailsWithThePrinterMessageButThePreviewWorks)
{
    printer::SimulatePrinters({Device(QStringLiteral("Zepsuta"), true, false)});
    registerCounting(QStringLiteral("kontrahenci"));
    ExpectCopies(1, false);
    DialogScript::expectMsgBox(forms::vbOK);
    DialogScript::expectMsgBox(forms::vbOK);
    EXPECT_FALSE(DrukujWydruk(QStringLiteral("kontrahenci"), vb::Variant(), CelDrukarka));
    EXPECT_EQ(DialogScript::shown()[1].prompt, QStringLiteral("Nie ma zainstalowanej drukarki, lub jest uszkodzona."));
    EXPECT_EQ(DialogScript::shown()[1].title, QStringLiteral("Błąd"));
    EXPECT_TRUE(DialogScript::shown()[2].prompt.startsWith(QStringLiteral("Przechwycony błąd:")));

    ExpectCopies(1, true);
    EXPECT_TRUE(DrukujWydruk(QStringLiteral("kontrahenci"), 7));
    EXPECT_EQ(body.passes, 1);
    EXPECT_TRUE(FindText(Session().Podglad.Page(0).Page(), QStringLiteral("Parametr: 7")));
    EXPECT_DOUBLE_EQ(Session().Podglad.Page(0).Width(), 11906) << "an A4 page";
}

TEST_F(Entry, AskingForThePreviewShowsItFreshEachTime)
{
    int passes = 0;
    RegisterPrintBody(QStringLiteral("trzy"), [&](Printout &p) {
        ++passes;
        p.SetOrientation(2);
        for (int i = 1; i <= 3; ++i) {
            p.PrintText(QStringLiteral("Strona %1").arg(i), 0, 0);
            if (i < 3)
                p.NewPage();
        }
        p.EndPrint();
    });
    registerCounting(QStringLiteral("jedna"));
    ExpectCopies(2, true);
    EXPECT_TRUE(DrukujWydruk(QStringLiteral("trzy"), vb::Variant(), CelDrukarka));
    ASSERT_TRUE(frmDrukPreview::IsLoadedNow());
    frmDrukPreview &w = frmDrukPreview::Instance();
    EXPECT_TRUE(w.IsShown());
    EXPECT_EQ(w.txtnumerstrony->Caption(), QStringLiteral("1/3"));
    EXPECT_EQ(w.txtkopie->Text(), QStringLiteral("2"));
    EXPECT_TRUE(Printer().Jobs().empty()) << "nothing goes to the printer or to a file";

    w.cmdmove_Click(1);
    w.cmdmove_Click(1);
    EXPECT_EQ(w.txtnumerstrony->Caption(), QStringLiteral("3/3"));
    w.cmdmove_Click(1);
    EXPECT_EQ(w.txtnumerstrony->Caption(), QStringLiteral("3/3"));
    EXPECT_TRUE(FindText(Session().Podglad.Current().Page(), QStringLiteral("Strona 3")));
    w.cmdmove_Click(0);
    w.cmdmove_Click(0);
    w.cmdmove_Click(0);
    EXPECT_EQ(w.txtnumerstrony->Caption(), QStringLiteral("1/3"));
    EXPECT_EQ(passes, 1) << "paging never runs the body again";

    ExpectCopies(1, true);
    EXPECT_TRUE(DrukujWydruk(QStringLiteral("jedna"), 4));
    EXPECT_EQ(Session().Podglad.IleKartek(), 1);
    EXPECT_EQ(w.txtnumerstrony->Caption(), QStringLiteral("1/1"));
    EXPECT_EQ(Session().Podglad.Page(0).Page().Texts().size(), 1u) << "the earlier pages are gone";
}

TEST_F(Entry, APrintOutAsksItsQuestionsBeforeThePreviewShowsAnything)
{
    // A body that asks, as the ledger does, and draws after the answer; it notes what the
    // preview showed while the question was up.
    struct Seen {
        bool windowUp = false;
        QStringList texts;
    } seen;
    const auto asking = [&seen](const QString &text) {
        return [&seen, text](Printout &p) {
            seen.windowUp = frmDrukPreview::IsLoadedNow() && frmDrukPreview::Instance().IsShown();
            seen.texts.clear();
            for (const printer::TextOp &t : Session().Podglad.Current().Page().Texts())
                seen.texts << t.text;
            if (forms::MsgBox(QStringLiteral("Czy drukować narastająco od początku roku?"), forms::vbYesNo) != forms::vbYes)
                return;   // nothing to draw
            p.SetOrientation(2);
            p.PrintText(text, 0, 0);
            p.EndPrint();
        };
    };
    RegisterPrintBody(QStringLiteral("pierwszy"), asking(QStringLiteral("pierwszy wydruk")));
    RegisterPrintBody(QStringLiteral("drugi"), asking(QStringLiteral("drugi wydruk")));

    ExpectCopies(1, true);
    DialogScript::expectMsgBox(forms::vbYes);
    EXPECT_TRUE(DrukujWydruk(QStringLiteral("pierwszy"), vb::Variant()));
    EXPECT_FALSE(seen.windowUp) << "no empty preview behind the question";
    ASSERT_TRUE(frmDrukPreview::IsLoadedNow());
    frmDrukPreview &w = frmDrukPreview::Instance();
    EXPECT_TRUE(w.IsShown());
    EXPECT_EQ(w.txtnumerstrony->Caption(), QStringLiteral("1/1"));
    EXPECT_TRUE(FindText(Session().Podglad.Current().Page(), QStringLiteral("pierwszy wydruk")));
    EXPECT_DOUBLE_EQ(Session().Podglad.Current().Width(), 16838) << "the page as the body set it";

    // The next print-out's question comes up over the earlier pages, untouched.
    ExpectCopies(1, true);
    DialogScript::expectMsgBox(forms::vbYes);
    EXPECT_TRUE(DrukujWydruk(QStringLiteral("drugi"), vb::Variant()));
    EXPECT_EQ(seen.texts, QStringList{QStringLiteral("pierwszy wydruk")});
    EXPECT_TRUE(FindText(Session().Podglad.Current().Page(), QStringLiteral("drugi wydruk")));

    // A print-out that draws nothing after its question opens no preview.
    w.Unload();
    ExpectCopies(1, true);
    DialogScript::expectMsgBox(forms::vbNo);
    EXPECT_TRUE(DrukujWydruk(QStringLiteral("pierwszy"), vb::Variant()));
    EXPECT_FALSE(frmDrukPreview::IsLoadedNow());
    EXPECT_EQ(Session().Podglad.Label(), QStringLiteral("1/1"));
    EXPECT_TRUE(Session().Podglad.Current().Page().ops.empty());
}

TEST_F(Entry, ThePreviewsPrintButtonPrintsTheSameWithItsOwnCopies)
{
    registerCounting(QStringLiteral("kontrahenci"));
    ExpectCopies(3, true);
    EXPECT_TRUE(DrukujWydruk(QStringLiteral("kontrahenci"), QStringLiteral("X")));
    frmDrukPreview &w = frmDrukPreview::Instance();
    w.txtkopie->SetText(QStringLiteral("2"));
    w.cmddrukuj->Click();   // no dialog is queued: none may show
    ASSERT_EQ(Printer().Jobs().size(), 1u);
    EXPECT_EQ(Printer().Jobs()[0].copies, 2);
    EXPECT_TRUE(FindText(Printer().Jobs()[0].pages.at(0), QStringLiteral("Parametr: X")));
    EXPECT_EQ(Session().WydrukKopie, 3) << "the dialog's last count stays";
    EXPECT_EQ(Session().Podglad.Label(), QStringLiteral("1/1")) << "the preview keeps its pages";

    Session().WydrukKlucz = QStringLiteral("raport");
    DialogScript::expectMsgBox(forms::vbOK);
    w.cmddrukuj->Click();
    EXPECT_EQ(DialogScript::last().prompt, QStringLiteral("Wydrukuj raport z okienka 'Raporty'"));
    EXPECT_EQ(Printer().Jobs().size(), 1u);
}

TEST_F(Entry, WithoutAPrinterThePrintOutGoesToAPdfFileAndTheUserIsTold)
{
    printer::SimulatePrinters({});   // the machine has no printer: the PDF printer stands in
    int passes = 0;
    RegisterPrintBody(QStringLiteral("dwie"), [&](Printout &p) {
        ++passes;
        p.SetOrigin(400, 200);
        p.SetFont(10);
        p.PrintText(QStringLiteral("pierwsza"), 0, 0);
        p.NewPage();
        p.PrintText(QStringLiteral("druga"), 0, 0);
        p.EndPrint();
    });
    ExpectCopies(1, false);
    DialogScript::expectMsgBox(forms::vbOK);
    EXPECT_TRUE(DrukujWydruk(QStringLiteral("dwie"), vb::Variant(), CelDrukarka));
    const QString file = Printer().LastOutputFile();
    EXPECT_TRUE(file.startsWith(vb::App::DataHome())) << file.toStdString();
    EXPECT_TRUE(DialogScript::last().prompt.endsWith(file));
    EXPECT_EQ(pdfPages(file), 2);
    EXPECT_TRUE(Printer().Jobs().size() == 1u) << "tests keep what a simulated machine printed";
    EXPECT_EQ(passes, 1);
}

TEST_F(Entry, TheUserCanStopALongPrintOut)
{
    RegisterPrintBody(QStringLiteral("dluga"), [](Printout &p) {
        for (int i = 0; i < 500; ++i) {
            p.PrintText(QString::number(i), 0, 0);
            p.NewPage();
        }
        p.EndPrint();
    });
    SetProgressHandler([](int pages) {
        if (pages == 10)
            Session().WydrukStop = -1;
    });
    ExpectCopies(1, false);
    EXPECT_FALSE(DrukujWydruk(QStringLiteral("dluga"), vb::Variant(), CelDrukarka));
    EXPECT_EQ(DialogScript::shown().size(), 1u) << "a stop is no error";
    EXPECT_TRUE(Printer().Jobs().empty());
    EXPECT_EQ(Printer().OpenDocument(), nullptr);
    EXPECT_EQ(Session().WydrukStop, -1);

    ExpectCopies(1, true);
    SetProgressHandler({});
    EXPECT_TRUE(DrukujWydruk(QStringLiteral("dluga"), vb::Variant())) << "the next print-out starts afresh";
    EXPECT_EQ(Session().Podglad.IleKartek(), 501);
}

TEST_F(Entry, ABodyHandedOverWithItsFiguresPrintsThemAndThePreviewsPrintAgain)
{
    QStringList printed;
    RegisterPrintBody(QStringLiteral("deklaracja"), [&](Printout &) { printed << QStringLiteral("pusta"); });
    const auto declaration = [&](const QString &figures) { return [&printed, figures](Printout &) { printed << figures; }; };

    ExpectCopies(1, true);
    EXPECT_TRUE(PrintWithBody(QStringLiteral("deklaracja"), declaration(QStringLiteral("marzec")), 0, CelUstawiony));
    // The preview's print button prints the same figures; another key's print-out is its own.
    registerCounting(QStringLiteral("kontrahenci"));
    EXPECT_TRUE(DrukujWydrukBezDialogu(QStringLiteral("kontrahenci"), 0, CelDrukarka, QStringLiteral("1")));
    EXPECT_TRUE(DrukujWydrukBezDialogu(QStringLiteral("deklaracja"), 0, CelDrukarka, QStringLiteral("1")));
    EXPECT_EQ(body.passes, 1);
    // A print-out of the key started from the dialog without figures prints the key's own body.
    ExpectCopies(1, true);
    EXPECT_TRUE(DrukujWydruk(QStringLiteral("deklaracja"), 0, CelUstawiony));
    EXPECT_EQ(printed, QStringList({"marzec", "marzec", "pusta"}));

    // A key without a registered body prints what was handed over with it, and nothing after.
    ExpectCopies(1, true);
    EXPECT_TRUE(PrintWithBody(QStringLiteral("tylko_dane"), declaration(QStringLiteral("kwiecień")), 0, CelUstawiony));
    EXPECT_EQ(printed.last(), QStringLiteral("kwiecień"));
    ExpectCopies(1, true);
    EXPECT_TRUE(DrukujWydruk(QStringLiteral("kontrahenci"), 0, CelUstawiony));
    EXPECT_FALSE(CanPrint(QStringLiteral("tylko_dane")));
}

} // namespace
