#include "lidrano/shell/wspolnicy.h"
#include "common/dbhelpers.h"
#include "common/dictionaries.h"
#include "common/fieldcheck.h"
#include "common/formhelpers.h"
#include "common/messages.h"
#include "common/programstate.h"
#include "common/strings.h"
#include "common/uihooks.h"
#include "platform/forms/dialogs.h"
#include "platform/vb/vbfunc.h"

namespace lidrano {

namespace {

using forms::Kind;

struct Box {
    const char *name;
    const char *caption;
    int maxLength;
    const char *column;
};

const Box kBoxes[] = {
    {"txtNazwisko", "Nazwisko:", 50, "Nazwisko"},
    {"txtImie1", "Imię 1:", 25, "Imie1"},
    {"txtImie2", "Imię 2:", 25, "Imie2"},
    {"txtimieMatki", "Imię matki:", 25, "Imie_matki"},
    {"txtimieOjca", "Imię ojca:", 25, "Imie_ojca"},
    {"txtdataUr", "Data urodz.:", 10, "Data_urodz"},
    {"txtmiejsceUr", "Miejsce ur.:", 25, "Miejsce_urodz"},
    {"txtPesel", "PESEL:", 11, "Pesel"},
    {"txtNip", "NIP:", 14, "NIP"},
    {"txtpoczta", "Poczta:", 25, "Miejsce_zam"},
    {"txtGmina", "Gmina:", 25, "Gmina"},
    {"txtpowiat", "Powiat:", 0, "POWIAT"},
    {"txtUlica", "Ulica:", 25, "Ulica"},
    {"txtnrDomu", "Nr domu:", 10, "Nr_domu"},
    {"txtnrMieszk", "Nr miesz:", 10, "Nr_mieszk"},
    {"txtkod", "Kod:", 6, "Kod"},
    {"txtmiasto", "Miejscowość:", 25, "Miasto"},
    {"txtWojewodztwo", "Wojew:", 25, "Wojewodztwo"},
    {"txtSkrytka", "Skrytka:", 10, "Skrytka"},
    {"txtTelefon", "Tel.", 10, "Telefon"},
    {"txtTelex", "Telex:", 10, "Teleks"},
    {"txtFax", "Fax:", 10, "Fax"},
    {"txtUS", "Urząd Skarbowy:", 50, "US_Nazwa"},
    {"txtulicaUS", "Ulica:", 25, "US_Ulica"},
    {"txtnrdomuUS", "Nr domu:", 10, "US_Nr_domu"},
    {"txtmiastoUS", "Miasto:", 25, "US_Miasto"},
    {"txtkodUS", "Kod:", 6, "US_Kod"},
    {"txtbankUS", "Bank US:", 50, "US_Bank"},
    {"txtkontoUS", "Konto dla PIT-5", 50, "Konto"},
    {"txtudzial", "Procentowy udział wspólnika:", 0, "UDZIAL"},
};

vb::Variant textValue(const dao::Field &f, const QString &text)
{
    if (!text.isEmpty())
        return text;
    return f.AllowZeroLength() ? vb::Variant(QString()) : vb::Variant(vb::Null);
}

} // namespace

std::vector<WspolnikItem> LoadWspolnicyItems()
{
    std::vector<WspolnikItem> out;
    dao::Recordset rs = common::CompanyDb.OpenRecordset(
        QStringLiteral("SELECT id, nazwisko, imie1 FROM wspolnicy ORDER BY nazwisko, imie1, id"), dao::dbOpenSnapshot);
    while (!rs.EOF()) {
        out.push_back({rs["id"].Value().toLong(),
                       common::NullToEmpty(rs["nazwisko"].Value()) + QLatin1Char(' ') + common::NullToEmpty(rs["imie1"].Value())});
        rs.MoveNext();
    }
    rs.Close();
    return out;
}

// ---- frmWspolnicy ---------------------------------------------------------------------------

bool frmWspolnicy::IsLoadedNow() { return forms::instanceLoaded<frmWspolnicy>(); }

frmWspolnicy::frmWspolnicy() : Form(QStringLiteral("frmWspolnicy"))
{
    SetMDIChild(true);
    SetMaxButton(false);
    std::vector<forms::ControlRow> rows;
    rows.push_back({Kind::ListBox, "lstwspol", -1, "", 60, 60, 2400, 5700});
    rows.push_back({Kind::Frame, "Frame1", -1, "Dane:", 2520, 0, 5160, 5760});
    static std::vector<QByteArray> labels;
    labels.clear();
    for (const Box &b : kBoxes)
        labels.push_back(QByteArray("lbl") + QByteArray(b.name).mid(3));
    for (int i = 0; i < int(std::size(kBoxes)); ++i) {
        const Box &b = kBoxes[i];
        const int col = i < 15 ? 0 : 1;
        const int r = col ? i - 15 : i;
        const double left = col ? 2640 : 60;
        const double top = 240 + r * 345;
        // The last caption is long: it takes two lines, below it there is room.
        const double labelHeight = i + 1 == int(std::size(kBoxes)) ? 480 : 255;
        rows.push_back({Kind::Label, labels[i].constData(), -1, b.caption, left, top + 30, 1300, labelHeight, 0, "", "Frame1"});
        rows.push_back({Kind::TextBox, b.name, -1, "", left + 1330, top, 1150, 285, b.maxLength, "", "Frame1"});
    }
    const char *buttons[] = {"cmdnowy", "cmdzmien", "cmdusun", "cmdok", "cmdanuluj", "cmdpomoc", "cmdkoniec"};
    for (int i = 0; i < 7; ++i)
        rows.push_back({Kind::CommandButton, buttons[i], -1, "", 7800, 120.0 + i * 480, 1215, 375});
    createControls(rows.data(), int(rows.size()));
    SetCaption(QStringLiteral("Słownik - wspólnicy"));
    bind(lstwspol, QStringLiteral("lstwspol"));
    bind(Frame1, QStringLiteral("Frame1"));
    bind(txtNazwisko, QStringLiteral("txtNazwisko"));
    bind(txtImie1, QStringLiteral("txtImie1"));
    bind(txtpowiat, QStringLiteral("txtpowiat"));
    bind(txtudzial, QStringLiteral("txtudzial"));
    bind(txtkod, QStringLiteral("txtkod"));
    bind(txtdataUr, QStringLiteral("txtdataUr"));
    bind(cmdnowy, QStringLiteral("cmdnowy"));
    bind(cmdzmien, QStringLiteral("cmdzmien"));
    bind(cmdusun, QStringLiteral("cmdusun"));
    bind(cmdok, QStringLiteral("cmdok"));
    bind(cmdanuluj, QStringLiteral("cmdanuluj"));
    bind(cmdpomoc, QStringLiteral("cmdpomoc"));
    bind(cmdkoniec, QStringLiteral("cmdkoniec"));
    cmdanuluj->SetCancel(true);
    Frame1->SetEnabled(false);
    cmdok->SetEnabled(false);
    cmdanuluj->SetEnabled(false);

    common::FilterBoxKeys(*txtkod, common::KeysCode);
    txtkod->onLostFocus = [this] { common::CheckPostalCodeBox(*txtkod); };
    lstwspol->onClick = [this] { PokazWspolnika(); };
    cmdnowy->onClick = [this] { cmdnowy_Click(); };
    cmdzmien->onClick = [this] {
        if (lstwspol->ListIndex() < 0) {
            forms::Beep();
            return;
        }
        BlokujEdycje(false);
        TrybEdycji = 2;
    };
    cmdok->onClick = [this] { cmdok_Click(); };
    cmdanuluj->onClick = [this] {
        BlokujEdycje(true);
        PokazWspolnika();
    };
    cmdusun->onClick = [this] { usun(); };
    cmdkoniec->onClick = [this] { Hide(); };
    cmdpomoc->onClick = [this] { common::ShowHelpTopic(this, QStringLiteral("frmWspolnicy")); };
}

void frmWspolnicy::Form_Load()
{
    common::CenterInMainWindow(*this, 9180, 6255);
    common::SetButtonCaptions(*this, true);
    FillLista();
    common::SetBusyCursor(-1);
}

void frmWspolnicy::Form_QueryUnload(int &cancel, int unloadMode)
{
    // The window stays loaded (its list feeds the declarations) unless the session ends.
    if (common::ReloadingKontrahenci)
        return;
    if (unloadMode == forms::vbFormControlMenu || unloadMode == forms::vbFormCode) {
        cancel = 1;
        Hide();
    }
}

std::int32_t frmWspolnicy::SelectedId() const
{
    const int i = lstwspol->ListIndex();
    if (i < 0 || i >= int(common::WspolnicyIds.size()))
        return 0;
    return common::WspolnicyIds[i];
}

void frmWspolnicy::FillLista()
{
    lstwspol->SetVisible(false);
    lstwspol->Clear();
    common::WspolnicyIds.clear();
    for (const WspolnikItem &w : LoadWspolnicyItems()) {
        lstwspol->AddItem(w.text);
        common::WspolnicyIds.push_back(w.id);
    }
    lstwspol->SetVisible(true);
    CzyscPola();
}

void frmWspolnicy::CzyscPola()
{
    for (const Box &b : kBoxes)
        ctl<forms::TextBox>(QString::fromLatin1(b.name))->SetText(QString());
    txtudzial->SetText(QStringLiteral("0"));
}

void frmWspolnicy::PokazWspolnika()
{
    CzyscPola();
    const std::int32_t id = SelectedId();
    if (!id)
        return;
    try {
        dao::Recordset rs = common::CompanyDb.OpenRecordset(QStringLiteral("SELECT * FROM wspolnicy WHERE id=?"),
                                                            dao::dbOpenSnapshot, 0, {id});
        if (!rs.EOF())
            for (const Box &b : kBoxes) {
                const vb::Variant v = rs[QString::fromLatin1(b.column)].Value();
                if (!v.isNull())
                    ctl<forms::TextBox>(QString::fromLatin1(b.name))->SetText(v.toString());
            }
        rs.Close();
    } catch (const vb::VbError &) {
        // a row that cannot be read leaves the boxes empty
    }
}

void frmWspolnicy::BlokujEdycje(bool locked)
{
    Frame1->SetEnabled(!locked);
    lstwspol->SetEnabled(locked);
    cmdnowy->SetEnabled(locked);
    cmdusun->SetEnabled(locked);
    cmdzmien->SetEnabled(locked);
    cmdok->SetEnabled(!locked);
    cmdanuluj->SetEnabled(!locked);
    forms::Control *focus = locked ? static_cast<forms::Control *>(lstwspol) : txtNazwisko;
    if (focus->CanTakeFocus())
        focus->SetFocus();
}

void frmWspolnicy::cmdnowy_Click()
{
    BlokujEdycje(false);
    CzyscPola();
    TrybEdycji = 1;
}

void frmWspolnicy::cmdok_Click()
{
    if (!cmdok->Enabled())
        return;
    if (ZapiszWspolnika()) {
        CzyscPola();
        FillLista();
        BlokujEdycje(true);
    }
}

bool frmWspolnicy::ZapiszWspolnika()
{
    if (common::CheckFormFields(*this))
        return false;
    if (common::CheckRequired({txtNazwisko, txtImie1}))
        return false;
    const std::int32_t id = SelectedId();
    if (TrybEdycji != 1 && !id)
        return false;
    dao::Database &db = common::CompanyDb;
    dao::Recordset rs;
    db.BeginTrans();
    try {
        if (TrybEdycji == 1) {
            rs = db.OpenRecordset(QStringLiteral("wspolnicy"), dao::dbOpenDynaset, dao::dbAppendOnly);
            rs.AddNew();
        } else {
            rs = db.OpenRecordset(QStringLiteral("SELECT * FROM wspolnicy WHERE id=?"), dao::dbOpenDynaset, 0, {id});
            if (rs.EOF())
                vb::raise(dao::err::NoCurrentRecord);
            rs.Edit();
        }
        for (const Box &b : kBoxes) {
            const QString column = QString::fromLatin1(b.column);
            const QString text = ctl<forms::TextBox>(QString::fromLatin1(b.name))->Text();
            if (column == QLatin1String("UDZIAL")) {
                // A share that is no number keeps what the row holds.
                QString t = text;
                const QString clean = common::RemoveSpaces(t);
                if (clean.isEmpty())
                    rs[column] = vb::Currency();
                else if (vb::IsNumeric(clean))
                    rs[column] = vb::CCur(clean);
            } else if (column == QLatin1String("POWIAT")) {
                rs[column] = text.isEmpty() ? QStringLiteral(" ") : text;
            } else {
                rs[column] = textValue(rs[column], text);
            }
        }
        rs.Update();
        rs.Close();
        db.CommitTrans();
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        common::AbandonSave(db, rs);
        common::ShowTrappedError(error);
        return false;
    }
    return true;
}

void frmWspolnicy::usun()
{
    const int pos = lstwspol->ListIndex();
    const std::int32_t id = SelectedId();
    if (pos < 0 || !id) {
        forms::Beep();
        return;
    }
    if (forms::MsgBox(common::LoadResString(common::res::AskDelete) + lstwspol->List(pos),
                      forms::vbYesNo | forms::vbQuestion, common::LoadResString(common::res::TitleAttention)) != forms::vbYes)
        return;
    try {
        common::CompanyDb.Execute(QStringLiteral("DELETE FROM wspolnicy WHERE id=?"), dao::dbFailOnError, {id});
    } catch (...) {
        common::ShowTrappedError();
        return;
    }
    lstwspol->RemoveItem(pos);
    common::RemoveArrayItem(common::WspolnicyIds, pos);
    lstwspol->SetListIndex(-1);
    CzyscPola();
    BlokujEdycje(true);
}

// ---- frmlistawspolnikow ---------------------------------------------------------------------

frmlistawspolnikow::frmlistawspolnikow() : Form(QStringLiteral("frmlistawspolnikow"))
{
    createControls({
        {Kind::ListBox, "lstWsp", -1, "", 120, 120, 4200, 2200},
        {Kind::CommandButton, "cmdok", -1, "", 4440, 120, 1215, 375},
        {Kind::CommandButton, "cmdanuluj", -1, "", 4440, 600, 1215, 375},
        {Kind::CheckBox, "chkok", -1, "", 4440, 1200, 255, 255},
    });
    SetCaption(QStringLiteral("Lista wspólników"));
    SetBorderStyle(forms::vbFixedDialog);
    bind(lstWsp, QStringLiteral("lstWsp"));
    bind(cmdok, QStringLiteral("cmdok"));
    bind(cmdanuluj, QStringLiteral("cmdanuluj"));
    bind(chkok, QStringLiteral("chkok"));
    lstWsp->SetMultiSelect(forms::vbMultiSelectExtended);
    chkok->SetVisible(false);
    cmdok->SetDefault(true);
    cmdanuluj->SetCancel(true);
    cmdok->onClick = [this] { cmdok_Click(); };
    lstWsp->onDblClick = [this] { cmdok_Click(); };
    cmdanuluj->onClick = [this] {
        chkok->SetValue(forms::vbUnchecked);
        Hide();
    };
}

void frmlistawspolnikow::Form_Load()
{
    common::CenterOnScreen(*this, 5865, 2745);
    common::SetButtonCaptions(*this, false);
    WypelnijListe();
    common::SetBusyCursor(-1);
}

void frmlistawspolnikow::WypelnijListe()
{
    lstWsp->SetVisible(false);
    lstWsp->Clear();
    // The list and WspolnicyIds are made from one reading, so a position always names the
    // row shown there, even after owners were changed elsewhere.
    common::WspolnicyIds.clear();
    for (const WspolnikItem &w : LoadWspolnicyItems()) {
        lstWsp->AddItem(w.text);
        common::WspolnicyIds.push_back(w.id);
    }
    if (lstWsp->ListCount() > 0)
        lstWsp->SetListIndex(0), lstWsp->SetSelected(0, false);
    lstWsp->SetVisible(true);
}

bool frmlistawspolnikow::CzyWybrano() const { return lstWsp->SelCount() > 0; }

void frmlistawspolnikow::cmdok_Click()
{
    if (!CzyWybrano()) {
        forms::Beep();
        return;
    }
    chkok->SetValue(forms::vbChecked);
    Hide();
}

namespace {

class OwnersPick : public common::OwnersDialog {
public:
    bool ShowModal() override
    {
        frmlistawspolnikow &f = frmlistawspolnikow::Instance();
        f.Show(forms::vbModal);
        ok_ = f.IsLoaded() && f.chkok->Value() == forms::vbChecked;
        if (ok_ && f.IsLoaded())
            for (int i = 0; i < f.lstWsp->ListCount(); ++i)
                if (f.lstWsp->Selected(i))
                    rows_.push_back(i);
        if (f.IsLoaded())
            f.Unload();
        return ok_;
    }
    std::vector<int> SelectedRows() const override { return rows_; }

private:
    bool ok_ = false;
    std::vector<int> rows_;
};

} // namespace

void InstallOwnersDialog()
{
    common::SetOwnersDialogFactory([] { return std::make_unique<OwnersPick>(); });
}

} // namespace lidrano
