#include "vostira/server/drukprzelewu.h"
#include "platform/vb/error.h"
#include "vostira/shell/druk.h"
#include "vostira/shell/state.h"

namespace vostira {

namespace {

const QString Klucz = QStringLiteral("przelewserwera");

// The transfer being printed: the body reads it while the entry runs.
const WystawianyPrzelew *&biezacy()
{
    static const WystawianyPrzelew *w = nullptr;
    return w;
}

class NaDruku : public PlotnoPrzelewu {
public:
    explicit NaDruku(Druk &d) : d_(d) {}
    // No face: the print target's own (the printer's or the preview's font setting).
    void SetFont(double size, const QString &face) override
    {
        d_.SetFont(size, false, false, false, face.isEmpty() ? std::nullopt : std::optional<QString>(face));
    }
    void Text(const QString &text, std::int32_t x, std::int32_t y) override { d_.PrintText(text, x, y); }
    void Line(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, bool box) override
    {
        d_.PrintLine(x1, y1, x2, y2, box);
    }
    void Fill(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::uint32_t colour) override
    {
        d_.PrintFilledBox(x1, y1, x2, y2, 0, colour);
    }

private:
    Druk &d_;
};

} // namespace

void RegisterPrzelewSerweraBody()
{
    RegisterBody(Klucz, [](Druk &d) {
        if (!biezacy())
            vb::raise(vb::err::InvalidProcedureCall, QStringLiteral("Brak przelewu do wydruku"));
        const PrintFlags &f = State().Flags;
        const UstawieniaBlankietu u{f.GreyPrintFlag, f.PrintDateFlag, QString()};
        d.SetOrigin(0, 50);
        d.SetFont(8, false, false, false, QStringLiteral("Arial CE"));
        d.PrintText(QStringLiteral(" "), 10, 10);
        d.SetFont(8, false, false, false, QStringLiteral("Arial CE"));
        NaDruku plotno(d);
        DrukujCzteryKopie(plotno, *biezacy(), u);
        d.EndPrint();
    });
}

void DrukujPrzelewSerwera(const WystawianyPrzelew &w, int destination)
{
    biezacy() = &w;
    bool ok = false;
    try {
        ok = DrukujWydruk(Klucz, vb::Variant(), 2, destination, true);
    } catch (...) {
        biezacy() = nullptr;
        throw;
    }
    biezacy() = nullptr;
    if (!ok)
        vb::raise(482, QStringLiteral("Przelew nie został wydrukowany"));
}

} // namespace vostira
