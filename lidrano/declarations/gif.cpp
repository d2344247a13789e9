#include "lidrano/declarations/gif.h"
#include "platform/vb/safefile.h"
#include <array>
#include <vector>

namespace lidrano::declarations {

namespace {

// Codes of variable width, least significant bit first, in sub-blocks of up to 255 bytes.
class CodeWriter {
public:
    void put(unsigned code, unsigned width)
    {
        bits_ |= static_cast<std::uint64_t>(code) << count_;
        count_ += width;
        while (count_ >= 8) {
            bytes_.push_back(static_cast<char>(bits_ & 0xFF));
            bits_ >>= 8;
            count_ -= 8;
        }
    }
    QByteArray blocks()
    {
        if (count_ > 0)
            bytes_.push_back(static_cast<char>(bits_ & 0xFF));
        count_ = 0;
        bits_ = 0;
        QByteArray out;
        for (std::size_t i = 0; i < bytes_.size(); i += 255) {
            const std::size_t n = std::min<std::size_t>(255, bytes_.size() - i);
            out.append(static_cast<char>(n));
            out.append(bytes_.data() + i, static_cast<qsizetype>(n));
        }
        out.append('\0');
        return out;
    }

private:
    std::vector<char> bytes_;
    std::uint64_t bits_ = 0;
    unsigned count_ = 0;
};

constexpr unsigned MinCodeSize = 2;           // the smallest the format allows
constexpr unsigned ClearCode = 1u << MinCodeSize;
constexpr unsigned MaxCode = 4095;

QByteArray compress(const std::vector<std::uint8_t> &pixels)
{
    // The dictionary as a tree: the code that follows `code` with the pixel value.
    std::vector<std::array<std::uint16_t, 2>> next(MaxCode + 1, {0, 0});
    CodeWriter w;
    unsigned codeSize = MinCodeSize + 1, maxCode = ClearCode + 1;
    int current = -1;
    w.put(ClearCode, codeSize);
    for (std::uint8_t value : pixels) {
        if (current < 0) {
            current = value;
        } else if (next[static_cast<std::size_t>(current)][value] != 0) {
            current = next[static_cast<std::size_t>(current)][value];
        } else {
            w.put(static_cast<unsigned>(current), codeSize);
            next[static_cast<std::size_t>(current)][value] = static_cast<std::uint16_t>(++maxCode);
            if (maxCode >= (1u << codeSize))
                ++codeSize;
            if (maxCode == MaxCode) {
                w.put(ClearCode, codeSize);
                std::fill(next.begin(), next.end(), std::array<std::uint16_t, 2>{0, 0});
                codeSize = MinCodeSize + 1;
                maxCode = ClearCode + 1;
            }
            current = value;
        }
    }
    if (current >= 0) {
        w.put(static_cast<unsigned>(current), codeSize);
        // The reader adds the last entry on reading that code and may widen its codes with it.
        if (maxCode > ClearCode + 1 && maxCode + 1 == (1u << codeSize) && codeSize < 12)
            ++codeSize;
    }
    w.put(ClearCode + 1, codeSize);   // end of information
    return w.blocks();
}

void put16(QByteArray &out, int v)
{
    out.append(static_cast<char>(v & 0xFF));
    out.append(static_cast<char>((v >> 8) & 0xFF));
}

} // namespace

bool WriteMonochromeGif(const QImage &image, const QString &path)
{
    if (image.isNull() || image.width() > 0xFFFF || image.height() > 0xFFFF)
        return false;
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    std::vector<std::uint8_t> pixels;
    pixels.reserve(static_cast<std::size_t>(grey.width()) * static_cast<std::size_t>(grey.height()));
    for (int y = 0; y < grey.height(); ++y) {
        const uchar *line = grey.constScanLine(y);
        for (int x = 0; x < grey.width(); ++x)
            pixels.push_back(line[x] < 128 ? 1 : 0);
    }
    QByteArray out("GIF89a");
    put16(out, grey.width());
    put16(out, grey.height());
    out.append(static_cast<char>(0x80));   // a global colour table of two entries
    out.append('\0');
    out.append('\0');
    out.append("\xFF\xFF\xFF\x00\x00\x00", 6);   // 0 white, 1 black
    out.append(',');
    put16(out, 0);
    put16(out, 0);
    put16(out, grey.width());
    put16(out, grey.height());
    out.append('\0');
    out.append(static_cast<char>(MinCodeSize));
    out.append(compress(pixels));
    out.append(';');
    return vb::WriteWholeFile(path, out);
}

} // namespace lidrano::declarations
