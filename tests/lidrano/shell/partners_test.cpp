// The partner programs' companies that go with the open company of the books: "Dodatki" >
// "Vostira" and "Domelta" (and the tax transfer) reach the company file where the partner keeps
// it, also while the company's parameters hold nothing or the default path no program makes.
#include "common/settings.h"
#include "support/company.h"
#include "lidrano/books/partners.h"
#include "platform/registry/registry.h"
#include <QDir>
#include <QFile>

namespace {

using companytest::Company;
using lidrano::Partner;

class Partners : public Company {
protected:
    // A company of a partner program as its company list keeps it, with its file.
    QString partnerCompany(const char *code, int number, const QString &name)
    {
        const QString relative = QStringLiteral("bazy/%1firma%2.db").arg(QString::fromLatin1(code)).arg(number);
        const QString file = QDir::cleanPath(vb::App::DataHome() + u'/' + relative);
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        const QString halvik = QString::fromLatin1(common::SharedApp);
        vb::SaveSetting(halvik, QString::fromLatin1(common::CompanyListSection), QString::fromLatin1(code) + name,
                        QString::number(number));
        vb::SaveSetting(halvik, QStringLiteral("ListaFirmPliki"), QString::fromLatin1(code) + QString::number(number), relative);
        return file;
    }
    void current(const char *code, int number)
    {
        vb::SaveSetting(QString::fromLatin1(common::SharedApp), QString::fromLatin1(common::CompanyListSection),
                        QString::fromLatin1(code), QString::number(number));
    }
};

TEST_F(Partners, TheDatabaseIsTheOneThePartnerKeepsForTheCompany)
{
    const QString marker = QStringLiteral("vostira/bazy/vostira.db");   // the parameters' first path
    EXPECT_EQ(lidrano::PartnerDatabase(Partner::Vostira, marker, QStringLiteral("Firma testowa")), QString())
        << "a partner without companies: none, for it to start without one";

    const QString other = partnerCompany("Vs", 1, QStringLiteral("Inna firma"));
    current("Vs", 1);
    const QString same = partnerCompany("Vs", 2, QStringLiteral("Firma testowa"));
    const QString cash = partnerCompany("Dm", 1, QStringLiteral("Kasa"));
    current("Dm", 1);
    struct Case {
        const char *what;
        Partner partner;
        QString stored;
        QString expected;
    } const cases[] = {
        {"the default path: the partner's company of the same name", Partner::Vostira, marker, same},
        {"no path: the same", Partner::Vostira, QString(), same},
        {"a stored file that is there: that file", Partner::Vostira, QStringLiteral("bazy/Vsfirma1.db"), other},
        {"no company of the name: the partner's current one", Partner::Domelta, QStringLiteral("domelta/bazy/domelta.db"), cash},
        {"a path typed that names no file: as typed, for the partner to say so", Partner::Vostira,
         QStringLiteral("/srv/vostira/firma.db"), QStringLiteral("/srv/vostira/firma.db")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(lidrano::PartnerDatabase(c.partner, c.stored, QStringLiteral("Firma testowa")), c.expected);
    }
    // The open company: its parameters as a new company has them, and its name.
    EXPECT_EQ(lidrano::PartnerDatabaseOfCompany(Partner::Vostira), same);
    EXPECT_EQ(lidrano::PartnerDatabaseOfCompany(Partner::Domelta), cash);
}

} // namespace
