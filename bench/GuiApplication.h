#pragma once
// The one QGuiApplication the drawing benchmarks need (fonts, images), made
// on first use on the offscreen platform unless told otherwise.

namespace kiv::bench {

void EnsureGuiApplication();

} // namespace kiv::bench
