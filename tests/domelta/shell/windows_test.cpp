// domelta's main window and import window driven as a user would, offscreen, every dialog
// scripted.
#include "common/formhelpers.h"
#include "common/programstate.h"
#include "components/uzytkownicy.h"
#include "domelta/shell/frmglowna.h"
#include "domelta/shell/frmfirma.h"
#include "domelta/shell/frmimportfirm.h"
#include "domelta/shell/frmkontrahenci.h"
#include "domelta/shell/frmslownik.h"
#include "domelta/shell/frmustawienia.h"
#include "domelta/shell/start.h"
#include "platform/forms/menus.h"
#include "platform/forms/textfit.h"
#include "shell_support.h"
#include <QCoreApplication>
#include <QFileInfo>
#include <QMdiArea>
#include <QTabBar>

namespace {

using forms::DialogScript;

class Windows : public domeltatest::Domelta {
protected:
    void SetUp() override
    {
        Domelta::SetUp();
        main_ = &domelta::frmglowna::Instance();
        main_->SetEndProcess([] {});
        common::SetMainWindow(main_);
    }
    void TearDown() override
    {
        for (forms::Form *f : forms::Form::Forms())
            if (f != main_ && !f->retired())
                f->setDeleteOnUnload(true);
        main_->CloseDB();
        main_->Unload(forms::vbFormCode);
        Domelta::TearDown();
    }
    bool visible(const char *name) { return main_->menu(QString::fromLatin1(name))->Visible(); }
    bool enabled(const char *name) { return main_->menu(QString::fromLatin1(name))->Enabled(); }
    domelta::frmglowna *main_ = nullptr;
};

const char *const CompanyMenus[] = {"mnufirmadane", "mnudokumentybar", "mnuoperacjebar", "mnuraportybar", "mnuslownikibar",
                                    "mnuoknabar", "mnuImportWin"};

TEST_F(Windows, CompanyMenusFollowTheOpenCompany)
{
    main_->Show();
    EXPECT_FALSE(main_->CompanyOpen());
    EXPECT_EQ(QStringLiteral("Domelta"), main_->Caption());
    for (const char *m : CompanyMenus)
        EXPECT_FALSE(visible(m)) << m;
    EXPECT_TRUE(visible("mnusystembar"));
    EXPECT_FALSE(enabled("mnuochrona"));
    EXPECT_FALSE(enabled("mnuuser"));

    ASSERT_TRUE(main_->OpenDb(QString(), QFileInfo(path_).fileName())) << "a bare name is looked for in the databases folder";
    for (const char *m : CompanyMenus)
        EXPECT_TRUE(visible(m)) << m;
    EXPECT_TRUE(enabled("mnuochrona"));
    EXPECT_EQ(QStringLiteral("Domelta - [Kasa Sp. z o.o.]"), main_->Caption());

    main_->mnuclosedb_Click();
    EXPECT_FALSE(main_->CompanyOpen());
    EXPECT_FALSE(domelta::CompanyOpen());
    EXPECT_EQ(QStringLiteral("Domelta"), main_->Caption());
    main_->mnuclosedb_Click();   // without a company: nothing
    EXPECT_FALSE(main_->OpenDb(QString(), QStringLiteral("nie-ma-takiej.db")));
    EXPECT_FALSE(visible("mnuoknabar"));
}

TEST_F(Windows, RightsEnableTheCompanyMenus)
{
    struct Case {
        QList<bool> rights;
        QList<bool> menus;   // Dane firmy, Dokumenty, Operacje, Raporty, Słowniki
    };
    const Case cases[] = {
        {{true}, {true, true, true, true, true}},
        {{}, {false, false, false, false, false}},
        {{false, true, false, true, false, true}, {true, false, true, false, true}},
        {{false, false, true}, {false, true, false, false, false}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.menus, domelta::frmglowna::MenuRights(c.rights)) << c.rights.size();
}

TEST_F(Windows, ExitAsksAndNoKeepsEverything)
{
    main_->Show();
    ASSERT_TRUE(main_->OpenDb(QString(), path_));
    DialogScript::expectMsgBox(forms::vbNo);
    main_->menu(QStringLiteral("mnukoniec"))->Click();
    EXPECT_EQ(QStringLiteral("Zakończyć pracę?"), DialogScript::last().prompt);
    EXPECT_EQ(QStringLiteral("Koniec"), DialogScript::last().title);
    EXPECT_TRUE(main_->IsLoaded());
    EXPECT_TRUE(main_->CompanyOpen());
}

TEST_F(Windows, ImportWindowChecksTheFileAsksAndKeepsDocumentsWithTheCompanyRow)
{
    main_->Show();
    ASSERT_TRUE(main_->OpenDb(QString(), path_));
    main_->menu(QStringLiteral("mnuImportWin"))->Click();
    domelta::frmImportFirm &w = domelta::frmImportFirm::Instance();
    ASSERT_TRUE(w.IsShown());
    EXPECT_EQ(QStringLiteral("&OK"), w.cmdOK->Caption());

    DialogScript::expectMsgBox(forms::vbOK);
    w.chkImport[0].SetValue(forms::vbUnchecked);
    EXPECT_EQ(QStringLiteral("Import wzorów list płac wymaga elementów płacowych"), DialogScript::last().prompt);
    EXPECT_EQ(forms::vbChecked, w.chkImport[0].Value());

    w.txtPlik->SetText(common::DatabaseFolder + QStringLiteral("brak.db"));
    DialogScript::expectMsgBox(forms::vbOK);
    w.cmdOK_Click();
    EXPECT_TRUE(DialogScript::last().prompt.endsWith(QStringLiteral(" - nie istnieje")));

    w.txtPlik->SetText(path_);
    DialogScript::expectMsgBox(forms::vbOK);
    w.cmdOK_Click();
    EXPECT_EQ(QStringLiteral("Nie można importować z tej samej firmy"), DialogScript::last().prompt);

    const QString other = file(QStringLiteral("inna"));
    domelta::schema::clsStrukturaBazy().CreateDatabase(other, QStringLiteral("Inna"), vb::Variant(1));
    w.txtPlik->SetText(other);
    DialogScript::expectMsgBox(forms::vbNo);
    w.cmdOK_Click();
    EXPECT_EQ(QStringLiteral("Kasa Sp. z o.o."), domelta::ReadCompanyName(db()).value_or(QString()));

    DialogScript::expectMsgBox(forms::vbYes);
    DialogScript::expectMsgBox(forms::vbOK);
    w.cmdOK_Click();
    EXPECT_EQ(QStringLiteral("Import zakończono pomyślnie"), DialogScript::last().prompt);
    EXPECT_EQ(QStringLiteral("Domelta - [Inna]"), main_->Caption());
    EXPECT_FALSE(forms::instanceLoaded<domelta::frmImportFirm>());
}

// The settings window's four tabs stand whole in their row (no scroll arrows over the last
// one) and the window still holds the tabs and its buttons side by side.
TEST_F(Windows, SettingsTabsFitTheirRowAndTheButtonsStandBesideThem)
{
    main_->Show();
    ASSERT_TRUE(main_->OpenDb(QString(), path_));
    main_->menu(QStringLiteral("mnuustaw"))->Click();
    domelta::frmUstawienia &w = domelta::frmUstawienia::Instance();
    ASSERT_TRUE(w.IsShown());
    w.ensurePolished();
    auto *bar = qobject_cast<QTabBar *>(w.SSTab1->keyWidget());
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->count(), 4);
    for (int i = 0; i < bar->count(); ++i)
        EXPECT_LE(bar->tabRect(i).right(), bar->width() - 1)
            << bar->tabText(i).toStdString() << " cut at the row's end";
    EXPECT_LE(bar->sizeHint().width(), bar->width()) << "all tabs fit: no scroll arrows";
    EXPECT_LE(w.SSTab1->Left() + w.SSTab1->Width(), w.cmdzmien->Left()) << "the buttons beside the tabs";
    EXPECT_LE(w.cmdzmien->Left() + w.cmdzmien->Width(), w.ScaleWidth()) << "the buttons inside the window";
    EXPECT_NEAR(w.Height(), 3780, 1) << "the height the window is opened with";
}

// The rights editor of "Ochrona" shows every rights area of domelta whole, the long
// "Operacje (zmiana i kasowanie dokumentów)" included, with its buttons below the areas.
TEST_F(Windows, RightsEditorShowsEveryAreaWhole)
{
    main_->Show();
    ASSERT_TRUE(main_->OpenDb(QString(), path_));
    components::clsUzytkownicy users;
    users.UstawProgram(common::CurrentProgram().productName);
    users.SaveRight(QStringLiteral("Szef"), QStringLiteral("Admin"), true);
    common::UserName = QStringLiteral("Szef");
    bool shown = false;
    DialogScript::expectForm(QStringLiteral("frmUserRights"), [&shown](forms::Form &f) {
        shown = true;
        auto &form = static_cast<components::frmUserRights &>(f);
        f.ensurePolished();
        const QStringList areas = domelta::frmglowna::RightsAreas().split(u',');
        ASSERT_EQ(areas.size(), 6);
        double lowest = 0;
        for (int i = 0; i < areas.size(); ++i) {
            forms::CheckBox &box = form.chkArea[i];
            EXPECT_EQ(box.Caption(), areas.at(i));
            EXPECT_TRUE(forms::TextFitProblemsOf(box).empty()) << areas.at(i).toStdString();
            EXPECT_LE(box.Left() + box.Width(), f.ScaleWidth()) << areas.at(i).toStdString() << " inside the window";
            lowest = std::max(lowest, box.Top() + box.Height());
        }
        EXPECT_LE(lowest, form.cmdok->Top()) << "the buttons below the areas";
        EXPECT_LE(form.cmdok->Top() + form.cmdok->Height(), f.ScaleHeight()) << "the buttons inside the window";
        form.cmdanuluj->Click();
    });
    main_->menu(QStringLiteral("mnuochrona"))->Click();
    EXPECT_TRUE(shown);
}

} // namespace

namespace {

TEST_F(Windows, DictionaryWindowRenamesRegistersAndKeepsOperations)
{
    main_->Show();
    ASSERT_TRUE(main_->OpenDb(QString(), path_));
    main_->menu(QStringLiteral("mnusl"), 0)->Click();
    domelta::frmSlownik &w = domelta::frmSlownik::Instance();
    ASSERT_TRUE(w.IsShown());
    EXPECT_EQ(QStringLiteral("Słownik - kasy"), w.Caption());
    EXPECT_EQ(399, w.lista->ListCount());
    EXPECT_EQ(QStringLiteral("01"), w.lista->List(0)) << "registers in their own order";
    EXPECT_FALSE(w.cmdnowy->Enabled());
    EXPECT_FALSE(w.cmdusun->Enabled());
    w.lista->SetListIndex(2);
    w.cmdzmien->Click();
    EXPECT_FALSE(w.cmdnowy->Enabled());
    w.txtnazwa->SetText(QStringLiteral("Sejf"));
    EXPECT_TRUE(w.cmdok_Click());
    EXPECT_EQ(QStringLiteral("Sejf"), domelta::State().CashRegisters[3].nazwa);
    EXPECT_FALSE(w.cmdusun->Enabled());

    main_->menu(QStringLiteral("mnusl"), 1)->Click();
    EXPECT_EQ(QStringLiteral("Słownik - operacja"), w.Caption());
    EXPECT_EQ(0, w.lista->ListCount());
    w.cmdnowy->Click();
    w.txtnazwa->SetText(QStringLiteral("   "));
    DialogScript::expectMsgBox(forms::vbOK);
    EXPECT_FALSE(w.cmdok_Click());
    EXPECT_EQ(QStringLiteral("To pole nie może być puste"), DialogScript::last().prompt);
    EXPECT_TRUE(w.cmdok->Enabled()) << "the window stays in the edit state";
    w.txtnazwa->SetText(QStringLiteral("Wpłata"));
    EXPECT_TRUE(w.cmdok_Click());
    EXPECT_EQ((QStringList{"Wpłata"}), domelta::State().OperacjaList);
    DialogScript::expectMsgBox(forms::vbYes);
    w.cmdusun->Click();
    EXPECT_EQ(0, w.lista->ListCount());
    EXPECT_EQ(QString(), w.txtnazwa->Text());
    EXPECT_TRUE(domelta::State().OperacjaList.isEmpty());
}

} // namespace

namespace {

TEST_F(Windows, CompanyDataAreSavedWholeAndATooLongStreetIsRefusedByName)
{
    main_->Show();
    ASSERT_TRUE(main_->OpenDb(QString(), path_));
    main_->menu(QStringLiteral("mnufirmadane"))->Click();
    domelta::frmfirma &f = domelta::frmfirma::Instance();
    ASSERT_TRUE(f.IsShown());
    EXPECT_EQ(QStringLiteral("Kasa Sp. z o.o."), f.txtnazwa->Text());
    EXPECT_FALSE(f.cmdok->Enabled());
    f.cmdzmien->Click();
    f.txtnazwa->SetText(QStringLiteral("Kasa Nowa"));
    f.txtmiasto->SetText(QStringLiteral("Kraków"));
    f.txtnazwa->SetText(QString());
    DialogScript::expectMsgBox(forms::vbOK);
    EXPECT_FALSE(f.cmdok_Click());
    EXPECT_EQ(QStringLiteral("To pole nie może być puste"), DialogScript::last().prompt);
    EXPECT_EQ(QString(), domelta::ReadFirma(db())->miasto) << "nothing written";
    f.txtnazwa->SetText(QStringLiteral("Kasa Nowa"));
    EXPECT_TRUE(f.cmdok_Click());
    EXPECT_EQ(QStringLiteral("Kraków"), domelta::ReadFirma(db())->miasto);
    EXPECT_EQ(QStringLiteral("Domelta - [Kasa Nowa]"), main_->Caption());
    EXPECT_TRUE(f.cmdzmien->Enabled());
}

} // namespace

namespace {

TEST_F(Windows, ContractorsAreKeptThroughTheWindowAndAPickGoesToTheAskingWindow)
{
    main_->Show();
    ASSERT_TRUE(main_->OpenDb(QString(), path_));
    main_->menu(QStringLiteral("mnukontrahenci"))->Click();
    domelta::frmKontrahenci &k = domelta::frmKontrahenci::Instance();
    ASSERT_TRUE(k.IsShown());
    EXPECT_EQ(0, k.lstkontrahent->ListCount());
    k.cmdnowy->Click();
    k.txtnazwa->SetText(QStringLiteral("Nowak"));
    k.txtmiasto->SetText(QStringLiteral("Opole"));
    EXPECT_TRUE(k.cmdok_Click());
    k.cmdnowy->Click();
    k.txtnazwa->SetText(QStringLiteral("Adamski"));
    EXPECT_TRUE(k.cmdok_Click());
    ASSERT_EQ(2, k.lstkontrahent->ListCount());
    EXPECT_EQ(QStringLiteral("Adamski"), k.lstkontrahent->List(0));

    k.lstkontrahent->SetListIndex(1);
    EXPECT_EQ(QStringLiteral("Opole"), k.txtmiasto->Text());
    k.cmdzmien->Click();
    k.txtulica->SetText(QString(45, u'u'));
    DialogScript::expectMsgBox(forms::vbOK);
    EXPECT_FALSE(k.cmdok_Click());
    EXPECT_TRUE(DialogScript::last().prompt.contains(QStringLiteral("Ulica")));
    k.cmdanuluj->Click();
    EXPECT_EQ(QString(), k.txtulica->Text()) << "typed text dropped";

    std::optional<domelta::Kontrahent> picked;
    domelta::frmKontrahenci::SetPickTarget(domelta::PartnerKpKw, [&](const domelta::Kontrahent &c) {
        picked = c;
        return true;
    });
    k.cmdwybierz_Click();
    EXPECT_FALSE(picked) << "opened from the menu, nobody asked";
    domelta::State().PartnerListCaller = domelta::PartnerKpKw;
    k.cmdwybierz_Click();
    ASSERT_TRUE(picked);
    EXPECT_EQ(QStringLiteral("Nowak"), picked->nazwa);
    domelta::frmKontrahenci::SetPickTarget(domelta::PartnerKpKw, {});

    DialogScript::expectMsgBox(forms::vbYes);
    k.cmdusun->Click();
    EXPECT_EQ(1, k.lstkontrahent->ListCount());
    k.cmdkoniec->Click();
    EXPECT_FALSE(k.IsShown());
    EXPECT_TRUE(forms::instanceLoaded<domelta::frmKontrahenci>()) << "only hidden";
}

} // namespace

namespace {

TEST_F(Windows, SettingsWindowSavesANextNumberAndRefusesTooManyRegisters)
{
    main_->Show();
    ASSERT_TRUE(main_->OpenDb(QString(), path_));
    main_->menu(QStringLiteral("mnuustaw"))->Click();
    domelta::frmUstawienia &w = domelta::frmUstawienia::Instance();
    ASSERT_TRUE(w.IsShown());
    EXPECT_EQ(QStringLiteral("99"), w.txtIleKas->Text());
    EXPECT_EQ(99, w.lstKasy->ListCount());
    EXPECT_EQ(0, w.lstdrukna->ListIndex()) << "the first-run target 2 shows as the printer";
    w.cmdzmien->Click();
    w.lstKasy->SetListIndex(1);
    w.txtnr[0].SetText(QStringLiteral("15"));
    w.txtIleKas->SetText(QStringLiteral("400"));
    DialogScript::expectMsgBox(forms::vbOK);
    EXPECT_FALSE(w.cmdok_Click());
    EXPECT_EQ(QStringLiteral("Za dużo"), DialogScript::last().prompt);
    EXPECT_EQ(1, value(QStringLiteral("SELECT NR_KP FROM KASY WHERE ID = 2")).toLong()) << "nothing written";
    w.txtIleKas->SetText(QStringLiteral("0"));
    EXPECT_TRUE(w.cmdok_Click());
    EXPECT_EQ(15, value(QStringLiteral("SELECT NR_KP FROM KASY WHERE ID = 2")).toLong());
    EXPECT_EQ(15, domelta::State().CashRegisters[2].nrKp);
    EXPECT_EQ(QStringLiteral("1"), w.txtIleKas->Text());

    w.cmdzmien->Click();
    w.txtnr[0].SetText(QStringLiteral("40"));
    w.cmdanuluj->Click();
    EXPECT_EQ(QStringLiteral("15"), w.txtnr[0].Text()) << "typed numbers dropped";
}

} // namespace

namespace {

TEST_F(Windows, PointingAtTheButtonShowsItsHintAtTheNextTickAndTheFreeAreaHidesIt)
{
    main_->Show();
    const auto enter = [](QWidget *w) {
        QEvent e(QEvent::Enter);
        QCoreApplication::sendEvent(w, &e);
    };
    common::HelpBarShown = 0;
    enter(main_->Command1->widget());
    EXPECT_FALSE(main_->zegar->Enabled()) << "no hints while they are switched off";

    common::HelpBarShown = 1;
    enter(main_->Command1->widget());
    EXPECT_TRUE(main_->zegar->Enabled());
    EXPECT_EQ(QStringLiteral("Przycisk"), main_->zegar->Tag());
    EXPECT_FALSE(main_->txtpomoc->Visible()) << "shown at the next tick";
    main_->zegar->onTimer();
    EXPECT_TRUE(main_->txtpomoc->Visible());
    EXPECT_EQ(QStringLiteral("Przycisk"), main_->txtpomoc->Text());
    EXPECT_DOUBLE_EQ(380, main_->txtpomoc->Top());
    EXPECT_DOUBLE_EQ(main_->Command1->Left() + 200, main_->txtpomoc->Left());
    EXPECT_EQ(1500, main_->zegar->Interval());
    EXPECT_EQ(QStringLiteral("frmglowna"), main_->HintFormName());

    enter(main_->area());
    EXPECT_FALSE(main_->txtpomoc->Visible());
    EXPECT_FALSE(main_->zegar->Enabled());
    common::HelpBarShown = 0;
}

} // namespace
