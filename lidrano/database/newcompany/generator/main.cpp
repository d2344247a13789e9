// Writes the source of the new company's script: runs the whole upgrade history once on a
// company of version 1 in a temporary folder and writes what it left as C++ text.
//   lidrano_company_script <output.cpp>
#include "lidrano/database/companyscript.h"
#include "platform/vb/vbfunc.h"
#include <QCoreApplication>
#include <QSaveFile>
#include <QTemporaryDir>
#include <cstdio>

namespace {

constexpr const char *kDelimiter = "lidrano_script";

QByteArray sourceOf(const QByteArrayList &pieces)
{
    QByteArray out = "// Made by lidrano_company_script from the upgrade steps when the program is built: not to be\n"
                     "// edited.\n"
                     "#include \"lidrano/database/newcompany/embeddedscript.h\"\n\n"
                     "namespace lidrano {\n\nnamespace {\n\nconstexpr std::string_view kNewCompanyPieces[] = {\n";
    for (const QByteArray &piece : pieces)
        out += "    R\"" + QByteArray(kDelimiter) + '(' + piece + ')' + kDelimiter + "\",\n";
    out += "};\n\n} // namespace\n\n"
           "std::span<const std::string_view> NewCompanyScript() { return kNewCompanyPieces; }\n\n"
           "} // namespace lidrano\n";
    return out;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: lidrano_company_script <output.cpp>\n");
        return 2;
    }
    QTemporaryDir home;
    if (!home.isValid())
        return 1;
    // The data folder of the run is its own: the steps make their folders there.
    qputenv("LIDRANO_HOME", home.path().toUtf8());
    QCoreApplication app(argc, argv);
    const QDate day = lidrano::companyscript::HistoryDay().toQDate();
    vb::SetClock([day] { return QDateTime(day, QTime(12, 0)); });
    try {
        const QString file = home.filePath(QStringLiteral("firma.db"));
        lidrano::companyscript::MakeByHistory(file);
        const QByteArrayList pieces = lidrano::companyscript::ScriptOf(file);
        for (const QByteArray &piece : pieces)
            if (piece.contains(")" + QByteArray(kDelimiter) + '"')) {
                std::fprintf(stderr, "the script holds the literal's delimiter\n");
                return 1;
            }
        QSaveFile out(QString::fromLocal8Bit(argv[1]));
        if (!out.open(QIODevice::WriteOnly) || out.write(sourceOf(pieces)) < 0 || !out.commit()) {
            std::fprintf(stderr, "cannot write %s\n", argv[1]);
            return 1;
        }
    } catch (const vb::VbError &e) {
        std::fprintf(stderr, "%s (%d)\n", qPrintable(e.Description()), e.Number());
        return 1;
    }
    return 0;
}
