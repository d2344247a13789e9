#pragma once
// frmAmorPrzeg ("Amortyzacja - przeglądanie"): the fixed assets with their write-offs of the
// working year, filtered by kind of turnover and "Tylko amortyzowane", with the sums of the chosen
// month and of the year; from it an asset is changed on its card, deleted, liquidated, revalued
// or its OT printed, and a month's depreciation posted to the ledger (ksiegowanie.h). The rows
// listed are the rows posted.
#include "lidrano/assets/przeglad.h"
#include "platform/forms/form.h"
#include "platform/forms/grid.h"
#include <memory>
#include <vector>

namespace lidrano {

class frmAmorPrzeg : public forms::Form {
public:
    static frmAmorPrzeg &Instance() { return forms::instance<frmAmorPrzeg>(); }
    static bool IsLoadedNow();
    frmAmorPrzeg();

    // The grid's columns for the book (0) or tax (1) view.
    void InitTabela(int ktora);
    // Reads the assets of the filters again and fills the grid.
    void WczytajSrodki();
    void cmdzmien_Click();
    void cmdusun_Click();
    void cmdKasacja_Click();
    void cmdPrzeszacowanie_Click();
    void cmddrukuj_OT_Click();
    void cmdKsieguj_Click();
    void cmdZapisz_Click();

    assets::Filtr Filter() const;
    const std::vector<assets::WierszPrzegladu> &Rows() const { return *rows_; }
    vb::Currency PostingAmount() const { return postingAmount_; }

    forms::ComboBox *lsttyp = nullptr, *lstmiesiac = nullptr, *lstobroty = nullptr;
    forms::CheckBox *chkStatus = nullptr;
    forms::CommandButton *cmdOdswiez = nullptr;
    forms::MSFlexGrid *Tabela = nullptr;
    forms::Label *lblSumy = nullptr;
    forms::PictureBox *Picture1 = nullptr;
    forms::CommandButton *cmdzmien = nullptr, *cmdusun = nullptr, *cmdKasacja = nullptr, *cmdPrzeszacowanie = nullptr,
                         *cmddrukuj_OT = nullptr, *cmdKsieguj = nullptr, *cmdpomoc = nullptr, *cmdkoniec = nullptr;
    forms::Frame *Ksiegowanie = nullptr;
    forms::TextBox *txtdata = nullptr, *txtnumer = nullptr, *txtopis = nullptr, *txtuwagi = nullptr;
    forms::CommandButton *cmdZapisz = nullptr, *cmdanuluj = nullptr;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Resize() override;

private:
    // The selected asset's row, or null when the grid's current row is no data row.
    const assets::WierszPrzegladu *selected() const;
    void showSums();
    void printOrTell(const QString &key, const QString &nrEwid);
    // The rows listed; the grid's row source shares them.
    std::shared_ptr<const std::vector<assets::WierszPrzegladu>> rows_ = std::make_shared<const std::vector<assets::WierszPrzegladu>>();
    vb::Currency postingAmount_;
    bool ready_ = false;
    bool loading_ = false;   // the load sets the lists up: their clicks read nothing
};

} // namespace lidrano
