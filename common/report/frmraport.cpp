#include "common/report/frmraport.h"
#include "common/formhelpers.h"
#include "common/messages.h"
#include "common/print/dispatch.h"
#include "common/print/entry.h"
#include "platform/vb/vbfunc.h"
#include <QPlainTextEdit>
#include <algorithm>

namespace common::report {

namespace {

ReportProgram &program()
{
    static ReportProgram p;
    return p;
}

// The hourglass for one piece of work, lowered again however the work ends.
class Busy {
public:
    Busy() { SetBusyCursor(0); }
    ~Busy() { SetBusyCursor(-1); }
    Busy(const Busy &) = delete;
    Busy &operator=(const Busy &) = delete;
};

Table readList(forms::ListView &list)
{
    Table t;
    forms::ColumnHeaderList &headers = list.ColumnHeaders();
    for (int i = 1; i <= headers.Count(); ++i) {
        forms::ColumnHeader &h = headers(i);
        t.columns.push_back(Column{h.Text(), static_cast<int>(std::lround(h.Width())), h.Alignment()});
    }
    forms::ListItemList &items = list.ListItems();
    for (int i = 1; i <= items.Count(); ++i) {
        forms::ListItem &item = items(i);
        Line line{item.Text(), {}};
        for (int c = 1; c < headers.Count(); ++c)
            line.cells << item.SubItems(c);
        t.rows.push_back(line);
    }
    return t;
}

constexpr double Nonnegative(double v) { return v < 0 ? 0 : v; }

} // namespace

void SetReportProgram(ReportProgram p) { program() = std::move(p); }
const ReportProgram &CurrentReportProgram() { return program(); }

using forms::Kind;

frmraport::frmraport() : Form(QStringLiteral("frmraport"))
{
    SetMDIChild(true);
    SetMaxButton(false);
    createControls({
        {Kind::TabStrip, "Zakladki", -1, "Nagłówek|Dane|Podsumowania", 60, 90, 9000, 5000},
        {Kind::TextBox, "txtNaglowek", -1, "", 120, 480, 8880, 4440},
        {Kind::ListView, "Lista", -1, "", 120, 480, 8880, 4440},
        {Kind::ListView, "lvPodsumowania", -1, "", 120, 480, 8600, 4440},
        {Kind::CommandButton, "cmddrukuj", -1, "&Drukuj", 6360, 60, 1035, 315},
        {Kind::ComboBox, "lstOrient", -1, "", 7410, 60, 1575, 315},
    });
    bind(Zakladki, QStringLiteral("Zakladki"));
    bind(txtNaglowek, QStringLiteral("txtNaglowek"));
    bind(Lista, QStringLiteral("Lista"));
    bind(lvPodsumowania, QStringLiteral("lvPodsumowania"));
    bind(cmddrukuj, QStringLiteral("cmddrukuj"));
    bind(lstOrient, QStringLiteral("lstOrient"));
    SetCaption(QStringLiteral("Raport"));
    SetBackColor(0x80FF80);   // red 128, green 255, blue 128
    txtNaglowek->SetMultiLine(true);
    if (auto *edit = qobject_cast<QPlainTextEdit *>(txtNaglowek->keyWidget()))
        edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtNaglowek->SetVisible(false);
    lvPodsumowania->SetVisible(false);
    for (const Column &c : TotalsColumns())
        lvPodsumowania->ColumnHeaders().Add(c.caption, c.width, c.align);
    lstOrient->SetStyle(forms::vbComboDropdownList);
    lstOrient->AddItem(QStringLiteral("Pionowo"));
    lstOrient->AddItem(QStringLiteral("Poziomo"));
    cmddrukuj->onClick = [this] { cmddrukuj_Click(); };
    Zakladki->onClick = [this] { Zakladki_Click(); };
}

void frmraport::Form_Load()
{
    // Centred in the main window with 100 twips free on each side.
    double w = forms::Screen::Width(), h = forms::Screen::Height();
    if (forms::Form *main = MainWindow()) {
        w = main->ScaleWidth();
        h = main->ScaleHeight();
    }
    CenterInMainClient(*this, w - 200, h - 200);
    lstOrient->SetListIndex(0);
    Zakladki->SetTab(1);
    Zakladki_Click();
    // The sums the reports read are made once per opening of the window; a failure is shown
    // and the window opens all the same.
    if (program().load) {
        try {
            Busy busy;
            program().load();
        } catch (...) {
            ShowTrappedError();
        }
    }
}

void frmraport::Form_Resize()
{
    if (WindowState() == forms::vbMinimized)
        return;
    const double w = vb::Round(ScaleWidth());
    const double h = vb::Round(ScaleHeight());
    Zakladki->Move(60, 90, Nonnegative(w - 120), Nonnegative(h - 140));
    lvPodsumowania->Move(120, 480, 8600, Nonnegative(h - 560));
    Lista->Move(120, 480, Nonnegative(w - 240), Nonnegative(h - 560));
    txtNaglowek->Move(120, 480, Nonnegative(w - 240), Nonnegative(h - 560));
}

void frmraport::Zakladki_Click()
{
    lvPodsumowania->SetVisible(false);
    Lista->SetVisible(false);
    txtNaglowek->SetVisible(false);
    switch (Zakladki->Tab()) {
    case 0: txtNaglowek->SetVisible(true); break;
    case 1: Lista->SetVisible(true); break;
    case 2: lvPodsumowania->SetVisible(true); break;
    default: break;
    }
}

void frmraport::Pokaz(int nr, const ReportCriteria &k)
{
    frmraport &f = Instance();
    f.Show();
    f.Refresh();
    f.kryteria_ = k;
    try {
        f.InitRaport(nr);
        f.FillRaport();
    } catch (...) {
        ShowTrappedError();
    }
    ShowOrActivate(f);
}

void frmraport::InitRaport(int Ktory)
{
    Busy busy;
    const Layout layout = program().layout ? program().layout(Ktory, kryteria_) : Layout{};
    QString shown = layout.header;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    txtNaglowek->SetText(shown);
    nrRaportu_ = static_cast<std::int16_t>(Ktory);
    Lista->ListItems().Clear();
    Lista->ColumnHeaders().Clear();
    for (const Column &c : layout.columns)
        Lista->ColumnHeaders().Add(c.caption, c.width, c.align);
}

void frmraport::FillRaport()
{
    Busy busy;
    Lista->ListItems().Clear();
    lvPodsumowania->ListItems().Clear();
    // The list stays hidden while its rows are added, and is shown again however the report ends.
    Lista->SetVisible(false);
    Rows rows;
    try {
        if (program().compute)
            program().compute(nrRaportu_, kryteria_, rows);
    } catch (...) {
        for (const Line &l : rows.rows)
            DodajWiersz(*Lista, l);
        Lista->SetVisible(true);
        throw;
    }
    for (const Line &l : rows.rows)
        DodajWiersz(*Lista, l);
    for (const Line &l : rows.totals)
        DodajWiersz(*lvPodsumowania, l);
    Lista->SetVisible(true);
}

void frmraport::DodajWiersz(forms::ListView &list, const Line &line)
{
    forms::ListItem &item = list.ListItems().Add(line.text);
    const int n = std::min<int>(static_cast<int>(line.cells.size()), list.ColumnHeaders().Count() - 1);
    for (int i = 0; i < n; ++i)
        item.SetSubItems(i + 1, line.cells[i]);
}

void frmraport::cmddrukuj_Click()
{
    print::DrukujWydruk(QStringLiteral("raport"), vb::Variant(static_cast<std::int16_t>(lstOrient->ListIndex())));
}

ReportPrint frmraport::DoDruku() const
{
    ReportPrint r;
    // The box shows the header's line breaks as it keeps them; the print-out splits at CR LF.
    QString text = txtNaglowek->Text();
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    r.header = text;
    r.lista = readList(*Lista);
    r.podsumowania = readList(*lvPodsumowania);
    return r;
}

void RegisterRaportPrint()
{
    print::RegisterPrintBody(QStringLiteral("raport"), [](print::Printout &p) {
        DrukujRaport(p, frmraport::IsLoadedNow() ? frmraport::Instance().DoDruku() : ReportPrint{});
    });
}

} // namespace common::report
