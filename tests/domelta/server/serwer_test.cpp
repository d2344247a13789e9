// domelta's server over the socket: two clients at once, a caller of another user refused,
// and UruchomZBaza, which opens the main window on the company only after a login.
#include "server_support.h"
#include "common/login.h"
#include "domelta/server/serwer.h"
#include "domelta/shell/frmglowna.h"
#include "platform/automation/client.h"
#include "platform/automation/server.h"
#include "platform/forms/dialogs.h"
#include <QSemaphore>
#include <QThread>
#include <thread>

namespace {

using domeltatest::Zl;

// domelta's server options served on a thread of their own, as another program reaches them.
class SerwerThread : public QThread {
public:
    explicit SerwerThread(std::optional<unsigned> allowedUser = std::nullopt) : allowed_(allowedUser) {}
    ~SerwerThread() override
    {
        quit();
        wait();
    }
    bool Begin()
    {
        start();
        ready_.acquire();
        return ok_;
    }

protected:
    void run() override
    {
        automation::Server::Options o = domelta::OpcjeSerwera();
        o.factory = [] {
            return std::make_unique<domelta::clsSerwer>([](const domelta::DokumentSerwera &, dao::Database *) {},
                                                        domelta::clsSerwer::Otwieracz{}, domelta::clsSerwer::Dziennik{});
        };
        o.log = [](const QString &) {};
        if (allowed_)
            o.allowedUserId = allowed_;
        automation::Server server(std::move(o));
        ok_ = server.Listen();
        ready_.release();
        if (ok_)
            exec();
    }

private:
    std::optional<unsigned> allowed_;
    QSemaphore ready_;
    bool ok_ = false;
};

class Gniazdo : public domeltatest::Serwer {
protected:
    std::vector<vb::Variant> kw() const
    {
        std::vector<vb::Variant> p = params(true, true);
        p[3] = QStringLiteral("KW");
        return p;
    }
};

TEST_F(Gniazdo, TwoClientsAtOnceEachStoreTheirDocumentWithItsOwnNumber)
{
    {
        SerwerThread server;
        ASSERT_TRUE(server.Begin());
        const std::vector<vb::Variant> p = kw();
        bool results[2] = {false, false};
        auto work = [&](int i) {
            automation::Client c(QStringLiteral("domelta"), QStringLiteral("clsSerwer"));
            c.Create();
            results[i] = c.Call(QStringLiteral("WystawPlatnosc"), p) == vb::Variant(true);
        };
        std::thread a(work, 0);
        std::thread b(work, 1);
        a.join();
        b.join();
        EXPECT_TRUE(results[0]);
        EXPECT_TRUE(results[1]);
        automation::Client bad(QStringLiteral("domelta"), QStringLiteral("clsSerwer"));
        bad.Create();
        std::vector<vb::Variant> wrong = p;
        wrong[12] = QStringLiteral("sto złotych");
        EXPECT_TRUE(bad.Call(QStringLiteral("WystawPlatnosc"), wrong) == vb::Variant(false));
    }
    EXPECT_EQ(count("KPKW"), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT MIN(NUMER) FROM KPKW")).toLong(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT MAX(NUMER) FROM KPKW")).toLong(), 2);
    EXPECT_EQ(count("KPKW_LISTA"), 2);
    EXPECT_EQ(count("KONTRAHENCI"), 1);
    EXPECT_EQ(counter("NR_KW", 1), 3);
    EXPECT_TRUE(stan(1) == Zl(-2 * 12345)) << "each KW lowers the register's balance";
}

TEST_F(Gniazdo, AProgramOfAnotherUserIsRefusedBeforeAnyCall)
{
    {
        SerwerThread server(automation::CurrentUserId() + 1);
        ASSERT_TRUE(server.Begin());
        automation::Client::Options o{QStringLiteral("domelta"), QStringLiteral("clsSerwer"), {QStringLiteral("/nonexistent/domelta")}};
        o.answerTimeoutMs = 5000;
        o.startTimeoutMs = 2000;
        automation::Client c(o);
        EXPECT_THROW(
            {
                c.Create();
                c.Call(QStringLiteral("WystawPlatnosc"), kw());
                c.Call(QStringLiteral("UruchomZBaza"), {path_});
            },
            vb::VbError);
    }
    EXPECT_EQ(count("KPKW"), 0);
    EXPECT_EQ(counter("NR_KW", 1), 1);
}

// A users component that logs in whom the test names ("" abandons the login).
class NamedLogin : public common::clsUzytkownicy {
public:
    explicit NamedLogin(QString user, int *asked) : user_(std::move(user)), asked_(asked) {}
    void UstawProgram(const QString &) override {}
    QString Zaloguj() override
    {
        ++*asked_;
        return user_;
    }

private:
    QString user_;
    int *asked_;
};

class Okno : public domeltatest::Serwer {
protected:
    void TearDown() override
    {
        if (domelta::frmglowna::IsLoadedNow()) {
            domelta::frmglowna::Instance().CloseDB();
            domelta::frmglowna::Instance().Unload(forms::vbFormCode);
        }
        for (forms::Form *f : forms::Form::Forms())
            if (!f->retired())
                f->setDeleteOnUnload(true);
        common::SetUzytkownicyFactory({});
        common::UserName.clear();
        Serwer::TearDown();
    }
    void loginAs(const QString &user)
    {
        common::SetUzytkownicyFactory([this, user] { return std::make_unique<NamedLogin>(user, &asked_); });
    }
    domelta::clsSerwer window() { return domelta::clsSerwer({}, domelta::OtworzOknoGlowne, {}); }
    int asked_ = 0;
};

TEST_F(Okno, AnAbandonedLoginLeavesNoWindowAndNoCompany)
{
    loginAs(QString());
    domelta::clsSerwer s = window();
    EXPECT_THROW(s.UruchomZBaza(path_), vb::VbError);
    EXPECT_EQ(asked_, 1);
    EXPECT_FALSE(domelta::frmglowna::IsLoadedNow());
    EXPECT_FALSE(domelta::CompanyOpen());
}

TEST_F(Okno, AfterTheLoginTheMainWindowShowsTheCompanyAndAsksOnlyOnce)
{
    loginAs(QStringLiteral("Jan"));
    domelta::clsSerwer s = window();
    s.UruchomZBaza(path_);
    ASSERT_TRUE(domelta::frmglowna::IsLoadedNow());
    domelta::frmglowna &m = domelta::frmglowna::Instance();
    m.SetEndProcess([] {});
    EXPECT_TRUE(m.CompanyOpen());
    EXPECT_EQ(m.Caption(), QStringLiteral("Domelta - [Kasa Sp. z o.o.]"));
    EXPECT_EQ(common::UserName, QStringLiteral("Jan"));
    EXPECT_EQ(m.StatusBar->Panels()(3).Text(), QStringLiteral("Jan"));

    // Logged in, the next call only changes the company.
    const QString other = file(QStringLiteral("druga"));
    domelta::schema::clsStrukturaBazy().CreateDatabase(other, QStringLiteral("Druga"), vb::Variant(1));
    loginAs(QString());
    s.UruchomZBaza(other);
    EXPECT_EQ(asked_, 1);
    EXPECT_EQ(m.Caption(), QStringLiteral("Domelta - [Druga]"));

    // A payment call keeps its own connection: the window stays on its company.
    std::vector<vb::Variant> p = params();
    p[3] = QStringLiteral("KW");
    EXPECT_TRUE(s.WystawPlatnosc(p));
    EXPECT_TRUE(m.CompanyOpen());
    EXPECT_EQ(common::CompanyDb.Name(), other);
    EXPECT_EQ(count("KPKW"), 1);
}

} // namespace
