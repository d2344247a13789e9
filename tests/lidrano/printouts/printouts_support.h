#pragma once
// Shared by the tests of the ledger and register print-outs: the company database of the
// company windows' tests (made once, copied for each test, open for 2023), the print bodies
// registered, a simulated printer with the Liberation faces, rows added with plain INSERTs, and
// lookups in the recorded pages (texts with their right edges, lines).
#include "common/print/dispatch.h"
#include "common/companydata.h"
#include "common/print/entry.h"
#include "common/print/frmdrukpreview.h"
#include "common/print/progress.h"
#include "common/print/session.h"
#include "common/session.h"
#include "lidrano/books/bookssession.h"
#include "lidrano/printouts/cells.h"
#include "lidrano/printouts/rejestracja.h"
#include "lidrano/printouts/wydruki.h"
#include "support/company.h"
#include "support/recordedpages.h"
#include "platform/printer/printer.h"
#include "platform/printer/fonts.h"
#include <QFontMetricsF>
#include <QStringList>
#include <algorithm>
#include "platform/printer/fonts.h"

namespace printoutstest {

using forms::DialogScript;
using lidrano::printouts::Mm;

constexpr double OriginX = 400, OriginY = 200;   // the bodies' origin; the tests set no extra margins

inline printer::DeviceInfo Biuro()
{
    printer::DeviceInfo d;
    d.DeviceName = QStringLiteral("Biuro");
    d.kind = printer::DeviceInfo::Simulated;
    return d;
}

inline vb::Currency Zl(double amount) { return vb::Currency::fromDouble(amount); }
// A position in whole twips as the primitives round it (halves to even).
inline double Tw(double twips) { return std::nearbyint(twips); }
// Where a text right-aligned in a cell ends: the cell's gap left of the column's line at x.
inline double InCell(double x) { return x - lidrano::printouts::CellGap; }

// The width and the height of a recorded text in its font, twips.
inline double Width(const printer::TextOp &t) { return testsupport::RecordedWidth(t); }
inline double Height(const printer::TextOp &t) { return testsupport::RecordedHeight(t); }
// Positions relative to the bodies' origin.
inline double Left(const printer::TextOp &t) { return t.x - OriginX; }
inline double Right(const printer::TextOp &t) { return t.x + Width(t) - OriginX; }
inline double Top(const printer::TextOp &t) { return t.y - OriginY; }

inline std::vector<printer::TextOp> All(const printer::RecordedPage &page, const QString &text)
{
    return testsupport::TextsReading(page, text);
}
inline int Count(const printer::RecordedPage &page, const QString &text) { return static_cast<int>(All(page, text).size()); }

// The only text of the page that reads so; a test failure when there is none or more.
inline printer::TextOp One(const printer::RecordedPage &page, const QString &text)
{
    const std::vector<printer::TextOp> found = All(page, text);
    EXPECT_EQ(found.size(), 1u) << text.toStdString();
    return found.empty() ? printer::TextOp{} : found.front();
}

// The ascent of a recorded text's font at a size.
inline double Ascent(const printer::TextOp &t, double size)
{
    printer::FontSpec f = t.font;
    f.size = size;
    return QFontMetricsF(printer::PrintFont(f)).ascent();
}
// Whether the text stands on the line whose top is `top` (relative to the origin) in a print-out
// of `size`-point lines: at that top, or, set smaller to fit its cell, on that line's baseline.
inline bool OnLine(const printer::TextOp &t, double top, double size = 8)
{
    if (t.font.size >= size)
        return std::abs(Top(t) - top) < 0.5;
    return std::abs(Top(t) + Ascent(t, t.font.size) - (top + Ascent(t, size))) < 0.5;
}

// The texts of the page on the line at a given top (relative to the origin), left to right.
inline QStringList TextsAt(const printer::RecordedPage &page, double top, double size = 8)
{
    std::vector<printer::TextOp> row;
    for (const printer::TextOp &t : page.Texts())
        if (OnLine(t, top, size) && !t.text.isEmpty())
            row.push_back(t);
    std::sort(row.begin(), row.end(), [](const auto &a, const auto &b) { return a.x < b.x; });
    QStringList texts;
    for (const printer::TextOp &t : row)
        texts << t.text;
    return texts;
}

// The amount is printed once on the page, with its right edge at x (twips from the origin, as
// the print-out rounds it) and its top at y.
inline void ExpectAmountAt(const printer::RecordedPage &page, const QString &amount, double x, double y)
{
    const std::vector<printer::TextOp> found = All(page, amount);
    ASSERT_EQ(found.size(), 1u) << amount.toStdString() << " at " << x << ", " << y;
    EXPECT_NEAR(Right(found[0]), Tw(x), 0.01) << amount.toStdString();
    EXPECT_NEAR(Top(found[0]), Tw(y), 0.01) << amount.toStdString();
}

// The text stands once on the line whose top is y (twips from the origin), its right edge at x:
// for amounts that stand on other lines of the page too.
inline void ExpectAmountOnLine(const printer::RecordedPage &page, const QString &amount, double x, double y)
{
    std::vector<printer::TextOp> found;
    for (const printer::TextOp &t : All(page, amount))
        if (std::abs(Top(t) - Tw(y)) < 0.01)
            found.push_back(t);
    ASSERT_EQ(found.size(), 1u) << amount.toStdString() << " at " << y;
    EXPECT_NEAR(Right(found[0]), Tw(x), 0.01) << amount.toStdString();
}

// No text of the page reaches outside the printable area of the paper.
inline void ExpectInsidePage(const printer::RecordedPage &page, const QString &what = QString())
{
    const double printableWidth = page.width - 2 * page.left, printableHeight = page.height - 2 * page.top;
    for (const printer::TextOp &t : page.Texts()) {
        if (t.text.isEmpty())
            continue;
        EXPECT_GE(t.x, 0) << what.toStdString() << ": " << t.text.toStdString();
        EXPECT_LE(t.x + Width(t), printableWidth) << what.toStdString() << ": " << t.text.toStdString();
        EXPECT_GE(t.y, 0) << what.toStdString() << ": " << t.text.toStdString();
        EXPECT_LE(t.y + Height(t), printableHeight + 0.01) << what.toStdString() << ": " << t.text.toStdString();
    }
}

// Lines of the page as they were drawn, relative to the origin.
struct Line {
    double x1, y1, x2, y2;
    int style;
};
inline std::vector<Line> Lines(const printer::RecordedPage &page)
{
    std::vector<Line> lines;
    for (const printer::LineOp &l : page.Lines())
        lines.push_back({l.x1 - OriginX, l.y1 - OriginY, l.x2 - OriginX, l.y2 - OriginY, l.style});
    return lines;
}
inline bool HasLine(const printer::RecordedPage &page, double x1, double y1, double x2, double y2)
{
    return testsupport::HasLineFromTo(page, x1, y1, x2, y2, OriginX, OriginY);
}

class Printouts : public companytest::Company {
protected:
    void SetUp() override
    {
        Company::SetUp();
        forms::DialogScript::setFailureHandler([](const QString &m) { ADD_FAILURE() << m.toStdString(); });
        common::print::ResetSession();
        common::print::ResetPrintBodies();
        common::print::SetProgressHandler({});
        printer::SimulatePrinters({Biuro()});
        common::print::Session().FontDruk = QStringLiteral("Arial CE");
        common::print::Session().FontPodglad = QStringLiteral("Arial CE");
        lidrano::printouts::RegisterKsiegaPrintouts();
        lidrano::printouts::ResetStanWydrukow();
        lidrano::printouts::SetKsiegaObroty({});
        lidrano::printouts::SetEwidencjaObroty({});
        lidrano::Books().VatRates = {QString(), QStringLiteral("22"), QStringLiteral("7"), QStringLiteral("3"), QStringLiteral("0")};
        Exec(QStringLiteral("UPDATE FIRMA SET NAZWA=?, ULICA=?, NR_DOMU=?, KOD=?, MIASTO=?, NIP=?"),
             {QStringLiteral("Biuro Rachunkowe Lipa"), QStringLiteral("Polna"), QStringLiteral("7"), QStringLiteral("00-950"),
              QStringLiteral("Warszawa"), QStringLiteral("525-000-00-01")});
        common::LoadCompanyData();
    }
    void TearDown() override
    {
        if (common::print::frmDrukPreview::IsLoadedNow())
            common::print::frmDrukPreview::Instance().Unload();
        common::print::ResetPrintBodies();
        printer::SimulatePrinters({});
        lidrano::printouts::SetKsiegaObroty({});
        lidrano::printouts::SetEwidencjaObroty({});
        forms::DialogScript::setFailureHandler({});
        Company::TearDown();
    }

    // Prints the key on the printer (one copy, no copies dialog): the pages of the job, or none.
    std::vector<printer::RecordedPage> Paper(const QString &key, const vb::Variant &param)
    {
        printer::CurrentPrinter().ClearJobs();
        EXPECT_TRUE(common::print::DrukujWydrukBezDialogu(key, param, common::print::CelDrukarka, QStringLiteral("1")));
        EXPECT_EQ(printer::CurrentPrinter().OpenDocument(), nullptr) << "every print path ends its job";
        const std::vector<printer::Document> &jobs = printer::CurrentPrinter().Jobs();
        return jobs.empty() ? std::vector<printer::RecordedPage>() : jobs.back().pages;
    }

    // ---- Rows
    struct Ksiega {
        int lp = 1, month = 3, day = 10, grupa = -1, rok = 2023;
        QString nr = QStringLiteral("FV 1/2023"), nazwa = QStringLiteral("Kontrahent"), ulica = QStringLiteral("Długa 1"),
                miasto = QStringLiteral("Łódź"), opis = QStringLiteral("Sprzedaż towarów"), uwagi, opisKol16;
        // Columns 7 to 16 (by the slot of the layout before 2007) and the research value.
        std::array<vb::Currency, 17> kol{};
        vb::Currency kol16Nowa;
    };
    // Into the year table; the research-and-development columns only where the table has them.
    void AddKsiega(const Ksiega &k, const QString &table = QStringLiteral("KSIEGA23"))
    {
        lidrano::KsiegaRow r = testsupport::LedgerRow(k.lp, vb::DateSerial(k.rok, k.month, k.day), k.nr);
        r.kontrahentNazwa = k.nazwa;
        r.kontrahentUlica = k.ulica;
        r.kontrahentMiasto = k.miasto;
        r.opis = k.opis;
        vb::Currency *kol[] = {&r.sprzedazTowarow, &r.sprzedazPozostale, &r.sprzedazRazem, &r.zakupTowarow, &r.kosztyUboczne,
                               &r.reprezentacja, &r.wynagrodzenia, &r.pozostaleWydatki, &r.kosztyRazem, &r.kol16};
        for (int slot = 7; slot <= 16; ++slot)
            *kol[slot - 7] = k.kol[static_cast<size_t>(slot)];
        r.uwagi = k.uwagi;
        r.grupa = std::int16_t(k.grupa);
        if (common::CompanyDb.TableDefs()[table].Fields().Contains(QStringLiteral("NOWA_KOL16"))) {
            r.nowaKol16Opis = k.opisKol16;
            r.nowaKol16 = k.kol16Nowa;
        }
        testsupport::Books(common::CompanyDb, 2000 + table.right(2).toInt()).Add(r);
    }
    // A row of the working year holding slot,slot in each slot 7 to 16 (7,07 .. 16,16), 17,17
    // as its research value, its description "B+R" and the remarks given, in the year's table.
    void AddSlotRow(const QString &uwagi)
    {
        Ksiega k;
        k.rok = common::Session().TaxYear;
        k.uwagi = uwagi;
        k.opisKol16 = QStringLiteral("B+R");
        for (int slot = 7; slot <= 16; ++slot)
            k.kol[static_cast<size_t>(slot)] = vb::Currency::fromRaw(slot * 10000LL + slot * 100LL);
        k.kol16Nowa = Zl(17.17);
        AddKsiega(k, YearTable());
    }
    static QString SlotAmount(int slot) { return QStringLiteral("%1,%2").arg(slot).arg(slot, 2, 10, QLatin1Char('0')); }
    static QString YearTable(const QString &base = QStringLiteral("KSIEGA"))
    {
        return base + QStringLiteral("%1").arg(common::Session().TaxYear % 100, 2, 10, QLatin1Char('0'));
    }
    // The working year set; the base's table of that year.
    static QString WorkingYear(int year, const QString &base)
    {
        common::Session().TaxYear = static_cast<std::int16_t>(year);
        return YearTable(base);
    }
    void AddRemanent(int year, int month, int day, double value)
    {
        Exec(QStringLiteral("INSERT INTO REMANENTY (DATA, WARTOSC) VALUES (?, ?)"), {vb::DateSerial(year, month, day), Zl(value)});
    }
    // A row of the table: the defaults with the given columns over them (or added to them). A
    // row holding a Null (older files have them; the writer stores none) goes in as InsertAsOlder.
    using Pola = std::vector<std::pair<QString, vb::Variant>>;
    static Pola Merged(Pola all, const Pola &pola)
    {
        for (const auto &[name, value] : pola) {
            auto it = std::find_if(all.begin(), all.end(), [&](const auto &p) { return p.first == name; });
            if (it != all.end())
                it->second = value;
            else
                all.emplace_back(name, value);
        }
        return all;
    }
    void Insert(const QString &table, const Pola &defaults, const Pola &pola)
    {
        const Pola all = Merged(defaults, pola);
        if (std::any_of(all.begin(), all.end(), [](const auto &p) { return p.second.isNull(); }))
            InsertAsOlder(table, all, {});
        else
            testsupport::AddColumns(common::CompanyDb, table, all);
    }
    // The same as a row of an older file, with its own statement: the columns not given stay Null
    // where the writer would store 0, for the reads that tell the two apart.
    void InsertAsOlder(const QString &table, const Pola &defaults, const Pola &pola)
    {
        const Pola all = Merged(defaults, pola);
        QStringList names, marks;
        dao::Params values;
        for (const auto &[name, value] : all) {
            names << name;
            marks << QStringLiteral("?");
            values.push_back(value);
        }
        Exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, names.join(u','), marks.join(u',')), values);
    }
    // A year table of another year with the columns of 2023's.
    void CopyTable(const QString &from, const QString &to)
    {
        Exec(QStringLiteral("SELECT * INTO ") + to + QStringLiteral(" FROM ") + from + QStringLiteral(" WHERE ID=0"));
    }
};

} // namespace printoutstest
