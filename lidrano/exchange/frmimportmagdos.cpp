#include "lidrano/exchange/frmimportmagdos.h"
#include "common/formhelpers.h"
#include "common/programstate.h"
#include "common/uihooks.h"
#include "common/windowsetup.h"
#include "lidrano/books/bookscontext.h"
#include "lidrano/exchange/bladzapisu.h"
#include "lidrano/exchange/frmimport_m.h"
#include "lidrano/registers/ledgerposter.h"
#include "platform/forms/dialogs.h"
#include "platform/vb/error.h"
#include "platform/vb/vbfunc.h"
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

namespace lidrano {

using forms::Kind;

namespace {

const QString kDaneFikMagDos = QStringLiteral("DANE_FIK.DBF");
const QString kNieznanyMagDos = QStringLiteral("Nieznany");

struct SystemDosMagDos {
    const char *kod, *nazwa;
};
const SystemDosMagDos kSystemyMagDos[] = {
    {"MM", "Magazyn dla DOS"}, {"KS", "Kasa dla DOS"}, {"PR", "Przelewy dla DOS"}, {"AM", "Amortyzacja dla DOS"}};

const forms::ControlRow kControlsMagDos[] = {
    {Kind::Label, "LabelDANE_FIK", -1, "Baza danych z dokumentami do zaimportowania:", 60, 60, 6000, 255},
    {Kind::Label, "LabelDataDir", -1, "C:\\Import", 60, 360, 9700, 285},
    {Kind::Frame, "FrameFilter", -1, "Ograniczenia i warunki dla wykazu wszystkich dokumentów", 60, 780, 9700, 855},
    {Kind::ComboBox, "ComboSystem", -1, "", 120, 330, 2835, 315, 0, "", "FrameFilter"},
    {Kind::Label, "LabelDateFrom", -1, "&Od daty:", 3120, 360, 900, 255, 0, "", "FrameFilter"},
    {Kind::TextBox, "TextDateFrom", -1, "", 4080, 330, 1335, 315, 10, "", "FrameFilter"},
    {Kind::Label, "LabelDateTill", -1, "&Do daty:", 5640, 360, 900, 255, 0, "", "FrameFilter"},
    {Kind::TextBox, "TextDateTill", -1, "", 6600, 330, 1335, 315, 10, "", "FrameFilter"},
    {Kind::Label, "LabelAllDocs", -1, "Wszystkie dokumenty:", 60, 1740, 4500, 255},
    {Kind::MSFlexGrid, "DataGrid", -1, "", 60, 2010, 4500, 3600},
    {Kind::CommandButton, "CommandOneIn", -1, ">", 4620, 2250, 555, 375},
    {Kind::CommandButton, "CommandAllIn", -1, ">>", 4620, 2700, 555, 375},
    {Kind::CommandButton, "CommandOneOut", -1, "<", 4620, 4650, 555, 375},
    {Kind::CommandButton, "CommandAllOut", -1, "<<", 4620, 5100, 555, 375},
    {Kind::CommandButton, "CommandRemove", -1, "", 4620, 5640, 555, 375},
    {Kind::Label, "LabelDocsToBook", -1, "Dokumenty do księgowania:", 5260, 1740, 4500, 255},
    {Kind::MSFlexGrid, "DataGridBook", -1, "", 5260, 2010, 4500, 3600},
    {Kind::CheckBox, "ChkTylkoVAT", -1, "Zapis tylko do ewidencji VAT", 60, 5760, 4500, 255},
    {Kind::CommandButton, "CommandFolder", -1, "Katalog", 9960, 120, 1215, 375},
    {Kind::CommandButton, "CommandBook", -1, "Zaksięguj", 9960, 5160, 1215, 375},
    {Kind::CommandButton, "CommandQuit", -1, "Zakończ", 9960, 5640, 1215, 375},
    {Kind::CommonDialog, "CommonDialogOpenFolder", -1, "", 0, 0, 0, 0},
};

// The field is as long as the numerals 0, 1, ... up to the width written one after another.
QString padLeftMagDos(const QString &text, int width)
{
    int field = 0;
    for (int i = 0; i <= width; ++i)
        field += int(QString::number(i).size());
    return text.size() >= field ? text.left(field) : QString(field - text.size(), QLatin1Char(' ')) + text;
}

// A date typed as dd-mm-yyyy (one-digit day and month too).
std::optional<vb::Date> dataMagDos(const QString &text)
{
    static const QRegularExpression re(QStringLiteral("^\\s*(\\d{1,2})-(\\d{1,2})-(\\d{4})\\s*$"));
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const QDate d(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    if (!d.isValid())
        return std::nullopt;
    return vb::Date::fromQDate(d);
}

void komunikatMagDos(const QString &text)
{
    forms::MsgBox(text, forms::vbOKOnly, common::ProgramTitle());
}

} // namespace

QString WierszDokumentuDos(const QString &nr, const vb::Currency &kwota)
{
    return padLeftMagDos(nr, 12) + QLatin1Char(' ') + padLeftMagDos(common::FormatCurrency(vb::Variant(kwota)).trimmed(), 16);
}

QString SystemDosNazwa(const QString &kod)
{
    for (const SystemDosMagDos &s : kSystemyMagDos)
        if (kod.trimmed().toUpper() == QLatin1String(s.kod))
            return QString::fromUtf8(s.nazwa);
    return kNieznanyMagDos;
}

QString SystemDosKod(const QString &nazwa)
{
    for (const SystemDosMagDos &s : kSystemyMagDos)
        if (nazwa == QString::fromUtf8(s.nazwa))
            return QString::fromLatin1(s.kod);
    return {};
}

FrmImportMagDos::FrmImportMagDos() : Form(QStringLiteral("FrmImportMagDos"))
{
    SetBorderStyle(forms::vbFixedDialog);
    SetMinButton(false);
    SetMaxButton(false);
    SetCaption(QStringLiteral("Import dokumentów księgowych"));
    createControls(kControlsMagDos, int(std::size(kControlsMagDos)));
    bind(LabelDataDir, QStringLiteral("LabelDataDir"));
    bind(FrameFilter, QStringLiteral("FrameFilter"));
    bind(ComboSystem, QStringLiteral("ComboSystem"));
    bind(TextDateFrom, QStringLiteral("TextDateFrom"));
    bind(TextDateTill, QStringLiteral("TextDateTill"));
    bind(DataGrid, QStringLiteral("DataGrid"));
    bind(DataGridBook, QStringLiteral("DataGridBook"));
    bind(CommandOneIn, QStringLiteral("CommandOneIn"));
    bind(CommandAllIn, QStringLiteral("CommandAllIn"));
    bind(CommandOneOut, QStringLiteral("CommandOneOut"));
    bind(CommandAllOut, QStringLiteral("CommandAllOut"));
    bind(CommandRemove, QStringLiteral("CommandRemove"));
    bind(CommandFolder, QStringLiteral("CommandFolder"));
    bind(CommandBook, QStringLiteral("CommandBook"));
    bind(CommandQuit, QStringLiteral("CommandQuit"));
    bind(ChkTylkoVAT, QStringLiteral("ChkTylkoVAT"));
    bind(CommonDialogOpenFolder, QStringLiteral("CommonDialogOpenFolder"));
    LabelDataDir->SetBorderStyle(1);
    LabelDataDir->SetForeColor(0x808080);
    ComboSystem->SetToolTipText(QStringLiteral("Wybierz z jakiego systemu zewnętrznego mają pochodzić dokumenty"));
    TextDateFrom->SetToolTipText(QStringLiteral("Podaj datę, od której tworzyć wykaz dokumentów"));
    TextDateTill->SetToolTipText(QStringLiteral("Podaj datę, do której należy tworzyć wykaz dokumentów"));
    DataGrid->SetToolTipText(QStringLiteral("Lista dokumentów do zaimportowania"));
    DataGridBook->SetToolTipText(QStringLiteral("Lista dokumentów do zaksięgowania"));
    CommandOneIn->SetToolTipText(QStringLiteral("Importuj jeden dokument"));
    CommandAllIn->SetToolTipText(QStringLiteral("Importuj wszystkie dokumenty"));
    CommandOneOut->SetToolTipText(QStringLiteral("Zwróć jeden zaimportowany dokument"));
    CommandAllOut->SetToolTipText(QStringLiteral("Zwróć wszystkie zaimportowane dokumenty"));
    CommandRemove->SetToolTipText(QStringLiteral("Usuń dokument z wykazu wszystkich dokumentów"));
    CommandRemove->SetVisible(false);
    CommandFolder->SetToolTipText(
        QStringLiteral("Wywołaj okno dialogowe do wskazania katalogu, w którym znajduje się baza danych DANE_FIK.DBF"));
    CommandBook->SetToolTipText(QStringLiteral("Zaksięguj wszystkie dokumentu z listy 'Dokumenty do księgowania'"));
    CommandQuit->SetToolTipText(QStringLiteral("Zamknij okno i zakończ działanie "));
    for (forms::MSFlexGrid *g : {DataGrid, DataGridBook}) {
        g->SetCols(1);
        g->SetFixedCols(0);
        g->SetColWidth(0, 4400);
        g->SetColAlignment(0, forms::MSFlexGrid::flexAlignLeftCenter);
        g->SetSelectionMode(forms::MSFlexGrid::flexSelectionByRow);
    }
    pokaz(DataGrid, {});
    pokaz(DataGridBook, {});

    ComboSystem->onClick = [this] {
        if (!wypelnia_)
            RefreshFIKGrid();
    };
    TextDateFrom->onLostFocus = [this] { dataOpuszczona(TextDateFrom, od_); };
    TextDateTill->onLostFocus = [this] { dataOpuszczona(TextDateTill, do_); };
    CommandOneIn->onClick = [this] { przenies(true); };
    DataGrid->onDblClick = [this] { przenies(true); };
    CommandAllIn->onClick = [this] { przeniesWszystkie(true); };
    CommandOneOut->onClick = [this] { przenies(false); };
    DataGridBook->onDblClick = [this] { przenies(false); };
    CommandAllOut->onClick = [this] { przeniesWszystkie(false); };
    CommandRemove->onClick = [this] { odrzuc(); };
    CommandFolder->onClick = [this] { wybierzKatalog(); };
    CommandBook->onClick = [this] { zaksieguj(); };
    CommandQuit->onClick = [this] { Unload(); };
}

void FrmImportMagDos::Form_Load()
{
    common::SetUpWindow(*this, {.size = {11400, 6600}});
    common::SetBusyCursor(0);
    pathImport_ = QDir(common::BaseFolder).filePath(QStringLiteral("Import"));
    InitImportData(QDir(pathImport_).filePath(kDaneFikMagDos));
    common::SetBusyCursor(-1);
}

void FrmImportMagDos::Form_Unload(int &cancel)
{
    (void)cancel;
    folder_.reset();
    dokumenty_.clear();
    wszystkie_.clear();
    doKsiegowania_.clear();
}

void FrmImportMagDos::InitImportData(const QString &dataFileName)
{
    const QFileInfo fi(dataFileName);
    if (!fi.isFile())
        return;
    std::vector<DokumentDos> dokumenty;
    try {
        dao::DbfFolder folder(fi.absolutePath());
        dokumenty = DokumentyDos(folder);
        PrzygotujDaneZak(folder);
        folder_.emplace(folder);
    } catch (const vb::VbError &e) {
        // The exchange folder stays as it was; the user learns why this one was not opened.
        komunikatMagDos(QStringLiteral("Nie można otworzyć bazy %1:\n%2").arg(fi.absoluteFilePath(), exchange::OpisBleduWymiany(e)));
        return;
    }
    pathImport_ = fi.absolutePath();
    LabelDataDir->SetCaption(QDir(pathImport_).filePath(kDaneFikMagDos));
    dokumenty_ = std::move(dokumenty);
    initSystemComboBox();
    initDates();
    RefreshFIKGrid();
}

void FrmImportMagDos::initSystemComboBox()
{
    ComboSystem->Clear();
    QStringList kody;
    for (const DokumentDos &d : dokumenty_)
        if (!kody.contains(d.system.trimmed().toUpper()))
            kody << d.system.trimmed().toUpper();
    kody.sort();
    QStringList nazwy;
    for (const QString &k : kody)
        if (!nazwy.contains(SystemDosNazwa(k)))
            nazwy << SystemDosNazwa(k);
    for (const QString &n : nazwy)
        ComboSystem->AddItem(n);
    ComboSystem->SetEnabled(ComboSystem->ListCount() >= 2);
    if (ComboSystem->ListCount() > 0) {
        wypelnia_ = true;   // the list is rebuilt once, after the dates
        ComboSystem->SetListIndex(0);
        wypelnia_ = false;
    }
}

void FrmImportMagDos::initDates()
{
    const vb::Date dzis = vb::Today();
    std::optional<vb::Date> pierwsza, ostatnia;
    for (const DokumentDos &d : dokumenty_) {
        if (!d.data)
            continue;
        if (!pierwsza || d.data->serial() < pierwsza->serial())
            pierwsza = d.data;
        if (!ostatnia || d.data->serial() > ostatnia->serial())
            ostatnia = d.data;
    }
    od_ = pierwsza.value_or(vb::Date::fromYMD(dzis.toQDate().year(), 1, 1));
    do_ = ostatnia.value_or(dzis);
    TextDateFrom->SetText(common::FormatDate(od_));
    TextDateTill->SetText(common::FormatDate(do_));
}

bool FrmImportMagDos::listaDoKsiegowaniaNiePusta()
{
    if (doKsiegowania_.empty())
        return false;
    komunikatMagDos(QStringLiteral("Lista dokumentów do księgowania nie jest pusta"));
    return true;
}

void FrmImportMagDos::RefreshFIKGrid()
{
    if (listaDoKsiegowaniaNiePusta())
        return;
    wszystkie_.clear();
    if (folder_) {
        const std::optional<vb::Date> od = dataMagDos(TextDateFrom->Text()), do_ = dataMagDos(TextDateTill->Text());
        try {
            const ZapisaneDos zak = CzytajDaneZak(*folder_);
            const QString kod = SystemDosKod(ComboSystem->Text());
            if (od && do_) {
                wszystkie_ = WykazDos(dokumenty_, zak, kod, *od, *do_);
            } else {
                // Without both dates the list is not narrowed by them.
                wszystkie_ = WykazDos(dokumenty_, zak, kod, vb::Date::fromYMD(100, 1, 1), vb::Date::fromYMD(9999, 12, 31));
            }
        } catch (const vb::VbError &e) {
            komunikatMagDos(exchange::OpisBleduWymiany(e));
        }
    }
    pokaz(DataGrid, wszystkie_);
    pokaz(DataGridBook, doKsiegowania_);
    FrameFilter->SetEnabled(true);
}

void FrmImportMagDos::pokaz(forms::MSFlexGrid *grid, const std::vector<DokumentDos> &docs)
{
    const int current = grid->Rows() > 1 ? grid->Row() : 1;
    grid->SetRedraw(false);
    grid->SetFixedRows(0);
    grid->SetRows(int(docs.size()) + 1 + (docs.empty() ? 1 : 0));
    grid->SetFixedRows(1);
    grid->SetTextMatrix(0, 0, padLeftMagDos(QStringLiteral("Nr dokumentu"), 12) + QLatin1Char(' ') + padLeftMagDos(QStringLiteral("Kwota"), 16));
    if (docs.empty())
        grid->SetTextMatrix(1, 0, QString());
    for (size_t i = 0; i < docs.size(); ++i)
        grid->SetTextMatrix(int(i) + 1, 0, WierszDokumentuDos(docs[i].nr, docs[i].kwota));
    grid->SetRow(std::clamp(current, 1, grid->Rows() - 1));
    grid->SetRedraw(true);
}

void FrmImportMagDos::ustawFiltr() { FrameFilter->SetEnabled(doKsiegowania_.empty()); }

void FrmImportMagDos::przenies(bool doKsiegowania)
{
    forms::MSFlexGrid *z = doKsiegowania ? DataGrid : DataGridBook;
    std::vector<DokumentDos> &zrodlo = doKsiegowania ? wszystkie_ : doKsiegowania_;
    std::vector<DokumentDos> &cel = doKsiegowania ? doKsiegowania_ : wszystkie_;
    if (zrodlo.empty()) {
        komunikatMagDos(doKsiegowania ? QStringLiteral("Lista wszystkich dokumentów jest pusta")
                                      : QStringLiteral("Lista dokumentów do księgowania jest pusta"));
        return;
    }
    const size_t i = size_t(std::clamp(z->Row() - 1, 0, int(zrodlo.size()) - 1));
    cel.push_back(zrodlo[i]);
    zrodlo.erase(zrodlo.begin() + std::ptrdiff_t(i));
    pokaz(DataGrid, wszystkie_);
    pokaz(DataGridBook, doKsiegowania_);
    ustawFiltr();
}

void FrmImportMagDos::przeniesWszystkie(bool doKsiegowania)
{
    const size_t n = (doKsiegowania ? wszystkie_ : doKsiegowania_).size();
    common::SetBusyCursor(0);
    if (n == 0)
        przenies(doKsiegowania);   // says that the list is empty, once
    for (size_t k = 0; k < n; ++k)
        przenies(doKsiegowania);
    common::SetBusyCursor(-1);
}

void FrmImportMagDos::odrzuc()
{
    if (wszystkie_.empty() || !folder_) {
        komunikatMagDos(QStringLiteral("Lista wszystkich dokumentów jest pusta"));
        return;
    }
    const size_t i = size_t(std::clamp(DataGrid->Row() - 1, 0, int(wszystkie_.size()) - 1));
    try {
        OdrzucDos(*folder_, wszystkie_[i], vb::Today());
    } catch (const vb::VbError &e) {
        komunikatMagDos(exchange::OpisBleduWymiany(e));
        return;
    }
    wszystkie_.erase(wszystkie_.begin() + std::ptrdiff_t(i));
    pokaz(DataGrid, wszystkie_);
    ustawFiltr();
}

void FrmImportMagDos::wybierzKatalog()
{
    if (listaDoKsiegowaniaNiePusta())
        return;
    for (;;) {
        CommonDialogOpenFolder->SetCancelError(true);
        CommonDialogOpenFolder->SetDialogTitle(QStringLiteral("Katalog z bazą DANE_FIK.DBF"));
        CommonDialogOpenFolder->SetFilter(QStringLiteral("dBase Files (*.dbf)|*.dbf"));
        CommonDialogOpenFolder->SetInitDir(pathImport_);
        CommonDialogOpenFolder->SetFileName(kDaneFikMagDos);
        try {
            CommonDialogOpenFolder->ShowOpen();
        } catch (const vb::VbError &) {
            return;   // cancelled: nothing changes
        }
        const QFileInfo wybrany(CommonDialogOpenFolder->FileName());
        if (wybrany.fileName().toUpper() != kDaneFikMagDos) {
            komunikatMagDos(QStringLiteral("Proszę wskazać plik DANE_FIK.DBF albo anulować operację"));
            continue;
        }
        if (QFileInfo(wybrany.absolutePath()) != QFileInfo(pathImport_) || !folder_)
            InitImportData(wybrany.absoluteFilePath());
        return;
    }
}

void FrmImportMagDos::dataOpuszczona(forms::TextBox *box, vb::Date &zapamietana)
{
    const std::optional<vb::Date> d = dataMagDos(box->Text());
    if (!d) {
        komunikatMagDos(QStringLiteral("Błąd daty\n\n%1\n\nPoprawny format to DD-MM-RRRR np. 25-07-1999 ").arg(box->Text()));
        try {
            box->SetFocus();
        } catch (const vb::VbError &) {
            // A hidden window cannot take the focus back; the message has said enough.
        }
        return;
    }
    const bool zmiana = std::floor(d->serial()) != std::floor(zapamietana.serial());
    zapamietana = *d;
    box->SetText(common::FormatDate(*d));
    if (zmiana)
        RefreshFIKGrid();
}

void FrmImportMagDos::zaksieguj()
{
    if (doKsiegowania_.empty()) {
        komunikatMagDos(QStringLiteral("Brak danych do księgowania"));
        return;
    }
    if (!folder_)
        return;
    // The documents in the order of their numbers.
    std::vector<DokumentDos> wybrane = doKsiegowania_;
    std::stable_sort(wybrane.begin(), wybrane.end(),
                     [](const DokumentDos &a, const DokumentDos &b) { return a.nr.trimmed().toUpper() < b.nr.trimmed().toUpper(); });
    common::SetBusyCursor(0);
    WynikDos w;
    try {
        BooksContext ctx = BooksContext::FromProgramState();
        KsiegaPoster ksiega(ctx);
        w = ZaksiegujDos(wybrane, *folder_, ImportOpcje{ChkTylkoVAT->Value() == forms::vbChecked, StawkaRyczaltuUstawien()}, ctx,
                         ksiega);
    } catch (const vb::VbError &e) {
        w.blad = exchange::OpisBleduWymiany(e);
    }
    // What DANE_ZAK now records leaves the list; the rest stays for another try.
    try {
        const ZapisaneDos zak = CzytajDaneZak(*folder_);
        std::erase_if(doKsiegowania_, [&](const DokumentDos &d) { return zak.zawiera(d.system, d.nr); });
    } catch (const vb::VbError &e) {
        if (w.blad.isEmpty())
            w.blad = exchange::OpisBleduWymiany(e);
    }
    common::SetBusyCursor(-1);
    pokaz(DataGridBook, doKsiegowania_);
    ustawFiltr();
    QStringList tekst;
    if (!w.blad.isEmpty())
        tekst << QStringLiteral("Błąd podczas księgowania: ") + w.blad;
    if (!w.zaksiegowane.isEmpty())
        tekst << QStringLiteral("Zaksięgowano dokumentów: %1.").arg(w.zaksiegowane.size());
    if (!w.pominiete.isEmpty())
        tekst << QStringLiteral("Nie zaksięgowano:\n") + w.pominiete.join(QLatin1Char('\n'));
    if (!tekst.isEmpty())
        komunikatMagDos(tekst.join(QStringLiteral("\n\n")));
}

} // namespace lidrano
