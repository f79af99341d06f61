#pragma once

#include <optional>
#include <string>

#include "io/chart_model.h"

namespace fiab::io {

enum class ChartFormat { kSvg, kPdf, kPng };

// The format a file name asks for by its ending (.svg, .pdf, .png), if any.
std::optional<ChartFormat> ChartFormatOfName(const std::string& name);

// The bytes of the chart as a file of `format`, `width` x `height` pixels
// for PNG and points otherwise; empty if cairo failed.
std::string RenderChart(const Chart& chart, ChartFormat format, int width, int height);

}  // namespace fiab::io
