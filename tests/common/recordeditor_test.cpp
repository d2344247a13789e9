// The dictionary and data window helper: the values of a control-to-column table, a save as a
// function over a Record, and the browse and edit states a window gets from RecordEditor.
#include "common/fieldcheck.h"
#include "common/record.h"
#include "common/recordeditor.h"
#include "windows_support.h"

namespace {

using commontest::WindowsWithDatabase;
using common::FieldKind;
using forms::DialogScript;

// The editor, LoadRow and SaveRow all take this one table, so a column added here reaches the
// boxes, the read and the write together. The control names must match those given to
// createControls. A required column is refused when its text is empty or just spaces.
const common::FieldBinding kFields[] = {
    {.control = "txtNazwa", .column = "NAZWA", .required = true},
    {.control = "txtKwota", .column = "KWOTA", .kind = FieldKind::Amount, .emptyText = "0"},
    {.control = "txtData", .column = "DATA", .kind = FieldKind::Date, .keepWhenEmpty = true},
    {.control = "chkStaly", .column = "STALY", .kind = FieldKind::Check},
};

// A dictionary window as the programs build them on the helper.
class frmSlownik : public forms::Form {
public:
    // byLine: a save changes the list by its one row (the editor's line function).
    explicit frmSlownik(bool byLine = false) : Form(QStringLiteral("frmSlownik"))
    {
        using forms::Kind;
        // The tags "cur" and "data" mark the boxes that AttachFieldChecks is to check. txtData and
        // chkStaly get no member below, since the editor reaches them by name through kFields.
        createControls({
            {Kind::ListBox, "lista", -1, "", 120, 120, 3000, 2000},
            {Kind::Frame, "Frame1", -1, "", 3240, 120, 4000, 2000},
            {Kind::TextBox, "txtNazwa", -1, "", 120, 240, 3000, 315, 0, "", "Frame1"},
            {Kind::TextBox, "txtKwota", -1, "", 120, 600, 1500, 315, 0, "cur", "Frame1"},
            {Kind::TextBox, "txtData", -1, "", 120, 960, 1500, 315, 0, "data", "Frame1"},
            {Kind::CheckBox, "chkStaly", -1, "Stały", 120, 1320, 1500, 255, 0, "", "Frame1"},
            {Kind::CommandButton, "cmdnowy", -1, "&Nowy", 7400, 120, 1215, 375},
            {Kind::CommandButton, "cmdzmien", -1, "&Zmień", 7400, 600, 1215, 375},
            {Kind::CommandButton, "cmdusun", -1, "&Usuń", 7400, 1080, 1215, 375},
            {Kind::CommandButton, "cmdok", -1, "&OK", 7400, 1560, 1215, 375},
            {Kind::CommandButton, "cmdanuluj", -1, "&Anuluj", 7400, 2040, 1215, 375},
        });
        // These must come before the editor is built: it is handed lista, Frame1 and txtNazwa as
        // they are at that moment, and before bind they are still null.
        bind(lista, QStringLiteral("lista"));
        bind(Frame1, QStringLiteral("Frame1"));
        bind(txtNazwa, QStringLiteral("txtNazwa"));
        bind(txtKwota, QStringLiteral("txtKwota"));
        bind(cmdnowy, QStringLiteral("cmdnowy"));
        bind(cmdzmien, QStringLiteral("cmdzmien"));
        bind(cmdusun, QStringLiteral("cmdusun"));
        bind(cmdok, QStringLiteral("cmdok"));
        bind(cmdanuluj, QStringLiteral("cmdanuluj"));
        common::AttachFieldChecks(*this);
        using common::RecordEditor;
        // The functions catch the window's `this`, so the editor is kept as a member of the window
        // it serves. rows and line have to give the same text for a row, or a list changed by one
        // line would differ from one read afresh.
        editor = std::make_unique<RecordEditor>(
            *this, kFields, RecordEditor::Controls{.list = lista, .panels = {Frame1}, .firstField = txtNazwa},
            RecordEditor::Data{
                .rows = [this] {
                    // Counted so that a test can tell a full read of the list from a change of one
                    // line.
                    ++listReads;
                    return common::LoadRows(QStringLiteral("SELECT id, nazwa FROM slownik ORDER BY nazwa, id"));
                },
                .line = byLine ? std::function<std::optional<common::IdName>(std::int32_t)>([](std::int32_t id) {
                    // A record without NAZWA becomes nullopt: there is no line to show for that
                    // id. Without byLine the function is null, which leaves rows as the source of
                    // the list.
                    const common::Record r = common::LoadRow(QStringLiteral("slownik"), id, kFields);
                    return r.contains(QStringLiteral("NAZWA")) ? std::optional(common::IdName{id, r.text(QStringLiteral("NAZWA"))})
                                                               : std::nullopt;
                })
                               : nullptr,
                .load = [](std::int32_t id) { return common::LoadRow(QStringLiteral("slownik"), id, kFields); },
                .save = [](std::int32_t id, const common::Record &r) { return common::SaveRow(QStringLiteral("slownik"), id, kFields, r); },
                .remove = [](std::int32_t id) { return common::DeleteRow(QStringLiteral("slownik"), id); },
                .changed = [this] { ++changes; },
                .listed = [this](const std::vector<std::int32_t> &ids) { listed = ids; },
            });
    }
    // The first read of the list happens here, so a test has to insert its starting rows before
    // Show.
    void Form_Load() override { editor->Start(); }

    forms::ListBox *lista = nullptr;
    forms::Frame *Frame1 = nullptr;
    forms::TextBox *txtNazwa = nullptr, *txtKwota = nullptr;
    forms::CommandButton *cmdnowy = nullptr, *cmdzmien = nullptr, *cmdusun = nullptr, *cmdok = nullptr, *cmdanuluj = nullptr;
    std::unique_ptr<common::RecordEditor> editor;
    // Goes up once for a completed save or delete; a refused save, a cancelled edit or a delete
    // answered with No leaves it alone.
    int changes = 0;
    int listReads = 0;
    // The ids last reported by the editor, in the order of the list's lines.
    std::vector<std::int32_t> listed;
};

class RecordEditorTest : public WindowsWithDatabase {
protected:
    void SetUp() override
    {
        WindowsWithDatabase::SetUp();
        // NAZWA takes 20 characters, and the save test counts on that limit to have the database
        // itself refuse a longer text. KWOTA, DATA and STALY may be left out of an insert, as some
        // tests do.
        Exec(QStringLiteral("CREATE TABLE slownik (ID COUNTER PRIMARY KEY, NAZWA TEXT(20) NOT NULL, KWOTA CURRENCY, "
                            "DATA DATETIME, STALY BIT)"));
    }
    // Gives the first field of the first row, or Null when the query finds no row. The value is
    // taken out before the recordset is closed.
    vb::Variant Scalar(const QString &sql, const dao::Params &params = {})
    {
        dao::Recordset rs = common::CompanyDb.OpenRecordset(sql, dao::dbOpenSnapshot, 0, params);
        const vb::Variant v = rs.EOF() ? vb::Variant(vb::Null) : rs.Fields()[0].Value();
        rs.Close();
        return v;
    }
};

// A column not named here is absent from the record, which is different from one given with an
// empty text.
common::Record record(std::initializer_list<std::pair<const char *, vb::Variant>> values)
{
    common::Record r;
    for (const auto &[column, value] : values)
        r.set(QString::fromLatin1(column), value);
    return r;
}

// ---- The data side, without a window

TEST_F(RecordEditorTest, SaveChecksConvertsAndWritesTheRow)
{
    struct Case {
        const char *nazwa, *kwota, *data;
        const char *refusedColumn;   // "" when the save goes through
        const char *message;
    };
    // Three spaces count as empty, and 31-02-2024 has the form of a date but names no real day.
    // The last case has a space between thousands and a decimal comma: "1 234,50" is stored as
    // 1234.5.
    const Case cases[] = {
        {"", "1", "", "NAZWA", "To pole nie może być puste"},
        {"   ", "1", "", "NAZWA", "To pole nie może być puste"},
        {"Czynsz", "12x", "", "KWOTA", "nie jest kwotą"},
        {"Czynsz", "1", "31-02-2024", "DATA", "nie jest datą"},
        {"Czynsz", "1 234,50", "05-03-2024", "", ""},
    };
    for (const Case &c : cases) {
        // Id 0 asks for a new row; a change passes the id of the stored one.
        const common::SaveResult r = common::SaveRow(
            QStringLiteral("slownik"), 0, kFields,
            record({{"NAZWA", QString::fromUtf8(c.nazwa)}, {"KWOTA", QString::fromUtf8(c.kwota)},
                    {"DATA", QString::fromUtf8(c.data)}, {"STALY", std::int32_t(1)}}));
        EXPECT_EQ(r.ok, QByteArray(c.refusedColumn).isEmpty()) << c.nazwa << c.kwota << c.data;
        EXPECT_EQ(r.column, QString::fromLatin1(c.refusedColumn));
        EXPECT_TRUE(r.message.contains(QString::fromUtf8(c.message))) << r.message.toStdString();
    }
    // Five saves were tried and four refused, so a count of 1 also shows that the refused ones
    // wrote nothing.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM slownik")).toLong(), 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT kwota FROM slownik")).toCurrency(), vb::CCur(QStringLiteral("1234,5")));
    EXPECT_TRUE(Scalar(QStringLiteral("SELECT staly FROM slownik")).toBool());

    // A change with an empty date keeps the stored one; an empty amount stores 0.
    const std::int32_t id = Scalar(QStringLiteral("SELECT id FROM slownik")).toLong();
    const common::SaveResult changed = common::SaveRow(
        QStringLiteral("slownik"), id, kFields,
        record({{"NAZWA", QStringLiteral("Prąd")}, {"KWOTA", QString()}, {"DATA", QString()}, {"STALY", std::int32_t(0)}}));
    ASSERT_TRUE(changed.ok);
    EXPECT_EQ(changed.id, id);
    // The day comes first in the typed text: 05-03-2024 gives day 5, and the change with an empty
    // date has left it there.
    EXPECT_EQ(vb::Day(Scalar(QStringLiteral("SELECT data FROM slownik"))), 5);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT kwota FROM slownik")).toCurrency(), vb::Currency());
    EXPECT_FALSE(Scalar(QStringLiteral("SELECT staly FROM slownik")).toBool());

    // A value the database refuses is a failure with its number, and nothing of the row is written.
    const common::SaveResult tooLong = common::SaveRow(QStringLiteral("slownik"), id, kFields,
                                                       record({{"NAZWA", QString(30, u'x')}, {"KWOTA", QStringLiteral("7")}}));
    // Thirty characters pass the table's own checks but not the 20 of the column. The failure
    // therefore carries a database error number, and the old name must still be stored.
    EXPECT_FALSE(tooLong.ok);
    EXPECT_EQ(tooLong.error, dao::err::FieldTooSmall);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT nazwa FROM slownik")).toString(), QStringLiteral("Prąd"));
    // A failed save may not leave a transaction open, or later writes would fall inside it.
    EXPECT_FALSE(common::CompanyDb.InTransaction());

    // The table holds one row, so id + 100 matches none. A save to it has to report the missing
    // row and not quietly add a new one.
    EXPECT_EQ(common::SaveRow(QStringLiteral("slownik"), id + 100, kFields, record({{"NAZWA", QStringLiteral("A")}})).error,
              dao::err::NoCurrentRecord);
    EXPECT_EQ(common::DeleteRow(QStringLiteral("slownik"), id + 100).error, dao::err::NoCurrentRecord);
}

// ---- The window side

// A save in a window that names its line function changes the list by the one row: the list is
// never read again, and it is the list a fresh read gives, whatever the saves did to the order.
TEST_F(RecordEditorTest, ASaveMovesTheOneRowItWroteInsteadOfReadingTheList)
{
    // Inserted out of order, these get ids 1 to 5 and are listed as alfa, Beta, beta, Ćma, Żuraw.
    // Case is ignored in the order, so the id decides between Beta (1) and beta (4).
    for (const char *name : {"Beta", "alfa", "Ćma", "beta", "Żuraw"})
        Exec(QStringLiteral("INSERT INTO slownik (nazwa, kwota) VALUES ('%1', 1)").arg(QString::fromUtf8(name)));
    frmSlownik f(true);
    f.Show();
    EXPECT_EQ(f.listReads, 1);
    const auto lines = [&] {
        QStringList out;
        for (int i = 0; i < f.lista->ListCount(); ++i)
            out << f.lista->List(i);
        return out;
    };
    // Reads the database directly and not through the window's rows function, so the comparison
    // does not raise listReads.
    const auto fresh = [&] {
        QStringList out;
        for (const common::IdName &r : common::LoadRows(QStringLiteral("SELECT id, nazwa FROM slownik ORDER BY nazwa, id")))
            out << r.nazwa;
        return out;
    };
    // The ids are compared as well as the texts, because a line moved without its id would look
    // right but open another row.
    const auto freshIds = [&] {
        std::vector<std::int32_t> out;
        for (const common::IdName &r : common::LoadRows(QStringLiteral("SELECT id, nazwa FROM slownik ORDER BY nazwa, id")))
            out.push_back(r.id);
        return out;
    };
    struct Step {
        const char *change;   // the line to change ("" for a new row)
        const char *to;
    };
    // Each step starts from the list the one before it left. After the first two the list is Ala,
    // alfa, Beta, beta, BETA, Ćma, Żuraw; at the end it is Aaa, Ala, Beta, beta, BETA, Ćma, ćma,
    // Łoś.
    const Step steps[] = {
        {"", "Ala"},          // new, at the front: "Ala" comes before "alfa"
        {"", "BETA"},         // the same text as two others, case aside: after them (the greatest key)
        {"Żuraw", "Aaa"},     // from the end to the front
        {"alfa", "Łoś"},      // to its Polish place, between L and M
        {"Beta", "Beta"},     // the same name again: its place stays
        {"", "ćma"},          // equal to "Ćma" case aside: after it
    };
    for (const Step &st : steps) {
        SCOPED_TRACE(st.to);
        if (QByteArray(st.change).isEmpty()) {
            f.cmdnowy->Click();
        } else {
            // indexOf minds the case, so "Beta" finds that line and not beta or BETA. In the third
            // step "Żuraw" is found at 6, the last of seven lines.
            const int at = int(lines().indexOf(QString::fromUtf8(st.change)));
            ASSERT_GE(at, 0);
            f.lista->SetListIndex(at);
            f.cmdzmien->Click();
        }
        f.txtNazwa->SetText(QString::fromUtf8(st.to));
        f.cmdok->Click();
        EXPECT_EQ(lines(), fresh());
        EXPECT_EQ(f.editor->Ids(), freshIds());
        EXPECT_EQ(f.listed, freshIds());
        EXPECT_EQ(f.lista->Text(), QString::fromUtf8(st.to)) << "the written row is chosen";
    }
    // Still the one read made by Show, after six saves.
    EXPECT_EQ(f.listReads, 1);
    f.Unload();
}

TEST_F(RecordEditorTest, BrowseAndEditStatesDriveTheButtons)
{
    Exec(QStringLiteral("INSERT INTO slownik (nazwa, kwota, staly) VALUES ('Beta', 2, True)"));
    Exec(QStringLiteral("INSERT INTO slownik (nazwa, kwota, staly) VALUES ('Alfa', 1, False)"));
    frmSlownik f;
    f.Show();
    ASSERT_EQ(f.lista->ListCount(), 2);
    EXPECT_EQ(f.listed.size(), 2u);
    // The list and the New, Change and Delete buttons are enabled together, while OK, Cancel and
    // the frame with the boxes are their opposite. A state that enabled both groups would let the
    // chosen row change during an edit.
    auto browsing = [&](bool b) {
        EXPECT_EQ(f.cmdnowy->Enabled(), b);
        EXPECT_EQ(f.cmdzmien->Enabled(), b);
        EXPECT_EQ(f.cmdusun->Enabled(), b);
        EXPECT_EQ(f.lista->Enabled(), b);
        EXPECT_EQ(f.cmdok->Enabled(), !b);
        EXPECT_EQ(f.cmdanuluj->Enabled(), !b);
        EXPECT_EQ(f.Frame1->Enabled(), !b);
    };
    browsing(true);
    EXPECT_EQ(f.lista->ListIndex(), -1);
    f.cmdzmien->Click();   // no row chosen: a beep, still browsing
    EXPECT_EQ(DialogScript::beeps(), 1);
    browsing(true);

    // Choosing a line is enough to load its row into the boxes, even though their frame is
    // disabled while browsing.
    f.lista->SetListIndex(1);
    EXPECT_EQ(f.txtNazwa->Text(), QStringLiteral("Beta"));
    EXPECT_EQ(f.txtKwota->Text(), QStringLiteral("2"));
    f.cmdzmien->Click();
    browsing(false);
    EXPECT_EQ(f.editor->State(), common::EditState::Changing);
    f.txtNazwa->SetText(QStringLiteral("Gamma"));
    f.cmdanuluj->Click();   // nothing written, the stored row again
    browsing(true);
    EXPECT_EQ(f.txtNazwa->Text(), QStringLiteral("Beta"));

    f.cmdnowy->Click();
    EXPECT_EQ(f.txtNazwa->Text(), QString());
    // A new row starts with the emptyText of the column, here "0", and not with the amount of the
    // row shown before.
    EXPECT_EQ(f.txtKwota->Text(), QStringLiteral("0"));
    f.txtNazwa->SetText(QStringLiteral("Delta"));
    f.txtKwota->SetText(QStringLiteral("4,25"));
    f.cmdok->Click();
    browsing(true);
    // One, not two: the cancelled change to Gamma was not reported.
    EXPECT_EQ(f.changes, 1);
    ASSERT_EQ(f.lista->ListCount(), 3);
    EXPECT_EQ(f.lista->Text(), QStringLiteral("Delta")) << "the written row is chosen";
    // Compared with the id in the database, since the new row got its number during the save and
    // the editor has to take it over.
    EXPECT_EQ(f.editor->SelectedId(), Scalar(QStringLiteral("SELECT id FROM slownik WHERE nazwa='Delta'")).toLong());
    f.Unload();
}

TEST_F(RecordEditorTest, RefusedSaveKeepsEditingAndDeleteAsksFirst)
{
    Exec(QStringLiteral("INSERT INTO slownik (nazwa) VALUES ('Alfa')"));
    frmSlownik f;
    f.Show();
    f.lista->SetListIndex(0);
    f.cmdzmien->Click();
    f.txtNazwa->SetText(QString());
    // The answer has to be queued before the click, because the message box opens and is answered
    // inside Click.
    DialogScript::expectMsgBox(forms::vbOK);
    f.cmdok->Click();
    EXPECT_EQ(DialogScript::last().prompt, QStringLiteral("To pole nie może być puste"));
    // The window stays in the edit state after a refusal, so the user can correct the text without
    // starting again.
    EXPECT_TRUE(f.editor->Editing());
    EXPECT_EQ(f.changes, 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT nazwa FROM slownik")).toString(), QStringLiteral("Alfa"));

    // A tagged box that fails its check stops the save before the data function: one message.
    f.txtNazwa->SetText(QStringLiteral("Alfa"));
    f.txtKwota->SetText(QStringLiteral("dużo"));
    DialogScript::expectMsgBox(forms::vbOK);
    f.cmdok->Click();
    // The count covers the whole test: one message for the empty name and one for this amount. A
    // third would mean the save had reported the same bad amount again.
    EXPECT_EQ(DialogScript::shown().size(), 2u);
    // Delete is disabled during an edit, so the edit has to be ended before cmdusun is clicked.
    f.cmdanuluj->Click();

    DialogScript::expectMsgBox(forms::vbNo);
    f.cmdusun->Click();
    EXPECT_EQ(DialogScript::last().prompt, QStringLiteral("Jesteś pewien że chcesz usunąć - Alfa"));
    EXPECT_EQ(DialogScript::last().title, QStringLiteral("Uwaga"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM slownik")).toLong(), 1);
    DialogScript::expectMsgBox(forms::vbYes);
    f.cmdusun->Click();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM slownik")).toLong(), 0);
    EXPECT_EQ(f.lista->ListCount(), 0);
    EXPECT_TRUE(f.listed.empty());
    // The delete is the one change reported; the two refused saves and the No did not count.
    EXPECT_EQ(f.changes, 1);
    // With no row left to show, the boxes must not keep the deleted one's values.
    EXPECT_EQ(f.txtNazwa->Text(), QString());
    f.Unload();
}

// ---- Events: a check attached to a box stays when the window adds its own handler

TEST_F(RecordEditorTest, WindowHandlersChainWithAttachedChecks)
{
    frmSlownik f;
    int own = 0;
    bool sawError = false;
    // The constructor has already attached the check to this box, so setting the handler must add
    // to it and not replace it.
    f.txtKwota->onLostFocus = [&] {
        ++own;
        sawError = common::InputError;
    };
    common::AttachFieldChecks(*f.txtKwota);   // again: the check runs once
    f.Show();
    f.txtKwota->SetText(QStringLiteral("abc"));
    DialogScript::expectMsgBox(forms::vbOK);
    // Raised directly, so the test does not depend on the desktop moving the focus. "abc" is no
    // amount, and the one message shown proves that attaching twice did not double the check.
    f.txtKwota->fireLostFocus();
    EXPECT_EQ(DialogScript::shown().size(), 1u);
    EXPECT_EQ(own, 1);
    EXPECT_TRUE(sawError) << "the check runs first; the window's handler sees its result";
    // Null removes the window's own handler. The next loss of focus leaves own at 1 but brings the
    // second message, from the check.
    f.txtKwota->onLostFocus = nullptr;
    DialogScript::expectMsgBox(forms::vbOK);
    f.txtKwota->fireLostFocus();
    EXPECT_EQ(own, 1);
    EXPECT_EQ(DialogScript::shown().size(), 2u) << "dropping the window's handler keeps the check";
    f.Unload();
}

} // namespace
