/*
 * Holds the command-line helpers: option lookup, help layout and spelling guesses all work from
 * one caller-supplied table, beside strict number parsing and the listing of asset names.
 * startLog() stands apart and needs the data folder settled first, since it builds the log's path
 * from it.
 */
#include "CommandLine.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/Files.h"

namespace app {

namespace {

// A log file holds some eighty level runs (about 13 KB each) before it moves aside to zkgame.log.1.
constexpr std::uintmax_t kLogFileBytes = 1 << 20;

// Counts the fewest single-letter insertions, deletions and changes that turn a into b: "secnds"
// to "seconds" is 1, while two swapped letters cost 2. One row of the table is kept and
// overwritten for each letter of a.
std::size_t editDistance(std::string_view a, std::string_view b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            // Before the write, row[j] still belongs to the previous letter of a; it is saved
            // because it is the diagonal for the next column.
            const std::size_t up = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = up;
        }
    }
    return row[b.size()];
}

}  // namespace

const OptionInfo* findOption(OptionTable options, std::string_view name) {
    if (name == "-v") name = "--verbose";
    if (name == "-h") name = "--help";
    for (const OptionInfo& o : options)
        if (name == o.name) return &o;
    return nullptr;
}

void printOptions(std::FILE* out, OptionTable options) {
    for (const OptionInfo& o : options) {
        std::string left = std::string("  ") + o.name + (o.value ? std::string(" ") + o.value : "");
        // Help starts at column 22. "  --seconds N" has 13 characters and gets 9 spaces; a left
        // side of 22 or more pushes its help to the next line.
        if (left.size() < 22) left.resize(22, ' ');
        else left += "\n" + std::string(22, ' ');
        std::string help = o.help;
        // The step of 23 passes the newline and the 22 spaces just inserted after it.
        for (std::size_t at = 0; (at = help.find('\n', at)) != std::string::npos; at += 23)
            help.insert(at + 1, 22, ' ');
        std::fprintf(out, "%s%s\n", left.c_str(), help.c_str());
    }
}

std::string didYouMean(OptionTable options, std::string_view given) {
    std::string_view bare = given;
    while (!bare.empty() && bare.front() == '-') bare.remove_prefix(1);
    const OptionInfo* best = nullptr;
    std::size_t bestDistance = 3;  // more than two letters off is no near miss
    for (const OptionInfo& o : options) {
        // Drops the leading "--" of the table's name, so each name must have at least two
        // characters or substr throws.
        const std::size_t d = editDistance(bare, std::string_view(o.name).substr(2));
        // Strictly less, so distances 0 to 2 qualify and the earlier option wins a tie. A name
        // typed without its dashes has distance 0 and is suggested too.
        if (d < bestDistance) {
            best = &o;
            bestDistance = d;
        }
    }
    return best ? std::string(" (did you mean ") + best->name + "?)" : "";
}

bool parseFloat(const char* s, float& out) {
    char* end = nullptr;
    out = std::strtof(s, &end);
    // Rejects trailing text ("1.5x"), an empty string, and overflow, which strtof returns as
    // infinity. The output is overwritten even on failure.
    return end && *end == '\0' && end != s && std::isfinite(out);
}

bool parseInt(const char* s, long long lo, long long hi, long long& out) {
    char* end = nullptr;
    // strtoll sets errno on overflow but never clears it, so an old error would reject a good
    // number. The check matters because an overflowing value is clamped to a limit that lo..hi
    // might include.
    errno = 0;
    out = std::strtoll(s, &end, 10);
    return end && *end == '\0' && end != s && errno == 0 && out >= lo && out <= hi;
}

std::string assetNames(const char* folder) {
    std::vector<std::string> names;
    std::error_code ec;
    // With the error_code, a folder that cannot be opened yields no entries and the result is
    // "none". Directory order is unspecified, hence the sort below.
    for (const auto& entry : std::filesystem::directory_iterator(engine::Files::assetDir() / folder, ec))
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    std::string text;
    for (const std::string& n : names) text += (text.empty() ? "" : ", ") + n;
    return text.empty() ? "none" : text;
}

bool startLog(const char* who, bool verbose) {
    engine::Log::setStderrLevel(verbose ? engine::LogLevel::Info : engine::LogLevel::Warning);
    const std::filesystem::path file = engine::Files::dataDir() / kLogFileName;
    std::error_code ec;
    // symlink_status looks at the link itself; status would follow it and see a plain file. A
    // missing file passes, to be created on opening.
    const std::filesystem::file_status st = std::filesystem::symlink_status(file, ec);
    if (!ec && std::filesystem::exists(st) && !std::filesystem::is_regular_file(st)) {
        std::fprintf(stderr, "%s: the log file %s is not a plain file (%s); not starting (remove it)\n", who,
                     file.string().c_str(),
                     std::filesystem::is_symlink(st) ? "a symbolic link" : "a pipe, a device or a folder");
        return false;
    }
    std::string error;
    // Failing to open the log costs only the debug lines: the run goes on with a warning, which
    // both stderr levels let through.
    if (!engine::Log::openFile(file, kLogFileBytes, error))
        engine::Log::warning(error + "; the debug lines are not kept (--verbose shows them)");
    return true;
}

}  // namespace app
