// The fast scanner reads exactly what the library reads, event for event, and
// refuses whatever the library refuses (the library then names the fault).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/data/JsonScan.h"

namespace {

// Writes each event as a line.
struct Recorder {
    std::vector<std::string> events;
    // Returning true tells the parser to go on; false would end the reading at this event.
    bool note(std::string e) {
        events.push_back(std::move(e));
        return true;
    }
    bool null() { return note("null"); }
    bool boolean(bool v) { return note(v ? "true" : "false"); }
    bool number_integer(std::int64_t v) { return note("int " + std::to_string(v)); }
    bool number_unsigned(std::uint64_t v) { return note("unsigned " + std::to_string(v)); }
    // The library also passes the number's source text, which is ignored here: what must agree is
    // the value. Dumping through the library gives equal doubles equal lines.
    bool number_float(double v, const std::string&) { return note("float " + nlohmann::json(v).dump()); }
    // Dumping quotes and escapes the text, so control characters show up in the event instead of
    // breaking its line.
    bool string(std::string& v) { return note("string " + nlohmann::json(v).dump()); }
    bool binary(nlohmann::json::binary_t&) { return note("binary"); }
    bool key(std::string& v) { return note("key " + nlohmann::json(v).dump()); }
    // The element count is left out of the event, since JSON text does not state one in advance.
    bool start_object(std::size_t) { return note("{"); }
    bool end_object() { return note("}"); }
    bool start_array(std::size_t) { return note("["); }
    bool end_array() { return note("]"); }
    // Returning false makes the library's parse return false too. The error is not recorded as an
    // event.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }
};

// Takes strings and keys as views, as the scene reader does: the scanner
// then hands out text where it lies, or its unescaped copy.
struct ViewRecorder : Recorder {
    // This hides the base method rather than overriding it, as nothing here is virtual. The
    // scanner therefore has to be handed a ViewRecorder by its own type. The view is copied at
    // once, so nothing depends on how long the text behind it lives.
    bool string(std::string_view v) { return note("string " + nlohmann::json(std::string(v)).dump()); }
    bool key(std::string_view v) { return note("key " + nlohmann::json(std::string(v)).dump()); }
};

// Each text goes through the library once and through the scanner twice, with owned strings and
// with views. What the scanner accepts, the library must accept with the same events.
TEST(JsonScan, AgreesWithTheLibraryOnEveryText) {
    // Integers are tested on both sides of their limits: 18446744073709551615 is the largest
    // unsigned 64-bit value and the next one no longer fits, and likewise for -9223372036854775808
    // and the value below it. Texts holding a NUL byte are given an explicit length, because a
    // string built from a plain literal would end at that byte.
    const std::vector<std::string> texts = {
        // Sound text.
        R"({"a": [1, -2, 3.5, -0, 0.0, 1e3, 1E-2, 2.5e+2, true, false, null, "s", {}, []]})",
        "  [ ]  ",
        "\"top\"",
        "42",
        "-7",
        "0",
        "{\"\": \"\"}",
        R"(["\"\\\/\b\f\n\r\t", "\u00e9\u4e2d\ud83d\ude00", "\u0000x"])",
        "[\"h\xc3\xa9llo \xe4\xb8\xad \xf0\x9f\x98\x80\"]",
        "18446744073709551615",
        "18446744073709551616",
        "-9223372036854775808",
        "-9223372036854775809",
        "123456789012345678901234567890",
        "1e308",
        "[1e-320]",
        "// a comment\n{\"a\": 1 /* inline */, /* before a key */ \"b\": 2} // at the end",
        "/* only */ []",
        "[1]\r\n",
        "[1, // trailing line\n 2]",
        // Malformed.
        "",
        "   ",
        "[",
        "]",
        "{",
        "}",
        "[1,]",
        "{\"a\":1,}",
        "{\"a\" 1}",
        "{1: 2}",
        "[1 2]",
        "[] []",
        "[01]",
        "[1.]",
        "[.5]",
        "[+1]",
        "[1e]",
        "[1e+]",
        "[-]",
        "[--1]",
        "[1e400]",
        "[-1e400]",
        "[tru]",
        "[nul]",
        "[falsey]",
        "[True]",
        "[\"unterminated]",
        "[\"bad \\x escape\"]",
        "[\"\\u12\"]",
        "[\"\\u12g4\"]",
        "[\"\\ud800\"]",
        "[\"\\udc00\"]",
        "[\"\\ud800\\u0041\"]",
        "[\"tab\tinside\"]",
        "[\"line\nbreak\"]",
        std::string("[\"nul\0byte\"]", 12),
        std::string("[1]\0", 4),
        std::string("[1]\0 x", 6),
        "[\"\xc0\xaf\"]",
        "[\"\xed\xa0\x80\"]",
        "[\"\xf4\x90\x80\x80\"]",
        "[\"\xff\"]",
        "[\"\xe4\xb8\"]",
        "[\"\x80\"]",
        "/ []",
        "/* open",
        "[1] /",
        "\xef\xbb\xbf[1]",
        "\xef\xbb[1]",
        "[1] x",
        "{\"a\": 1}}",
        std::string(3000, '[') + std::string(3000, ']'),
    };
    for (const std::string& text : texts) {
        // Some texts are not valid UTF-8, and cutting at 60 bytes can split a character. Dumping
        // would then throw, so bad bytes are replaced.
        SCOPED_TRACE(nlohmann::json(std::string(text.substr(0, 60)))
                         .dump(-1, ' ', true, nlohmann::json::error_handler_t::replace));
        Recorder library, fast;
        ViewRecorder viewed;
        // The last two arguments make the library refuse anything after the value, as in "[] []",
        // and skip comments. The scanner is called to match, or the two would differ on purpose.
        bool libraryReads = nlohmann::json::sax_parse(text.begin(), text.end(), &library,
                                                      nlohmann::detail::input_format_t::json, true, true);
        bool fastReads = engine::json::scan(text, fast, true);
        EXPECT_EQ(engine::json::scan(text, viewed, true), fastReads);
        // Events are compared only for accepted text. On a refusal the two readers may already
        // have reported different amounts before stopping.
        if (fastReads) {
            EXPECT_TRUE(libraryReads);
            EXPECT_EQ(fast.events, library.events);
            EXPECT_EQ(viewed.events, library.events);
        } else {
            // Refusing sound text only costs a second reading; reading
            // malformed text would be a fault.
            // A byte order mark, and a NUL the library takes for the end.
            bool leftToTheLibrary = text.rfind("\xef\xbb\xbf", 0) == 0 || text.find('\0') != std::string::npos;
            // The two exceptions are a text starting with a byte order mark and one with a NUL
            // anywhere in it. There the scanner may refuse what the library reads. For every other
            // text in the list, a refusal is right only if the library refuses too.
            EXPECT_TRUE(!libraryReads || leftToTheLibrary);
        }
    }
}

TEST(JsonScan, CommentsOnlyWhenAsked) {
    Recorder r;
    // Without the flag a comment is an error like any other stray text, even when sound JSON
    // follows it.
    EXPECT_FALSE(engine::json::scan("// no\n[]", r, false));
    EXPECT_TRUE(engine::json::scan("// yes\n[]", r, true));
}

}  // namespace
