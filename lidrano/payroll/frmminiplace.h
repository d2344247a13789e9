#pragma once
// frmMiniPlace ("Mini płace"): the employee cards (tab "Kadry") and the twelve-month payroll
// sheet whose cells hold column formulas (tab "Płace", inner tabs "Definicje" and "Obliczenie").
// The cards are stored in PL_Kadry (kadry.h); the sheet is computed by arkusz.h and stored per
// year in PL_Place by "Zapisz" (arkuszzapis.h). The window only maps controls to those values.
#include "lidrano/payroll/arkusz.h"
#include "platform/forms/form.h"
#include "platform/forms/grid.h"
#include "platform/forms/tabs.h"
#include <array>

namespace lidrano {

class frmMiniPlace : public forms::Form {
public:
    static frmMiniPlace &Instance() { return forms::instance<frmMiniPlace>(); }
    static bool IsLoadedNow();
    frmMiniPlace();

    // ---- cards
    void WypelnijListe();
    void PokazKarte(std::int32_t id);
    void CzyscKarte();
    void UstawTryb(bool browse);
    bool ZapiszKarte();
    int TrybKarty() const { return trybKarty_; }

    // ---- sheet
    void PrzygotujArkusz();
    void PobierzFormuly();
    void PokazFormuly();
    void PokazKolumny();
    void PokazCeche();
    // The inner tabs: 0 "Definicje", 1 "Obliczenie".
    void PrzelaczZakladki(int tab);
    const payroll::Arkusz &Arkusz() const { return arkusz_; }

    forms::SSTab *Tab1 = nullptr;
    // "Kadry"
    forms::ComboBox *lstPracKadry = nullptr;
    forms::Frame *fraDane = nullptr;
    forms::TextBox *txtnazwisko = nullptr, *txtimie1 = nullptr, *txtulica = nullptr, *txtnrdomu = nullptr,
                   *txtnrmieszkania = nullptr, *txtmiasto = nullptr, *txtkod = nullptr, *txtpesel = nullptr,
                   *txtnip = nullptr, *txttelefon1 = nullptr, *txtwlasne = nullptr;
    forms::ControlArray<forms::TextBox> txtdata;
    forms::CommandButton *cmdnowy = nullptr, *cmdzmien = nullptr, *cmdusun = nullptr, *cmdok = nullptr,
                         *cmdanuluj = nullptr, *cmdkoniec = nullptr;
    // "Płace"
    forms::ComboBox *lstPracownik = nullptr, *txtRok = nullptr;
    forms::SSTab *Zakladki = nullptr;
    forms::TextBox *txtKolNazwa = nullptr, *txtSzer = nullptr;
    forms::ComboBox *txtZawartosc = nullptr, *lstWidoczne = nullptr;
    forms::ControlArray<forms::ListBox> lstCechy;
    forms::MSFlexGrid *Grid1 = nullptr;
    forms::CommandButton *cmdPrzyklad = nullptr, *cmdOperacje = nullptr, *cmdZapisz = nullptr, *cmdDrukuj = nullptr;

protected:
    void Form_Load() override;

private:
    void createCardControls();
    void createSheetControls();
    void wireCards();
    void wireSheet();
    std::array<forms::TextBox *, 13> cardBoxes() const;
    std::int32_t chosenCardId() const;
    void showChosenCard();
    void usunKarte();
    void zmienKarte();
    // Sheet events.
    void gridEnterCell();
    void editorChanged();
    void editorEnter();
    void propertyChosen();
    void propertyValueChosen();
    void widthChanged();
    void viewChosen();
    void operation(const QString &entry);
    void pokazPrzyklad();
    void pokazObliczenie();
    void zapiszArkusz();
    void wczytajRok();
    void popup(const QString &menuName);

    payroll::Arkusz arkusz_;
    int trybKarty_ = 0;
    bool tablesReady_ = false;
    bool ZdarzeniaWlaczone = false;
    bool fillingEditor_ = false;
    int innerTab_ = 0;
    QString SchowekPole;
    std::array<QString, payroll::LiczbaKolumn + 1> SchowekWiersz;
};

} // namespace lidrano
