// Messages: the error box, the busy cursor's nesting, the string table, the standard button
// captions, the status line's text and progress, and help pages through the shell.
#include "common/help.h"
#include "common/errortexts.h"
#include "common/messages.h"
#include "common/settings.h"
#include "common/strings.h"
#include "platform/dao/dao.h"
#include "platform/shell/shell.h"
#include "platform/vb/error.h"
#include "windows_support.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QUrl>

namespace commontest {

using forms::DialogScript;
using Messages = Windows;

// ---- Error box

TEST_F(Messages, ErrorBoxShowsTextAndNumberTitledBlad)
{
    EXPECT_EQ(common::TrappedErrorText(11, QStringLiteral("Division by zero")),
              "Przechwycony błąd:\r\n\r\nDivision by zero\r\nNumer: 11");

    DialogScript::expectMsgBox(forms::vbOK);
    try {
        vb::raise(vb::err::DivisionByZero);
    } catch (...) {
        common::ShowTrappedError();
    }
    const auto &shown = DialogScript::last();
    EXPECT_EQ(shown.kind, DialogScript::Kind::MsgBox);
    EXPECT_EQ(shown.prompt, "Przechwycony błąd:\r\n\r\nDzielenie przez zero.\r\nNumer: 11");
    EXPECT_EQ(shown.title, "Błąd");
    EXPECT_EQ(shown.icon(), forms::vbExclamation);
    EXPECT_EQ(shown.buttonSet(), forms::vbOKOnly);
    EXPECT_EQ(DialogScript::beeps(), 1);
}

TEST_F(Messages, ErrorBoxCarriesTheDatabaseNumberAndNamesOtherFailures)
{
    DialogScript::expectMsgBox(forms::vbOK);
    DialogScript::expectMsgBox(forms::vbOK);
    common::ShowTrappedError(vb::VbError(dao::err::NoCurrentRecord, QStringLiteral("No current record.")));
    EXPECT_EQ(DialogScript::last().prompt, "Przechwycony błąd:\r\n\r\nBrak bieżącego rekordu.\r\nNumer: 3021");
    try {
        throw std::runtime_error("disk gone");
    } catch (...) {
        common::ShowTrappedError();
    }
    EXPECT_TRUE(DialogScript::last().prompt.endsWith("Numer: 51"));
    EXPECT_TRUE(DialogScript::last().prompt.contains("Błąd wewnętrzny programu: disk gone"));
}

// What the database and settings layers say in English reaches the user in Polish, with the
// name of the file or table; the program's own Polish texts and unknown numbers stay.
TEST_F(Messages, ErrorsOfTheLayersReachTheUserInPolish)
{
    struct Case {
        int number;
        const char *description;
        const char *shown;
    };
    const Case cases[] = {
        {3078, "The database engine cannot find the input table or query 'KSIEGA2023'. Make sure it exists and that "
               "its name is spelled correctly.",
         "Aparat bazy danych nie może odnaleźć tabeli lub kwerendy wejściowej 'KSIEGA2023'. Sprawdź, czy istnieje "
         "i czy jej nazwa jest poprawnie wpisana."},
        {3027, "Cannot update. Database or object is read-only.",
         "Nie można zapisać zmian: baza danych lub obiekt jest tylko do odczytu."},
        {3218, "Could not update; currently locked. (database is locked)",
         "Nie można zapisać zmian: rekord jest obecnie zablokowany przez innego użytkownika."},
        {3045, "Could not use '/home/jan/bazy/firma1.db'; file already in use.",
         "Nie można użyć pliku '/home/jan/bazy/firma1.db': plik jest już używany."},
        {75, "Settings file '/home/jan/.local/share/lidrano/settings/Lidrano2.ini' cannot be used: line 3: line without '='",
         "Błąd dostępu do ścieżki lub pliku '/home/jan/.local/share/lidrano/settings/Lidrano2.ini'."},
        {3024, "File not found.", "Nie można odnaleźć pliku."},
        {5, "Podaj nazwę firmy.", "Podaj nazwę firmy."},   // the program's own text
        {30009, "Invalid Row value", "Invalid Row value"},   // no Polish text for the number
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(common::PolishErrorText(c.number, QString::fromUtf8(c.description)), QString::fromUtf8(c.shown));
    }
    DialogScript::expectMsgBox(forms::vbOK);
    common::ShowTrappedError(vb::VbError(3027, QStringLiteral("Cannot update. Database or object is read-only.")));
    EXPECT_EQ(DialogScript::last().prompt, "Przechwycony błąd:\r\n\r\nNie można zapisać zmian: baza danych lub obiekt "
                                           "jest tylko do odczytu.\r\nNumer: 3027");
    EXPECT_EQ(common::PolishSettingsProblem(QStringLiteral("line 12: key before the first section")), "błąd w wierszu 12");
}

// A failure that comes of what the company file is says what is wrong with the file, naming it,
// and what to do; the engine's English and bare numbers never reach the user. A failure that
// says nothing of the file gets no such text.
TEST_F(Messages, FailuresOfTheFileSayWhatIsWrongAndWhatToDo)
{
    const QString file = QStringLiteral("/home/jan/bazy/firma1.db");
    struct Case {
        int number;
        const char *description;
        const char *fault;  // empty: the error says nothing of the file
    };
    const Case cases[] = {
        {dao::err::Damaged, "The database file '/home/jan/bazy/firma1.db' is damaged (database disk image is malformed).", "jest uszkodzony"},
        {dao::err::NotADatabase, "Unrecognized database format '/home/jan/bazy/firma1.db'.", "jest uszkodzony"},
        {dao::err::TableNotFound, "The database engine cannot find the input table or query 'firma'. Make sure it exists.",
         "brakuje tabeli firma"},
        {dao::err::TableNotFound, "The table 'KSIEGA24' of a year in use is missing: 'ewidsprz_vat24' holds entries of that year.",
         "brakuje tabeli KSIEGA24, choć tabela ewidsprz_vat24 tego samego roku zawiera zapisy"},
        {dao::err::TooFewParameters, "Too few parameters. Expected 1. Unknown field name: 'KatalogJPK'.", "brakuje kolumny KatalogJPK"},
        {dao::err::TooFewParameters, "Too few parameters. Expected 1.", "brakuje tabeli lub kolumny potrzebnej programowi"},
        {dao::err::ItemNotFound, "Item not found in this collection: field 'NIP' of table 'firma'.", "brakuje kolumny NIP"},
        {dao::err::ItemNotFound, "Item not found in this collection.", "brakuje tabeli lub kolumny potrzebnej programowi"},
        {13, "Type mismatch", "zapisane dane są innego rodzaju"},
        {dao::err::DuplicateKey, "The changes you requested to the table were not successful", ""},
        {dao::err::DiskFull, "Not enough space on disk.", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.description);
        const QString text = common::FileProblemText(c.number, QString::fromUtf8(c.description), file);
        if (*c.fault == 0) {
            EXPECT_TRUE(text.isEmpty()) << text.toStdString();
            continue;
        }
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.fault))) << text.toStdString();
        EXPECT_TRUE(text.contains(file)) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Naprawa bazy")) && text.contains(QStringLiteral("kopię zapasową")))
            << text.toStdString();
        for (const char *english : {"database", "collection", "Type mismatch", "parameters", "błąd"})
            EXPECT_FALSE(text.contains(QLatin1String(english), Qt::CaseInsensitive)) << english << ": " << text.toStdString();
    }

    // A damaged file met anywhere is one message naming the file, without the trapped-error frame.
    DialogScript::expectMsgBox(forms::vbOK);
    common::ShowTrappedError(vb::VbError(dao::err::Damaged, QString::fromUtf8(cases[0].description)));
    EXPECT_TRUE(DialogScript::last().prompt.startsWith(QStringLiteral("Plik firmy „/home/jan/bazy/firma1.db” jest uszkodzony")))
        << DialogScript::last().prompt.toStdString();
    EXPECT_FALSE(DialogScript::last().prompt.contains(QStringLiteral("Przechwycony")));
}

// ---- Busy cursor

TEST_F(Messages, BusyCursorNestsAndNeverGoesBelowZero)
{
    common::SetBusyCursor(-1);
    EXPECT_EQ(common::BusyCount(), 0);
    EXPECT_EQ(forms::Screen::MousePointer(), forms::vbDefault);

    common::SetBusyCursor(0);
    common::SetBusyCursor(0);
    common::SetBusyCursor(-1);
    EXPECT_EQ(common::BusyCount(), 1);
    EXPECT_EQ(forms::Screen::MousePointer(), forms::vbHourglass);

    // Any other mode only puts the pointer in line with the count.
    forms::Screen::SetMousePointer(forms::vbDefault);
    common::SetBusyCursor(5);
    EXPECT_EQ(common::BusyCount(), 1);
    EXPECT_EQ(forms::Screen::MousePointer(), forms::vbHourglass);

    // A failed action that left the count raised: a later lowering ends the hourglass.
    common::SetBusyCursor(-1);
    common::SetBusyCursor(-1);
    EXPECT_EQ(common::BusyCount(), 0);
    EXPECT_EQ(forms::Screen::MousePointer(), forms::vbDefault);
}

// ---- String table and button captions

TEST(StringTable, TextsByNumber)
{
    const std::pair<int, const char *> cases[] = {
        {1, "&OK"}, {2, "&Anuluj"}, {8, "&Usuń"}, {10, "<< &Wstecz"}, {51, "Błąd"},
        {56, "Jesteś pewien że chcesz usunąć - "}, {80, "Nie ma zainstalowanej drukarki, lub jest uszkodzona."},
        {101, "' nie jest kwotą."}, {110, "To pole nie może być puste."}, {112, "Nieprawidłowa ilość znaków"},
        {115, "Niedopuszczalny znak"}, {11, ""}, {116, ""},
    };
    for (const auto &[id, text] : cases)
        EXPECT_EQ(common::LoadResString(id), QString::fromUtf8(text)) << id;
}

namespace {
class frmPrzyciski : public forms::Form {
public:
    frmPrzyciski() : Form(QStringLiteral("frmPrzyciski"))
    {
        using forms::Kind;
        createControls({
            {Kind::CommandButton, "cmdnowy", -1, "Dodaj", 120, 120, 1215, 375},
            {Kind::CommandButton, "cmdok", -1, "x", 120, 600, 1215, 375},
            {Kind::CommandButton, "cmdpomoc", -1, "x", 120, 1080, 1215, 375},
            {Kind::Label, "cmdkoniec", -1, "etykieta", 120, 1560, 1215, 375},
        });
    }
    QString caption(const char *name) const { return control(QString::fromLatin1(name))->Caption(); }
};
} // namespace

TEST_F(Messages, ButtonCaptionsComeFromTheTable)
{
    frmPrzyciski form;
    common::SetButtonCaptions(form, false);
    EXPECT_EQ(form.caption("cmdnowy"), "Dodaj") << "without new and delete the button keeps its caption";
    EXPECT_EQ(form.caption("cmdok"), "&OK");
    EXPECT_EQ(form.caption("cmdpomoc"), "&Pomoc");
    EXPECT_EQ(form.caption("cmdkoniec"), "etykieta") << "only command buttons are captioned";
    common::SetButtonCaptions(form, true);
    EXPECT_EQ(form.caption("cmdnowy"), "&Nowy");
}

// ---- Status line

namespace {
class frmStatus : public forms::Form {
public:
    frmStatus() : Form(QStringLiteral("frmStatus"))
    {
        using forms::Kind;
        createControls({
            {Kind::PictureBox, "status", -1, "", 0, 3000, 6000, 225},
            {Kind::Label, "lblmsg", -1, "", 0, 30, 3675, 195, 0, "", "status"},
            {Kind::PictureBox, "picmsg", -1, "", 1320, 30, 2715, 195, 0, "", "status"},
        });
        bind(status, QStringLiteral("status"));
        bind(lblmsg, QStringLiteral("lblmsg"));
        bind(picmsg, QStringLiteral("picmsg"));
        lblmsg->SetVisible(false);
        picmsg->SetVisible(false);
        Move(0, 0, 6300, 3900);
    }
    forms::PictureBox *status = nullptr, *picmsg = nullptr;
    forms::Label *lblmsg = nullptr;
};

bool painted(forms::PictureBox &box, int x, int y) { return qAlpha(box.canvas().pixel(x, y)) != 0; }
} // namespace

TEST_F(Messages, StatusLineShowsTextAndProgressOnlyWhileTheBarIsShown)
{
    frmStatus form;
    form.Load();
    common::SetStatusControls(form.status, form.lblmsg, form.picmsg);

    common::ShowStatusProgress(QStringLiteral("Archiwizacja"));
    EXPECT_EQ(form.lblmsg->Caption(), "Archiwizacja...");
    EXPECT_TRUE(form.lblmsg->Visible());
    EXPECT_EQ(common::StatusProgressLast(), 0);

    // 50 percent: the fan reaches 1592 twips (106 pixels) of the box, no further.
    common::ShowStatusProgress(QString(), 50);
    EXPECT_EQ(form.lblmsg->Caption(), "Archiwizacja...") << "an empty text leaves the label";
    EXPECT_TRUE(form.picmsg->Visible());
    EXPECT_EQ(common::StatusProgressLast(), 50);
    EXPECT_TRUE(painted(*form.picmsg, 40, 10));
    EXPECT_FALSE(painted(*form.picmsg, 150, 10));

    // With the bar hidden nothing changes, not even the last percent.
    form.status->SetVisible(false);
    common::ShowStatusProgress(QStringLiteral("Inne"), 80);
    EXPECT_EQ(common::StatusProgressLast(), 50);
    EXPECT_EQ(form.lblmsg->Caption(), "Archiwizacja...");

    form.status->SetVisible(true);
    common::HideStatusProgress();
    EXPECT_FALSE(form.lblmsg->Visible());
    EXPECT_FALSE(form.picmsg->Visible());
    EXPECT_FALSE(painted(*form.picmsg, 40, 10));
    EXPECT_EQ(common::StatusProgressLast(), 50) << "hiding keeps the last percent";
    common::SetStatusControls(nullptr, nullptr, nullptr);
    common::ShowStatusProgress(QStringLiteral("bez paska"), 10);   // nothing bound: nothing happens
}

// ---- Help

class Help : public Messages {
protected:
    void SetUp() override
    {
        Messages::SetUp();
        previous_ = shell::SetOpenHook([this](const QUrl &url) {
            opened.push_back(url);
            return browserWorks;
        });
    }
    void TearDown() override
    {
        shell::SetOpenHook(previous_);
        if (!page_.isEmpty())
            QFile::remove(page_);
        common::SetCurrentProgram(common::ProgramKind::Lidrano);
        Messages::TearDown();
    }
    // The page lies in the folder of the test program, which every test of this program
    // shares while CTest runs them side by side: each test writes the page of another
    // program, so that no test removes the page another one is reading.
    void makePage(common::ProgramKind program)
    {
        common::SetCurrentProgram(program);
        page_ = QDir(shell::ProgramFolder()).filePath(common::HelpPageName());
        QFile f(page_);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<html></html>");
    }
    std::vector<QUrl> opened;
    bool browserWorks = true;
    shell::OpenHook previous_;
    QString page_;
};

TEST_F(Help, TopicReachesTheBrowserUnchanged)
{
    makePage(common::ProgramKind::Vostira);
    common::ShowHelpTopic(nullptr, QStringLiteral("Ksiega_wpis"));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].toLocalFile(), QDir::cleanPath(page_));
    EXPECT_EQ(opened[0].fragment(), "Ksiega_wpis");
    EXPECT_TRUE(DialogScript::shown().empty());
}

TEST_F(Help, AFailureIsShownAndTheProgramGoesOn)
{
    makePage(common::ProgramKind::Domelta);
    browserWorks = false;
    DialogScript::expectMsgBox(forms::vbOK);
    EXPECT_FALSE(common::clsPomoc().PokazPomoc(nullptr, common::HelpPageName(), QStringLiteral("x")));
    EXPECT_EQ(DialogScript::last().prompt, "Web Page Not Opened");
    EXPECT_EQ(DialogScript::last().title, "URL Failed");
    EXPECT_EQ(DialogScript::last().icon(), forms::vbExclamation);

    // No help page installed: the same message, and no browser is asked.
    QFile::remove(page_);
    opened.clear();
    DialogScript::expectMsgBox(forms::vbOK);
    common::ShowHelpTopic(nullptr, QStringLiteral("x"));
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(DialogScript::last().title, "URL Failed");
}

} // namespace commontest
