/*
 * Sends a report to a print preview, a printer or a PDF file through Qt, and lets a caller swap in
 * its own preview and print handlers. PrintReport picks the printer from the report's PrinterIndex
 * and falls back to a preview when none is picked. Each path builds a QPrinter, gives it the paper
 * size and the document name, and hands it to RenderReportOnPrinter. That function sets the
 * report's page size from the printer's whole paper, paginates with Qt fonts, and then paints each
 * page scaled to the printer's resolution. The handlers live in function-local statics; setting
 * one returns the previous handler, so a caller can put it back.
 */
#include "framework/report/report_output.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <exception>
#include <utility>

#include "framework/gui/qt_dialogs.h"
#include "framework/gui/qt_paint_backend.h"
#include "framework/report/report_pager.h"
#include "framework/report/report_painter.h"
#include "framework/report/report_paper.h"

namespace fw {

namespace {

ReportPreviewHandler& PreviewHandler()
{
    // Created on first use and empty until set; while it is empty, the Qt path is taken.
    static ReportPreviewHandler handler;
    return handler;
}

ReportPrintHandler& PrintHandler()
{
    static ReportPrintHandler handler;
    return handler;
}

QString DocumentName(const Report& report)
{
    // An empty title gives the name "Report".
    return QString::fromStdString(report.Title.empty() ? std::string("Report") : report.Title);
}

void QtPreview(Report& report)
{
    // The offscreen platform has no window to show, so the dialog is refused before exec would
    // run.
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        throw EReportError("A print preview cannot be shown without a screen.");
    }
    QPrinter printer(QPrinter::HighResolution);
    const std::string printerName = ChoosePrinterName(AvailablePrinters(), report.PrinterIndex);
    // With no name chosen, the printer stays on Qt's default.
    if (!printerName.empty()) {
        printer.setPrinterName(QString::fromStdString(printerName));
    }
    ApplyPaperSize(printer, report.PaperSize);
    printer.setDocName(DocumentName(report));

    // Over the window it was asked from (the printing dialog, as a rule), so that the window
    // system keeps it above the window its modality blocks.
    QPrintPreviewDialog dialog(&printer, QtDialogParent());
    dialog.setWindowTitle(DocumentName(report));
    // Qt calls the slot from inside its own event handling, which must not see an error
    // pass through: the first one is kept and raised once the window has closed.
    std::exception_ptr failure;
    // The dialog is the connection's context, so the slot goes with it; the references it captures
    // live only while exec runs. Once a failure is kept, later paint requests render nothing.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&report, &failure](QPrinter* target) {
        if (failure) {
            return;
        }
        try {
            RenderReportOnPrinter(report, *target);
        } catch (...) {
            failure = std::current_exception();
        }
    });
    // Blocks until the window closes; painting happens inside it.
    dialog.exec();
    if (failure) {
        std::rethrow_exception(failure);
    }
}

void QtPrint(Report& report, const std::string& printerName)
{
    QPrinter printer(QPrinterInfo::printerInfo(QString::fromStdString(printerName)), QPrinter::HighResolution);
    ApplyPaperSize(printer, report.PaperSize);
    printer.setDocName(DocumentName(report));
    RenderReportOnPrinter(report, printer);
}

} // namespace

ReportPreviewHandler SetReportPreviewHandler(ReportPreviewHandler handler)
{
    // Returns the handler it replaces; an empty one restores the Qt path.
    return std::exchange(PreviewHandler(), std::move(handler));
}

ReportPrintHandler SetReportPrintHandler(ReportPrintHandler handler)
{
    return std::exchange(PrintHandler(), std::move(handler));
}

void PreviewReport(Report& report)
{
    if (PreviewHandler()) {
        PreviewHandler()(report);
    } else {
        QtPreview(report);
    }
}

void PrintReport(Report& report)
{
    const std::string printerName = ChoosePrinterName(AvailablePrinters(), report.PrinterIndex);
    // No printer to print on: the report is previewed instead.
    if (printerName.empty()) {
        PreviewReport(report);
        return;
    }
    if (PrintHandler()) {
        PrintHandler()(report, printerName);
    } else {
        QtPrint(report, printerName);
    }
}

void ApplyPaperSize(QPrinter& printer, int paperSize)
{
    // With no page size known for the number, the printer keeps its own.
    if (const auto pageSize = PaperSizeToPageSize(paperSize)) {
        printer.setPageSize(QPageSize(*pageSize));
    }
}

ReportPages RenderReportOnPrinter(Report& report, QPrinter& printer)
{
    // The report places everything from the paper's corner; its own margins apply.
    printer.setFullPage(true);
    // The width and height come out in millimetres of the whole portrait sheet and become the
    // report's page size, so the pagination below lays the report out on this paper.
    printer.setPageOrientation(QPageLayout::Portrait);
    const QRectF paper = printer.pageLayout().fullRect(QPageLayout::Millimeter);
    ReportPageSetup& setup = report.PageSetup();
    setup.PageWidth = MillimetresToReportUnits(paper.width());
    setup.PageHeight = MillimetresToReportUnits(paper.height());

    QtPaintBackend fonts;
    // Paginated before painting begins, so a layout error is raised before any output is opened.
    ReportPages pages = PaginateReport(report, fonts);

    QPainter painter;
    if (!painter.begin(&printer)) {
        // For PDF output the message names the file instead of the printer.
        if (printer.outputFormat() == QPrinter::PdfFormat) {
            throw EReportError("The report cannot be saved as " + printer.outputFileName().toStdString() + ".");
        }
        throw EReportError("The report cannot be printed on " + printer.printerName().toStdString() + ".");
    }
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (i > 0) {
            // A new page only between pages, so the output does not start with a blank sheet.
            printer.newPage();
        }
        // Saved and restored, so the scaling for one page does not pile onto the next.
        painter.save();
        ScaleToReportUnits(painter, printer.resolution(), printer.resolution());
        PaintReportPage(painter, pages[i], fonts);
        painter.restore();
    }
    painter.end();
    return pages;
}

ReportPages ExportReportToPdf(Report& report, const std::string& fileName)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(fileName));
    printer.setDocName(DocumentName(report));
    ApplyPaperSize(printer, report.PaperSize);
    return RenderReportOnPrinter(report, printer);
}

} // namespace fw
