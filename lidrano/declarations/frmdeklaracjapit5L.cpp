#include "lidrano/declarations/frmdeklaracjapit5L.h"
#include "common/formhelpers.h"
#include "common/messages.h"
#include "common/print/amounts.h"
#include "common/programstate.h"
#include "common/session.h"
#include "common/strings.h"
#include "common/uihooks.h"
#include "common/windowsetup.h"
#include "lidrano/declarations/frmdeklaracje.h"
#include "lidrano/declarations/pitwindow.h"
#include "platform/forms/dialogs.h"

namespace lidrano::declarations {

using vb::Currency;

namespace {

constexpr int LastTabPit5L = 3;
const QString KindName = QStringLiteral("PIT-5L");

void tellNoFlatTax(int year) { forms::MsgBox(NoFlatTaxText(year), forms::vbOKOnly | forms::vbInformation, KindName); }

} // namespace

void OpenPit5L()
{
    const std::optional<PitPeriod> period = PitPeriodToOpen();
    if (!period)
        return;
    if (!FlatTaxRulesFor(period->year, period->EndMonth())) {
        tellNoFlatTax(period->year);
        return;
    }
    common::ShowOrActivate(frmdeklaracjapit5L::Instance());
}

bool frmdeklaracjapit5L::IsLoadedNow() { return forms::instanceLoaded<frmdeklaracjapit5L>(); }

frmdeklaracjapit5L::frmdeklaracjapit5L() : PitWindow(QStringLiteral("frmdeklaracjapit5L"))
{
    build([this] { createLayout(); }, [this](int index) { txtwart_LostFocus(index); });
    bind(ZakladkiPit5L, QStringLiteral("ZakladkiPit5L"));
    bind(lbldeklaracjapit5L, QStringLiteral("lbldeklaracjapit5L"));
    bind(cmddrukujpit5L, QStringLiteral("cmddrukujpit5L"));
    bind(cmdprzelew, QStringLiteral("cmdprzelew"));
    bind(cmdpomocpit5L, QStringLiteral("cmdpomocpit5L"));
    bind(cmdkoniecpit5L, QStringLiteral("cmdkoniecpit5L"));

    lbldeklaracjapit5L->SetFontBold(true);
    lbldeklaracjapit5L->SetAlignment(forms::vbCenter);
    // Amounts right-aligned, at most 15 characters and tagged as amounts; shares right-aligned.
    for (int n : Pit5LAmountFields()) {
        txtwart[n].SetAlignment(forms::vbRightJustify);
        if (IsPit5LShareField(n))
            continue;
        txtwart[n].SetTag(QStringLiteral("cur"));
        txtwart[n].SetMaxLength(15);
    }
    for (int n = 79; n <= 81; ++n)
        txtwart[n].SetMaxLength(15);
    txtwart[28].SetFontBold(true);

    cmddrukujpit5L->onClick = [this] { storeAndPrint(); };
    cmdprzelew->onClick = [this] { przelew(41, KindName); };
    cmdpomocpit5L->onClick = [this] { common::ShowHelpTopic(this, QString()); };
    cmdkoniecpit5L->onClick = [this] { Unload(); };
}

// ---- Fields

Pit5LFields frmdeklaracjapit5L::Pola() const
{
    Pit5LFields f;
    ReadBoxTexts(txtwart, f);
    return f;
}

void frmdeklaracjapit5L::UstawPola(const Pit5LFields &f) { WriteBoxTexts(txtwart, f); }

Pit5LDeclaration frmdeklaracjapit5L::Deklaracja() const { return {okres_, owner_.value_or(PitOwner{}), Pola(), stored_}; }

void frmdeklaracjapit5L::WyczyscPola()
{
    Pit5LFields f = Pola();
    declarations::WyczyscPola(f);
    UstawPola(f);
}

// ---- Loading and the computation

void frmdeklaracjapit5L::Form_Load()
{
    common::SetUpWindow(*this, {.size = {10000, 7200},
                                .enter = common::EnterKey::MovesOn,
                                .functionKeys = common::FunctionKeys::OkOnF10});
    cmdkoniecpit5L->SetCaption(common::LoadResString(common::res::CaptionClose));
    okres_ = PitPeriodOf(frmDeklaracje::Instance()).value_or(PitPeriod{common::Session().TaxYear, 1, 0});
    rules_ = FlatTaxRulesFor(okres_.year, okres_.EndMonth());
    lbldeklaracjapit5L->SetCaption(PitTitle(KindName, okres_));
    WyczyscPola();
    // The law of the period deducts no health contribution: the field stays 0.
    txtwart[29].SetLocked(rules_ && rules_->health == HealthDeduction::None);
    if (rules_)
        ObliczDeklaracje();
    else
        tellNoFlatTax(okres_.year);
    common::SetBusyCursor(-1);
}

void frmdeklaracjapit5L::ObliczDeklaracje()
{
    dao::Database db = common::CompanyDb;
    Pit5LFields f = Pola();
    try {
        const GatheredBooks gathered = GatherPitBooks(db, okres_, Pit5LStockTakeQuestion(), forms::vbYesNo);
        owner_ = gathered.owner;
        takeStored(TypPit5L);
        if (!gathered.books)
            return;
        FillPit5L(f, {*gathered.books, ReadPreviousAdvances(db, okres_, *owner_)});
    } catch (...) {
        UstawPola(f);
        common::ShowTrappedError();
        return;
    }
    UstawPola(f);
    ZakladkiPit5L->SetTab(0);
    common::SelectAllText(txtwart[19]);
    ObliczPodatek();
}

void frmdeklaracjapit5L::ObliczPodatek()
{
    if (!rules_)
        return;
    Pit5LFields f = Pola();
    PodzielDochod(f);
    declarations::ObliczPodatek(f, *rules_);
    UstawPola(f);
}

// ---- Edits

void frmdeklaracjapit5L::txtwart_LostFocus(int index)
{
    if (index == 23 || index == 24) {
        QString text = txtwart[index].Text();
        txtwart[index].SetText(common::print::FormatKwota(common::ParseAmount(text)));
    }
    // On to the next tab from the last field of the first three.
    const int tab = ZakladkiPit5L->Tab();
    if ((index == 29 || index == 42 || index == 60) && tab < LastTabPit5L)
        ZakladkiPit5L->SetTab(tab + 1);
    ObliczPodatek();
}

// ---- Storing, printing, the transfer

bool frmdeklaracjapit5L::WypelnijNaglowek()
{
    if (!rules_) {
        tellNoFlatTax(okres_.year);
        return false;
    }
    const Pit5LDeclaration d = Deklaracja();
    return StorePit(okres_, owner_, [&](const PitTaxpayer &t) {
        Pit5LPrintValues values = MakePit5LPrintValues(d, t);
        stored_ = SavePit5LDeclaration(common::CompanyDb, d);
        wartosci_ = std::move(values);
    });
}

} // namespace lidrano::declarations

namespace lidrano::declarations {

PitDeclarationPrint frmdeklaracjapit5L::doWydruku() const
{
    if (!wartosci_)
        return MakePitDeclarationPrint(PitForm::Pit5L, {}, okres_);
    return MakePitDeclarationPrint(PitForm::Pit5L, wartosci_->wartosci, wartosci_->period);
}

} // namespace lidrano::declarations
