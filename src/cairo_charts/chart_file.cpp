/*
 * Turns a chart into the bytes of an SVG, PDF or PNG file, held in memory. The format picks the
 * cairo surface, and the same drawing code serves all three. SVG and PDF surfaces stream their
 * output into the result string, while a PNG is encoded from the finished image.
 */
#include "cairo_charts/chart_file.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include "cairo_charts/chart_drawing.h"

namespace fiab::io {
namespace {

cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// The surface keeps the address of `bytes`, so the string must stay in place until the surface is
// finished.
cairo_surface_t* CreateSurface(ChartFormat format, int width, int height, std::string& bytes) {
  switch (format) {
    case ChartFormat::kSvg:
      return cairo_svg_surface_create_for_stream(AppendBytes, &bytes, width, height);
    case ChartFormat::kPdf:
      return cairo_pdf_surface_create_for_stream(AppendBytes, &bytes, width, height);
    case ChartFormat::kPng:
      break;
  }
  return cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
}

}  // namespace

std::optional<ChartFormat> ChartFormatOfName(const std::string& name) {
  // Only the last dot counts, and case matters: "a.b.svg" gives kSvg, "a.SVG" gives nothing.
  const std::size_t dot = name.rfind('.');
  if (dot == std::string::npos) return std::nullopt;
  const std::string ending = name.substr(dot);
  if (ending == ".svg") return ChartFormat::kSvg;
  if (ending == ".pdf") return ChartFormat::kPdf;
  if (ending == ".png") return ChartFormat::kPng;
  return std::nullopt;
}

std::string RenderChart(const Chart& chart, ChartFormat format, int width, int height) {
  std::string bytes;
  cairo_surface_t* surface = CreateSurface(format, width, height, bytes);
  cairo_t* cairo = cairo_create(surface);
  DrawChart(cairo, chart, width, height);
  // A cairo context keeps its first error, so one check after drawing covers every call before it.
  const bool drawn = cairo_status(cairo) == CAIRO_STATUS_SUCCESS;
  cairo_destroy(cairo);
  if (format == ChartFormat::kPng && drawn) {
    cairo_surface_write_to_png_stream(surface, AppendBytes, &bytes);
  }
  // Finishing writes out what remains of an SVG or PDF, so `bytes` is complete only afterwards.
  cairo_surface_finish(surface);
  const bool finished = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  // No cairo object is left: its font caches and fontconfig's go too, so the
  // process ends with nothing of the drawing allocated (a later chart loads
  // them again).
  cairo_debug_reset_static_data();
  FcFini();
  if (!drawn || !finished) bytes.clear();
  return bytes;
}

}  // namespace fiab::io
