// The company list: numbering, names, the current company and renaming.
#include "common/programstate.h"
#include "common/settings.h"
#include "components/listafirm.h"
#include "platform/registry/registry.h"
#include "platform/vb/error.h"
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// A builder that only makes the file, as the real one would.
class FileOnly final : public components::IStrukturaBazy {
public:
    void CreateDatabase(const QString &PlikBazy, const QString &NazwaFirmy, const vb::Variant &) override
    {
        if (NazwaFirmy == QLatin1String("Zepsuta")) {
            QFile f(PlikBazy);
            f.open(QIODevice::WriteOnly);
            vb::raise(3044, QStringLiteral("nie da się"));
        }
        QFile f(PlikBazy);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        names << NazwaFirmy;
    }
    QStringList names;
};

TEST(ListaFirm, CreatesNumbersRenamesAndProposesTheCurrentCompany)
{
    common::SetCurrentProgram(common::ProgramKind::Lidrano);
    common::InitProgramFolders();
    components::clsListaFirm lista;
    EXPECT_EQ(lista.FirmaStartowa(), "");

    FileOnly builder;
    const QString a = lista.Utworz(QStringLiteral("  Alfa "), QStringLiteral("Firma standardowa"), builder);
    const QString b = lista.Utworz(QStringLiteral("Beta"), QStringLiteral("Firma standardowa"), builder);
    EXPECT_NE(a, b);
    EXPECT_EQ(builder.names, QStringList({"Alfa", "Beta"}));
    EXPECT_EQ(lista.FirmaStartowa(), b);
    // The program reads the current company's section through key "Ld".
    EXPECT_EQ(common::CompanySectionOf(QString()), QStringLiteral("Sld%1").arg(lista.Biezaca()));

    // A name in use (letter case aside) and an empty name are refused; nothing is made.
    for (const char *bad : {"ALFA", "   "}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(lista.Utworz(QString::fromLatin1(bad), QString(), builder), vb::VbError);
    }
    // A failed build leaves no file and no entry.
    EXPECT_THROW(lista.Utworz(QStringLiteral("Zepsuta"), QString(), builder), vb::VbError);
    ASSERT_EQ(lista.Firmy().size(), 2u);
    for (const auto &f : lista.Firmy())
        EXPECT_TRUE(QFileInfo::exists(f.plik));

    lista.ZmienNazweFirmy(a, QStringLiteral("Alfa Nowa"));
    const auto firms = lista.Firmy();
    EXPECT_EQ(firms[0].nazwa, "Alfa Nowa");
    EXPECT_EQ(firms[0].plik, a);
    EXPECT_EQ(firms[1].nazwa, "Beta");

    QFile::remove(b);   // a company whose file is gone is not proposed at start
    EXPECT_EQ(lista.FirmaStartowa(), "");
}

} // namespace
