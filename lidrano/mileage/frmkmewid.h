#pragma once
// frmKMEwid, "Kilometrówka - [Ewidecja i Koszty]": the cars, their trips and running costs of
// the working year, the month's totals line, the monthly settlement with its posting to the
// ledger, and the three print-outs. The window maps its boxes to the values of kmewid.h and
// kmrozliczenie.h and shows what the saves answer.
#include "lidrano/mileage/kmewid.h"
#include "lidrano/mileage/kmrozliczenie.h"
#include "lidrano/mileage/kmwydruki.h"
#include "platform/forms/form.h"
#include "platform/forms/grid.h"
#include "platform/forms/tabs.h"
#include <vector>

namespace lidrano::mileage {

class frmKMEwid : public forms::Form {
public:
    static frmKMEwid &Instance() { return forms::instance<frmKMEwid>(); }
    static bool IsLoadedNow();
    frmKMEwid();

    void WypelnijListy(bool first);
    void UstawTryb();
    void PokazSumyMiesiaca();
    void ObliczRozliczenieKM();
    void cmdOK_Click();
    void cmdUsun_Click();
    void cmdUsunSL_Click();
    void cmdNowy_Click();
    void cmdPrzegladanie_Click();
    void CmdKsieguj_Click();
    void cmdZapisz_Click();
    void CMDdRUKUJ_Click();
    // The car as its boxes show it.
    Samochod CurrentCar() const;
    // The settlement the third tab shows, for the print-out.
    KmEwidZrodlo PrintSource() const;

    forms::ComboBox *lstSamochody = nullptr, *lstWlasciciel = nullptr, *lstTrasy = nullptr, *lstCel = nullptr, *lstZaCo = nullptr,
                    *lstobroty = nullptr;
    forms::ControlArray<forms::TextBox> txtSamochod, txtDokument;
    forms::TextBox *txtTrasaKM = nullptr, *txtWartosc = nullptr, *txtNumerFaktury = nullptr, *txtWartoscKoszty = nullptr,
                   *txtdata = nullptr, *txtnumer = nullptr, *txtopis = nullptr, *txtuwagi = nullptr;
    forms::SSTab *Zakladki = nullptr;
    forms::MSFlexGrid *Grid = nullptr;
    forms::Label *lblSuma = nullptr;
    forms::Frame *Ksiegowanie = nullptr;
    forms::CommandButton *cmdNowy = nullptr, *cmdUsunSL = nullptr, *cmdPrzegladanie = nullptr, *cmdOK = nullptr, *cmdUsun = nullptr,
                         *CMDdRUKUJ = nullptr, *CmdKsieguj = nullptr, *cmdZamknij = nullptr, *cmdZapisz = nullptr,
                         *cmdanuluj = nullptr;

    bool browse = false;          // the mode: entry or browse
    bool carChanged = false;
    vb::Currency stawka1, stawka2;
    vb::Currency lastPosting;     // the amount of the last posting

protected:
    void Form_Load() override;

private:
    void pickCar();
    void showCar(const Samochod &car);
    void pickRoute();
    void capacityChanged();
    void recomputeValue();
    void afterSave();
    std::function<CarChange()> carQuestion();
    std::vector<Samochod> cars_;
    std::vector<Trasa> routes_;
    Rozliczenie settlement_{};
    int totalsMonth_ = 0;
    bool ruleShown_ = false;      // lblSuma names the settlement's rule instead of the totals
    bool filling_ = false;
};

} // namespace lidrano::mileage
