// The dialog service in test mode: queued answers, what was shown, and failures at once for
// dialogs nobody expected; the common dialog's cancel error.
#include "forms_support.h"
#include "platform/forms/placecheck.h"
#include "platform/forms/textfit.h"
#include <QClipboard>

namespace formstest {

using DialogsTest = FormsTest;

TEST_F(DialogsTest, MessageBoxesAnswerFromTheScriptAndAreRecorded)
{
    Dialogs::setAppTitle("Lidrano");
    DialogScript::expectMsgBox(vbNo);
    DialogScript::expectMsgBox(vbOK);
    EXPECT_EQ(MsgBox(QString::fromUtf8("Jesteś pewien że chcesz usunąć - ABC"), vbYesNo | vbQuestion | vbDefaultButton2,
                     "Uwaga"),
              vbNo);
    EXPECT_EQ(MsgBox("'12a' nie jest kwotą.", vbExclamation), vbOK);
    ASSERT_EQ(DialogScript::shown().size(), 2u);
    const auto &first = DialogScript::shown()[0];
    EXPECT_EQ(first.kind, DialogScript::Kind::MsgBox);
    EXPECT_EQ(first.title, "Uwaga");
    EXPECT_EQ(first.buttonSet(), vbYesNo);
    EXPECT_EQ(first.icon(), vbQuestion);
    EXPECT_EQ(first.defaultButton(), vbDefaultButton2);
    EXPECT_EQ(first.answer, vbNo);
    EXPECT_EQ(DialogScript::last().title, "Lidrano") << "no title: the program's title";
    EXPECT_EQ(DialogScript::last().icon(), vbExclamation);
    Dialogs::setAppTitle(QString());
}

TEST_F(DialogsTest, InputBoxGivesTheTextAndCancelGivesEmpty)
{
    DialogScript::expectInputBox("1 234,50");
    DialogScript::expectInputBox("");
    EXPECT_EQ(InputBox("Kwota:", "Korekta", "0,00"), "1 234,50");
    EXPECT_EQ(DialogScript::last().defaultText, "0,00");
    EXPECT_EQ(DialogScript::last().prompt, "Kwota:");
    EXPECT_EQ(InputBox("Kwota:"), "");
    EXPECT_EQ(DialogScript::last().answer, 0);
}

// The boxes the program shows outside test mode, shown here without waiting on them (and on a
// real display by dialogs_display_test.cpp).
TEST_F(DialogsTest, AMessageKeepsAFilesPathOnOneLine)
{
    const QString path = QStringLiteral("/home/ksiegowa/.local/share/lidrano/wydruki/"
                                        "Zestawienie_sprzedazy_VAT_marzec_2024_korekta_druga.pdf");
    QStringList prompts = {QStringLiteral("Na komputerze nie ma zainstalowanej drukarki. Wydruk zapisano w pliku:\n\n") + path};
    // A folder in the middle of a sentence: as its name grows, the wrapped line would break it
    // at one "/" after another.
    for (int length = 1; length <= 40; length += 3)
        prompts << QStringLiteral("Plik JPK_V7M_2024_03_5260001247.xml został zapisany na dysku w katalogu - "
                                  "/home/ksiegowa/.local/share/lidrano/jpk/%1. Proszę wysłać plik za pomocą Klienta JPK Web")
                       .arg(QString(length, u'k'));
    // A path in quotes, as the messages of a failed write name their file (up to as long as the
    // box can hold on one line).
    for (int length = 1; length <= 25; length += 3)
        prompts << QStringLiteral("Błąd podczas księgowania: Nie można zapisać pliku '/home/ksiegowa/dos/magazyn/%1/"
                                  "DANE_ZAK.DBF': za mało miejsca na dysku.")
                       .arg(QString(length, u'm'));
    for (const QString &prompt : prompts) {
        SCOPED_TRACE(prompt.toStdString());
        const std::unique_ptr<QMessageBox> box = Dialogs::makeMessageBox(prompt, vbOKOnly | vbInformation, QStringLiteral("Lidrano"), nullptr);
        box->show();
        flush();
        const auto fit = DialogTextFitProblems(*box);
        EXPECT_TRUE(fit.empty()) << DescribeTextFitProblems(QStringLiteral("box"), fit).toStdString();
        const auto place = DialogPlaceProblems(*box);
        EXPECT_TRUE(place.empty()) << DescribePlaceProblems(QStringLiteral("box"), place).toStdString();
        box->hide();
    }
}

// The path is kept whole by marks of no width after its "/": what the user copies from the box
// (the clipboard, the selection the middle button pastes) is without them.
TEST_F(DialogsTest, APathCopiedFromAMessageIsThePathAsItIs)
{
    const QString path = QStringLiteral("/home/ksiegowa/.local/share/lidrano/jpk/Firma");
    const QString prompt = QStringLiteral("Plik JPK_V7M_2024_03_5260001247.xml został zapisany na dysku w katalogu - ") + path +
                           QStringLiteral(". Proszę wysłać plik za pomocą Klienta JPK Web");
    const std::unique_ptr<QMessageBox> box = Dialogs::makeMessageBox(prompt, vbOKOnly, QStringLiteral("Lidrano"), nullptr);
    const auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    ASSERT_TRUE(label);
    EXPECT_NE(label->text(), prompt) << "no marks: the path may break at its slashes";
    QClipboard *clipboard = QGuiApplication::clipboard();
    for (const QClipboard::Mode mode : {QClipboard::Clipboard, QClipboard::Selection}) {
        if (mode == QClipboard::Selection && !clipboard->supportsSelection())
            continue;
        clipboard->setText(label->text(), mode);   // as the label's copy puts its text
        flush();
        EXPECT_EQ(clipboard->text(mode), prompt);
    }
    clipboard->clear();
}

TEST_F(DialogsTest, TheInputBoxHoldsItsPromptBoxAndButtonsWhole)
{
    // A prompt wider than a box may be (on this 800-point screen) wraps within the box.
    const QStringList prompts = {
        QStringLiteral("Podaj numer pierwszego wpisu do Ewidencji Zakupów VAT"),
        QStringLiteral("Współczynnik przeliczeniowy VATu odliczonego dla zakupów służących sprzedaży opodatkowanej i "
                       "zwolnionej: (100% -> 1). Kwota netto zakupów z odwrotnym obciążeniem w stawce innej niż 23%"),
    };
    for (const QString &prompt : prompts) {
        SCOPED_TRACE(prompt.toStdString());
        const std::unique_ptr<QInputDialog> box = Dialogs::makeInputBox(prompt, QStringLiteral("Pierwsze Lp."), QStringLiteral("1"), nullptr);
        box->show();
        flush();
        EXPECT_GE(box->height(), box->sizeHint().height());
        EXPECT_GE(box->width(), box->sizeHint().width());
        EXPECT_LE(box->width(), box->screen()->availableGeometry().width());
        const auto fit = DialogTextFitProblems(*box);
        EXPECT_TRUE(fit.empty()) << DescribeTextFitProblems(QStringLiteral("box"), fit).toStdString();
        const auto place = DialogPlaceProblems(*box);
        EXPECT_TRUE(place.empty()) << DescribePlaceProblems(QStringLiteral("box"), place).toStdString();
        box->hide();
    }
}

TEST_F(DialogsTest, ADialogNobodyExpectedFailsAtOnceAndAnswersCancel)
{
    QStringList failures;
    DialogScript::setFailureHandler([&](const QString &m) { failures << m; });
    // No answer queued: the box does not wait, it fails and answers as cancelled.
    EXPECT_EQ(MsgBox("Niespodzianka", vbYesNoCancel), vbCancel);
    EXPECT_EQ(MsgBox("Tylko OK"), vbOK);
    EXPECT_EQ(InputBox("Ile?"), "");
    ASSERT_EQ(failures.size(), 3);
    EXPECT_TRUE(failures[0].contains("Niespodzianka"));
    EXPECT_EQ(DialogScript::failures(), failures);

    // An answer of the wrong kind stays queued; an answer that is not a button fails.
    failures.clear();
    DialogScript::expectInputBox("x");
    EXPECT_EQ(MsgBox("Pytanie", vbOKCancel), vbCancel);
    EXPECT_EQ(DialogScript::pending(), 1);
    EXPECT_EQ(InputBox("Tekst"), "x");
    DialogScript::expectMsgBox(vbYes);
    EXPECT_EQ(MsgBox("Tylko OK i Anuluj", vbOKCancel), vbCancel);
    EXPECT_EQ(failures.size(), 2);
}

TEST_F(DialogsTest, BeepsAreCounted)
{
    Beep();
    Beep();
    EXPECT_EQ(DialogScript::beeps(), 2);
}

TEST_F(DialogsTest, CommonDialogFileChoiceAndCancelError)
{
    frmProba f;
    CommonDialog *cd = f.cmdialog;
    cd->SetCancelError(true);
    cd->SetInitDir("/dane/bazy");
    cd->SetDialogTitle("Wybierz plik z bazą");
    cd->SetFilter("Bazy księgi *.MDB|*.MDB");
    cd->SetFlags(4108);
    cd->SetFileName("stara.mdb");

    DialogScript::expectOpenFile("");            // the user cancels
    try {
        cd->ShowOpen();
        FAIL() << "with CancelError a cancel raises 32755";
    } catch (const vb::VbError &e) {
        EXPECT_EQ(e.Number(), err::CdlCancel);
    }
    EXPECT_EQ(cd->FileName(), "stara.mdb");
    const auto &shown = DialogScript::last();
    EXPECT_EQ(shown.kind, DialogScript::Kind::OpenFile);
    EXPECT_EQ(shown.title, "Wybierz plik z bazą");
    EXPECT_EQ(shown.initDir, "/dane/bazy");
    EXPECT_EQ(shown.flags, 4108);

    DialogScript::expectOpenFile("/dane/bazy/firma.mdb");
    cd->ShowOpen();
    EXPECT_EQ(cd->FileName(), "/dane/bazy/firma.mdb");
    EXPECT_EQ(cd->FileTitle(), "firma.mdb");

    cd->SetCancelError(false);                   // without it a cancel changes nothing
    DialogScript::expectSaveFile("");
    EXPECT_NO_THROW(cd->ShowSave());
    EXPECT_EQ(cd->FileName(), "/dane/bazy/firma.mdb");
    EXPECT_EQ(DialogScript::last().kind, DialogScript::Kind::SaveFile);
}

TEST_F(DialogsTest, CommonDialogFontAndPrinter)
{
    frmProba f;
    CommonDialog *cd = f.cmdialog;
    cd->SetCancelError(true);
    cd->SetFlags(0x40002);
    cd->SetDialogTitle("Wybierz font");
    DialogScript::expectFont({"Liberation Serif", 12, true});
    cd->ShowFont();
    EXPECT_EQ(cd->FontName(), "Liberation Serif");
    EXPECT_DOUBLE_EQ(cd->FontSize(), 12);
    EXPECT_TRUE(cd->FontBold());
    DialogScript::expectFontCancel();
    EXPECT_THROW(cd->ShowFont(), vb::VbError);
    EXPECT_EQ(cd->FontName(), "Liberation Serif");

    DialogScript::expectPrinter(true, 3);
    cd->ShowPrinter();
    EXPECT_EQ(cd->Copies(), 3);
}

TEST_F(DialogsTest, FiltersBecomeQtFiltersInEitherCase)
{
    EXPECT_EQ(Dialogs::qtFilters("Plik exportowy|*.EXP"), QStringList{"Plik exportowy (*.EXP *.exp)"});
    EXPECT_EQ(Dialogs::qtFilters("Teksty|*.txt;*.csv|Wszystkie|*.*"),
              QStringList({"Teksty (*.txt *.TXT *.csv *.CSV)", "Wszystkie (*.*)"}));
    EXPECT_TRUE(Dialogs::qtFilters("").isEmpty());
}

} // namespace formstest
