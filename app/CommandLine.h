#pragma once
// What `zkgame` and `zkgame play` share on the command line: their options'
// descriptions (one table serves the help text, the "needs a value" message
// and the guess at a mistyped name), number reading, and the run's log.
#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>

namespace app {

struct OptionInfo {
    const char* name;   // "--seconds"
    const char* value;  // "N", or nullptr for a switch
    const char* help;   // may hold '\n' for a second line
};
using OptionTable = std::initializer_list<OptionInfo>;

// The option of that name (or its one-letter alias "-v" for "--verbose", "-h" for "--help"); nullptr if none.
const OptionInfo* findOption(OptionTable options, std::string_view name);
// Prints the table as the help text's option list.
void printOptions(std::FILE* out, OptionTable options);
// What to type instead of an unknown `given`: " (did you mean --seconds?)" for
// a near miss, else "".
std::string didYouMean(OptionTable options, std::string_view given);

// A finite number and nothing else: "inf" or "nan" would make a frame of no
// length and a run that never ends.
bool parseFloat(const char* s, float& out);
// A whole number from lo to hi and nothing else.
bool parseInt(const char* s, long long lo, long long hi, long long& out);

// The names of the .json files in the asset folder's `folder` ("fail, fill"),
// for a message on a name that is not among them.
std::string assetNames(const char* folder);

// The run's log, once the data folder is known: every debug line goes to
// `kLogFileName` in the data folder, stderr shows warnings and errors (and the
// debug lines too when `verbose`). A log name that is not a plain file (a
// link, a pipe, a folder) is refused: false, with the reason on stderr after
// `who`, and the run does not start.
inline constexpr const char* kLogFileName = "zkgame.log";
bool startLog(const char* who, bool verbose);

}  // namespace app
