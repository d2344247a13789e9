// A small company through vostira as a user works it, every dialog scripted: the company data
// with two accounts typed in its window, a document of each kind issued from the main window's
// menu and printed, a tax payment handed over by the bookkeeping program's own sender through
// the automation object and printed, the day's collective statement printed; the balances, the
// stored rows and the print-outs checked against the figures worked out by hand below.
#include "vostira/shell/shell_support.h"
#include "common/formhelpers.h"
#include "common/session.h"
#include "lidrano/database/createdb.h"
#include "lidrano/database/upgrade.h"
#include "lidrano/reports/przelewpodatku.h"
#include "platform/automation/server.h"
#include "common/print/amounts.h"
#include "platform/forms/menus.h"
#include "vostira/printing/dispatch.h"
#include "vostira/reports/instalacja.h"
#include "vostira/server/clsserwer.h"
#include "vostira/server/drukprzelewu.h"
#include "vostira/shell/frmfirma.h"
#include "vostira/shell/frmglowna.h"
#include "vostira/shell/frmkontrahenci.h"
#include "vostira/shell/start.h"
#include "vostira/transfers/frmprzelew.h"
#include "vostira/transfers/frmzbiorowka.h"
#include "vostira/transfers/kinds.h"
#include "vostira/transfers/okna.h"
#include <QMutex>
#include <QSemaphore>
#include <QThread>
#include <map>

namespace {

using forms::DialogScript;

// Amounts in grosze.
constexpr std::int64_t OpeningSlot1 = 1000000, OpeningSlot2 = 200000;

// One document as typed in the transfer window.
struct RokDocument {
    int kind;             // the menu item is kind - 1
    int slot;             // the payer account chosen (kinds paid from an account)
    const char *payee;    // the recipient's name; the social insurance has its own
    const char *amount;   // as typed
    std::int64_t grosze;  // the same by hand
    std::vector<int> printAnswers;   // the answers the print-out asks for after the copies
};

// The year's documents, all dated 15 March 2024.
const RokDocument RokDocuments[] = {
    {1, 1, "Hurtownia Alfa", "1234,56", 123456, {}},
    {1, 2, "Biuro Beta", "99,99", 9999, {}},
    {5, 1, nullptr, "1600,32", 160032, {}},
    {6, 2, "Urząd Skarbowy Kraków", "300", 30000, {}},
    {3, 1, "Jan Nowak", "150", 15000, {forms::vbOK}},
    {4, 1, "Anna Kowalska", "75,50", 7550, {forms::vbOK}},
    {2, 1, "Spółdzielnia Lokum", "500", 50000, {}},
};

// The tax payment handed over by the bookkeeping program (VAT for February), stored on slot 1.
constexpr std::int64_t TaxHandOff = 102300;
const char *const TaxOffice = "Urząd Skarbowy Łódź";
// The recipients' account (a valid NRB).
const char *const RokNrb = "60102010260000042270201111";

vb::Currency rokZl(std::int64_t grosze) { return vb::Currency::fromRaw(grosze * 100); }

// The characters standing alone in cells read along their line, left to right, per line.
QStringList rokCellLines(const printer::RecordedPage &page)
{
    std::map<double, std::map<double, QString>> lines;
    for (const printer::TextOp &t : page.Texts())
        if (t.text.size() == 1)
            lines[t.y][t.x] += t.text;
    QStringList out;
    for (const auto &[y, cells] : lines) {
        QString line;
        for (const auto &[x, c] : cells)
            line += c;
        out << line;
    }
    return out;
}

// The text printed on the page whole, or in cells along one line.
bool rokPrinted(const printer::RecordedPage &page, const QString &text)
{
    for (const printer::TextOp &t : page.Texts())
        if (t.text.contains(text))
            return true;
    for (const QString &line : rokCellLines(page))
        if (line.contains(text))
            return true;
    return false;
}

bool rokPrintedOnAny(const std::vector<printer::RecordedPage> &pages, const QString &text)
{
    for (const printer::RecordedPage &p : pages)
        if (rokPrinted(p, text))
            return true;
    return false;
}

// The amount on the pages: in its cells as digits and a comma ("1234,56"), or whole with the
// thousands apart ("1 234,56 zł").
bool rokAmountPrinted(const std::vector<printer::RecordedPage> &pages, std::int64_t grosze)
{
    const QString plain = QStringLiteral("%1,%2").arg(grosze / 100).arg(grosze % 100, 2, 10, QLatin1Char('0'));
    for (const printer::RecordedPage &p : pages) {
        for (const QString &line : rokCellLines(p))
            if (line.contains(plain))
                return true;
        for (const printer::TextOp &t : p.Texts())
            if (t.text.contains(common::print::FormatKwota(rokZl(grosze))))
                return true;
    }
    return false;
}

// vostira's object served over the socket in a thread of its own, as the running program
// serves it (the bookkeeping program's call blocks its thread until the answer). What the
// object prints is kept and drawn after the call on the test's thread, whose simulated
// printer records the pages.
class RokSerwer : public QThread {
public:
    struct Wynik {
        int obiekty = 0;   // server objects made: one per hand-off
        std::optional<vostira::WystawianyPrzelew> doDruku;
        QStringList dziennik;
    };
    ~RokSerwer() override { Zakoncz(); }
    bool Begin()
    {
        start();
        ready_.acquire();
        return listening_;
    }
    Wynik Zakoncz()
    {
        if (isRunning()) {
            quit();
            wait();
        }
        QMutexLocker l(&mutex_);
        return wynik_;
    }

protected:
    void run() override
    {
        const auto zapisz = [this](const QString &line) {
            QMutexLocker l(&mutex_);
            wynik_.dziennik << line;
        };
        automation::Server::Options o{QStringLiteral("vostira"), QStringLiteral("clsSerwer"), [this, zapisz] {
                                          {
                                              QMutexLocker l(&mutex_);
                                              ++wynik_.obiekty;
                                          }
                                          return std::make_unique<vostira::clsSerwer>(
                                              [this](const vostira::WystawianyPrzelew &w) {
                                                  QMutexLocker l(&mutex_);
                                                  wynik_.doDruku = w;
                                              },
                                              vostira::clsSerwer::Otwieracz{}, zapisz);
                                      }};
        o.log = zapisz;
        automation::Server server(std::move(o));
        listening_ = server.Listen();
        ready_.release();
        if (listening_)
            exec();
    }

private:
    QSemaphore ready_;
    bool listening_ = false;
    QMutex mutex_;
    Wynik wynik_;
};

// The bookkeeping program's side in this one process: while this lives its company is the open
// company and it is the running program; vostira's company is back after.
class RokLidrano {
public:
    explicit RokLidrano(const QString &path) : vostiraDb_(common::CompanyDb)
    {
        common::SetCurrentProgram(common::ProgramKind::Lidrano);
        common::CompanyDb = dao::DBEngine::Workspaces(0).OpenDatabase(path);
    }
    ~RokLidrano()
    {
        common::CompanyDb.Close();
        common::CompanyDb = vostiraDb_;
        common::SetCurrentProgram(common::ProgramKind::Vostira);
    }
    RokLidrano(const RokLidrano &) = delete;
    RokLidrano &operator=(const RokLidrano &) = delete;

private:
    dao::Database vostiraDb_;
};

class RokVostiry : public vostiratest::Vostira {
protected:
    void SetUp() override
    {
        Vostira::SetUp();
        vostira::InstallWindows();
        vostira::InstallTransferWindows();
        vostira::RegisterTransferPrints();
        vostira::InstallReports();
        vostira::RegisterPrzelewSerweraBody();
        printtest::Printer().SetKeepJobs(true);
        common::WorkDate = vb::Date::fromYMD(2024, 3, 15);
        makeLidranoCompany();
        main_ = &vostira::frmglowna::Instance();
        main_->SetEndProcess([] {});
        common::SetMainWindow(main_);
    }
    void TearDown() override
    {
        for (forms::Form *f : forms::Form::Forms())
            if (f != main_ && !f->retired())
                f->setDeleteOnUnload(true);
        if (vostira::frmprzelew::IsLoadedNow()) {
            common::ReloadingKontrahenci = true;
            vostira::frmprzelew::Instance().Unload();
            common::ReloadingKontrahenci = false;
        }
        if (vostira::frmZbiorowka::IsLoadedNow())
            vostira::frmZbiorowka::Instance().Unload();
        main_->mnucloseall_Click();
        if (vostira::frmKontrahenci::IsLoadedNow()) {
            common::ReloadingKontrahenci = true;
            vostira::frmKontrahenci::Instance().Unload();
            common::ReloadingKontrahenci = false;
        }
        main_->CloseDB();
        DialogScript::expectMsgBox(forms::vbYes);
        main_->Unload();
        Vostira::TearDown();
    }

    // The bookkeeping program's company, made and raised by its own code: its tax office in
    // the company data, and this company's transfer database as the one it pays through.
    void makeLidranoCompany()
    {
        lidranoPath_ = common::DatabaseFolder + QStringLiteral("lidrano_rok.db");
        QFile::remove(lidranoPath_);
        const std::int16_t taxYear = common::Session().TaxYear;
        common::SetCurrentProgram(common::ProgramKind::Lidrano);
        common::Session().TaxYear = 2024;
        lidrano::clsStrukturaBazy().CreateDatabase(lidranoPath_, QStringLiteral("Biuro Rachunkowe"), vb::Variant(1));
        dao::Database db = dao::DBEngine::Workspaces(0).OpenDatabase(lidranoPath_);
        lidrano::UpgradeDb(db);
        db.Execute(QStringLiteral("UPDATE firma SET us_nazwa=?, us_ulica=?, us_kod=?, us_miasto=?, us_bank_nazwa=?, us_bank_konto=?"),
                   dao::dbFailOnError,
                   {QString::fromUtf8(TaxOffice), QStringLiteral("Piotrkowska 1"), QStringLiteral("90-001"), QStringLiteral("Łódź"),
                    QStringLiteral("NBP O/Łódź"), QStringLiteral("69 1010 1010 0000 1111 2222 3333")});
        db.Execute(QStringLiteral("UPDATE tParametry SET Baza_Vostira=?"), dao::dbFailOnError, {path_});
        db.Close();
        common::Session().TaxYear = taxYear;
        common::SetCurrentProgram(common::ProgramKind::Vostira);
    }

    // The pages of the print jobs sent since `before`.
    static std::vector<printer::RecordedPage> pagesSince(std::size_t before)
    {
        std::vector<printer::RecordedPage> out;
        const std::vector<printer::Document> &jobs = printtest::Printer().Jobs();
        for (std::size_t i = before; i < jobs.size(); ++i)
            out.insert(out.end(), jobs[i].pages.begin(), jobs[i].pages.end());
        return out;
    }
    std::int64_t storedGrosze(int slot)
    {
        return value(QStringLiteral("SELECT STAN_KONTA%1 FROM FIRMA").arg(slot)).toCurrency().raw() / 100;
    }
    static std::int64_t loadedGrosze(int slot) { return vostira::State().Accounts[std::size_t(slot)].stan.raw() / 100; }

    // Types the document into the transfer window opened from the menu and issues it with its
    // amount printed on the printer.
    void issue(const RokDocument &d)
    {
        main_->menu(QStringLiteral("mnuprzelewy"), d.kind - 1)->Click();
        ASSERT_TRUE(vostira::frmprzelew::IsLoadedNow());
        vostira::frmprzelew &w = vostira::frmprzelew::Instance();
        ASSERT_EQ(vostira::TransferKindName(d.kind), w.lblrodzaj->Caption());
        if (d.kind == 1 || d.kind == 5 || d.kind == 6)
            w.lstbank->SetListIndex(d.slot - 1);
        const QString amount = QString::fromLatin1(d.amount);
        if (d.kind == 5) {
            w.txtWartoscZus->SetText(amount);
        } else {
            w.txtnazwa->SetText(QString::fromUtf8(d.payee));
            w.txtulica->SetText(QStringLiteral("Długa 5"));
            w.txtkod->SetText(QStringLiteral("31-001"));
            w.txtmiasto->SetText(QStringLiteral("Kraków"));
            if (d.kind != 4) {
                w.txtbank->SetText(QStringLiteral("Bank Pekao"));
                w.txtkonto->SetText(QString::fromLatin1(RokNrb));
            }
            if (d.kind == 6) {
                w.txtWartoscPod->SetText(amount);
            } else {
                w.txtzadokument->SetText(QStringLiteral("FV %1/2024").arg(d.grosze % 97));
                w.txtwartosc->SetText(amount);
            }
        }
        w.txtdata->SetText(QStringLiteral("15-03-2024"));
        DialogScript::expectMsgBox(forms::vbYes);   // the amount printed
        printtest::ExpectCopies(1, false);
        for (int a : d.printAnswers)
            DialogScript::expectMsgBox(a);
        w.cmdwystaw_Click();
        EXPECT_EQ(0, DialogScript::pending());
    }

    vostira::frmglowna *main_ = nullptr;
    QString lidranoPath_;
};

TEST_F(RokVostiry, AYearOfTransfersGivesTheBalancesAndTheStatementWorkedOutByHand)
{
    ASSERT_TRUE(main_->OpenDb(QString(), path_));

    // The company and its two accounts, typed in the company data window.
    main_->menu(QStringLiteral("mnufirmadane"))->Click();
    vostira::frmfirma &f = vostira::frmfirma::Instance();
    f.cmdzmien->Click();
    f.txtnazwa->SetText(QStringLiteral("Przelewy Sp. z o.o."));
    f.txtbank[0].SetText(QStringLiteral("PKO BP"));
    f.txtkonto[0].SetText(QStringLiteral("60 1020 1026 0000 0422 7020 1111"));
    f.txtstan[0].SetText(QStringLiteral("10 000,00"));
    f.txtbank[1].SetText(QStringLiteral("mBank"));
    f.txtkonto[1].SetText(QStringLiteral("37 2490 0005 0000 4000 5303 5386"));
    f.txtstan[1].SetText(QStringLiteral("2000"));
    ASSERT_TRUE(f.cmdok_Click());
    f.Unload();
    ASSERT_EQ(OpeningSlot1, loadedGrosze(1));
    ASSERT_EQ(OpeningSlot2, loadedGrosze(2));

    // Each document issued and printed: its job shows the amount and the payee.
    std::map<int, std::int64_t> spent;   // slot -> grosze, by hand
    for (const RokDocument &d : RokDocuments) {
        SCOPED_TRACE(vostira::TransferKindName(d.kind).toStdString() + " " + d.amount);
        const std::size_t before = printtest::Printer().Jobs().size();
        const long rowsBefore = value(QStringLiteral("SELECT COUNT(*) FROM przelewy")).toLong();
        issue(d);
        EXPECT_EQ(rowsBefore + 1, value(QStringLiteral("SELECT COUNT(*) FROM przelewy")).toLong());
        spent[d.slot] += d.grosze;
        const std::vector<printer::RecordedPage> pages = pagesSince(before);
        ASSERT_FALSE(pages.empty()) << "nothing printed";
        EXPECT_TRUE(rokAmountPrinted(pages, d.grosze));
        if (d.payee) {
            EXPECT_TRUE(rokPrintedOnAny(pages, QString::fromUtf8(d.payee)));
        }
        EXPECT_EQ(OpeningSlot1 - spent[1], loadedGrosze(1));
        EXPECT_EQ(OpeningSlot2 - spent[2], loadedGrosze(2));
    }

    // The VAT for February handed over by the bookkeeping program's own sender (its
    // declaration's "Przelew"): its questions answered, its items read from its company, sent
    // over the socket to vostira's object, which stores the transfer and prints it.
    {
        const std::size_t before = printtest::Printer().Jobs().size();
        const std::size_t shownBefore = DialogScript::shown().size();
        RokSerwer serwer;
        ASSERT_TRUE(serwer.Begin());
        {
            RokLidrano lidrano(lidranoPath_);
            DialogScript::expectMsgBox(forms::vbYes);   // "Wystawić dokument przelewu?"
            DialogScript::expectMsgBox(forms::vbYes);   // "Czy wydrukować przelew?"
            lidrano::WystawPrzelewPodatku(rokZl(TaxHandOff), vb::Today(), QStringLiteral("VAT"), {2, 2024});
        }
        EXPECT_EQ(0, DialogScript::pending());
        EXPECT_EQ(shownBefore + 2, DialogScript::shown().size()) << "the two questions, and nothing after the transfer issued: "
                                                                 << DialogScript::last().prompt.toStdString();
        const RokSerwer::Wynik wynik = serwer.Zakoncz();
        EXPECT_EQ(1, wynik.obiekty) << "one server object for the hand-off";
        EXPECT_TRUE(wynik.dziennik.isEmpty()) << wynik.dziennik.join(u'\n').toStdString();
        ASSERT_TRUE(wynik.doDruku);
        vostira::DrukujPrzelewSerwera(*wynik.doDruku);
        const std::optional<vostira::TransferValue> stored = vostira::ReadTransfer(db(), vostira::State().CurrentTransferId);
        ASSERT_TRUE(stored);
        EXPECT_EQ(1, stored->rodzaj) << "a bank transfer";
        EXPECT_EQ(1, stored->bankNr);
        EXPECT_EQ(QStringLiteral("PKO BP"), stored->bankFirmy);
        EXPECT_EQ(QStringLiteral("Zapłata za: VAT-7 za 02/2024"), stored->zaDokument);
        EXPECT_EQ(rokZl(TaxHandOff).raw(), stored->wartosc.raw());
        spent[1] += TaxHandOff;
        const std::vector<printer::RecordedPage> pages = pagesSince(before);
        ASSERT_FALSE(pages.empty());
        EXPECT_TRUE(rokPrintedOnAny(pages, QString::fromUtf8(TaxOffice)));
        EXPECT_TRUE(rokAmountPrinted(pages, TaxHandOff));
    }

    // By hand: slot 1 10 000,00 - 1 234,56 - 1 600,32 - 150,00 - 75,50 - 500,00 - 1 023,00
    // = 5 416,62; slot 2 2 000,00 - 99,99 - 300,00 = 1 600,01.
    EXPECT_EQ(541662, OpeningSlot1 - spent[1]);
    EXPECT_EQ(160001, OpeningSlot2 - spent[2]);
    vostira::LoadBankAccounts(db());
    for (int slot : {1, 2}) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(OpeningSlot1 * (slot == 1) + OpeningSlot2 * (slot == 2) - spent[slot], storedGrosze(slot));
        EXPECT_EQ(storedGrosze(slot), loadedGrosze(slot));
    }
    EXPECT_EQ(8, value(QStringLiteral("SELECT COUNT(*) FROM przelewy")).toLong());
    // 1 234,56 + 99,99 + 1 600,32 + 300,00 + 150,00 + 75,50 + 500,00 + 1 023,00 = 4 983,37
    EXPECT_EQ(rokZl(498337).raw(), value(QStringLiteral("SELECT SUM(WARTOSC) FROM przelewy")).toCurrency().raw());

    // The collective statement of slot 1 for the day: its bank transfers only, 1 234,56 from
    // the window and 1 023,00 from the hand-off, 2 257,56 together.
    main_->menu(QStringLiteral("mnuzbior"))->Click();
    ASSERT_TRUE(vostira::frmZbiorowka::IsLoadedNow());
    vostira::frmZbiorowka &z = vostira::frmZbiorowka::Instance();
    z.lstbank->SetListIndex(0);
    std::vector<std::int64_t> listed;
    for (const vb::Currency &c : z.Amounts())
        listed.push_back(c.raw() / 100);
    EXPECT_EQ((std::vector<std::int64_t>{123456, TaxHandOff}), listed);
    const QString total = common::FormatCurrency(vb::Variant(rokZl(225756)));
    EXPECT_EQ(total, z.lblrazem->Caption());
    const std::size_t before = printtest::Printer().Jobs().size();
    printtest::ExpectCopies(1, false);
    z.cmdwystaw->Click();
    EXPECT_EQ(0, DialogScript::pending());
    const std::vector<printer::RecordedPage> pages = pagesSince(before);
    ASSERT_EQ(1u, pages.size());
    int totals = 0;
    for (const printer::TextOp &t : pages[0].Texts())
        totals += t.text == QStringLiteral("Razem:  ") + total;
    EXPECT_EQ(2, totals) << "the total on both copies";
    EXPECT_TRUE(rokPrinted(pages[0], common::FormatCurrency(vb::Variant(rokZl(123456)))));
    EXPECT_TRUE(rokPrinted(pages[0], common::FormatCurrency(vb::Variant(rokZl(TaxHandOff)))));
    EXPECT_FALSE(rokPrinted(pages[0], common::FormatCurrency(vb::Variant(rokZl(9999))))) << "slot 2 stays out";
    EXPECT_TRUE(DialogScript::failures().isEmpty()) << DialogScript::failures().join(u'\n').toStdString();
}

} // namespace
