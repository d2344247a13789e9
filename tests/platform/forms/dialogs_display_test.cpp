// The message boxes and the input box the programs show, as a user sees them: shown on a real X
// server with a window manager (support/xdisplay.h), never waited on. Every line of the text
// lies whole in the box, a file's path on one line, every button whole and clear of the others,
// and the box in its frame inside the screen: on a 1600 x 1000 screen at 100 % and at 125 %,
// and on a small screen.
#include "forms_support.h"
#include "platform/forms/placecheck.h"
#include "platform/forms/textfit.h"
#include "support/xdisplay.h"

namespace formstest {

namespace {

// Shows a list of prompt texts one at a time in real message and input boxes and checks that each
// lies whole on the screen. Two functions build the texts, and one helper shows a box, runs the
// three checks and hides it. The tests split into two suites: the one in DialogsOnDisplay does the
// work and skips itself when there is no display, while those in DialogsDisplay start it by name
// with a scale and a screen size. No box waits for an answer, so the prompts follow each other in
// a single run.
struct Prompt {
    // Names the case in failure messages. It is read as Latin-1, so keep it to plain ASCII; the
    // Polish belongs in the text.
    const char *what;
    QString text;
    // Button set, icon and default button or-ed together as for MsgBox. An icon alone, as in "JPK
    // refusal", means a single OK button. The input prompts put 0 here and nothing reads it.
    int buttons;
};

// The programs' own texts, with the values they show filled in.
std::vector<Prompt> MessagePrompts()
{
    // A path without a single space, so an ordinary word wrap has no good place to break it.
    const QString printout = QStringLiteral("/home/ksiegowa/.local/share/lidrano/wydruki/"
                                            "Zestawienie_sprzedazy_VAT_marzec_2024_korekta_druga.pdf");
    // The cases differ in what strains the layout: line breaks written as \r, \n and \r\n, a path
    // on its own line or in mid-sentence, and one to three buttons.
    return {
        {"first login", QStringLiteral("Hasło startowe należy zmienić. Podaj nowe hasło."), vbOKOnly | vbExclamation},
        {"NIP check digit",
         QStringLiteral("Numer NIP 526-000-12-47 ma błędną cyfrę kontrolną: sprawdź, czy został dobrze przepisany. Czy mimo to "
                        "go zapisać?"),
         vbYesNo | vbExclamation | vbDefaultButton2},
        {"JPK layout",
         QStringLiteral("Za okresy od lutego 2026 r. urząd skarbowy przyjmuje tylko plik JPK_V7M (3), którego ten program nie "
                        "tworzy. Czy mimo to zapisać plik w układzie JPK_V7M (2)?"),
         vbYesNo | vbQuestion | vbDefaultButton2},
        {"JPK saved",
         QStringLiteral("Plik JPK_V7M_2024_03_5260001247.xml został zapisany na dysku w katalogu - "
                        "/home/ksiegowa/.local/share/lidrano/jpk/Przedsiebiorstwo_Handlowe_Kowalski. Proszę wysłać plik za "
                        "pomocą Klienta JPK Web"),
         vbOKOnly},
        {"asset posting", QStringLiteral("Mam zaksięgować miesiąc: Marzec\rKwota: 12 345,67"), vbYesNo | vbQuestion},
        {"mileage posting", QStringLiteral("Mam zaksięgować miesiąc: Październik\rKwota: 1 234,56 zł"), vbYesNo | vbQuestion},
        {"PIT-5 relief", QStringLiteral("Czy odliczać ulgę podatkową"), vbYesNo | vbQuestion},
        {"repair",
         QStringLiteral("Naprawa bazy wykona ponownie kroki aktualizacji bazy danych firmy. Kontynuować ?"),
         vbYesNo | vbQuestion | vbDefaultButton2},
        {"A4 printout",
         QStringLiteral("Czy drukować na formacie A4 (poziomo)? W kolumnach: zdarzenie i kontrahent zostanie wydrukowany "
                        "fragment opisu."),
         vbYesNo},
        {"JPK refusal",
         QStringLiteral("Plik JPK nie został zapisany:\n"
                        "Proszę wypełnić imię - System/Firma/Dane Firmy, zakładka VAT/Personalne\n"
                        "Proszę wypełnić nazwisko - System/Firma/Dane Firmy, zakładka VAT/Personalne\n"
                        "Proszę wypełnić adres e-mail - System/Firma/Dane Firmy, zakładka Rejestr\n"
                        "REGON firmy musi mieć 9 albo 14 cyfr - System/Firma/Dane Firmy, zakładka VAT/Personalne\n"
                        "Data wytworzenia pliku (15-03-2024) musi leżeć między 01-04-2024 a 31-12-2099. Sprawdź datę i "
                        "godzinę komputera."),
         vbExclamation},
        {"empty field", QStringLiteral("To pole nie może być puste\r\n\r\nPole: Wartość netto"), vbOKOnly | vbInformation},
        {"printout in a file",
         QStringLiteral("Na komputerze nie ma zainstalowanej drukarki. Wydruk zapisano w pliku:\n\n") + printout,
         vbOKOnly | vbInformation},
        {"e-declaration",
         QStringLiteral("Nie znaleziono programu e-deklaracji:\n/opt/e-deklaracje/bin/e-DeklaracjeDesktop\n\nPlik dla programu "
                        "został zapisany, deklarację można przekazać, gdy program zostanie zainstalowany."),
         vbOKOnly | vbExclamation},
        {"three buttons", QStringLiteral("Zapisać zmiany?"), vbYesNoCancel | vbQuestion},
    };
}

std::vector<Prompt> InputPrompts()
{
    return {
        {"first number", QStringLiteral("Podaj numer pierwszego wpisu do Ewidencji Zakupów VAT"), 0},
        {"coefficient",
         QStringLiteral("Współczynnik przeliczeniowy VATu odliczonego dla zakupów służących sprzedaży opodatkowanej i "
                        "zwolnionej: (100% -> 1)"),
         0},
        {"reverse charge",
         QStringLiteral("Kwota netto zakupów z odwrotnym obciążeniem w stawce innej niż 23% - maksymalnie: 123456,78"), 0},
        {"DW number", QStringLiteral("Czy wydrukować DW nr: "), 0},
    };
}

// Takes a box not yet shown and leaves it hidden; the caller still owns it.
void ExpectShownWhole(QWidget &box, const Prompt &p)
{
    SCOPED_TRACE(p.what);
    // Must come first, as the checks measure the box as it stands on the screen. A failure here
    // leaves only this function, so the caller goes on to the next prompt.
    ASSERT_TRUE(xdisplay::ShowAndSettle(box)) << "the box was not shown";
    const QString name = QString::fromLatin1(p.what);
    // The checks from here on are EXPECTs, so one box reports its text, placing and frame problems
    // together.
    const auto fit = DialogTextFitProblems(box);
    EXPECT_TRUE(fit.empty()) << DescribeTextFitProblems(name, fit).toStdString();
    const auto place = DialogPlaceProblems(box);
    EXPECT_TRUE(place.empty()) << DescribePlaceProblems(name, place).toStdString();
    // An empty string means the frame is inside the screen. This check carries no name of its own;
    // the trace above supplies it.
    EXPECT_EQ(xdisplay::FrameOutsideScreen(box), QString());
    box.hide();
    flush();
}

} // namespace

TEST(DialogsOnDisplay, EveryPromptShowsWhole)
{
    // In an ordinary run the test ends here, before any box is made.
    if (!xdisplay::OnDisplay())
        GTEST_SKIP() << "shown in a process of its own on a real display (DialogsDisplay.*)";
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    for (const Prompt &p : MessagePrompts()) {
        // Made directly and not through MsgBox, which in test mode would want a queued answer.
        // There is no parent, so the unique_ptr alone destroys the box.
        const std::unique_ptr<QMessageBox> box = Dialogs::makeMessageBox(p.text, p.buttons, QStringLiteral("Lidrano"), nullptr);
        ExpectShownWhole(*box, p);
    }
    for (const Prompt &p : InputPrompts()) {
        const std::unique_ptr<QInputDialog> box = Dialogs::makeInputBox(p.text, QStringLiteral("Deklaracja VAT"), QStringLiteral("1"), nullptr);
        ExpectShownWhole(*box, p);
    }
}

TEST(DialogsDisplay, MessageAndInputBoxesShowWholeOnAFullScreen)
{
    // The test is found by this string, so renaming it means changing all three calls; the
    // compiler will not notice a mismatch.
    xdisplay::RunOnDisplay(QStringLiteral("DialogsOnDisplay.EveryPromptShowsWhole"), 1.0);
}

TEST(DialogsDisplay, MessageAndInputBoxesShowWholeAt125Percent)
{
    xdisplay::RunOnDisplay(QStringLiteral("DialogsOnDisplay.EveryPromptShowsWhole"), 1.25);
}

TEST(DialogsDisplay, MessageAndInputBoxesShowWholeOnASmallScreen)
{
    // The size replaces the default screen: 1024 x 768 has about half the area of 1600 x 1000, so
    // long texts have less room.
    xdisplay::RunOnDisplay(QStringLiteral("DialogsOnDisplay.EveryPromptShowsWhole"), 1.0, QSize(1024, 768));
}

} // namespace formstest
