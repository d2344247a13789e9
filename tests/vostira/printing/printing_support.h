/*
 * Gives the print tests a fixture that replaces the company's row with a known one and turns a
 * Document into a stored transfer. A test fills a Document, passes it to store() for an id, prints
 * by that id and reads the recorded pages back from the session's preview. The margins, print
 * flags, amount switch and fallback dispatcher live outside the fixture, so SetUp() puts them into
 * a known state before each test. The page checks take a recorded page as their argument, so they
 * serve printer jobs as well as the preview.
 */
#pragma once
// Shared by the tests of vostira's form print-outs: an open company with its row and print
// settings, transfer documents stored as rows, a print run into the preview, and lookups of the
// recorded pages by text and place.
#include "../shell/shell_support.h"
#include "common/print/session.h"
#include "support/recordedpages.h"
#include "vostira/printing/dispatch.h"
#include "vostira/printing/helpers.h"
#include "vostira/transfers/frmprzelew.h"
#include "platform/printer/colors.h"
#include <QRectF>

namespace printingtest {

using common::print::Session;
using forms::DialogScript;

// A document's columns; a null optional stores NULL.
struct Document {
    // The kind of document. It is stored as it stands, and the tests change it to reach the other
    // forms.
    int rodzaj = 1;
    std::optional<QString> nazwa = QStringLiteral("Odbiorca Sp. z o.o.");
    std::optional<QString> ulica = QStringLiteral("Długa 5");
    std::optional<QString> kod = QStringLiteral("00-950");
    std::optional<QString> miasto = QStringLiteral("Łódź");
    std::optional<QString> konto = QStringLiteral("12101010100000111122223333");
    std::optional<QString> bankFirmy = QStringLiteral("Bank Firmy");
    std::optional<QString> kontoFirmy = QStringLiteral("99888877776666555544443333");
    std::optional<QString> bank = QStringLiteral("Bank Odbiorcy");
    std::optional<QString> tytul = QStringLiteral("Faktura 12/2024");
    // Kept as text with a decimal point; the forms print it with a comma and two decimals, as
    // 1234,50.
    std::optional<QString> wartosc = QStringLiteral("1234.5");
    std::optional<QString> data = QStringLiteral("2024-03-15");
    std::optional<int> podRok = 25, podTyp = 4;
    std::optional<QString> podNr = QStringLiteral("0102"), podSymbol = QStringLiteral("VAT-7"),
                           podIdent = QStringLiteral("DEKLARACJA");
};

// An optional that holds an empty string is stored as that string, not as NULL, so a test can tell
// the two apart.
inline vb::Variant opt(const std::optional<QString> &v) { return v ? vb::Variant(*v) : vb::Variant(vb::Null); }
inline vb::Variant opt(const std::optional<int> &v) { return v ? vb::Variant(*v) : vb::Variant(vb::Null); }

class Forms : public vostiratest::Vostira {
protected:
    void SetUp() override
    {
        // The base fixture and open() come first, since the statements below already use db().
        Vostira::SetUp();
        open();
        // With zero margins the recorded coordinates can be compared with the forms' own places,
        // without an offset.
        Session().MarginesDruku = {0, 0};
        // Only the row inserted next remains, so a test can update firma without a WHERE clause.
        db().Execute(QStringLiteral("DELETE FROM firma"));
        // The tax number is stored with dashes while the identifier has none, which lets a test
        // see that the printed number lost them.
        db().Execute(QStringLiteral("INSERT INTO firma (nazwa, nazwa1, ulica, nr_domu, nr_lokalu, kod, miasto, firma_nip, "
                                    "typidentpod, identpod) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     0,
                     {vb::Variant(QStringLiteral("Płatnik")), vb::Variant(QString()), vb::Variant(QStringLiteral("Polna")),
                      vb::Variant(QStringLiteral("1")), vb::Variant(QStringLiteral("2")),
                      vb::Variant(QStringLiteral("00-001")), vb::Variant(QStringLiteral("Warszawa")),
                      vb::Variant(QStringLiteral("123-456-32-18")), vb::Variant(4),
                      vb::Variant(QStringLiteral("1234563218"))});
        // Tests switch single flags on for the blank or the grey variant; clearing them here keeps
        // one test's choice out of the next.
        vostira::State().Flags = {};
        vostira::WydrukBezKwoty() = 0;
        vostira::RegisterTransferPrints();
    }
    void TearDown() override
    {
        // The shared print state is put back before the base fixture closes down.
        vostira::WydrukBezKwoty() = 0;
        common::print::SetFallbackDispatcher({});
        Vostira::TearDown();
    }

    // Inserts the document and returns its id. The values are bound by position, so their order
    // must follow the column list; banknr is a literal 1 and takes no value.
    std::int32_t store(const Document &d)
    {
        db().Execute(QStringLiteral("INSERT INTO przelewy (rodzaj, banknr, bank_firmy, konto_firmy, data_dokumentu, "
                                    "klient_nazwa, klient_ulica, klient_kod, klient_miasto, klient_bank, klient_konto, "
                                    "za_dokument_nazwa, wartosc, pod_rok, pod_typokresu, pod_nrokresu, pod_symbol, "
                                    "pod_identyfikacja) VALUES (?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     0,
                     {vb::Variant(d.rodzaj), opt(d.bankFirmy), opt(d.kontoFirmy), opt(d.data), opt(d.nazwa),
                      opt(d.ulica), opt(d.kod), opt(d.miasto), opt(d.bank), opt(d.konto), opt(d.tytul), opt(d.wartosc),
                      opt(d.podRok), opt(d.podTyp), opt(d.podNr), opt(d.podSymbol), opt(d.podIdent)});
        // The new row is taken to be the one with the highest id, so it is read straight after the
        // insert.
        return vb::CLng(value(QStringLiteral("SELECT max(id) FROM przelewy")));
    }

    // Prints the document into the preview without the copies dialog.
    bool print(std::int32_t id, const QString &key = QStringLiteral("dprzelew"))
    {
        // The fourth argument is 1 for the preview; the printer tests pass 0 in its place.
        return vostira::DrukujWydruk(key, vb::Variant(id), 1, 1, true);
    }

    int pages() const { return Session().Podglad.IleKartek(); }
    const printer::RecordedPage &page(int i = 0) const { return Session().Podglad.Page(i).Page(); }
    // A refused print still leaves one page in the preview, so the test is for a page without
    // operations and not for a count of zero.
    bool drewNothing() const { return pages() == 1 && page(0).ops.empty(); }

    // The texts printed exactly at (x, y) of the page.
    static std::vector<printer::TextOp> textsAt(const printer::RecordedPage &p, double x, double y)
    {
        return testsupport::TextsAtPoint(p, x, y);
    }
    static std::vector<printer::TextOp> textsNamed(const printer::RecordedPage &p, const QString &text)
    {
        return testsupport::TextsReading(p, text);
    }
    // Whether each character of the text stands alone in its cell: character i at
    // (x0 + 40 + i * pitch, y), rounded halves to even, and nothing else there.
    static ::testing::AssertionResult inCells(const printer::RecordedPage &p, const QString &text, double x0, double y,
                                              double pitch)
    {
        // Only the cells the text itself covers are looked at, so an empty text succeeds at once
        // and whatever follows the last character goes unchecked.
        for (qsizetype i = 0; i < text.size(); ++i) {
            // With x0 = 470 the first character is expected at 510. The rounding is applied to the
            // whole sum, so fractions of the pitch do not add up from cell to cell.
            const double x = vostira::Twips(x0 + 40 + double(i) * pitch);
            const auto at = textsAt(p, x, y);
            // The count is checked along with the text, so a character printed twice on the same
            // spot fails too.
            if (at.size() != 1 || at[0].text != text.mid(i, 1))
                return ::testing::AssertionFailure()
                       << "character " << i << " '" << text.mid(i, 1).toStdString() << "' at (" << x << ", " << y
                       << "): " << at.size() << " texts" << (at.empty() ? "" : " first '" + at[0].text.toStdString() + "'");
        }
        return ::testing::AssertionSuccess();
    }

    // Every label's patch (a filled 50 x 100 box of the window's colour) stands clear of the
    // first character of its label, the text that starts on the patch's row at or right of it;
    // `patches` counts them.
    static ::testing::AssertionResult labelsClearOfTheirPatches(const printer::RecordedPage &p, int &patches)
    {
        const QColor window = printer::ToQColor(vostira::ColourWindow);
        // Reset on each call, so the caller gets the count of this page alone.
        patches = 0;
        // Held in a local because `label` below points into it.
        const std::vector<printer::TextOp> texts = p.Texts();
        for (const printer::BoxOp &b : p.Boxes()) {
            // A box may be recorded with its corners in either order; normalizing makes the width,
            // height and top comparable.
            const QRectF patch = QRectF(QPointF(b.x1, b.y1), QPointF(b.x2, b.y2)).normalized();
            if (!b.filled || b.color != window || patch.width() != 50 || patch.height() != 100)
                continue;
            ++patches;
            const printer::TextOp *label = nullptr;
            // Of the texts on the patch's row that start between its left edge and 100 beyond its
            // right edge, the leftmost is its label.
            for (const printer::TextOp &t : texts)
                if (t.y == patch.top() && t.x >= patch.left() && t.x <= patch.right() + 100 &&
                    (!label || t.x < label->x))
                    label = &t;
            if (!label)
                return ::testing::AssertionFailure()
                       << "no label by the patch at (" << patch.left() << ", " << patch.top() << ")";
            // Only the first character is measured, in the label's own recorded font, since that
            // is the letter a patch could cover.
            const QRectF first(label->x, label->y, testsupport::MeasureIn(*label).TextWidth(label->text.left(1)),
                               testsupport::RecordedHeight(*label));
            // Rectangles that merely share an edge do not intersect, so a letter may start exactly
            // where the patch ends.
            if (first.intersects(patch))
                return ::testing::AssertionFailure()
                       << "the patch at (" << patch.left() << ", " << patch.top() << ") covers the '"
                       << label->text.left(1).toStdString() << "' of \"" << label->text.toStdString() << "\" at ("
                       << label->x << ", " << label->y << ")";
        }
        // A page without any patch also gets here, which is why the caller should check the count
        // as well.
        return ::testing::AssertionSuccess();
    }
};

} // namespace printingtest
