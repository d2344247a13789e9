#include "lidrano/declarations/frmdeklaracjapit5.h"
#include "common/dictionaries.h"
#include "common/fieldcheck.h"
#include "common/formhelpers.h"
#include "common/messages.h"
#include "common/print/amounts.h"
#include "common/print/dispatch.h"
#include "common/programstate.h"
#include "common/strings.h"
#include "common/uihooks.h"
#include "lidrano/declarations/frmdeklaracje.h"
#include "lidrano/declarations/pit5obliczenie.h"
#include "lidrano/ledger/ksiegasumy.h"
#include "lidrano/reports/przelewpodatku.h"
#include "platform/forms/dialogs.h"
#include "platform/vb/vbfunc.h"

namespace lidrano::declarations {

using vb::Currency;

namespace {

constexpr int LastTab = 5;
const char *const RulesOfBusiness[] = {"Podatnik nie korzysta ze zwolnień i preferncji", "Podatnik korzysta z preferncji",
                                       "Podatnik korzysta ze zwolnienia!"};

QString wrongYearText() { return QStringLiteral("Zmień rok podatkowy na bieżący"); }
QString wrongYearTitle() { return QStringLiteral("Błędny rok podatkowy"); }

} // namespace

std::optional<Pit5Period> Pit5PeriodOf(const frmDeklaracje &hub)
{
    Pit5Period p;
    p.year = hub.Year();
    if (common::QuarterlyPit)
        p.quarter = hub.Quarter();
    else
        p.month = hub.Month();
    if (p.year == 0 || (common::QuarterlyPit ? p.quarter < 1 : p.month < 1))
        return std::nullopt;
    return p;
}

void OpenPit5()
{
    frmDeklaracje &hub = frmDeklaracje::Instance();
    if (!hub.IsLoaded())
        hub.Load();
    const std::optional<Pit5Period> period = Pit5PeriodOf(hub);
    // The figures are the working year's: a declaration of another year would store them as
    // that year's.
    if (!period || period->year != common::Session().TaxYear)
        return;
    common::ShowOrActivate(frmdeklaracjapit5::Instance());
}

bool frmdeklaracjapit5::IsLoadedNow() { return forms::instanceLoaded<frmdeklaracjapit5>(); }

frmdeklaracjapit5::frmdeklaracjapit5() : Form(QStringLiteral("frmdeklaracjapit5"))
{
    SetMDIChild(true);
    SetMaxButton(false);
    SetKeyPreview(true);
    createLayout();
    SetCaption(QStringLiteral("Deklaracje"));

    bind(txtwart, QStringLiteral("txtwart"));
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
    for (int c = 1; c <= 4; ++c)
        ctl<forms::Label>(QStringLiteral("lblKolumna"), c)->SetAlignment(forms::vbCenter);
    for (int n : lstsposob.Indexes()) {
        lstsposob[n].SetStyle(forms::vbComboDropdownList);
        for (const char *item : RulesOfBusiness)
            lstsposob[n].AddItem(QString::fromUtf8(item));
    }

    txtwart->onGotFocus = [this](int index) { common::SelectAllText(txtwart[index]); };
    txtwart->onLostFocus = [this](int index) { txtwart_LostFocus(index); };
    txtodlicz1->onLostFocus = [this] { dodajSkladke(1); };
    txtodlicz2->onLostFocus = [this] { dodajSkladke(2); };
    cmddodaj->onClick = [this](int index) { dodajSkladke(index); };
    cmdzapiszpit5->onClick = [this] { WypelnijNaglowek(); };
    cmddrukujpit5->onClick = [this] { cmddrukujpit5_Click(); };
    cmdprzelew->onClick = [this] { cmdprzelew_Click(); };
    cmdpomocpit5->onClick = [this] { common::ShowHelpTopic(this, QString()); };
    cmdkoniecpit5->onClick = [this] { Unload(); };
}

// ---- Fields

Pit5Fields frmdeklaracjapit5::Pola() const
{
    Pit5Fields f;
    for (int n : txtwart.Indexes())
        f[static_cast<std::size_t>(n)] = txtwart[n].Text();
    return f;
}

void frmdeklaracjapit5::UstawPola(const Pit5Fields &f)
{
    for (int n : txtwart.Indexes())
        if (txtwart[n].Text() != f[static_cast<std::size_t>(n)])
            txtwart[n].SetText(f[static_cast<std::size_t>(n)]);
}

Pit5Declaration frmdeklaracjapit5::Deklaracja() const
{
    return {okres_, owner_.value_or(Pit5Owner{}), odliczacUlge_, nizszyPodatek_, Pola()};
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
    common::CenterInMainWindow(*this, 10000, 7200);
    cmdkoniecpit5->SetCaption(common::LoadResString(common::res::CaptionClose));
    okres_ = Pit5PeriodOf(frmDeklaracje::Instance()).value_or(Pit5Period{common::Session().TaxYear, 1, 0});
    const QString year = QString::number(okres_.year);
    if (okres_.Quarterly()) {
        lbldeklaracjapit5->SetCaption(QStringLiteral("Deklaracja PIT-5 (kwartalny) za: 0%1/").arg(okres_.quarter) + year);
        for (forms::Control *c : std::initializer_list<forms::Control *>{txtodlicz1, txtodlicz2, Label57, Label58, &cmddodaj[1], &cmddodaj[2]})
            c->SetVisible(false);
    } else {
        lbldeklaracjapit5->SetCaption(QStringLiteral("Deklaracja PIT-5 za: ") + common::GetMonthName(okres_.month) + u'/' + year);
    }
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
        Pit5Figures fig;
        if (HasStockTakeInMonth(db, okres_.year, month) &&
            forms::MsgBox(StockTakeQuestion(), forms::vbYesNo | forms::vbQuestion, QStringLiteral("Remanenty")) == forms::vbYes)
            fig.stock = ReadStockTakes(db, okres_.year, month, common::WorkDate);
        if (HasOwnersList(db)) {
            const bool chosen = common::SelectWspolnicy();
            // After Anuluj the declaration stays the owner's chosen the time before, unless none was.
            owner_ = ChosenOwner(db);
            if (!chosen || !owner_)
                return;
        } else {
            owner_ = Pit5Owner{};
        }
        fig.share = owner_->udzial;
        lidrano::ZapiszSumy(db, okres_.year);
        fig.identity = ReadPit5Identity(db);
        fig.sums = ReadYearToDate(db, okres_.year, month);
        if (!fig.sums.przychody)
            forms::MsgBox(NoIncomeText(), forms::vbOKOnly | forms::vbInformation, common::ProgramTitle());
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
    if (okres_.year != common::Session().TaxYear) {
        forms::MsgBox(wrongYearText(), forms::vbOKOnly, wrongYearTitle());
        return false;
    }
    if (!owner_) {
        forms::MsgBox(QStringLiteral("Nie wybrano wspólnika, za którego składana jest deklaracja. Otwórz deklarację ponownie i wybierz "
                                     "wspólnika z listy."),
                      forms::vbOKOnly | forms::vbExclamation, common::ProgramTitle());
        return false;
    }
    try {
        const Pit5Declaration d = Deklaracja();
        Pit5PrintValues values = MakePit5PrintValues(d, ReadPit5Taxpayer(common::CompanyDb, *owner_));
        SavePit5Declaration(common::CompanyDb, d);
        wartosci_ = std::move(values);
    } catch (...) {
        common::ShowTrappedError();
        return false;
    }
    return true;
}

void frmdeklaracjapit5::cmddrukujpit5_Click()
{
    if (!WypelnijNaglowek())
        return;
    // The PIT-5 form's print-out takes WartosciDruku(); until it is there the user is told.
    forms::MsgBox(common::print::NotAvailableText(), forms::vbOKOnly | forms::vbInformation, common::ProgramTitle());
}

void frmdeklaracjapit5::cmdprzelew_Click()
{
    QString text = txtwart[62].Text();
    WystawPrzelewPodatku(common::ParseAmount(text), vb::Today(), QStringLiteral("PIT"), OkresPlatnosci{okres_.EndMonth(), okres_.year});
}

// ---- Keys

void frmdeklaracjapit5::Form_KeyDown(int &keyCode, int) { keyCode = common::HandleFunctionKeys(*this, keyCode, 3); }

void frmdeklaracjapit5::Form_KeyPress(int &keyAscii)
{
    if (keyAscii == forms::vbKeyReturn)
        keyAscii = common::EnterToNextControl(*this);
}

} // namespace lidrano::declarations
