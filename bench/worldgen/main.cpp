// kiv_worldgen OUTDIR [--files N] [--seed S]: writes the synthetic scenery
// world and its scenery list World.lst into OUTDIR, for the benchmarks.

#include "BglWorld.h"

#include <CLI/CLI.hpp>
#include <cstdio>

// Parses the command line, lets WriteBglWorld write the files and fill the summary, then prints
// that summary. The exit status is 1 when writing fails, with the reason on stderr.
int main(int argc, char** argv) {
    std::string outDir;
    kiv::bench::WorldOptions options;
    CLI::App app{"kiv_worldgen - a synthetic BGL scenery world and its scenery list"};
    // Comes before the add_option calls because CLI11 gives these defaults only to options added
    // later; the help then shows 300 for --files and 1 for --seed.
    app.option_defaults()->always_capture_default();
    app.add_option("OUTDIR", outDir, "folder to write into (created when missing)")->required();
    app.add_option("--files", options.files, "BGL files besides the declination file")
        ->check(CLI::Range(1, 100000));
    app.add_option("--seed", options.seed, "the same seed gives the same world");
    // The macro returns from main itself on --help or a bad argument, so nothing is written then.
    CLI11_PARSE(app, argc, argv);

    kiv::bench::WorldSummary summary;
    std::string error;
    if (!kiv::bench::WriteBglWorld(outDir, options, summary, error)) {
        std::fprintf(stderr, "kiv_worldgen: %s\n", error.c_str());
        return 1;
    }
    // Dividing by 2^20 gives MiB: 1572864 bytes print as 1.5.
    std::printf("%d files (%.1f MiB), %d in %s\n", summary.files,
                static_cast<double>(summary.bytes) / (1 << 20), summary.listedFiles,
                summary.listPath.c_str());
    std::printf(
        "%d records: %d airports, %d runways, %d ILS, %d markers, %d ATIS, %d VORs, %d NDBs, "
        "%d dynamic marks\n",
        summary.records(), summary.airports, summary.runways, summary.ils, summary.markers,
        summary.atis, summary.vors, summary.ndbs, summary.dynamicMarks);
    return 0;
}
