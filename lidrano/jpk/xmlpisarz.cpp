/*
 * Carries elements to a file by two ways that meet in CrLfDevice. Calls on PlikXml go through its
 * QXmlStreamWriter, whose bytes the device gathers; calls on PotokXml become events, collected in
 * numbered batches that worker threads format and the caller's thread puts in past the writer. The
 * queue, the map of finished batches and the stop flag are shared under one mutex and one
 * condition variable. zakoncz() must come before the PlikXml is written to again, and zatwierdz()
 * last, as it commits the file and reports write errors.
 */
#include "lidrano/jpk/xmlpisarz.h"
#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QIODevice>
#include <QBuffer>
#include <QSaveFile>
#include <algorithm>
#include <bit>
#include <cstring>

namespace lidrano::jpk {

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
    // A valid surrogate pair also fails the quick test above, but is copied whole here. Each other
    // unfit unit becomes one blank, so the length stays the same: CR LF gives two blanks.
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

QString TekstDaty(vb::Date d)
{
    // By hand: the files carry a date in every row.
    const QDate q = d.toQDate();
    const int r = q.year(), m = q.month(), dz = q.day();
    // Digits are picked by division: for 2023 the second is 2023 / 100 % 10 = 0. The length is
    // passed below because the array has no closing zero.
    const char16_t tekst[] = {char16_t(u'0' + r / 1000 % 10), char16_t(u'0' + r / 100 % 10), char16_t(u'0' + r / 10 % 10),
                              char16_t(u'0' + r % 10),        u'-',
                              char16_t(u'0' + m / 10),        char16_t(u'0' + m % 10),
                              u'-',                           char16_t(u'0' + dz / 10),
                              char16_t(u'0' + dz % 10)};
    return QString(reinterpret_cast<const QChar *>(tekst), 10);
}

QString SciezkaPliku(const QString &katalog, const QString &nazwa)
{
    const QDir dir(katalog);
    if (!dir.exists() && !QDir().mkpath(dir.absolutePath()))
        throw BladJpk(QStringLiteral("Nie można utworzyć katalogu %1").arg(QDir::toNativeSeparators(dir.absolutePath())));
    return dir.absoluteFilePath(nazwa);
}

WartoscXml WartoscXml::Jpk(const QString &tekst)
{
    WartoscXml w(tekst);
    w.rodzaj_ = Token;
    return w;
}

WartoscXml WartoscXml::Zlote(vb::Currency kwota)
{
    WartoscXml w;
    w.rodzaj_ = Kwota;
    w.liczba_ = kwota.raw();
    return w;
}

WartoscXml WartoscXml::Dzien(vb::Date data)
{
    WartoscXml w;
    w.rodzaj_ = Data;
    // Keeps the bits of the double, not a rounded number, so the reverse cast in tekst() gets back
    // exactly the same serial.
    w.liczba_ = std::bit_cast<std::int64_t>(data.serial());
    return w;
}

WartoscXml WartoscXml::Numer(std::int64_t n)
{
    WartoscXml w;
    w.rodzaj_ = Liczba;
    w.liczba_ = n;
    return w;
}

QString WartoscXml::tekst() const
{
    switch (rodzaj_) {
    case Tekst: return TekstXml(tekst_);
    case Token: return TekstJpk(tekst_);
    case Kwota: return vb::Currency::fromRaw(liczba_).toPlainString();
    case Data: return TekstDaty(vb::Date::fromSerial(std::bit_cast<double>(liczba_)));
    case Liczba: return QString::number(liczba_);
    }
    return {};
}

namespace {

// Appends the bytes with every line feed turned into CR LF.
void dopiszCrLf(QByteArray &out, const char *p, const char *end)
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
        bufor_.reserve(Blok + 2);
    }
    // blad_ is not cleared again, so after one failed write every later call returns false. That
    // is why wstaw() can ignore the result: zatwierdz() still learns of it.
    bool oproznij()
    {
        if (!bufor_.isEmpty() && target_->write(bufor_) != bufor_.size())
            blad_ = true;
        bufor_.resize(0);
        return !blad_;
    }
    // Bytes whose lines end in CR LF already.
    bool dopiszGotowe(const QByteArray &wiersze)
    {
        // The bytes gathered from the writer must go out first, or the inserted lines would
        // overtake them in the file.
        if (!oproznij() || target_->write(wiersze) != wiersze.size())
            blad_ = true;
        return !blad_;
    }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 len) override
    {
        if (len == 1 && *data == '\n')
            bufor_.append("\r\n", 2);
        else
            dopiszCrLf(bufor_, data, data + len);
        if (bufor_.size() >= Blok && !oproznij())
            return -1;
        // The count of bytes taken from the caller, not the larger count after CRs were added:
        // QIODevice callers compare it with what they passed.
        return len;
    }

private:
    static constexpr qsizetype Blok = 1 << 16;
    QIODevice *target_;
    QByteArray bufor_;
    bool blad_ = false;
};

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
    // After a commit the QSaveFile is closed and there is nothing to cancel.
    if (plik_ && plik_->isOpen())
        plik_->cancelWriting();
}

// Has to run before the writer's next start tag, end tag or document end, which would otherwise
// join the last inserted line.
void PlikXml::poWstawkach()
{
    if (poWstawieniu_) {
        crlf_->write("\n", 1);
        poWstawieniu_ = false;
    }
}

void PlikXml::start(const QString &nazwa)
{
    poWstawkach();
    xml_.writeStartElement(nazwa);
}

void PlikXml::atrybut(const QString &nazwa, const QString &wartosc) { xml_.writeAttribute(nazwa, TekstXml(wartosc)); }

void PlikXml::element(const QString &nazwa, const WartoscXml &wartosc)
{
    poWstawkach();
    xml_.writeTextElement(nazwa, wartosc.tekst());
}

void PlikXml::tekst(const QString &wartosc) { xml_.writeCharacters(TekstXml(wartosc)); }

void PlikXml::koniec()
{
    poWstawkach();
    xml_.writeEndElement();
}

// A second insert in a row finds poWstawieniu_ set and skips the empty text, as the start tag is
// closed by then.
void PlikXml::wstaw(const QByteArray &xml)
{
    if (xml.isEmpty())
        return;
    // An empty text closes the start tag the writer still holds open; the elements put in begin
    // each on a line of their own, and the writer's next element goes on a new line after them.
    if (!poWstawieniu_)
        xml_.writeCharacters(QString());
    crlf_->dopiszGotowe(xml);
    poWstawieniu_ = true;
}

void PlikXml::zatwierdz()
{
    // The order matters: the document's last bytes must be in the device before it is emptied, and
    // the file complete before it is renamed. A failure before commit() leaves the file open for
    // the destructor to cancel.
    poWstawkach();
    xml_.writeEndDocument();
    const bool zapisany = !xml_.hasError() && crlf_->oproznij();
    if (!zapisany || !plik_->commit())
        throw BladJpk(QStringLiteral("Nie można zapisać pliku %1: %2")
                          .arg(QDir::toNativeSeparators(sciezka_), plik_->errorString()));
}

namespace {

constexpr std::size_t ZdarzenPaczki = 4096;   // a batch: whole elements, about so many parts

// Threads that put batches into XML: one beside the caller on a machine of two cores.
int liczbaWatkow() { return std::clamp(int(std::thread::hardware_concurrency()) - 1, 1, 4); }

} // namespace

PotokXml::PotokXml(PlikXml &plik) : plik_(plik)
{
    biezaca_.reserve(ZdarzenPaczki);
    // hardware_concurrency() may return 0, which the clamp makes 1; eight cores give 4. The
    // threads run at once, so watki_ is declared last: the mutex and the queues exist by then.
    for (int i = liczbaWatkow(); i > 0; --i)
        watki_.emplace_back([this] { formatuj(); });
}

PotokXml::~PotokXml()
{
    {
        // Set under the lock, so a worker about to wait cannot miss it. With the queue emptied,
        // workers leave after the batch in hand, and the joins keep the members alive until then.
        std::lock_guard lock(mutex_);
        koniec_ = true;
        doFormatowania_.clear();
    }
    zmiana_.notify_all();
    for (std::thread &w : watki_)
        w.join();
}

void PotokXml::start(const QString &nazwa)
{
    ++glebokosc_;
    dodaj({Zdarzenie::Start, nazwa, QString()});
}

void PotokXml::atrybut(const QString &nazwa, const QString &wartosc) { dodaj({Zdarzenie::Atrybut, nazwa, wartosc}); }

void PotokXml::element(const QString &nazwa, const WartoscXml &wartosc) { dodaj({Zdarzenie::Element, nazwa, wartosc}); }

void PotokXml::koniec()
{
    // Lowered before the event is added, so that dodaj() sees 0 at the end tag of an outermost
    // element and may cut there.
    --glebokosc_;
    dodaj({Zdarzenie::Koniec, QString(), QString()});
}

void PotokXml::dodaj(Zdarzenie z)
{
    biezaca_.push_back(std::move(z));
    // A cut inside an element would split its tags between two separate writers. Rows of 10 events
    // thus go out at 4100, after the 410th row, and one huge element makes one huge batch.
    if (glebokosc_ == 0 && biezaca_.size() >= ZdarzenPaczki)
        oddaj();
}

void PotokXml::oddaj()
{
    std::unique_lock lock(mutex_);
    // A bounded number of batches under way: the oldest is written before another is taken.
    while (nastepna_ - doZapisu_ >= long(2 * watki_.size() + 2)) {
        // The limit is 4 batches with one worker and 10 with four. Waiting for any other batch
        // would not help, as none can be written before the oldest.
        zmiana_.wait(lock, [this] { return gotowe_.count(doZapisu_) > 0; });
        zapiszGotowe(lock, false);
    }
    doFormatowania_.emplace_back(nastepna_++, std::move(biezaca_));
    lock.unlock();
    zmiana_.notify_all();
    biezaca_ = Paczka();
    biezaca_.reserve(ZdarzenPaczki);
    lock.lock();
    zapiszGotowe(lock, false);
}

// The lock must be held on entry and is held again on return, but is let go during each write.
void PotokXml::zapiszGotowe(std::unique_lock<std::mutex> &lock, bool wszystkie)
{
    for (;;) {
        if (wszystkie && doZapisu_ < nastepna_)
            zmiana_.wait(lock, [this] { return gotowe_.count(doZapisu_) > 0; });
        const auto it = gotowe_.find(doZapisu_);
        // Without `wszystkie` the first gap ends the loop: with 3 and 5 ready and doZapisu_ at 3,
        // batch 3 is written and 5 stays until 4 is done. With it, the loop ends once doZapisu_
        // has reached nastepna_.
        if (it == gotowe_.end())
            return;
        Gotowa g = std::move(it->second);
        gotowe_.erase(it);
        ++doZapisu_;
        // Workers can go on during the slow write. The order still holds, since doZapisu_ is moved
        // by the caller's thread alone.
        lock.unlock();
        plik_.wstaw(g.xml);
        g = Gotowa();   // the batch's texts freed here, where they were made
        lock.lock();
    }
}

void PotokXml::zakoncz()
{
    // The rest goes out whatever its size or depth, so every started element must have been ended.
    if (!biezaca_.empty())
        oddaj();
    std::unique_lock lock(mutex_);
    zapiszGotowe(lock, true);
}

void PotokXml::formatuj()
{
    for (;;) {
        std::pair<long, Paczka> zadanie;
        {
            std::unique_lock lock(mutex_);
            zmiana_.wait(lock, [this] { return !doFormatowania_.empty() || koniec_; });
            // An empty queue after the wait means that koniec_ is set.
            if (doFormatowania_.empty())
                return;
            zadanie = std::move(doFormatowania_.front());
            doFormatowania_.pop_front();
        }
        Gotowa g;
        QByteArray xmlLf;
        {
            // The inner scope ends the writer and the buffer before xmlLf is read.
            QBuffer bufor(&xmlLf);
            bufor.open(QIODevice::WriteOnly);
            QXmlStreamWriter xml(&bufor);
            xml.setAutoFormatting(true);
            xml.setAutoFormattingIndent(0);
            for (const Zdarzenie &z : zadanie.second)
                switch (z.rodzaj) {
                case Zdarzenie::Start: xml.writeStartElement(z.nazwa); break;
                case Zdarzenie::Atrybut: xml.writeAttribute(z.nazwa, z.wartosc.tekst()); break;
                case Zdarzenie::Element: xml.writeTextElement(z.nazwa, z.wartosc.tekst()); break;
                case Zdarzenie::Koniec: xml.writeEndElement(); break;
                }
        }
        // Room for one added CR per eight bytes, 8000 becoming 9000, to save regrowth.
        g.xml.reserve(xmlLf.size() + xmlLf.size() / 8);
        dopiszCrLf(g.xml, xmlLf.constData(), xmlLf.constData() + xmlLf.size());
        g.paczka = std::move(zadanie.second);
        {
            std::lock_guard lock(mutex_);
            gotowe_.emplace(zadanie.first, std::move(g));
        }
        // Idle workers and the caller wait on the same variable for different things, so waking
        // just one could wake the wrong one.
        zmiana_.notify_all();
    }
}

} // namespace lidrano::jpk
