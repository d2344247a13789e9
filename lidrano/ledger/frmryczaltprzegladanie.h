#pragma once
// frmryczaltprzegladanie ("Przeglądanie/Korekta Ryczałtu"): the lump-sum record of the working
// year by month, kind of turnover and correction mark; from it an entry is corrected in the entry
// window, removed, or the month's record printed. The grid (Tabela) is bound to a keyset source:
// it holds its heading row, and the rows are read as the view reaches them.
#include "common/keysetsource.h"
#include "lidrano/ledger/ryczaltprzegladanie.h"
#include "platform/forms/form.h"
#include "platform/forms/grid.h"
#include <memory>

namespace lidrano {

class frmryczaltprzegladanie : public forms::Form {
public:
    static frmryczaltprzegladanie &Instance() { return forms::instance<frmryczaltprzegladanie>(); }
    static bool IsLoadedNow();
    frmryczaltprzegladanie();

    // Sets up the grid for the working year: its columns, headings, widths and alignments.
    void InitTabela();
    // Runs the query of the filters again.
    void WczytajWpisyRyczaltu();
    void cmdzmien_Click();
    void cmdusun_Click();
    void cmddrukuj_Click();

    // The filters as the controls hold them.
    RyczaltBrowseFilter Filter() const;
    common::KeysetGridSource *Source() const { return source_.get(); }

    forms::Label *Label1 = nullptr;
    forms::ComboBox *lstmiesiac = nullptr, *lstobroty = nullptr;
    forms::CheckBox *ChkKorekta = nullptr;
    forms::MSFlexGrid *Tabela = nullptr;
    forms::PictureBox *Picture1 = nullptr;
    forms::CommandButton *cmdzmien = nullptr, *cmdusun = nullptr, *cmddrukuj = nullptr, *cmdpomoc = nullptr,
                         *cmdkoniec = nullptr;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Resize() override;

private:
    std::span<const RyczaltGridColumn> layout_;
    std::shared_ptr<common::KeysetGridSource> source_;
    bool activated_ = false;
    bool loading_ = false;
};

} // namespace lidrano
