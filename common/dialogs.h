#pragma once
// Two small windows that other parts of the programs use: the search window of the partner
// dictionary ("Szukaj") and the modal date-range window ("Zakres dat").
#include "common/uihooks.h"
#include "platform/dao/dao.h"
#include "platform/forms/form.h"
#include <cstdint>
#include <functional>
#include <optional>

namespace common {

// ---- Partner search, without its window
// The fields the search looks in: 1 Nazwa (nazwa or nazwa1), 2 Ulica, 3 Miasto, 4 NIP.
enum SearchField : int { SearchNazwa = 1, SearchUlica = 2, SearchMiasto = 3, SearchNip = 4 };

class PartnerSearch {
public:
    // Any change of the text or the field makes the next step a new search.
    void SetText(const QString &text);
    void SetField(int field);
    int Field() const { return field_; }
    bool NewSearch() const { return newSearch_; }
    void Restart() { newSearch_ = true; }
    // One step on CompanyDb: the id of the next partner (in name order) whose chosen column
    // contains the text anywhere, case-blind; nothing when the matches ran out (the next step
    // starts again from the first). The text is matched literally, wildcards and quotes included;
    // a NIP is matched by its digits alone ("5213019078" finds "521-301-90-78").
    std::optional<std::int32_t> Step();
    void Close();

private:
    bool matchesRow();
    QString text_;
    QString nipDigits_;   // a NIP search: the digits of its text
    int field_ = SearchNazwa;
    int chosenField_ = SearchNazwa;
    bool newSearch_ = true;
    dao::Recordset rs_;
    bool open_ = false;
};

// The text of a Jet LIKE pattern that matches the given text anywhere, literally.
QString ContainsPattern(const QString &text);

// What the search window does with each match: the partner window shows the partner of that id
// (frmKontrahenci.PokazZnalezionego of the program's own partner window).
void SetPartnerFoundHandler(std::function<void(std::int32_t id)> handler);

// ---- frmSzukaj: the search window of the partner dictionary (a child of the main window)
class frmSzukaj : public forms::Form {
public:
    static frmSzukaj &Instance() { return forms::instance<frmSzukaj>(); }
    frmSzukaj();

    forms::Label *Label1 = nullptr;
    forms::TextBox *txtSzukaj = nullptr;
    forms::Frame *Frame1 = nullptr;
    forms::ControlArray<forms::OptionButton> optkryterium;
    forms::CommandButton *cmdnastepny = nullptr;
    forms::CommandButton *cmdpomoc = nullptr;
    forms::CommandButton *cmdkoniec = nullptr;

    PartnerSearch &search() { return search_; }

protected:
    void Form_Load() override;
    void Form_Unload(int &cancel) override;

private:
    void cmdnastepny_Click();
    PartnerSearch search_;
};

// ---- frmKryteriaDaty: the modal date-range window ("Zakres dat")
// OK and Anuluj only hide it: the caller reads its controls, chkok 1 after OK and 0 after
// Anuluj or the close box, and then unloads it. OK refuses a day range whose boxes do not
// both hold dates.
class frmKryteriaDaty : public forms::Form {
public:
    static frmKryteriaDaty &Instance() { return forms::instance<frmKryteriaDaty>(); }
    frmKryteriaDaty();

    forms::Frame *kartka = nullptr;                       // kartka(1)
    forms::ControlArray<forms::OptionButton> optdata;     // 0 "Rok:", 1 "Miesiąc:", 2 "Dzień od - do:"
    forms::ComboBox *lstrok = nullptr;
    forms::ComboBox *lstmies = nullptr;
    forms::ControlArray<forms::TextBox> txtdata;          // 0 first day, 1 last day
    forms::CommandButton *cmdok = nullptr;
    forms::CommandButton *cmdanuluj = nullptr;
    forms::CheckBox *chkok = nullptr;

protected:
    void Form_Load() override;
    void Form_QueryUnload(int &cancel, int unloadMode) override;

private:
    void optdata_Click(int index);
    void cmdok_Click();
    void cmdanuluj_Click();
};

// The date-range window as AskDateRange drives it; unloads the window when it goes.
std::unique_ptr<DateRangeDialog> MakeKryteriaDatyDialog();
// Binds AskDateRange to frmKryteriaDaty.
void BindDateRangeDialog();

} // namespace common
