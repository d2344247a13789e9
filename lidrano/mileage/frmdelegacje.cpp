#include "lidrano/mileage/frmdelegacje.h"
#include "common/fieldcheck.h"
#include "common/formhelpers.h"
#include "common/messages.h"
#include "common/print/entry.h"
#include "common/programstate.h"
#include "common/windowsetup.h"
#include "lidrano/mileage/kmustawienia.h"
#include "lidrano/mileage/kmwydruki.h"
#include "lidrano/shell/names.h"
#include "platform/forms/dialogs.h"

namespace lidrano::mileage {

namespace {

using forms::Kind;

const forms::ControlRow kControls[] = {
    {Kind::Label, "Label1", -1, "Imię i nazwisko osoby delegowanej:", 120, 60, 3400, 255},
    {Kind::ComboBox, "lstNazwisko", -1, "", 120, 300, 3400, 315},
    {Kind::Label, "Label2", -1, "Stanowisko służbowe:", 3640, 60, 2400, 255},
    {Kind::TextBox, "txtStanowisko", -1, "", 3640, 300, 2400, 315, 50},
    {Kind::CommandButton, "cmdUsunSL", -1, "< Usuń", 6120, 270, 900, 375},
    {Kind::SSTab, "Zakladki", -1, "&Wpis|&Przeglądanie", 120, 780, 6600, 3420},
    {Kind::Label, "Label3", -1, "Numer:", 120, 480, 1000, 255, 0, "", "Zakladki:0"},
    {Kind::TextBox, "txtNumer", -1, "", 1200, 450, 1500, 315, 20, "", "Zakladki:0"},
    {Kind::Label, "Label4", -1, "Data:", 2900, 480, 700, 255, 0, "", "Zakladki:0"},
    {Kind::TextBox, "datazdnia", -1, "", 3600, 450, 1200, 315, 10, "", "Zakladki:0"},
    {Kind::Label, "Label5", -1, "Do:", 120, 900, 1000, 255, 0, "", "Zakladki:0"},
    {Kind::ComboBox, "lstTrasy", -1, "", 1200, 870, 3600, 315, 0, "", "Zakladki:0"},
    {Kind::Label, "Label6", -1, "KM", 4900, 900, 400, 255, 0, "", "Zakladki:0"},
    {Kind::TextBox, "txtTrasaKM", -1, "", 5300, 870, 900, 315, 6, "", "Zakladki:0"},
    {Kind::Label, "Label7", -1, "Na czas:", 120, 1320, 1000, 255, 0, "", "Zakladki:0"},
    {Kind::Label, "Label8", -1, "od:", 1200, 1320, 400, 255, 0, "", "Zakladki:0"},
    {Kind::TextBox, "dataod", -1, "", 1600, 1290, 1200, 315, 10, "", "Zakladki:0"},
    {Kind::Label, "Label9", -1, "do:", 2900, 1320, 400, 255, 0, "", "Zakladki:0"},
    {Kind::TextBox, "datado", -1, "", 3300, 1290, 1200, 315, 10, "", "Zakladki:0"},
    {Kind::Label, "Label10", -1, "W celu:", 120, 1740, 1000, 255, 0, "", "Zakladki:0"},
    {Kind::ComboBox, "lstCel", -1, "", 1200, 1710, 5000, 315, 0, "", "Zakladki:0"},
    {Kind::Label, "Label11", -1, "Środki lokomocji:", 120, 2160, 1500, 255, 0, "", "Zakladki:0"},
    {Kind::ComboBox, "lstSrodek", -1, "", 1700, 2130, 4500, 315, 0, "", "Zakladki:0"},
    {Kind::MSFlexGrid, "Grid", -1, "", 120, 450, 6360, 2820, 0, "", "Zakladki:1"},
    {Kind::CommandButton, "cmdOK", -1, "&Zapisz", 6840, 900, 1335, 375},
    {Kind::CommandButton, "cmdUsun", -1, "&Usuń", 6840, 1380, 1335, 375},
    {Kind::CommandButton, "CMDdRUKUJ", -1, "&Drukuj", 6840, 1860, 1335, 375},
    {Kind::CommandButton, "cmdZamknij", -1, "&Zamknij", 6840, 3780, 1335, 375},
};

QString kmText(vb::Currency km) { return vb::Variant(km).toString(); }

} // namespace

bool frmDelegacje::IsLoadedNow() { return forms::instanceLoaded<frmDelegacje>(); }

frmDelegacje::frmDelegacje() : Form(QStringLiteral("frmDelegacje"))
{
    SetMDIChild(true);
    SetMaxButton(false);
    SetMinButton(false);
    SetCaption(QStringLiteral("Polecenie wyjazdu służbowego"));
    createControls(kControls, int(std::size(kControls)));
    bind(lstNazwisko, QStringLiteral("lstNazwisko"));
    bind(lstTrasy, QStringLiteral("lstTrasy"));
    bind(lstCel, QStringLiteral("lstCel"));
    bind(lstSrodek, QStringLiteral("lstSrodek"));
    bind(txtStanowisko, QStringLiteral("txtStanowisko"));
    bind(txtNumer, QStringLiteral("txtNumer"));
    bind(datazdnia, QStringLiteral("datazdnia"));
    bind(txtTrasaKM, QStringLiteral("txtTrasaKM"));
    bind(dataod, QStringLiteral("dataod"));
    bind(datado, QStringLiteral("datado"));
    bind(Zakladki, QStringLiteral("Zakladki"));
    bind(Grid, QStringLiteral("Grid"));
    bind(cmdOK, QStringLiteral("cmdOK"));
    bind(cmdUsun, QStringLiteral("cmdUsun"));
    bind(CMDdRUKUJ, QStringLiteral("CMDdRUKUJ"));
    bind(cmdZamknij, QStringLiteral("cmdZamknij"));
    bind(cmdUsunSL, QStringLiteral("cmdUsunSL"));
    lstNazwisko->SetFontBold(true);
    cmdUsun->SetEnabled(false);
    CMDdRUKUJ->SetEnabled(false);
    lstNazwisko->onChange = [this] { ZmienionaOsoba = true; };
    txtStanowisko->onChange = [this] { ZmienionaOsoba = true; };
    lstNazwisko->onClick = [this] { pickPerson(); };
    lstTrasy->onClick = [this] { pickRoute(); };
    txtTrasaKM->onGotFocus = [this] { common::SelectAllText(*txtTrasaKM); };
    txtTrasaKM->onKeyPress = [](int &key) { key = common::FilterKey(key, 4); };
    txtTrasaKM->onLostFocus = [this] { common::CheckIntegerBox(*txtTrasaKM); };
    for (forms::TextBox *box : {datazdnia, dataod, datado})
        box->onKeyPress = [](int &key) { key = common::FilterKey(key, 2); };
    datazdnia->onLostFocus = [this] { common::CheckDateBox(*datazdnia); };
    datado->onLostFocus = [this] { common::CheckDateBox(*datado); };
    dataod->onLostFocus = [this] {
        datado->SetText(dataod->Text());
        datado->SetSelStart(0);
        datado->SetSelLength(2);
    };
    Zakladki->onClick = [this] { odswiezPrzeglad(); };
    cmdOK->onClick = [this] { cmdOK_Click(); };
    cmdUsun->onClick = [this] { cmdUsun_Click(); };
    CMDdRUKUJ->onClick = [this] { CMDdRUKUJ_Click(); };
    cmdUsunSL->onClick = [this] { cmdUsunSL_Click(); };
    cmdZamknij->onClick = [this] { Unload(); };
    SetPolecenieSource([] {
        PolecenieZrodlo s;
        if (IsLoadedNow())
            s = {Instance().NumerPolecenia, Instance().lstNazwisko->Text()};
        return s;
    });
}

void frmDelegacje::Form_Load()
{
    common::SetUpWindow(*this, {.size = {8340, 4770}, .enter = common::EnterKey::MovesOn});
    WypelnijListy(true);
    const QString today = common::FormatDate(common::WorkDate);
    datazdnia->SetText(today);
    dataod->SetText(today);
    datado->SetText(today);
    ZmienionaOsoba = false;
    common::SetBusyCursor(-1);
}

void frmDelegacje::WypelnijListy(bool first)
{
    const QString name = first ? QString() : lstNazwisko->Text();
    persons_ = ReadPersons(common::CompanyDb);
    lstNazwisko->Clear();
    for (const Osoba &o : persons_)
        lstNazwisko->AddItem(o.nazwisko);
    if (first && !persons_.empty()) {
        txtStanowisko->SetText(QString());
        lstNazwisko->SetListIndex(0);
    } else {
        lstNazwisko->SetText(name);
    }
    routes_ = ReadDelRoutes(common::CompanyDb);
    lstTrasy->Clear();
    txtTrasaKM->SetText(QString());
    for (const DelTrasa &r : routes_)
        lstTrasy->AddItem(r.trasa);
    lstCel->Clear();
    for (const QString &c : ReadDelPurposes(common::CompanyDb))
        lstCel->AddItem(c);
    lstSrodek->Clear();
    for (const QString &s : ReadMeans(common::CompanyDb))
        lstSrodek->AddItem(s);
}

void frmDelegacje::pickPerson()
{
    const int i = lstNazwisko->ListIndex();
    if (i < 0 || i >= int(persons_.size()))
        return;
    const Osoba o = persons_[std::size_t(i)];
    lstNazwisko->SetText(o.nazwisko);
    txtStanowisko->SetText(o.stanowisko);
    PokazDelegacje();
}

void frmDelegacje::pickRoute()
{
    const int i = lstTrasy->ListIndex();
    if (i < 0 || i >= int(routes_.size()))
        return;
    const DelTrasa r = routes_[std::size_t(i)];
    txtTrasaKM->SetText(kmText(r.km));
    lstCel->SetText(r.cel);
    if (cmdOK->CanTakeFocus())
        cmdOK->SetFocus();
}

void frmDelegacje::PokazDelegacje()
{
    Grid->SetRows(1);
    Grid->SetFixedRows(0);
    Grid->SetCols(8);
    const char *const heads[] = {"Numer", "Data", "Do", "KM", "Od dnia", "Do dnia", "W celu", "Środek lokom."};
    for (int c = 0; c < 8; ++c) {
        Grid->SetTextMatrix(0, c, QString::fromUtf8(heads[c]));
        Grid->SetColWidth(c, c == 0 ? 800 : 1000);
    }
    Grid->SetColAlignment(2, forms::MSFlexGrid::flexAlignLeftCenter);
    Grid->SetColAlignment(6, forms::MSFlexGrid::flexAlignLeftCenter);
    const auto date = [](const std::optional<vb::Date> &d) { return d ? common::FormatDate(*d) : QString(); };
    orders_ = ReadOrders(common::CompanyDb, lstNazwisko->Text());
    for (const Delegacja &d : orders_)
        Grid->AddItem(QStringList{d.numer, date(d.data), d.dokad, kmText(d.km), date(d.od), date(d.doDnia), d.cel, d.srodek}.join(u'\t'));
    if (Grid->Rows() > 1)
        Grid->SetFixedRows(1);
    Grid->SetVisible(true);
}

void frmDelegacje::odswiezPrzeglad()
{
    PokazDelegacje();
    cmdOK->SetEnabled(true);
    cmdUsun->SetEnabled(true);
    CMDdRUKUJ->SetEnabled(true);
}

void frmDelegacje::print(const QString &number)
{
    if (forms::MsgBox(QStringLiteral("Mam wydrukować 'Polecenie wyjazdu' nr: ") + number, forms::vbYesNo | forms::vbQuestion,
                      QStringLiteral("Wydruk")) != forms::vbYes)
        return;
    NumerPolecenia = number;
    common::print::DrukujWydruk(printkey::DEL_polecenie, vb::Variant(QString()));
}

void frmDelegacje::cmdOK_Click()
{
    if (Zakladki->Tab() == 0) {
        if (common::CheckRequired({lstTrasy, txtTrasaKM, lstCel}))
            return;
        Delegacja d;
        d.nazwisko = lstNazwisko->Text().trimmed();
        d.stanowisko = txtStanowisko->Text();
        d.numer = txtNumer->Text();
        d.data = ReadDate(datazdnia->Text());
        d.dokad = lstTrasy->Text();
        d.km = ReadAmount(txtTrasaKM->Text()).value_or(vb::Currency::fromUnits(-1));
        d.od = ReadDate(dataod->Text());
        d.doDnia = ReadDate(datado->Text());
        d.cel = lstCel->Text();
        d.srodek = lstSrodek->Text();
        QString problem = OrderProblem(d);
        // A listed person whose boxes were changed: keep the boxes, or take the stored entry back.
        if (problem.isEmpty() && ZmienionaOsoba && PersonListed(common::CompanyDb, d.nazwisko, d.stanowisko) &&
            forms::MsgBox(QStringLiteral("Uwaga zmieniłeś dane stanowiska. Mam je zapisać\nTAK - zapisuje nowe zmiany\n"
                                         "NIE - odtwarza oryginalne dane"),
                          forms::vbYesNo | forms::vbQuestion, QStringLiteral("Zmiana danych")) == forms::vbNo) {
            for (const Osoba &o : persons_)
                if (o.nazwisko.compare(d.nazwisko.left(OsobaWidth), Qt::CaseInsensitive) == 0 &&
                    o.stanowisko.compare(d.stanowisko, Qt::CaseInsensitive) == 0) {
                    lstNazwisko->SetText(o.nazwisko);
                    txtStanowisko->SetText(o.stanowisko);
                    d.nazwisko = o.nazwisko;
                    d.stanowisko = o.stanowisko;
                    break;
                }
        }
        if (problem.isEmpty())
            problem = SaveOrder(common::CompanyDb, d);
        if (!problem.isEmpty()) {
            forms::MsgBox(problem, forms::vbOKOnly | forms::vbExclamation, QStringLiteral("Błąd"));
            return;
        }
        print(txtNumer->Text());
    }
    txtNumer->SetText(QString());
    WypelnijListy(false);
    lstTrasy->SetText(QString());
    txtTrasaKM->SetText(QString());
    lstCel->SetText(QString());
    lstSrodek->SetText(QString());
    ZmienionaOsoba = false;
}

void frmDelegacje::cmdUsun_Click()
{
    const int row = Grid->Row();
    if (row < 1 || row > int(orders_.size()))
        return;
    const Delegacja d = orders_[std::size_t(row - 1)];
    if (forms::MsgBox(QStringLiteral("Usunąć delegację nr: ") + d.numer, forms::vbYesNo | forms::vbQuestion, QStringLiteral("Usuwanie")) !=
        forms::vbYes)
        return;
    DeleteOrder(common::CompanyDb, d);
    odswiezPrzeglad();
}

void frmDelegacje::CMDdRUKUJ_Click()
{
    const int row = Grid->RowSel();
    // With no order listed there is nothing to print.
    if (row < 1 || row > int(orders_.size()))
        return;
    print(orders_[std::size_t(row - 1)].numer);
}

void frmDelegacje::cmdUsunSL_Click()
{
    if (forms::MsgBox(QStringLiteral("Na pewno usunąć: ") + lstNazwisko->Text() + u' ' + txtStanowisko->Text(),
                      forms::vbYesNo | forms::vbQuestion, QStringLiteral("Usuwanie")) != forms::vbYes)
        return;
    DeletePerson(common::CompanyDb, lstNazwisko->Text(), txtStanowisko->Text());
    const QString title = txtStanowisko->Text();
    WypelnijListy(false);
    txtStanowisko->SetText(title);
}

} // namespace lidrano::mileage
