#include "lidrano/jpk/frm_jpk.h"
#include "common/dbhelpers.h"
#include "common/fieldcheck.h"
#include "common/formhelpers.h"
#include "common/messages.h"
#include "common/money.h"
#include "common/print/entry.h"
#include "common/print/session.h"
#include "common/programstate.h"
#include "common/session.h"
#include "common/windowsetup.h"
#include "lidrano/books/bookssession.h"
#include "lidrano/jpk/companydata.h"
#include "lidrano/jpk/creationtime.h"
#include "lidrano/jpk/frm_jpk_captions.h"
#include "lidrano/jpk/jpkvat_commands.h"
#include "lidrano/shell/names.h"
#include "lidrano/jpk/v7computation.h"
#include "lidrano/jpk/v7file.h"
#include "lidrano/jpk/xmlwriter.h"
#include "lidrano/jpk/declarationstore.h"
#include "lidrano/jpk/writewithmessage.h"
#include "lidrano/registers/registersave.h"
#include "lidrano/shell/okna.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/tabs.h"
#include "platform/vb/vbfunc.h"
#include <QDir>
#include <QFileInfo>
#include <cstring>

namespace lidrano::jpk {

namespace {

using forms::Kind;

// Where the field boxes stand: the frame, the column, the top of the row and its height. The
// first tab has rows of one height; on the second a caption of three lines gets a taller row.
struct Place {
    const char *frame;
    int column;
    double top, height;
};

double rowHeight(int n) { return n <= 35 ? 720 : std::strlen(FieldCaption(n)) > 140 ? 620 : 500; }

Place placeOf(int n)
{
    if (n <= 35)
        return {"Frame1", (n - 10) / 13, 240 + ((n - 10) % 13) * 720.0, 720};
    const int first = n <= 53 ? 36 : 54;   // 54-69, P_61 in the place of 61
    double top = 240;
    for (int k = first; k < n; ++k)
        top += rowHeight(k);
    return {"Frame2", n <= 53 ? 0 : 1, top, rowHeight(n)};
}

constexpr double ColumnLeft[] = {120, 7740};
constexpr double CaptionWidth = 5900;

std::vector<forms::ControlRow> controls()
{
    std::vector<forms::ControlRow> rows = {
        {Kind::Label, "lblRodzaj", -1, "Rodzaj:", 120, 150, 700, 255},
        {Kind::OptionButton, "opt_typ", 0, "JPK_V7M", 840, 120, 1300, 285},
        {Kind::OptionButton, "opt_typ", 1, "JPK_V7K", 2200, 120, 1300, 285},
        {Kind::Label, "lblRok", -1, "Rok:", 3700, 150, 500, 255},
        {Kind::ComboBox, "lst_ROK_VAT", -1, "", 4200, 120, 1000, 315},
        {Kind::Label, "lab_miesiac", -1, "Miesiąc:", 5400, 150, 900, 255},
        {Kind::ComboBox, "lst_MIES_VAT", -1, "", 6300, 120, 1900, 315},
        {Kind::Label, "lab_kwartal", -1, "Kwartał:", 5400, 150, 900, 255},
        {Kind::ComboBox, "lst_KWART_VAT", -1, "", 6300, 120, 900, 315},
        {Kind::Label, "lblKwartMies", -1, "Miesiąc z kwartału:", 7400, 150, 1800, 255},
        {Kind::ComboBox, "lst_Kwart_Mies_VAT", -1, "", 9200, 120, 1900, 315},
        {Kind::CheckBox, "chkDeklaracjaEwidencja", -1, "Generuj ewidencję i deklarację", 11300, 120, 3600, 285},
        {Kind::Label, "lblCel", -1, "Cel złożenia:", 120, 630, 1300, 255},
        {Kind::ComboBox, "lst_cel", -1, "", 1440, 600, 2600, 315},
        {Kind::ComboBox, "lstCzescKorekty", -1, "", 4200, 600, 4600, 315},
        {Kind::Label, "lblCzynnosci", -1, "Dodatkowe czynności, o których mowa w:", 120, 1080, 3900, 255},
        {Kind::CheckBox, "Check1", -1, "art. 119 ustawy", 4100, 1050, 1800, 285},
        {Kind::CheckBox, "Check2", -1, "art. 120 ust. 4 lub 5 ustawy", 6000, 1050, 2900, 285},
        {Kind::CheckBox, "Check3", -1, "art. 122 ustawy", 9000, 1050, 1800, 285},
        {Kind::CheckBox, "Check4", -1, "art. 136 ustawy", 10900, 1050, 1800, 285},
        {Kind::CheckBox, "Check5", -1, "art. 108d", 12800, 1050, 1400, 285},
        {Kind::SSTab, "SSTab1", -1, "JPK_V7M/K|JPK_V7M/K - cd.", 120, 1500, 15600, 10200},
        {Kind::Frame, "Frame1", -1, "", 60, 400, 15460, 9700, 0, "", "SSTab1:0"},
        {Kind::Frame, "Frame2", -1, "", 60, 400, 15460, 9700, 0, "", "SSTab1:1"},
        {Kind::CommandButton, "cmdoblicz", -1, "Pokaż dane", 120, 11850, 1800, 375},
        {Kind::CommandButton, "cmdPlikJPK", -1, "Zapisz plik JPK", 2040, 11850, 2200, 375},
        {Kind::CommandButton, "cmdDrukujVAT7", -1, "Drukuj", 4360, 11850, 1500, 375},
        {Kind::CommandButton, "cmdkoniec", -1, "", 14220, 11850, 1500, 375},
    };
    for (int n = FirstField; n <= 69; ++n) {
        const Place m = placeOf(n);
        const double x = ColumnLeft[m.column], y = m.top;
        rows.push_back({Kind::Label, "lblKwota", n, FieldCaption(n), x, y, CaptionWidth, m.height - 40, 0, "", m.frame});
        const double by = y - 15;   // beside the caption's first line
        if (n == 61)
            rows.push_back({Kind::TextBox, "txtRodzajPrzyszlego", -1, "", x + 6000, by, 1500, 285, 30, "", m.frame});
        else
            rows.push_back({Kind::TextBox, "txtKwota", n, "", x + 6000, by, 1500, 285, 15, "cur", m.frame});
    }
    const double y = placeOf(69).top + 500;
    rows.push_back({Kind::Label, "lblORDZU", -1, "P_ORDZU Uzasadnienie przyczyn złożenia korekty", ColumnLeft[1], y, 2800, 480,
                    0, "", "Frame2"});
    rows.push_back({Kind::TextBox, "txt_ORDZU", -1, "", ColumnLeft[1] + 2900, y + 100, 3600, 285, 100, "", "Frame2"});
    rows.push_back({Kind::TextBox, "txtKwota", 70, "", ColumnLeft[1] + 6600, y + 100, 900, 285, 15, "", "Frame2"});
    return rows;
}

const QString Title;   // message boxes carry the program's title

void message(const QString &text, int icon = 0) { forms::MsgBox(text, forms::vbOKOnly | icon, Title); }

} // namespace

frm_JPK::frm_JPK() : Form(QStringLiteral("frm_JPK"))
{
    SetMDIChild(true);
    const std::vector<forms::ControlRow> rows = controls();
    createControls(rows.data(), int(rows.size()));
    bind(opt_typ, QStringLiteral("opt_typ"));
    bind(lst_ROK_VAT, QStringLiteral("lst_ROK_VAT"));
    bind(lst_MIES_VAT, QStringLiteral("lst_MIES_VAT"));
    bind(lst_KWART_VAT, QStringLiteral("lst_KWART_VAT"));
    bind(lst_Kwart_Mies_VAT, QStringLiteral("lst_Kwart_Mies_VAT"));
    bind(lst_cel, QStringLiteral("lst_cel"));
    bind(lstCzescKorekty, QStringLiteral("lstCzescKorekty"));
    bind(lab_miesiac, QStringLiteral("lab_miesiac"));
    bind(lab_kwartal, QStringLiteral("lab_kwartal"));
    bind(lblKwartMies, QStringLiteral("lblKwartMies"));
    bind(chkDeklaracjaEwidencja, QStringLiteral("chkDeklaracjaEwidencja"));
    bind(Check1, QStringLiteral("Check1"));
    bind(Check2, QStringLiteral("Check2"));
    bind(Check3, QStringLiteral("Check3"));
    bind(Check4, QStringLiteral("Check4"));
    bind(Check5, QStringLiteral("Check5"));
    bind(SSTab1, QStringLiteral("SSTab1"));
    bind(Frame1, QStringLiteral("Frame1"));
    bind(Frame2, QStringLiteral("Frame2"));
    bind(txtKwota, QStringLiteral("txtKwota"));
    bind(lblKwota, QStringLiteral("lblKwota"));
    bind(txtRodzajPrzyszlego, QStringLiteral("txtRodzajPrzyszlego"));
    bind(txt_ORDZU, QStringLiteral("txt_ORDZU"));
    bind(cmdoblicz, QStringLiteral("cmdoblicz"));
    bind(cmdPlikJPK, QStringLiteral("cmdPlikJPK"));
    bind(cmdDrukujVAT7, QStringLiteral("cmdDrukujVAT7"));
    bind(cmdkoniec, QStringLiteral("cmdkoniec"));
    SetCaption(QStringLiteral("JPK"));

    for (forms::ComboBox *c : {lst_ROK_VAT, lst_MIES_VAT, lst_KWART_VAT, lst_Kwart_Mies_VAT, lst_cel, lstCzescKorekty})
        c->SetStyle(forms::vbComboDropdownList);
    lst_cel->AddItem(QStringLiteral("1. złożenie deklaracji"));
    lst_cel->AddItem(QStringLiteral("2. korekta deklaracji"));
    lstCzescKorekty->AddItem(QStringLiteral("korekta części deklaracyjnej i ewidencyjnej"));
    lstCzescKorekty->AddItem(QStringLiteral("korekta tylko części deklaracyjnej"));
    lstCzescKorekty->AddItem(QStringLiteral("korekta tylko części ewidencyjnej"));
    for (int n : txtKwota.Indexes())
        if (n <= 69)
            txtKwota[n].SetAlignment(forms::vbRightJustify);
    txtRodzajPrzyszlego->SetAlignment(forms::vbRightJustify);
    for (int n : lblKwota.Indexes())
        lblKwota[n].SetWordWrap(true);
    for (int n : txtKwota.Indexes())
        if (n <= 69)
            common::AttachFieldChecks(txtKwota[n]);

    opt_typ->onClick = [this](int i) {
        if (i == 0) {
            showKind(false);
            ObliczDeklaracje({Choice().month});
        } else {
            showKind(true);
            const V7Choice w = Choice();
            ObliczDeklaracje(QuarterMonths(w.quarter));
            chkDeklaracjaEwidencja->SetVisible(true);
            chkDeklaracjaEwidencja->SetValue(forms::vbUnchecked);
        }
    };
    lst_MIES_VAT->onClick = [this] {
        if (quiet_)
            return;
        clearFields();
        ObliczDeklaracje({Choice().month});
    };
    lst_KWART_VAT->onClick = [this] {
        if (quiet_)
            return;
        clearFields();
        quiet_ = true;
        common::FillQuarterMonths(*lst_Kwart_Mies_VAT, lst_KWART_VAT->ListIndex() + 1, false);
        quiet_ = false;
        chkDeklaracjaEwidencja->SetValue(forms::vbUnchecked);
        ObliczDeklaracje(QuarterMonths(Choice().quarter, 0));
    };
    lst_Kwart_Mies_VAT->onClick = [this] {
        if (quiet_)
            return;
        const V7Choice w = Choice();
        if (w.monthOfQuarter == 2) {
            chkDeklaracjaEwidencja->SetValue(forms::vbChecked);
            ObliczDeklaracje(QuarterMonths(w.quarter));
        } else {
            chkDeklaracjaEwidencja->SetValue(forms::vbUnchecked);
            ObliczDeklaracje({FileMonth(w)});
        }
    };
    lst_cel->onClick = [this] {
        if (lst_cel->ListIndex() == 1) {
            lstCzescKorekty->SetVisible(true);
            lstCzescKorekty->SetListIndex(0);
        } else {
            lstCzescKorekty->SetVisible(false);
        }
    };
    txtKwota->onLostFocus = [this](int n) { afterLeavingBox(n); };
    cmdPlikJPK->onClick = [this] { cmdPlikJPK_Click(); };
    cmdDrukujVAT7->onClick = [this] { cmdDrukujVAT7_Click(); };
    cmdkoniec->onClick = [this] { Unload(); };
}

void frm_JPK::Form_Load()
{
    common::SetUpWindow(*this, {.size = {16065, 13000}, .captions = common::ButtonCaptions::Plain});
    quiet_ = true;
    common::FillYearCombo(*lst_ROK_VAT);
    // The year of the working registers, when the list has it.
    const QString year = QString::number(common::Session().TaxYear);
    for (int i = 0; i < lst_ROK_VAT->ListCount(); ++i)
        if (lst_ROK_VAT->List(i) == year)
            lst_ROK_VAT->SetListIndex(i);
    common::FillMonthCombo(*lst_MIES_VAT, false);
    // The month of the working date, which the user sets for the books being kept (the
    // calendar month is often past the month being declared).
    if (common::WorkDate != vb::Date())
        lst_MIES_VAT->SetListIndex(common::WorkDate.month() - 1);
    common::FillQuarterCombo(*lst_KWART_VAT, false);
    common::FillQuarterMonths(*lst_Kwart_Mies_VAT, 1, false);
    chkDeklaracjaEwidencja->SetValue(forms::vbUnchecked);
    opt_typ[0].SetValue(true);
    opt_typ[1].SetValue(false);
    lst_cel->SetListIndex(0);
    showKind(false);
    lstCzescKorekty->SetVisible(false);
    quiet_ = false;
    clearFields();
    ObliczDeklaracje({Choice().month});
    common::SetBusyCursor(-1);
}

void frm_JPK::showKind(bool quarterly)
{
    lab_miesiac->SetVisible(!quarterly);
    lst_MIES_VAT->SetVisible(!quarterly);
    lab_kwartal->SetVisible(quarterly);
    lst_KWART_VAT->SetVisible(quarterly);
    lblKwartMies->SetVisible(quarterly);
    lst_Kwart_Mies_VAT->SetVisible(quarterly);
    if (!quarterly)
        chkDeklaracjaEwidencja->SetVisible(false);
}

V7Choice frm_JPK::Choice() const
{
    V7Choice w;
    w.kind = opt_typ[1].Value() ? V7Kind::V7K : V7Kind::V7M;
    w.year = lst_ROK_VAT->Text().toInt();
    w.month = std::max(1, lst_MIES_VAT->ListIndex() + 1);
    w.quarter = std::max(1, lst_KWART_VAT->ListIndex() + 1);
    w.monthOfQuarter = std::max(0, lst_Kwart_Mies_VAT->ListIndex());
    w.declarationAndRegisters = chkDeklaracjaEwidencja->Value() == forms::vbChecked;
    w.purpose = std::max(0, lst_cel->ListIndex());
    w.correctionPart = lstCzescKorekty->ListIndex();
    return w;
}

DeclarationFields frm_JPK::Fields() const
{
    DeclarationFields p;
    for (int n : txtKwota.Indexes())
        p[n] = txtKwota[n].Text();
    p.futureLiability = txtRodzajPrzyszlego->Text();
    p.ordzu = txt_ORDZU->Text();
    return p;
}

void frm_JPK::SetFields(const DeclarationFields &fields)
{
    for (int n : txtKwota.Indexes())
        if (txtKwota[n].Text() != fields[n])
            txtKwota[n].SetText(fields[n]);
    txtRodzajPrzyszlego->SetText(fields.futureLiability);
    txt_ORDZU->SetText(fields.ordzu);
}

void frm_JPK::clearFields()
{
    DeclarationFields p = Fields();
    WyczyscPola(p);
    SetFields(p);
}

void frm_JPK::ObliczDeklaracje(const std::vector<int> &salesMonths)
{
    if (quiet_)
        return;
    common::SetBusyCursor(0);
    try {
        DeclarationFields p = Fields();
        const V7Choice w = Choice();
        const int taxYear = common::Session().TaxYear;
        ComputeV7Declaration(p, declarations::ReadVatPeriodFigures(common::CompanyDb, V7Query(w, taxYear, salesMonths)),
                             ReadCarryOver(common::CompanyDb, taxYear, PreviousPeriod(w)));
        WspolczynnikVAT = ComputationCoefficient;
        SetFields(p);
        stored_.Take(common::CompanyDb, DeclarationMonth(w), w.year);
    } catch (...) {
        common::ShowTrappedError();
    }
    common::SetBusyCursor(-1);
}

void frm_JPK::afterLeavingBox(int n)
{
    if (n > 69 || txtKwota[n].Text().trimmed().isEmpty() || common::InputError)
        return;
    QString text = txtKwota[n].Text();
    const vb::Currency amount = common::TruncateToGrosz(common::ParseAmount(text));
    txtKwota[n].SetText(vb::CStr(vb::Variant(amount)));
    if (n <= 54) {
        DeclarationFields p = Fields();
        PrzeliczSumy(p);
        SetFields(p);
    }
}

bool frm_JPK::yearMatches()
{
    const int year = Choice().year, taxYear = common::Session().TaxYear;
    if (year == taxYear)
        return true;
    message(QStringLiteral("Deklaracja roku %1 zawierałaby ewidencje VAT roku podatkowego %2. Wybierz rok %2 albo zmień rok "
                           "podatkowy.")
                .arg(year)
                .arg(taxYear),
            forms::vbExclamation);
    return false;
}

void frm_JPK::cmdPlikJPK_Click()
{
    V7FileTask z;
    try {
        z.choice = Choice();
        z.fields = Fields();
        z.company = FileCompanyData();
        z.taxYear = common::Session().TaxYear;
        z.workDate = common::WorkDate;
        z.createdAt = CreationMoment();
        z.folder = lidrano::Books().JpkFolder;
        z.rate = ReadBasicVatRate(common::CompanyDb, z.taxYear);
    } catch (...) {
        common::ShowTrappedError();
        return;
    }
    // Everything the company data lack comes in one message, what the file only asks for (the
    // telephone) with what it needs, so that one visit to the company data mends it all.
    const QStringList notes = CompanyDataNotes(z.company);
    if (const QStringList missing = CheckV7File(z); !missing.isEmpty()) {
        message(QStringLiteral("Plik JPK nie został zapisany:\n") + (missing + notes).join(u'\n'), forms::vbExclamation);
        return;
    }
    if (!notes.isEmpty())
        message(notes.join(u'\n'));
    if (NeedsLayout3(z.choice)) {
        const QString code = z.choice.kind == V7Kind::V7M ? QStringLiteral("JPK_V7M") : QStringLiteral("JPK_V7K");
        const int answer = forms::MsgBox(QStringLiteral("Za okresy od lutego 2026 r. urząd skarbowy przyjmuje tylko plik %1 (3), "
                                                        "którego ten program nie tworzy. Czy mimo to zapisać plik w układzie %1 (2)?")
                                             .arg(code),
                                         forms::vbYesNo | forms::vbQuestion | forms::vbDefaultButton2, Title);
        if (answer != forms::vbYes)
            return;
    }
    try {
        if (!MayReplace(V7FilePath(z)))
            return;
    } catch (const JpkError &e) {
        message(QStringLiteral("Plik JPK nie został zapisany:\n") + e.text(), forms::vbExclamation);
        return;
    }
    const std::optional<QString> path =
        WriteWithMessage([&] { return WriteV7File(common::CompanyDb, z); }, QStringLiteral("Plik JPK nie został zapisany:\n"));
    if (!path)
        return;
    const QFileInfo file(*path);
    message(QStringLiteral("Plik ") + file.fileName() + QStringLiteral(" został zapisany na dysku w katalogu - ") +
            QDir::toNativeSeparators(file.absolutePath()) + QStringLiteral(". Proszę wysłać plik za pomocą Klienta JPK Web"));
    // The declaration is stored when the file declared it.
    if (HasDeclaration(z.choice)) {
        try {
            ZapiszDeklaracje(common::CompanyDb, z.choice, z.fields, WspolczynnikVAT, &stored_);
        } catch (...) {
            common::ShowTrappedError();
        }
    }
}

void frm_JPK::cmdDrukujVAT7_Click()
{
    if (!yearMatches())
        return;
    const V7Choice w = Choice();
    const DeclarationFields p = Fields();
    declarations::VatDeclarationPrint declaration;
    try {
        declaration = DeclarationToPrint(common::Company(), w, p);
        ZapiszDeklaracje(common::CompanyDb, w, p, WspolczynnikVAT, &stored_);
    } catch (...) {
        common::ShowTrappedError();
        return;
    }
    declarations::PrintVatDeclaration(printkey::vat7_2021, declaration);
}

void RegisterJpkWindows()
{
    RegisterWindow(window::frm_JPK, [](int) { common::ShowOrActivate(frm_JPK::Instance()); });
    RegisterWindow(window::mnuJPK3, [](int) { mnuJPK3_Click(); });
    RegisterWindow(window::mnuJPK, [](int) { mnuJPK_Click(); });
}

} // namespace lidrano::jpk
