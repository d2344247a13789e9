#pragma once
// frmAnaliza, "Analiza podatkowej księgi przychodów i rozchodów": the ledger entries of the
// working year selected by any combination of the ledger's columns. The "Zakres" tab holds the
// filters, the "Wynik" tab the grid of the matching entries; every change of tab runs the
// query of the filters as they stand (analiza.h) and binds the grid to its rows (a keyset
// source, read as the view reaches them). "Drukuj" prints what the grid shows, every filter
// included, straight to the destination of the print settings (analizadruk.h). The window only
// reads the ledger.
#include "common/keysetsource.h"
#include "lidrano/analysis/analiza.h"
#include "lidrano/ledger/partnerpick.h"
#include "platform/forms/form.h"
#include <memory>

namespace forms {
class SSTab;
class MSFlexGrid;
} // namespace forms

namespace lidrano {

class frmAnaliza : public forms::Form, public PartnerPickTarget {
public:
    static frmAnaliza &Instance() { return forms::instance<frmAnaliza>(); }
    static bool IsLoadedNow();

    frmAnaliza();
    ~frmAnaliza() override;

    // The grid's heading row alone, its columns' widths and alignments.
    void InitTabela();
    // "Zeruj zakres": entry numbers 1 to the last of the year, dates from 01-01-1999 to the
    // working date, every amount range 0,00 and no remarks; the rest stays, no query runs.
    void ZerujZakres();
    // Runs the query of the filters and binds the grid to its rows. False (the grid showing
    // no rows) when a filter box cannot make a condition or the database refuses; `tell`
    // shows why.
    bool BudujZapytanieAnalizy(bool tell = true);
    // "Drukuj": the query again, then its entries printed.
    void DrukujAnalize();
    // Another company was opened: the lists of that company and the filters as at opening.
    void Przeladuj();

    // The filter boxes' texts, and the filter of the last query that ran (nothing before one).
    AnalizaTeksty Teksty() const;
    const std::optional<AnalizaFilter> &OstatniFiltr() const { return filter_; }
    common::KeysetGridSource *Source() const { return source_.get(); }

    // The contractors dictionary's pick.
    QString PartnerFormName() const override { return Name(); }
    bool PartnerTargetShown() const override { return IsShown(); }
    QString PartnerBoxText() const override;
    void ReceivePartner(const QString &nazwa, std::int32_t id) override;

    forms::SSTab *Zakladki = nullptr;
    forms::ControlArray<forms::TextBox> txtLp, txtData;                // 0 from, 1 to
    forms::ControlArray<forms::TextBox> txtKwota_od, txtKwota_do;      // 7 to 16
    forms::TextBox *TxtNrDowodu = nullptr, *TxtUwagi = nullptr;
    forms::ComboBox *lstkontrahent = nullptr, *lstzdarzenie = nullptr, *lstobroty = nullptr;
    forms::ControlArray<forms::CommandButton> cmdKalendarz;
    forms::CommandButton *cmdLista = nullptr, *cmdZeruj = nullptr, *cmddrukuj = nullptr, *cmdpomoc = nullptr,
                         *cmdkoniec = nullptr;
    forms::Frame *frmKwoty = nullptr;
    forms::MSFlexGrid *Tabela = nullptr;

protected:
    void Form_Load() override;

private:
    void fillLists();
    void Zakladki_Click();
    void kwota_LostFocus(forms::ControlArray<forms::TextBox> &boxes, int index);
    void showRows(std::shared_ptr<common::KeysetGridSource> source);
    void tellRefusal(const AnalizaBlad &blad);

    std::shared_ptr<common::KeysetGridSource> source_;
    std::optional<AnalizaFilter> filter_;
    int quiet_ = 0;
    int dateBox_ = 0;   // the date box the calendar fills: the one last entered
};

// Registers the window with the main window's opener registry (okna.h), its print-out with the
// print framework, and its reload when another company opens.
void RegisterAnalysisWindow();

} // namespace lidrano
