#pragma once
// frmimport_m: the three-page wizard of the import from the invoicing and warehouse program's
// database. It picks the file and the period and shows the result; the imports themselves are
// ImportujSprzedaz and ImportujZakupy (importsprzedaz.h, importzakupy.h).
#include "lidrano/exchange/importsprzedaz.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/form.h"

namespace lidrano {

class frmimport_m : public forms::Form {
public:
    static frmimport_m &Instance() { return forms::instance<frmimport_m>(); }
    frmimport_m();

    forms::PictureBox *kartka[3] = {};
    forms::TextBox *txtPlik = nullptr, *dataod = nullptr, *datado = nullptr;
    forms::CommandButton *cmdSzukaj = nullptr, *cmdpomoc = nullptr, *cmdanuluj = nullptr, *cmdwstecz = nullptr,
                         *cmddalej = nullptr, *cmdwykonaj = nullptr;
    forms::OptionButton *opt_Co[2] = {}, *optdata[3] = {};
    forms::CheckBox *chkTylkoVat = nullptr;
    forms::ComboBox *lstrok = nullptr, *lstmiesiac = nullptr;
    forms::Label *lblimport = nullptr, *lbliledok = nullptr;
    forms::CommonDialog *cmdialog = nullptr;

    int AktualnyKrok() const { return krok_; }
    // The period of page 3; nothing when a date box holds no date.
    std::optional<OkresImportu> Okres() const;

protected:
    void Form_Load() override;
    void Form_Unload(int &cancel) override;

private:
    void Krok(int z, int doKroku);
    bool SprawdzBaze();
    void wykonaj();
    void okresy();

    int krok_ = 1;
    QString plik_;
    dao::Database baza_;
};

// The lump-sum rate the settings window shows (its list position RyczaltStawka), which the
// imports book lump-sum rows at.
QString StawkaRyczaltuUstawien();

} // namespace lidrano
