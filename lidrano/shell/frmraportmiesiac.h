#pragma once
// frmRaportMiesiac ("Raport - wybrany miesiąc"): the modal month and print-date picker shown
// before the monthly print-outs. It leaves the month in SelectedMonth and the print date in
// DocumentDate and is only hidden by OK and Anuluj, so the next showing keeps the choices.
#include "platform/forms/form.h"

namespace lidrano {

class frmRaportMiesiac : public forms::Form {
public:
    static frmRaportMiesiac &Instance() { return forms::instance<frmRaportMiesiac>(); }
    frmRaportMiesiac();

    forms::Frame *kartka = nullptr;        // kartka(1): "Za miesiąc"
    forms::ComboBox *lstmies = nullptr;
    forms::Label *Label1 = nullptr;
    forms::TextBox *txtDataWydr = nullptr;
    forms::CommandButton *cmdok = nullptr;
    forms::CommandButton *cmdanuluj = nullptr;
    forms::CheckBox *chkok = nullptr;      // hidden: 1 after OK, 0 after Anuluj

protected:
    void Form_Load() override;

private:
    bool takeDate();
    void cmdok_Click();
};

// Shows the picker modally: true after OK (SelectedMonth and DocumentDate hold the answer),
// false after Anuluj or the close box.
bool ShowReportMonthPicker();

} // namespace lidrano
