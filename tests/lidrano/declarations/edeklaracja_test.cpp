// The hand-over to the e-declaration program: the file's 68 lines in order and its bytes, a
// file that cannot be written, the program started with its arguments, and the message when
// the program is not there.
#include "declarations_support.h"
#include "lidrano/declarations/edeklaracja.h"
#include "lidrano/declarations/wartosci.h"
#include "platform/shell/shell.h"
#include <QDir>
#include <QFile>

namespace {

using namespace decltest;
using namespace lidrano::declarations;

// Runs the hand-over against real files in the program folder, with the actual launch replaced by
// a recorder. Before a test, declaration text n is set to "e" plus n, so a text that lands on the
// wrong line shows up in the comparison. Starts go through a shell hook that notes program,
// arguments and folder and returns true, so nothing is launched. A test then changes a few texts,
// writes the file or asks for the start, and checks what reached the disk or the recorder. The
// hook points into the fixture, so it has to be taken out again before the fixture goes away.
class HandOver : public Declarations {
protected:
    void SetUp() override
    {
        Declarations::SetUp();
        for (int n = 1; n <= 77; ++n)
            SetVatDeclText(n, QStringLiteral("e%1").arg(n));
        // A program left over from an earlier run would defeat the case in which it must be
        // missing, so the folder is cleared first.
        QDir(EDeclarationFolder()).removeRecursively();
        previous_ = shell::SetStartHook([this](const QString &program, const QStringList &args, const QString &folder) {
            started_.push_back({program, args, folder});
            return true;
        });
    }
    void TearDown() override
    {
        // The recording hook holds this fixture's pointer; left in place, a later start would
        // write into a destroyed object.
        shell::SetStartHook(previous_);
        QDir(EDeclarationFolder()).removeRecursively();
        Declarations::TearDown();
    }
    struct Start {
        QString program;
        QStringList args;
        QString folder;
    };
    std::vector<Start> started_;
    shell::StartHook previous_;
};

TEST_F(HandOver, TheFileHoldsItsSixtyEightLinesInOrder)
{
    SetVatDeclText(9, QStringLiteral("Łąka, 012345678"));
    SetVatDeclText(54, QString());
    WriteHandOverFile(vb::DateSerial(2024, 3, 15));

    // The count adds up as the D line, P1, the 65 lines P4 to P68 and P74: 1 + 1 + 65 + 1 = 68.
    // P74 comes from the date passed in, not from text 74.
    QStringList expected{QStringLiteral("D=VAT-7 (17)"), QStringLiteral("P1=e1")};
    for (int n = 4; n <= 68; ++n)
        expected << QStringLiteral("P%1=%2").arg(n).arg(n == 9 ? QStringLiteral("Łąka, 012345678") : n == 54 ? QString() : QStringLiteral("e%1").arg(n));
    expected << QStringLiteral("P74=15-03-2024");
    ASSERT_EQ(expected.size(), 68);

    QFile file(HandOverPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.endsWith("P74=15-03-2024\r\n")) << "every line ends with CR LF";
    // The raw bytes are compared because reading back through the same code page would hide a
    // wrong encoding. The escape \xB9 ends before "k", which is no hex digit.
    EXPECT_TRUE(bytes.contains("P9=\xA3\xB9ka, 012345678\r\n")) << "Polish letters in the Windows code page";
    EXPECT_TRUE(bytes.contains("\r\nP54=\r\n")) << "an empty field leaves the line with nothing after '='";
    EXPECT_EQ(ReadAnsiLines(HandOverPath()), expected);

    SetVatDeclText(4, QStringLiteral("2"));
    WriteHandOverFile(vb::DateSerial(2024, 4, 2));
    const QStringList second = ReadAnsiLines(HandOverPath());
    EXPECT_EQ(second.size(), 68) << "the file holds only the second hand-over";
    // Index 2 is P4, because P1 is followed directly by P4.
    EXPECT_EQ(second.at(2), QStringLiteral("P4=2"));
    EXPECT_EQ(second.back(), QStringLiteral("P74=02-04-2024"));
}

TEST_F(HandOver, AFileThatCannotBeWrittenIsReportedAndTheOldOneStays)
{
    WriteHandOverFile(vb::DateSerial(2024, 3, 15));
    // The folder refuses new files: the hand-over is not written halfway.
    const QString folder = KatalogProgramu();
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // Permission bits do not stop a privileged user such as root, so a trial file shows whether
    // the folder really refuses; if it does not, this part is skipped.
    const bool refuses = !QFile(PlikProgramu(QStringLiteral("proba.tmp"))).open(QIODevice::WriteOnly);
    if (refuses) {
        SetVatDeclText(1, QStringLiteral("nowy"));
        try {
            WriteHandOverFile(vb::DateSerial(2024, 3, 16));
            ADD_FAILURE() << "a file that was not written reported as written";
        } catch (const vb::VbError &e) {
            // 75 is Visual Basic's "Path/File access error".
            EXPECT_EQ(e.Number(), 75);
        }
    }
    // Write permission has to come back before the removals below can work.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QFile::remove(PlikProgramu(QStringLiteral("proba.tmp")));
    EXPECT_EQ(ReadAnsiLines(HandOverPath()).at(1), QStringLiteral("P1=e1"));

    // Where the file should be there is a folder: reported, never half written.
    QFile::remove(HandOverPath());
    // A folder under the file's own name blocks the write whatever rights the user has, so this
    // case does not depend on the trial above.
    QDir().mkpath(HandOverPath());
    EXPECT_THROW(WriteHandOverFile(vb::DateSerial(2024, 3, 15)), vb::VbError);
    QDir(HandOverPath()).removeRecursively();
}

TEST_F(HandOver, TheProgramIsStartedFromItsFolderWithItsArguments)
{
    const shell::Result missing = StartEDeclarationProgram();
    EXPECT_FALSE(missing.ok);
    EXPECT_TRUE(missing.message.startsWith(QStringLiteral("Nie znaleziono programu e-deklaracji:"))) << missing.message.toStdString();
    EXPECT_TRUE(missing.message.contains(QStringLiteral("zumtek.exe")));
    EXPECT_TRUE(started_.empty());

    QDir().mkpath(EDeclarationFolder());
    QFile program(EDeclarationProgram());
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    // The content does not matter, since the hook stands in for the launch; the file only has to
    // exist under the expected name.
    program.write("#!/bin/sh\n");
    program.close();
    program.setPermissions(program.permissions() | QFileDevice::ExeOwner);
    EXPECT_TRUE(StartEDeclarationProgram().ok);
    ASSERT_EQ(started_.size(), 1u);
    EXPECT_EQ(QFileInfo(started_[0].program).fileName(), QStringLiteral("zumtek.exe"));
    EXPECT_EQ(started_[0].args, (QStringList{QStringLiteral("1"), QStringLiteral("lidrano1")})) << "arguments, never a command line";
    // Canonical paths are compared so that symbolic links or a different spelling of the same
    // folder do not matter.
    EXPECT_EQ(QDir(started_[0].folder).canonicalPath(), QDir(EDeclarationFolder()).canonicalPath());
}

} // namespace
