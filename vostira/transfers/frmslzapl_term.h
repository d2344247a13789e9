#pragma once
// frmslzapl_term ("Rodzaje zaplat terminowych"): the scheduled payments dictionary. Browse
// state lists the payments; edit state ("&Nowy", "&Zmień") takes one payment, stored whole
// by "&OK" (cykliczne.h does the writing).
#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "platform/forms/tabs.h"
#include "vostira/transfers/cykliczne.h"
#include <array>

namespace vostira {

class frmslzapl_term : public forms::Form {
public:
    static frmslzapl_term &Instance() { return forms::instance<frmslzapl_term>(); }
    static bool IsLoadedNow() { return forms::instanceLoaded<frmslzapl_term>(); }
    frmslzapl_term();

    void FillLista();
    void SprBank(const QString &nazwa, const QString &konto);
    bool cmdok_Click();
    int EditMode() const { return editMode_; }
    ScheduledPayment Value() const;

    forms::ListBox *lstzaplaty = nullptr;
    forms::TabControl *zakladki = nullptr;
    forms::TextBox *txtnazwazaplaty = nullptr, *txtdzien = nullptr, *txtalarm = nullptr, *txtnazwa = nullptr,
                   *txtnazwa1 = nullptr, *txtulica = nullptr, *txtkod = nullptr, *txtmiasto = nullptr, *txtNIP = nullptr,
                   *txtbank = nullptr, *txtkonto = nullptr, *txtzadokument = nullptr, *txtwartosc = nullptr;
    forms::ComboBox *lstrodzaj = nullptr, *lstbank = nullptr;
    forms::Label *lblbankkonto = nullptr;
    forms::ControlArray<forms::CheckBox> chkmiesiac;   // 0..11: January .. December
    forms::CommandButton *cmdnowy = nullptr, *cmdzmien = nullptr, *cmdusun = nullptr, *cmdok = nullptr,
                         *cmdanuluj = nullptr, *cmdpomoc = nullptr, *cmdkoniec = nullptr, *cmdszukaj = nullptr;

protected:
    void Form_Load() override;

private:
    void ShowPayment();
    void ClearBoxes();
    void SetBrowseState(bool browse);
    void dayLeft(forms::TextBox &box);
    int editMode_ = 0;
    QString shown_;         // the payment shown
    QString extraKonto_;
};

} // namespace vostira
