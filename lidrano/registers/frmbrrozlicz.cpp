#include "lidrano/registers/frmbrrozlicz.h"
#include "common/fieldcheck.h"
#include "common/formhelpers.h"
#include "common/messages.h"
#include "common/print/amounts.h"
#include "common/programstate.h"
#include "common/session.h"
#include "common/settings.h"
#include "common/windowsetup.h"
#include "lidrano/books/bookssession.h"
#include "lidrano/books/savedialog.h"
#include "lidrano/ledger/ledgerokna.h"
#include "lidrano/shell/names.h"
#include "lidrano/registers/brposting.h"
#include "lidrano/registers/registerposting.h"
#include "lidrano/shell/okna.h"
#include "platform/forms/dialogs.h"
#include "platform/registry/registry.h"
#include "platform/vb/rounding.h"
#include "platform/vb/vbfunc.h"
#include <QDate>

namespace lidrano {

namespace {

using forms::Kind;

constexpr long DarkBlue = 0x800000;
constexpr long LightYellow = 0xC0FFFF;

const forms::ControlRow kControls[] = {
    {Kind::Label, "Label1", -1, "Miesiąc:", 105, 120, 660, 195},
    {Kind::ComboBox, "lstmiesiac", -1, "", 780, 90, 1215, 315},
    {Kind::Label, "lbltyp", -1, "", 2040, 60, 2175, 435},
    {Kind::ComboBox, "lstobroty", -1, "", 4260, 120, 1455, 315},
    {Kind::Label, "lblkwotabr", -1, "", 120, 540, 5595, 255},
    {Kind::Label, "lblKomunikat", -1, "", 60, 840, 5655, 255},
    {Kind::MSFlexGrid, "Tabela", -1, "", 60, 1080, 5715, 3195},
    {Kind::Frame, "Ksiegowanie", -1, "Księgowanie", 60, 2490, 4215, 2355},
    {Kind::Label, "Label2", -1, "Data księgowania:", 120, 330, 1400, 255, 0, "", "Ksiegowanie"},
    {Kind::TextBox, "txtdata", -1, "", 1560, 300, 1275, 315, 10, "", "Ksiegowanie"},
    {Kind::Label, "Label3", -1, "Nr dowodu:", 120, 690, 1400, 255, 0, "", "Ksiegowanie"},
    {Kind::TextBox, "txtnumer", -1, "", 1560, 660, 2535, 285, 20, "", "Ksiegowanie"},
    {Kind::Label, "Label4", -1, "Opis zdarzenia:", 120, 1050, 1400, 255, 0, "", "Ksiegowanie"},
    {Kind::TextBox, "txtopis", -1, "", 1560, 1020, 2535, 285, 20, "", "Ksiegowanie"},
    {Kind::Label, "Label5", -1, "Uwagi:", 120, 1410, 1400, 255, 0, "", "Ksiegowanie"},
    {Kind::TextBox, "txtuwagi", -1, "", 1560, 1380, 2535, 285, 20, "", "Ksiegowanie"},
    {Kind::CommandButton, "cmdanuluj", -1, "", 1560, 1860, 1215, 435, 0, "", "Ksiegowanie"},
    {Kind::CommandButton, "cmdZapisz", -1, "Zapisz", 2940, 1860, 1215, 435, 0, "", "Ksiegowanie"},
    {Kind::CommandButton, "cmdrozlicz", -1, "Rozlicz", 60, 4380, 1250, 435},
    {Kind::CommandButton, "cmdKsieguj", -1, "Księguj", 1500, 4380, 1250, 435},
    {Kind::CommandButton, "cmdDrukuj", -1, "Drukuj", 2910, 4380, 1250, 435},
    {Kind::CommandButton, "cmdkoniec", -1, "", 4320, 4380, 1250, 435},
};

// The settings of the settlement, read at each computation; a value that is no whole number is 0.
int setting(const char *key)
{
    bool ok = false;
    const int v = vb::GetSetting(common::CurrentProgram().registryApp, QString::fromLatin1(common::LoadSection),
                                 QString::fromLatin1(key), QStringLiteral("0"))
                      .trimmed()
                      .toInt(&ok);
    return ok ? v : 0;
}

// The posting's questions and messages through the dialog service, the focus on the box named.
class WindowPostingDialog final : public BrPostingDialog {
public:
    explicit WindowPostingDialog(frmbrrozlicz &f)
        : std_(f.Name(), [&f](EntryField field) {
              forms::TextBox *box = field == EntryField::Data ? f.txtdata : field == EntryField::NrDowodu ? f.txtnumer : f.txtopis;
              if (box->CanTakeFocus())
                  box->SetFocus();
          })
    {
    }
    void Required(EntryField field) override { std_.Required(field); }
    void PartnerNotFound(const QString &name, int count) override { std_.PartnerNotFound(name, count); }
    void PeriodClosed() override { std_.PeriodClosed(); }
    std::optional<std::int32_t> AskFirstLp(FirstLpOf which) override { return std_.AskFirstLp(which); }
    bool ConfirmDuplicate() override { return std_.ConfirmDuplicate(); }
    void Refuse(const QString &text) override { std_.Refuse(text); }
    void Failed(int number, const QString &description) override { std_.Failed(number, description); }
    bool ConfirmRepost(int month) override
    {
        return forms::MsgBox(BrRepostQuestion(month), forms::vbYesNo | forms::vbQuestion | forms::vbDefaultButton2,
                             QStringLiteral("Rozliczenie sprzedaży bezrachunkowej")) == forms::vbYes;
    }

private:
    StandardSaveDialog std_;
};

} // namespace

QString BrLastDayOfMonth(int year, int month)
{
    return common::FormatDate(vb::Date::fromYMD(year, month, QDate(year, month, 1).daysInMonth()));
}

bool frmbrrozlicz::IsLoadedNow() { return forms::instanceLoaded<frmbrrozlicz>(); }

frmbrrozlicz::frmbrrozlicz() : Form(QStringLiteral("frmbrrozlicz"))
{
    SetMDIChild(true);
    SetMaxButton(false);
    SetCaption(QStringLiteral("Rozliczenie sprzedaży bezrachunkowej"));
    createControls(kControls, int(std::size(kControls)));
    bind(Label1, QStringLiteral("Label1"));
    bind(lbltyp, QStringLiteral("lbltyp"));
    bind(lblkwotabr, QStringLiteral("lblkwotabr"));
    bind(lblKomunikat, QStringLiteral("lblKomunikat"));
    bind(lstmiesiac, QStringLiteral("lstmiesiac"));
    bind(lstobroty, QStringLiteral("lstobroty"));
    bind(Tabela, QStringLiteral("Tabela"));
    bind(Ksiegowanie, QStringLiteral("Ksiegowanie"));
    bind(txtdata, QStringLiteral("txtdata"));
    bind(txtnumer, QStringLiteral("txtnumer"));
    bind(txtopis, QStringLiteral("txtopis"));
    bind(txtuwagi, QStringLiteral("txtuwagi"));
    bind(cmdanuluj, QStringLiteral("cmdanuluj"));
    bind(cmdZapisz, QStringLiteral("cmdZapisz"));
    bind(cmdrozlicz, QStringLiteral("cmdrozlicz"));
    bind(cmdKsieguj, QStringLiteral("cmdKsieguj"));
    bind(cmdDrukuj, QStringLiteral("cmdDrukuj"));
    bind(cmdkoniec, QStringLiteral("cmdkoniec"));

    lstmiesiac->SetStyle(forms::vbComboDropdownList);
    lstobroty->SetStyle(forms::vbComboDropdownList);
    lstobroty->SetBackColor(forms::vbYellow);
    lbltyp->SetForeColor(forms::vbRed);
    lbltyp->SetAlignment(2);
    lblkwotabr->SetForeColor(DarkBlue);
    lblkwotabr->SetFontBold(true);
    lblKomunikat->SetForeColor(forms::vbRed);
    lblKomunikat->SetFontBold(true);
    lblKomunikat->SetAlignment(2);
    Ksiegowanie->SetBackColor(LightYellow);
    Ksiegowanie->SetVisible(false);

    lstmiesiac->onClick = [this] {
        if (!loading_)
            Rozlicz();
    };
    lstobroty->onClick = [this] {
        if (!loading_)
            Rozlicz();
    };
    cmdrozlicz->onClick = [this] { Rozlicz(); };
    cmdKsieguj->onClick = [this] { cmdKsieguj_Click(); };
    cmdZapisz->onClick = [this] { cmdZapisz_Click(); };
    cmdanuluj->onClick = [this] { Ksiegowanie->SetVisible(false); };
    cmdDrukuj->onClick = [this] { cmdDrukuj_Click(); };
    cmdkoniec->onClick = [this] { Unload(); };
    Tabela->onDblClick = [this] { Tabela_DblClick(); };
    txtdata->onKeyPress = [](int &k) { k = common::FilterKey(k, common::KeysDate); };
    txtdata->onLostFocus = [this] {
        if (txtdata->Tag() != QStringLiteral("1"))
            common::CheckDateBox(*txtdata);
    };
}

int frmbrrozlicz::Month() const { return lstmiesiac->ListIndex() + 1; }
int frmbrrozlicz::Group() const { return lstobroty->ListIndex(); }

void frmbrrozlicz::Form_Load()
{
    common::SetUpWindow(*this, {.size = {5940, 5340}, .captions = common::ButtonCaptions::WithNewDelete});
    Show();
    Refresh();
    lblKomunikat->SetCaption(QString());
    // The lists take their first choice without a computation each: one follows, for both.
    loading_ = true;
    common::FillMonthCombo(*lstmiesiac, false);
    FillObrotyList(*lstobroty, false);
    loading_ = false;
    InitTabela();
    Rozlicz();
    common::SetBusyCursor(-1);
}

void frmbrrozlicz::InitTabela()
{
    Tabela->SetFixedRows(0);
    Tabela->SetFixedCols(0);
    Tabela->SetRows(1);
    Tabela->SetCols(5);
    const char *const heads[] = {"Stawka", "Udział", "Netto", "VAT", "Brutto"};
    const double widths[] = {700, 950, 1300, 1300, 1300};
    for (int c = 0; c < 5; ++c) {
        Tabela->SetTextMatrix(0, c, QString::fromUtf8(heads[c]));
        Tabela->SetColWidth(c, widths[c]);
        Tabela->SetColAlignment(c, c == 0 ? forms::MSFlexGrid::flexAlignCenterCenter : forms::MSFlexGrid::flexAlignRightCenter);
    }
    rowLine_.assign(1, -1);
}

void frmbrrozlicz::showSettled(bool settled)
{
    Tabela->SetVisible(settled);
    cmdKsieguj->SetVisible(settled);
    cmdDrukuj->SetVisible(settled);
}

void frmbrrozlicz::Rozlicz()
{
    settlement_ = BrSettlement();
    lblKomunikat->SetCaption(QString());
    InitTabela();
    showSettled(false);
    const int grossUp = setting("UbruttowienieZ");
    const int allSales = setting("CalaSprzedaz");
    lbltyp->SetCaption(allSales != 0 ? QStringLiteral("cała sprzedaż") : QStringLiteral("tylko sprzedaż bezrachunkowa"));
    const int taxYear = common::Session().TaxYear;
    BrComputed computed;
    try {
        BrSettlementInput in = ReadBrSettlementInput(common::CompanyDb, taxYear, Month(), Group(), grossUp != 0, allSales == 1, [] {
            return forms::MsgBox(QStringLiteral("Czy uwzględnić zakupy pozostałe"), forms::vbYesNo | forms::vbQuestion,
                                 QStringLiteral("Sprzedaż bezrachunkowa")) == forms::vbYes;
        });
        if (taxYear < 2011)
            for (std::size_t k = 0; k < 3; ++k)
                in.rates[k] = lidrano::Books().VatRates[k + 1];
        computed = ComputeBrSettlement(in);
    } catch (const vb::VbError &e) {
        // Nothing settled on what could not be read: nothing to post or print either.
        lblkwotabr->SetCaption(QString());
        common::ShowTrappedError(e);
        return;
    }
    settlement_ = computed.settlement;
    lblkwotabr->SetCaption(QStringLiteral("Sprzedaż bezrachunkowa do rozliczenia: ") +
                           common::FormatCurrency(vb::Variant(settlement_.brAmount)));
    lblKomunikat->SetCaption(BrNoteText(computed.note));
    if (computed.note == BrNote::NoSales)
        return;
    fillGrid();
    showSettled(true);
}

void frmbrrozlicz::fillGrid()
{
    InitTabela();
    auto cells = [](const QString &label, const BrRateLine &l) {
        return QStringList{label, common::print::FormatKwota(l.share * 100), common::print::FormatKwota(l.net),
                           common::print::FormatKwota(l.vat), common::print::FormatKwota(l.gross)}
            .join(u'\t');
    };
    for (int k = 0; k < BrLineCount; ++k) {
        if (!settlement_.Shows(k))
            continue;
        Tabela->AddItem(cells(settlement_.rates[std::size_t(k)], settlement_.lines[std::size_t(k)]));
        Tabela->SetRowHeight(Tabela->Rows() - 1, 300);
        rowLine_.push_back(k);
    }
    Tabela->AddItem(cells(QStringLiteral("Razem"), settlement_.total));
    Tabela->SetRowHeight(Tabela->Rows() - 1, 300);
    rowLine_.push_back(-1);
    Tabela->SetFixedRows(1);
}

void frmbrrozlicz::Tabela_DblClick()
{
    const int row = Tabela->Row();
    const int col = Tabela->Col();
    // Net, VAT and gross of a rate line: the total follows them, so it is not typed itself.
    if (row <= 0 || row >= int(rowLine_.size()) || rowLine_[std::size_t(row)] < 0 || col < 2 || col > 4)
        return;
    const QString shown = Tabela->TextMatrix(row, col);
    for (;;) {
        QString answer = forms::InputBox(QStringLiteral("Podaj nową wartość: ") + shown, QStringLiteral("Zmiana wartości"), shown);
        if (answer.trimmed().isEmpty())
            return;
        if (!vb::IsNumeric(vb::Variant(answer))) {
            forms::MsgBox(QStringLiteral("To nie jest liczba"), forms::vbOKOnly);
            continue;
        }
        const vb::Currency value = vb::RoundHalfAwayFromZero(common::ParseAmount(answer), 2);
        CorrectBrLine(settlement_, rowLine_[std::size_t(row)], col - 1, value);
        fillGrid();
        return;
    }
}

void frmbrrozlicz::cmdKsieguj_Click()
{
    if (!Tabela->Visible()) {
        Ksiegowanie->SetVisible(false);
        return;
    }
    const int m = Month();
    // The rows go into the working year's tables: the proposal is the month's last day of that year.
    txtdata->SetText(BrLastDayOfMonth(common::Session().TaxYear, m));
    txtnumer->SetText(QStringLiteral("ROZL.%1/%2").arg(m).arg(vb::Year(common::WorkDate)));
    txtopis->SetText(QStringLiteral("Rozliczenie BR-%1").arg(m));
    txtuwagi->SetText(QString());
    lidrano::Books().DocumentDate = vb::DateValue(txtdata->Text());
    Ksiegowanie->SetVisible(true);
    if (txtdata->CanTakeFocus()) {
        txtdata->SetFocus();
        txtdata->SetSelStart(0);
        txtdata->SetSelLength(2);
    }
}

void frmbrrozlicz::cmdZapisz_Click()
{
    BrPostingEntry e;
    e.data = txtdata->Text();
    e.nrDowodu = txtnumer->Text();
    e.opis = txtopis->Text();
    e.uwagi = txtuwagi->Text();
    e.month = Month();
    e.group = Group();
    e.workDate = common::WorkDate;
    BooksContext ctx = BooksContext::FromProgramState();
    WindowPostingDialog dialog(*this);
    const std::unique_ptr<LedgerPoster> ledger = MakeRegisterLedgerPoster(ctx);
    const SaveOutcome out = PostBrSettlement(settlement_, e, ctx, *ledger, dialog);
    // A refused posting keeps the frame open for the box to be mended.
    if (out.saved() || out.status == SaveStatus::DuplicateDeclined)
        Ksiegowanie->SetVisible(false);
}

void frmbrrozlicz::cmdDrukuj_Click()
{
    vb::Variant month(static_cast<std::int16_t>(Month()));
    DrukujWydruk(printkey::BR_rozlicz, month, 2);
}

} // namespace lidrano
