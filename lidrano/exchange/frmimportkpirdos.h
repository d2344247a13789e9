#pragma once
// frmimportKPIRDos ("Import danych z Lidrano dla DOS"): a four-page wizard that picks the DOS
// ledger's data folder and a company file and takes the DOS dictionaries over into it
// (ImportujSlownikiDos, dosslowniki.h).
#include "platform/forms/dialogs.h"
#include "platform/forms/form.h"

namespace lidrano {

class frmimportKPIRDos : public forms::Form {
public:
    static frmimportKPIRDos &Instance() { return forms::instance<frmimportKPIRDos>(); }
    frmimportKPIRDos();

    forms::PictureBox *kartka[3] = {};
    forms::Label *lblco = nullptr, *lblkatalogzrodlowy = nullptr, *lblstatus = nullptr;
    forms::CommandButton *cmdszukaj = nullptr, *cmdkoniec = nullptr, *cmdwstecz = nullptr, *cmddalej = nullptr;
    forms::CommonDialog *cmdialog = nullptr;

    int AktualnyKrok() const { return krok_; }
    QString KatalogZrodlowy() const { return katalog_; }
    QString PlikDocelowy() const { return plik_; }

protected:
    void Form_Load() override;

private:
    void UstawKrok(int z, int na);
    void szukaj();
    void ImportujSlownikiDos();

    int krok_ = 1;
    QString katalog_, plik_;
};

} // namespace lidrano
