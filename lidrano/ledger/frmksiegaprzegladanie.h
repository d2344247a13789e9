#pragma once
// The ledger browse windows: frmksiegaprzegladanie ("Lidrano - przeglądanie") lists the working
// year's ledger by month, kind of turnover and correction mark, and from it a row is corrected
// (in the entry window, or the opening values), removed, or the month's ledger printed.
// frmczynnosciprzegladanie ("Czynności - przeglądanie") is the same window over the table
// `czynnosci`, which no part of the program creates: without it the window says so and stays
// empty; its commands act on the ledger row of the number shown.
//
// The grid (Tabela) is bound to a keyset source (common/keysetsource.h): it holds its heading
// row, and the rows are read as the view reaches them.
#include "common/keysetsource.h"
#include "lidrano/ledger/ksiegaprzegladanie.h"
#include "platform/forms/form.h"
#include "platform/forms/grid.h"
#include <memory>
#include <optional>

namespace lidrano {

class KsiegaBrowseForm : public forms::Form {
public:
    // Sets up the grid for the layout: the heading row (fixed), the widths and alignments.
    void InitTabela();
    // Runs the query of the filters again, as a change of month does.
    void Odswiez();
    void cmdzmien_Click();
    void cmdusun_Click();
    void cmddrukuj_Click();

    // The filters as the controls hold them.
    KsiegaBrowseFilter Filter() const;
    // The source the grid reads (null before the first query).
    common::KeysetGridSource *Source() const { return source_.get(); }
    std::span<const KsiegaGridColumn> Layout() const { return layout_; }

    forms::Label *Label1 = nullptr;
    forms::ComboBox *lstmiesiac = nullptr, *lstobroty = nullptr;
    forms::CheckBox *ChkKorekta = nullptr;
    forms::MSFlexGrid *Tabela = nullptr;
    forms::PictureBox *Picture1 = nullptr;
    forms::CommandButton *cmdzmien = nullptr, *cmdusun = nullptr, *cmddrukuj = nullptr, *cmdpomoc = nullptr,
                         *cmdkoniec = nullptr;

protected:
    struct Design {
        const char *name;
        const char *caption;
        const char *table;           // the table listed; null: the working year's ledger
        double width, height;        // the window's size when it opens
        bool korekty;                // "Tylko korekty" offered
        bool layoutOfYear;           // the working year's columns; else those of the years up to 2008
        double obrotyFromGrid;       // lstobroty's left edge: the grid's width + this
    };
    explicit KsiegaBrowseForm(const Design &design);

    // The ledger row that the grid's row stands for; nothing (the user told why) when none.
    virtual std::optional<std::int32_t> KsiegaIdOfRow(int row) = 0;
    QString ListedTable() const;

    void Form_Load() override;
    void Form_Activate() override;
    void Form_Resize() override;

private:
    void OdswiezTabele();
    bool tableReadable(const common::KeysetQuery &query);

    Design design_;
    std::span<const KsiegaGridColumn> layout_;
    std::shared_ptr<common::KeysetGridSource> source_;
    bool activated_ = false;
    bool loading_ = false;
    bool checked_ = false;       // the listed table was looked at since the window loaded
    bool readable_ = true;
};

class frmksiegaprzegladanie : public KsiegaBrowseForm {
public:
    static frmksiegaprzegladanie &Instance() { return forms::instance<frmksiegaprzegladanie>(); }
    static bool IsLoadedNow();
    frmksiegaprzegladanie();

protected:
    std::optional<std::int32_t> KsiegaIdOfRow(int row) override;
};

class frmczynnosciprzegladanie : public KsiegaBrowseForm {
public:
    static frmczynnosciprzegladanie &Instance() { return forms::instance<frmczynnosciprzegladanie>(); }
    static bool IsLoadedNow();
    frmczynnosciprzegladanie();

protected:
    // The ledger row of the number shown, when exactly one row bears it.
    std::optional<std::int32_t> KsiegaIdOfRow(int row) override;
};

// The kind of turnover the KPiR print of a month ("ksiega") prints: the one chosen in the
// ledger browse window; every kind (grupa -1) while that window is closed or shows "Wszystkie".
struct KsiegaPrintGrupa {
    int grupa = -1;
    QString nazwa;   // for the heading "Obroty: " + nazwa
};
KsiegaPrintGrupa KsiegaPrintGrupaFilter();

} // namespace lidrano
