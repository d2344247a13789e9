#include "lidrano/printouts/declarations/pitoverlay.h"
#include "common/print/printout.h"
#include "lidrano/declarations/plikitekstowe.h"
#include "lidrano/declarations/wzory.h"
#include "lidrano/printouts/declarations/pitforms.h"
#include "platform/vb/error.h"
#include <QFile>
#include <cmath>

namespace lidrano::printouts {

using common::print::Printout;

namespace {

constexpr int ErrNoRecord = 62;

[[noreturn]] void badLine(const QString &name, int line, const QString &what, int number)
{
    vb::raise(number, QStringLiteral("Wiersz %1 wzoru '%2': %3").arg(line).arg(name, what));
}

// A whole number of the template: a fraction or a number past the Integer range is refused.
int wholeNumber(const QString &name, int line, const QString &field, const QString &what)
{
    bool ok = false;
    const double v = field.trimmed().toDouble(&ok);
    if (!ok || v != std::floor(v))
        badLine(name, line, QStringLiteral("%1 „%2” nie jest liczbą całkowitą.").arg(what, field.trimmed()), vb::err::TypeMismatch);
    if (v < -32768 || v > 32767)
        badLine(name, line, QStringLiteral("%1 %2 jest poza zakresem.").arg(what, field.trimmed()), vb::err::Overflow);
    return static_cast<int>(v);
}

void sheetStart(Printout &p)
{
    p.SetOrigin(0, 0);
    p.SetOrientation(1);
    p.SetFont(10, true, std::nullopt, std::nullopt, QStringLiteral("Arial CE"));
}

} // namespace

PitLayout ParsePitLayout(const QStringList &lines, const QString &name)
{
    PitLayout layout;
    layout.sheets.emplace_back();
    for (int i = 0; i < lines.size(); ++i) {
        const QString &line = lines[i];
        const int number = i + 1;
        if (line == QLatin1String("***")) {
            layout.sheets.emplace_back();
            continue;
        }
        if (line.trimmed().isEmpty())
            continue;
        const QStringList fields = line.split(u',');
        if (fields.size() < 6)
            badLine(name, number, QStringLiteral("wiersz nie ma pięciu pól zakończonych przecinkiem."), ErrNoRecord);
        PitLayoutRecord r;
        r.line = number;
        r.kind = fields[0].isEmpty() ? QChar(u' ') : fields[0][0];
        r.element = wholeNumber(name, number, fields[2], QStringLiteral("numer pola"));
        if (r.element < 1 || r.element > declarations::MaxLayoutRecords)
            badLine(name, number,
                    QStringLiteral("numer pola %1 jest spoza 1 do %2.").arg(r.element).arg(declarations::MaxLayoutRecords),
                    vb::err::SubscriptOutOfRange);
        r.x = wholeNumber(name, number, fields[3], QStringLiteral("x"));
        r.y = wholeNumber(name, number, fields[4], QStringLiteral("y"));
        layout.sheets.back().push_back(r);
    }
    return layout;
}

QString PitLayoutName(declarations::PitForm form)
{
    return form == declarations::PitForm::Pit5 ? QStringLiteral("pit5.txt") : QStringLiteral("pit5l.txt");
}

QStringList DefaultPit5LTemplate()
{
    // Each value where the drawn form has it: its top, and its left edge (an amount, written
    // from its box's right edge leftwards on the form, starts 25 mm before that edge).
    constexpr double Origin = 250, AmountWidth = 1400;
    QStringList lines;
    const std::span<const DeclOp> pages[] = {Pit5LPage1(), Pit5LPage2(), Pit5LPage3()};
    for (size_t page = 0; page < std::size(pages); ++page) {
        if (page > 0)
            lines << QStringLiteral("***");
        int r = 0;
        for (const DeclOp &op : pages[page]) {
            if (op.step == DeclStep::Row)
                r = op.x;
            else if (op.step == DeclStep::Advance)
                r += op.x;
            if (op.step != DeclStep::Value)
                continue;
            const double left = op.align == 1 ? std::max(0.0, op.x - AmountWidth) : op.x;
            const long x = std::lround((Origin + left) / common::print::TwipsPerMm);
            const long y = std::lround((Origin + r + op.dy) / common::print::TwipsPerMm);
            lines << QStringLiteral("1,Pole %1,%1,%2,%3,").arg(op.element).arg(x).arg(y);
        }
    }
    return lines;
}

PitLayout ReadPitLayout(const QString &name)
{
    declarations::EnsureTemplates();
    const QString path = declarations::TemplatePath(name);
    if (!QFile::exists(path) && name.compare(QLatin1String("pit5l.txt"), Qt::CaseInsensitive) == 0)
        declarations::WriteAnsiLines(declarations::PlikProgramu(QStringLiteral("pit5l.txt")), DefaultPit5LTemplate());
    return ParsePitLayout(declarations::ReadAnsiLines(declarations::TemplatePath(name)), name);
}

void DrukujWartosciPit(Printout &p, const PitLayout &layout, const declarations::PitDeclarationPrint &d)
{
    for (size_t sheet = 0; sheet < layout.sheets.size(); ++sheet) {
        if (sheet > 0)
            p.NewPage(QStringLiteral("msg"));
        sheetStart(p);
        for (const PitLayoutRecord &r : layout.sheets[sheet]) {
            const QString &value = d.Value(r.element);
            if (r.kind != u'2' && !value.isEmpty())
                p.PrintText(value, common::print::Mm(r.x), common::print::Mm(r.y));
        }
    }
}

} // namespace lidrano::printouts
