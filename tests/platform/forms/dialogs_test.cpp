// The dialog service in test mode: queued answers, what was shown, and failures at once for
// dialogs nobody expected; the common dialog's cancel error.
#include "forms_support.h"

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
