#include "lidrano/declarations/frmdeklaracje.h"
#include "common/fieldcheck.h"
#include "common/formhelpers.h"
#include "common/messages.h"
#include "common/money.h"
#include "common/print/entry.h"
#include "common/print/session.h"
#include "common/programstate.h"
#include "common/session.h"
#include "common/strings.h"
#include "common/windowsetup.h"
#include "lidrano/books/bookssession.h"
#include "lidrano/declarations/deklaracje.h"
#include "lidrano/declarations/edeklaracja.h"
#include "lidrano/shell/names.h"
#include "lidrano/declarations/vatperiodfigures.h"
#include "lidrano/declarations/wartosci.h"
#include "lidrano/declarations/wzory.h"
#include "lidrano/reports/przelewpodatku.h"
#include "lidrano/shell/okna.h"
#include "platform/forms/dialogs.h"
#include "platform/shell/shell.h"
#include "platform/vb/vbfunc.h"

namespace lidrano::declarations {

namespace {

// What each kind option does: its period list, its value file and whether it is a quarterly PIT.
struct KindInfo {
    bool quarterly;
    const char *plikWartosci;
    bool quarterlyPit;
};

const KindInfo kKinds[8] = {
    {false, "dekl_pit5", false},          {false, nullptr, false},             {true, "deklar_vat7k", false},
    {false, "deklar_vat7", false},        {false, "dekl_pit5L", false},        {true, "deklar_vatue", false},
    {true, "dekl_pit5_kwartal", true},    {true, "dekl_pit5L_kwartal", true},
};

constexpr int KindPit5 = 0, KindPit5a = 1, KindVat7K = 2, KindVat7 = 3, KindPit5L = 4, KindVatUE = 5, KindPit5Kw = 6,
              KindPit5LKw = 7;

} // namespace

bool frmDeklaracje::IsLoadedNow() { return forms::instanceLoaded<frmDeklaracje>(); }

frmDeklaracje::frmDeklaracje() : Form(QStringLiteral("frmDeklaracje"))
{
    SetMDIChild(true);
    SetMaxButton(false);
    createLayout();
    SetCaption(QStringLiteral("Deklaracje"));

    bind(Kartka, QStringLiteral("Kartka"));
    bind(opttyp, QStringLiteral("opttyp"));
    bind(optPelny, QStringLiteral("optPelny"));
    bind(OptCel, QStringLiteral("OptCel"));
    bind(Opt69, QStringLiteral("Opt69"));
    bind(txtKwota, QStringLiteral("txtKwota"));
    bind(txt1, QStringLiteral("txt1"));
    bind(txt2, QStringLiteral("txt2"));
    bind(txt3, QStringLiteral("txt3"));
    bind(txt4, QStringLiteral("txt4"));
    bind(txt5, QStringLiteral("txt5"));
    bind(lblPole, QStringLiteral("lblPole"));
    bind(zakladki, QStringLiteral("zakladki"));
    bind(ZakladkiVat7, QStringLiteral("ZakladkiVat7"));
    bind(lstrok, QStringLiteral("lstrok"));
    bind(lstmies, QStringLiteral("lstmies"));
    bind(lstkwartal, QStringLiteral("lstkwartal"));
    bind(lblrok, QStringLiteral("lblrok"));
    bind(lblmies, QStringLiteral("lblmies"));
    bind(lbldeklaracjavat7, QStringLiteral("lbldeklaracjavat7"));
    bind(chk63, QStringLiteral("chk63"));
    bind(chk64, QStringLiteral("chk64"));
    bind(chk65, QStringLiteral("chk65"));
    bind(chk66, QStringLiteral("chk66"));
    bind(chk67, QStringLiteral("chk67"));
    bind(chk68, QStringLiteral("chk68"));
    bind(chk69, QStringLiteral("chk69"));
    bind(cmdoblicz, QStringLiteral("cmdoblicz"));
    bind(cmdkoniec, QStringLiteral("cmdkoniec"));
    bind(cmdPomoc, QStringLiteral("cmdPomoc"));
    bind(cmdEditWzor, QStringLiteral("cmdEditWzor"));
    bind(cmddrukujsiatke, QStringLiteral("cmddrukujsiatke"));
    bind(cmddrukujvat7, QStringLiteral("cmddrukujvat7"));
    bind(cmdkoniecvat7, QStringLiteral("cmdkoniecvat7"));
    bind(cmdpomocvat7, QStringLiteral("cmdpomocvat7"));
    bind(cmdprzelew, QStringLiteral("cmdprzelew"));
    bind(cmdzapiszvat7, QStringLiteral("cmdzapiszvat7"));
    bind(cmdDrukujDw, QStringLiteral("cmdDrukujDw"));
    bind(VAT7_edeklaracja, QStringLiteral("VAT7_edeklaracja"));

    lbldeklaracjavat7->SetFontBold(true);
    ctl<forms::Label>(QStringLiteral("lblKolumny"))->SetAlignment(forms::vbRightJustify);
    for (forms::ComboBox *list : {lstrok, lstmies, lstkwartal})
        list->SetStyle(forms::vbComboDropdownList);
    for (int q = 1; q <= 4; ++q)
        lstkwartal->AddItem(QStringLiteral("0%1").arg(q));
    lstkwartal->SetVisible(false);
    opttyp[KindPit5a].SetVisible(false);
    opttyp[KindVatUE].SetEnabled(false);
    opttyp[KindPit5].SetValue(true);
    optPelny[0].SetValue(true);
    Opt69[1].SetValue(true);
    for (forms::CommandButton *hidden : {cmdEditWzor, cmddrukujsiatke, cmdprzelew, cmdzapiszvat7, cmdDrukujDw, VAT7_edeklaracja})
        hidden->SetVisible(false);
    control(QStringLiteral("fraSprzedaz"))->SetVisible(false);
    for (int n : txtKwota.Indexes()) {
        common::FilterBoxKeys(txtKwota[n], common::KeysAmount);
    }
    common::AttachFieldChecks(txt4[74]);

    opttyp->onClick = [this](int index) { opttyp_Click(index); };
    zakladki->onClick = [this] { opttyp_Click(ChosenKind()); };
    txtKwota->onGotFocus = [this](int index) { common::SelectAllText(txtKwota[index]); };
    txtKwota->onLostFocus = [this](int index) { txtKwota_LostFocus(index); };
    cmdoblicz->onClick = [this] { cmdoblicz_Click(); };
    cmdkoniec->onClick = [this] { Unload(); };
    cmdPomoc->onClick = [this] { common::ShowHelpTopic(this, QString()); };
    cmdpomocvat7->onClick = [this] { common::ShowHelpTopic(this, QString()); };
    cmdkoniecvat7->onClick = [this] { pokazStrone(0); };
    cmddrukujvat7->onClick = [this] { cmddrukujvat7_Click(); };
    cmdprzelew->onClick = [this] { cmdprzelew_Click(); };
    cmdzapiszvat7->onClick = [this] { PrzepiszDoTablicy(); };
    cmdDrukujDw->onClick = [this] { cmdDrukujDw_Click(); };
    VAT7_edeklaracja->onClick = [this] { VAT7_edeklaracja_Click(); };
    cmddrukujsiatke->onClick = [this] { cmddrukujsiatke_Click(); };
    cmdEditWzor->onClick = [this] { cmdEditWzor_Click(); };
}

void frmDeklaracje::Form_Load()
{
    common::SetUpWindow(*this, {.size = {13000, 10605}, .enter = common::EnterKey::MovesOn});
    cmdPomoc->SetCaption(common::LoadResString(common::res::CaptionHelp));
    cmdkoniec->SetCaption(common::LoadResString(common::res::CaptionClose));
    if (!lidrano::Books().KeepsKsiega) {
        opttyp[KindPit5].SetVisible(false);
        opttyp[KindPit5L].SetVisible(false);
    }
    // The list offers the years up to the current one and the working year, and shows the
    // working year: the declaration is of the year whose registers it reads.
    common::FillYearCombo(*lstrok, true);
    const int taxYear = common::Session().TaxYear;
    for (int y = lstrok->List(lstrok->ListCount() - 1).toInt() + 1; y <= taxYear; ++y)
        lstrok->AddItem(QString::number(y));
    for (int i = 0; i < lstrok->ListCount(); ++i)
        if (lstrok->List(i) == QString::number(taxYear))
            lstrok->SetListIndex(i);
    if (lstrok->ListIndex() < 0)
        lstrok->SetListIndex(lstrok->ListCount() - 1);
    common::FillMonthCombo(*lstmies, false);
    OptCel[0].SetValue(true);
    pokazStrone(0);
    nazwaPlikuWartosci_ = QString::fromLatin1(kKinds[KindPit5].plikWartosci);
    common::QuarterlyPit = false;
    common::SetBusyCursor(-1);
}

// ---- What the other windows read

int frmDeklaracje::ChosenKind() const { return common::GetSelectedOption(opttyp); }

int frmDeklaracje::Year() const { return lstrok->ListIndex() < 0 ? 0 : lstrok->Text().toInt(); }

int frmDeklaracje::Month() const { return lstmies->ListIndex() + 1; }

int frmDeklaracje::Quarter() const { return lstkwartal->ListIndex() + 1; }

bool frmDeklaracje::FullForm() const { return optPelny[0].Value(); }

VatPeriod frmDeklaracje::Okres() const
{
    VatPeriod p;
    const int kind = ChosenKind();
    p.kind = kind == KindVat7K ? VatKind::Vat7K : kind == KindVatUE ? VatKind::VatUE : VatKind::Vat7;
    p.month = std::max(1, Month());
    p.quarter = std::max(1, Quarter());
    p.year = Year();
    p.taxYear = common::Session().TaxYear;
    return p;
}

VatFields frmDeklaracje::Pola() const
{
    VatFields f;
    for (int n : txtKwota.Indexes())
        f[static_cast<size_t>(n)] = txtKwota[n].Text();
    return f;
}

void frmDeklaracje::UstawPola(const VatFields &f)
{
    for (int n : txtKwota.Indexes())
        if (txtKwota[n].Text() != f[static_cast<size_t>(n)])
            txtKwota[n].SetText(f[static_cast<size_t>(n)]);
}

// ---- The choice page

void frmDeklaracje::pokazStrone(int strona)
{
    Kartka[0].SetVisible(strona == 0);
    Kartka[2].SetVisible(strona == 2);
}

void frmDeklaracje::opttyp_Click(int index)
{
    common::QuarterlyPit = false;
    if (index < 0 || index == KindPit5a)
        return;
    const KindInfo &k = kKinds[index];
    nazwaPlikuWartosci_ = QString::fromLatin1(k.plikWartosci);
    lblmies->SetCaption(k.quarterly ? QStringLiteral("Kwartał:") : QStringLiteral("Miesiąc:"));
    lstkwartal->SetVisible(k.quarterly);
    lstmies->SetVisible(!k.quarterly);
    if (k.quarterly)
        lstkwartal->SetListIndex(0);
    common::QuarterlyPit = k.quarterlyPit;
}

void frmDeklaracje::cmdoblicz_Click()
{
    if (Year() != common::Session().TaxYear)
        forms::MsgBox(QStringLiteral("Zmień rok podatkowy na bieżący"), forms::vbOKOnly, QStringLiteral("Błędny rok podatkowy"));
    if (lstrok->Text() == QLatin1String("2011")) {
        lblPole[15].SetCaption(QStringLiteral("[25,26] 4.Dost. tow. oraz świadcz. usług na teryt. kraju, opod. stawką 3% albo 5%"));
        lblPole[17].SetCaption(QStringLiteral("[27,28] 5.Dost. tow. oraz świadcz. usług na teryt. kraju, opod. stawką 7% albo 8%"));
        lblPole[19].SetCaption(QStringLiteral("[29,30] 6.Dost. tow. oraz świadcz. usług na teryt. kraju, opod. stawką 22% albo 23%"));
    }
    switch (const int kind = ChosenKind()) {
    case KindPit5:
    case KindPit5Kw:
        if (kind == KindPit5Kw)
            common::QuarterlyPit = true;
        OpenWindow(window::frmdeklaracjapit5, QStringLiteral("PIT-5"));
        return;
    case KindPit5L:
    case KindPit5LKw:
        if (kind == KindPit5LKw)
            common::QuarterlyPit = true;
        OpenWindow(window::frmdeklaracjapit5L, QStringLiteral("PIT-5L"));
        return;
    case KindVat7:
    case KindVat7K:
    case KindVatUE: break;
    default: return;
    }

    const VatPeriod okres = Okres();
    if (Year() == 0 || BeforeFirstPeriod(okres))
        return;
    pokazStrone(2);
    const QString nazwa = okres.kind == VatKind::Vat7K ? QStringLiteral("VAT-7K") : okres.kind == VatKind::VatUE ? QStringLiteral("VAT-UE") : QStringLiteral("VAT-7");
    lbldeklaracjavat7->SetCaption(QStringLiteral("Deklaracja ") + nazwa + QStringLiteral(" za: ") +
                                  (okres.Quarterly() ? lstkwartal->Text() : lstmies->Text()) + u'/' + lstrok->Text());
    WyczyscPola();
    if (okres.Quarterly() && Quarter() == 0)
        return;
    ObliczDeklaracje(okres);
    common::SelectAllText(txtKwota[okres.Quarterly() ? 19 : 10]);
    PrzeliczSumy();
}

// ---- The computation

void frmDeklaracje::WyczyscPola()
{
    VatFields f = Pola();
    ClearVatFields(f);
    UstawPola(f);
    txt1[70].SetText(QString());
    txt2[71].SetText(QString());
    txt5[72].SetText(QString());
    txt3[73].SetText(QString());
    txt4[74].SetText(common::FormatDate(common::WorkDate));
}

bool frmDeklaracje::ObliczDeklaracje(const VatPeriod &okres)
{
    VatPeriodFigures figures;
    try {
        common::SetBusyCursor(0);
        figures = ReadVatPeriodFigures(common::CompanyDb, Vat7Query(okres));
        common::SetBusyCursor(-1);
    } catch (...) {
        common::SetBusyCursor(-1);
        common::ShowTrappedError();
        return false;
    }
    const VatAnswers answers = zapytaj(okres, figures);
    VatFields f = Pola();
    ComputeVat7Fields(figures, answers, f);
    UstawPola(f);
    try {
        stored_.Take(common::CompanyDb, StorageMonth(okres), okres.year);
    } catch (...) {
        common::ShowTrappedError();
        return false;
    }
    return true;
}

VatAnswers frmDeklaracje::zapytaj(const VatPeriod &okres, const VatPeriodFigures &figures)
{
    VatAnswers a;
    const QString wntPrompt = QStringLiteral("Podaj stawkę VAT dla WNT (np. 23)"), wntTitle = QStringLiteral("VAT dla WNT");
    a.stawkaWnt = ReadRateAnswer(forms::InputBox(wntPrompt, wntTitle, QStringLiteral("23"))).value_or(0);
    a.stawkaWnt5 = ReadRateAnswer(forms::InputBox(wntPrompt, wntTitle, QStringLiteral("23"))).value_or(0);
    // The question shows the period's reverse-charge purchases: without them it is not asked.
    if (figures.reverseChargePurchases)
        a.kwotaOoInnaStawka =
            ReadAmountAnswer(forms::InputBox(QStringLiteral("Kwota netto zakupów z odwrotnym obciążeniem w stawce innej niż 23% - "
                                                            "maksymalnie: ") +
                                                 vb::CStr(figures.reverseChargePurchases->net),
                                             QStringLiteral("Odwrotne obciążenie"), QStringLiteral("0")))
                .value_or(vb::Currency());

    // The carry-over and the coefficient of the period before, never of the year before.
    const int poprzedni = PreviousPeriodMonth(okres);
    const auto stored = [&](auto load) -> decltype(load()) {
        try {
            return load();
        } catch (const vb::VbError &) {
            return std::nullopt;
        }
    };
    if (okres.taxYear >= 2016) {
        if (poprzedni <= 0) {
            forms::MsgBox(QStringLiteral("Wprowadź kwotę z przeniesienia z poprzedniej deklaracji w części D.1 pole 42"), forms::vbOKOnly);
            a.pole42 = QStringLiteral("0");
        } else if (const std::optional<vb::Currency> kwota =
                       stored([&] { return LoadVatField(common::CompanyDb, poprzedni, okres.year, PolePrzeniesienia); })) {
            a.pole42 = forms::InputBox(QStringLiteral("Kwota przeniesienia z poprzedniej deklaracji"), QStringLiteral("Kwota przeniesienia"),
                                       ProposedCarryOver(*kwota));
        }
    }
    std::optional<vb::Currency> wsp;
    if (poprzedni > 0)
        wsp = stored([&] { return LoadVatCoefficient(common::CompanyDb, poprzedni, okres.year); });
    wspolczynnik_ = ProposedCoefficient(wspolczynnik_, wsp);
    if (okres.kind != VatKind::VatUE) {
        const QString answer = forms::InputBox(QStringLiteral("Współczynnik przeliczeniowy VATu odliczonego dla zakupów służących "
                                                              "sprzedaży opodatkowanej i zwolnionej: (100% -> 1)"),
                                               QStringLiteral("Deklaracja VAT"), vb::CStr(wspolczynnik_));
        if (const std::optional<vb::Currency> c = ReadAmountAnswer(answer))
            wspolczynnik_ = *c;
    }
    a.wspolczynnik = wspolczynnik_;
    return a;
}

void frmDeklaracje::PrzeliczSumy()
{
    VatFields f = Pola();
    declarations::PrzeliczSumy(f);
    UstawPola(f);
}

void frmDeklaracje::txtKwota_LostFocus(int index)
{
    forms::TextBox &box = txtKwota[index];
    if (!common::CheckAmountBox(box))
        return;
    QString text = box.Text();
    box.SetText(vb::CStr(common::TruncateToGrosz(common::ParseAmount(text))));
    if (index == 41 || index == 51) {
        if (ZakladkiVat7->Tab() < ZakladkiVat7->Tabs() - 1)
            ZakladkiVat7->SetTab(ZakladkiVat7->Tab() + 1);
        common::SelectAllText(txtKwota[index + 1]);
    }
    if (index >= 10 && index <= 61)
        PrzeliczSumy();
}

// ---- Storing, printing, handing over

void frmDeklaracje::ZapiszDeklaracje()
{
    VatDeclarationRows rows;
    rows.miesiac = StorageMonth(Okres());
    rows.rok = Year();
    rows.wspolczynnik = wspolczynnik_;
    const VatFields f = Pola();
    for (int n = 10; n <= 62; ++n)
        rows.pola.push_back({static_cast<std::int16_t>(n), FieldAmount(f, n)});
    stored_.Save(common::CompanyDb, std::move(rows));
}

bool frmDeklaracje::PrzepiszDoTablicy()
{
    const VatPeriod okres = Okres();
    // The fields hold the working year's figures: stored under another year they would replace
    // that year's declaration with figures that are not its own.
    if (okres.year != okres.taxYear) {
        forms::MsgBox(QStringLiteral("Zmień rok podatkowy na bieżący"), forms::vbOKOnly, QStringLiteral("Błędny rok podatkowy"));
        return false;
    }
    try {
        FillVatDeclValues(common::Company(), okres.Quarterly() ? okres.quarter : okres.month, lstrok->Text(), Pola(),
                          VatSignatory{txt1[70].Text(), txt2[71].Text(), txt5[72].Text(), txt3[73].Text(), txt4[74].Text()});
        ZapiszDeklaracje();
    } catch (...) {
        common::ShowTrappedError();
        return false;
    }
    return true;
}

bool frmDeklaracje::Init(const QString &nazwa)
{
    try {
        declarations::Init(nazwa);
    } catch (...) {
        common::ShowTrappedError();
        return false;
    }
    return true;
}

void frmDeklaracje::cmddrukujvat7_Click()
{
    // The VAT-UE's values alone stand at the places of its own template.
    const bool vatUe = opttyp[KindVatUE].Value();
    if (!PrzepiszDoTablicy() || !Init(vatUe ? QStringLiteral("vatue.txt") : QStringLiteral("vat7.txt")))
        return;
    const QString key = QString::fromLatin1(vatUe ? printkey::Vat_UE_2003 : printkey::vat7_2003);
    VatDeclarationPrint declaration;
    try {
        declaration = DoWydruku();
    } catch (...) {
        common::ShowTrappedError();
        return;
    }
    PrintVatDeclaration(key, declaration);
    try {
        ZapiszDeklaracje();
    } catch (...) {
        common::ShowTrappedError();
    }
    cmdprzelew->SetVisible(true);
}

VatDeclarationPrint frmDeklaracje::DoWydruku() const
{
    VatDeclarationPrint d = VatDeclarationFromValues();
    d.full = optPelny[0].Value();
    d.quarterly = opttyp[KindVat7K].Value();
    d.correction = !OptCel[0].Value();
    const forms::CheckBox *marks[] = {chk63, chk64, chk65, chk66, chk67, chk68, chk69};
    for (size_t i = 0; i < d.marks.size(); ++i)
        d.marks[i] = marks[i]->Value() != 0;   // a greyed box counts as ticked
    d.attachment = Opt69[0].Value();
    d.address = CompanyAddress(common::Company());
    return d;
}

void frmDeklaracje::cmdprzelew_Click()
{
    QString text = txtKwota[54].Text();
    const VatPeriod okres = Okres();
    WystawPrzelewPodatku(common::ParseAmount(text), vb::Today(), QStringLiteral("VAT"), OkresPlatnosci{StorageMonth(okres), Year()});
}

void frmDeklaracje::cmdDrukujDw_Click()
{
    const VatFields f = Pola();
    const auto drukuj = [&](vb::Currency kwota, const char *key) {
        if (kwota <= vb::Currency())
            return;
        lidrano::Books().DwNumber =
            forms::InputBox(QStringLiteral("Czy wydrukować DW nr: "), QStringLiteral("Numer DW"), QStringLiteral("%1/VAT/01").arg(Month()));
        // The box asks whether to print: "Anuluj" (no number) prints nothing.
        if (!lidrano::Books().DwNumber.isEmpty())
            common::print::DrukujWydruk(QString::fromLatin1(key), vb::Variant(kwota));
    };
    drukuj(FieldAmount(f, 41) + FieldAmount(f, 49) - FieldAmount(f, 54), printkey::dw1);
    drukuj(FieldAmount(f, 45) + FieldAmount(f, 53) - FieldAmount(f, 55), printkey::dw2);
    cmdDrukujDw->SetVisible(false);
}

void frmDeklaracje::VAT7_edeklaracja_Click()
{
    if (!PrzepiszDoTablicy())
        return;
    try {
        WriteHandOverFile(common::WorkDate);
    } catch (...) {
        common::ShowTrappedError();
        return;
    }
    forms::MsgBox(QStringLiteral("Plik utworzony w katalogu z programem"), forms::vbOKOnly);
    if (const shell::Result started = StartEDeclarationProgram(); !started)
        forms::MsgBox(started.message, forms::vbOKOnly | forms::vbExclamation);
}

void frmDeklaracje::cmddrukujsiatke_Click()
{
    common::print::DrukujWydruk(printkey::siatka, vb::Variant(0), common::print::CelUstawiony);
}

void frmDeklaracje::cmdEditWzor_Click()
{
    const int kind = ChosenKind();
    const bool pit5l = kind == KindPit5L || kind == KindPit5LKw;
    if (kind != KindPit5 && kind != KindVat7 && kind != KindVatUE && !pit5l)
        return;
    try {
        EnsureTemplates();
    } catch (...) {
        common::ShowTrappedError();
        return;
    }
    const QString name = pit5l                ? QStringLiteral("pit5l.txt")
                         : kind == KindPit5   ? QStringLiteral("pit5.txt")
                         : kind == KindVatUE  ? QStringLiteral("vatue.txt")
                                              : QStringLiteral("vat7.txt");
    if (const shell::Result opened = shell::OpenFile(TemplatePath(name)); !opened)
        forms::MsgBox(QStringLiteral("Nie można otworzyć wzoru w edytorze:\n") + opened.message, forms::vbOKOnly | forms::vbExclamation);
}

QString frmDeklaracje::cVAT(int index) const { return VatDeclText(index); }

void frmDeklaracje::SetcVAT(int index, const QString &value)
{
    SetVatDeclText(index, value);
    ZapiszPlikDat(nazwaPlikuWartosci_);
}

} // namespace lidrano::declarations
