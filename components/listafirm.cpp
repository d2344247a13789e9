#include "components/listafirm.h"
#include "common/formhelpers.h"
#include "common/messages.h"
#include "common/programstate.h"
#include "common/settings.h"
#include "platform/forms/dialogs.h"
#include "platform/registry/registry.h"
#include "platform/vb/error.h"
#include "platform/vb/files.h"
#include "platform/vb/vbfunc.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <algorithm>

namespace components {

using forms::Kind;

namespace {

QString halvik() { return QString::fromLatin1(common::SharedApp); }
QString listSection() { return QString::fromLatin1(common::CompanyListSection); }
const QString filesSection = QStringLiteral("ListaFirmPliki");

// The name a new company's file is built under, after its own name.
constexpr const char *kWorkSuffix = ".tworzenie";

// The work file and what the database engine keeps beside it.
void removeWorkFile(const QString &work)
{
    for (const char *companion : {"", "-journal", "-wal", "-shm"})
        QFile::remove(work + QLatin1String(companion));
}

void tell(const QString &text)
{
    forms::MsgBox(text, forms::vbOKOnly | forms::vbExclamation, QString());
}

} // namespace

clsListaFirm::clsListaFirm(const QString &programCode)
    : code_(programCode.isEmpty() ? common::CurrentProgram().companyKeyPrefix : programCode)
{
}

void clsListaFirm::UstawKatalog(const QString &folder) { folder_ = folder; }

QString clsListaFirm::Folder() const
{
    // Company files live in the data folder's databases folder, not beside the program.
    if (!common::DatabaseFolder.isEmpty())
        return common::DatabaseFolder;
    return QDir(folder_).filePath(QStringLiteral("bazy")) + u'/';
}

std::vector<clsListaFirm::Firma> clsListaFirm::Firmy() const
{
    // Both sections read once: the list costs a sort, whatever the number of companies.
    QHash<QString, QString> files;   // case-folded key -> stored path
    for (const auto &[key, value] : vb::GetAllSettings(halvik(), filesSection))
        files.insert(key.toCaseFolded(), value);
    std::vector<Firma> list;
    for (const auto &[key, value] : vb::GetAllSettings(halvik(), listSection())) {
        if (key.size() <= code_.size() || !key.startsWith(code_, Qt::CaseInsensitive))
            continue;
        bool ok = false;
        const int n = value.toInt(&ok);
        if (!ok || n <= 0)
            continue;
        list.push_back({n, key.mid(code_.size()), common::ResolveDataPath(files.value((code_ + QString::number(n)).toCaseFolded()))});
    }
    // In the order of CompareText, each name's sort key made once (an office lists thousands).
    constexpr qsizetype kKeyRoom = 1024;
    std::vector<std::pair<QByteArray, std::size_t>> keys;
    keys.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        const QByteArray utf8 = list[i].nazwa.toUtf8();
        QByteArray key(kKeyRoom, Qt::Uninitialized);
        key.truncate(vb::TextSortKeyUtf8(utf8.constData(), utf8.size(), reinterpret_cast<unsigned char *>(key.data()), kKeyRoom));
        keys.emplace_back(std::move(key), i);
    }
    std::sort(keys.begin(), keys.end(), [&](const auto &a, const auto &b) {
        if (a.first != b.first || a.first.size() < kKeyRoom)
            return a.first < b.first;
        return vb::CompareText(list[a.second].nazwa, list[b.second].nazwa) < 0;   // keys cut short alike
    });
    std::vector<Firma> sorted;
    sorted.reserve(list.size());
    for (const auto &k : keys)
        sorted.push_back(std::move(list[k.second]));
    return sorted;
}

QString CompanyFileOf(const QString &programCode, const QString &name)
{
    const clsListaFirm list(programCode);
    const std::vector<clsListaFirm::Firma> firmy = list.Firmy();
    const auto there = [](const clsListaFirm::Firma &f) { return !f.plik.isEmpty() && QFileInfo(f.plik).isFile(); };
    const QString wanted = vb::Trim(name);
    if (!wanted.isEmpty())
        for (const clsListaFirm::Firma &f : firmy)
            if (vb::CompareText(f.nazwa, wanted) == 0 && there(f))
                return f.plik;
    const int current = list.Biezaca();
    for (const clsListaFirm::Firma &f : firmy)
        if (f.numer == current && there(f))
            return f.plik;
    return QString();
}

int clsListaFirm::Biezaca() const
{
    return vb::GetSetting(halvik(), listSection(), code_).toInt();
}

void clsListaFirm::UstawBiezaca(int numer)
{
    vb::SaveSetting(halvik(), listSection(), code_, QString::number(numer));
}

QString clsListaFirm::Utworz(const QString &nazwa, const QString &rodzaj, IStrukturaBazy &builder)
{
    (void)rodzaj;   // one kind of company only: its database is the standard one
    const QString name = vb::Trim(nazwa);
    if (name.isEmpty())
        vb::raise(5, QStringLiteral("Podaj nazwę firmy."));
    int next = 0;
    for (const Firma &f : Firmy()) {
        if (vb::CompareText(f.nazwa, name) == 0)
            vb::raise(5, QStringLiteral("Firma o tej nazwie już istnieje."));
        next = std::max(next, f.numer);
    }
    next = std::max(next, vb::GetSetting(halvik(), filesSection, code_ + QStringLiteral("Ostatni")).toInt());
    vb::MakePrivateFolder(Folder());
    QString path;
    do {
        ++next;
        path = Folder() + QStringLiteral("firma%1.db").arg(next);
    } while (QFileInfo::exists(path) || QFileInfo::exists(path + QLatin1String(kWorkSuffix)));
    // The file is built under a work name and gets its own name only when it is complete: a
    // creation cut short leaves a work file, which the next start removes, and never a company
    // file that the list would offer.
    const QString work = path + QLatin1String(kWorkSuffix);
    try {
        builder.CreateDatabase(work, name, vb::Variant(std::int32_t(1)));
        if (!QFile::rename(work, path))
            vb::raise(75, QStringLiteral("Nie można nadać plikowi firmy nazwy %1.").arg(path));
        // Listed only once its new name is on the disk: a power cut must not leave a listed
        // company whose file is still under its work name.
        if (!vb::SyncFolderOf(path))
            vb::raise(75, QStringLiteral("Nie można zapisać folderu pliku firmy %1.").arg(path));
    } catch (...) {
        removeWorkFile(work);
        throw;
    }
    removeWorkFile(work);
    // Listed at once: the file is complete from here on. The path is kept relative to the data
    // folder, so that a moved or copied data folder lists its own files.
    vb::SaveSetting(halvik(), filesSection, code_ + QStringLiteral("Ostatni"), QString::number(next));
    vb::SaveSetting(halvik(), filesSection, code_ + QString::number(next), common::DataRelativePath(path));
    vb::SaveSetting(halvik(), listSection(), code_ + name, QString::number(next));
    UstawBiezaca(next);
    return path;
}

int clsListaFirm::RemoveUnfinishedFiles() const
{
    int removed = 0;
    const QDir dir(Folder());
    // The builder's own copies (".firma3.db.tworzenie.XXXXXX") are hidden files.
    for (const QString &name :
         dir.entryList({QStringLiteral("*") + QLatin1String(kWorkSuffix) + QStringLiteral("*")}, QDir::Files | QDir::Hidden))
        if (QFile::remove(dir.filePath(name)))
            ++removed;
    return removed;
}

QString clsListaFirm::NowaFirma(QStringList &rodzaje, IStrukturaBazy &builder)
{
    frmNowaFirma &form = frmNowaFirma::Instance();
    form.lista = this;
    form.lstrodzaj->Clear();
    for (const QString &k : rodzaje)
        form.lstrodzaj->AddItem(k);
    if (form.lstrodzaj->ListCount() > 0)
        form.lstrodzaj->SetListIndex(0);
    QString path;
    for (;;) {
        form.Show(forms::vbModal);
        if (!form.IsLoaded() || form.chkok->Value() != forms::vbChecked)
            break;
        try {
            path = Utworz(form.txtnazwa->Text(), form.lstrodzaj->Text(), builder);
            break;
        } catch (const vb::VbError &e) {
            tell(e.Description());   // the window comes back for another name
        } catch (...) {
            common::ShowTrappedError();
            break;
        }
    }
    if (form.IsLoaded())
        form.Unload();
    return path;
}

QString clsListaFirm::WybierzFirme()
{
    const std::vector<Firma> list = Firmy();
    frmWyborFirmy &form = frmWyborFirmy::Instance();
    form.lstfirmy->Clear();
    int current = -1;
    const int biezaca = Biezaca();
    for (size_t i = 0; i < list.size(); ++i) {
        form.lstfirmy->AddItem(list[i].nazwa);
        if (list[i].numer == biezaca)
            current = static_cast<int>(i);
    }
    if (!list.empty())
        form.lstfirmy->SetListIndex(current >= 0 ? current : 0);
    form.Show(forms::vbModal);
    QString path;
    if (form.IsLoaded() && form.chkok->Value() == forms::vbChecked) {
        const int i = form.lstfirmy->ListIndex();
        if (i >= 0 && i < static_cast<int>(list.size())) {
            UstawBiezaca(list[static_cast<size_t>(i)].numer);
            path = list[static_cast<size_t>(i)].plik;
        }
    }
    if (form.IsLoaded())
        form.Unload();
    return path;
}

QString clsListaFirm::FirmaStartowa()
{
    RemoveUnfinishedFiles();
    const int n = Biezaca();
    if (n <= 0)
        return {};
    const QString path = common::ResolveDataPath(vb::GetSetting(halvik(), filesSection, code_ + QString::number(n)));
    return QFileInfo::exists(path) ? path : QString();
}

void clsListaFirm::ZmienNazweFirmy(const QString &plik, const QString &nazwa)
{
    const QString name = vb::Trim(nazwa);
    if (name.isEmpty())
        return;
    for (const Firma &f : Firmy()) {
        if (QFileInfo(f.plik) != QFileInfo(plik))
            continue;
        if (f.nazwa == name)
            return;
        vb::DeleteSetting(halvik(), listSection(), code_ + f.nazwa);
        vb::SaveSetting(halvik(), listSection(), code_ + name, QString::number(f.numer));
        return;
    }
}

// ---- frmNowaFirma

frmNowaFirma::frmNowaFirma() : Form(QStringLiteral("frmNowaFirma"))
{
    SetBorderStyle(forms::vbFixedDialog);
    SetMinButton(false);
    SetMaxButton(false);
    createControls({
        {Kind::Label, "lblnazwa", -1, "Nazwa firmy:", 240, 240, 1575, 255},
        {Kind::TextBox, "txtnazwa", -1, "", 1920, 200, 3255, 315, 100},
        {Kind::Label, "lblrodzaj", -1, "Rodzaj firmy:", 240, 660, 1575, 255},
        {Kind::ComboBox, "lstrodzaj", -1, "", 1920, 620, 3255, 315},
        {Kind::CommandButton, "cmdok", -1, "&OK", 2640, 1200, 1215, 375},
        {Kind::CommandButton, "cmdanuluj", -1, "&Anuluj", 3960, 1200, 1215, 375},
        {Kind::CheckBox, "chkok", -1, "", 240, 1260, 255, 255},
    });
    bind(lblnazwa, QStringLiteral("lblnazwa"));
    bind(txtnazwa, QStringLiteral("txtnazwa"));
    bind(lblrodzaj, QStringLiteral("lblrodzaj"));
    bind(lstrodzaj, QStringLiteral("lstrodzaj"));
    bind(cmdok, QStringLiteral("cmdok"));
    bind(cmdanuluj, QStringLiteral("cmdanuluj"));
    bind(chkok, QStringLiteral("chkok"));
    SetCaption(QStringLiteral("Nowa firma"));
    Move(0, 0, 5535, 2100);
    lstrodzaj->SetStyle(forms::vbComboDropdownList);
    chkok->SetVisible(false);
    cmdok->SetDefault(true);
    cmdanuluj->SetCancel(true);
    cmdok->onClick = [this] {
        if (vb::Trim(txtnazwa->Text()).isEmpty()) {
            tell(QStringLiteral("Podaj nazwę firmy."));
            common::SelectAllText(*txtnazwa);
            return;
        }
        chkok->SetValue(forms::vbChecked);
        Hide();
    };
    cmdanuluj->onClick = [this] {
        chkok->SetValue(forms::vbUnchecked);
        Hide();
    };
}

// ---- frmWyborFirmy

frmWyborFirmy::frmWyborFirmy() : Form(QStringLiteral("frmWyborFirmy"))
{
    SetBorderStyle(forms::vbFixedDialog);
    SetMinButton(false);
    SetMaxButton(false);
    createControls({
        {Kind::ListBox, "lstfirmy", -1, "", 240, 240, 4935, 2700},
        {Kind::CommandButton, "cmdok", -1, "&OK", 2640, 3120, 1215, 375},
        {Kind::CommandButton, "cmdanuluj", -1, "&Anuluj", 3960, 3120, 1215, 375},
        {Kind::CheckBox, "chkok", -1, "", 240, 3180, 255, 255},
    });
    bind(lstfirmy, QStringLiteral("lstfirmy"));
    bind(cmdok, QStringLiteral("cmdok"));
    bind(cmdanuluj, QStringLiteral("cmdanuluj"));
    bind(chkok, QStringLiteral("chkok"));
    SetCaption(QStringLiteral("Wybór firmy"));
    Move(0, 0, 5535, 4020);
    chkok->SetVisible(false);
    cmdok->SetDefault(true);
    cmdanuluj->SetCancel(true);
    auto ok = [this] {
        if (lstfirmy->ListIndex() < 0) {
            tell(QStringLiteral("Wybierz firmę z listy."));
            return;
        }
        chkok->SetValue(forms::vbChecked);
        Hide();
    };
    cmdok->onClick = ok;
    lstfirmy->onDblClick = ok;
    cmdanuluj->onClick = [this] {
        chkok->SetValue(forms::vbUnchecked);
        Hide();
    };
}

} // namespace components
