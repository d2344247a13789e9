#include "platform/printer/printer.h"
#include "platform/printer/render.h"
#include "platform/vb/app.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>

namespace printer {

// ---- the Printers collection and the program's Printer (state)

namespace {

struct State {
    std::optional<QList<DeviceInfo>> simulated;
    int simulatedDefault = 0;
    std::unique_ptr<Printer> current;
    bool cleanupRegistered = false;
};

State &state()
{
    static State s;
    return s;
}

// The Printer holds a QPrinter, which must go before the application object does.
void dropCurrent() { state().current.reset(); }

} // namespace

DeviceInfo PdfPrinter()
{
    DeviceInfo d;
    d.DeviceName = QStringLiteral("PDF");
    d.kind = DeviceInfo::Pdf;
    return d;
}

Printer::Printer(const DeviceInfo &device)
    : Canvas(QStringLiteral("Arial"), 10, 0), dev_(device)
{
    keepJobs_ = dev_.kind == DeviceInfo::Simulated;
    if (dev_.kind != DeviceInfo::System)
        return;
    const QPrinterInfo info = QPrinterInfo::printerInfo(dev_.DeviceName);
    qprinter_ = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    if (info.isNull() || !qprinter_->isValid()) {
        dev_.working = false;
        return;
    }
    qprinter_->setPageOrientation(QPageLayout::Portrait);
    qprinter_->setFullPage(true);
    dev_.takesCopies = qprinter_->supportsMultipleCopies();
    dev_.dpi = qprinter_->resolution() > 0 ? qprinter_->resolution() : 600;
}

Printer::~Printer() { dropStream(); }

void Printer::touch() const
{
    if (!dev_.working)
        vb::raise(err::PrinterError, QStringLiteral("Printer error: the printer %1 is not available").arg(dev_.DeviceName));
}

QString Printer::DeviceName() const
{
    touch();
    return dev_.DeviceName;
}

Printer::Geometry Printer::geometry() const
{
    if (qprinter_) {
        QPageLayout layout = qprinter_->pageLayout();
        layout.setUnits(QPageLayout::Point);
        const QRectF full = layout.fullRect(QPageLayout::Point);
        const QMarginsF m = layout.minimumMargins();
        return {full.width() * 20, full.height() * 20, m.left() * 20, m.top() * 20, m.right() * 20, m.bottom() * 20};
    }
    if (orientation_ == vbPRORLandscape)
        return {dev_.paperHeight, dev_.paperWidth, dev_.marginTop, dev_.marginLeft, dev_.marginBottom, dev_.marginRight};
    return {dev_.paperWidth, dev_.paperHeight, dev_.marginLeft, dev_.marginTop, dev_.marginRight, dev_.marginBottom};
}

double Printer::Width() const { touch(); return geometry().width; }
double Printer::Height() const { touch(); return geometry().height; }

double Printer::ScaleWidth() const
{
    touch();
    const Geometry g = geometry();
    return g.width - g.left - g.right;
}

double Printer::ScaleHeight() const
{
    touch();
    const Geometry g = geometry();
    return g.height - g.top - g.bottom;
}

RecordedPage Printer::blankPage() const
{
    const Geometry g = geometry();
    RecordedPage p;
    p.width = g.width;
    p.height = g.height;
    p.left = g.left;
    p.top = g.top;
    p.twipsPerPixel = 1440.0 / std::max(1, dev_.dpi);
    return p;
}

int Printer::Orientation() const { touch(); return orientation_; }

void Printer::SetOrientation(int orientation)
{
    touch();
    if (orientation != vbPRORPortrait && orientation != vbPRORLandscape)
        raiseInvalidProperty(QStringLiteral("Orientation %1").arg(orientation));
    if (orientation == orientation_)
        return;
    const bool accepted = orientation == vbPRORLandscape ? dev_.landscape : dev_.portrait;
    if (!accepted
        || (qprinter_ && !qprinter_->setPageOrientation(orientation == vbPRORLandscape ? QPageLayout::Landscape
                                                                                         : QPageLayout::Portrait)))
        vb::raise(err::NotSupported,
                  QStringLiteral("Printer driver does not support the orientation (%1)").arg(dev_.DeviceName));
    orientation_ = orientation;
    // A page already drawn on keeps its paper; an empty one turns with the printer.
    if (doc_ && doc_->pages.back().ops.empty())
        doc_->pages.back() = blankPage();
}

int Printer::Copies() const { touch(); return copies_; }

void Printer::SetCopies(int copies)
{
    touch();
    if (!dev_.takesCopies)
        vb::raise(err::NotSupported,
                  QStringLiteral("Printer driver does not support copies (%1)").arg(dev_.DeviceName));
    if (copies < 1 || copies > dev_.maxCopies)
        raiseInvalidProperty(QStringLiteral("Copies %1").arg(copies));
    copies_ = copies;
}

bool Printer::TakesCopies() const { touch(); return dev_.takesCopies; }

int Printer::Page() const { touch(); return page_; }

RecordedPage &Printer::drawingPage()
{
    if (!doc_) {
        doc_.emplace();
        doc_->deviceName = dev_.DeviceName;
        doc_->pages.push_back(blankPage());
        page_ = 1;
        streaming_ = dev_.kind == DeviceInfo::Pdf && !keepJobs_ && copies_ == 1;
    }
    return doc_->pages.back();
}

void Printer::NewPage()
{
    touch();
    drawingPage();
    if (streaming_)
        streamFinishedPage();
    else
        doc_->pages.push_back(blankPage());
    ++page_;
    resetPosition();
}

// The page just finished goes to the file and the next one takes its place.
void Printer::streamFinishedPage()
{
    RecordedPage &finished = doc_->pages.back();
    if (!stream_) {
        const QString file = outputFile_.isEmpty() ? nextPdfFile() : outputFile_;
        outputFile_.clear();
        stream_ = std::make_unique<PdfStream>(file, QCoreApplication::applicationName());
    }
    if (streamError_.isEmpty() && !stream_->Add(finished, &streamError_)) {
        if (stream_->Sheets() == 0) {
            // The file cannot even be begun: the document is kept whole and EndDoc reports
            // the failure as it does for any other document.
            outputFile_ = stream_->File();
            streamError_.clear();
            stream_.reset();
            streaming_ = false;
            doc_->pages.push_back(blankPage());
            return;
        }
    }
    // The next page reuses the room of the last one's operations.
    std::vector<Op> ops = std::move(finished.ops);
    ops.clear();
    finished = blankPage();
    finished.ops = std::move(ops);
}

void Printer::sendStreamed(Document &doc)
{
    std::unique_ptr<PdfStream> pdf = std::move(stream_);
    QString error = streamError_;
    streamError_.clear();
    // A NewPage right before EndDoc adds no blank sheet.
    const bool blankLast = doc.pages.back().ops.empty();
    if (error.isEmpty() && !blankLast)
        pdf->Add(doc.pages.back(), &error);
    if (error.isEmpty())
        pdf->Finish(&error);
    if (!error.isEmpty())
        vb::raise(err::PrinterError, QStringLiteral("Printer error: %1").arg(error));
    doc.outputFile = pdf->File();
    lastOutput_ = doc.outputFile;
}

// A document dropped before its end leaves no file behind.
void Printer::dropStream()
{
    if (!stream_)
        return;
    const QString file = stream_->File();
    stream_.reset();
    QFile::remove(file);
}

void Printer::EndDoc()
{
    touch();
    if (!doc_)
        return;
    Document doc = std::move(*doc_);
    doc_.reset();
    page_ = 1;
    resetPosition();
    doc.copies = copies_;
    if (stream_) {
        sendStreamed(doc);
        return;
    }
    // A NewPage right before EndDoc adds no blank sheet.
    if (doc.pages.size() > 1 && doc.pages.back().ops.empty())
        doc.pages.pop_back();
    send(doc);
    if (keepJobs_)
        jobs_.push_back(std::move(doc));
}

void Printer::KillDoc()
{
    touch();
    dropStream();
    doc_.reset();
    page_ = 1;
    resetPosition();
}

void Printer::SetOutputFileName(const QString &file)
{
    touch();
    outputFile_ = file;
}

QString Printer::nextPdfFile() const
{
    const QDir dir(vb::App::DataHome() + QStringLiteral("/wydruki"));
    dir.mkpath(QStringLiteral("."));
    for (int n = 1;; ++n) {
        const QString f = dir.filePath(QStringLiteral("wydruk-%1.pdf").arg(n));
        if (!QFileInfo::exists(f))
            return f;
    }
}

void Printer::send(Document &doc)
{
    QString error;
    switch (dev_.kind) {
    case DeviceInfo::Simulated:
        return;
    case DeviceInfo::Pdf: {
        const QString file = outputFile_.isEmpty() ? nextPdfFile() : outputFile_;
        outputFile_.clear();
        // The file holds what the printer would give: the document once per copy (drawn again
        // for each copy, not copied: a long print-out's pages are many).
        if (!WritePdf(doc.pages, file, &error, QCoreApplication::applicationName(), doc.copies))
            vb::raise(err::PrinterError, QStringLiteral("Printer error: %1").arg(error));
        doc.outputFile = file;
        lastOutput_ = file;
        return;
    }
    case DeviceInfo::System:
        qprinter_->setCopyCount(doc.copies);
        qprinter_->setCollateCopies(true);
        qprinter_->setDocName(QCoreApplication::applicationName());
        // Rendering sets each page's own layout; the printer's settings stay as the program set them.
        const QPageLayout settings = qprinter_->pageLayout();
        const bool ok = RenderPages(doc.pages, *qprinter_, &error);
        qprinter_->setPageLayout(settings);
        if (!ok)
            vb::raise(err::PrinterError, QStringLiteral("Printer error: %1: %2").arg(dev_.DeviceName, error));
        return;
    }
}


QList<DeviceInfo> Printers()
{
    QList<DeviceInfo> list;
    if (state().simulated) {
        list = *state().simulated;
    } else {
        const QStringList names = QPrinterInfo::availablePrinterNames();
        for (const QString &n : names) {
            DeviceInfo d;
            d.DeviceName = n;
            d.kind = DeviceInfo::System;
            list << d;
        }
    }
    if (list.isEmpty())
        list << PdfPrinter();
    return list;
}

DeviceInfo DefaultPrinter()
{
    const QList<DeviceInfo> list = Printers();
    if (state().simulated) {
        const int i = state().simulatedDefault;
        return i >= 0 && i < list.size() ? list[i] : list.front();
    }
    const QString name = QPrinterInfo::defaultPrinterName();
    for (const DeviceInfo &d : list)
        if (d.DeviceName == name)
            return d;
    return list.front();
}

Printer &CurrentPrinter()
{
    State &s = state();
    if (!s.current) {
        s.current = std::make_unique<Printer>(DefaultPrinter());
        s.current->SetKeepJobs(s.current->KeepsJobs() || s.simulated.has_value());
    }
    if (!s.cleanupRegistered && QCoreApplication::instance()) {
        qAddPostRoutine(dropCurrent);
        s.cleanupRegistered = true;
    }
    return *s.current;
}

bool SetCurrentPrinter(const QString &deviceName)
{
    const QList<DeviceInfo> list = Printers();
    for (const DeviceInfo &d : list) {
        if (d.DeviceName.compare(deviceName, Qt::CaseInsensitive) != 0)
            continue;
        State &s = state();
        if (s.current && s.current->Device().working && s.current->OpenDocument())
            s.current->EndDoc();
        s.current = std::make_unique<Printer>(d);
        s.current->SetKeepJobs(s.current->KeepsJobs() || s.simulated.has_value());
        CurrentPrinter();
        return true;
    }
    return false;
}

void SimulatePrinters(const QList<DeviceInfo> &devices, int defaultIndex)
{
    state().simulated = devices;
    state().simulatedDefault = defaultIndex;
    state().current.reset();
}

void UseSystemPrinters()
{
    state().simulated.reset();
    state().current.reset();
}

} // namespace printer
