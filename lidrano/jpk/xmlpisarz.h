#pragma once
// Writing an XML file for the tax office (the JPK files): UTF-8 through Qt's XML writer, one
// element or end tag a line, lines ended by CR LF, written under a temporary name and renamed
// only when the whole file is written, so that a failure leaves no half file behind. Every
// text value is made fit for XML first: the writer escapes what XML reserves, and characters
// XML cannot carry at all (control characters) become blanks.
//
//   PlikXml x(path);
//   x.start(QStringLiteral("JPK")); x.atrybut(...); x.element(QStringLiteral("Rok"), "2023"); x.koniec();
//   x.zatwierdz();        // renames; raises BladJpk when the file could not be written
//
// The register rows, a long stretch of elements, go through a PotokXml: the caller reads and
// prepares the rows while other threads put them into XML, a bounded number of rows apart.
#include "platform/vb/currency.h"
#include "platform/vb/date.h"
#include <QString>
#include <QXmlStreamWriter>
#include <cstdint>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

class QSaveFile;

namespace lidrano::jpk {

// Why a file cannot be written, in Polish for the user.
class BladJpk : public std::runtime_error {
public:
    explicit BladJpk(const QString &tekst) : std::runtime_error(tekst.toStdString()), tekst_(tekst) {}
    const QString &tekst() const { return tekst_; }

private:
    QString tekst_;
};

// The text with every character XML 1.0 cannot carry (control characters, lone surrogates,
// U+FFFE/U+FFFF) and every tab and line break turned into a blank.
QString TekstXml(const QString &text);
// As TekstXml, then with the blanks collapsed and trimmed (what the schemas' token types keep).
QString TekstJpk(const QString &text);

// A date as yyyy-mm-dd.
QString TekstDaty(vb::Date d);

// The path of a file of that name in the folder, the folder made when it is missing; raises
// BladJpk when it cannot be made.
QString SciezkaPliku(const QString &katalog, const QString &nazwa);

// The value of an element, made into its text where the element is written (for the register
// rows, on another thread than the one that read them).
class WartoscXml {
public:
    enum Rodzaj : unsigned char { Tekst, Token, Kwota, Data, Liczba };
    WartoscXml(const QString &tekst) : tekst_(tekst) {}   // written as it is (through TekstXml)
    WartoscXml(QString &&tekst) : tekst_(std::move(tekst)) {}
    static WartoscXml Jpk(const QString &tekst);          // TekstJpk of the text
    static WartoscXml Zlote(vb::Currency kwota);          // plain digits, a point, no trailing zeros
    static WartoscXml Dzien(vb::Date data);               // yyyy-mm-dd
    static WartoscXml Numer(std::int64_t n);
    QString tekst() const;

private:
    WartoscXml() = default;
    Rodzaj rodzaj_ = Tekst;
    QString tekst_;
    std::int64_t liczba_ = 0;   // the amount's raw value, the date's serial bits, the number
};

// Elements one after another.
class PisarzXml {
public:
    virtual ~PisarzXml() = default;
    virtual void start(const QString &nazwa) = 0;
    // An attribute of the element just started.
    virtual void atrybut(const QString &nazwa, const QString &wartosc) = 0;
    // A text element on one line.
    virtual void element(const QString &nazwa, const WartoscXml &wartosc) = 0;
    virtual void koniec() = 0;
};

class CrLfDevice;

class PlikXml : public PisarzXml {
public:
    // Opens the temporary file beside `sciezka`; raises BladJpk when it cannot be created.
    explicit PlikXml(const QString &sciezka);
    ~PlikXml() override;   // without zatwierdz() the temporary file is removed
    PlikXml(const PlikXml &) = delete;
    PlikXml &operator=(const PlikXml &) = delete;

    void start(const QString &nazwa) override;
    void atrybut(const QString &nazwa, const QString &wartosc) override;
    void element(const QString &nazwa, const WartoscXml &wartosc) override;
    // The text of the element just started.
    void tekst(const QString &wartosc);
    void koniec() override;
    // Ends the document, writes everything out and renames the file to its name.
    void zatwierdz();
    // Whole elements put into XML elsewhere (by a PotokXml), their lines ended by CR LF already.
    void wstaw(const QByteArray &xml);

private:
    std::unique_ptr<QSaveFile> plik_;
    std::unique_ptr<CrLfDevice> crlf_;
    QXmlStreamWriter xml_;
    QString sciezka_;
    bool poWstawieniu_ = false;   // the writer does not know what was put in: the next line is ours
    void poWstawkach();
};

// Whole elements (the register rows) written into a PlikXml at its current place. The caller
// hands them over; other threads put each batch of them into XML, each with its own writer, and
// the caller's thread writes the batches into the file in their order. At most a few batches
// are under way, so the memory does not grow with the rows. Nothing else may be written into
// the PlikXml until zakoncz() returns.
class PotokXml : public PisarzXml {
public:
    explicit PotokXml(PlikXml &plik);
    ~PotokXml() override;   // a stream not ended is dropped: what is queued is not written
    PotokXml(const PotokXml &) = delete;
    PotokXml &operator=(const PotokXml &) = delete;

    void start(const QString &nazwa) override;
    void atrybut(const QString &nazwa, const QString &wartosc) override;
    void element(const QString &nazwa, const WartoscXml &wartosc) override;
    void koniec() override;
    // Everything handed over is in the file when it returns.
    void zakoncz();

private:
    struct Zdarzenie {
        enum Rodzaj : unsigned char { Start, Atrybut, Element, Koniec } rodzaj;
        QString nazwa;
        WartoscXml wartosc;
    };
    using Paczka = std::vector<Zdarzenie>;
    struct Gotowa {
        QByteArray xml;
        Paczka paczka;   // freed by the thread that filled it
    };
    void dodaj(Zdarzenie z);
    void oddaj();
    // Writes the batches that are ready, in order; with `wszystkie`, waits for every one.
    void zapiszGotowe(std::unique_lock<std::mutex> &lock, bool wszystkie);
    void formatuj();

    PlikXml &plik_;
    Paczka biezaca_;
    int glebokosc_ = 0;
    std::mutex mutex_;
    std::condition_variable zmiana_;
    std::deque<std::pair<long, Paczka>> doFormatowania_;
    std::map<long, Gotowa> gotowe_;
    long nastepna_ = 0, doZapisu_ = 0;
    bool koniec_ = false;
    std::vector<std::thread> watki_;
};

} // namespace lidrano::jpk
