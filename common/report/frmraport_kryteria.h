#pragma once
// frmraport_kryteria ("Raport kryteria"): the criteria of an on-screen report, a child window
// of the main window between the report menu and the report window. The menu shows it and calls
// InitRaport with the report number; the user chooses the period and the kind of turnover on
// its tabs; OK hides it (its choices stay for the next report) and opens the report window on
// the criteria it holds (Kryteria()). Anuluj, Koniec and the close box unload it.
#include "common/report/criteria.h"
#include "platform/forms/form.h"
#include "platform/forms/tabs.h"
#include <cstdint>

namespace common::report {

class frmraport_kryteria : public forms::Form {
public:
    static frmraport_kryteria &Instance() { return forms::instance<frmraport_kryteria>(); }
    static bool IsLoadedNow() { return forms::instanceLoaded<frmraport_kryteria>(); }
    frmraport_kryteria();

    // Sets the window up for a report number: all tabs enabled, the first option of each group
    // chosen ("Wszystkie", "Wszyscy", "Rok") and every period input enabled; reports 0-3 and
    // 10-19 bring the first tab to the front. Year, month, dates and turnover stay as they were.
    void InitRaport(int Ktory);
    // What the controls hold now; the turnover list's last entry ("Wszystkie") is no filter.
    ReportCriteria Kryteria() const;
    std::int16_t Raport() const { return raport_; }

    // OK: with "Dzień" both boxes must hold dates (else the warning, and the window stays);
    // hides the window and opens the report.
    void cmdOk_Click();
    void optdaty_Click(int index);

    forms::PictureBox *SSPanel2 = nullptr;
    forms::CommandButton *cmdOk = nullptr, *cmdAnuluj = nullptr, *cmdPOmoc = nullptr, *cmdKoniec = nullptr;
    forms::SSTab *kryteria = nullptr;
    forms::Frame *Frame3 = nullptr, *Frame4 = nullptr, *okres = nullptr, *Frame5 = nullptr;
    forms::ControlArray<forms::OptionButton> opttowary, optkontrahenci, optdaty;
    forms::ComboBox *lstrok = nullptr, *lstmiesiac = nullptr, *lstobroty = nullptr;
    forms::TextBox *txtdata_od = nullptr, *txtdata_do = nullptr;

protected:
    void Form_Load() override;

private:
    bool dateBoxesValid();
    std::int16_t raport_ = 0;
};

} // namespace common::report
