#pragma once
// FrmImportMagDos ("Import dokumentów księgowych"): lists the documents the DOS programs left
// in an exchange folder (DANE_FIK.DBF) and not yet taken, lets the user move them to a
// second list and books that list (ZaksiegujDos, dosimport.h).
//
// Each list row keeps its document value: the row text only shows it, so a number longer
// than the row's field is booked as it stands.
#include "lidrano/exchange/dosimport.h"
#include "platform/forms/form.h"
#include "platform/forms/grid.h"
#include <optional>

namespace lidrano {

class FrmImportMagDos : public forms::Form {
public:
    static FrmImportMagDos &Instance() { return forms::instance<FrmImportMagDos>(); }
    FrmImportMagDos();

    forms::Label *LabelDataDir = nullptr;
    forms::Frame *FrameFilter = nullptr;
    forms::ComboBox *ComboSystem = nullptr;
    forms::TextBox *TextDateFrom = nullptr, *TextDateTill = nullptr;
    forms::MSFlexGrid *DataGrid = nullptr, *DataGridBook = nullptr;
    forms::CommandButton *CommandOneIn = nullptr, *CommandAllIn = nullptr, *CommandOneOut = nullptr,
                         *CommandAllOut = nullptr, *CommandRemove = nullptr, *CommandFolder = nullptr,
                         *CommandBook = nullptr, *CommandQuit = nullptr;
    forms::CheckBox *ChkTylkoVAT = nullptr;
    forms::CommonDialog *CommonDialogOpenFolder = nullptr;

    // Opens the exchange folder of a DANE_FIK.DBF (nothing happens when the file is missing).
    void InitImportData(const QString &dataFileName);
    void RefreshFIKGrid();
    QString PathImport() const { return pathImport_; }
    const std::vector<DokumentDos> &Wszystkie() const { return wszystkie_; }
    const std::vector<DokumentDos> &DoKsiegowania() const { return doKsiegowania_; }

protected:
    void Form_Load() override;
    void Form_Unload(int &cancel) override;

private:
    void initSystemComboBox();
    void initDates();
    void przenies(bool doKsiegowania);
    void przeniesWszystkie(bool doKsiegowania);
    void odrzuc();
    void wybierzKatalog();
    void zaksieguj();
    void dataOpuszczona(forms::TextBox *box, vb::Date &zapamietana);
    bool listaDoKsiegowaniaNiePusta();
    void pokaz(forms::MSFlexGrid *grid, const std::vector<DokumentDos> &docs);
    void ustawFiltr();

    QString pathImport_;
    std::optional<dao::DbfFolder> folder_;
    std::vector<DokumentDos> dokumenty_;          // every document of DANE_FIK
    std::vector<DokumentDos> wszystkie_, doKsiegowania_;
    vb::Date od_, do_;
    bool wypelnia_ = false;
};

// The text of a list row: the number right-aligned in 16 characters, a blank, the amount in
// the currency format right-aligned in 24 (a longer text keeps its leftmost characters).
QString WierszDokumentuDos(const QString &nr, const vb::Currency &kwota);
// The display text of a DOS program's code ("Nieznany" for any other) and back ("" for none).
QString SystemDosNazwa(const QString &kod);
QString SystemDosKod(const QString &nazwa);

} // namespace lidrano
