#include "common/daterange.h"
#include "common/dictionaries.h"
#include "common_support.h"

namespace {

using commontest::FakeList;

class Dictionaries : public commontest::WithDatabase {
protected:
    void SetUp() override
    {
        WithDatabase::SetUp();
        Exec(QStringLiteral("CREATE TABLE obroty (ID COUNTER PRIMARY KEY, nazwa TEXT(50))"));
        Exec(QStringLiteral("CREATE TABLE kontrahenci (ID COUNTER PRIMARY KEY, nazwa TEXT(100), staly BIT)"));
    }
    void AddPartner(const QString &name, bool fixed = false)
    {
        Exec(QStringLiteral("INSERT INTO kontrahenci (nazwa, staly) VALUES (?, ?)"), {name, fixed});
    }
};

TEST_F(Dictionaries, TurnoverKindsCombo)
{
    FakeList box;
    common::FillObrotyCombo(box, false);
    EXPECT_TRUE(box.items.isEmpty());
    EXPECT_EQ(-1, box.index);
    // The flag adds "Wszystkie" as the last row and selects it, even when the table has no kinds.
    common::FillObrotyCombo(box, true);
    EXPECT_EQ((QStringList{"Wszystkie"}), box.items);
    EXPECT_EQ(0, box.index);

    for (const char *n : {"Zakupy", "Handel", "Usługi"})
        Exec(QStringLiteral("INSERT INTO obroty (nazwa) VALUES (?)"), {QString::fromUtf8(n)});
    common::FillObrotyCombo(box, true);
    // The rows keep the order of their ids, where sorting by name would put "Handel" first.
    EXPECT_EQ((QStringList{"Zakupy", "Handel", "Usługi", "Wszystkie"}), box.items);   // by id
    // The selection is on "Wszystkie", index 3 of four rows; without that row the first kind is
    // selected.
    EXPECT_EQ(3, box.index);
    common::FillObrotyCombo(box, false);
    EXPECT_EQ((QStringList{"Zakupy", "Handel", "Usługi"}), box.items);
    EXPECT_EQ(0, box.index);
}

TEST_F(Dictionaries, FindPartnerByName)
{
    // The name holds both kinds of quotes, so the look-up has to take it as a value and not as
    // part of the SQL.
    AddPartner(QStringLiteral("Firma \"Ala\" O'Brien"));
    AddPartner(QStringLiteral("Kowalski"));
    AddPartner(QStringLiteral("Kowalski"));
    std::vector<bool> opened;
    // Records the flag of each opening instead of showing a window, so the vector also tells how
    // often it was asked for.
    common::SetPartnerWindowOpener([&](bool startNew) { opened.push_back(startNew); });

    // A single match gives its id at once: no message, no window, and PartnerListCaller stays
    // empty.
    EXPECT_EQ(1, common::FindKontrahentId(QStringLiteral("frmksiegawpis"), QStringLiteral("Firma \"Ala\" O'Brien")));
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(QString(), common::PartnerListCaller);

    forms::DialogScript::expectMsgBox(forms::vbOK);
    // Two partners share the name, so no id is chosen. The caller's form name is kept in
    // PartnerListCaller and the partner window opens with startNew false.
    EXPECT_EQ(0, common::FindKontrahentId(QStringLiteral("FrmEwidZakWpis"), QStringLiteral("Kowalski")));
    EXPECT_EQ(QStringLiteral("Istnieje więcej niż jeden kontrahent o nazwie - Kowalski"), forms::DialogScript::last().prompt);
    EXPECT_EQ(QStringLiteral("Wybierz kontrahenta"), forms::DialogScript::last().title);
    EXPECT_EQ(QStringLiteral("FrmEwidZakWpis"), common::PartnerListCaller);
    EXPECT_EQ((std::vector<bool>{false}), opened);

    forms::DialogScript::expectMsgBox(forms::vbOK);
    // Spliced into a query, this text would match each partner. It is compared as a plain name and
    // finds none, and the window now opens with startNew true.
    EXPECT_EQ(0, common::FindKontrahentId(QStringLiteral("frmryczalt"), QStringLiteral("x' OR 'a'='a")));
    EXPECT_EQ(QStringLiteral("Nie znalazłem kontrahenta - x' OR 'a'='a"), forms::DialogScript::last().prompt);
    EXPECT_EQ(forms::vbInformation, forms::DialogScript::last().icon());
    EXPECT_EQ(QStringLiteral("frmryczalt"), common::PartnerListCaller);
    EXPECT_EQ((std::vector<bool>{false, true}), opened);
}

// Stands for a user who picks 29 February 2024 and then confirms or cancels, as ok says.
// MonthIndex counts from 0, so 1 is February.
class ScriptedCalendar : public common::CalendarDialog {
public:
    explicit ScriptedCalendar(bool ok) : ok_(ok) {}
    bool ShowModal() override { return ok_; }
    QString YearText() const override { return QStringLiteral("2024"); }
    int MonthIndex() const override { return 1; }
    int Day() const override { return 29; }

private:
    bool ok_;
};

// Derives from nothing: PickDateFromCalendar accepts it for its SetText and SetTag. SetText also
// notes the tag of that moment, which would otherwise be lost, since the picker puts the old tag
// back.
struct DateBox {
    void SetText(const QString &t)
    {
        text = t;
        tagWhileSet = tag;
    }
    void SetTag(const QString &t) { tag = t; }
    QString text, tag = QStringLiteral("data"), tagWhileSet;
};

TEST_F(Dictionaries, DatePicker)
{
    // The working date is not the clock's 15 March 2024, so the texts below show which of them is
    // used.
    common::WorkDate = vb::Date::fromYMD(2023, 3, 5);
    DateBox box;
    // Choice 0 writes the working date without a calendar; no factory has been set in this test
    // yet.
    common::PickDateFromCalendar(box, 0);
    EXPECT_EQ(QStringLiteral("05-03-2023"), box.text);

    common::SetCalendarDialogFactory([] { return std::make_unique<ScriptedCalendar>(true); });
    common::PickDateFromCalendar(box, 1);
    EXPECT_EQ(QStringLiteral("29-02-2024"), box.text);
    EXPECT_EQ(QStringLiteral("1"), box.tagWhileSet);   // no date check while the calendar sets it
    EXPECT_EQ(QStringLiteral("data"), box.tag);

    common::SetCalendarDialogFactory([] { return std::make_unique<ScriptedCalendar>(false); });
    common::PickDateFromCalendar(box, 1);
    // The date picked before, 29-02-2024, is replaced and not kept.
    EXPECT_EQ(QStringLiteral("05-03-2023"), box.text);   // Anuluj: the working date

    box.text = QStringLiteral("x");
    // A choice other than 0 and 1 leaves the box as it was.
    common::PickDateFromCalendar(box, 7);
    EXPECT_EQ(QStringLiteral("x"), box.text);
}

// Stands for the date-range window. SelectOption and SelectedOption share one field, so unless a
// test changes it the dialog answers with the option AskDateRange selected itself. Month index 10
// is November.
class ScriptedRange : public common::DateRangeDialog {
public:
    void SetOptionEnabled(int option, bool enabled) override { this->enabled[option] = enabled; }
    void SelectOption(int option) override { selected = option; }
    bool ShowModal() override { return ok; }
    int SelectedOption() const override { return selected; }
    QString YearText() const override { return year; }
    int MonthIndex() const override { return month; }
    QString DateText(int box) const override { return dates[box]; }

    bool enabled[3] = {true, true, true};
    int selected = 0;
    bool ok = true;
    QString year = QStringLiteral("2022");
    int month = 10;
    QString dates[2] = {QStringLiteral("01-02-2023"), QStringLiteral("15-02-2023")};
};

TEST_F(Dictionaries, DateRangeQuestion)
{
    std::int16_t year = 2023, month = 4;
    ScriptedRange d;
    d.ok = false;
    EXPECT_EQ(0, common::AskDateRange(d, year, month));
    // Without places for dates the day range is switched off, while a month other than 0 keeps the
    // month option on.
    EXPECT_TRUE(d.enabled[0] && d.enabled[1] && !d.enabled[2]);
    EXPECT_EQ(1, d.selected);   // the last offered option
    EXPECT_EQ(2023, year);
    EXPECT_EQ(4, month);

    d.ok = true;
    d.selected = 0;
    EXPECT_EQ(2, [&] {
        // A new dialog answers with the selected month option: 2022 and index 10 come back as year
        // 2022 and month 11.
        ScriptedRange m;
        return common::AskDateRange(m, year, month);
    }());
    EXPECT_EQ(2022, year);
    EXPECT_EQ(11, month);

    ScriptedRange y;
    // A month of 0 withdraws the month option, which leaves only the year, so the answer is 1 and
    // just the year changes.
    std::int16_t noMonth = 0;
    year = 2023;
    EXPECT_EQ(1, common::AskDateRange(y, year, noMonth));
    EXPECT_EQ(0, y.selected);
    EXPECT_FALSE(y.enabled[1]);
    EXPECT_EQ(2022, year);

    ScriptedRange r;
    vb::Date from, to;
    // With both date places given, option 2 is offered and selected, and the two texts are turned
    // into dates.
    EXPECT_EQ(3, common::AskDateRange(r, year, month, &from, &to));
    EXPECT_EQ(vb::Date::fromYMD(2023, 2, 1), from);
    EXPECT_EQ(vb::Date::fromYMD(2023, 2, 15), to);

    // A day range with a box that holds no date is not taken.
    ScriptedRange bad;
    // One box is enough to refuse the range: the first still holds 01-02-2023, yet neither date is
    // written and the answer is 0.
    bad.dates[1] = QString();
    vb::Date keptFrom = vb::Date::fromYMD(2020, 1, 1), keptTo = keptFrom;
    EXPECT_EQ(0, common::AskDateRange(bad, year, month, &keptFrom, &keptTo));
    EXPECT_EQ(vb::Date::fromYMD(2020, 1, 1), keptFrom);
    EXPECT_EQ(vb::Date::fromYMD(2020, 1, 1), keptTo);

    // No dialog bound: nothing is asked.
    EXPECT_EQ(0, common::AskDateRange(year, month));
}

} // namespace
