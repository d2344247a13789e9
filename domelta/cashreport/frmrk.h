#pragma once
// frmRK ("Raport kasowy"): a cash report of one register and period. The window proposes the
// next report, lists its documents with the totals and balances (report.h computes them) and
// on "Wystaw" stores it and prints it with the key "rk". The browse window opens a stored
// report in it to change (1) or to view (2); a new window enters new reports (0).
#include "domelta/cashreport/report.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "platform/forms/grid.h"
#include "platform/forms/tabs.h"

namespace domelta {

class frmRK : public forms::Form {
public:
    static frmRK &Instance() { return forms::instance<frmRK>(); }
    frmRK();

    void Odswiez();
    void PokazDok(std::int32_t NR);
    void Tryb(int Jaki);
    int Mode() const { return mode_; }
    std::int32_t ReportId() const { return id_; }

    // "Wystaw": true when the report was stored (or, when viewing, printed).
    bool cmdok_Click();
    void lstKasy_Click();
    void lblod_dnia_LostFocus();
    void lbldo_dnia_LostFocus();
    // The report the window shows now (what ComputeReport fills the grid and totals with).
    const CashReportValue &Shown() const { return shown_; }

    forms::TextBox *txtNumer = nullptr, *lblod_dnia = nullptr, *lbldo_dnia = nullptr;
    forms::Label *lblnumer = nullptr;
    forms::ComboBox *lstKasy = nullptr;
    forms::SSTab *SSTab1 = nullptr;
    forms::MSFlexGrid *Lista = nullptr;
    forms::Label *lblobroty_p = nullptr, *lblobroty_r = nullptr, *lblstan_p = nullptr, *lblstan_r = nullptr,
                 *lblsuma_p = nullptr, *lblsuma_r = nullptr, *lblilekp = nullptr, *lblilekw = nullptr;
    forms::CommandButton *cmdok = nullptr, *cmdpomoc = nullptr, *cmdkoniec = nullptr;

protected:
    void Form_Load() override;

private:
    int kasa() const { return lstKasy->ListIndex() + 1; }
    void setupGrid();
    void propose();
    void computeReport();
    void print();
    bool readPeriod(vb::Date &od, vb::Date &to) const;

    int mode_ = 0;
    bool ready_ = false;
    std::int32_t id_ = 0;
    vb::Currency opening_;
    CashReportValue shown_;
};

} // namespace domelta
