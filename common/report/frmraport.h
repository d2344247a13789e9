#pragma once
// frmraport ("Raport"): the report window, a child window of the main window. It shows one
// on-screen report at a time on three tabs (the header text, the data list, the totals list)
// and prints it with the report key "raport" (drukujraport.h). The program's reports come
// from what the program installs (SetReportProgram): what the window's load prepares, the
// header and columns of a report number, and the rows of a report number for the criteria.
//
// The criteria window opens a confirmed report with frmraport::Pokaz; a further report reuses
// the open window (its load, and so the program's preparation, runs once per opening).
#include "common/report/criteria.h"
#include "common/report/drukujraport.h"
#include "common/report/reportdata.h"
#include "platform/forms/form.h"
#include "platform/forms/listview.h"
#include "platform/forms/tabs.h"
#include <cstdint>
#include <functional>

namespace common::report {

struct ReportProgram {
    std::function<void()> load;                                                    // each load of the window
    std::function<Layout(int nr, const ReportCriteria &k)> layout;                 // header and columns
    std::function<void(int nr, const ReportCriteria &k, Rows &rows)> compute;      // rows and totals
    // Why the criteria window's OK refuses the criteria of report `nr` (empty: it accepts them).
    std::function<QString(int nr, const ReportCriteria &k)> refuse;
    bool obroty = true;   // the criteria window offers the kinds of turnover (the OBROTY table)
    // "Miesiąc" is that month of the year chosen in the year list, which stays enabled with it
    // (else the month is the working tax year's and only "Rok" uses the year list).
    bool monthOfListYear = false;
};
void SetReportProgram(ReportProgram program);
const ReportProgram &CurrentReportProgram();

class frmraport : public forms::Form {
public:
    static frmraport &Instance() { return forms::instance<frmraport>(); }
    static bool IsLoadedNow() { return forms::instanceLoaded<frmraport>(); }
    frmraport();

    // Shows the window (loading it when it is not open), sets up report `nr` for the criteria,
    // fills it and brings the window to the front. A failure is shown in the error box and
    // leaves the window usable with the rows computed so far.
    static void Pokaz(int nr, const ReportCriteria &k);

    // The header text and the columns of report `Ktory` (rows of both lists removed).
    void InitRaport(int Ktory);
    // The rows of the report set up last; a number without a report leaves both lists empty.
    void FillRaport();
    void cmddrukuj_Click();
    void Zakladki_Click();

    std::int16_t NrRaportu() const { return nrRaportu_; }
    const ReportCriteria &Kryteria() const { return kryteria_; }
    // What the print-out reads: the header text as the box holds it now and both lists.
    ReportPrint DoDruku() const;

    forms::TabStrip *Zakladki = nullptr;
    forms::TextBox *txtNaglowek = nullptr;
    forms::ListView *Lista = nullptr;
    forms::ListView *lvPodsumowania = nullptr;
    forms::CommandButton *cmddrukuj = nullptr;
    forms::ComboBox *lstOrient = nullptr;

protected:
    void Form_Load() override;
    void Form_Resize() override;

private:
    void DodajWiersz(forms::ListView &list, const Line &line);
    std::int16_t nrRaportu_ = -1;
    ReportCriteria kryteria_;
};

// Registers the print body of the key "raport": the open report window's print-out.
void RegisterRaportPrint();

} // namespace common::report
