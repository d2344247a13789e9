#pragma once
// frmKMryczalt, "Kilometrówka [Ryczałt]": the drivers with their cars, the month's lump sum
// computed from the limit, the days of absence and the rate, saved one row a month, listed by
// year, deleted, and printed.
#include "lidrano/mileage/kmryczalt.h"
#include "platform/forms/form.h"
#include "platform/forms/grid.h"
#include "platform/forms/tabs.h"
#include <vector>

namespace lidrano::mileage {

class frmKMryczalt : public forms::Form {
public:
    static frmKMryczalt &Instance() { return forms::instance<frmKMryczalt>(); }
    static bool IsLoadedNow();
    frmKMryczalt();

    void WypelnijListeKierowcow(bool first);
    void PokazRyczalty();
    void cmdOK_Click();
    void cmdUsun_Click();
    void cmdUsunSL_Click();
    void CMDdRUKUJ_Click();

    forms::ComboBox *lstKierowcy = nullptr, *lstRok = nullptr;
    forms::ControlArray<forms::TextBox> txtKierowca, txtSamochod, txtDokument, txtLIcz;
    forms::SSTab *Zakladki = nullptr;
    forms::MSFlexGrid *Grid = nullptr;
    forms::CommandButton *cmdOK = nullptr, *cmdUsun = nullptr, *CMDdRUKUJ = nullptr, *cmdZamknij = nullptr, *cmdUsunSL = nullptr;

    // Read from the settings when the window opens.
    vb::Currency stawka1, stawka2, dni;

protected:
    void Form_Load() override;

private:
    void pickDriver();
    void capacityChanged();
    void countChanged(int index);
    void tabChanged();
    std::vector<Kierowca> drivers_;
    bool computing_ = false;
};

} // namespace lidrano::mileage
