// The sheet tab of frmMiniPlace: the grid of formulas and amounts, the column definitions and
// the operations menu.
#include "lidrano/payroll/frmminiplace.h"
#include "common/fieldcheck.h"
#include "common/formhelpers.h"
#include "common/messages.h"
#include "common/programstate.h"
#include "lidrano/payroll/arkuszzapis.h"
#include "lidrano/payroll/kadry.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/menus.h"
#include "platform/vb/error.h"
#include <QCursor>
#include <QMenu>

namespace lidrano {

namespace {

using forms::Kind;
using payroll::LiczbaKolumn;
using payroll::LiczbaMiesiecy;

// Grid row 0 holds the fixed headers, 1 the column names, 2 to 13 the months and 14 the sums.
// Month r therefore sits in grid row r + 1, month 12 in row 13; the loops below add this 1
// whenever they cross between arkusz_ and the grid.
constexpr int sheetSumRow = LiczbaMiesiecy + 2;  // grid row of the column sums

// lstCechy 1 and txtSzer start at the same place on the page; propertyChosen shows one and hides
// the other, depending on whether the property takes a list value or a width.
const forms::ControlRow miniPlaceSheetControls[] = {
    {Kind::Label, "lblPlace", 0, "Pracownik", 120, 510, 900, 255, 0, "", "Tab1:1"},
    {Kind::ComboBox, "lstPracownik", -1, "", 1020, 480, 3000, 315, 0, "", "Tab1:1"},
    {Kind::Label, "lblPlace", 1, "Rok:", 4320, 510, 450, 255, 0, "", "Tab1:1"},
    {Kind::ComboBox, "txtRok", -1, "", 4800, 480, 1000, 315, 0, "", "Tab1:1"},
    {Kind::SSTab, "Zakladki", -1, "Definicje|Obliczenie", 120, 870, 8895, 1560, 0, "", "Tab1:1"},
    {Kind::Label, "lblPlace", 2, "Nazwa kolumny:", 120, 450, 1300, 255, 0, "", "Zakladki:0"},
    {Kind::TextBox, "txtKolNazwa", -1, "Nazwa Kolumny", 1440, 420, 2000, 285, 50, "", "Zakladki:0"},
    {Kind::Label, "lblPlace", 3, "Zawartość pola:", 120, 840, 1300, 255, 0, "", "Zakladki:0"},
    {Kind::ComboBox, "txtZawartosc", -1, "", 1440, 810, 3840, 315, 0, "", "Zakladki:0"},
    {Kind::Label, "lblPlace", 4, "Cechy:", 5400, 450, 600, 255, 0, "", "Zakladki:0"},
    {Kind::ListBox, "lstCechy", 0, "", 6000, 420, 1500, 1000, 0, "", "Zakladki:0"},
    {Kind::ListBox, "lstCechy", 1, "", 7560, 420, 1200, 1000, 0, "", "Zakladki:0"},
    {Kind::TextBox, "txtSzer", -1, "", 7560, 420, 800, 285, 4, "", "Zakladki:0"},
    {Kind::Label, "lblPlace", 5, "Widoczne:", 120, 450, 900, 255, 0, "", "Zakladki:1"},
    {Kind::ComboBox, "lstWidoczne", -1, "", 1080, 420, 2400, 315, 0, "", "Zakladki:1"},
    {Kind::MSFlexGrid, "Grid1", -1, "", 120, 2490, 8895, 2400, 0, "", "Tab1:1"},
    {Kind::CommandButton, "cmdPrzyklad", -1, "Pokaż przykład", 120, 4950, 1600, 375, 0, "", "Tab1:1"},
    {Kind::CommandButton, "cmdOperacje", -1, "Operacje", 1800, 4950, 1600, 375, 0, "", "Tab1:1"},
    {Kind::CommandButton, "cmdZapisz", -1, "Zapisz", 3480, 4950, 1600, 375, 0, "", "Tab1:1"},
    {Kind::CommandButton, "cmdDrukuj", -1, "Drukuj ...", 5160, 4950, 1600, 375, 0, "", "Tab1:1"},
};

// The first field is the level: 0 a menu, 1 an entry of the menu above it. The two paste entries
// start disabled; operation() enables each after the matching copy.
const forms::MenuRow miniPlaceMenus[] = {
    {0, "mnuOperacje", -1, "Operacje", "", false},
    {1, "mnuKopiujPole", -1, "Kopiuj pole"},
    {1, "mnuKopiujWiersz", -1, "Kopiuj wiersz"},
    {1, "mnuWklejPole", -1, "Wklej pole", "", true, false},
    {1, "mnuWklejWiersz", -1, "Wklej wiersz", "", true, false},
    {1, "mnuSepOperacje", -1, "-"},
    {1, "mnuWstawKolumne", -1, "Wstaw kolumnę"},
    {1, "mnuUsunKolumne", -1, "Usuń kolumnę"},
    {0, "mnuDrukuj", -1, "Drukuj", "", false},
    {1, "mnuDrukListe", -1, "Listę płac"},
    {1, "mnuDrukKwitki", -1, "Kwitki z wypłaty"},
    {1, "mnuDrukKarte", -1, "Kartę Wynagrodzeń"},
};

// Offered in the editor's drop-down as patterns. With no precedence, the second works through K1
// to K5 in order: amounts of 10, 5, 3, 2 and 1 give 10 + 5 = 15, - 3 = 12, * 2 = 24, + 1 = 25.
const char *const sheetSamples[] = {"120 {kwota}", "K1 + K2 - K3 * K4 + K5 {Działania na kolumnach}",
                                    "K1 + K2 Z:0,01 * K3 Zaokr:0.01 {Z:0,01 - Zaokrąglanie}",
                                    "K1 + P2 {P2 - Poprzedni wiersz}"};
// The position of a name is the value of its SheetProperty below, since the index chosen in
// lstCechy[0] is switched on directly; both lists change together.
const char *const sheetProperties[] = {"Format", "Wyrównanie", "Szerokość", "Sumowanie", "Lista płac", "Karta wynagrodzeń"};
enum SheetProperty { PropFormat, PropWyrownanie, PropSzerokosc, PropSumowanie, PropListaPlac, PropKarta };

int sheetGridAlignment(int wyrownanie)
{
    switch (wyrownanie) {
    case payroll::DoPrawej:
        return forms::MSFlexGrid::flexAlignRightCenter;
    case payroll::Centruj:
        return forms::MSFlexGrid::flexAlignCenterCenter;
    default:
        return forms::MSFlexGrid::flexAlignLeftCenter;
    }
}

} // namespace

void frmMiniPlace::createSheetControls()
{
    createControls(miniPlaceSheetControls, int(std::size(miniPlaceSheetControls)));
    createMenus(miniPlaceMenus, int(std::size(miniPlaceMenus)));
    bind(lstPracownik, QStringLiteral("lstPracownik"));
    bind(txtRok, QStringLiteral("txtRok"));
    bind(Zakladki, QStringLiteral("Zakladki"));
    bind(txtKolNazwa, QStringLiteral("txtKolNazwa"));
    bind(txtZawartosc, QStringLiteral("txtZawartosc"));
    bind(lstCechy, QStringLiteral("lstCechy"));
    bind(txtSzer, QStringLiteral("txtSzer"));
    bind(lstWidoczne, QStringLiteral("lstWidoczne"));
    bind(Grid1, QStringLiteral("Grid1"));
    bind(cmdPrzyklad, QStringLiteral("cmdPrzyklad"));
    bind(cmdOperacje, QStringLiteral("cmdOperacje"));
    bind(cmdZapisz, QStringLiteral("cmdZapisz"));
    bind(cmdDrukuj, QStringLiteral("cmdDrukuj"));
    lstPracownik->SetStyle(forms::vbComboDropdownList);
    txtRok->SetStyle(forms::vbComboDropdownList);
    lstWidoczne->SetStyle(forms::vbComboDropdownList);
    for (int y = 1998; y <= 2002; ++y)
        txtRok->AddItem(QString::number(y));
    for (const char *s : sheetSamples)
        txtZawartosc->AddItem(QString::fromUtf8(s));
    for (const char *p : sheetProperties)
        lstCechy[0].AddItem(QString::fromUtf8(p));
    for (const char *v : {"Wszystkie", "Lista płac", "Karta Wynagrodzeń"})
        lstWidoczne->AddItem(QString::fromUtf8(v));
    txtSzer->SetVisible(false);
    cmdOperacje->SetFontBold(true);
    cmdDrukuj->SetEnabled(false);
}

void frmMiniPlace::wireSheet()
{
    Tab1->onClick = [this] {
        if (Tab1->Tab() != 1)
            return;
        lstPracownik->Clear();
        for (int i = 0; i < lstPracKadry->ListCount(); ++i)
            lstPracownik->AddItem(lstPracKadry->List(i));
        if (lstPracownik->ListCount() > 0)
            lstPracownik->SetListIndex(0);
    };
    Grid1->onEnterCell = [this] { gridEnterCell(); };
    // A click in the grid leaves the user typing in the cell editor; the right button offers the
    // operations while the formulas are shown.
    Grid1->onClick = [this] {
        if (innerTab_ == 0 && txtZawartosc->Enabled())
            try {
                txtZawartosc->SetFocus();
            } catch (const vb::VbError &) {
            }
    };
    if (QWidget *view = Grid1->widget()) {
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        // Naming view as the context object ties the connection to its life: Qt drops it when the
        // widget is destroyed. The menu is held back on the Obliczenie tab, where the cells hold
        // amounts instead of formulas.
        QObject::connect(view, &QWidget::customContextMenuRequested, view, [this](const QPoint &) {
            if (innerTab_ == 0)
                popup(QStringLiteral("mnuOperacje"));
        });
    }
    txtZawartosc->onChange = [this] { editorChanged(); };
    txtZawartosc->onClick = [this] { editorChanged(); };
    txtZawartosc->onKeyPress = [this](int &keyAscii) {
        if (keyAscii == 13) {
            keyAscii = 0;
            editorEnter();
        }
    };
    txtKolNazwa->onChange = [this] {
        const int c = Grid1->Col();
        if (c < 1 || fillingEditor_)
            return;
        arkusz_.Kolumny[c].Nazwa = txtKolNazwa->Text();
        Grid1->SetTextMatrix(1, c, txtKolNazwa->Text());
    };
    lstCechy->onClick = [this](int index) {
        if (index == 0)
            propertyChosen();
        else
            propertyValueChosen();
    };
    common::FilterBoxKeys(*txtSzer, common::KeysNumber);
    txtSzer->onChange = [this] { widthChanged(); };
    txtSzer->onLostFocus = [this] { common::CheckNumberBox(*txtSzer); };
    lstWidoczne->onClick = [this] { viewChosen(); };
    Zakladki->onClick = [this] {
        // PrzelaczZakladki sets innerTab_ before it moves the tab, so a click event caused by its
        // own SetTab finds both equal and stops here.
        if (Zakladki->Tab() != innerTab_)
            PrzelaczZakladki(Zakladki->Tab());
    };
    cmdPrzyklad->onClick = [this] { pokazPrzyklad(); };
    cmdOperacje->onClick = [this] { popup(QStringLiteral("mnuOperacje")); };
    cmdDrukuj->onClick = [this] { popup(QStringLiteral("mnuDrukuj")); };
    cmdZapisz->onClick = [this] { zapiszArkusz(); };
    txtRok->onClick = [this] { wczytajRok(); };
    for (const char *entry : {"mnuKopiujPole", "mnuKopiujWiersz", "mnuWklejPole", "mnuWklejWiersz", "mnuWstawKolumne",
                              "mnuUsunKolumne"}) {
        const QString name = QString::fromLatin1(entry);
        menu(name)->onClick = [this, name] { operation(name); };
    }
}

void frmMiniPlace::popup(const QString &menuName)
{
    if (QMenu *m = menu(menuName)->submenu())
        m->popup(QCursor::pos());
}

// Lays out the grid and gives the columns their default definitions; the formulas in arkusz_ are
// not touched. Row 0 is made the current row, so editorChanged refuses text until a cell below the
// header is entered.
void frmMiniPlace::PrzygotujArkusz()
{
    Grid1->SetRows(LiczbaMiesiecy + 3);
    Grid1->SetCols(LiczbaKolumn + 1);
    Grid1->SetFixedRows(1);
    Grid1->SetFixedCols(1);
    Grid1->SetRow(0);
    Grid1->SetColWidth(0, 250);
    for (int n = 1; n <= LiczbaKolumn; ++n) {
        const QString name = QStringLiteral("K%1").arg(n);
        Grid1->SetTextMatrix(0, n, name);
        Grid1->SetColWidth(n, 1000);
        Grid1->SetTextMatrix(1, n, name);
        arkusz_.Kolumny[n] = payroll::DomyslnaKolumna(n);
    }
    Grid1->SetTextMatrix(1, 0, QStringLiteral("N"));
    for (int r = 1; r <= LiczbaMiesiecy; ++r)
        Grid1->SetTextMatrix(r + 1, 0, QString::number(r));
    Grid1->SetTextMatrix(sheetSumRow, 0, QStringLiteral("R"));
    Grid1->SetCol(1);
}

// Copies the month rows of the grid into arkusz_. It may run only while the grid shows formulas:
// on the Obliczenie tab the cells hold computed amounts, which would replace the formulas behind
// them. The name and sum rows are left out.
void frmMiniPlace::PobierzFormuly()
{
    for (int c = 1; c <= LiczbaKolumn; ++c)
        for (int r = 1; r <= LiczbaMiesiecy; ++r)
            arkusz_.Formuly[c][r] = Grid1->TextMatrix(r + 1, c);
}

void frmMiniPlace::PokazFormuly()
{
    for (int c = 1; c <= LiczbaKolumn; ++c)
        for (int r = 1; r <= LiczbaMiesiecy; ++r)
            Grid1->SetTextMatrix(r + 1, c, arkusz_.Formuly[c][r]);
}

void frmMiniPlace::PokazKolumny()
{
    for (int c = 1; c <= LiczbaKolumn; ++c) {
        const payroll::KolumnaPlac &k = arkusz_.Kolumny[c];
        Grid1->SetTextMatrix(1, c, k.Nazwa);
        Grid1->SetColWidth(c, k.Szerokosc);
        Grid1->SetColAlignment(c, sheetGridAlignment(k.Wyrownanie));
    }
}

// Shows the current column's value of the chosen property. ZdarzeniaWlaczone is off meanwhile, so
// a selection made here does not return through propertyValueChosen as if the user had made it. In
// the yes/no lists Tak is index 0 and Nie index 1, hence true becomes 0 and false 1.
void frmMiniPlace::PokazCeche()
{
    if (!ZdarzeniaWlaczone)
        return;
    ZdarzeniaWlaczone = false;
    const int c = Grid1->Col();
    if (c >= 1) {
        const payroll::KolumnaPlac &k = arkusz_.Kolumny[c];
        switch (lstCechy[0].ListIndex()) {
        case PropFormat:
            lstCechy[1].SetListIndex(k.Format);
            break;
        case PropWyrownanie:
            lstCechy[1].SetListIndex(k.Wyrownanie);
            break;
        case PropSzerokosc:
            txtSzer->SetText(QString::number(k.Szerokosc));
            break;
        case PropSumowanie:
            lstCechy[1].SetListIndex(k.Sumowanie ? 0 : 1);
            break;
        case PropListaPlac:
            lstCechy[1].SetListIndex(k.ListaPlac ? 0 : 1);
            break;
        case PropKarta:
            lstCechy[1].SetListIndex(k.KartaWynagrodzen ? 0 : 1);
            break;
        default:
            break;
        }
    }
    ZdarzeniaWlaczone = true;
}

void frmMiniPlace::gridEnterCell()
{
    const int r = Grid1->Row(), c = Grid1->Col();
    // editorChanged and the name box ignore changes under this flag; otherwise showing a cell
    // would write it back as typed text. PokazCeche has a flag of its own.
    fillingEditor_ = true;
    if (r > 0 && c > 0)
        txtZawartosc->SetText(Grid1->TextMatrix(r, c));
    if (c > 0)
        txtKolNazwa->SetText(arkusz_.Kolumny[c].Nazwa);
    fillingEditor_ = false;
    if (c > 0)
        PokazCeche();
}

void frmMiniPlace::editorChanged()
{
    if (fillingEditor_)
        return;
    const int r = Grid1->Row(), c = Grid1->Col();
    // The header row and the label column cannot be edited, so the text is taken back; the flag
    // makes the change event of this clearing return at once.
    if (r < 1 || c < 1) {
        fillingEditor_ = true;
        txtZawartosc->SetText(QString());
        fillingEditor_ = false;
        forms::Beep();
        return;
    }
    // The text goes to the grid alone; arkusz_ receives it at the next PobierzFormuly.
    Grid1->SetTextMatrix(r, c, txtZawartosc->Text());
}

void frmMiniPlace::editorEnter()
{
    int r = Grid1->Row(), c = Grid1->Col();
    // Enter goes to the right, and from column 40 to column 1 of the next row: row 3, column 40
    // leads to row 4, column 1. In the last column of the last row it stays where it is.
    if (c < LiczbaKolumn) {
        ++c;
    } else if (r < Grid1->Rows() - 1) {
        ++r;
        c = 1;
    }
    if (r != Grid1->Row())
        Grid1->SetRow(r);
    Grid1->SetCol(c);
    if (c == 1 || c < Grid1->LeftCol())
        Grid1->SetLeftCol(c);
}

// Rebuilds the value control for the chosen property and lets PokazCeche select the current
// column's value in it. propertyValueChosen stores the index itself as Format or Wyrownanie, so
// the order of the entries below must match the numbers that payroll uses.
void frmMiniPlace::propertyChosen()
{
    txtSzer->SetVisible(false);
    lstCechy[1].SetVisible(true);
    lstCechy[1].Clear();
    switch (lstCechy[0].ListIndex()) {
    case PropFormat:
        for (const char *v : {"Kwota", "Liczba", "Tekst", "Data"})
            lstCechy[1].AddItem(QString::fromUtf8(v));
        break;
    case PropWyrownanie:
        for (const char *v : {"Do lewej", "Do prawej", "Centruj"})
            lstCechy[1].AddItem(QString::fromUtf8(v));
        break;
    case PropSzerokosc:
        txtSzer->SetVisible(true);
        lstCechy[1].SetVisible(false);
        break;
    default:
        lstCechy[1].AddItem(QStringLiteral("Tak"));
        lstCechy[1].AddItem(QStringLiteral("Nie"));
        break;
    }
    PokazCeche();
}

void frmMiniPlace::propertyValueChosen()
{
    if (!ZdarzeniaWlaczone)
        return;
    const int c = Grid1->Col();
    const int v = lstCechy[1].ListIndex();
    if (c < 1 || v < 0)
        return;
    payroll::KolumnaPlac &k = arkusz_.Kolumny[c];
    switch (lstCechy[0].ListIndex()) {
    case PropFormat:
        k.Format = v;
        break;
    case PropWyrownanie:
        k.Wyrownanie = v;
        Grid1->SetColAlignment(c, sheetGridAlignment(v));
        break;
    case PropSumowanie:
        k.Sumowanie = v == 0;
        break;
    case PropListaPlac:
        k.ListaPlac = v == 0;
        break;
    case PropKarta:
        k.KartaWynagrodzen = v == 0;
        break;
    default:
        break;
    }
}

void frmMiniPlace::widthChanged()
{
    const int c = Grid1->Col();
    if (c < 1)
        return;
    // This runs on changes of the text, so an empty or half-typed number is normal; it is ignored
    // and the column keeps its last valid width. Negative numbers are refused as well.
    const auto n = payroll::CzytajLiczbe(txtSzer->Text());
    if (!n || n->raw() < 0)
        return;
    const int width = int(n->wholeUnits());
    arkusz_.Kolumny[c].Szerokosc = width;
    Grid1->SetColWidth(c, width);
}

void frmMiniPlace::viewChosen()
{
    const int view = lstWidoczne->ListIndex();
    for (int c = 1; c <= LiczbaKolumn; ++c) {
        const payroll::KolumnaPlac &k = arkusz_.Kolumny[c];
        // A column left out of the view is narrowed to a width of 1 while Szerokosc keeps its real
        // value: 1000 becomes 1 in the Lista płac view and returns with Wszystkie. View 0, or no
        // choice, shows all 40 columns.
        const bool shown = view == 1 ? k.ListaPlac : view == 2 ? k.KartaWynagrodzen : true;
        Grid1->SetColWidth(c, shown ? k.Szerokosc : 1);
    }
}

void frmMiniPlace::operation(const QString &entry)
{
    common::SetBusyCursor(0);
    const int r = Grid1->Row(), c = Grid1->Col();
    if (entry == QLatin1String("mnuKopiujPole")) {
        SchowekPole = Grid1->Text();
        menu(QStringLiteral("mnuWklejPole"))->SetEnabled(true);
    } else if (entry == QLatin1String("mnuKopiujWiersz")) {
        for (int n = 1; n <= LiczbaKolumn; ++n)
            SchowekWiersz[n] = Grid1->TextMatrix(r, n);
        menu(QStringLiteral("mnuWklejWiersz"))->SetEnabled(true);
    } else if (entry == QLatin1String("mnuWklejPole")) {
        // Pasting writes the copied text as it is, without renumbering: K1 + K2 copied from column
        // 3 to column 6 still refers to columns 1 and 2.
        if (r > 0 && c > 0)
            Grid1->SetTextMatrix(r, c, SchowekPole);
    } else if (entry == QLatin1String("mnuWklejWiersz")) {
        if (r > 0)
            for (int n = 1; n <= LiczbaKolumn; ++n)
                Grid1->SetTextMatrix(r, n, SchowekWiersz[n]);
    } else if (c >= 1) {
        // Formulas typed since the last switch or sample are taken first, so that none is lost
        // by the shift.
        PobierzFormuly();
        // Of the six entries that wireSheet connects, only mnuWstawKolumne and mnuUsunKolumne get
        // this far, so else means delete. A new entry needs its own branch above.
        if (entry == QLatin1String("mnuWstawKolumne"))
            payroll::WstawKolumne(arkusz_, c);
        else
            payroll::UsunKolumne(arkusz_, c);
        PokazFormuly();
        PokazKolumny();
    }
    common::SetBusyCursor(-1);
}

void frmMiniPlace::pokazPrzyklad()
{
    PobierzFormuly();
    payroll::WstawPrzyklad(arkusz_);
    PokazFormuly();
    PokazKolumny();
}

void frmMiniPlace::PrzelaczZakladki(int tab)
{
    innerTab_ = tab;
    if (Zakladki->Tab() != tab)
        Zakladki->SetTab(tab);
    if (tab == 1) {
        // The formulas must be taken before pokazObliczenie puts amounts over them in the same
        // cells; the way back restores them from arkusz_ in the else branch.
        PobierzFormuly();
        pokazObliczenie();
        cmdDrukuj->SetEnabled(true);
        cmdOperacje->SetEnabled(false);
        cmdPrzyklad->SetEnabled(false);
    } else {
        PokazKolumny();
        PokazFormuly();
        cmdDrukuj->SetEnabled(false);
        cmdOperacje->SetEnabled(true);
        cmdPrzyklad->SetEnabled(true);
    }
}

void frmMiniPlace::pokazObliczenie()
{
    const payroll::WynikArkusza w = payroll::ObliczArkusz(arkusz_);
    for (int r = 1; r <= LiczbaMiesiecy; ++r) {
        // stop is the first column that keeps its formula text in this month. With no error it is
        // 41 and the whole row is filled; an error in month 3 at column 5 makes it 5, so columns 1
        // to 4 of grid row 4 show amounts and the failing formula stays readable. An error whose
        // column is 0 stops nothing here.
        int stop = LiczbaKolumn + 1;
        for (const payroll::BladWiersza &b : w.bledy)
            if (b.miesiac == r && b.kolumna > 0)
                stop = b.kolumna;
        for (int c = 1; c < stop; ++c)
            if (!arkusz_.Formuly[c][r].trimmed().isEmpty())
                Grid1->SetTextMatrix(r + 1, c, payroll::TekstKomorki(arkusz_, c, r));
    }
    for (int c = 1; c <= LiczbaKolumn; ++c)
        if (w.sumy[c])
            Grid1->SetTextMatrix(sheetSumRow, c, common::FormatCurrency(vb::Variant(*w.sumy[c])));
    // The messages come last, one for each error, so the grid already has its amounts when the
    // first box appears.
    for (const payroll::BladWiersza &b : w.bledy)
        forms::MsgBox(payroll::TekstBledu(b), forms::vbOKOnly | forms::vbExclamation, QStringLiteral("Błąd"));
}

void frmMiniPlace::zapiszArkusz()
{
    // On the Obliczenie tab arkusz_ already holds the formulas taken at the switch, while the grid
    // holds amounts, so the grid must not be read there.
    if (innerTab_ == 0)
        PobierzFormuly();
    const int rok = txtRok->Text().toInt();
    try {
        payroll::ZapiszArkusz(common::CompanyDb, rok, arkusz_);
    } catch (const vb::VbError &e) {
        common::ShowTrappedError(e);
        return;
    }
    forms::MsgBox(QStringLiteral("Arkusz płac roku %1 zapisano.").arg(rok), forms::vbOKOnly | forms::vbInformation,
                  Caption());
}

void frmMiniPlace::wczytajRok()
{
    // The first test stops the choice of year that Form_Load makes; the second spares a read from
    // tables that could not be created.
    if (!ZdarzeniaWlaczone || !tablesReady_)
        return;
    std::optional<payroll::Arkusz> stored;
    try {
        stored = payroll::WczytajArkusz(common::CompanyDb, txtRok->Text().toInt());
    } catch (const vb::VbError &e) {
        common::ShowTrappedError(e);
        return;
    }
    if (!stored)
        return;
    arkusz_ = *stored;
    // The formulas are drawn first even on the Obliczenie tab, because pokazObliczenie fills only
    // cells that have a formula and lie before an error; the others would keep the previous
    // sheet's contents.
    PokazKolumny();
    PokazFormuly();
    if (innerTab_ == 1)
        pokazObliczenie();
}

} // namespace lidrano
