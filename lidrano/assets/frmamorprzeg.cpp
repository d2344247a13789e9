#include "lidrano/assets/frmamorprzeg.h"
#include "common/browsegrid.h"
#include "common/fieldcheck.h"
#include "common/formhelpers.h"
#include "common/messages.h"
#include "common/session.h"
#include "common/uihooks.h"
#include "common/print/amounts.h"
#include "common/print/dispatch.h"
#include "common/print/entry.h"
#include "common/programstate.h"
#include "common/windowsetup.h"
#include "lidrano/assets/frmamorwpis.h"
#include "lidrano/assets/ksiegowanie.h"
#include "lidrano/books/bookscontext.h"
#include "lidrano/books/bookssession.h"
#include "lidrano/ledger/ledgerokna.h"
#include "lidrano/shell/names.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/gridsource.h"
#include "platform/vb/vbfunc.h"

namespace lidrano {

namespace {

using forms::Kind;
using namespace lidrano::assets;

const forms::ControlRow kControls[] = {
    {Kind::Label, "Label1", -1, "Typ:", 60, 90, 420, 255},
    {Kind::ComboBox, "lsttyp", -1, "", 480, 60, 2535, 315},
    {Kind::CheckBox, "chkStatus", -1, "Tylko amortyzowane", 3120, 60, 2055, 285},
    {Kind::CommandButton, "cmdOdswiez", -1, "Odśwież", 5280, 30, 1215, 345},
    {Kind::Label, "Label2", -1, "Miesiąc księgowania:", 6600, 90, 1695, 255},
    {Kind::ComboBox, "lstmiesiac", -1, "", 8340, 60, 1815, 315},
    {Kind::ComboBox, "lstobroty", -1, "", 12960, 60, 1395, 315},
    {Kind::MSFlexGrid, "Tabela", -1, "", 60, 420, 12780, 7200},
    {Kind::Label, "lblSumy", -1, "", 60, 7680, 12780, 255},
    {Kind::PictureBox, "Picture1", -1, "", 12960, 420, 1395, 7500},
    {Kind::CommandButton, "cmdzmien", -1, "", 60, 60, 1275, 375, 0, "", "Picture1"},
    {Kind::CommandButton, "cmdusun", -1, "", 60, 480, 1275, 375, 0, "", "Picture1"},
    {Kind::CommandButton, "cmdKasacja", -1, "Kasacja", 60, 1020, 1275, 375, 0, "", "Picture1"},
    {Kind::CommandButton, "cmdPrzeszacowanie", -1, "Przeszac.", 60, 1440, 1275, 375, 0, "", "Picture1"},
    {Kind::CommandButton, "cmddrukuj_OT", -1, "Drukuj OT", 60, 1860, 1275, 375, 0, "", "Picture1"},
    {Kind::CommandButton, "cmdKsieguj", -1, "Księguj", 60, 2400, 1275, 375, 0, "", "Picture1"},
    {Kind::CommandButton, "cmdpomoc", -1, "", 60, 2940, 1275, 375, 0, "", "Picture1"},
    {Kind::CommandButton, "cmdkoniec", -1, "", 60, 3480, 1275, 375, 0, "", "Picture1"},
    {Kind::Frame, "Ksiegowanie", -1, "Księgowanie", 3600, 2400, 4800, 2520},
    {Kind::Label, "Label3", -1, "Data księgowania:", 120, 330, 1560, 255, 0, "", "Ksiegowanie"},
    {Kind::TextBox, "txtdata", -1, "", 1740, 300, 1215, 285, 10, "", "Ksiegowanie"},
    {Kind::Label, "Label4", -1, "Nr dowodu:", 120, 690, 1560, 255, 0, "", "Ksiegowanie"},
    {Kind::TextBox, "txtnumer", -1, "", 1740, 660, 2535, 285, 20, "", "Ksiegowanie"},
    {Kind::Label, "Label5", -1, "Opis zdarzenia:", 120, 1050, 1560, 255, 0, "", "Ksiegowanie"},
    {Kind::TextBox, "txtopis", -1, "", 1740, 1020, 2535, 285, 20, "", "Ksiegowanie"},
    {Kind::Label, "Label6", -1, "Uwagi:", 120, 1410, 1560, 255, 0, "", "Ksiegowanie"},
    {Kind::TextBox, "txtuwagi", -1, "", 1740, 1380, 2535, 285, 20, "", "Ksiegowanie"},
    {Kind::CommandButton, "cmdZapisz", -1, "Zapisz", 1740, 1860, 1215, 375, 0, "", "Ksiegowanie"},
    {Kind::CommandButton, "cmdanuluj", -1, "", 3060, 1860, 1215, 375, 0, "", "Ksiegowanie"},
};

const char *const kHeadings[] = {"Lp.", "Nr ewid", "Nr KRŚT", "Nazwa", "Opis", "Data wprow.", "Data rozp. amort.",
                                 "Stawka", "Metoda", "Wsp. zw.", "", "Umorzenie", "Odp. roczny", "Styczeń", "Luty",
                                 "Marzec", "Kwiecień", "Maj", "Czerwiec", "Lipiec", "Sierpień", "Wrzesień",
                                 "Październik", "Listopad", "Grudzień", "Uwagi"};

QString hundredths(int v) { return KwotaBezZer(vb::Currency::fromRaw(std::int64_t(v) * 100)); }

QString statusText(int status)
{
    switch (status) {
    case StatusPlan:
        return QStringLiteral("Amortyzacja");
    case StatusJednorazowy:
        return QStringLiteral("Odpis jednorazowy");
    default:
        return QStringLiteral("Kasacja");
    }
}

int lastDay(int year, int month) { return QDate(year, month, 1).daysInMonth(); }

// The listed assets as the grid's rows, each cell written when the grid shows it.
class AssetRows final : public forms::GridDataSource {
public:
    AssetRows(std::shared_ptr<const std::vector<WierszPrzegladu>> rows, bool taxView) : rows_(std::move(rows)), tax_(taxView) {}
    int RowCount() const override { return int(rows_->size()); }
    std::int32_t RowKey(int row) override { return inRange(row) ? (*rows_)[std::size_t(row)].srodek.id : 0; }
    QString CellText(int row, int col) override
    {
        if (!inRange(row))
            return QString();
        const WierszPrzegladu &w = (*rows_)[std::size_t(row)];
        const Srodek &s = w.srodek;
        switch (col) {
        case 0: return QString::number(row + 1);
        case 1: return s.nrEwid;
        case 2: return s.nrKrst;
        case 3: return s.nazwa;
        case 4: return s.opis;
        case 5: return common::FormatDate(s.dataWprowadzenia);
        case 6: return common::FormatDate(s.dataPoczatku);
        case 7: return hundredths(s.stawka);
        case 8: return s.metoda == 0 ? QStringLiteral("Liniowa") : s.metoda == 1 ? QStringLiteral("Degresywna") : QString();
        case 9: return hundredths(s.wspolczynnik);
        case 10: return common::print::FormatKwota(tax_ ? s.wartoscPodat : s.wartosc);
        case 11: return common::print::FormatKwota(w.umorzenie);
        case 12: return common::print::FormatKwota(w.Roczny());
        case 25: return statusText(s.status);
        default:
            return col >= 13 && col <= 24 ? common::print::FormatKwota(w.odpisy[std::size_t(col - 13)]) : QString();
        }
    }

private:
    bool inRange(int row) const { return row >= 0 && row < int(rows_->size()); }
    std::shared_ptr<const std::vector<WierszPrzegladu>> rows_;
    bool tax_;
};

} // namespace

bool frmAmorPrzeg::IsLoadedNow() { return forms::instanceLoaded<frmAmorPrzeg>(); }

frmAmorPrzeg::frmAmorPrzeg() : Form(QStringLiteral("frmAmorPrzeg"))
{
    SetMDIChild(true);
    SetCaption(QStringLiteral("Amortyzacja - przeglądanie"));
    createControls(kControls, int(std::size(kControls)));
    bind(lsttyp, QStringLiteral("lsttyp"));
    bind(chkStatus, QStringLiteral("chkStatus"));
    bind(cmdOdswiez, QStringLiteral("cmdOdswiez"));
    bind(lstmiesiac, QStringLiteral("lstmiesiac"));
    bind(lstobroty, QStringLiteral("lstobroty"));
    bind(Tabela, QStringLiteral("Tabela"));
    bind(lblSumy, QStringLiteral("lblSumy"));
    bind(Picture1, QStringLiteral("Picture1"));
    bind(cmdzmien, QStringLiteral("cmdzmien"));
    bind(cmdusun, QStringLiteral("cmdusun"));
    bind(cmdKasacja, QStringLiteral("cmdKasacja"));
    bind(cmdPrzeszacowanie, QStringLiteral("cmdPrzeszacowanie"));
    bind(cmddrukuj_OT, QStringLiteral("cmddrukuj_OT"));
    bind(cmdKsieguj, QStringLiteral("cmdKsieguj"));
    bind(cmdpomoc, QStringLiteral("cmdpomoc"));
    bind(cmdkoniec, QStringLiteral("cmdkoniec"));
    bind(Ksiegowanie, QStringLiteral("Ksiegowanie"));
    bind(txtdata, QStringLiteral("txtdata"));
    bind(txtnumer, QStringLiteral("txtnumer"));
    bind(txtopis, QStringLiteral("txtopis"));
    bind(txtuwagi, QStringLiteral("txtuwagi"));
    bind(cmdZapisz, QStringLiteral("cmdZapisz"));
    bind(cmdanuluj, QStringLiteral("cmdanuluj"));

    Picture1->SetBorderStyle(0);
    lsttyp->SetStyle(forms::vbComboDropdownList);
    lstmiesiac->SetStyle(forms::vbComboDropdownList);
    lstobroty->SetStyle(forms::vbComboDropdownList);
    lstobroty->SetBackColor(forms::vbYellow);
    lsttyp->AddItem(QStringLiteral("Amortyzacja księgowa"));
    lsttyp->AddItem(QStringLiteral("Amortyzacja podatkowa"));
    Ksiegowanie->SetBackColor(0xC0FFFF);
    Ksiegowanie->SetVisible(false);
    Tabela->SetSelectionMode(forms::MSFlexGrid::flexSelectionByRow);

    const auto reload = [this] {
        if (loading_)
            return;
        InitTabela(lsttyp->ListIndex());
        WczytajSrodki();
    };
    lsttyp->onClick = reload;
    cmdOdswiez->onClick = reload;
    chkStatus->onClick = reload;
    lstobroty->onClick = [this] {
        if (ready_ && !loading_)
            WczytajSrodki();
    };
    lstmiesiac->onClick = [this] { showSums(); };
    cmdzmien->onClick = [this] { cmdzmien_Click(); };
    cmdusun->onClick = [this] { cmdusun_Click(); };
    cmdKasacja->onClick = [this] { cmdKasacja_Click(); };
    cmdPrzeszacowanie->onClick = [this] { cmdPrzeszacowanie_Click(); };
    cmddrukuj_OT->onClick = [this] { cmddrukuj_OT_Click(); };
    cmdKsieguj->onClick = [this] { cmdKsieguj_Click(); };
    cmdZapisz->onClick = [this] { cmdZapisz_Click(); };
    cmdanuluj->onClick = [this] { Ksiegowanie->SetVisible(false); };
    cmdpomoc->onClick = [this] { common::ShowHelpTopic(this, QString()); };
    cmdkoniec->onClick = [this] { Unload(); };
}

void frmAmorPrzeg::Form_Load()
{
    common::SetUpWindow(*this, {.size = {14500, 8500}, .captions = common::ButtonCaptions::WithNewDelete});
    cmdanuluj->SetCaption(QStringLiteral("&Anuluj"));
    // The lists and the check box take their first state without a reading each: the assets are
    // read and listed once, after all of them hold it.
    loading_ = true;
    ready_ = false;
    common::FillMonthCombo(*lstmiesiac, true);
    chkStatus->SetValue(forms::vbChecked);
    FillObrotyList(*lstobroty, true, false);
    lsttyp->SetListIndex(0);
    loading_ = false;
    ready_ = true;
    InitTabela(0);
    WczytajSrodki();
    common::SetBusyCursor(-1);
}

void frmAmorPrzeg::Form_Activate()
{
    postingAmount_ = vb::Currency();
    ready_ = true;
}

void frmAmorPrzeg::Form_Resize()
{
    common::PlaceBrowseControls(*this, *Tabela, *Picture1, *lstobroty, 1600, 120);
    // The totals line stands under the grid, inside the window: the grid gives up its height.
    Tabela->SetHeight(std::max(0.0, ScaleHeight() - Tabela->Top() - lblSumy->Height() - 90));
    lblSumy->SetTop(Tabela->Top() + Tabela->Height() + 30);
}

void frmAmorPrzeg::InitTabela(int ktora)
{
    common::SetBusyCursor(0);
    if (ktora == 0 || ktora == 1) {
        common::ResetBrowseGrid(*Tabela, 26);
        for (int c = 0; c < 26; ++c) {
            QString h = QString::fromUtf8(kHeadings[c]);
            if (c == 10)
                h = ktora == 0 ? QStringLiteral("Wart. ewid") : QStringLiteral("Wart. podat.");
            Tabela->SetTextMatrix(0, c, h);
            Tabela->SetColWidth(c, c == 0 ? 500 : c <= 2 || c == 25 ? 2000 : c <= 4 ? 4500 : 1000);
            Tabela->SetColAlignment(c, c == 0 ? 4 : c <= 6 ? 1 : 7);
        }
        common::FinishBrowseGrid(*Tabela, 650, std::make_shared<AssetRows>(rows_, ktora == 1));
    } else {
        Tabela->SetDataSource(nullptr);
        Tabela->SetFixedRows(0);
        Tabela->SetRows(1);
        Tabela->Clear();
    }
    common::SetBusyCursor(-1);
}

Filtr frmAmorPrzeg::Filter() const
{
    Filtr f;
    const int pick = lstobroty->ListIndex();
    f.grupa = pick < 0 || pick == lstobroty->ListCount() - 1 ? -1 : pick;
    f.tylkoAmortyzowane = chkStatus->Value() == forms::vbChecked;
    return f;
}

void frmAmorPrzeg::WczytajSrodki()
{
    common::SetBusyCursor(0);
    auto rows = std::make_shared<std::vector<WierszPrzegladu>>();
    try {
        *rows = WczytajPrzeglad(common::CompanyDb, common::Session().TaxYear, Filter());
    } catch (...) {
        rows->clear();
        common::ShowTrappedError();
    }
    rows_ = std::move(rows);
    // The grid formats the rows it shows when it shows them: a register of thousands of assets
    // is listed without writing every cell first.
    if (Tabela->FixedRows() == 1)
        common::ShowBrowseRows(*Tabela, std::make_shared<AssetRows>(rows_, lsttyp->ListIndex() == 1));
    showSums();
    common::SetBusyCursor(-1);
}

void frmAmorPrzeg::showSums()
{
    const SumyPrzegladu s = Sumuj(*rows_);
    const int m = lstmiesiac->ListIndex() + 1;
    QString text = QStringLiteral("Odpisy roku %1: %2").arg(common::Session().TaxYear).arg(common::print::FormatKwota(s.rok));
    if (m >= 1 && m <= 12)
        text += QStringLiteral("   %1: %2").arg(common::GetMonthName(m), common::print::FormatKwota(s.miesiace[m - 1]));
    lblSumy->SetCaption(text);
}

const WierszPrzegladu *frmAmorPrzeg::selected() const
{
    const int r = common::CurrentDataRow(*Tabela);
    if (r < 1 || r > int(rows_->size()))
        return nullptr;
    return &(*rows_)[std::size_t(r - 1)];
}

void frmAmorPrzeg::cmdzmien_Click()
{
    const WierszPrzegladu *w = selected();
    if (!w)
        return;
    const QString nr = w->srodek.nrEwid;
    frmAmorWpis &card = frmAmorWpis::Instance();
    card.Tryb(2, nr);
    card.Pokaz(nr);
}

void frmAmorPrzeg::cmdusun_Click()
{
    const WierszPrzegladu *w = selected();
    if (!w)
        return;
    if (forms::MsgBox(QStringLiteral("Czy usunąć wskazany wpis ?"), forms::vbYesNo | forms::vbQuestion,
                      QStringLiteral("Kasowanie wpisu")) != forms::vbYes)
        return;
    try {
        UsunSrodek(common::CompanyDb, w->srodek.nrEwid);
    } catch (...) {
        common::ShowTrappedError();
    }
    InitTabela(lsttyp->ListIndex());
    WczytajSrodki();
}

void frmAmorPrzeg::printOrTell(const QString &key, const QString &nrEwid)
{
    if (!common::print::HasPrintBody(key)) {
        forms::MsgBox(common::print::NotAvailableText(), forms::vbOKOnly | forms::vbInformation, common::ProgramTitle());
        return;
    }
    common::print::DrukujWydruk(key, vb::Variant(nrEwid), common::print::CelUstawiony);
}

void frmAmorPrzeg::cmdKasacja_Click()
{
    const WierszPrzegladu *w = selected();
    if (!w)
        return;
    const QString nr = w->srodek.nrEwid;
    if (forms::MsgBox(QStringLiteral("Czy dokonać kasacji środka trwałego: ") + w->srodek.nazwa,
                      forms::vbYesNo | forms::vbQuestion, QStringLiteral("Kasowanie środka")) != forms::vbYes)
        return;
    // The protocol and the asset carry the same day: the working date.
    lidrano::Books().DocumentDate = common::WorkDate;
    printOrTell(printkey::amor_kasacja, nr);
    try {
        if (!LikwidujSrodek(common::CompanyDb, nr, common::WorkDate))
            forms::MsgBox(QStringLiteral("Środka trwałego o numerze %1 nie ma już w ewidencji.").arg(nr),
                          forms::vbOKOnly | forms::vbExclamation, QStringLiteral("Kasowanie środka"));
    } catch (...) {
        common::ShowTrappedError();
    }
    InitTabela(lsttyp->ListIndex());
    WczytajSrodki();
}

void frmAmorPrzeg::cmdPrzeszacowanie_Click()
{
    const WierszPrzegladu *w = selected();
    if (!w)
        return;
    const QString nr = w->srodek.nrEwid;
    if (forms::MsgBox(QStringLiteral("Czy dokonać przeszacowania środka trwałego: ") + w->srodek.nazwa,
                      forms::vbYesNo | forms::vbQuestion, QStringLiteral("Przeszacowanie środka")) != forms::vbYes)
        return;
    printOrTell(printkey::amor_przeszac, nr);
    InitTabela(lsttyp->ListIndex());
    WczytajSrodki();
}

void frmAmorPrzeg::cmddrukuj_OT_Click()
{
    if (const WierszPrzegladu *w = selected())
        printOrTell(printkey::amor_OT, w->srodek.nrEwid);
}

void frmAmorPrzeg::cmdKsieguj_Click()
{
    const int m = lstmiesiac->ListIndex() + 1;
    if (m < 1 || m > 12) {
        Ksiegowanie->SetVisible(false);
        forms::MsgBox(QStringLiteral("Wybierz miesiąc księgowania."), forms::vbOKOnly | forms::vbExclamation,
                      QStringLiteral("Księgowanie"));
        return;
    }
    Ksiegowanie->SetVisible(true);
    // The last day of the month in the working year: the posting goes into that year's ledger.
    const int year = common::Session().TaxYear;
    const vb::Date d = vb::Date::fromYMD(year, m, lastDay(year, m));
    txtdata->SetText(common::FormatDate(d));
    txtdata->SetSelStart(0);
    txtdata->SetSelLength(2);
    txtnumer->SetText(QStringLiteral("AMORT. %1/%2").arg(m).arg(year));
    txtopis->SetText(QStringLiteral("Amort./ %1").arg(m));
    txtuwagi->SetText(QString());
    lidrano::Books().DocumentDate = d;
}

void frmAmorPrzeg::cmdZapisz_Click()
{
    if (common::CheckRequired({txtdata, txtnumer, txtopis}))
        return;
    if (!common::CheckDateBox(*txtdata))
        return;
    assets::Ksiegowanie k;
    k.miesiac = lstmiesiac->ListIndex() + 1;
    k.data = vb::DateValue(vb::Trim(txtdata->Text()));
    k.nrDowodu = txtnumer->Text();
    k.opis = txtopis->Text();
    k.uwagi = txtuwagi->Text();
    k.grupa = Filter().grupa;
    postingAmount_ = vb::Currency();
    KsiegowanieWynik result;
    try {
        // What is posted is the month of the assets the filters list, as the tables hold them now.
        BooksContext ctx = BooksContext::FromProgramState();
        assets::PytaniaKsiegowania pytania;
        result = ZaksiegujMiesiac(ctx, k, pytania);
    } catch (...) {
        common::ShowTrappedError();
        return;
    }
    // The list shows what was posted: read again when the tables changed since it was read.
    if (k.miesiac >= 1 && k.miesiac <= 12 && result.kwota != Sumuj(*rows_).miesiace[std::size_t(k.miesiac - 1)])
        WczytajSrodki();
    postingAmount_ = result.kwota;
    if (!result.ok() || postingAmount_ < vb::Currency())
        return;
    lidrano::Books().DocumentDate = k.data;
    lidrano::Books().DwNumber = forms::InputBox(QStringLiteral("Czy wydrukować DW nr: "), QStringLiteral("Numer DW"),
                                                 QStringLiteral("1/%1/AMORT/00").arg(k.miesiac));
    // The box asks whether to print: "Anuluj" (no number) prints nothing.
    if (lidrano::Books().DwNumber.isEmpty())
        return;
    common::print::DrukujWydruk(printkey::dw4, vb::Variant(common::FormatCurrency(vb::Variant(postingAmount_))));
}

} // namespace lidrano
