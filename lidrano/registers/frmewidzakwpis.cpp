/*
 * Drives the purchase register window by passing a ZakupWpis between the controls and the register
 * functions. A reaction reads the controls with Wpis(), lets a register function change the copy,
 * then hands it to pokazWpis and uklad to show. What has no box of its own here (mode, kind, row
 * id, load stamp, the page flag) lives in members, and Tryb, wczytaj and ZapiszWpis bring these up
 * to date from the results they get. The quiet_ count keeps the window's own writes from setting
 * off reactions. For a correction, Tryb has to run before Pokaz or PokazId, because it empties the
 * window.
 */
#include "lidrano/registers/frmewidzakwpis.h"
#include "lidrano/shell/names.h"
#include "lidrano/books/bookssession.h"
#include "lidrano/books/companylists.h"
#include "lidrano/ledger/opiszdarzenia.h"
#include "common/dictionaries.h"
#include "common/fieldcheck.h"
#include "common/formhelpers.h"
#include "common/messages.h"
#include "common/money.h"
#include "common/print/amounts.h"
#include "common/programstate.h"
#include "common/windowsetup.h"
#include "lidrano/books/savedialog.h"
#include "lidrano/registers/registerposting.h"
#include "lidrano/registers/sprzedazstan.h"
#include "lidrano/registers/zakupcalc.h"
#include "lidrano/registers/zakupstan.h"
#include "lidrano/registers/zakupzapis.h"
#include "lidrano/shell/okna.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/tabs.h"
#include "platform/vb/vbfunc.h"

namespace lidrano {

namespace {

vb::Currency amountOf(const forms::TextBox &box)
{
    QString text = box.Text();
    return common::ParseAmount(text);
}

// The amount of a box that passed its check, cut down to whole grosze.
vb::Currency cutAmount(const forms::TextBox &box) { return common::TruncateToGrosz(amountOf(box)); }

// The selection is set even when the box cannot take the focus. Callers pass 2 to have the first
// two characters of the deduction date ready to be typed over.
void focusAndSelect(forms::TextBox &box, int length)
{
    if (box.CanTakeFocus())
        box.SetFocus();
    box.SetSelStart(0);
    box.SetSelLength(length);
}

} // namespace

// ---- The window

bool FrmEwidZakWpis::IsLoadedNow() { return forms::instanceLoaded<FrmEwidZakWpis>(); }

// The argument carries two choices: 10 or more brings up the WNT page, and the last digit is the
// kind. So 11 shows the page and then calls Tryb(1, 1).
void FrmEwidZakWpis::OtworzZMenu(int arg)
{
    // Every opening from the menu starts from a fresh window.
    if (IsLoadedNow())
        Instance().Unload();
    FrmEwidZakWpis &f = Instance();
    // Has to come before Tryb, which passes the page flag on to TrybZakupu.
    if (arg >= 10)
        f.PokazStroneWnt();
    f.Tryb(1, arg % 10);
}

FrmEwidZakWpis::FrmEwidZakWpis() : Form(QStringLiteral("FrmEwidZakWpis"))
{
    SetMDIChild(true);
    SetMaxButton(false);
    SetCaption(QStringLiteral("Ewidencja VAT - zakup"));
    // The control pointers start as null and wireEvents dereferences them, so binding comes first.
    // The lists are filled before wireEvents attaches its handlers.
    bindControls();
    fillLists();
    wireEvents();
    RegisterPartnerTarget(*this);
}

// The constructor registered this object by reference, so it must be withdrawn before it is gone,
// or a later pick could reach a destroyed window.
FrmEwidZakWpis::~FrmEwidZakWpis() { UnregisterPartnerTarget(*this); }

void FrmEwidZakWpis::Form_Load()
{
    common::SetUpWindow(*this, {.size = {12800, 8955},
                                .captions = common::ButtonCaptions::WithNewDelete,
                                .enter = common::EnterKey::MovesOn,
                                .keys = {{forms::vbKeyF10, [this] { cmdok_Click(); }, nullptr, true}}});
    cmdok->SetCaption(QStringLiteral("&OK - [F10]"));
    ctx_ = BooksContext::FromProgramState();
    {
        // Held for the whole filling: react returns at once while the count is above zero, so
        // nothing is worked out from a half-filled window.
        Quiet quiet(quiet_);
        const QString today = common::FormatDate(common::WorkDate);
        for (forms::TextBox *date : {&Data[0], &Data[1], &Data[2], txtDataDoKPiR})
            date->SetText(today);
        lidrano::FillStaliKontrahenciCombo(*lstkontrahent);
        // A list that fails to fill is reported and the load goes on, so the rate boxes and the
        // emptying below still run. A failure in the first call also leaves out the second.
        try {
            lidrano::FillRodzajCombo(*lstzdarzenie, true);
            common::FillObrotyCombo(*lstobroty, false);
        } catch (...) {
            common::ShowTrappedError();
        }
        // Works on a copy, so the shared rate keeps its percent sign; a rate text of "7%" would
        // show as "7" in both boxes.
        QString free = lidrano::Books().VatRates[4];
        free.remove(u'%');
        txtvat4->SetText(free);
        txtvat4s->SetText(free);
    }
    lstobroty->SetVisible(lidrano::Books().ObrotyFlag == 1);
    // Starts from Wpis(), that is from what the controls hold, and so follows the filling of the
    // lists and dates.
    WyczyscFormularz();
    common::SetBusyCursor(-1);
}

void FrmEwidZakWpis::Tryb(int TrybDok, int RodzajZak, const vb::Variant &)
{
    // Whatever is not the correction value counts as a new entry.
    trybDok_ = TrybDok == int(EntryMode::Correction) ? EntryMode::Correction : EntryMode::New;
    SetWindowState(forms::vbNormal);
    Show();
    Refresh();
    // Read again because the window may have been loaded earlier, under a different program state.
    ctx_ = BooksContext::FromProgramState();
    {
        Quiet quiet(quiet_);
        lidrano::FillStaliKontrahenciCombo(*lstkontrahent);
        try {
            lidrano::FillRodzajCombo(*lstzdarzenie, true);
        } catch (...) {
            common::ShowTrappedError();
        }
    }
    // TrybZakupu works on this bundle, not on the window. The kind, row id and load stamp it
    // settles are copied to the members; the rest reaches the screen through pokazPusty.
    ZakupOkno okno{trybDok_, stronaWnt_, Wpis()};
    TrybZakupu(okno, trybDok_, std::int16_t(RodzajZak), ctx_, common::WorkDate);
    rodzajZak_ = okno.wpis.rodzaj;
    idWpisu_ = okno.wpis.id;
    loaded_ = okno.wpis.loaded;
    pokazPusty(okno.wpis, true);
}

// The result of wczytaj is dropped and an error ends here in a message, so the caller learns
// nothing from the 0. PokazId is the variant that reports a missing row and lets errors through.
int FrmEwidZakWpis::Pokaz(std::int32_t Lp)
{
    try {
        wczytaj([Lp](const ZakupWpis &base, const BooksContext &ctx, const LedgerPoster &ledger) {
            return PokazZakup(Lp, base, ctx, ledger);
        });
    } catch (...) {
        common::ShowTrappedError();
    }
    return 0;
}

bool FrmEwidZakWpis::PokazId(std::int32_t id)
{
    return wczytaj([id](const ZakupWpis &base, const BooksContext &ctx, const LedgerPoster &ledger) {
        return PokazZakupId(id, base, ctx, ledger);
    });
}

bool FrmEwidZakWpis::wczytaj(const std::function<std::optional<ZakupWpis>(const ZakupWpis &, const BooksContext &,
                                                                         const LedgerPoster &)> &read)
{
    // The context and the ledger poster are made anew for each load, and `read` gets the window's
    // current purchase as its base.
    ctx_ = BooksContext::FromProgramState();
    const std::unique_ptr<LedgerPoster> ledger = MakeRegisterLedgerPoster(ctx_);
    const std::optional<ZakupWpis> w = read(Wpis(), ctx_, *ledger);
    if (!w)
        return false;
    // Reached only when a row was found; otherwise the members and controls keep what they had.
    // The mode is not touched here, so the caller must have set it through Tryb.
    rodzajZak_ = w->rodzaj;
    idWpisu_ = w->id;
    loaded_ = w->loaded;
    // With no earlier state to compare against, every control is written, the dates included.
    pokazWpis(*w, nullptr, true);
    uklad(*w);
    // Comes after the filling, so that the loaded values do not count as unsaved typing.
    unsaved_.MarkClean();
    return true;
}

void FrmEwidZakWpis::PokazStroneWnt()
{
    // The flag is what goes into ZakupOkno for the register functions; making the frame visible
    // would not tell them.
    stronaWnt_ = true;
    FrmWNT->SetVisible(true);
}

void FrmEwidZakWpis::WyczyscFormularz()
{
    ZakupWpis w = Wpis();
    WyczyscZakup(w, common::WorkDate);
    // Without dates: the deduction and issue dates stay as they stand in the boxes.
    pokazPusty(w, false);
}

// ---- Keys

// ---- Reactions

template <class F>
void FrmEwidZakWpis::react(F &&reaction)
{
    // Filling a control can raise the same events as the user does, and without this check the
    // window's writes would start further reactions.
    if (quiet_ > 0)
        return;
    // Two copies are kept so that pokazWpis can compare them and write only what the reaction
    // changed, leaving the other boxes' text alone.
    const ZakupWpis before = Wpis();
    ZakupWpis w = before;
    reaction(w);
    pokazWpis(w, &before);
    uklad(w);
}

void FrmEwidZakWpis::wireEvents()
{
    // Goes by the indexes that exist, since an array may have gaps: TxtKwota runs 0-13 and then
    // 25-33.
    for (const auto *amounts : {&TxtKwota, &TxtKwotaS, &txtAkcyza})
        for (int i : amounts->Indexes())
            common::FilterBoxKeys((*amounts)[i], common::KeysAmount);
    for (int i : Data.Indexes())
        common::FilterBoxKeys(Data[i], common::KeysDate);

    // The handler keeps a reference to the box, so it suits single boxes that live as long as the
    // window. The control arrays get handlers of their own because their events bring an index.
    const auto selectAll = [](forms::TextBox &box) { return [&box] { common::SelectAllText(box); }; };
    TxtKwota->onGotFocus = [this](int i) { common::SelectAllText(TxtKwota[i]); };
    TxtKwotaS->onGotFocus = [this](int i) { common::SelectAllText(TxtKwotaS[i]); };
    txtAkcyza->onGotFocus = [this](int i) { common::SelectAllText(txtAkcyza[i]); };
    txtrachunekrazem->onGotFocus = selectAll(*txtrachunekrazem);
    txtvat4->onGotFocus = selectAll(*txtvat4);
    txtvat4s->onGotFocus = selectAll(*txtvat4s);

    TxtKwota->onLostFocus = [this](int i) { TxtKwota_LostFocus(i); };
    TxtKwotaS->onLostFocus = [this](int i) { TxtKwotaS_LostFocus(i); };
    txtAkcyza->onLostFocus = [this](int i) { txtAkcyza_LostFocus(i); };
    txtrachunekrazem->onLostFocus = [this] { txtrachunekrazem_LostFocus(); };
    txtVat_Odliczony->onLostFocus = [this] { txtVat_LostFocus(*txtVat_Odliczony); };
    txtVat_Nieodliczony->onLostFocus = [this] { txtVat_LostFocus(*txtVat_Nieodliczony); };
    txtZaplaconaKwota->onLostFocus = [this] { txtZaplaconaKwota_LostFocus(); };
    txtCCPstawka->onLostFocus = [this] { txtCCPstawka_LostFocus(); };

    Data->onClick = [this](int i) {
        Data[i].SetSelStart(0);
        Data[i].SetSelLength(2);
    };
    Data->onLostFocus = [this](int i) { Data_LostFocus(i); };
    cmdKalendarz->onClick = [this](int i) { common::PickDateFromCalendar(Data[i], 1); };

    // Every change of the partner's name forgets the partner picked: the save looks the name up.
    lstkontrahent->onChange = [this] { lstkontrahent->SetTag(QStringLiteral("0")); };
    lstkontrahent->onClick = [this] { lstkontrahent->SetTag(QStringLiteral("0")); };
    WarnTooLongDescription(*lstzdarzenie, OpisZaDlugi);

    // The special purchases and the views.
    ComboRodzaj->onClick = [this] { react([](ZakupWpis &w) { PoRodzajuZakupu(w); }); };
    // Takes the basic rate from ctx_ at the moment of the click, so a context refreshed since the
    // wiring is the one used.
    CHKOo->onClick = [this] { react([this](ZakupWpis &w) { PoOdwrotnymObciazeniu(w, ctx_.basicRate); }); };
    ChkZlom->onClick = [this] {
        // react would stop by itself, but the focus move below would still happen while the window
        // is being filled.
        if (quiet_ > 0)
            return;
        react([](ZakupWpis &w) { PoZlomie(w); });
        if (ChkZlom->Value() == forms::vbChecked && TxtKwota[5].CanTakeFocus())
            TxtKwota[5].SetFocus();
    };
    lstopis->onClick = [this] { react([](ZakupWpis &w) { PoOpisieZakupu(w); }); };
    // These controls need no calculation. The empty reaction is there for the rest of react, which
    // rereads the controls and lets uklad rearrange the view.
    for (forms::Control *c : std::initializer_list<forms::Control *>{lstprzeznaczenie, chkInneStawki, chkKierunek,
                                                                     chkCzyPaliwa, ChkWpisDoKsiegi})
        c->onClick = [this] { react([](ZakupWpis &) {}); };
    CmdDalej->onClick = [this] { CmdDalej_Click(); };
    cmdCzynnoscZapisz->onClick = [this] { cmdCzynnoscZapisz_Click(); };
    // Hides the panel and nothing more: the entry stays, and with chkCzynnosc still ticked the
    // next OK opens the panel again.
    cmdCCPanuluj->onClick = [this] { frmCzynnosc->SetVisible(false); };

    // The buttons.
    cmdok->onClick = [this] { cmdok_Click(); };
    cmdanuluj->onClick = [this] {
        WyczyscFormularz();
        focusAndSelect(Data[0], 2);
    };
    // Closing goes through the unsaved-entry guard, which was built with cmdok_Click as its
    // action.
    cmdkoniec->onClick = [this] { unsaved_.Close(); };
    cmdpomoc->onClick = [this] { common::ShowHelpTopic(this, QStringLiteral("ewidencjavat")); };
    cmdLista->onClick = [this] {
        // Names this window as the one waiting before the dictionary opens; the pick comes back
        // through ReceivePartner.
        AskPartnerFor(*this);
        OpenWindow(window::frmKontrahenci, QStringLiteral("Kontrahenci"), 0, Name());
    };
}

void FrmEwidZakWpis::TxtKwota_LostFocus(int Index)
{
    forms::TextBox &box = TxtKwota[Index];
    if (quiet_ > 0 || !common::CheckAmountBox(box))
        return;
    common::ComputeOrRefuse(box, [&] {
        // The cut amount must be in the box before react runs, because react reads the controls:
        // 12.349 typed is calculated as 12.34.
        box.SetText(common::print::FormatKwota(cutAmount(box)));
        react([&](ZakupWpis &w) { PrzeliczZakup(w, Index, ctx_.vatRates, ctx_.basicRate); });
    });
}

void FrmEwidZakWpis::TxtKwotaS_LostFocus(int Index)
{
    forms::TextBox &box = TxtKwotaS[Index];
    if (quiet_ > 0 || !common::CheckAmountBox(box))
        return;
    common::ComputeOrRefuse(box, [&] {
        box.SetText(common::FormatCurrency(vb::Variant(cutAmount(box))));
        react([&](ZakupWpis &w) { RozdzielRachunek(w, Index); });
    });
}

void FrmEwidZakWpis::txtrachunekrazem_LostFocus()
{
    if (quiet_ > 0 || !common::CheckAmountBox(*txtrachunekrazem))
        return;
    common::ComputeOrRefuse(*txtrachunekrazem, [&] {
        txtrachunekrazem->SetText(common::FormatCurrency(vb::Variant(cutAmount(*txtrachunekrazem))));
        // Both steps work on the same copy in this order, so the sums are taken after the bill's
        // total was accepted and the controls are written once.
        react([](ZakupWpis &w) {
            PrzyjmijRachunek(w);
            PrzeliczSumyZakupu(w);
        });
    });
}

// Formats its own box without calling react, so a VAT typed by hand changes no other amount.
void FrmEwidZakWpis::txtVat_LostFocus(forms::TextBox &box)
{
    // Rounded by the amount format, not cut: the VAT is what the document states.
    if (quiet_ == 0 && common::CheckAmountBox(box))
        box.SetText(common::print::FormatKwota(amountOf(box)));
}

void FrmEwidZakWpis::txtZaplaconaKwota_LostFocus()
{
    if (quiet_ > 0 || !common::CheckAmountBox(*txtZaplaconaKwota))
        return;
    txtZaplaconaKwota->SetText(common::print::FormatKwota(amountOf(*txtZaplaconaKwota)));
    // The amount paid changes what is left to pay, and no amount of the grid.
    common::ComputeOrRefuse(*txtZaplaconaKwota, [&] { react([](ZakupWpis &w) { PrzeliczSumyZakupu(w); }); });
}

void FrmEwidZakWpis::txtAkcyza_LostFocus(int Index)
{
    if (quiet_ > 0)
        return;
    // The base and the tax of both frames must hold amounts for the excise to be worked out.
    for (int k : {0, 2})
        if (!common::CheckAmountBox(txtAkcyza[k]))
            return;
    if (Index != 1 && Index != 4)
        txtAkcyza[Index].SetText(common::print::FormatKwota(cutAmount(txtAkcyza[Index])));
    // The rate follows the base, so its text is selected ready for typing.
    if (Index == 0)
        common::SelectAllText(txtAkcyza[1]);
    for (int k : {3, 5})
        if (!common::CheckAmountBox(txtAkcyza[k]))
            return;
    if (Index == 3)
        common::SelectAllText(txtAkcyza[4]);
    // Boxes 0-2 have their rate in 1 and boxes 3-5 in 4, so leaving box 2 looks at 1 and leaving
    // box 5 looks at 4.
    const int rateBox = Index <= 2 ? 1 : 4;
    // Asked of the text itself, because Wpis() turns an empty amount into 0 and would hide the
    // difference between no rate and a rate of zero. Spaces alone count as empty.
    const bool rateEmpty = vb::Trim(txtAkcyza[rateBox].Text()).isEmpty();
    bool noRate = false;
    // react returns nothing, so the answer is carried out through noRate. The message waits until
    // the controls are written, and is skipped when the calculation did not succeed.
    if (!common::ComputeOrRefuse(txtAkcyza[Index], [&] { react([&](ZakupWpis &w) { noRate = PrzeliczAkcyzeZakupu(w, Index, rateEmpty); }); }))
        return;
    if (noRate) {
        forms::MsgBox(QStringLiteral("Brak stawki akcyzy"), forms::vbOKOnly, QStringLiteral("Akcyza"));
        common::SelectAllText(txtAkcyza[rateBox]);
    }
}

void FrmEwidZakWpis::Data_LostFocus(int Index)
{
    if (quiet_ > 0 || !common::CheckDateBox(Data[Index]))
        return;
    if (Index == 0 && trybDok_ == EntryMode::New) {
        // A new entry takes the deduction date, as typed, as its issue and ledger date. Taken from
        // the date the emptying kept, these are the window's own proposals, nothing typed.
        const bool untouched = !unsaved_.Dirty();
        // The guard was asked before these writes, since afterwards it could no longer tell the
        // user's typing from the window's own.
        Quiet quiet(quiet_);
        Data[1].SetText(Data[0].Text());
        txtDataDoKPiR->SetText(Data[0].Text());
        if (untouched)
            unsaved_.MarkClean();
    }
    // The day decides how much is selected: 1 character for the 7th, 2 for the 15th, and 2 as well
    // when no deduction date can be read.
    const std::optional<vb::Date> deduction = Wpis().dataOdliczenia;
    Data[1].SetSelStart(0);
    Data[1].SetSelLength(deduction && vb::Day(*deduction) < 10 ? 1 : 2);
}

void FrmEwidZakWpis::txtCCPstawka_LostFocus()
{
    react([](ZakupWpis &w) { PrzeliczCzynnosc(w); });
}

void FrmEwidZakWpis::CmdDalej_Click()
{
    // Follows the same steps as react, written out because DalejWnt also needs the mode and the
    // page flag, and may change the flag.
    const ZakupWpis before = Wpis();
    ZakupOkno okno{trybDok_, stronaWnt_, before};
    DalejWnt(okno, common::GetSelectedOption(OptWNT));
    stronaWnt_ = okno.stronaWnt;
    pokazWpis(okno.wpis, &before);
    uklad(okno.wpis);
}

// ---- OK, the civil-law panel and the save

void FrmEwidZakWpis::cmdok_Click()
{
    // The catch below ends an error with a message, so the cursor is set back after a failure too.
    common::SetBusyCursor(0);
    try {
        if (chkCzynnosc->Value() == forms::vbChecked) {
            // The civil-law panel first; its "Zapisz" saves.
            react([](ZakupWpis &w) { OtworzCzynnosc(w); });
            // Shown after the reaction has filled the panel from the purchase.
            frmCzynnosc->SetVisible(true);
            if (txtCCPnumer->CanTakeFocus())
                txtCCPnumer->SetFocus();
        } else if (ZapiszWpis()) {
            // The focus goes back to the first date only after a save; a refused one leaves it
            // where focusField may have put it.
            focusAndSelect(Data[0], 2);
        }
    } catch (...) {
        common::ShowTrappedError();
    }
    common::SetBusyCursor(-1);
}

void FrmEwidZakWpis::cmdCzynnoscZapisz_Click()
{
    common::SetBusyCursor(0);
    try {
        if (ZapiszWpis())
            focusAndSelect(Data[0], 2);
    } catch (...) {
        common::ShowTrappedError();
    }
    // The panel goes away whether or not the save succeeded; after a refused save the entry is
    // still in the window.
    frmCzynnosc->SetVisible(false);
    common::SetBusyCursor(-1);
}

bool FrmEwidZakWpis::ZapiszWpis()
{
    // True from the check means a field was found wrong, so the save stops before the context or
    // the ledger is touched.
    if (common::CheckFormFields(*this))
        return false;
    ctx_ = BooksContext::FromProgramState();
    ZakupWpis w = Wpis();
    const std::unique_ptr<LedgerPoster> ledger = MakeRegisterLedgerPoster(ctx_);
    // The dialog points at a field through focusField. Its callback holds this window, which is
    // fine for an object that ends with this call.
    StandardSaveDialog dialog(Name(), [this](EntryField f) { focusField(f); });
    const SaveOutcome out = ZapiszZakup(w, trybDok_, ctx_, *ledger, dialog);
    {
        // This block runs for a refused save as well, since the save may already have found the
        // partner or set the next number in ctx_.
        Quiet quiet(quiet_);
        // The partner found stays, so that a save tried again does not search again.
        if (w.kontrahentId != 0)
            lstkontrahent->SetTag(QString::number(w.kontrahentId));
        // A first number given for the register shows at once.
        if (trybDok_ == EntryMode::New)
            lbllp->SetCaption(QString::number(NextOf(ctx_.ewidZakNextLp)));
    }
    if (!out.saved())
        return false;
    {
        Quiet quiet(quiet_);
        lidrano::FillStaliKontrahenciCombo(*lstkontrahent);
    }
    // Built from the controls again, not from the saved w. PoZapisieZakupu may change the mode, so
    // that is taken back along with the row id and load stamp.
    ZakupOkno okno{trybDok_, stronaWnt_, Wpis()};
    PoZapisieZakupu(okno, ctx_, common::WorkDate);
    trybDok_ = okno.tryb;
    idWpisu_ = okno.wpis.id;
    loaded_ = okno.wpis.loaded;
    // The deduction and issue dates stay in their boxes for the next document.
    pokazPusty(okno.wpis, false);
    return true;
}

void FrmEwidZakWpis::focusField(EntryField field)
{
    // Stays null for a field not listed below, and the focus then does not move.
    forms::Control *box = nullptr;
    switch (field) {
    case EntryField::NrDowodu: box = TxtNrDowodu; break;
    case EntryField::Data: box = &Data[0]; break;
    case EntryField::Kontrahent: box = lstkontrahent; break;
    case EntryField::Opis: box = lstzdarzenie; break;
    case EntryField::DataWKsiedze: box = txtDataDoKPiR; break;
    }
    if (box && box->CanTakeFocus())
        box->SetFocus();
}

// ---- The contractors dictionary's pick

QString FrmEwidZakWpis::PartnerBoxText() const { return lstkontrahent->Text(); }

void FrmEwidZakWpis::ReceivePartner(const QString &nazwa, std::int32_t id)
{
    // The text must go in before the tag: changing the name fires onChange, which resets the tag
    // to "0" and would lose the picked id.
    lstkontrahent->SetText(nazwa);
    lstkontrahent->SetTag(QString::number(id));
    Show();
    if (lstzdarzenie->CanTakeFocus())
        lstzdarzenie->SetFocus();
}

} // namespace lidrano
