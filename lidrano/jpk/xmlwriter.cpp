#include "lidrano/jpk/xmlwriter.h"
#include "platform/vb/files.h"
#include "platform/vb/safefile.h"
#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QIODevice>
#include <bit>
#include <cmath>
#include <cstring>

namespace lidrano::jpk {

QString XmlText(const QString &text)
{
    // Most texts hold nothing to change.
    bool clean = true;
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.isSurrogate() || c.unicode() >= 0xFFFE) {
            clean = false;
            break;
        }
    if (clean)
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            out += c;
            out += text[++i];
        } else if (c.unicode() < 0x20 || c.isSurrogate() || c.unicode() >= 0xFFFE) {
            out += u' ';
        } else {
            out += c;
        }
    }
    return out;
}

QString TokenText(const QString &text)
{
    // Most texts are tokens already: no blank at either end, no blank after a blank, no other
    // white space.
    bool token = true;
    QChar previous = u' ';
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.isSurrogate() || c.unicode() >= 0xFFFE || (c == u' ' && previous == u' ') ||
            (c != u' ' && c.isSpace())) {
            token = false;
            break;
        }
        previous = c;
    }
    if (token && previous != u' ')
        return text;
    return XmlText(text).simplified();
}

QString DateText(vb::Date d)
{
    // By hand: the files carry a date in every row.
    const QDate q = d.toQDate();
    const int r = q.year(), m = q.month(), dd = q.day();
    const char16_t chars[] = {char16_t(u'0' + r / 1000 % 10), char16_t(u'0' + r / 100 % 10), char16_t(u'0' + r / 10 % 10),
                              char16_t(u'0' + r % 10),        u'-',
                              char16_t(u'0' + m / 10),        char16_t(u'0' + m % 10),
                              u'-',                           char16_t(u'0' + dd / 10),
                              char16_t(u'0' + dd % 10)};
    return QString(reinterpret_cast<const QChar *>(chars), 10);
}

QString FilePathIn(const QString &folder, const QString &name)
{
    const QDir dir(folder);
    if (!dir.exists() && !vb::MakePrivateFolder(dir.absolutePath()))
        throw JpkError(QStringLiteral("Nie można utworzyć katalogu %1").arg(QDir::toNativeSeparators(dir.absolutePath())));
    return dir.absoluteFilePath(name);
}

XmlValue XmlValue::Token(const QString &text)
{
    XmlValue v(text);
    v.form_ = Tokenised;
    return v;
}

XmlValue XmlValue::Amount(vb::Currency amount)
{
    XmlValue v;
    v.form_ = Money;
    v.number_ = amount.raw();
    return v;
}

XmlValue XmlValue::Day(vb::Date date)
{
    XmlValue v;
    v.form_ = Date;
    v.number_ = std::bit_cast<std::int64_t>(date.serial());
    return v;
}

XmlValue XmlValue::Number(std::int64_t n)
{
    XmlValue v;
    v.form_ = Count;
    v.number_ = n;
    return v;
}

QString XmlValue::text() const
{
    switch (form_) {
    case Plain: return XmlText(text_);
    case Tokenised: return TokenText(text_);
    case Money: return vb::Currency::fromRaw(number_).toPlainString();
    case Date: return DateText(vb::Date::fromSerial(std::bit_cast<double>(number_)));
    case Count: return QString::number(number_);
    }
    return {};
}

namespace {

// Appends the bytes with every line feed turned into CR LF.
void appendCrLf(QByteArray &out, const char *p, const char *end)
{
    while (p < end) {
        const char *nl = static_cast<const char *>(std::memchr(p, '\n', std::size_t(end - p)));
        if (!nl) {
            out.append(p, end - p);
            return;
        }
        out.append(p, nl - p);
        out.append("\r\n", 2);
        p = nl + 1;
    }
}

} // namespace

// Turns the writer's line feeds into CR LF on the way to the file, in blocks. The writer hands
// over a few bytes at a time, a line feed mostly alone: they are gathered here.
class CrLfDevice : public QIODevice {
public:
    explicit CrLfDevice(QIODevice *target) : target_(target)
    {
        open(QIODevice::WriteOnly);
        buffer_.reserve(Block + 2);
    }
    bool flushBuffer()
    {
        if (!buffer_.isEmpty() && target_->write(buffer_) != buffer_.size())
            failed_ = true;
        buffer_.resize(0);
        return !failed_;
    }
    // Bytes whose lines end in CR LF already.
    bool appendReady(const QByteArray &lines)
    {
        if (!flushBuffer() || target_->write(lines) != lines.size())
            failed_ = true;
        return !failed_;
    }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 len) override
    {
        if (len == 1 && *data == '\n')
            buffer_.append("\r\n", 2);
        else
            appendCrLf(buffer_, data, data + len);
        if (buffer_.size() >= Block && !flushBuffer())
            return -1;
        return len;
    }

private:
    static constexpr qsizetype Block = 1 << 16;
    QIODevice *target_;
    QByteArray buffer_;
    bool failed_ = false;
};

XmlFile::XmlFile(const QString &path) : file_(std::make_unique<vb::SafeFile>(path)), path_(path)
{
    if (!file_->open())
        throw JpkError(QStringLiteral("Nie można utworzyć pliku %1: %2").arg(QDir::toNativeSeparators(path), file_->errorString()));
    crlf_ = std::make_unique<CrLfDevice>(file_->device());
    xml_.setDevice(crlf_.get());
    xml_.setAutoFormatting(true);
    xml_.setAutoFormattingIndent(0);
    xml_.writeStartDocument(QStringLiteral("1.0"), true);
}

// A file not committed is dropped by its SafeFile.
XmlFile::~XmlFile() = default;

void XmlFile::lineAfterInsert()
{
    if (afterInsert_) {
        crlf_->write("\n", 1);
        afterInsert_ = false;
    }
}

void XmlFile::start(const QString &name)
{
    lineAfterInsert();
    xml_.writeStartElement(name);
}

void XmlFile::attribute(const QString &name, const QString &value) { xml_.writeAttribute(name, XmlText(value)); }

void XmlFile::element(const QString &name, const XmlValue &value)
{
    lineAfterInsert();
    xml_.writeTextElement(name, value.text());
}

void XmlFile::text(const QString &value) { xml_.writeCharacters(XmlText(value)); }

void XmlFile::end()
{
    lineAfterInsert();
    xml_.writeEndElement();
}

void XmlFile::insert(const QByteArray &xml)
{
    if (xml.isEmpty())
        return;
    // An empty text closes the start tag the writer still holds open; the elements put in begin
    // each on a line of their own, and the writer's next element goes on a new line after them.
    if (!afterInsert_)
        xml_.writeCharacters(QString());
    crlf_->appendReady(xml);
    afterInsert_ = true;
}

void XmlFile::commit()
{
    lineAfterInsert();
    xml_.writeEndDocument();
    const bool written = !xml_.hasError() && crlf_->flushBuffer();
    if (!written)
        file_->cancel();
    if (!written || !file_->commit())
        throw JpkError(QStringLiteral("Nie można zapisać pliku %1: %2")
                          .arg(QDir::toNativeSeparators(path_), file_->errorString()));
}

namespace {

constexpr qsizetype RowBlock = 1 << 16;   // the rows handed to the file about so many bytes at a time

// What XML reserves in character data, as the file's XML writer escapes it.
void appendEscapedAscii(std::string &out, char c)
{
    switch (c) {
    case '&': out.append("&amp;", 5); break;
    case '<': out.append("&lt;", 4); break;
    case '>': out.append("&gt;", 4); break;
    case '"': out.append("&quot;", 6); break;
    default: out.push_back(c);
    }
}

// The text in UTF-8, escaped; it holds no character XML cannot carry (XmlText took them out).
void appendEscaped(std::string &out, QStringView text)
{
    const char16_t *p = text.utf16(), *const end = p + text.size();
    // Plain ASCII with nothing to escape, the most of a file, goes in at once.
    char bytes[256];
    for (;;) {
        std::size_t n = 0;
        while (p < end && n < sizeof bytes && *p < 0x80 && *p != u'&' && *p != u'<' && *p != u'>' && *p != u'"')
            bytes[n++] = char(*p++);
        out.append(bytes, n);
        if (n < sizeof bytes)
            break;
    }
    while (p < end) {
        const char16_t c = *p++;
        if (c < 0x80) {
            appendEscapedAscii(out, char(c));
        } else if (c < 0x800) {
            out.push_back(char(0xC0 | (c >> 6)));
            out.push_back(char(0x80 | (c & 0x3F)));
        } else if (QChar::isHighSurrogate(c) && p < end && QChar::isLowSurrogate(*p)) {
            const char32_t u = QChar::surrogateToUcs4(c, *p++);
            out.push_back(char(0xF0 | (u >> 18)));
            out.push_back(char(0x80 | ((u >> 12) & 0x3F)));
            out.push_back(char(0x80 | ((u >> 6) & 0x3F)));
            out.push_back(char(0x80 | (u & 0x3F)));
        } else {
            out.push_back(char(0xE0 | (c >> 12)));
            out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(char(0x80 | (c & 0x3F)));
        }
    }
}

// An element name: the names are ASCII.
void appendName(std::string &out, const QString &name)
{
    const QChar *u = name.constData();   // utf16() would copy a literal to end it with a zero
    char bytes[64];
    if (name.size() > qsizetype(sizeof bytes)) {
        for (qsizetype i = 0; i < name.size(); ++i)
            out.push_back(char(u[i].unicode()));
        return;
    }
    for (qsizetype i = 0; i < name.size(); ++i)
        bytes[i] = char(u[i].unicode());
    out.append(bytes, std::size_t(name.size()));
}

void appendNumber(std::string &out, std::int64_t n)
{
    char digits[24];
    char *const end = digits + sizeof digits;
    char *p = end;
    std::uint64_t mag = n < 0 ? ~static_cast<std::uint64_t>(n) + 1 : static_cast<std::uint64_t>(n);
    do {
        *--p = char('0' + mag % 10);
        mag /= 10;
    } while (mag);
    if (n < 0)
        *--p = '-';
    out.append(p, std::size_t(end - p));
}

void appendTwoDigits(std::string &out, int n)
{
    out.push_back(char('0' + n / 10));
    out.push_back(char('0' + n % 10));
}

} // namespace

void XmlValue::appendTo(std::string &utf8) const
{
    switch (form_) {
    case Plain: appendEscaped(utf8, XmlText(text_)); return;
    case Tokenised: appendEscaped(utf8, TokenText(text_)); return;
    case Money: {
        // As Currency::toPlainString: plain digits, a point, no trailing zeros.
        const std::int64_t scale = vb::Currency::Scale;
        const bool negative = number_ < 0;
        const std::uint64_t mag = negative ? ~static_cast<std::uint64_t>(number_) + 1 : static_cast<std::uint64_t>(number_);
        if (negative)
            utf8.push_back('-');
        appendNumber(utf8, static_cast<std::int64_t>(mag / scale));
        if (std::uint64_t fraction = mag % scale) {
            int digits = 4;
            while (fraction % 10 == 0) {
                fraction /= 10;
                --digits;
            }
            char text[4];
            for (int i = digits - 1; i >= 0; --i, fraction /= 10)
                text[i] = char('0' + fraction % 10);
            utf8.push_back('.');
            utf8.append(text, std::size_t(digits));
        }
        return;
    }
    case Date: {
        // The civil date of the serial day (days from 30 December 1899) by the proleptic Gregorian
        // rules, without a calendar object: a date in every row.
        const std::int64_t days = static_cast<std::int64_t>(std::floor(std::bit_cast<double>(number_))) - 25569 + 719468;
        const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
        const std::int64_t ofEra = days - era * 146097;
        const std::int64_t yearOfEra = (ofEra - ofEra / 1460 + ofEra / 36524 - ofEra / 146096) / 365;
        const std::int64_t dayOfYear = ofEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
        const std::int64_t mp = (5 * dayOfYear + 2) / 153;
        const int day = int(dayOfYear - (153 * mp + 2) / 5 + 1);
        const int month = int(mp < 10 ? mp + 3 : mp - 9);
        const int year = int(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
        appendTwoDigits(utf8, year / 100);
        appendTwoDigits(utf8, year % 100);
        utf8.push_back('-');
        appendTwoDigits(utf8, month);
        utf8.push_back('-');
        appendTwoDigits(utf8, day);
        return;
    }
    case Count: appendNumber(utf8, number_); return;
    }
}

XmlRows::XmlRows(XmlFile &file) : file_(file) { bytes_.reserve(std::size_t(RowBlock) + 4096); }

XmlRows::~XmlRows() = default;

void XmlRows::closeStart()
{
    if (startOpen_) {
        bytes_.push_back('>');
        startOpen_ = false;
    }
}

void XmlRows::handOverWhenFull()
{
    if (bytes_.size() >= std::size_t(RowBlock)) {
        file_.insert(QByteArray::fromRawData(bytes_.data(), qsizetype(bytes_.size())));
        bytes_.clear();
    }
}

void XmlRows::start(const QString &name)
{
    closeStart();
    bytes_.append("\r\n<", 3);
    appendName(bytes_, name);
    open_.push_back(name);
    startOpen_ = childless_ = true;
}

void XmlRows::attribute(const QString &name, const QString &value)
{
    bytes_.push_back(' ');
    appendName(bytes_, name);
    bytes_.append("=\"", 2);
    appendEscaped(bytes_, XmlText(value));
    bytes_.push_back('"');
}

void XmlRows::element(const QString &name, const XmlValue &value)
{
    closeStart();
    childless_ = false;
    bytes_.append("\r\n<", 3);
    appendName(bytes_, name);
    bytes_.push_back('>');
    value.appendTo(bytes_);
    bytes_.append("</", 2);
    appendName(bytes_, name);
    bytes_.push_back('>');
    handOverWhenFull();
}

void XmlRows::end()
{
    if (startOpen_ && childless_) {
        // An element without content closes itself, as the XML writer writes it.
        bytes_.append("/>", 2);
        startOpen_ = false;
    } else {
        closeStart();
        bytes_.append("\r\n</", 4);
        appendName(bytes_, open_.back());
        bytes_.push_back('>');
    }
    open_.pop_back();
    childless_ = false;
    if (open_.empty())
        handOverWhenFull();
}

void XmlRows::finish()
{
    closeStart();
    if (!bytes_.empty())
        file_.insert(QByteArray::fromRawData(bytes_.data(), qsizetype(bytes_.size())));
    bytes_.clear();
}

} // namespace lidrano::jpk
