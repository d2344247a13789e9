/*
 * Builds the payroll window and runs its employee cards: browsing, adding, changing and deleting.
 * The constructor creates and wires the controls of both tabs; Form_Load then creates the tables,
 * fills the card list and prepares the sheet. Choosing a name reads that card into the text boxes,
 * and saving copies the boxes into a KartaPracownika, stores it and refills the list. trybKarty_
 * (0 browsing, 1 new, 2 changing) decides whether OK saves and under which ID, and UstawTryb
 * switches the controls to match.
 */
#include "lidrano/payroll/frmminiplace.h"
#include "common/fieldcheck.h"
#include "common/formhelpers.h"
#include "common/messages.h"
#include "common/programstate.h"
#include "common/windowsetup.h"
#include "lidrano/database/tabeleplac.h"
#include "lidrano/payroll/kadry.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/menus.h"
#include "platform/vb/error.h"
#include "platform/vb/vbfunc.h"

namespace lidrano {

namespace {

using forms::Kind;

// The last field names the container: Tab1:0 is the first page of Tab1 and fraDane the frame on
// it. An index of -1 marks a single control, 0 and up an element of a control array; txtdata 0 is
// the hiring date, txtdata 1 the leaving date. createCardControls binds by these names, so a
// renamed row needs the same change there.
const forms::ControlRow miniPlaceCardControls[] = {
    {Kind::SSTab, "Tab1", -1, "   Kadry   |   Płace   ", 60, 60, 9135, 5400},
    {Kind::ComboBox, "lstPracKadry", -1, "", 120, 480, 4000, 315, 0, "", "Tab1:0"},
    {Kind::Frame, "fraDane", -1, "Dane", 120, 900, 6900, 4380, 0, "", "Tab1:0"},
    {Kind::Label, "lblKadry", 0, "Nazwisko:", 120, 270, 1950, 255, 0, "", "fraDane"},
    {Kind::TextBox, "txtnazwisko", -1, "", 2100, 240, 3000, 285, 30, "", "fraDane"},
    {Kind::Label, "lblKadry", 1, "Imię:", 120, 600, 1950, 255, 0, "", "fraDane"},
    {Kind::TextBox, "txtimie1", -1, "", 2100, 570, 2000, 285, 20, "", "fraDane"},
    {Kind::Label, "lblKadry", 2, "Ulica:", 120, 930, 1950, 255, 0, "", "fraDane"},
    {Kind::TextBox, "txtulica", -1, "", 2100, 900, 3000, 285, 30, "", "fraDane"},
    {Kind::Label, "lblKadry", 3, "Nr domu, mieszk.:", 120, 1260, 1950, 255, 0, "", "fraDane"},
    {Kind::TextBox, "txtnrdomu", -1, "", 2100, 1230, 900, 285, 10, "", "fraDane"},
    {Kind::Label, "lblKadry", 4, "/", 3060, 1260, 150, 255, 0, "", "fraDane"},
    {Kind::TextBox, "txtnrmieszkania", -1, "", 3240, 1230, 900, 285, 10, "", "fraDane"},
    {Kind::Label, "lblKadry", 5, "Miasto:", 120, 1590, 1950, 255, 0, "", "fraDane"},
    {Kind::TextBox, "txtmiasto", -1, "", 2100, 1560, 3000, 285, 30, "", "fraDane"},
    {Kind::Label, "lblKadry", 6, "Kod:", 120, 1920, 1950, 255, 0, "", "fraDane"},
    {Kind::TextBox, "txtkod", -1, "", 2100, 1890, 900, 285, 6, "kodpoczt", "fraDane"},
    {Kind::Label, "lblKadry", 7, "PESEL:", 120, 2250, 1950, 255, 0, "", "fraDane"},
    {Kind::TextBox, "txtpesel", -1, "", 2100, 2220, 1500, 285, 11, "pesel", "fraDane"},
    {Kind::Label, "lblKadry", 8, "NIP:", 120, 2580, 1950, 255, 0, "", "fraDane"},
    {Kind::TextBox, "txtnip", -1, "", 2100, 2550, 1500, 285, 13, "nip", "fraDane"},
    {Kind::Label, "lblKadry", 9, "Telefon:", 120, 2910, 1950, 255, 0, "", "fraDane"},
    {Kind::TextBox, "txttelefon1", -1, "", 2100, 2880, 2000, 285, 20, "", "fraDane"},
    {Kind::Label, "lblKadry", 10, "Własne:", 120, 3240, 1950, 255, 0, "", "fraDane"},
    {Kind::TextBox, "txtwlasne", -1, "", 2100, 3210, 3000, 285, 50, "", "fraDane"},
    {Kind::Label, "lblKadry", 11, "Data przyjęcia do pracy:", 120, 3570, 1950, 255, 0, "", "fraDane"},
    {Kind::TextBox, "txtdata", 0, "", 2100, 3540, 1200, 285, 10, "data", "fraDane"},
    {Kind::Label, "lblKadry", 12, "Data zwolnienia z pracy:", 120, 3900, 1950, 255, 0, "", "fraDane"},
    {Kind::TextBox, "txtdata", 1, "", 2100, 3870, 1200, 285, 10, "data", "fraDane"},
    {Kind::CommandButton, "cmdnowy", -1, "", 7320, 480, 1500, 375, 0, "", "Tab1:0"},
    {Kind::CommandButton, "cmdzmien", -1, "", 7320, 900, 1500, 375, 0, "", "Tab1:0"},
    {Kind::CommandButton, "cmdusun", -1, "", 7320, 1320, 1500, 375, 0, "", "Tab1:0"},
    {Kind::CommandButton, "cmdok", -1, "", 7320, 1980, 1500, 375, 0, "", "Tab1:0"},
    {Kind::CommandButton, "cmdanuluj", -1, "", 7320, 2400, 1500, 375, 0, "", "Tab1:0"},
    {Kind::CommandButton, "cmdkoniec", -1, "", 7320, 4860, 1500, 375, 0, "", "Tab1:0"},
};

// The focus where the user works next; a control that cannot take it now (its tab not shown)
// simply does not get it.
void miniPlaceFocus(forms::Control &c)
{
    // SetFocus raises a VbError when the control cannot take the focus; swallowing it lets the
    // mode change that asked for it finish.
    try {
        c.SetFocus();
    } catch (const vb::VbError &) {
    }
}

// An empty or blank box gives Null, which ZapiszKarte reads as no date. Other text goes through
// CDate, whose conversion error is left to the caller's try block.
vb::Variant miniPlaceDateOf(const forms::TextBox &box)
{
    const QString t = box.Text().trimmed();
    return t.isEmpty() ? vb::Variant(vb::Null) : vb::Variant(vb::CDate(vb::Variant(t)));
}

} // namespace

bool frmMiniPlace::IsLoadedNow() { return forms::instanceLoaded<frmMiniPlace>(); }

frmMiniPlace::frmMiniPlace() : Form(QStringLiteral("frmMiniPlace"))
{
    SetMDIChild(true);
    SetCaption(QStringLiteral("Mini płace"));
    // The card controls come first because they include Tab1, the container of the sheet controls.
    // Wiring follows both, since it dereferences the pointers that bind has filled in.
    createCardControls();
    createSheetControls();
    wireCards();
    wireSheet();
}

void frmMiniPlace::createCardControls()
{
    createControls(miniPlaceCardControls, int(std::size(miniPlaceCardControls)));
    bind(Tab1, QStringLiteral("Tab1"));
    bind(lstPracKadry, QStringLiteral("lstPracKadry"));
    bind(fraDane, QStringLiteral("fraDane"));
    bind(txtnazwisko, QStringLiteral("txtnazwisko"));
    bind(txtimie1, QStringLiteral("txtimie1"));
    bind(txtulica, QStringLiteral("txtulica"));
    bind(txtnrdomu, QStringLiteral("txtnrdomu"));
    bind(txtnrmieszkania, QStringLiteral("txtnrmieszkania"));
    bind(txtmiasto, QStringLiteral("txtmiasto"));
    bind(txtkod, QStringLiteral("txtkod"));
    bind(txtpesel, QStringLiteral("txtpesel"));
    bind(txtnip, QStringLiteral("txtnip"));
    bind(txttelefon1, QStringLiteral("txttelefon1"));
    bind(txtwlasne, QStringLiteral("txtwlasne"));
    bind(txtdata, QStringLiteral("txtdata"));
    bind(cmdnowy, QStringLiteral("cmdnowy"));
    bind(cmdzmien, QStringLiteral("cmdzmien"));
    bind(cmdusun, QStringLiteral("cmdusun"));
    bind(cmdok, QStringLiteral("cmdok"));
    bind(cmdanuluj, QStringLiteral("cmdanuluj"));
    bind(cmdkoniec, QStringLiteral("cmdkoniec"));
    lstPracKadry->SetStyle(forms::vbComboDropdownList);
    // The box is not for typing, but PokazKarte still loads its text and ZapiszKarte writes it
    // back, so changing a card keeps the stored value.
    txtwlasne->SetEnabled(false);
    cmdanuluj->SetCancel(true);
}

// CzyscKarte empties exactly these boxes. A new card field has to be added here too, or the
// previous employee's text would stay in it.
std::array<forms::TextBox *, 13> frmMiniPlace::cardBoxes() const
{
    return {txtnazwisko, txtimie1, txtulica, txtnrdomu, txtnrmieszkania, txtmiasto, txtkod,
            txtpesel,    txtnip,   txttelefon1, txtwlasne, &txtdata[0], &txtdata[1]};
}

void frmMiniPlace::wireCards()
{
    lstPracKadry->onClick = [this] { showChosenCard(); };
    cmdnowy->onClick = [this] {
        UstawTryb(false);
        CzyscKarte();
        // UstawTryb(false) does not set the mode, so the handler does: 1 makes ZapiszKarte store
        // the card with ID 0, that is as a new one.
        trybKarty_ = 1;
    };
    cmdzmien->onClick = [this] { zmienKarte(); };
    cmdusun->onClick = [this] { usunKarte(); };
    cmdok->onClick = [this] {
        // A refused or failed save leaves the edit mode on with the typed text in the boxes, so
        // the user can correct it.
        if (trybKarty_ == 0 || !ZapiszKarte())
            return;
        UstawTryb(true);
    };
    cmdanuluj->onClick = [this] {
        UstawTryb(true);
        showChosenCard();
    };
    cmdkoniec->onClick = [this] { Unload(); };
    txtdata->onLostFocus = [this](int i) { common::CheckDateBox(txtdata[i]); };
}

void frmMiniPlace::Form_Load()
{
    common::SetUpWindow(*this, {.size = {9315, 5940}, .captions = common::ButtonCaptions::WithNewDelete});
    try {
        // Must precede UstawTryb and WypelnijListe: the first reads tablesReady_, the second reads
        // the stored cards.
        UtworzTabelePlac(common::CompanyDb);
        tablesReady_ = true;
    } catch (const vb::VbError &e) {
        // Without its tables the window can keep no card and store no sheet: it says why and
        // leaves those buttons off; the sheet still computes.
        tablesReady_ = false;
        common::ShowTrappedError(e);
    }
    UstawTryb(true);
    if (tablesReady_)
        WypelnijListe();
    else
        for (forms::CommandButton *b : {cmdnowy, cmdzmien, cmdusun, cmdZapisz})
            b->SetEnabled(false);
    // The sheet.
    ZdarzeniaWlaczone = false;
    // With ZdarzeniaWlaczone off, wczytajRok, PokazCeche and propertyValueChosen return at once,
    // so filling the grid and choosing the year below cannot set them working on a half-prepared
    // sheet.
    PrzygotujArkusz();
    const QString year = QString::number(vb::Year(vb::Now()));
    int found = -1;
    for (int i = 0; i < txtRok->ListCount(); ++i)
        if (txtRok->List(i) == year)
            found = i;
    // The list is created with the years 1998 to 2002. Another current year is appended and
    // becomes the last entry: 2010 would be the sixth, index 5.
    if (found < 0) {
        txtRok->AddItem(year);
        found = txtRok->ListCount() - 1;
    }
    txtRok->SetListIndex(found);
    ZdarzeniaWlaczone = true;
    // Chosen after the events are on again: propertyChosen ends in PokazCeche, which would return
    // without selecting the column's value while they are off.
    lstCechy[0].SetListIndex(0);
    lstWidoczne->SetListIndex(0);
    Tab1->SetTab(1);
    common::SetBusyCursor(-1);
}

// ---- cards

std::int32_t frmMiniPlace::chosenCardId() const
{
    const int i = lstPracKadry->ListIndex();
    return i < 0 ? 0 : std::int32_t(lstPracKadry->ItemData(i));
}

void frmMiniPlace::showChosenCard()
{
    if (const std::int32_t id = chosenCardId())
        PokazKarte(id);
    else
        CzyscKarte();
}

// Refills the list and chooses its first card. Clearing comes before the read, so a failed read
// leaves the list empty. ItemData carries the card's ID, from which chosenCardId gets it back.
void frmMiniPlace::WypelnijListe()
{
    lstPracKadry->Clear();
    std::vector<payroll::PozycjaKarty> cards;
    try {
        cards = payroll::ListaKart(common::CompanyDb);
    } catch (const vb::VbError &e) {
        common::ShowTrappedError(e);
        return;
    }
    for (const payroll::PozycjaKarty &p : cards) {
        lstPracKadry->AddItem(p.tekst);
        lstPracKadry->SetItemData(lstPracKadry->ListCount() - 1, p.id);
    }
    if (lstPracKadry->ListCount() > 0)
        lstPracKadry->SetListIndex(0);
}

void frmMiniPlace::PokazKarte(std::int32_t id)
{
    std::optional<payroll::KartaPracownika> k;
    try {
        k = payroll::WczytajKarte(common::CompanyDb, id);
    } catch (const vb::VbError &e) {
        common::ShowTrappedError(e);
    }
    // Emptying the boxes before the check means that a failed read or a missing card shows an
    // empty form, not the previous employee under the new name.
    CzyscKarte();
    if (!k)
        return;
    txtnazwisko->SetText(k->Nazwisko);
    txtimie1->SetText(k->Imie);
    txtulica->SetText(k->Ulica);
    txtnrdomu->SetText(k->NrDomu);
    txtnrmieszkania->SetText(k->NrMieszkania);
    txtmiasto->SetText(k->Miasto);
    txtkod->SetText(k->Kod);
    txtpesel->SetText(k->Pesel);
    txtnip->SetText(k->Nip);
    txttelefon1->SetText(k->Telefon);
    txtwlasne->SetText(k->Wlasne);
    txtdata[0].SetText(k->DataPrzyjecia ? common::FormatDate(*k->DataPrzyjecia) : QString());
    txtdata[1].SetText(k->DataZwolnienia ? common::FormatDate(*k->DataZwolnienia) : QString());
}

void frmMiniPlace::CzyscKarte()
{
    for (forms::TextBox *b : cardBoxes())
        b->SetText(QString());
}

// Switches between browsing and editing. The list is locked during editing because ZapiszKarte
// takes the ID of a changed card from the current choice. Browsing resets trybKarty_ to 0; callers
// that start editing set 1 or 2 themselves, after this call.
void frmMiniPlace::UstawTryb(bool browse)
{
    lstPracKadry->SetEnabled(browse);
    cmdnowy->SetEnabled(browse && tablesReady_);
    cmdzmien->SetEnabled(browse && tablesReady_);
    cmdusun->SetEnabled(browse && tablesReady_);
    fraDane->SetEnabled(!browse);
    cmdok->SetEnabled(!browse);
    cmdanuluj->SetEnabled(!browse);
    if (browse) {
        trybKarty_ = 0;
        if (IsShown() && Tab1->Tab() == 0)
            miniPlaceFocus(*lstPracKadry);
    } else if (IsShown() && Tab1->Tab() == 0) {
        miniPlaceFocus(*txtnazwisko);
    }
}

bool frmMiniPlace::ZapiszKarte()
{
    // Both checks return true when they have found something wrong.
    if (common::CheckFormFields(*this))
        return false;
    if (common::CheckRequired({txtnazwisko, txtimie1}))
        return false;
    payroll::KartaPracownika k;
    k.ID = trybKarty_ == 2 ? chosenCardId() : 0;
    k.Nazwisko = txtnazwisko->Text();
    k.Imie = txtimie1->Text();
    k.Ulica = txtulica->Text();
    k.NrDomu = txtnrdomu->Text();
    k.NrMieszkania = txtnrmieszkania->Text();
    k.Miasto = txtmiasto->Text();
    k.Kod = txtkod->Text();
    k.Pesel = txtpesel->Text();
    k.Nip = txtnip->Text();
    k.Telefon = txttelefon1->Text();
    k.Wlasne = txtwlasne->Text();
    std::int32_t id = 0;
    try {
        // The dates are converted inside the try block, so text that CDate rejects is reported
        // like a database error and nothing is stored.
        const vb::Variant przyjecie = miniPlaceDateOf(txtdata[0]);
        const vb::Variant zwolnienie = miniPlaceDateOf(txtdata[1]);
        if (!przyjecie.isNull())
            k.DataPrzyjecia = przyjecie.toDate();
        if (!zwolnienie.isNull())
            k.DataZwolnienia = zwolnienie.toDate();
        id = payroll::ZapiszKarte(common::CompanyDb, k);
    } catch (const vb::VbError &e) {
        common::ShowTrappedError(e);
        return false;
    }
    // The list shows the stored card under its (new) text, chosen.
    WypelnijListe();
    // WypelnijListe has just chosen the first card, so the stored one is looked up by the ID that
    // payroll::ZapiszKarte returned, for a new card as well.
    for (int i = 0; i < lstPracKadry->ListCount(); ++i)
        if (std::int32_t(lstPracKadry->ItemData(i)) == id)
            lstPracKadry->SetListIndex(i);
    return true;
}

void frmMiniPlace::zmienKarte()
{
    // An ID of 0 also covers a filled list with nothing chosen, as after usunKarte.
    if (lstPracKadry->ListCount() == 0 || chosenCardId() == 0) {
        forms::Beep();
        return;
    }
    PokazKarte(chosenCardId());
    UstawTryb(false);
    trybKarty_ = 2;
}

void frmMiniPlace::usunKarte()
{
    if (lstPracKadry->ListCount() == 0 || chosenCardId() == 0) {
        forms::Beep();
        return;
    }
    const int i = lstPracKadry->ListIndex();
    if (forms::MsgBox(QStringLiteral("Jesteś pewien że chcesz usunąć - ") + lstPracKadry->List(i),
                      forms::vbYesNo | forms::vbQuestion, QStringLiteral("Uwaga")) != forms::vbYes)
        return;
    try {
        payroll::UsunKarte(common::CompanyDb, chosenCardId());
    } catch (const vb::VbError &e) {
        common::ShowTrappedError(e);
        return;
    }
    // The choice is cleared explicitly and the boxes are emptied, so the entry that takes the
    // removed one's place is not taken as chosen.
    lstPracKadry->RemoveItem(i);
    lstPracKadry->SetListIndex(-1);
    CzyscKarte();
    UstawTryb(true);
}

} // namespace lidrano
