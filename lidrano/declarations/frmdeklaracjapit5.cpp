#include "lidrano/declarations/frmdeklaracjapit5.h"
#include "common/dictionaries.h"
#include "common/formhelpers.h"
#include "common/messages.h"
#include "common/print/amounts.h"
#include "common/programstate.h"
#include "common/session.h"
#include "common/strings.h"
#include "common/uihooks.h"
#include "common/windowsetup.h"
#include "lidrano/declarations/frmdeklaracje.h"
#include "lidrano/declarations/pit5obliczenie.h"
#include "lidrano/declarations/pitwindow.h"
#include "platform/forms/dialogs.h"

namespace lidrano::declarations {

using vb::Currency;

namespace {

constexpr int LastTab = 5;
const char *const RulesOfBusiness[] = {"Podatnik nie korzysta ze zwolnień i preferncji", "Podatnik korzysta z preferncji",
                                       "Podatnik korzysta ze zwolnienia!"};

} // namespace

void OpenPit5()
{
    if (PitPeriodToOpen())
        common::ShowOrActivate(frmdeklaracjapit5::Instance());
}

bool frmdeklaracjapit5::IsLoadedNow() { return forms::instanceLoaded<frmdeklaracjapit5>(); }

frmdeklaracjapit5::frmdeklaracjapit5() : PitWindow(QStringLiteral("frmdeklaracjapit5"))
{
    build([this] { createLayout(); }, [this](int index) { txtwart_LostFocus(index); });
    bind(lstsposob, QStringLiteral("lstsposob"));
    bind(cmddodaj, QStringLiteral("cmddodaj"));
    bind(ZakladkiPit5, QStringLiteral("ZakladkiPit5"));
    bind(lbldeklaracjapit5, QStringLiteral("lbldeklaracjapit5"));
    bind(Label57, QStringLiteral("Label57"));
    bind(Label58, QStringLiteral("Label58"));
    bind(txtodlicz1, QStringLiteral("txtodlicz1"));
    bind(txtodlicz2, QStringLiteral("txtodlicz2"));
    bind(cmdzapiszpit5, QStringLiteral("cmdzapiszpit5"));
    bind(cmddrukujpit5, QStringLiteral("cmddrukujpit5"));
    bind(cmdprzelew, QStringLiteral("cmdprzelew"));
    bind(cmdpomocpit5, QStringLiteral("cmdpomocpit5"));
    bind(cmdkoniecpit5, QStringLiteral("cmdkoniecpit5"));

    lbldeklaracjapit5->SetFontBold(true);
    for (int n : lstsposob.Indexes()) {
        lstsposob[n].SetStyle(forms::vbComboDropdownList);
        for (const char *item : RulesOfBusiness)
            lstsposob[n].AddItem(QString::fromUtf8(item));
    }

    txtodlicz1->onLostFocus = [this] { dodajSkladke(1); };
    txtodlicz2->onLostFocus = [this] { dodajSkladke(2); };
    cmddodaj->onClick = [this](int index) { dodajSkladke(index); };
    cmdzapiszpit5->onClick = [this] { WypelnijNaglowek(); };
    cmddrukujpit5->onClick = [this] { storeAndPrint(); };
    cmdprzelew->onClick = [this] { przelew(62, QStringLiteral("PIT")); };
    cmdpomocpit5->onClick = [this] { common::ShowHelpTopic(this, QString()); };
    cmdkoniecpit5->onClick = [this] { Unload(); };
}

// ---- Fields

Pit5Fields frmdeklaracjapit5::Pola() const
{
    Pit5Fields f;
    ReadBoxTexts(txtwart, f);
    return f;
}

void frmdeklaracjapit5::UstawPola(const Pit5Fields &f) { WriteBoxTexts(txtwart, f); }

Pit5Declaration frmdeklaracjapit5::Deklaracja() const
{
    return {okres_, owner_.value_or(PitOwner{}), odliczacUlge_, nizszyPodatek_, Pola(), stored_};
}

void frmdeklaracjapit5::WyczyscPola()
{
    Pit5Fields f = Pola();
    declarations::WyczyscPola(f);
    UstawPola(f);
    txtodlicz1->SetText(common::ZeroKwotaText());
    txtodlicz2->SetText(common::ZeroKwotaText());
}

// ---- Loading and the computation

void frmdeklaracjapit5::Form_Load()
{
    common::SetUpWindow(*this, {.size = {10000, 7200},
                                .enter = common::EnterKey::MovesOn,
                                .functionKeys = common::FunctionKeys::OkOnF10});
    cmdkoniecpit5->SetCaption(common::LoadResString(common::res::CaptionClose));
    okres_ = PitPeriodOf(frmDeklaracje::Instance()).value_or(PitPeriod{common::Session().TaxYear, 1, 0});
    lbldeklaracjapit5->SetCaption(PitTitle(QStringLiteral("PIT-5"), okres_));
    if (okres_.Quarterly())
        for (forms::Control *c : std::initializer_list<forms::Control *>{txtodlicz1, txtodlicz2, Label57, Label58, &cmddodaj[1], &cmddodaj[2]})
            c->SetVisible(false);
    WyczyscPola();
    // Asked first, so that the figures shown are computed with the answer.
    odliczacUlge_ = forms::MsgBox(ReliefQuestion(), forms::vbYesNo | forms::vbQuestion, QStringLiteral("PIT-5")) == forms::vbYes;
    ObliczDeklaracje();
    common::SetBusyCursor(-1);
}

void frmdeklaracjapit5::ObliczDeklaracje()
{
    dao::Database db = common::CompanyDb;
    const int month = okres_.EndMonth();
    Pit5Fields f = Pola();
    nizszyPodatek_ = false;
    try {
        rules_ = Pit5RulesFor(okres_, false);
        const GatheredBooks gathered = GatherPitBooks(db, okres_, StockTakeQuestion(), forms::vbYesNo | forms::vbQuestion);
        owner_ = gathered.owner;
        takeStored(TypPit5);
        if (!gathered.books)
            return;
        Pit5Figures fig{gathered.books->share, gathered.books->stock, gathered.books->identity, gathered.books->sums, {}};
        if (okres_.Quarterly())
            forms::MsgBox(SurplusReminderText(), forms::vbOKOnly, QStringLiteral("Kwota nadwyżki"));
        else
            fig.previous = ReadCarryOver(db, okres_, *owner_);
        if (const TaxYearScales *law = BuiltInScales(okres_.year))
            if (const TaxScale *lower = OfferedLowerScale(*law, month)) {
                nizszyPodatek_ = forms::MsgBox(LowerRateQuestion(okres_, *lower), forms::vbYesNo | forms::vbQuestion,
                                               common::ProgramTitle()) == forms::vbYes;
                rules_ = Pit5RulesFor(okres_, nizszyPodatek_);
            }
        FillPit5(f, fig, rules_.roundingUnit);
    } catch (...) {
        UstawPola(f);
        common::ShowTrappedError();
        return;
    }
    UstawPola(f);
    ZakladkiPit5->SetTab(3);
    common::SelectAllText(txtwart[64]);
    ObliczPodatek();
}

void frmdeklaracjapit5::ObliczPodatek()
{
    Pit5Fields f = Pola();
    PodzielDochod(f);
    const std::optional<Currency> tooLarge = declarations::ObliczPodatek(f, rules_, odliczacUlge_);
    UstawPola(f);
    if (tooLarge)
        forms::MsgBox(TooLargeDeductionText(*tooLarge), forms::vbOKOnly, QStringLiteral("PIT-5"));
}

// ---- Edits

void frmdeklaracjapit5::txtwart_LostFocus(int index)
{
    if ((index >= 68 && index <= 72) || (index >= 77 && index <= 81)) {
        QString text = txtwart[index].Text();
        txtwart[index].SetText(common::print::FormatKwota(common::ParseAmount(text)));
    }
    // The tab steps of the form's order: on from the last field of a tab, back to the first
    // tab from the last field of the businesses and of the attachments.
    const int tab = ZakladkiPit5->Tab();
    if ((index == 39 || index == 50 || index == 63 || index == 131) && tab < LastTab)
        ZakladkiPit5->SetTab(tab + 1);
    else if (index == 81)
        ZakladkiPit5->SetTab(std::max(tab - 3, 0));
    else if (index == 149)
        ZakladkiPit5->SetTab(std::max(tab - 5, 0));
    ObliczPodatek();
}

void frmdeklaracjapit5::dodajSkladke(int which)
{
    forms::TextBox &box = which == 1 ? *txtodlicz1 : *txtodlicz2;
    const int field = which == 1 ? 34 : 46;
    QString text = box.Text();
    const Currency typed = common::ParseAmount(text);
    box.SetText(common::print::FormatKwota(typed));
    std::optional<Currency> previous;
    // The contributions since January of the owner's declaration of the month before.
    if (!okres_.Quarterly() && okres_.year >= 2005 && okres_.month > 1 && owner_) {
        try {
            previous = LoadPit5Field(common::CompanyDb, okres_.month - 1, okres_.year, field, *owner_);
        } catch (...) {
            common::ShowTrappedError();
            return;
        }
    }
    txtwart[field].SetText(common::print::FormatKwota(ContributionTotal(previous, typed)));
    ObliczPodatek();
}

// ---- Storing, printing, the transfer

bool frmdeklaracjapit5::WypelnijNaglowek()
{
    const Pit5Declaration d = Deklaracja();
    return StorePit(okres_, owner_, [&](const PitTaxpayer &t) {
        Pit5PrintValues values = MakePit5PrintValues(d, t);
        stored_ = SavePit5Declaration(common::CompanyDb, d);
        wartosci_ = std::move(values);
    });
}

} // namespace lidrano::declarations

namespace lidrano::declarations {

PitDeclarationPrint frmdeklaracjapit5::doWydruku() const
{
    if (!wartosci_)
        return MakePitDeclarationPrint(PitForm::Pit5, {}, okres_);
    return MakePitDeclarationPrint(PitForm::Pit5, wartosci_->wartosci, wartosci_->period);
}

} // namespace lidrano::declarations
