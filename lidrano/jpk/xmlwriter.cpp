#include "lidrano/jpk/xmlwriter.h"
#include "platform/vb/safefile.h"
#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QIODevice>
#include <QBuffer>
#include <algorithm>
#include <bit>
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

QString TokenText(const QString &text) { return XmlText(text).simplified(); }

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
    if (!dir.exists() && !QDir().mkpath(dir.absolutePath()))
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

constexpr std::size_t BatchEvents = 4096;   // a batch: whole elements, about so many parts

// Threads that put batches into XML: one beside the caller on a machine of two cores.
int threadCount() { return std::clamp(int(std::thread::hardware_concurrency()) - 1, 1, 4); }

} // namespace

XmlPipeline::XmlPipeline(XmlFile &file) : file_(file)
{
    current_.reserve(BatchEvents);
    for (int i = threadCount(); i > 0; --i)
        threads_.emplace_back([this] { format(); });
}

XmlPipeline::~XmlPipeline()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        toFormat_.clear();
    }
    changed_.notify_all();
    for (std::thread &t : threads_)
        t.join();
}

void XmlPipeline::start(const QString &name)
{
    ++depth_;
    add({Event::Start, name, QString()});
}

void XmlPipeline::attribute(const QString &name, const QString &value) { add({Event::Attribute, name, value}); }

void XmlPipeline::element(const QString &name, const XmlValue &value) { add({Event::Element, name, value}); }

void XmlPipeline::end()
{
    --depth_;
    add({Event::End, QString(), QString()});
}

void XmlPipeline::add(Event e)
{
    current_.push_back(std::move(e));
    if (depth_ == 0 && current_.size() >= BatchEvents)
        handOver();
}

void XmlPipeline::handOver()
{
    std::unique_lock lock(mutex_);
    // A bounded number of batches under way: the oldest is written before another is taken.
    while (next_ - toWrite_ >= long(2 * threads_.size() + 2)) {
        changed_.wait(lock, [this] { return ready_.count(toWrite_) > 0; });
        writeReady(lock, false);
    }
    toFormat_.emplace_back(next_++, std::move(current_));
    lock.unlock();
    changed_.notify_all();
    current_ = Batch();
    current_.reserve(BatchEvents);
    lock.lock();
    writeReady(lock, false);
}

void XmlPipeline::writeReady(std::unique_lock<std::mutex> &lock, bool all)
{
    for (;;) {
        if (all && toWrite_ < next_)
            changed_.wait(lock, [this] { return ready_.count(toWrite_) > 0; });
        const auto it = ready_.find(toWrite_);
        if (it == ready_.end())
            return;
        Ready r = std::move(it->second);
        ready_.erase(it);
        ++toWrite_;
        lock.unlock();
        file_.insert(r.xml);
        r = Ready();   // the batch's texts freed here, where they were made
        lock.lock();
    }
}

void XmlPipeline::finish()
{
    if (!current_.empty())
        handOver();
    std::unique_lock lock(mutex_);
    writeReady(lock, true);
}

void XmlPipeline::format()
{
    for (;;) {
        std::pair<long, Batch> job;
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [this] { return !toFormat_.empty() || stopping_; });
            if (toFormat_.empty())
                return;
            job = std::move(toFormat_.front());
            toFormat_.pop_front();
        }
        Ready r;
        QByteArray xmlLf;
        {
            QBuffer buffer(&xmlLf);
            buffer.open(QIODevice::WriteOnly);
            QXmlStreamWriter xml(&buffer);
            xml.setAutoFormatting(true);
            xml.setAutoFormattingIndent(0);
            for (const Event &e : job.second)
                switch (e.kind) {
                case Event::Start: xml.writeStartElement(e.name); break;
                case Event::Attribute: xml.writeAttribute(e.name, e.value.text()); break;
                case Event::Element: xml.writeTextElement(e.name, e.value.text()); break;
                case Event::End: xml.writeEndElement(); break;
                }
        }
        r.xml.reserve(xmlLf.size() + xmlLf.size() / 8);
        appendCrLf(r.xml, xmlLf.constData(), xmlLf.constData() + xmlLf.size());
        r.batch = std::move(job.second);
        {
            std::lock_guard lock(mutex_);
            ready_.emplace(job.first, std::move(r));
        }
        changed_.notify_all();
    }
}

} // namespace lidrano::jpk
