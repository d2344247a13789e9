#include "lidrano/mileage/frmkmewid.h"
#include "common/closedperiod.h"
#include "common/dictionaries.h"
#include "common/fieldcheck.h"
#include "common/formhelpers.h"
#include "common/messages.h"
#include "common/print/entry.h"
#include "common/programstate.h"
#include "common/session.h"
#include "common/windowsetup.h"
#include "lidrano/books/bookscontext.h"
#include "lidrano/books/bookssession.h"
#include "lidrano/mileage/kmustawienia.h"
#include "lidrano/shell/names.h"
#include "platform/forms/dialogs.h"
#include "platform/vb/vbfunc.h"

namespace lidrano::mileage {

namespace {

using forms::Kind;

const forms::ControlRow kControlsFrmkmewid[] = {
    {Kind::Label, "Label1", -1, "Marka, nr rejestracyjny, pojemność, stawka za km, właściciel:", 1200, 60, 6500, 255},
    {Kind::Label, "Label2", -1, "Samochód", 120, 330, 1000, 255},
    {Kind::ComboBox, "lstSamochody", -1, "", 1200, 300, 2000, 315},
    {Kind::TextBox, "txtSamochod", 0, "", 3280, 300, 1200, 315, 10},
    {Kind::TextBox, "txtSamochod", 1, "", 4560, 300, 900, 315, 10},
    {Kind::TextBox, "txtSamochod", 2, "", 5540, 300, 900, 315, 10},
    {Kind::ComboBox, "lstWlasciciel", -1, "", 6520, 300, 1300, 315},
    {Kind::CommandButton, "cmdNowy", -1, "Nowy", 7900, 270, 900, 375},
    {Kind::CommandButton, "cmdUsunSL", -1, "< Usuń", 8880, 270, 900, 375},
    {Kind::Label, "Label3", -1, "Data", 120, 780, 800, 255},
    {Kind::TextBox, "txtDokument", 2, "", 120, 1020, 1200, 315, 10},
    {Kind::TextBox, "txtDokument", 1, "", 1400, 1020, 600, 315},
    {Kind::SSTab, "Zakladki", -1, "&Wyjazdy|&Koszty|&Rozliczenie", 120, 1440, 8200, 3555},
    {Kind::Label, "Label4", -1, "Skąd - dokąd", 120, 480, 3000, 255, 0, "", "Zakladki:0"},
    {Kind::ComboBox, "lstTrasy", -1, "", 120, 740, 3000, 315, 0, "", "Zakladki:0"},
    {Kind::Label, "Label5", -1, "KM", 3200, 480, 800, 255, 0, "", "Zakladki:0"},
    {Kind::TextBox, "txtTrasaKM", -1, "", 3200, 740, 800, 315, 6, "", "Zakladki:0"},
    {Kind::Label, "Label6", -1, "Cel", 4080, 480, 2200, 255, 0, "", "Zakladki:0"},
    {Kind::ComboBox, "lstCel", -1, "", 4080, 740, 2200, 315, 0, "", "Zakladki:0"},
    {Kind::Label, "Label7", -1, "Wartość", 6360, 480, 1500, 255, 0, "", "Zakladki:0"},
    {Kind::TextBox, "txtWartosc", -1, "", 6360, 740, 1500, 315, 0, "", "Zakladki:0"},
    {Kind::Label, "Label8", -1, "Numer faktury", 120, 480, 2000, 255, 0, "", "Zakladki:1"},
    {Kind::TextBox, "txtNumerFaktury", -1, "", 120, 740, 2000, 315, 20, "", "Zakladki:1"},
    {Kind::Label, "Label9", -1, "Za co", 2200, 480, 3400, 255, 0, "", "Zakladki:1"},
    {Kind::ComboBox, "lstZaCo", -1, "", 2200, 740, 3400, 315, 0, "", "Zakladki:1"},
    {Kind::Label, "Label10", -1, "Wartość", 5680, 480, 1500, 255, 0, "", "Zakladki:1"},
    {Kind::TextBox, "txtWartoscKoszty", -1, "", 5680, 740, 1500, 315, 12, "", "Zakladki:1"},
    {Kind::ComboBox, "lstobroty", -1, "", 120, 480, 3000, 315, 0, "", "Zakladki:2"},
    {Kind::MSFlexGrid, "Grid", -1, "", 120, 1920, 8200, 3000},
    {Kind::Frame, "Ksiegowanie", -1, "Księgowanie", 4400, 1920, 3900, 2400},
    {Kind::Label, "Label11", -1, "Data księgowania:", 120, 300, 1600, 255, 0, "", "Ksiegowanie"},
    {Kind::TextBox, "txtdata", -1, "", 1800, 270, 1900, 315, 10, "", "Ksiegowanie"},
    {Kind::Label, "Label12", -1, "Nr dowodu:", 120, 660, 1600, 255, 0, "", "Ksiegowanie"},
    {Kind::TextBox, "txtnumer", -1, "", 1800, 630, 1900, 315, 20, "", "Ksiegowanie"},
    {Kind::Label, "Label13", -1, "Opis zdarzenia:", 120, 1020, 1600, 255, 0, "", "Ksiegowanie"},
    {Kind::TextBox, "txtopis", -1, "", 1800, 990, 1900, 315, 20, "", "Ksiegowanie"},
    {Kind::Label, "Label14", -1, "Uwagi:", 120, 1380, 1600, 255, 0, "", "Ksiegowanie"},
    {Kind::TextBox, "txtuwagi", -1, "", 1800, 1350, 1900, 315, 20, "", "Ksiegowanie"},
    {Kind::CommandButton, "cmdZapisz", -1, "Zapisz", 1800, 1800, 900, 375, 0, "", "Ksiegowanie"},
    {Kind::CommandButton, "cmdanuluj", -1, "Anuluj", 2800, 1800, 900, 375, 0, "", "Ksiegowanie"},
    {Kind::Label, "lblSuma", -1, "", 120, 5100, 8200, 255},
    {Kind::CommandButton, "cmdPrzegladanie", -1, "Przeglądanie ^", 8440, 1440, 1335, 375},
    {Kind::CommandButton, "cmdOK", -1, "&Zapisz", 8440, 1920, 1335, 375},
    {Kind::CommandButton, "cmdUsun", -1, "&Usuń", 8440, 2400, 1335, 375},
    {Kind::CommandButton, "CMDdRUKUJ", -1, "&Drukuj", 8440, 2880, 1335, 375},
    {Kind::CommandButton, "CmdKsieguj", -1, "Księguj", 8440, 3360, 1335, 375},
    {Kind::CommandButton, "cmdZamknij", -1, "&Zamknij", 8440, 4800, 1335, 375},
};

vb::Currency amountOf(const forms::TextBox &box) { return ReadAmount(box.Text()).value_or(vb::Currency()); }

void tell(const QString &text, int icon = forms::vbExclamation)
{
    forms::MsgBox(text, forms::vbOKOnly | icon, icon == forms::vbExclamation ? QStringLiteral("Błąd") : QString());
}

} // namespace

bool frmKMEwid::IsLoadedNow() { return forms::instanceLoaded<frmKMEwid>(); }

frmKMEwid::frmKMEwid() : Form(QStringLiteral("frmKMEwid"))
{
    SetMDIChild(true);
    SetMaxButton(false);
    SetCaption(QStringLiteral("Kilometrówka - [Ewidecja i Koszty]"));
    createControls(kControlsFrmkmewid, int(std::size(kControlsFrmkmewid)));
    bind(lstSamochody, QStringLiteral("lstSamochody"));
    bind(lstWlasciciel, QStringLiteral("lstWlasciciel"));
    bind(lstTrasy, QStringLiteral("lstTrasy"));
    bind(lstCel, QStringLiteral("lstCel"));
    bind(lstZaCo, QStringLiteral("lstZaCo"));
    bind(lstobroty, QStringLiteral("lstobroty"));
    bind(txtSamochod, QStringLiteral("txtSamochod"));
    bind(txtDokument, QStringLiteral("txtDokument"));
    bind(txtTrasaKM, QStringLiteral("txtTrasaKM"));
    bind(txtWartosc, QStringLiteral("txtWartosc"));
    bind(txtNumerFaktury, QStringLiteral("txtNumerFaktury"));
    bind(txtWartoscKoszty, QStringLiteral("txtWartoscKoszty"));
    bind(txtdata, QStringLiteral("txtdata"));
    bind(txtnumer, QStringLiteral("txtnumer"));
    bind(txtopis, QStringLiteral("txtopis"));
    bind(txtuwagi, QStringLiteral("txtuwagi"));
    bind(Zakladki, QStringLiteral("Zakladki"));
    bind(Grid, QStringLiteral("Grid"));
    bind(lblSuma, QStringLiteral("lblSuma"));
    bind(Ksiegowanie, QStringLiteral("Ksiegowanie"));
    bind(cmdNowy, QStringLiteral("cmdNowy"));
    bind(cmdUsunSL, QStringLiteral("cmdUsunSL"));
    bind(cmdPrzegladanie, QStringLiteral("cmdPrzegladanie"));
    bind(cmdOK, QStringLiteral("cmdOK"));
    bind(cmdUsun, QStringLiteral("cmdUsun"));
    bind(CMDdRUKUJ, QStringLiteral("CMDdRUKUJ"));
    bind(CmdKsieguj, QStringLiteral("CmdKsieguj"));
    bind(cmdZamknij, QStringLiteral("cmdZamknij"));
    bind(cmdZapisz, QStringLiteral("cmdZapisz"));
    bind(cmdanuluj, QStringLiteral("cmdanuluj"));
    lstWlasciciel->SetStyle(forms::vbComboDropdownList);
    lstobroty->SetStyle(forms::vbComboDropdownList);
    for (int i = 0; i < 3; ++i)
        lstWlasciciel->AddItem(OwnerText(i));
    txtDokument[1].SetVisible(false);
    txtDokument[1].SetLocked(true);
    txtWartosc->SetLocked(true);
    // The posting panel lies over the settlement grid: it paints the window's own background,
    // as a frame does, so that the grid's rows do not show through it.
    Ksiegowanie->widget()->setAutoFillBackground(true);
    Ksiegowanie->SetVisible(false);
    CmdKsieguj->SetVisible(false);
    Grid->SetVisible(false);

    lstSamochody->onClick = [this] { pickCar(); };
    const auto mark = [this] {
        if (!filling_)
            carChanged = true;
    };
    lstSamochody->onChange = mark;
    lstWlasciciel->onClick = [this, mark] {
        mark();
        // The owner decides what of the costs the law lets in.
        if (!filling_ && Zakladki->Tab() == 2)
            ObliczRozliczenieKM();
    };
    txtSamochod.events().onChange = [this, mark](int i) {
        mark();
        if (i == 1)
            capacityChanged();
        if (i == 2)
            recomputeValue();
    };
    txtTrasaKM->onChange = [this] { recomputeValue(); };
    lstTrasy->onClick = [this] { pickRoute(); };
    txtWartoscKoszty->onLostFocus = [this] { common::CheckAmountBox(*txtWartoscKoszty); };
    txtDokument.events().onLostFocus = [this](int i) {
        if (i == 2 && common::CheckDateBox(txtDokument[2]))
            if (const std::optional<vb::Date> d = ReadDate(txtDokument[2].Text()); d && d->month() != totalsMonth_)
                PokazSumyMiesiaca();
    };
    Zakladki->onClick = [this] { UstawTryb(); };
    cmdNowy->onClick = [this] { cmdNowy_Click(); };
    cmdUsunSL->onClick = [this] { cmdUsunSL_Click(); };
    cmdPrzegladanie->onClick = [this] { cmdPrzegladanie_Click(); };
    cmdOK->onClick = [this] { cmdOK_Click(); };
    cmdUsun->onClick = [this] { cmdUsun_Click(); };
    CMDdRUKUJ->onClick = [this] { CMDdRUKUJ_Click(); };
    CmdKsieguj->onClick = [this] { CmdKsieguj_Click(); };
    cmdZapisz->onClick = [this] { cmdZapisz_Click(); };
    cmdanuluj->onClick = [this] { Ksiegowanie->SetVisible(false); };
    cmdZamknij->onClick = [this] { Unload(); };
    SetKmEwidSource([] { return IsLoadedNow() ? Instance().PrintSource() : KmEwidZrodlo{}; });
}

void frmKMEwid::Form_Load()
{
    common::SetUpWindow(*this, {.size = {9960, 5820}, .enter = common::EnterKey::MovesOn});
    const KmUstawienia s = ReadUstawienia(common::CompanyDb);
    stawka1 = s.stawka1;
    stawka2 = s.stawka2;
    WypelnijListy(true);
    txtDokument[2].SetText(common::FormatDate(vb::Today()));
    totalsMonth_ = 0;
    PokazSumyMiesiaca();
    common::FillObrotyCombo(*lstobroty, false);
    carChanged = false;
    UstawTryb();
    common::SetBusyCursor(-1);
}

Samochod frmKMEwid::CurrentCar() const
{
    return {lstSamochody->Text().trimmed(), txtSamochod[0].Text().trimmed(), amountOf(txtSamochod[1]), amountOf(txtSamochod[2]),
            std::int16_t(std::max(0, lstWlasciciel->ListIndex()))};
}

KmEwidZrodlo frmKMEwid::PrintSource() const
{
    KmEwidZrodlo s;
    s.marka = lstSamochody->Text();
    s.rejestracja = txtSamochod[0].Text();
    s.pojemnosc = txtSamochod[1].Text();
    s.wlasciciel = lstWlasciciel->Text();
    s.rozliczenie = settlement_;
    s.wybranyMiesiac = Grid->RowSel() >= 1 && Grid->RowSel() <= 12 ? Grid->RowSel() : 1;
    return s;
}

void frmKMEwid::WypelnijListy(bool first)
{
    const QString make = first ? QString() : lstSamochody->Text();
    filling_ = true;
    cars_ = ReadCars(common::CompanyDb);
    lstSamochody->Clear();
    for (const Samochod &c : cars_)
        lstSamochody->AddItem(c.marka);
    filling_ = false;
    if (first && !cars_.empty()) {
        lstSamochody->SetListIndex(0);
    } else {
        filling_ = true;
        lstSamochody->SetText(make);
        filling_ = false;
    }
    routes_ = ReadRoutes(common::CompanyDb);
    lstTrasy->Clear();
    txtTrasaKM->SetText(QString());
    for (const Trasa &r : routes_)
        lstTrasy->AddItem(r.trasa);
    lstCel->Clear();
    for (const QString &c : ReadPurposes(common::CompanyDb))
        lstCel->AddItem(c);
    lstZaCo->Clear();
    for (const QString &z : ReadCostItems(common::CompanyDb))
        lstZaCo->AddItem(z);
}

void frmKMEwid::showCar(const Samochod &c)
{
    filling_ = true;
    lstSamochody->SetText(c.marka);
    txtSamochod[0].SetText(c.rejestracja);
    txtSamochod[1].SetText(vb::Variant(c.pojemnosc).toString());
    txtSamochod[2].SetText(vb::Variant(c.cenaKm).toString());
    lstWlasciciel->SetListIndex(c.wlasciciel >= 0 && c.wlasciciel <= 2 ? c.wlasciciel : 0);
    filling_ = false;
}

void frmKMEwid::pickCar()
{
    const int i = lstSamochody->ListIndex();
    if (i < 0 || i >= int(cars_.size()))
        return;
    showCar(cars_[std::size_t(i)]);
    carChanged = false;
    txtDokument[1].SetText(QString::number(NextLp(common::CompanyDb, Zakladki->Tab() == 1 ? Rejestr::Koszty : Rejestr::Wyjazdy,
                                                  CurrentCar())));
    if (browse || Zakladki->Tab() == 2)
        UstawTryb();
}

void frmKMEwid::capacityChanged()
{
    if (filling_)
        return;
    if (const std::optional<vb::Currency> c = ReadAmount(txtSamochod[1].Text()))
        txtSamochod[2].SetText(vb::Variant(RateFor(c, stawka1, stawka2)).toString());
}

void frmKMEwid::recomputeValue()
{
    const std::optional<vb::Currency> rate = ReadAmount(txtSamochod[2].Text()), km = ReadAmount(txtTrasaKM->Text());
    if (rate && km)
        txtWartosc->SetText(common::FormatCurrency(vb::Variant(TripValue(*km, *rate))));
}

void frmKMEwid::pickRoute()
{
    const int i = lstTrasy->ListIndex();
    if (i < 0 || i >= int(routes_.size()))
        return;
    const Trasa r = routes_[std::size_t(i)];
    txtTrasaKM->SetText(vb::Variant(r.km).toString());
    lstCel->SetText(r.cel);
    if (cmdOK->CanTakeFocus())
        cmdOK->SetFocus();
}

std::function<CarChange()> frmKMEwid::carQuestion()
{
    return [] {
        return forms::MsgBox(QStringLiteral("Uwaga zmieniłeś dane samochodu. Mam je zapisać\nTAK - zapisuje nowe zmiany\n"
                                            "NIE - odtwarza oryginalne dane"),
                             forms::vbYesNo | forms::vbQuestion, QStringLiteral("Zmiana danych")) == forms::vbYes
                   ? CarChange::Rewrite
                   : CarChange::Restore;
    };
}

void frmKMEwid::UstawTryb()
{
    const int tab = Zakladki->Tab();
    CmdKsieguj->SetVisible(tab == 2);
    if (tab == 2) {
        browse = true;
        Zakladki->SetHeight(435 + 600);
        Grid->SetVisible(true);
        cmdOK->SetEnabled(true);
        cmdUsun->SetEnabled(false);
        CMDdRUKUJ->SetEnabled(true);
        ObliczRozliczenieKM();
        return;
    }
    if (ruleShown_)
        PokazSumyMiesiaca();
    cmdPrzegladanie->SetCaption(browse ? QStringLiteral("Zapis ^") : QStringLiteral("Przeglądanie ^"));
    Ksiegowanie->SetVisible(false);
    Zakladki->SetHeight(browse ? 435 : 3555);
    Grid->SetVisible(browse);
    txtDokument[2].SetVisible(!browse);
    cmdOK->SetEnabled(!browse);
    cmdUsun->SetEnabled(browse);
    CMDdRUKUJ->SetEnabled(browse);
    const Rejestr r = tab == 1 ? Rejestr::Koszty : Rejestr::Wyjazdy;
    if (!browse) {
        txtDokument[1].SetText(QString::number(NextLp(common::CompanyDb, r, CurrentCar())));
        if (txtDokument[2].CanTakeFocus())
            txtDokument[2].SetFocus();
        return;
    }
    const std::vector<WierszEwidencji> rows = ReadRows(common::CompanyDb, r, CurrentCar(), common::Session().TaxYear);
    Grid->SetRows(1);
    Grid->SetFixedRows(0);
    if (r == Rejestr::Wyjazdy) {
        const char *const heads[] = {"Lp.", "Data", "stawka", "Trasa", "km", "Cel", "Wartość"};
        const double widths[] = {400, 900, 600, 2000, 500, 1500, 1000};
        Grid->SetCols(7);
        for (int c = 0; c < 7; ++c) {
            Grid->SetTextMatrix(0, c, QString::fromUtf8(heads[c]));
            Grid->SetColWidth(c, widths[c]);
        }
        Grid->SetColAlignment(2, forms::MSFlexGrid::flexAlignRightCenter);
        Grid->SetColAlignment(6, forms::MSFlexGrid::flexAlignRightCenter);
        for (const WierszEwidencji &w : rows)
            Grid->AddItem(QStringList{QString::number(w.lp), common::FormatDate(w.data), vb::Variant(w.cenaKm).toString(), w.trasa,
                                      vb::Variant(w.km).toString(), w.cel, common::FormatCurrency(vb::Variant(w.wartosc))}
                              .join(u'\t'));
    } else {
        const char *const heads[] = {"LP", "Data", "Faktura", "Za co", "Wartość"};
        const double widths[] = {400, 900, 2000, 2500, 1100};
        Grid->SetCols(5);
        for (int c = 0; c < 5; ++c) {
            Grid->SetTextMatrix(0, c, QString::fromUtf8(heads[c]));
            Grid->SetColWidth(c, widths[c]);
        }
        Grid->SetColAlignment(2, forms::MSFlexGrid::flexAlignLeftCenter);
        Grid->SetColAlignment(4, forms::MSFlexGrid::flexAlignRightCenter);
        for (const WierszEwidencji &w : rows)
            Grid->AddItem(QStringList{QString::number(w.lp), common::FormatDate(w.data), w.faktura, w.zaco,
                                      common::FormatCurrency(vb::Variant(w.wartosc))}
                              .join(u'\t'));
    }
    if (Grid->Rows() > 1)
        Grid->SetFixedRows(1);
}

void frmKMEwid::ObliczRozliczenieKM()
{
    const Samochod car = CurrentCar();
    settlement_ = RozliczSamochod(common::CompanyDb, car, common::Session().TaxYear);
    Grid->SetRows(1);
    Grid->SetFixedRows(0);
    Grid->SetCols(7);
    const char *const heads[] = {"Mc", "Marka", "Rejestr.", "Własność", "Ewidencja", "Koszty", "Do księgi"};
    const double widths[] = {250, 1600, 800, 900, 1100, 1100, 1100};
    for (int c = 0; c < 7; ++c) {
        Grid->SetTextMatrix(0, c, QString::fromUtf8(heads[c]));
        Grid->SetColWidth(c, widths[c]);
        if (c >= 4)
            Grid->SetColAlignment(c, forms::MSFlexGrid::flexAlignRightCenter);
    }
    for (const MiesiacRozliczenia &m : settlement_)
        Grid->AddItem(QStringList{QString::number(m.miesiac), car.marka, car.rejestracja, lstWlasciciel->Text(),
                                  common::FormatCurrency(vb::Variant(m.ewidencja)), common::FormatCurrency(vb::Variant(m.koszty)),
                                  settlement_.KwotyZnane() ? common::FormatCurrency(vb::Variant(m.doKsiegi)) : QString()}
                          .join(u'\t'));
    Grid->SetFixedRows(1);
    Grid->SetVisible(true);
    // A rule other than the km limit is named where the month's totals stand.
    const QString rule = ZasadaKosztowLinia(settlement_.zasada);
    if (rule.isEmpty()) {
        if (ruleShown_)
            PokazSumyMiesiaca();
        return;
    }
    lblSuma->SetCaption(rule);
    ruleShown_ = true;
}

void frmKMEwid::PokazSumyMiesiaca()
{
    const std::optional<vb::Date> d = ReadDate(txtDokument[2].Text());
    const int month = d ? d->month() : vb::Today().month();
    const Samochod car = CurrentCar();
    const int year = common::Session().TaxYear;
    lblSuma->SetCaption(MonthTotalsText(month, SumOfMonth(common::CompanyDb, Rejestr::Wyjazdy, car.marka, car.rejestracja, year, month),
                                        SumOfMonth(common::CompanyDb, Rejestr::Koszty, car.marka, car.rejestracja, year, month)));
    totalsMonth_ = month;
    ruleShown_ = false;
}

void frmKMEwid::afterSave()
{
    for (forms::TextBox *box : {txtTrasaKM, txtWartosc, txtNumerFaktury, txtWartoscKoszty})
        box->SetText(QString());
    const QString make = lstSamochody->Text();
    WypelnijListy(false);
    lstTrasy->SetText(QString());
    lstCel->SetText(QString());
    lstZaCo->SetText(QString());
    carChanged = false;
    txtDokument[1].SetText(QString::number(txtDokument[1].Text().toInt() + 1));
    PokazSumyMiesiaca();
    if (txtDokument[2].CanTakeFocus())
        txtDokument[2].SetFocus();
}

void frmKMEwid::cmdOK_Click()
{
    const int tab = Zakladki->Tab();
    const BooksContext ctx = BooksContext::FromProgramState();
    RecordOutcome out;
    if (tab == 2) {
        out = SaveCarOnly(ctx, CurrentCar(), carChanged, carQuestion());
    } else {
        const bool missing = tab == 0 ? common::CheckRequired({lstTrasy, txtTrasaKM, lstCel, &txtSamochod[1], &txtSamochod[2]})
                                      : common::CheckRequired({&txtDokument[2], txtNumerFaktury, lstZaCo, txtWartoscKoszty});
        if (missing)
            return;
        // The car's capacity and rate go into number columns: a text that is no number is refused,
        // never stored as 0.
        for (forms::TextBox *box : {&txtSamochod[1], &txtSamochod[2]})
            if (!ReadAmount(box->Text())) {
                tell(QStringLiteral("'%1' nie jest liczbą.").arg(box->Text()));
                return;
            }
        const std::optional<vb::Date> date = ReadDate(txtDokument[2].Text());
        if (!date) {
            tell(QStringLiteral("'%1' nie jest datą.").arg(txtDokument[2].Text()));
            return;
        }
        if (tab == 0) {
            const std::optional<vb::Currency> km = ReadAmount(txtTrasaKM->Text());
            if (!km) {
                tell(QStringLiteral("'%1' nie jest liczbą.").arg(txtTrasaKM->Text()));
                return;
            }
            out = SaveTrip(ctx, CurrentCar(), carChanged, carQuestion(), {*date, lstTrasy->Text(), *km, lstCel->Text()});
        } else {
            const std::optional<vb::Currency> value = ReadAmount(txtWartoscKoszty->Text());
            if (!value) {
                tell(QStringLiteral("'%1' nie jest kwotą.").arg(txtWartoscKoszty->Text()));
                return;
            }
            out = SaveCost(ctx, CurrentCar(), carChanged, carQuestion(), {*date, txtNumerFaktury->Text(), lstZaCo->Text(), *value});
        }
    }
    switch (out.status) {
    case RecordStatus::PeriodClosed:
        // Nothing is stored and the boxes keep what was typed, for a corrected date.
        common::ShowPeriodClosed();
        return;
    case RecordStatus::Refused:
    case RecordStatus::Failed:
        tell(out.message);
        return;
    case RecordStatus::Saved:
        break;
    }
    if (out.car != CurrentCar())
        showCar(out.car);
    if (tab == 2) {
        WypelnijListy(false);
        carChanged = false;
        ObliczRozliczenieKM();
        return;
    }
    txtDokument[1].SetText(QString::number(out.lp));
    afterSave();
}

void frmKMEwid::cmdPrzegladanie_Click()
{
    // On the settlement tab the window stays browsing.
    browse = !browse;
    UstawTryb();
}

void frmKMEwid::cmdUsun_Click()
{
    const int tab = Zakladki->Tab();
    const int row = Grid->Row();
    if (tab == 2 || !browse || row < 1 || row >= Grid->Rows())
        return;
    const QString lp = Grid->TextMatrix(row, 0);
    if (forms::MsgBox(QStringLiteral("Usunąć poz nr ") + lp, forms::vbYesNo | forms::vbQuestion, QStringLiteral("Usuwanie")) != forms::vbYes)
        return;
    // A row of a closed month stays, with the message a save of it gets.
    if (DeleteRow(common::CompanyDb, tab == 1 ? Rejestr::Koszty : Rejestr::Wyjazdy, CurrentCar(), common::Session().TaxYear,
                  lp.toInt()) == DeleteStatus::PeriodClosed)
        common::ShowPeriodClosed();
    UstawTryb();
}

void frmKMEwid::cmdUsunSL_Click()
{
    const Samochod car = CurrentCar();
    if (forms::MsgBox(QStringLiteral("Na pewno usunąć: ") + car.marka + QStringLiteral(", nr rej. ") + car.rejestracja,
                      forms::vbYesNo | forms::vbQuestion, QStringLiteral("Usuwanie")) != forms::vbYes)
        return;
    DeleteCar(common::CompanyDb, car.marka, car.rejestracja);
    WypelnijListy(false);
    UstawTryb();
}

void frmKMEwid::cmdNowy_Click()
{
    filling_ = true;
    lstSamochody->SetText(QString());
    for (int i = 0; i < 3; ++i)
        txtSamochod[i].SetText(QString());
    lstWlasciciel->SetListIndex(0);
    filling_ = false;
    carChanged = false;
    if (lstSamochody->CanTakeFocus())
        lstSamochody->SetFocus();
}

void frmKMEwid::CmdKsieguj_Click()
{
    Ksiegowanie->SetVisible(true);
    const int month = Grid->Row() >= 1 && Grid->Row() <= 12 ? Grid->Row() : 1;
    // The last day of the month in the working year: the posting goes into that year's ledger, and
    // a date of another year would be refused by the posting itself.
    const int year = common::Session().TaxYear;
    const vb::Date date = LastDayOfMonth(year, month);
    txtdata->SetText(common::FormatDate(date));
    txtdata->SetSelStart(0);
    txtdata->SetSelLength(2);
    txtnumer->SetText(ProposedNumber(month, year));
    txtopis->SetText(ProposedDescription(month));
    txtuwagi->SetText(QString());
    lidrano::Books().DocumentDate = date;
}

void frmKMEwid::cmdZapisz_Click()
{
    if (common::CheckRequired({txtdata, txtnumer, txtopis, &txtSamochod[1], &txtSamochod[2]}))
        return;
    const std::optional<vb::Date> date = ReadDate(txtdata->Text());
    if (!date) {
        tell(QStringLiteral("'%1' nie jest datą.").arg(txtdata->Text()));
        return;
    }
    const int month = Grid->Row() >= 1 && Grid->Row() <= 12 ? Grid->Row() : 1;
    const BooksContext ctx = BooksContext::FromProgramState();
    const auto ask = [](const QString &text) {
        return forms::MsgBox(text, forms::vbYesNo | forms::vbQuestion, QStringLiteral("Księgowanie")) == forms::vbYes;
    };
    // Posting a month again replaces its ledger row: "Nie" is the default.
    const auto repost = [](const QString &text) {
        return forms::MsgBox(text, forms::vbYesNo | forms::vbQuestion | forms::vbDefaultButton2, QStringLiteral("Księgowanie")) ==
               forms::vbYes;
    };
    const PostOutcome out = KsiegujKM(ctx, CurrentCar(), {month, *date, txtnumer->Text(), txtopis->Text(), txtuwagi->Text(),
                                                          std::int16_t(lstobroty->ListIndex())},
                                      {ask, repost});
    switch (out.status) {
    case PostStatus::PeriodClosed:
        common::ShowPeriodClosed();
        return;   // the frame stays for a corrected date
    case PostStatus::Refused:
    case PostStatus::Failed:
        tell(out.message);
        return;
    case PostStatus::AlreadyPosted:
        forms::MsgBox(out.message, forms::vbOKOnly | forms::vbExclamation, QStringLiteral("Księgowanie"));
        break;
    case PostStatus::Declined:
        break;
    case PostStatus::Posted:
        lastPosting = out.kwota;
        lidrano::Books().DocumentDate = *date;
        if (out.kwota > vb::Currency()) {
            lidrano::Books().DwNumber =
                forms::InputBox(QStringLiteral("Czy wydrukować DW nr: "), QStringLiteral("Numer DW"), ProposedDwNumber(month));
            // The box asks whether to print: "Anuluj" (no number) prints nothing.
            if (!lidrano::Books().DwNumber.isEmpty())
                common::print::DrukujWydruk(printkey::dw3, vb::Variant(common::FormatCurrency(vb::Variant(out.kwota))));
        }
        break;
    }
    Ksiegowanie->SetVisible(false);
}

void frmKMEwid::CMDdRUKUJ_Click()
{
    const char *const keys[] = {printkey::KM_ewidencja, printkey::KM_koszty, printkey::KM_rozliczenie};
    common::print::DrukujWydruk(QString::fromLatin1(keys[std::clamp(Zakladki->Tab(), 0, 2)]), vb::Variant(QString()));
}

} // namespace lidrano::mileage
