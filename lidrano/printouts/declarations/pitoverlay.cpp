#include "lidrano/printouts/declarations/pitoverlay.h"
#include "common/print/printout.h"
#include "lidrano/declarations/plikitekstowe.h"
#include "lidrano/declarations/wzory.h"
#include "platform/vb/error.h"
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

PitLayout ReadPitLayout(const QString &name)
{
    declarations::EnsureTemplates();
    return ParsePitLayout(declarations::ReadAnsiLines(declarations::TemplatePath(name)), name);
}

void DrukujWartosciNaFormularzu(Printout &p, const PitLayout &layout, const std::function<QString(int)> &value)
{
    for (size_t sheet = 0; sheet < layout.sheets.size(); ++sheet) {
        if (sheet > 0)
            p.NewPage(QStringLiteral("msg"));
        sheetStart(p);
        for (const PitLayoutRecord &r : layout.sheets[sheet]) {
            if (r.kind == u'2')
                continue;
            const QString text = value(r.element);
            if (!text.isEmpty())
                p.PrintText(text, common::print::Mm(r.x), common::print::Mm(r.y));
        }
    }
}

void DrukujWartosciPit(Printout &p, const PitLayout &layout, const declarations::PitDeclarationPrint &d)
{
    DrukujWartosciNaFormularzu(p, layout, [&d](int field) { return d.Value(field); });
}

} // namespace lidrano::printouts
