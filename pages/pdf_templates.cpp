/*
 * Turns a computed curve into a full-size PDF. WriteTemplatePDF settles the title font, then gives
 * WritePdfFile a callback in which WritePDFPages lays out the document and calls back once per
 * layout page to draw it. The CurveTemplate supplies extents, captions, guides and path, while the
 * page's units pass from points to mm between captions and drawing. PdfTemplatePages describes the
 * same pages without drawing them, so its page choice, segment count and offsets have to change
 * together with WritePDFTemplatePage.
 */
#include "pages/pdf_templates.h"

#include <cmath>

#include "output/diagnostics.h"
#include "output/file_text.h"
#include "pages/catenary_template.h"
#include "pages/cycloid_template.h"
#include "pages/document_font.h"
#include "pages/page_opening.h"
#include "render/pdf_text.h"

namespace {

// The part of the extent that a page of `mode` draws, and the shift that
// centres a half: the left half, left to 0, moved right by -left / 2; the
// right half, 0 to right, moved by left / 2 (centred when the curve is
// symmetric).
struct PagePart {
  double left, right, shift;
};

// With extents -200 to 300 the left half is {-200, 0, 100}, drawn from -100 to 100 about the
// page's middle; the right half is {0, 300, -100}, drawn from -100 to 200.
PagePart PartOf(const CurveTemplate& curve, PathMode mode) {
  double left = 0, right = 0;
  curve.Extents(&left, &right);
  if (mode == LeftHalf) return {left, 0, -left / 2};
  if (mode == RightHalf) return {0, right, left / 2};
  return {left, right, 0};
}

// The one test for splitting, shared by the writer and PdfTemplatePages so that both arrive at the
// same page count.
bool TooWide(const CurveTemplate& curve, const Paper& paper) {
  double left = 0, right = 0;
  curve.Extents(&left, &right);
  return CurveTooWide(paper, left, right);
}

}  // namespace

void WritePDFPages(PdfWriter* writer, const PageSettings& settings, bool twoPages,
                   const std::function<void(PlotStream&, PathMode)>& page, const std::string& done) {
  WritePDFPages(writer, settings, twoPages, page, done, std::vector<StationSheet>());
}

void WritePDFPages(PdfWriter* writer, const PageSettings& settings, bool twoPages,
                   const std::function<void(PlotStream&, PathMode)>& page, const std::string& done,
                   const std::vector<StationSheet>& tables) {
  const Paper& paper = settings.paper;
  const auto open = [&](PlotStream& stream, int contents) {
    OpenPage(stream, {paper, false, CorrectedBy(settings.correction), writer, contents});
  };
  PDFSetPageSize(writer, PageLongPt(paper), PageShortPt(paper));
  PlotStream stream = PDFContentStream(writer);
  const int tablePages = TablePageCount(tables, paper);
  // A whole curve followed by tables also needs the multi-page layout, with Whole as its single
  // mode.
  if (twoPages || tablePages > 0) {
    const std::vector<PathMode> modes =
        twoPages ? std::vector<PathMode>{LeftHalf, RightHalf} : std::vector<PathMode>{Whole};
    const int layoutPages = static_cast<int>(modes.size());
    // One entry per page, layout pages first: two halves and three table pages make five, and the
    // tables' entries start at index 2. The vector keeps its size from here on, because raw
    // pointers into it are handed out.
    std::vector<int> contents(static_cast<std::size_t>(layoutPages + tablePages), 0);
    PDFMultiPageDoc(writer, layoutPages + tablePages, contents.data());
    for (std::size_t i = 0; i < modes.size(); ++i) {
      open(stream, contents[i]);
      page(stream, modes[i]);
      PDFEndStream(writer);
    }
    WritePDFTablePages(writer, tables, settings, contents.data() + layoutPages);
  } else {
    PDFSinglePageDoc(writer);
    open(stream, 7);
    page(stream, Whole);
    PDFEndStream(writer);
  }
  Diagnostic(done);
  // The table records where the document's objects lie, so it comes after the last of them.
  PDFWriteXref(writer);
}

FileResult WriteTemplatePDF(const std::string& path, const CurveTemplate& curve,
                            const PageSettings& settings) {
  return WriteTemplatePDF(path, curve, settings, std::vector<StationSheet>());
}

FileResult WriteTemplatePDF(const std::string& path, const CurveTemplate& curve,
                            const PageSettings& settings,
                            const std::vector<StationSheet>& tables) {
  // Loaded before the file is begun, so a refused font returns without calling WritePdfFile.
  // `font` keeps ownership until this function returns; the writer gets a plain pointer.
  const TitleFontLoad font = DocumentTitleFont(PdfDialect, settings, tables);
  if (!font.refusal.empty()) return RefusedFile(font.refusal);
  return WritePdfFile(
      path,
      [&](PdfWriter* writer) {
        Diagnostic(curve.PdfOpenTrace());
        WritePDFPages(
            writer, settings, TooWide(curve, settings.paper),
            [&](PlotStream& stream, PathMode mode) {
              // Runs once per layout page, twice for a split curve; the tables' pages don't pass
              // through this callback.
              Diagnostic(curve.PdfPageTrace());
              WritePDFTemplatePage(stream, curve, settings, mode);
            },
            curve.Finished(), tables);
      },
      font.font.get());
}

FileResult WriteCatenaryPDF(const std::string& path, double a, double w, double D, double p,
                            const PageSettings& settings) {
  // The temporary template lives until the whole call has returned, so the references to it hold
  // while the pages are written.
  return WriteTemplatePDF(path, CatenaryTemplate(a, w, D, p, settings), settings);
}

FileResult WriteCycloidPDF(const std::string& path, double W, double H, double p,
                           const PageSettings& settings) {
  return WriteTemplatePDF(path, CycloidTemplate(W, H, p, settings), settings);
}

std::vector<PathPage> PdfTemplatePages(const CurveTemplate& curve, const Paper& paper) {
  std::vector<PathPage> pages;
  const std::vector<PathMode> modes =
      TooWide(curve, paper) ? std::vector<PathMode>{LeftHalf, RightHalf} : std::vector<PathMode>{Whole};
  for (PathMode mode : modes) {
    // A left half from -300.5 to 0 gets 300 segments and its x = 0 at 150.25 mm right of the
    // page's middle.
    const PagePart part = PartOf(curve, mode);
    const int rise = mode == Whole ? 0 : kPdfHalfPageRise;
    // About one segment per mm of the drawn width.
    pages.push_back({mode, std::trunc(part.right - part.left), PageMiddleMm(paper) + part.shift,
                     static_cast<double>(curve.PdfBaseHeight() + rise)});
  }
  return pages;
}

void WritePDFTemplatePage(PlotStream& stream, const CurveTemplate& curve,
                          const PageSettings& settings, PathMode mode) {
  // Integer arithmetic, truncating: the caption's estimated start.
  const int captionX = PageLongPt(settings.paper) / 2 - 100;
  // Captions are placed in points, so they precede the frame, which changes the units to mm for
  // all that follows.
  WritePDFCaptions(stream, settings, captionX, curve.PdfCaption());
  WritePDFPageFrame(stream, settings.paper, 1, curve.PdfBaseHeight());
  const PagePart part = PartOf(curve, mode);
  if (mode != Whole) WritePDFHalfShift(stream, part.shift);
  // The guides' style is undone before the curve is drawn; the frame and half shift lie outside
  // the saved state and apply to both.
  PlotSaveState(stream);
  PlotGuideStyle(stream);
  curve.WritePdfGuides(stream, part.left, part.right);
  PlotRestoreState(stream);
  // The curve in 0.1 mm black, about one segment per mm of the drawn width.
  PlotSaveState(stream);
  PlotCurveStyle(stream);
  curve.WritePath(stream, std::trunc(part.right - part.left), mode);
  PlotRestoreState(stream);
}

void WritePDFCaptions(PlotStream& stream, const PageSettings& settings, double captionX,
                      const std::string& caption) {
  const int pageLong = PageLongPt(settings.paper);
  const PlotNumber y = Shortest(PageShortPt(settings.paper) - 60);
  if (ShowsInTitleFont(stream, settings.title)) {
    // Centred by the glyphs' own advances.
    const double width = TitleTextWidth(*stream.titleFont, settings.title, kPdfCaptionType);
    // The page's half is an integer division: 843 points and a width of 100.5 give 421 - 50.25 =
    // 370.75.
    PlotPdfTitleFontText(stream, kPdfCaptionType, Shortest(pageLong / 2 - width / 2), y,
                         settings.title);
  } else {
    // For 7 characters on an 842-point side, x is 421 - 35 / 2 = 421 - 17 = 404.
    const PDFStringText title = MacRomanPDFString(settings.title);
    // Integer arithmetic, each division truncating: an estimate of 5 points
    // per character, in 64 bits so that no title's length can overflow it.
    const long long x = pageLong / 2 - static_cast<long long>(title.characters) * 5 / 2;
    PlotPdfText(stream, Shortest(static_cast<double>(x)), y, title.body);
  }
  if (settings.captionOn) PlotPdfText(stream, Shortest(captionX), Fixed(60), caption);
}

void WritePDFPageFrame(PlotStream& stream, const Paper& paper, double magnification,
                       int baseHeight) {
  // Scaled first, because the centre and base height in the next call are in mm.
  PlotScale(stream, kPointsPerMm);
  PlotPdfMagnify(stream, magnification, PageMiddleMm(paper), baseHeight);
}

// Moves in the current units, so it belongs after WritePDFPageFrame; before it, the rise would be
// 20 points.
void WritePDFHalfShift(PlotStream& stream, double dx) {
  PlotTranslate(stream, Mm(dx), Fixed(kPdfHalfPageRise));
}
