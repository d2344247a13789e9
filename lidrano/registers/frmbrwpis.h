#pragma once
// frmbrwpis ("Sprzedaż bezrachunkowa"): the non-invoice sales of the working year by month and
// kind of turnover; a sale is entered, changed or removed here with its register and ledger rows
// (brsale.h). The grid keeps each row's ID, so that a change or a delete takes that row even when
// numbers repeat.
#include "platform/forms/form.h"
#include "platform/forms/grid.h"

namespace lidrano {

class frmbrwpis : public forms::Form {
public:
    static frmbrwpis &Instance() { return forms::instance<frmbrwpis>(); }
    static bool IsLoadedNow();
    frmbrwpis();

    void cmdnowy_Click();
    void InitLista();
    // The sales of the chosen month and group, and the month's total over every group.
    void OdswiezListeBR();
    void cmdzmien_Click();
    void cmdusun_Click();
    void cmdok_Click();
    // Entry mode (a new sale or a change open) or browse mode.
    bool Entering() const { return entering_; }

    forms::MSFlexGrid *Tabela = nullptr;
    forms::ComboBox *lstmiesiac = nullptr, *lstobroty = nullptr;
    forms::Frame *Wpis = nullptr;
    forms::Label *lbllp = nullptr, *LblSuma = nullptr;
    forms::TextBox *Data = nullptr, *TxtNrDowodu = nullptr, *txtKwota = nullptr;
    forms::CommandButton *cmdnowy = nullptr, *cmdzmien = nullptr, *cmdusun = nullptr, *cmdok = nullptr, *cmdanuluj = nullptr,
                         *cmdpomoc = nullptr, *cmdkoniec = nullptr;

protected:
    void Form_Load() override;

private:
    void wyczysc();
    void setEntering(bool on);
    std::int32_t selectedId() const;

    std::int32_t editId_ = 0;   // the sale being changed, 0 for a new one
    bool entering_ = false;
    bool loading_ = false;
};

} // namespace lidrano
