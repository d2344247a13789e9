#include "lidrano/registers/frmbrwpis.h"
#include "common/dictionaries.h"
#include "common/fieldcheck.h"
#include "common/formhelpers.h"
#include "common/messages.h"
#include "common/money.h"
#include "common/print/amounts.h"
#include "common/programstate.h"
#include "common/yeartables.h"
#include "common/windowsetup.h"
#include "lidrano/books/bookssession.h"
#include "lidrano/books/savedialog.h"
#include "lidrano/books/tablenames.h"
#include "lidrano/ledger/ledgerokna.h"
#include "lidrano/registers/brsale.h"
#include "lidrano/registers/registerposting.h"
#include "platform/forms/dialogs.h"
#include "platform/vb/vbfunc.h"

namespace lidrano {

namespace {

using forms::Kind;

constexpr long DarkBlueFrmbrwpis = 0x800000;

const forms::ControlRow kControlsFrmbrwpis[] = {
    {Kind::Label, "Label1", -1, "Miesiąc:", 120, 120, 780, 255},
    {Kind::ComboBox, "lstmiesiac", -1, "", 900, 90, 1815, 315},
    {Kind::ComboBox, "lstobroty", -1, "", 2880, 90, 1815, 315},
    {Kind::MSFlexGrid, "Tabela", -1, "", 120, 480, 4575, 4095},
    {Kind::Label, "Label2", -1, "Razem:", 1800, 4680, 900, 255},
    {Kind::Label, "LblSuma", -1, "0", 2700, 4680, 1995, 255},
    {Kind::Frame, "Wpis", -1, "", 4860, 420, 3135, 1860},
    {Kind::Label, "Label3", -1, "Wpis nr:", 120, 270, 1200, 255, 0, "", "Wpis"},
    {Kind::Label, "lbllp", -1, "", 1380, 240, 1215, 285, 0, "", "Wpis"},
    {Kind::Label, "Label4", -1, "Data wpisu:", 120, 630, 1200, 255, 0, "", "Wpis"},
    {Kind::TextBox, "Data", -1, "", 1380, 600, 1215, 285, 10, "data", "Wpis"},
    {Kind::Label, "Label5", -1, "Nr dowodu:", 120, 990, 1200, 255, 0, "", "Wpis"},
    {Kind::TextBox, "TxtNrDowodu", -1, "", 1380, 960, 1635, 285, 20, "", "Wpis"},
    {Kind::Label, "Label6", -1, "Kwota brutto:", 120, 1350, 1200, 255, 0, "", "Wpis"},
    {Kind::TextBox, "txtKwota", -1, "", 1380, 1320, 1635, 285, 15, "cur", "Wpis"},
    {Kind::CommandButton, "cmdnowy", -1, "", 8160, 480, 1095, 375},
    {Kind::CommandButton, "cmdzmien", -1, "", 8160, 900, 1095, 375},
    {Kind::CommandButton, "cmdusun", -1, "", 8160, 1320, 1095, 375},
    {Kind::CommandButton, "cmdok", -1, "", 8160, 2040, 1095, 375},
    {Kind::CommandButton, "cmdanuluj", -1, "", 8160, 2460, 1095, 375},
    {Kind::CommandButton, "cmdpomoc", -1, "", 8160, 3360, 1095, 375},
    {Kind::CommandButton, "cmdkoniec", -1, "", 8160, 4200, 1095, 375},
};

QString brTable() { return common::GetYearTable(yeartable::br); }

} // namespace

bool frmbrwpis::IsLoadedNow() { return forms::instanceLoaded<frmbrwpis>(); }

frmbrwpis::frmbrwpis() : Form(QStringLiteral("frmbrwpis"))
{
    SetMDIChild(true);
    SetMaxButton(false);
    SetCaption(QStringLiteral("Sprzedaż bezrachunkowa"));
    createControls(kControlsFrmbrwpis, int(std::size(kControlsFrmbrwpis)));
    bind(Tabela, QStringLiteral("Tabela"));
    bind(lstmiesiac, QStringLiteral("lstmiesiac"));
    bind(lstobroty, QStringLiteral("lstobroty"));
    bind(Wpis, QStringLiteral("Wpis"));
    bind(lbllp, QStringLiteral("lbllp"));
    bind(LblSuma, QStringLiteral("LblSuma"));
    bind(Data, QStringLiteral("Data"));
    bind(TxtNrDowodu, QStringLiteral("TxtNrDowodu"));
    bind(txtKwota, QStringLiteral("txtKwota"));
    bind(cmdnowy, QStringLiteral("cmdnowy"));
    bind(cmdzmien, QStringLiteral("cmdzmien"));
    bind(cmdusun, QStringLiteral("cmdusun"));
    bind(cmdok, QStringLiteral("cmdok"));
    bind(cmdanuluj, QStringLiteral("cmdanuluj"));
    bind(cmdpomoc, QStringLiteral("cmdpomoc"));
    bind(cmdkoniec, QStringLiteral("cmdkoniec"));

    lstmiesiac->SetStyle(forms::vbComboDropdownList);
    lstobroty->SetStyle(forms::vbComboDropdownList);
    lstobroty->SetBackColor(forms::vbYellow);
    lbllp->SetBorderStyle(1);
    LblSuma->SetFontBold(true);
    LblSuma->SetForeColor(DarkBlueFrmbrwpis);
    LblSuma->SetAlignment(1);
    txtKwota->SetAlignment(forms::vbRightJustify);
    cmdanuluj->SetCancel(true);
    Tabela->SetSelectionMode(forms::MSFlexGrid::flexSelectionByRow);

    lstmiesiac->onClick = [this] {
        if (!loading_)
            OdswiezListeBR();
    };
    lstobroty->onClick = [this] {
        if (!loading_)
            OdswiezListeBR();
    };
    Data->onKeyPress = [](int &k) { k = common::FilterKey(k, common::KeysDate); };
    Data->onLostFocus = [this] {
        if (Data->Tag() != QStringLiteral("1"))
            common::CheckDateBox(*Data);
    };
    txtKwota->onKeyPress = [](int &k) { k = common::FilterKey(k, common::KeysAmount); };
    TxtNrDowodu->onLostFocus = [this] {
        if (txtKwota->CanTakeFocus()) {
            txtKwota->SetFocus();
            common::SelectAllText(*txtKwota);
        }
    };
    cmdnowy->onClick = [this] { cmdnowy_Click(); };
    cmdzmien->onClick = [this] { cmdzmien_Click(); };
    cmdusun->onClick = [this] { cmdusun_Click(); };
    cmdok->onClick = [this] { cmdok_Click(); };
    cmdanuluj->onClick = [this] { setEntering(false); };
    cmdkoniec->onClick = [this] { Unload(); };
}

void frmbrwpis::Form_Load()
{
    common::SetUpWindow(*this, {.size = {9405, 5580},
                                .captions = common::ButtonCaptions::WithNewDelete,
                                .enter = common::EnterKey::MovesOn,
                                .keys = {{forms::vbKeyF10, [this] { cmdok_Click(); }, cmdok}}});
    Show();
    Refresh();
    loading_ = true;
    FillObrotyList(*lstobroty, false);
    common::FillMonthCombo(*lstmiesiac, false);
    loading_ = false;
    InitLista();
    OdswiezListeBR();
    wyczysc();
    setEntering(false);
    common::SetBusyCursor(-1);
}

void frmbrwpis::InitLista()
{
    Tabela->SetFixedRows(0);
    Tabela->SetFixedCols(0);
    Tabela->SetRows(1);
    Tabela->SetCols(4);
    const char *const heads[] = {"Lp.", "Data", "Numer", "Brutto"};
    const double widths[] = {500, 900, 1000, 1200};
    for (int c = 0; c < 4; ++c) {
        Tabela->SetTextMatrix(0, c, QString::fromUtf8(heads[c]));
        Tabela->SetColWidth(c, widths[c]);
    }
    Tabela->SetColAlignment(1, forms::MSFlexGrid::flexAlignLeftCenter);
    Tabela->SetColAlignment(2, forms::MSFlexGrid::flexAlignLeftCenter);
    Tabela->SetColAlignment(3, forms::MSFlexGrid::flexAlignRightCenter);
}

void frmbrwpis::OdswiezListeBR()
{
    Tabela->SetFixedRows(0);
    Tabela->SetRows(1);
    vb::Currency total;
    try {
        const std::vector<vb::Variant> where{lstmiesiac->ListIndex() + 1, lstobroty->ListIndex()};
        dao::Recordset rs = common::CompanyDb.OpenRecordset(
            QStringLiteral("SELECT ID, LP, DATA_BR, NR_DOWODU, KWOTA FROM [%1] WHERE MIESIAC = ? AND GRUPA = ? ORDER BY LP, ID")
                .arg(brTable()),
            dao::dbOpenSnapshot, dao::dbReadOnly, where);
        for (; !rs.EOF(); rs.MoveNext()) {
            const QStringList cells{vb::CStr(rs[QStringLiteral("LP")].Value()), common::FormatDate(rs[QStringLiteral("DATA_BR")].Value()),
                                    common::NullToEmpty(rs[QStringLiteral("NR_DOWODU")].Value()),
                                    common::print::FormatKwota(common::NullToZero(rs[QStringLiteral("KWOTA")].Value()))};
            Tabela->AddItem(cells.join(u'\t'));
            Tabela->SetRowData(Tabela->Rows() - 1, vb::CLng(rs[QStringLiteral("ID")].Value()));
            Tabela->SetRowHeight(Tabela->Rows() - 1, 300);
        }
        rs.Close();
        dao::Recordset sum = common::CompanyDb.OpenRecordset(
            QStringLiteral("SELECT SUM(KWOTA) AS SUMABR FROM [%1] WHERE MIESIAC = ?").arg(brTable()), dao::dbOpenSnapshot,
            dao::dbReadOnly, {lstmiesiac->ListIndex() + 1});
        if (!sum.EOF())
            total = common::NullToZero(sum[QStringLiteral("SUMABR")].Value());
        sum.Close();
    } catch (const vb::VbError &e) {
        common::ShowTrappedError(e);
    }
    if (Tabela->Rows() > 1)
        Tabela->SetFixedRows(1);
    LblSuma->SetCaption(common::FormatCurrency(vb::Variant(total)));
}

void frmbrwpis::wyczysc()
{
    lbllp->SetCaption(QString::number(lidrano::Books().BrNextLp));
    TxtNrDowodu->SetText(QString());
    txtKwota->SetText(common::ZeroCurrencyText());
    Data->SetText(common::FormatDate(common::WorkDate));
    editId_ = 0;
}

void frmbrwpis::setEntering(bool on)
{
    entering_ = on;
    Wpis->SetEnabled(on);
    cmdok->SetEnabled(on);
    cmdanuluj->SetEnabled(on);
    Tabela->SetEnabled(!on);
    cmdnowy->SetEnabled(!on);
    cmdzmien->SetEnabled(!on);
    cmdusun->SetEnabled(!on);
    forms::Control *focus = on ? static_cast<forms::Control *>(Data) : static_cast<forms::Control *>(Tabela);
    if (focus->CanTakeFocus())
        focus->SetFocus();
    if (on) {
        Data->SetSelStart(0);
        Data->SetSelLength(2);
    }
}

std::int32_t frmbrwpis::selectedId() const
{
    const int row = Tabela->Row();
    return row >= 1 && row < Tabela->Rows() ? Tabela->RowData(row) : 0;
}

void frmbrwpis::cmdnowy_Click()
{
    wyczysc();
    setEntering(true);
}

void frmbrwpis::cmdzmien_Click()
{
    const std::int32_t id = selectedId();
    if (id == 0)
        return;
    BooksContext ctx = BooksContext::FromProgramState();
    std::optional<BrRow> row;
    try {
        EnsureBrColumns(ctx.db, brTable());
        row = YearTableWriter(ctx.db, brTable(), ctx.taxYear).Read<BrRow>(id);
    } catch (const vb::VbError &e) {
        common::ShowTrappedError(e);
        return;
    }
    if (!row)
        return;
    editId_ = id;
    lbllp->SetCaption(QString::number(row->lp));
    Data->SetText(row->dataBr ? common::FormatDate(*row->dataBr) : QString());
    TxtNrDowodu->SetText(row->nrDowodu);
    txtKwota->SetText(common::FormatCurrency(vb::Variant(row->kwota)));
    if (row->grupa >= 0 && row->grupa < lstobroty->ListCount())
        lstobroty->SetListIndex(row->grupa);
    setEntering(true);
}

void frmbrwpis::cmdok_Click()
{
    if (!entering_)
        return;
    if (common::CheckFormFields(*this) || common::CheckRequired({Data, TxtNrDowodu, txtKwota}))
        return;
    BrRow row;
    row.id = editId_;
    row.dataBr = vb::DateValue(Data->Text().trimmed());
    row.nrDowodu = TxtNrDowodu->Text();
    QString amount = txtKwota->Text();
    row.kwota = common::ParseAmount(amount);
    row.grupa = std::int16_t(lstobroty->ListIndex());
    BooksContext ctx = BooksContext::FromProgramState();
    StandardSaveDialog dialog(Name(), [this](EntryField f) {
        forms::TextBox *box = f == EntryField::NrDowodu ? TxtNrDowodu : Data;
        if (box->CanTakeFocus())
            box->SetFocus();
    });
    const std::unique_ptr<LedgerPoster> ledger = MakeRegisterLedgerPoster(ctx);
    if (!ZapiszBr(row, ctx, &lidrano::Books().BrNextLp, *ledger, dialog).saved())
        return;
    OdswiezListeBR();
    wyczysc();
    setEntering(false);
}

void frmbrwpis::cmdusun_Click()
{
    const std::int32_t id = selectedId();
    if (id == 0)
        return;
    const QString lp = Tabela->TextMatrix(Tabela->Row(), 0);
    if (forms::MsgBox(QStringLiteral("Czy usunąć wskazany wpis nr: ") + lp, forms::vbYesNo | forms::vbQuestion,
                      QStringLiteral("Kasowanie wpisu")) == forms::vbYes) {
        BooksContext ctx = BooksContext::FromProgramState();
        StandardSaveDialog dialog(Name());
        const std::unique_ptr<LedgerPoster> ledger = MakeRegisterLedgerPoster(ctx);
        if (UsunBr(id, ctx, &lidrano::Books().BrNextLp, *ledger, dialog).saved()) {
            wyczysc();
            setEntering(false);
        }
    }
    OdswiezListeBR();
}

} // namespace lidrano
