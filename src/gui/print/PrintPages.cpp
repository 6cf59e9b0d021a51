/*
 * Turns the options chosen in the print window into printed pages. ImposeSettings fixes the
 * printer's copies, margins and orientation, and LayoutPages sizes the bricks from the printer's
 * page. CutPages then hands the picture over in bands, and the PageDrawer paints each band into
 * the current page. The drawer keeps the state that runs from page to page: whether a page was
 * already started, and where the current page's brick lies. A page is started at its band with top
 * zero, and only if the dialog's page range includes it. Progress and message pumping still run
 * for every band, so skipped pages also move the bar.
 */
#include "gui/print/PrintPages.h"

#include <QFont>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

#include "base/FrontEnd.h"
#include "gui/common/PictureImage.h"
#include "print/CutPages.h"
#include "print/PageLayout.h"
#include "print/PosterLabel.h"

namespace tz {
namespace {

// The poster pages' labels: small, but readable on paper.
constexpr double kLabelPoints = 9;

// Any orientation other than Landscape maps to Qt's Portrait.
QPageLayout::Orientation ToQt(PageOrientation orientation) {
    return orientation == PageOrientation::Landscape ? QPageLayout::Landscape
                                                     : QPageLayout::Portrait;
}

QRect ToQt(const PrintRect& rect) {
    return QRect(rect.Left, rect.Top, rect.Width(), rect.Height());
}

// Copies, orientation and margins are the program's choice, whatever the dialog offered.
void ImposeSettings(QPrinter& printer, PageOrientation orientation) {
    // Full page with zero margins makes printer.width() and printer.height() the whole sheet,
    // which is what LayoutPages and StartPage measure against.
    printer.setCopyCount(1);
    printer.setFullPage(true);
    printer.setPageMargins(QMarginsF(0, 0, 0, 0));
    printer.setPageOrientation(ToQt(orientation));
}

// Whether page `number` (from 1, in print order) is one the print dialog asked for.
bool InPrintRange(const QPrinter& printer, int number) {
    // With no page range chosen, every page prints. A toPage of 0 leaves the range open at the
    // top, so from 3 to 0 prints page 3 and every page after it.
    if (printer.printRange() != QPrinter::PageRange) return true;
    return number >= printer.fromPage() && (printer.toPage() == 0 || number <= printer.toPage());
}

// Draws the bands CutPages hands over onto the printer's pages.
class PageDrawer {
  public:
    // Sets the label font and pen once for every page. The progress maximum counts brick rows over
    // all pages: a 2 x 3 poster with bricks 1000 rows high gives 6000.
    PageDrawer(const PageLayout& layout, QPrinter& printer, QPainter& painter, FrontEnd& frontEnd)
        : layout_(layout), printer_(printer), painter_(painter), frontEnd_(frontEnd) {
        QFont font = painter.font();
        font.setPointSizeF(kLabelPoints);
        painter.setFont(font);
        painter.setPen(Qt::black);
        frontEnd.SetProgressMaximum(int64_t{layout.PagesAcross} * layout.PagesDown *
                                    layout.BrickHeight);
    }

    Status Draw(const Picture& band, int top, const PrintedPage& page) {
        // The window shows how far the job is and keeps painting.
        frontEnd_.SetProgress(int64_t{page.Number - 1} * layout_.BrickHeight + top + band.Height());
        frontEnd_.PumpMessages();
        // Pages outside the range still receive their bands from CutPages; they only add progress
        // and draw nothing.
        if (!InPrintRange(printer_, page.Number)) return Status::Ok();
        // Top zero is a page's first band, so the page and its placement are set up before any
        // band of it is drawn.
        if (top == 0) {
            if (Status status = StartPage(page); !status) return status;
        }
        // BandOnPage maps the band's rows onto their slice of picture_, which StartPage set for
        // this page.
        painter_.drawImage(ToQt(BandOnPage(picture_, layout_.BrickHeight, top, band.Height())),
                           PictureImage(band));
        return Status::Ok();
    }

  private:
    Status StartPage(const PrintedPage& page) {
        // QPainter::begin already opened the first page, so newPage is asked for only from the
        // second printed page on.
        if (!first_ && !printer_.newPage())
            return Status::Error(ErrorKind::WriteFailed, "the printer refused a new page");
        first_ = false;
        // The page size in the orientation the pages come out in.
        const int pageWidth = printer_.width();
        const int pageHeight = printer_.height();
        // A single page carries no label and gets its brick placed by PlaceOnPage alone.
        if (layout_.PagesAcross * layout_.PagesDown == 1) {
            picture_ = PlaceOnPage(layout_.BrickWidth, layout_.BrickHeight, pageWidth, pageHeight);
            return Status::Ok();
        }
        const QString label = QString::fromStdString(PosterPageLabel(page.Row, page.Column));
        // The metrics are taken on the printer device, so the label's width and height are in the
        // same printer pixels as the page.
        const QFontMetrics metrics(painter_.font(), &printer_);
        const LabelledPage placed =
            PlaceLabelledPage(layout_.BrickWidth, layout_.BrickHeight, pageWidth, pageHeight,
                              metrics.horizontalAdvance(label), metrics.height());
        picture_ = placed.Picture;
        const QRect box = ToQt(placed.Label);
        // An empty box means the margin has no room for a label; otherwise the label is cut with
        // an ellipsis to the box width.
        if (!box.isEmpty())
            painter_.drawText(box, Qt::AlignCenter,
                              metrics.elidedText(label, Qt::ElideRight, box.width()));
        return Status::Ok();
    }

    const PageLayout& layout_;
    QPrinter& printer_;
    QPainter& painter_;
    FrontEnd& frontEnd_;
    bool first_ = true;
    PrintRect picture_;  // where the current page's brick goes
};

}  // namespace

Status PrintPages(const PrintSource& source, const PrintOptions& options,
                  const PreviewMetrics& metrics, QPrinter& printer, FrontEnd& frontEnd) {
    ImposeSettings(printer, options.Orientation);
    PageLayout layout;
    if (Status status = LayoutPages(source.Width, source.Height, printer.width(), printer.height(),
                                    options, metrics.PreviewBaseScale, layout);
        !status)
        return status;
    // LayoutPages has already measured the page under the window's orientation, so changing it now
    // does not alter the layout.
    printer.setPageOrientation(
        ToQt(PrinterOrientation(options, metrics.PreviewMaxWidth, metrics.PreviewMaxHeight)));

    QPainter painter;
    if (!painter.begin(&printer))
        return Status::Error(ErrorKind::WriteFailed, "the printer could not start the print job");
    PageDrawer drawer(layout, printer, painter, frontEnd);
    const Status status =
        CutPages(source, layout, [&drawer](const Picture& band, int top, const PrintedPage& page) {
            return drawer.Draw(band, top, page);
        });
    // The bar is emptied whether the job succeeded or failed.
    frontEnd.SetProgress(0);
    // Aborting before end() discards a job that failed partway instead of finishing it.
    if (!status) printer.abort();
    painter.end();
    return status;
}

}  // namespace tz
