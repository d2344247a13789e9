#include "lidrano/mileage/frmkmryczalt.h"
#include "common/fieldcheck.h"
#include "common/formhelpers.h"
#include "common/messages.h"
#include "common/print/amounts.h"
#include "common/print/entry.h"
#include "common/programstate.h"
#include "common/windowsetup.h"
#include "common/session.h"
#include "lidrano/mileage/kmustawienia.h"
#include "lidrano/mileage/kmwydruki.h"
#include "lidrano/shell/names.h"
#include "platform/forms/dialogs.h"
#include "platform/vb/error.h"
#include "platform/vb/vbfunc.h"

namespace lidrano::mileage {

namespace {

using forms::Kind;

const forms::ControlRow kControlsFrmkmryczalt[] = {
    {Kind::Label, "Label1", -1, "Kierowca", 120, 60, 2500, 255},
    {Kind::ComboBox, "lstKierowcy", -1, "", 120, 300, 2500, 315, 30},
    {Kind::Label, "Label2", -1, "Stanowisko", 2760, 60, 2000, 255},
    {Kind::TextBox, "txtKierowca", 0, "", 2760, 300, 2000, 315, 30},
    {Kind::Label, "Label3", -1, "Adres", 4900, 60, 2500, 255},
    {Kind::TextBox, "txtKierowca", 1, "", 4900, 300, 2500, 315, 30},
    {Kind::Label, "Label4", -1, "Samochód", 120, 720, 1200, 255},
    {Kind::Label, "Label5", -1, "Marka,  nr rejestracyjny, pojemność, stawka za km, limit km", 1400, 720, 6000, 255},
    {Kind::TextBox, "txtSamochod", 3, "", 120, 990, 1900, 315, 20},
    {Kind::TextBox, "txtSamochod", 0, "", 2100, 990, 1300, 315, 10},
    {Kind::TextBox, "txtSamochod", 1, "", 3480, 990, 1000, 315, 12},
    {Kind::TextBox, "txtSamochod", 2, "", 4560, 990, 1000, 315, 12},
    {Kind::TextBox, "txtSamochod", 4, "", 5640, 990, 1000, 315, 12},
    {Kind::CommandButton, "cmdUsunSL", -1, "< Usuń", 6720, 960, 900, 375},
    {Kind::SSTab, "Zakladki", -1, "&Zapis|&Przeglądanie", 120, 1440, 6000, 2700},
    {Kind::Label, "Label6", -1, "Data", 120, 480, 1200, 255, 0, "", "Zakladki:0"},
    {Kind::TextBox, "txtDokument", 2, "", 120, 740, 1200, 315, 10, "", "Zakladki:0"},
    {Kind::Label, "Label7", -1, "Absencja", 1440, 480, 1300, 255, 0, "", "Zakladki:0"},
    {Kind::TextBox, "txtLIcz", 0, "", 1440, 740, 1300, 315, 12, "", "Zakladki:0"},
    {Kind::Label, "Label8", -1, "Ryczałt [km]", 2860, 480, 1300, 255, 0, "", "Zakladki:0"},
    {Kind::TextBox, "txtLIcz", 1, "", 2860, 740, 1300, 315, 12, "", "Zakladki:0"},
    {Kind::Label, "Label9", -1, "Wartość", 4280, 480, 1500, 255, 0, "", "Zakladki:0"},
    {Kind::TextBox, "txtLIcz", 2, "", 4280, 740, 1500, 315, 12, "", "Zakladki:0"},
    {Kind::ComboBox, "lstRok", -1, "", 120, 420, 1200, 315, 0, "", "Zakladki:1"},
    {Kind::MSFlexGrid, "Grid", -1, "", 120, 800, 5760, 1800, 0, "", "Zakladki:1"},
    {Kind::CommandButton, "cmdOK", -1, "&Zapisz", 6240, 1560, 1335, 375},
    {Kind::CommandButton, "cmdUsun", -1, "&Usuń", 6240, 2040, 1335, 375},
    {Kind::CommandButton, "CMDdRUKUJ", -1, "&Drukuj", 6240, 2520, 1335, 375},
    {Kind::CommandButton, "cmdZamknij", -1, "&Zamknij", 6240, 3720, 1335, 375},
};

QString plainText(vb::Currency c) { return vb::Variant(c).toString(); }

vb::Currency amountOfFrmkmryczalt(const forms::TextBox &box) { return ReadAmount(box.Text()).value_or(vb::Currency()); }

} // namespace

bool frmKMryczalt::IsLoadedNow() { return forms::instanceLoaded<frmKMryczalt>(); }

frmKMryczalt::frmKMryczalt() : Form(QStringLiteral("frmKMryczalt"))
{
    SetMDIChild(true);
    SetMaxButton(false);
    SetMinButton(false);
    SetCaption(QStringLiteral("Kilometrówka [Ryczałt]"));
    createControls(kControlsFrmkmryczalt, int(std::size(kControlsFrmkmryczalt)));
    bind(lstKierowcy, QStringLiteral("lstKierowcy"));
    bind(lstRok, QStringLiteral("lstRok"));
    bind(txtKierowca, QStringLiteral("txtKierowca"));
    bind(txtSamochod, QStringLiteral("txtSamochod"));
    bind(txtDokument, QStringLiteral("txtDokument"));
    bind(txtLIcz, QStringLiteral("txtLIcz"));
    bind(Zakladki, QStringLiteral("Zakladki"));
    bind(Grid, QStringLiteral("Grid"));
    bind(cmdOK, QStringLiteral("cmdOK"));
    bind(cmdUsun, QStringLiteral("cmdUsun"));
    bind(CMDdRUKUJ, QStringLiteral("CMDdRUKUJ"));
    bind(cmdZamknij, QStringLiteral("cmdZamknij"));
    bind(cmdUsunSL, QStringLiteral("cmdUsunSL"));
    lstRok->SetStyle(forms::vbComboDropdownList);
    lstKierowcy->SetFontBold(true);
    txtLIcz[1].SetBackColor(forms::vbCyan);
    txtLIcz[2].SetBackColor(forms::vbCyan);
    txtLIcz[2].SetLocked(true);
    cmdUsun->SetEnabled(false);
    CMDdRUKUJ->SetEnabled(false);
    lstKierowcy->onClick = [this] { pickDriver(); };
    txtSamochod.events().onChange = [this](int i) {
        if (i == 1)
            capacityChanged();
    };
    txtLIcz.events().onChange = [this](int i) { countChanged(i); };
    txtLIcz.events().onKeyPress = [](int, int &key) { key = common::FilterKey(key, 1); };
    txtDokument.events().onLostFocus = [this](int i) { common::CheckDateBox(txtDokument[i]); };
    Zakladki->onClick = [this] { tabChanged(); };
    lstRok->onClick = [this] {
        if (Zakladki->Tab() == 1)
            PokazRyczalty();
    };
    cmdOK->onClick = [this] { cmdOK_Click(); };
    cmdUsun->onClick = [this] { cmdUsun_Click(); };
    cmdUsunSL->onClick = [this] { cmdUsunSL_Click(); };
    CMDdRUKUJ->onClick = [this] { CMDdRUKUJ_Click(); };
    cmdZamknij->onClick = [this] { Unload(); };
    SetRyczaltSource([] {
        RyczaltZrodlo s;
        if (IsLoadedNow())
            s.nazwisko = Instance().lstKierowcy->Text();
        return s;
    });
}

void frmKMryczalt::Form_Load()
{
    common::SetUpWindow(*this, {.size = {7800, 4800}, .enter = common::EnterKey::MovesOn});
    common::FillYearCombo(*lstRok);
    WypelnijListeKierowcow(true);
    txtDokument[2].SetText(common::FormatDate(vb::Today()));
    const KmUstawienia s = ReadUstawienia(common::CompanyDb);
    stawka1 = s.stawka1;
    stawka2 = s.stawka2;
    dni = vb::Currency::fromUnits(s.ryczaltDni);
    txtSamochod[4].SetText(plainText(s.ryczaltKm));
    common::SetBusyCursor(-1);
}

void frmKMryczalt::WypelnijListeKierowcow(bool first)
{
    const QString remembered = first ? QString() : lstKierowcy->Text();
    drivers_ = ReadDrivers(common::CompanyDb);
    lstKierowcy->Clear();
    for (const Kierowca &k : drivers_)
        lstKierowcy->AddItem(k.nazwisko);
    if (first && !drivers_.empty())
        lstKierowcy->SetListIndex(0);
    else
        lstKierowcy->SetText(remembered);
}

void frmKMryczalt::pickDriver()
{
    const int i = lstKierowcy->ListIndex();
    if (i < 0 || i >= int(drivers_.size()))
        return;
    const Kierowca &k = drivers_[std::size_t(i)];
    lstKierowcy->SetText(k.nazwisko);
    txtKierowca[0].SetText(k.stanowisko);
    txtKierowca[1].SetText(k.adres);
    txtSamochod[3].SetText(k.marka);
    txtSamochod[0].SetText(k.rejestracja);
    txtSamochod[1].SetText(plainText(k.pojemnosc));
    txtSamochod[2].SetText(plainText(k.cenaKm));
    txtSamochod[4].SetText(plainText(k.limit));
    if (Zakladki->Tab() == 1)
        PokazRyczalty();
}

void frmKMryczalt::capacityChanged()
{
    if (const std::optional<vb::Currency> c = ReadAmount(txtSamochod[1].Text()))
        txtSamochod[2].SetText(plainText(RateFor(c, stawka1, stawka2)));
}

void frmKMryczalt::countChanged(int index)
{
    if (computing_ || index == 2 || !common::CheckAmountBox(txtLIcz[index]))
        return;
    computing_ = true;
    const vb::Currency rate = amountOfFrmkmryczalt(txtSamochod[2]);
    if (index == 0) {
        const vb::Currency absence = amountOfFrmkmryczalt(txtLIcz[0]);
        // The month's working days of the settings only tell of an absence longer than the
        // month; the reduction is 1/22 a day whatever they are.
        if (dni > vb::Currency() && absence > dni)
            forms::MsgBox(AbsenceAboveDaysText(), forms::vbOKOnly | forms::vbInformation);
        const WynikRyczaltu w = ObliczRyczalt(amountOfFrmkmryczalt(txtSamochod[4]), rate, absence);
        txtLIcz[1].SetText(common::print::FormatKwota(w.km));
        txtLIcz[2].SetText(common::FormatCurrency(vb::Variant(w.wartosc)));
    } else {
        txtLIcz[2].SetText(common::FormatCurrency(vb::Variant(WartoscZKm(amountOfFrmkmryczalt(txtLIcz[1]), rate))));
    }
    computing_ = false;
}

void frmKMryczalt::tabChanged()
{
    const bool browse = Zakladki->Tab() == 1;
    cmdOK->SetEnabled(!browse);
    cmdUsun->SetEnabled(browse);
    CMDdRUKUJ->SetEnabled(browse);
    if (browse)
        PokazRyczalty();
}

void frmKMryczalt::PokazRyczalty()
{
    Grid->SetRows(1);
    Grid->SetFixedRows(0);
    Grid->SetCols(4);
    const char *const heads[] = {"Data", "Nieobecność", "Ryczałt", "Wartość"};
    const double widths[] = {1000, 1200, 1200, 1200};
    for (int c = 0; c < 4; ++c) {
        Grid->SetTextMatrix(0, c, QString::fromUtf8(heads[c]));
        Grid->SetColWidth(c, widths[c]);
        if (c > 0)
            Grid->SetColAlignment(c, forms::MSFlexGrid::flexAlignLeftCenter);
    }
    const int year = lstRok->Text().toInt();
    for (const Ryczalt &r : ReadRyczalty(common::CompanyDb, lstKierowcy->Text(), year > 0 ? year : common::Session().TaxYear))
        Grid->AddItem(common::FormatDate(r.data) + u'\t' + plainText(r.absencja) + u'\t' +
                      QString::number(KmNaLiscie(r.kierowca.limit, r.absencja)) + u'\t' +
                      common::FormatCurrency(vb::Variant(r.wartosc)));
    if (Grid->Rows() > 1)
        Grid->SetFixedRows(1);
    Grid->SetVisible(true);
}

void frmKMryczalt::cmdOK_Click()
{
    if (common::CheckRequired({&txtDokument[2], &txtLIcz[0], &txtLIcz[1], &txtLIcz[2]}))
        return;
    const std::optional<vb::Date> date = ReadDate(txtDokument[2].Text());
    if (!date) {
        forms::MsgBox(QStringLiteral("'%1' nie jest datą.").arg(txtDokument[2].Text()), forms::vbOKOnly | forms::vbExclamation,
                      QStringLiteral("Błąd"));
        return;
    }
    // The car's numbers go into number columns: a text that is no number is refused, never stored as 0.
    for (int i : {1, 2, 4})
        if (!txtSamochod[i].Text().trimmed().isEmpty() && !ReadAmount(txtSamochod[i].Text())) {
            forms::MsgBox(QStringLiteral("'%1' nie jest liczbą.").arg(txtSamochod[i].Text()), forms::vbOKOnly | forms::vbExclamation,
                          QStringLiteral("Błąd"));
            return;
        }
    Ryczalt r;
    r.data = *date;
    r.kierowca = {lstKierowcy->Text().trimmed(), txtKierowca[0].Text(), txtKierowca[1].Text(), txtSamochod[3].Text(),
                  txtSamochod[0].Text(), amountOfFrmkmryczalt(txtSamochod[1]), amountOfFrmkmryczalt(txtSamochod[2]), amountOfFrmkmryczalt(txtSamochod[4])};
    r.absencja = amountOfFrmkmryczalt(txtLIcz[0]);
    r.wartosc = amountOfFrmkmryczalt(txtLIcz[2]);
    QString problem = RyczaltProblem(r);
    if (problem.isEmpty())
        problem = SaveRyczalt(common::CompanyDb, r);
    if (!problem.isEmpty()) {
        forms::MsgBox(problem, forms::vbOKOnly | forms::vbExclamation, QStringLiteral("Błąd"));
        return;
    }
    WypelnijListeKierowcow(false);
    computing_ = true;
    for (int i = 0; i < 3; ++i)
        txtLIcz[i].SetText(QString());
    computing_ = false;
    if (txtDokument[2].CanTakeFocus())
        txtDokument[2].SetFocus();
}

void frmKMryczalt::cmdUsun_Click()
{
    const int row = Grid->Row();
    if (row < 1 || row >= Grid->Rows())
        return;
    const QString date = Grid->TextMatrix(row, 0);
    if (forms::MsgBox(QStringLiteral("Usunąć poz z dnia ") + date, forms::vbYesNo | forms::vbQuestion, QStringLiteral("Usuwanie")) !=
        forms::vbYes)
        return;
    if (const std::optional<vb::Date> d = ReadDate(date))
        DeleteRyczalt(common::CompanyDb, lstKierowcy->Text(), *d);
    PokazRyczalty();
}

void frmKMryczalt::cmdUsunSL_Click()
{
    if (forms::MsgBox(QStringLiteral("Na pewno usunąć: ") + lstKierowcy->Text() + u' ' + txtSamochod[0].Text(),
                      forms::vbYesNo | forms::vbQuestion, QStringLiteral("Usuwanie")) != forms::vbYes)
        return;
    DeleteDriver(common::CompanyDb, lstKierowcy->Text());
    for (int i = 0; i < 2; ++i)
        txtKierowca[i].SetText(QString());
    for (int i = 0; i < 4; ++i)
        txtSamochod[i].SetText(QString());
    WypelnijListeKierowcow(false);
}

void frmKMryczalt::CMDdRUKUJ_Click() { common::print::DrukujWydruk(printkey::KM_ryczalt, vb::Variant(std::int16_t(0))); }

} // namespace lidrano::mileage
