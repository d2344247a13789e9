#include "lidrano/shell/stale.h"
#include "common/dbhelpers.h"
#include "common/fieldcheck.h"
#include "common/formhelpers.h"
#include "common/messages.h"
#include "common/print/entry.h"
#include "common/print/naglowek.h"
#include "common/print/printout.h"
#include "common/programstate.h"
#include "common/recordeditor.h"
#include "common/session.h"
#include "common/yeartables.h"
#include "common/windowsetup.h"
#include "lidrano/books/tablenames.h"
#include "lidrano/books/bookssession.h"
#include "lidrano/shell/firmaokna.h"
#include "lidrano/shell/names.h"
#include "lidrano/shell/okna.h"
#include "platform/forms/dialogs.h"
#include "platform/vb/vbfunc.h"
#include <cmath>

namespace lidrano {

using forms::Kind;

std::vector<StalaRow> LoadStale(int typ)
{
    std::vector<StalaRow> out;
    const QString table = common::GetYearTable(yeartable::STALE);
    QString sql = QStringLiteral("SELECT * FROM ") + table;
    dao::Params params;
    if (typ >= 0) {
        sql += QStringLiteral(" WHERE typ=?");
        params.push_back(typ);
    }
    sql += QStringLiteral(" ORDER BY nazwa, id");
    dao::Recordset rs = common::CompanyDb.OpenRecordset(sql, dao::dbOpenSnapshot, 0, params);
    while (!rs.EOF()) {
        StalaRow r;
        r.id = rs["ID"].Value().toLong();
        const vb::Variant t = rs["TYP"].Value();
        r.typ = t.isNull() ? 0 : t.toInt();
        r.nazwa = common::NullToEmpty(rs["NAZWA"].Value());
        const vb::Variant w = rs["WARTOSC"].Value();
        r.wartosc = w.isNull() ? vb::Currency() : w.toCurrency();
        r.opis = common::NullToEmpty(rs["OPIS"].Value());
        out.push_back(r);
        rs.MoveNext();
    }
    rs.Close();
    return out;
}

namespace {

const common::FieldBinding kStaleFields[] = {
    {.control = "txtnazwa", .column = "NAZWA", .required = true},
    {.control = "txtwartosc", .column = "WARTOSC", .kind = common::FieldKind::Amount, .required = true},
    {.control = "txtopis", .column = "OPIS"},
};

} // namespace

common::FieldTable StalaFields() { return kStaleFields; }

common::Record LoadStala(std::int32_t id) { return common::LoadRow(common::GetYearTable(yeartable::STALE), id, kStaleFields); }

common::SaveResult SaveStala(std::int32_t id, common::Record values)
{
    // The constants have fixed IDs: a row is changed, never added.
    if (id == 0)
        return common::SaveResult::Failed(vb::VbError(dao::err::NoCurrentRecord, QStringLiteral("Nie wybrano stałej.")));
    return common::SaveRow(common::GetYearTable(yeartable::STALE), id, kStaleFields, std::move(values));
}

QString StalaLine(const StalaRow &row)
{
    const QString value = vb::CStr(row.wartosc);
    return row.nazwa.left(30).leftJustified(30, QLatin1Char(' ')) + value.rightJustified(12, QLatin1Char(' ')) +
           QStringLiteral("  ") + row.opis;
}

void ReloadYearRates()
{
    std::vector<StalaRow> all = LoadStale(-1);
    auto valueOf = [&](int id) -> QString {
        for (const StalaRow &r : all)
            if (r.id == id)
                return vb::CStr(r.wartosc);
        return QString();
    };
    for (int i = 1; i <= 4; ++i)
        lidrano::Books().VatRates[i] = valueOf(30 + i);
    for (int i = 1; i <= lidrano::RyczaltMaxRates; ++i)
        lidrano::Books().RyczaltRates[std::size_t(i)] = valueOf(40 + i);
}

frmStale::frmStale() : Form(QStringLiteral("frmStale"))
{
    SetMDIChild(true);
    SetMaxButton(false);
    createControls({
        {Kind::Label, "Label1", -1, "Kategoria:", 120, 150, 900, 255},
        {Kind::ComboBox, "lstkat", -1, "", 1080, 120, 2200, 315},
        {Kind::Label, "lblRok", -1, "", 3400, 150, 3000, 255},
        {Kind::ListBox, "lista", -1, "", 120, 540, 6500, 2600},
        {Kind::Frame, "Frame1", -1, "Element:", 120, 3240, 6500, 1680},
        {Kind::Label, "Label2", -1, "Nazwa:", 120, 300, 900, 255, 0, "", "Frame1"},
        {Kind::TextBox, "txtnazwa", -1, "", 1080, 270, 3200, 285, 30, "", "Frame1"},
        {Kind::Label, "Label3", -1, "Wartość:", 120, 660, 900, 255, 0, "", "Frame1"},
        {Kind::TextBox, "txtwartosc", -1, "", 1080, 630, 1500, 285, 10, "cur", "Frame1"},
        {Kind::Label, "Label4", -1, "Opis:", 120, 1020, 900, 255, 0, "", "Frame1"},
        {Kind::TextBox, "txtopis", -1, "", 1080, 990, 5200, 570, 50, "", "Frame1"},
        {Kind::CommandButton, "cmdzmien", -1, "", 6780, 120, 1215, 375},
        {Kind::CommandButton, "cmdok", -1, "", 6780, 600, 1215, 375},
        {Kind::CommandButton, "cmdanuluj", -1, "", 6780, 1080, 1215, 375},
        {Kind::CommandButton, "cmddrukuj", -1, "&Drukuj", 6780, 1560, 1215, 375},
        {Kind::CommandButton, "cmdpomoc", -1, "", 6780, 2040, 1215, 375},
        {Kind::CommandButton, "cmdkoniec", -1, "", 6780, 2520, 1215, 375},
    });
    SetCaption(QStringLiteral("Stałe  i zmienne"));
    bind(lstkat, QStringLiteral("lstkat"));
    bind(lblRok, QStringLiteral("lblRok"));
    bind(lista, QStringLiteral("lista"));
    bind(Frame1, QStringLiteral("Frame1"));
    bind(txtnazwa, QStringLiteral("txtnazwa"));
    bind(txtwartosc, QStringLiteral("txtwartosc"));
    bind(txtopis, QStringLiteral("txtopis"));
    bind(cmdzmien, QStringLiteral("cmdzmien"));
    bind(cmdok, QStringLiteral("cmdok"));
    bind(cmdanuluj, QStringLiteral("cmdanuluj"));
    bind(cmddrukuj, QStringLiteral("cmddrukuj"));
    bind(cmdpomoc, QStringLiteral("cmdpomoc"));
    bind(cmdkoniec, QStringLiteral("cmdkoniec"));
    lblRok->SetFontBold(true);
    lblRok->SetAlignment(forms::vbRightJustify);
    txtopis->SetMultiLine(true);
    lstkat->SetStyle(forms::vbComboDropdownList);
    for (const char *k : {"Podatki", "VAT", "Ryczałt"})
        lstkat->AddItem(QString::fromUtf8(k));
    cmdanuluj->SetCancel(true);
    common::AttachFieldChecks(*txtwartosc);

    using common::RecordEditor;
    editor_ = std::make_unique<RecordEditor>(
        *this, kStaleFields, RecordEditor::Controls{.list = lista, .panels = {Frame1}, .firstField = txtwartosc},
        RecordEditor::Data{
            .rows =
                [this] {
                    std::vector<common::IdName> rows;
                    for (const StalaRow &r : LoadStale(lstkat->ListIndex()))
                        rows.push_back({r.id, StalaLine(r)});
                    return rows;
                },
            .load = [](std::int32_t id) { return LoadStala(id); },
            .save = [](std::int32_t id, const common::Record &r) { return SaveStala(id, r); },
            .beforeEdit =
                [this](common::EditState) {
                    const BooksSession &s = Books();
                    if (lstkat->ListIndex() == 1 && (s.EwidSprzNextLp > 1 || s.EwidZakNextLp > 1))
                        forms::MsgBox(QStringLiteral("UWAGA! W ewidencji zakupów i sprzedaży są już wpisy w określonych stawkach VAT."),
                                      forms::vbOKOnly, QStringLiteral("Uwaga"));
                    return true;
                },
            // The rates the other windows use follow the table at once.
            .changed =
                [] {
                    try {
                        ReloadYearRates();
                    } catch (...) {
                        common::ShowTrappedError();
                    }
                },
        });
    lstkat->onClick = [this] { wybierzKategorie(); };
    cmddrukuj->onClick = [this] { cmddrukuj_Click(); };
    cmdkoniec->onClick = [this] {
        if (CompanyHooks().closeAllWindows)
            CompanyHooks().closeAllWindows();
        Unload();
    };
    cmdpomoc->onClick = [this] { common::ShowHelpTopic(this, QStringLiteral("frmStale")); };
}

frmStale::~frmStale() = default;

bool frmStale::Changing() const { return editor_->Editing(); }

void frmStale::Form_Load()
{
    common::SetUpWindow(*this, {.size = {8160, 5445},
                                .captions = common::ButtonCaptions::Plain,
                                .enter = common::EnterKey::MovesOn,
                                .functionKeys = common::FunctionKeys::OkOnF10});
    lblRok->SetCaption(QStringLiteral("Rok podatkowy: ") + QString::number(common::Session().TaxYear));
    lista->SetFontName(QStringLiteral("Courier New"));
    editor_->SetBrowsing(true);
    lstkat->SetListIndex(0);
    common::SetBusyCursor(-1);
}

void frmStale::wybierzKategorie()
{
    common::SetBusyCursor(0);
    editor_->Refill();
    common::SetBusyCursor(-1);
    // Only the names of the lump-sum rates may be changed.
    txtnazwa->SetEnabled(lstkat->ListIndex() == 2);
}

void frmStale::cmdok_Click() { editor_->Ok(); }

void frmStale::cmddrukuj_Click() { common::print::DrukujWydruk(printkey::ustawienia, vb::Variant(QString())); }

void DrukujUstawienia(common::print::Printout &p)
{
    p.SetOrigin(200, 200);
    p.SetOrientation(1);
    const std::int32_t w = p.GetPageWidth();
    p.SetFont(8, false);
    common::print::DrukujNaglowekFirmy(p);
    p.PrintText(vb::CStr(vb::Variant(vb::Today())), w, std::nullopt, common::print::AlignRight, 1);
    p.SetFont(14, true);
    p.PrintText(QStringLiteral("STAŁE I ZMIENNE W PROGRAMIE"), w / 2.0, 2000, common::print::AlignCenter);
    p.SetFont(10, false);
    double y = 3000;
    for (const StalaRow &r : LoadStale(-1)) {
        p.PrintText(r.nazwa, common::print::Mm(1), y);
        p.PrintText(vb::CStr(vb::Variant(r.wartosc)), common::print::Mm(51), y);
        p.PrintText(r.opis, common::print::Mm(71), y);
        y = vb::Round(y + common::print::Mm(4));
    }
    p.EndPrint();
}

} // namespace lidrano
