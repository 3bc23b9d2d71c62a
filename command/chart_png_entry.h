#pragma once
// The one thing the command line asks of the window module besides the window: the PNG
// of `zelvo history --png`, drawn with the window's chart (history/qt/chart_painter.h)
// from a series the command has already built. The executable carries its own C++
// library, so only C types cross: this entry, looked up by name with dlsym.

#include <cstddef>

extern "C" {

struct ZelvoChartPoint {
  int year, month, day;
  const char* value;  // exact decimal text, today's lira per 1 unit
  int source;         // history::PointSource's value
  const char* sourceName;  // the archive file (code page 1254); empty for a bulletin
};

// Receives the PNG's bytes, in pieces, in order.
typedef void (*ZelvoBytesSink)(void* context, const char* bytes, std::size_t size);

// Draws the chart of `points` over from..to (each as {year, month, day}) with `title`
// (UTF-8) at 1000 x 500 pixels and hands the PNG to `sink`. 0 on success, else 1.
typedef int (*ZelvoRenderChartPng)(const ZelvoChartPoint* points, std::size_t count, const int* from,
                                   const int* to, const char* title, ZelvoBytesSink sink, void* context);
}

inline constexpr const char* kRenderChartPngEntry = "zelvoRenderChartPng";
