#include "lidrano/declarations/edeklaracja.h"
#include "common/formhelpers.h"
#include "lidrano/declarations/plikitekstowe.h"
#include "lidrano/declarations/wartosci.h"
#include <QDir>
#include <QFileInfo>

namespace lidrano::declarations {

QStringList HandOverLines(vb::Date workDate)
{
    QStringList lines{QStringLiteral("D=VAT-7 (17)"), QStringLiteral("P1=") + VatDeclText(1)};
    for (int n = 4; n <= 68; ++n)
        lines << QStringLiteral("P%1=").arg(n) + VatDeclText(n);
    lines << QStringLiteral("P74=") + common::FormatDate(workDate);
    return lines;
}

QString HandOverPath() { return PlikProgramu(QStringLiteral("WinZumdar.zmk")); }

QString EDeclarationFolder() { return PlikProgramu(QStringLiteral("eZumdok")) + u'/'; }

QString EDeclarationProgram() { return QDir(EDeclarationFolder()).filePath(QStringLiteral("zumtek.exe")); }

void WriteHandOverFile(vb::Date workDate) { WriteAnsiLines(HandOverPath(), HandOverLines(workDate)); }

shell::Result StartEDeclarationProgram()
{
    const QString program = EDeclarationProgram();
    const QString shown = QDir::toNativeSeparators(program);
    if (!QFileInfo(program).isFile())
        return {false, QStringLiteral("Nie znaleziono programu e-deklaracji:\n%1\n\nPlik dla programu został zapisany, "
                                      "deklarację można przekazać, gdy program zostanie zainstalowany.")
                           .arg(shown)};
    if (!shell::StartDetached(program, {QStringLiteral("1"), QStringLiteral("lidrano1")}, EDeclarationFolder()))
        return {false, QStringLiteral("Nie można uruchomić programu e-deklaracji:\n%1").arg(shown)};
    return {true, QString()};
}

} // namespace lidrano::declarations
