#pragma once
// FrmKalendarz, "Kalendarz": the modal month calendar of the date boxes. It returns no date
// itself: after the modal show the caller reads chkok (1 after OK), the year list's text, the
// month list's position and AktDzien. Loaded on first use and afterwards only hidden, so the
// next opening shows the month, year and day chosen last.
#include "platform/forms/form.h"

namespace lidrano {

class FrmKalendarz : public forms::Form {
public:
    static FrmKalendarz &Instance() { return forms::instance<FrmKalendarz>(); }
    FrmKalendarz();

    int AktDzien = 1;   // the chosen day of the month
    int IleDni() const;
    void PokazMiesiac();

    forms::ComboBox *lstmies = nullptr, *lstrok = nullptr;
    forms::PictureBox *picDni = nullptr;
    forms::Label *Label1 = nullptr, *txtdata = nullptr;
    forms::ControlArray<forms::Label> lbldzien;
    forms::Shape *shdzis = nullptr;
    forms::CheckBox *chkok = nullptr;
    forms::CommandButton *cmdok = nullptr, *cmdanuluj = nullptr;

protected:
    void Form_Load() override;

private:
    void RozmiescDni();
    void wybierzDzien(int cell);
    int rok() const;
    int miesiac() const;
    bool Gotowy = false;
};

// Binds the date picker of the date boxes (common::PickDateFromCalendar) to this window.
void InstallCalendarDialog();

} // namespace lidrano
