/*
 * Gives the print-out tests their common ground: the Druk fixture opens a company, registers the
 * print bodies and fills in the company's data, its Add methods seed rows and return their ids,
 * and Paper prints a key and returns the recorded pages. The free functions then search such a
 * page for texts and lines. Positions are recorded in page coordinates, so the lookups take an
 * Origin and give edges as the drawing code counts them.
 */
#pragma once
// Shared by the tests of the cash desk's print-outs: an open company with its print-outs
// registered, rows seeded with plain SQL, the printer's recorded pages, and lookups in them
// (texts with their edges relative to the bodies' origin, lines).
#include "common/companydata.h"
#include "common/print/entry.h"
#include "domelta/printing/druk.h"
#include "domelta/shell/shell_support.h"
#include "platform/printer/canvas.h"
#include "platform/printer/printer.h"
#include "support/recordedpages.h"
#include <QStringList>
#include <cmath>

namespace drukdomeltatest {

using forms::DialogScript;

// Lets the tests write amounts as plain numbers: Zl(20.5) is printed as 20,50.
inline vb::Currency Zl(double amount) { return vb::Currency::fromDouble(amount); }

using testsupport::RecordedWidth;

// The default is the origin of the cash document's body. A body that starts elsewhere needs its
// own, such as {200, 200}, passed to each lookup.
struct Origin {
    double x = 400, y = 200;
};

// A recorded text relative to an origin.
struct Napis {
    // Kept in page coordinates; the methods below take the origin off. A text recorded at x = 9300
    // has Left() = 9300 - 400 = 8900.
    printer::TextOp op;
    Origin o;
    double Left() const { return op.x - o.x; }
    // The width is computed from the recorded text and its font, so compare this edge and the
    // centre with a small tolerance.
    double Right() const { return op.x + RecordedWidth(op) - o.x; }
    double Centre() const { return op.x + RecordedWidth(op) / 2 - o.x; }
    double Top() const { return op.y - o.y; }
};

// Finds whole texts only, not parts of longer ones; an empty result is no failure here.
inline std::vector<Napis> AllTexts(const printer::RecordedPage &page, const QString &text, Origin o = {})
{
    std::vector<Napis> found;
    for (const printer::TextOp &t : testsupport::TextsReading(page, text))
        found.push_back({t, o});
    return found;
}

// The only text of the page that reads so; a failure when there is none or more.
inline Napis OneText(const printer::RecordedPage &page, const QString &text, Origin o = {})
{
    // A wrong count is recorded without stopping the test. With several matches the first is
    // returned, with none an empty text, whose edges mean nothing.
    const std::vector<Napis> found = AllTexts(page, text, o);
    EXPECT_EQ(found.size(), 1u) << text.toStdString();
    return found.empty() ? Napis{{}, o} : found.front();
}

inline bool HasText(const printer::RecordedPage &page, const QString &text) { return !AllTexts(page, text).empty(); }

struct Odcinek {
    double x1, y1, x2, y2;
};
inline std::vector<Odcinek> LinesOf(const printer::RecordedPage &page, Origin o = {})
{
    std::vector<Odcinek> lines;
    for (const printer::LineOp &l : page.Lines())
        lines.push_back({l.x1 - o.x, l.y1 - o.y, l.x2 - o.x, l.y2 - o.y});
    return lines;
}
// The ends are given relative to the origin, like the edges of a Napis.
inline bool HasLine(const printer::RecordedPage &page, double x1, double y1, double x2, double y2, Origin o = {})
{
    return testsupport::HasLineFromTo(page, x1, y1, x2, y2, o.x, o.y);
}

class Druk : public domeltatest::Domelta {
protected:
    void SetUp() override
    {
        // The order matters: the company must be open before its FIRMA row can be changed, and the
        // data is loaded last so that the print-outs see the new values.
        Domelta::SetUp();
        open();
        domelta::RegisterDomeltaPrintouts();
        // An UPDATE without a condition: it relies on the opened company already having its row.
        // NAZWA1 is left empty, so the company block has no second name line.
        db().Execute(QStringLiteral("UPDATE FIRMA SET NAZWA=?, NAZWA1=?, ULICA=?, NR_DOMU=?, NR_LOKALU=?, KOD=?, MIASTO=?, NIP=?"),
                     dao::dbFailOnError,
                     {QStringLiteral("Kasa Sp. z o.o."), QString(), QStringLiteral("Długa"), QStringLiteral("12"),
                      QStringLiteral("5"), QStringLiteral("00-950"), QStringLiteral("Opole"), QStringLiteral("754-000-11-22")});
        common::LoadCompanyData();
    }

    // Prints the key on the printer (one copy, no dialog): the pages of the job, or none.
    std::vector<printer::RecordedPage> Paper(const QString &key, const vb::Variant &param, bool expectOk = true)
    {
        // Cleared first, so that the last job is the one this call printed.
        printer::CurrentPrinter().ClearJobs();
        EXPECT_EQ(expectOk, common::print::DrukujWydrukBezDialogu(key, param, common::print::CelDrukarka, QStringLiteral("1")));
        EXPECT_EQ(printer::CurrentPrinter().OpenDocument(), nullptr) << "every print path ends its job";
        const std::vector<printer::Document> &jobs = printer::CurrentPrinter().Jobs();
        // The pages are copied, so they stay valid when a later call clears the jobs.
        return jobs.empty() ? std::vector<printer::RecordedPage>() : jobs.back().pages;
    }

    // Right only straight after an insert, while the newest row has the highest ID.
    std::int32_t LastId(const QString &table)
    {
        return value(QStringLiteral("SELECT MAX(ID) FROM ") + table).toLong();
    }

    // A complete receipt by default; a test changes just the fields it is about. The kind, the
    // date and the total are Variants so that they can be Null, and the date is fixed so that the
    // printed text is known.
    struct Kp {
        vb::Variant rodzaj = QStringLiteral("KP");
        std::int32_t numer = 1;
        QString numerR = QStringLiteral("1/2024");
        vb::Variant data = vb::DateSerial(2024, 3, 15);
        QString nazwa = QStringLiteral("Jan Nowak"), nazwa1, ulica = QStringLiteral("Polna 3"), kod = QStringLiteral("45-001"),
                miasto = QStringLiteral("Opole"), nip;
        vb::Variant wartosc = vb::Variant(Zl(100));
        std::int32_t kasa = 1;
    };
    // Writes the document's row alone and returns its ID, which AddLine and Paper take. The desk
    // number is narrowed to a byte, so kasa must stay within 0 to 255.
    std::int32_t AddDocument(const Kp &k)
    {
        db().Execute(QStringLiteral("INSERT INTO KPKW (RODZAJ, NUMER, NUMER_R, DATA_DOKUMENTU, KLIENT_NAZWA, KLIENT_NAZWA1, "
                                    "KLIENT_ULICA, KLIENT_KOD, KLIENT_MIASTO, KLIENT_NIP, WARTOSC, NR_KASY) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     dao::dbFailOnError,
                     {k.rodzaj, k.numer, k.numerR, k.data, k.nazwa, k.nazwa1, k.ulica, k.kod, k.miasto, k.nip, k.wartosc,
                      vb::Variant(std::uint8_t(k.kasa))});
        return LastId(QStringLiteral("KPKW"));
    }
    // Leaves the document's WARTOSC as it is: a test that wants the total to agree with the lines
    // has to set it itself.
    void AddLine(std::int32_t doc, const QString &tresc, const vb::Variant &wartosc, const QString &konto = QString())
    {
        db().Execute(QStringLiteral("INSERT INTO KPKW_LISTA (KPKW_ID, TRESC, WARTOSC, KONTO) VALUES (?, ?, ?, ?)"),
                     dao::dbFailOnError, {doc, tresc, wartosc, konto});
    }

    // The counts and turnovers are free values, not derived from any documents, so a report can be
    // seeded on its own.
    struct Rk {
        std::int32_t numer = 3;
        QString numerR = QStringLiteral("1/2024");
        vb::Date od = vb::DateSerial(2024, 3, 1), doDnia = vb::DateSerial(2024, 3, 31);
        std::int32_t kasa = 1;
        int iloscKp = 0, iloscKw = 0;
        vb::Currency obrotyP, obrotyR, stanP, stanO;
    };
    std::int32_t AddReport(const Rk &r)
    {
        // The desk number and both counts are narrowed to 16 bits, so they must not exceed 32767.
        db().Execute(QStringLiteral("INSERT INTO RK (NUMER, NUMER_R, OD_DNIA, DO_DNIA, NR_KASY, ILOSC_KP, ILOSC_KW, OBROTY_P, "
                                    "OBROTY_R, STAN_KASY_P, STAN_KASY_O) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     dao::dbFailOnError,
                     {r.numer, r.numerR, r.od, r.doDnia, vb::Variant(std::int16_t(r.kasa)), vb::Variant(std::int16_t(r.iloscKp)),
                      vb::Variant(std::int16_t(r.iloscKw)), r.obrotyP, r.obrotyR, r.stanP, r.stanO});
        return LastId(QStringLiteral("RK"));
    }
};

} // namespace drukdomeltatest
