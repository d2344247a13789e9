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
#include <QString>
#include <QXmlStreamWriter>
#include <memory>
#include <stdexcept>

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

class CrLfDevice;

class PlikXml {
public:
    // Opens the temporary file beside `sciezka`; raises BladJpk when it cannot be created.
    explicit PlikXml(const QString &sciezka);
    ~PlikXml();   // without zatwierdz() the temporary file is removed
    PlikXml(const PlikXml &) = delete;
    PlikXml &operator=(const PlikXml &) = delete;

    void start(const QString &nazwa);
    void atrybut(const QString &nazwa, const QString &wartosc);
    // A text element on one line; the value passes through TekstXml.
    void element(const QString &nazwa, const QString &wartosc);
    // The text of the element just started.
    void tekst(const QString &wartosc);
    void koniec();
    // Ends the document, writes everything out and renames the file to its name.
    void zatwierdz();

private:
    std::unique_ptr<QSaveFile> plik_;
    std::unique_ptr<CrLfDevice> crlf_;
    QXmlStreamWriter xml_;
    QString sciezka_;
};

} // namespace lidrano::jpk
