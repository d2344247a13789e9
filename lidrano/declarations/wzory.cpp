#include "lidrano/declarations/wzory.h"
#include "common/dbhelpers.h"
#include "common/programstate.h"
#include "common/session.h"
#include "lidrano/books/bookssession.h"
#include "lidrano/declarations/plikitekstowe.h"
#include "lidrano/declarations/wartosci.h"
#include "platform/vb/error.h"
#include <QFile>
#include <initializer_list>
#include <cmath>
#include <iterator>
#include <span>

namespace lidrano::declarations {

namespace {

QString record(const QString &kind, const QString &label, int number, int x, int y)
{
    return QStringLiteral("%1,%2,%3,%4,%5,").arg(kind, label).arg(number).arg(x).arg(y);
}

// Where the values stand on the VAT-7 form the program draws (its page images, vat7obrazy.h):
// the left edge of each value and its top, in millimetres. Amounts start inside their boxes,
// which end at 130 and 180 mm; characters written one to a box start at the first box.
struct VatPlace {
    const char *kind;   // "2": printed by no values-only print
    const char *label;
    int x, y;
};

constexpr int A1 = 102, A2 = 152;   // the left edges inside the two amount columns

const VatPlace kVatPlaces[MaxVatRecords] = {
    {"1", "NIP", 13, 9}, {"2", "Numer dokumentu", 120, 9}, {"2", "Status", 160, 9},
    {"1", "Miesiąc lub kwartał", 65, 25}, {"1", "Rok", 85, 25}, {"1", "Urząd skarbowy", 20, 49},
    {"2", "Cel złożenia", 20, 61}, {"1", "Rodzaj podatnika", 20, 85},
    {"1", "Nazwa i REGON albo nazwisko imię i data urodzenia", 30, 104}, {"1", "Pole 10", 70, 104},
    {"1", "Pole 11", 30, 112}, {"1", "Pole 12", 70, 112}, {"1", "Pole 13", 160, 112}, {"1", "Pole 14", 180, 112},
    {"1", "Pole 15", 30, 120}, {"1", "Pole 16", 97, 120}, {"1", "Pole 17", 125, 120}, {"1", "Pole 18", 145, 104},
    {"1", "Pole 19", A1, 144}, {"1", "Pole 20", A1, 152}, {"1", "Pole 21", A1, 160}, {"1", "Pole 22", A1, 168},
    {"2", "Pole 23", A1, 176}, {"1", "Pole 24", 78, 176}, {"1", "Pole 25", A1, 176}, {"1", "Pole 26", A2, 176},
    {"1", "Pole 27", 78, 184}, {"1", "Pole 28", A1, 184}, {"1", "Pole 29", A2, 184},
    {"1", "Pole 30", A1, 192}, {"1", "Pole 31", A2, 192}, {"1", "Pole 32", A1, 200}, {"1", "Pole 33", A2, 200},
    {"1", "Pole 34", A1, 207}, {"1", "Pole 35", A2, 207}, {"1", "Pole 36", A2, 215},
    {"1", "Pole 37", A1, 223}, {"1", "Pole 38", A2, 223}, {"1", "Pole 39", A2, 245}, {"1", "Pole 40", A2, 253},
    // sheet 2
    {"1", "Pole 41", A1, 16}, {"1", "Pole 42", A2, 16}, {"1", "Pole 43", A1, 24}, {"1", "Pole 44", A2, 24},
    {"1", "Pole 45", A1, 32}, {"1", "Pole 46", A2, 32}, {"1", "Pole 47", A1, 40}, {"1", "Pole 48", A2, 40},
    {"1", "Pole 49", A1, 56}, {"1", "Pole 50", A2, 56}, {"1", "Pole 51", A1, 64}, {"1", "Pole 52", A2, 64},
    {"1", "Pole 53", A1, 72}, {"1", "Pole 54", A2, 72}, {"1", "Pole 55", A1, 80}, {"1", "Pole 56", A2, 80},
    {"1", "Pole 57", A2, 96}, {"1", "Pole 58", A2, 104}, {"1", "Pole 59", A2, 112}, {"1", "Pole 60", A2, 126},
    {"1", "Pole 61", A2, 134}, {"1", "Pole 62", A2, 142}, {"1", "Pole 63", A2, 150}, {"1", "Pole 64", A2, 158},
    {"1", "Pole 65", A2, 166}, {"1", "Pole 66", A2, 174}, {"1", "Pole 67", A2, 182}, {"1", "Pole 68", A2, 190},
    {"1", "Pole 69", 14, 224}, {"1", "Imię", 48, 224}, {"1", "Nazwisko", 90, 224},
    {"1", "Adres e-mail", 14, 236}, {"1", "Telefon", 90, 236}, {"1", "Data wypełnienia", 140, 236},
    {"2", "Pole 75", 14, 248}, {"2", "Pole 76", 48, 248}, {"2", "Pole 77", 90, 248},
};

constexpr int LastOfSheet1 = 40;

// Where a form's field stands: its left edge and its top in millimetres from the corner of the
// printable area; an amount, written leftwards from its box's right edge on the form, starts
// 25 mm before that edge.
struct FieldPlace {
    int field, x, y;
};

// The records of the places, sheet by sheet, a "***" between the sheets.
QStringList placesTemplate(std::initializer_list<std::span<const FieldPlace>> sheets)
{
    QStringList lines;
    for (const std::span<const FieldPlace> &sheet : sheets) {
        if (!lines.isEmpty())
            lines << QStringLiteral("***");
        for (const FieldPlace &p : sheet)
            lines << record(QStringLiteral("1"), QStringLiteral("Pole %1").arg(p.field), p.field, p.x, p.y);
    }
    return lines;
}

// The PIT-5L's values on the PIT-5L form the program draws (its pages 1 to 3).
const FieldPlace kPit5LSheet1[] = {
    {1, 52, 11}, {4, 77, 31}, {5, 161, 82}, {6, 161, 105}, {7, 111, 113}, {8, 161, 113}, {9, 19, 128}, {10, 94, 128},
    {11, 161, 128}, {12, 33, 136}, {13, 112, 136}, {14, 130, 136}, {15, 161, 136}, {16, 50, 144}, {17, 77, 144},
    {18, 161, 144}, {19, 84, 173}, {20, 112, 173}, {21, 140, 173}, {22, 168, 173}, {23, 168, 189}, {24, 168, 197}};
const FieldPlace kPit5LSheet2[] = {
    {25, 168, 14}, {26, 168, 38}, {27, 168, 53}, {28, 168, 76}, {29, 168, 92}, {30, 168, 107}, {31, 168, 115},
    {32, 168, 123}, {33, 168, 131}, {34, 14, 153}, {35, 100, 153}, {36, 168, 162}, {37, 168, 169}, {38, 168, 177},
    {39, 168, 193}, {40, 168, 201}, {41, 168, 208}, {42, 168, 216}};
const FieldPlace kPit5LSheet3[] = {
    {43, 68, 14}, {44, 168, 14}, {45, 68, 22}, {46, 168, 22}, {47, 13, 30}, {48, 49, 30}, {49, 84, 30},
    {50, 119, 30}, {51, 168, 30}, {52, 68, 38}, {53, 168, 38}, {54, 68, 45}, {55, 168, 45}, {56, 13, 53},
    {57, 49, 53}, {58, 84, 53}, {59, 119, 53}, {60, 168, 53}, {61, 68, 61}, {62, 168, 61}, {63, 68, 69},
    {64, 168, 69}, {65, 13, 76}, {66, 49, 76}, {67, 84, 76}, {68, 119, 76}, {69, 168, 76}, {70, 68, 84},
    {71, 168, 84}, {72, 68, 92}, {73, 168, 92}, {74, 13, 100}, {75, 49, 100}, {76, 84, 100}, {77, 119, 100},
    {78, 168, 100}, {79, 31, 115}, {80, 84, 115}, {81, 168, 115}};

// The VAT-UE's values on the VAT-UE form the program draws (its two sheets).
const FieldPlace kVatUeSheet1[] = {
    {1, 53, 7},    {4, 41, 19},   {5, 76, 19},   {6, 18, 42},   {9, 22, 81},   {10, 18, 97},  {11, 94, 97},
    {12, 161, 97}, {13, 32, 104}, {14, 112, 104}, {15, 129, 104}, {16, 161, 104}, {17, 50, 112}, {18, 76, 112},
    {19, 161, 112}, {20, 111, 142}, {21, 111, 150}, {22, 111, 157}, {23, 111, 165}, {24, 111, 173}, {25, 161, 173},
    {26, 111, 181}, {27, 161, 181}, {28, 111, 188}, {29, 161, 188}, {30, 111, 196}, {31, 111, 204}, {32, 111, 212},
    {33, 161, 212}, {34, 111, 219}, {35, 161, 219}, {36, 111, 227}, {37, 161, 227}, {38, 161, 235}, {39, 161, 243},
    {40, 111, 250}, {41, 161, 250},
};
const FieldPlace kVatUeSheet2[] = {
    {42, 161, 18}, {43, 161, 25}, {44, 111, 41}, {45, 161, 41},  {46, 111, 49},  {47, 161, 49},  {48, 161, 64},
    {49, 161, 72}, {50, 161, 80}, {51, 161, 95}, {52, 161, 103}, {53, 161, 111}, {54, 161, 119}, {55, 161, 126},
    {56, 161, 134}, {57, 111, 142}, {58, 161, 142}, {59, 161, 150}, {66, 31, 198}, {67, 73, 198}, {69, 31, 205},
    {70, 73, 205},
};

} // namespace

QStringList DefaultVatUeTemplate() { return placesTemplate({kVatUeSheet1, kVatUeSheet2}); }

QStringList DefaultVat7Template()
{
    QStringList lines;
    for (int n = 1; n <= MaxVatRecords; ++n) {
        const VatPlace &p = kVatPlaces[n - 1];
        lines << record(QString::fromLatin1(p.kind), QString::fromUtf8(p.label), n, p.x, p.y);
        if (n == LastOfSheet1)
            lines << QStringLiteral("***");
    }
    return lines;
}

QStringList DefaultPit5Template()
{
    // The PIT-5's four pages hold the fields 1-33, 34-50, 51-99 and 100-149. The places are a
    // plain grid of two columns a sheet, to be fitted to the form with the calibration grid.
    const int lastOfSheet[] = {33, 50, 99, 149};
    QStringList lines;
    int first = 1;
    for (int sheet = 0; sheet < 4; ++sheet) {
        if (sheet > 0)
            lines << QStringLiteral("***");
        for (int n = first; n <= lastOfSheet[sheet]; ++n) {
            const int i = n - first;
            lines << record(QStringLiteral("1"), QStringLiteral("Pole %1").arg(n), n, 20 + 95 * (i / 35), 15 + 7 * (i % 35));
        }
        first = lastOfSheet[sheet] + 1;
    }
    return lines;
}

QStringList DefaultPit5LTemplate() { return placesTemplate({kPit5LSheet1, kPit5LSheet2, kPit5LSheet3}); }

QString TemplatePath(const QString &name) { return FindFileCaseBlind(KatalogProgramu(), name); }

void EnsureTemplates()
{
    if (!QFile::exists(TemplatePath(QStringLiteral("vat7.txt"))))
        WriteAnsiLines(PlikProgramu(QStringLiteral("vat7.txt")), DefaultVat7Template());
    if (!QFile::exists(TemplatePath(QStringLiteral("pit5.txt"))))
        WriteAnsiLines(PlikProgramu(QStringLiteral("pit5.txt")), DefaultPit5Template());
    if (!QFile::exists(TemplatePath(QStringLiteral("pit5l.txt"))))
        WriteAnsiLines(PlikProgramu(QStringLiteral("pit5l.txt")), DefaultPit5LTemplate());
    if (!QFile::exists(TemplatePath(QStringLiteral("vatue.txt"))))
        WriteAnsiLines(PlikProgramu(QStringLiteral("vatue.txt")), DefaultVatUeTemplate());
}

namespace {

[[noreturn]] void badLine(const QString &name, int line, const QString &what, int number)
{
    vb::raise(number, QStringLiteral("Wiersz %1 wzoru '%2': %3").arg(line).arg(name, what));
}

// A whole number as the template writes it: a fraction rounded to the nearest, halves to even.
std::int16_t wholeNumber(const QString &name, int line, const QString &field)
{
    bool ok = false;
    const double v = field.trimmed().toDouble(&ok);
    if (!ok)
        badLine(name, line, QStringLiteral("„%1” nie jest liczbą całkowitą.").arg(field.trimmed()), vb::err::TypeMismatch);
    const double r = std::nearbyint(v);
    if (r < -32768 || r > 32767)
        badLine(name, line, QStringLiteral("liczba %1 jest poza zakresem.").arg(field.trimmed()), vb::err::Overflow);
    return static_cast<std::int16_t>(r);
}

} // namespace

void Init(const QString &name)
{
    EnsureTemplates();
    const QStringList lines = ReadAnsiLines(TemplatePath(name));
    BooksSession &s = Books();
    const bool vat = name == QLatin1String("vat7.txt"), pit = name == QLatin1String("pit5.txt");
    int n = 1;
    for (int i = 0; i < lines.size(); ++i) {
        const QString &line = lines[i];
        if (line == QLatin1String("***"))
            continue;
        const QStringList fields = line.split(u',');
        if (fields.size() < 6)
            badLine(name, i + 1, QStringLiteral("wiersz nie ma pięciu pól zakończonych przecinkiem."), 62);
        if (n > MaxLayoutRecords || (vat && n > MaxVatRecords))
            badLine(name, i + 1, QStringLiteral("wzór ma więcej pozycji niż deklaracja (%1).").arg(vat ? MaxVatRecords : MaxLayoutRecords),
                    vb::err::SubscriptOutOfRange);
        lidrano::DeclLayoutRecord r = s.DeclLayout[static_cast<size_t>(n)];
        r.kind = fields[0].isEmpty() ? QStringLiteral(" ") : fields[0].left(1);
        r.label = fields[1].left(55).leftJustified(55, u' ');
        r.number = wholeNumber(name, i + 1, fields[2]);
        r.x = wholeNumber(name, i + 1, fields[3]);
        r.y = wholeNumber(name, i + 1, fields[4]);
        if (vat)
            r.value = VatDeclText(n);
        else if (pit)
            r.value.clear();
        s.DeclLayout[static_cast<size_t>(n)] = r;
        ++n;
    }
}

} // namespace lidrano::declarations
