#pragma once
// frmEwidPrzegladanie ("Ewidencja - przeglądanie"): the rows of one VAT register of the working
// year by kind (purchases, sales, their corrections, unsettled documents), month, kind of
// turnover and, for purchases, the equipment and civil-law marks. From it a row is corrected
// in its entry window, removed with its posting, its payment completed, and the month's
// register or excise register printed.
//
// The grid (Tabela) is bound to a keyset source (common/keysetsource.h): it holds its heading
// row, and the rows are read as the view reaches them. Each grid row carries the register
// row's ID (RowData); the commands act on that ID.
#include "common/keysetsource.h"
#include "lidrano/registers/registerbrowse.h"
#include "platform/forms/form.h"
#include "platform/forms/grid.h"
#include <map>
#include <memory>
#include <optional>

namespace lidrano {

class frmEwidPrzegladanie : public forms::Form {
public:
    static frmEwidPrzegladanie &Instance() { return forms::instance<frmEwidPrzegladanie>(); }
    static bool IsLoadedNow();
    frmEwidPrzegladanie();

    // Sets up the grid for the register of the kind `Ktora` (a position of lsttyp): the
    // heading row (fixed), the widths and alignments of the working year's columns.
    void InitTabela(int Ktora);
    // Runs the query of the filters and binds the grid to its rows.
    void WczytajEwidencje();
    // As a change of month does: the print button's state and the query.
    void Refresh();
    // After another company opened: its kinds of turnover, its year's columns, its rows.
    void ReloadForCompany();

    void cmdzmien_Click();
    void cmdusun_Click();
    void cmdUzupPlatn_Click();
    void cmddrukuj_Click();
    void cmdDrukujAkcyze_Click();

    // The filters as the controls hold them.
    RegisterBrowseFilter Filter() const;
    VatRegister ListedRegister() const;
    // The source the grid reads (null before the first query).
    common::KeysetGridSource *Source() const { return source_.get(); }

    forms::Label *Label1 = nullptr, *Label2 = nullptr;
    forms::ComboBox *lstmiesiac = nullptr, *lsttyp = nullptr, *lstobroty = nullptr;
    forms::CheckBox *chkWyposazenie = nullptr, *chkCzynnosc = nullptr;
    forms::MSFlexGrid *Tabela = nullptr;
    forms::PictureBox *Picture1 = nullptr;
    forms::CommandButton *cmdzmien = nullptr, *cmdusun = nullptr, *cmdUzupPlatn = nullptr, *cmddrukuj = nullptr,
                         *cmdDrukujAkcyze = nullptr, *cmdpomoc = nullptr, *cmdkoniec = nullptr;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Resize() override;
    void Form_Unload(int &cancel) override;

private:
    // The ID of the register row of the grid's current row; nothing for the heading row.
    std::optional<std::int32_t> selectedId() const;
    QString listedTable() const;
    void fillTurnoverKinds();
    void tell(const QString &text) const;

    const std::vector<RegisterGridColumn> *layout_ = nullptr;
    std::shared_ptr<common::KeysetGridSource> source_;
    bool ListsReady = false;    // the lists are filled: their clicks run the query
    bool activated_ = false;
    QString toldTable_;         // the table whose lack the user was told of last
    // The columns of each table listed since the window loaded (or the company opened).
    std::map<QString, std::optional<QStringList>> tableColumns_;
};

} // namespace lidrano
