#include "lidrano/jpk/xmlpisarz.h"
#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QIODevice>
#include <QSaveFile>
#include <cstring>

namespace lidrano::jpk {

// Turns the writer's line feeds into CR LF on the way to the file, in blocks.
class CrLfDevice : public QIODevice {
public:
    explicit CrLfDevice(QIODevice *target) : target_(target) { open(QIODevice::WriteOnly); }
    bool flushAll()
    {
        if (!bufor_.isEmpty() && target_->write(bufor_) != bufor_.size())
            blad_ = true;
        bufor_.clear();
        return !blad_;
    }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 len) override
    {
        const char *p = data, *end = data + len;
        while (p < end) {
            const char *nl = static_cast<const char *>(std::memchr(p, '\n', std::size_t(end - p)));
            if (!nl) {
                bufor_.append(p, end - p);
                break;
            }
            bufor_.append(p, nl - p);
            bufor_.append("\r\n", 2);
            p = nl + 1;
        }
        if (bufor_.size() >= 1 << 16 && !flushAll())
            return -1;
        return len;
    }

private:
    QIODevice *target_;
    QByteArray bufor_;
    bool blad_ = false;
};

QString TekstXml(const QString &text)
{
    // Most texts hold nothing to change.
    bool czysty = true;
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.isSurrogate() || c.unicode() >= 0xFFFE) {
            czysty = false;
            break;
        }
    if (czysty)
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

QString TekstJpk(const QString &text) { return TekstXml(text).simplified(); }

PlikXml::PlikXml(const QString &sciezka) : plik_(std::make_unique<QSaveFile>(sciezka)), sciezka_(sciezka)
{
    if (!plik_->open(QIODevice::WriteOnly))
        throw BladJpk(QStringLiteral("Nie można utworzyć pliku %1: %2").arg(QDir::toNativeSeparators(sciezka), plik_->errorString()));
    crlf_ = std::make_unique<CrLfDevice>(plik_.get());
    xml_.setDevice(crlf_.get());
    xml_.setAutoFormatting(true);
    xml_.setAutoFormattingIndent(0);
    xml_.writeStartDocument(QStringLiteral("1.0"), true);
}

PlikXml::~PlikXml()
{
    if (plik_ && plik_->isOpen())
        plik_->cancelWriting();
}

void PlikXml::start(const QString &nazwa) { xml_.writeStartElement(nazwa); }

void PlikXml::atrybut(const QString &nazwa, const QString &wartosc) { xml_.writeAttribute(nazwa, TekstXml(wartosc)); }

void PlikXml::element(const QString &nazwa, const QString &wartosc) { xml_.writeTextElement(nazwa, TekstXml(wartosc)); }

void PlikXml::tekst(const QString &wartosc) { xml_.writeCharacters(TekstXml(wartosc)); }

void PlikXml::koniec() { xml_.writeEndElement(); }

void PlikXml::zatwierdz()
{
    xml_.writeEndDocument();
    const bool zapisany = !xml_.hasError() && crlf_->flushAll();
    if (!zapisany || !plik_->commit())
        throw BladJpk(QStringLiteral("Nie można zapisać pliku %1: %2")
                          .arg(QDir::toNativeSeparators(sciezka_), plik_->errorString()));
}

} // namespace lidrano::jpk
