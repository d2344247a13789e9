#pragma once
// frmDelegacje, "Polecenie wyjazdu służbowego": business-trip orders with their dictionaries of
// persons, routes, purposes and means of transport; the orders of the shown person are listed,
// deleted one at a time, and printed.
#include "lidrano/mileage/delegacje.h"
#include "platform/forms/form.h"
#include "platform/forms/grid.h"
#include "platform/forms/tabs.h"
#include <vector>

namespace lidrano::mileage {

class frmDelegacje : public forms::Form {
public:
    static frmDelegacje &Instance() { return forms::instance<frmDelegacje>(); }
    static bool IsLoadedNow();
    frmDelegacje();

    void WypelnijListy(bool first);
    void PokazDelegacje();
    void cmdOK_Click();
    void cmdUsun_Click();
    void CMDdRUKUJ_Click();
    void cmdUsunSL_Click();

    forms::ComboBox *lstNazwisko = nullptr, *lstTrasy = nullptr, *lstCel = nullptr, *lstSrodek = nullptr;
    forms::TextBox *txtStanowisko = nullptr, *txtNumer = nullptr, *datazdnia = nullptr, *txtTrasaKM = nullptr, *dataod = nullptr,
                   *datado = nullptr;
    forms::SSTab *Zakladki = nullptr;
    forms::MSFlexGrid *Grid = nullptr;
    forms::CommandButton *cmdOK = nullptr, *cmdUsun = nullptr, *CMDdRUKUJ = nullptr, *cmdZamknij = nullptr, *cmdUsunSL = nullptr;

    QString NumerPolecenia;
    bool ZmienionaOsoba = false;

protected:
    void Form_Load() override;

private:
    void odswiezPrzeglad();
    void pickPerson();
    void pickRoute();
    void print(const QString &number);
    std::vector<Osoba> persons_;
    std::vector<DelTrasa> routes_;
    std::vector<Delegacja> orders_;   // the grid's rows, in order
};

} // namespace lidrano::mileage
