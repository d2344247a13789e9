#pragma once
// Writing an XML file for the tax office (the JPK files): UTF-8 through Qt's XML writer, one
// element or end tag a line, lines ended by CR LF, written under a temporary name and renamed
// only when the whole file is written, so that a failure leaves no half file behind. Every
// text value is made fit for XML first: the writer escapes what XML reserves, and characters
// XML cannot carry at all (control characters) become blanks. The file goes through a
// vb::SafeFile: it is in place only when every byte is on the disk.
//
//   XmlFile x(path);
//   x.start(QStringLiteral("JPK")); x.attribute(...); x.element(QStringLiteral("Rok"), "2023"); x.end();
//   x.commit();        // renames; raises JpkError when the file could not be written
//
// The register rows, a long stretch of elements, go through an XmlRows: it makes them into the
// same XML bytes by hand, on the caller's thread, and hands them to the file a block at a time.
#include "platform/vb/currency.h"
#include "platform/vb/date.h"
#include <QByteArray>
#include <QString>
#include <QXmlStreamWriter>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace vb {
class SafeFile;
}

namespace lidrano::jpk {

// Why a file cannot be written, in Polish for the user.
class JpkError : public std::runtime_error {
public:
    explicit JpkError(const QString &text) : std::runtime_error(text.toStdString()), text_(text) {}
    const QString &text() const { return text_; }

private:
    QString text_;
};

// The text with every character XML 1.0 cannot carry (control characters, lone surrogates,
// U+FFFE/U+FFFF) and every tab and line break turned into a blank.
QString XmlText(const QString &text);
// As XmlText, then with the blanks collapsed and trimmed (what the schemas' token types keep).
QString TokenText(const QString &text);

// A date as yyyy-mm-dd.
QString DateText(vb::Date d);

// The path of a file of that name in the folder, the folder made when it is missing; raises
// JpkError when it cannot be made.
QString FilePathIn(const QString &folder, const QString &name);

// The value of an element, made into its text where the element is written (for the register
// rows, on another thread than the one that read them).
class XmlValue {
public:
    enum Form : unsigned char { Plain, Tokenised, Money, Date, Count };
    XmlValue(const QString &text) : text_(text) {}   // written as it is (through XmlText)
    XmlValue(QString &&text) : text_(std::move(text)) {}
    static XmlValue Token(const QString &text);         // TokenText of the text
    static XmlValue Amount(vb::Currency amount);        // plain digits, a point, no trailing zeros
    static XmlValue Day(vb::Date date);                 // yyyy-mm-dd
    static XmlValue Number(std::int64_t n);
    QString text() const;
    // The text as XML character data in UTF-8, with what XML reserves escaped as the file's XML
    // writer escapes it.
    void appendTo(std::string &utf8) const;

private:
    XmlValue() = default;
    Form form_ = Plain;
    QString text_;
    std::int64_t number_ = 0;   // the amount's raw value, the date's serial bits, the number
};

// Elements one after another.
class XmlWriter {
public:
    virtual ~XmlWriter() = default;
    virtual void start(const QString &name) = 0;
    // An attribute of the element just started.
    virtual void attribute(const QString &name, const QString &value) = 0;
    // A text element on one line.
    virtual void element(const QString &name, const XmlValue &value) = 0;
    virtual void end() = 0;
};

class CrLfDevice;

class XmlFile : public XmlWriter {
public:
    // Opens the temporary file beside `path`; raises JpkError when it cannot be created.
    explicit XmlFile(const QString &path);
    ~XmlFile() override;   // without commit() the temporary file is removed
    XmlFile(const XmlFile &) = delete;
    XmlFile &operator=(const XmlFile &) = delete;

    void start(const QString &name) override;
    void attribute(const QString &name, const QString &value) override;
    void element(const QString &name, const XmlValue &value) override;
    // The text of the element just started.
    void text(const QString &value);
    void end() override;
    // Ends the document, writes everything out and renames the file to its name.
    void commit();
    // Whole elements put into XML elsewhere (by an XmlRows), each line begun by CR LF.
    void insert(const QByteArray &xml);

private:
    std::unique_ptr<vb::SafeFile> file_;
    std::unique_ptr<CrLfDevice> crlf_;
    QXmlStreamWriter xml_;
    QString path_;
    bool afterInsert_ = false;   // the writer does not know what was put in: the next line is ours
    void lineAfterInsert();
};

// Whole elements (the register rows) written into an XmlFile at its current place: each line
// made by hand into the bytes the file's XML writer would give (CR LF, no indentation, the same
// escapes) and handed to the file a block at a time, so that the memory does not grow with the
// rows. Nothing else may be written into the XmlFile until finish() returns.
class XmlRows : public XmlWriter {
public:
    explicit XmlRows(XmlFile &file);
    ~XmlRows() override;   // rows not finished are dropped: what is not yet handed over is not written
    XmlRows(const XmlRows &) = delete;
    XmlRows &operator=(const XmlRows &) = delete;

    void start(const QString &name) override;
    void attribute(const QString &name, const QString &value) override;
    void element(const QString &name, const XmlValue &value) override;
    void end() override;
    // Everything handed over is in the file when it returns.
    void finish();

private:
    void closeStart();
    void handOverWhenFull();
    XmlFile &file_;
    std::string bytes_;
    std::vector<QString> open_;   // the elements started and not yet ended
    bool startOpen_ = false;      // the last start tag still takes attributes
    bool childless_ = false;      // the element last started has no content yet
};

} // namespace lidrano::jpk
