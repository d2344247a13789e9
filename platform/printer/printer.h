#pragma once
// VB's Printer object and Printers collection. The Printer records each page of the open
// document as drawing operations; EndDoc sends the document to its device: the system's print
// service, a PDF file (the printer of a machine that has none), or, for tests, nowhere.
//
//   printer::Printer &p = printer::CurrentPrinter();
//   p.SetOrientation(printer::vbPRORLandscape);   // raises 483 when the driver refuses
//   p.PrintText("Strona 1"); p.NewPage(); p.PrintText("Strona 2"); p.EndDoc();
#include "platform/printer/canvas.h"
#include <QList>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

class QPrinter;

namespace printer {

class PdfStream;

enum PrinterOrientationConstants { vbPRORPortrait = 1, vbPRORLandscape = 2 };

// A printer as the machine offers it, with what its driver accepts.
struct DeviceInfo {
    enum Kind { System, Pdf, Simulated };
    QString DeviceName;
    Kind kind = Simulated;
    bool portrait = true;          // orientations the driver accepts
    bool landscape = true;
    bool takesCopies = true;       // the driver makes the copies of a job itself
    int maxCopies = 9999;
    bool working = true;           // false: a broken printer; every use raises 482
    double paperWidth = 11906;     // portrait paper, twips (A4)
    double paperHeight = 16838;
    double marginLeft = 240, marginTop = 240, marginRight = 240, marginBottom = 240;   // not printable
    int dpi = 600;                 // one device pixel is the unit of DrawWidth
};

// The printer of a machine without one: writes each document as a PDF file.
DeviceInfo PdfPrinter();

class Printer : public Canvas {
public:
    explicit Printer(const DeviceInfo &device);
    ~Printer() override;

    QString DeviceName() const;
    const DeviceInfo &Device() const { return dev_; }

    double Width() const;                  // the paper, twips, in the current orientation
    double Height() const;
    double ScaleWidth() const override;    // its printable area
    double ScaleHeight() const override;

    int Orientation() const;
    // 1 portrait, 2 landscape (else 380). A driver that refuses raises 483 and the orientation
    // stays. The change applies to the current page while nothing is drawn on it, else from
    // the next page on.
    void SetOrientation(int orientation);
    int Copies() const;
    // Raises 483 when the driver does not make copies itself, 380 for a count below 1 or above
    // what it takes; the count stays as it was.
    void SetCopies(int copies);
    bool TakesCopies() const;

    int Page() const;                      // number of the page being drawn, from 1
    void NewPage();                        // the position goes back to (0, 0)
    // Ends the document and sends it: the system printer prints it, a PDF printer writes it
    // (the pages once per copy). A device failure raises 482; the document is then dropped.
    void EndDoc();
    void KillDoc();                        // drops the open document

    // For a PDF printer: the file the next document goes to. Without one, documents go to
    // <data folder>/wydruki/wydruk-<n>.pdf, n the first free number.
    void SetOutputFileName(const QString &file);
    QString LastOutputFile() const { return lastOutput_; }

    // The open document. A PDF printer that keeps no jobs writes each finished page of a
    // document in one copy to its file at once (a long print-out is not held whole): its open
    // document then holds only the page being drawn. Whether it does is settled when the
    // document begins, by the copies and job keeping then in force.
    const Document *OpenDocument() const { return doc_ ? &*doc_ : nullptr; }
    // The documents sent, oldest first, for tests to read: kept only by a simulated printer, by
    // the program's printer while SimulatePrinters is in force, or after SetKeepJobs(true).
    // Otherwise nothing is kept once a document is sent.
    const std::vector<Document> &Jobs() const { return jobs_; }
    void ClearJobs() { jobs_.clear(); }
    bool KeepsJobs() const { return keepJobs_; }
    void SetKeepJobs(bool keep) { keepJobs_ = keep; }

protected:
    void touch() const override;
    RecordedPage &drawingPage() override;

private:
    struct Geometry { double width, height, left, top, right, bottom; };
    Geometry geometry() const;
    RecordedPage blankPage() const;
    void send(Document &doc);
    QString nextPdfFile() const;
    void streamFinishedPage();
    void sendStreamed(Document &doc);
    void dropStream();

    DeviceInfo dev_;
    int orientation_ = vbPRORPortrait;
    int copies_ = 1;
    int page_ = 1;
    std::optional<Document> doc_;
    std::vector<Document> jobs_;
    bool keepJobs_ = false;
    QString outputFile_;
    QString lastOutput_;
    std::unique_ptr<QPrinter> qprinter_;
    // The open document's finished pages go straight to this file (see OpenDocument).
    bool streaming_ = false;
    std::unique_ptr<PdfStream> stream_;
    QString streamError_;                  // a page the file refused: the document fails at EndDoc
};

// The Printers collection: the machine's printers in the system's order; a PDF printer when it
// has none.
QList<DeviceInfo> Printers();
DeviceInfo DefaultPrinter();
// The program's Printer, made for the default printer at its first use.
Printer &CurrentPrinter();
// Set Printer = the printer of that name (compared case-blind). False, with the current printer
// kept, when there is none of that name. A document open on the old printer is ended first.
bool SetCurrentPrinter(const QString &deviceName);

// Tests: the machine's printers are the given ones (an empty list: a machine without a
// printer); the current printer becomes the default one of that list at its next use.
void SimulatePrinters(const QList<DeviceInfo> &devices, int defaultIndex = 0);
void UseSystemPrinters();

} // namespace printer
