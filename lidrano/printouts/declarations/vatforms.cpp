#include "lidrano/printouts/declarations/vatforms.h"
#include "common/formhelpers.h"
#include "common/print/dispatch.h"
#include "common/print/printout.h"
#include "lidrano/declarations/plikitekstowe.h"
#include "lidrano/declarations/vat7obrazy.h"
#include "lidrano/declarations/wzory.h"
#include "lidrano/printouts/declarations/pitoverlay.h"
#include <cmath>
#include "lidrano/shell/names.h"
#include "platform/vb/vbfunc.h"

namespace lidrano::printouts {

using common::print::Printout;

namespace {

// A number as the form reads one of its texts; nothing when the text is no number.
std::optional<double> number(const QString &text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

class VatForm : public DeclForm {
public:
    VatForm(const VatDeclarationPrint &d, const std::array<QString, 78> &values) : d_(d), values_(values) {}

    QString Value(int element) const override
    {
        return element >= 1 && element <= 77 ? values_[static_cast<size_t>(element)] : QString();
    }

    bool Holds(int condition) const override
    {
        switch (condition) {
        case YearFrom2009: {
            // A year that is no number draws the later edition, which has every field.
            const std::optional<double> year = number(d_.Value(5));
            return !year || *year >= 2009;
        }
        case Quarterly: return d_.quarterly;
        case FirstFiling: return !d_.correction;
        case NaturalPerson: {
            const std::optional<double> kind = number(d_.Value(8));
            return !kind || *kind == 1;
        }
        case Attachment: return d_.attachment;
        case Never: return false;
        default:
            if (condition >= Mark63 && condition <= Mark69)
                return d_.marks[static_cast<size_t>(condition - Mark63)];
            return false;
        }
    }

private:
    const VatDeclarationPrint &d_;
    const std::array<QString, 78> &values_;
};

void drawForm(Printout &p, std::span<const DeclOp> sheet1, std::span<const DeclOp> sheet2, const DeclForm &form)
{
    DrawDeclSheet(p, sheet1, form);
    p.NewPage(QStringLiteral("msg"));
    DeclPageStart(p);
    DrawDeclSheet(p, sheet2, form);
}

// The values alone at the places of the template, each record printing the field it names. The
// template is read as the declarations window has just loaded it: one gone since is an error,
// never the program's own written anew and printed at places the user did not fit.
void valuesAlone(Printout &p, const QString &templateName, const std::function<QString(int)> &value)
{
    const PitLayout layout =
        ParsePitLayout(declarations::ReadAnsiLines(declarations::TemplatePath(templateName)), templateName);
    DrukujWartosciNaFormularzu(p, layout, value);
}

// The sum of two amount texts as the declaration writes an amount; one empty text gives the
// other as it stands.
QString sum(const QString &a, const QString &b)
{
    if (a.trimmed().isEmpty())
        return b;
    if (b.trimmed().isEmpty())
        return a;
    QString ta = a, tb = b;
    return vb::CStr(vb::Variant(common::ParseAmount(ta) + common::ParseAmount(tb)));
}

} // namespace

QStringList VatUeTemplateOfForm()
{
    // The full form stands 250 twips right of the printable corner (DeclPageStart).
    constexpr double FormLeft = 250, AmountWidth = 25 * 56.7;
    QStringList lines;
    const std::span<const DeclOp> sheets[] = {VatUeSheet1(), VatUeSheet2()};
    for (size_t sheet = 0; sheet < std::size(sheets); ++sheet) {
        if (sheet > 0)
            lines << QStringLiteral("***");
        for (const DeclValuePlace &v : DeclValuePlaces(sheets[sheet])) {
            const double left = FormLeft + v.x - (v.align == 1 ? AmountWidth : 0);
            lines << QStringLiteral("1,Pole %1,%1,%2,%3,")
                         .arg(v.element)
                         .arg(std::lround(left / 56.7))
                         .arg(std::lround(v.y / 56.7));
        }
    }
    return lines;
}

std::array<QString, 78> VatUeValues(const VatDeclarationPrint &d)
{
    std::array<QString, 78> ue;
    const auto v = [&d](int element) { return d.Value(element); };
    const auto set = [&ue](int field, const QString &text) { ue[static_cast<size_t>(field)] = text; };
    for (int k = 1; k <= 9; ++k)
        set(k, v(k));
    for (int i = 0; i < 10; ++i)
        set(10 + i, d.address[static_cast<size_t>(i)]);
    // Section C: the VAT-7 (20) field of the same meaning.
    const std::pair<int, int> same[] = {{20, 10}, {21, 11}, {22, 13}, {23, 14}, {24, 15}, {25, 16}, {26, 17}, {27, 18},
                                        {28, 19}, {29, 20}, {30, 21}, {31, 22}, {32, 23}, {33, 24}, {38, 36}, {39, 38},
                                        {40, 40}, {41, 41},
                                        // D and E
                                        {42, 42}, {44, 43}, {45, 44}, {46, 45}, {47, 46}, {48, 47}, {49, 48}, {50, 51},
                                        {51, 52}, {52, 53}, {53, 54}, {54, 55}, {55, 56}, {56, 57}, {57, 60}, {58, 61},
                                        {59, 62},
                                        // H: first name, surname, telephone, date
                                        {66, 70}, {67, 71}, {69, 73}, {70, 74}};
    for (const auto &[field, element] : same)
        set(field, v(element));
    set(34, sum(v(27), v(29)));
    set(35, sum(v(28), v(30)));
    set(36, sum(v(32), v(34)));
    set(37, sum(v(33), v(35)));
    return ue;
}

void DrukujVat7(Printout &p, const VatDeclarationPrint &d)
{
    DeclPageStart(p);
    if (d.full)
        drawForm(p, Vat7Sheet1(), Vat7Sheet2(), VatForm(d, d.values));
    else
        valuesAlone(p, QStringLiteral("vat7.txt"), [&d](int field) {
            // Field 23 has no place on the form.
            return field == 23 ? QString() : d.Value(field);
        });
    p.EndPrint();
}

void DrukujVat7Jpk(Printout &p, const VatDeclarationPrint &d)
{
    DeclPageStart(p);
    drawForm(p, Vat7Sheet1(), Vat7Sheet2(), VatForm(d, d.values));
    p.EndPrint();
}

void DrukujVatUE(Printout &p, const VatDeclarationPrint &d)
{
    DeclPageStart(p);
    const std::array<QString, 78> ue = VatUeValues(d);
    if (d.full)
        drawForm(p, VatUeSheet1(), VatUeSheet2(), VatForm(d, ue));
    else
        valuesAlone(p, QStringLiteral("vatue.txt"), [&ue](int field) {
            return field >= 1 && field <= 77 ? ue[static_cast<size_t>(field)] : QString();
        });
    p.EndPrint();
}

void RegisterVatDeclarationPrints()
{
    // Each key prints the declaration handed to it with the print; the key alone, an empty form.
    const std::pair<QString, declarations::VatDeclarationBody> bodies[] = {
        {printkey::vat7_2003, DrukujVat7}, {printkey::vat7_2021, DrukujVat7Jpk}, {printkey::Vat_UE_2003, DrukujVatUE}};
    for (const auto &[key, body] : bodies) {
        declarations::RegisterVatDeclarationBody(key, body);
        common::print::RegisterPrintBody(key, [body](Printout &p) { body(p, VatDeclarationPrint{}); });
    }
}

} // namespace lidrano::printouts
