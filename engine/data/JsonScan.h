#pragma once
// A fast reader of strict JSON text (RFC 8259, optionally with // and /* */
// comments between tokens) that feeds a handler the same calls nlohmann's SAX
// interface makes: null, boolean, number_integer, number_unsigned,
// number_float, string, key, start_object, end_object, start_array,
// end_array. It reads scenes, the largest files the game has, at several
// times the speed of the library's own reader.
//
// It does not say why a text is malformed: on false the caller reads the
// text again with nlohmann (nlohmann::json::sax_parse) for its message. So it
// must never accept what the library refuses; where in doubt (a byte order
// mark, a number that underflows, a NUL byte) it refuses and leaves the word
// to the library.
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace engine::json {

namespace detail {

inline bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The length of the well-formed UTF-8 sequence of two to four bytes at `p`,
// 0 for a malformed one.
inline int utf8Length(const unsigned char* p, const unsigned char* end) {
    auto in = [&](int i, unsigned lo, unsigned hi) { return p + i < end && p[i] >= lo && p[i] <= hi; };
    unsigned c = p[0];
    if (c >= 0xC2 && c <= 0xDF) return in(1, 0x80, 0xBF) ? 2 : 0;
    if (c == 0xE0) return in(1, 0xA0, 0xBF) && in(2, 0x80, 0xBF) ? 3 : 0;
    if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF) return in(1, 0x80, 0xBF) && in(2, 0x80, 0xBF) ? 3 : 0;
    if (c == 0xED) return in(1, 0x80, 0x9F) && in(2, 0x80, 0xBF) ? 3 : 0;
    if (c == 0xF0) return in(1, 0x90, 0xBF) && in(2, 0x80, 0xBF) && in(3, 0x80, 0xBF) ? 4 : 0;
    if (c >= 0xF1 && c <= 0xF3) return in(1, 0x80, 0xBF) && in(2, 0x80, 0xBF) && in(3, 0x80, 0xBF) ? 4 : 0;
    if (c == 0xF4) return in(1, 0x80, 0x8F) && in(2, 0x80, 0xBF) && in(3, 0x80, 0xBF) ? 4 : 0;
    return 0;
}

// The bytes a string holds as they are: printable ASCII but the quote and
// the backslash.
inline constexpr auto kPlainByte = [] {
    std::array<bool, 256> plain{};
    for (int c = 0x20; c < 0x80; ++c) plain[static_cast<std::size_t>(c)] = c != '"' && c != '\\';
    return plain;
}();

inline void appendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

template <class Handler>
class Scanner {
public:
    Scanner(std::string_view text, Handler& h, bool comments)
        : p_(text.data()), end_(text.data() + text.size()), h_(h), comments_(comments) {}

    bool run() {
        // A byte order mark the library skips, and says why when it is broken.
        if (end_ - p_ >= 1 && static_cast<unsigned char>(*p_) == 0xEF) return false;
        enum class Next { Value, Key, After };
        Next next = Next::Value;
        for (;;) {
            if (!space()) return false;
            switch (next) {
                case Next::Value:
                    if (p_ == end_) return false;
                    if (*p_ == '{' || *p_ == '[') {
                        bool object = *p_ == '{';
                        ++p_;
                        if (object) (void)h_.start_object(static_cast<std::size_t>(-1));
                        else (void)h_.start_array(static_cast<std::size_t>(-1));
                        if (!space()) return false;
                        if (p_ != end_ && *p_ == (object ? '}' : ']')) {
                            ++p_;
                            if (object) (void)h_.end_object();
                            else (void)h_.end_array();
                            next = Next::After;
                            break;
                        }
                        open_.push_back(object ? '{' : '[');
                        next = object ? Next::Key : Next::Value;
                        break;
                    }
                    if (!scalar()) return false;
                    next = Next::After;
                    break;
                case Next::Key:
                    if (p_ == end_ || *p_ != '"' || !string()) return false;
                    pass(/*key=*/true);
                    if (!space() || p_ == end_ || *p_ != ':') return false;
                    ++p_;
                    next = Next::Value;
                    break;
                case Next::After:
                    if (open_.empty()) return p_ == end_;
                    if (p_ == end_) return false;
                    if (*p_ == ',') {
                        ++p_;
                        next = open_.back() == '{' ? Next::Key : Next::Value;
                    } else if (*p_ == '}' && open_.back() == '{') {
                        ++p_;
                        open_.pop_back();
                        (void)h_.end_object();
                    } else if (*p_ == ']' && open_.back() == '[') {
                        ++p_;
                        open_.pop_back();
                        (void)h_.end_array();
                    } else {
                        return false;
                    }
                    break;
            }
        }
    }

private:
    // Whitespace and, when allowed, comments.
    bool space() {
        for (;;) {
            while (p_ != end_ && (*p_ == ' ' || *p_ == '\t' || *p_ == '\n' || *p_ == '\r')) ++p_;
            if (p_ == end_ || *p_ != '/' || !comments_) return true;
            ++p_;
            if (p_ == end_) return false;
            if (*p_ == '/') {
                while (p_ != end_ && *p_ != '\n' && *p_ != '\r') {
                    if (*p_ == '\0') return false;
                    ++p_;
                }
            } else if (*p_ == '*') {
                ++p_;
                for (;;) {
                    if (p_ == end_ || *p_ == '\0') return false;
                    if (*p_ == '*' && p_ + 1 != end_ && p_[1] == '/') break;
                    ++p_;
                }
                p_ += 2;
            } else {
                return false;
            }
        }
    }

    bool literal(const char* word, std::size_t n) {
        if (static_cast<std::size_t>(end_ - p_) < n || std::memcmp(p_, word, n) != 0) return false;
        p_ += n;
        return true;
    }

    bool scalar() {
        switch (*p_) {
            case '"':
                if (!string()) return false;
                pass(/*key=*/false);
                return true;
            case 't':
                if (!literal("true", 4)) return false;
                (void)h_.boolean(true);
                return true;
            case 'f':
                if (!literal("false", 5)) return false;
                (void)h_.boolean(false);
                return true;
            case 'n':
                if (!literal("null", 4)) return false;
                (void)h_.null();
                return true;
            default: return number();
        }
    }

    bool digits() {
        if (p_ == end_ || !isDigit(*p_)) return false;
        while (p_ != end_ && isDigit(*p_)) ++p_;
        return true;
    }

    bool number() {
        const char* start = p_;
        bool negative = *p_ == '-';
        if (negative) ++p_;
        if (p_ == end_) return false;
        if (*p_ == '0') ++p_;
        else if (!digits()) return false;
        bool fraction = false;
        if (p_ != end_ && *p_ == '.') {
            ++p_;
            fraction = true;
            if (!digits()) return false;
        }
        if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
            ++p_;
            fraction = true;
            if (p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
            if (!digits()) return false;
        }
        if (!fraction) {
            if (negative) {
                std::int64_t i = 0;
                if (auto r = std::from_chars(start, p_, i); r.ec == std::errc() && r.ptr == p_) {
                    (void)h_.number_integer(i);
                    return true;
                }
            } else {
                std::uint64_t u = 0;
                if (auto r = std::from_chars(start, p_, u); r.ec == std::errc() && r.ptr == p_) {
                    (void)h_.number_unsigned(u);
                    return true;
                }
            }
        }
        // Integers too long for 64 bits are read as numbers, as the library does.
        double d = 0;
        auto r = std::from_chars(start, p_, d);
        if (r.ec != std::errc() || r.ptr != p_ || !std::isfinite(d)) return false;
        (void)h_.number_float(d, noText_);
        return true;
    }

    bool hex4(std::uint32_t& out) {
        if (end_ - p_ < 4) return false;
        out = 0;
        for (int i = 0; i < 4; ++i) {
            char c = *p_++;
            int v = c >= '0' && c <= '9'   ? c - '0'
                    : c >= 'a' && c <= 'f' ? c - 'a' + 10
                    : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                           : -1;
            if (v < 0) return false;
            out = out << 4 | static_cast<std::uint32_t>(v);
        }
        return true;
    }

    // A handler that takes strings and keys as std::string_view is handed
    // them where they lie in the text when they hold no escapes; others get
    // a std::string, as from the library.
    static constexpr bool kTakesViews = requires(Handler & h, std::string_view v) {
        h.string(v);
        h.key(v);
    };

    void pass(bool key) {
        if constexpr (kTakesViews) {
            (void)(key ? h_.key(view_) : h_.string(view_));
        } else {
            if (!escaped_) text_.assign(view_.data(), view_.size());
            (void)(key ? h_.key(text_) : h_.string(text_));
        }
    }

    // The string at p_ (its opening quote) into view_: the text itself when
    // it holds no escapes, else text_ with the escapes undone.
    bool string() {
        ++p_;
        text_.clear();
        escaped_ = false;
        const char* run = p_;  // bytes to copy as they are
        for (;;) {
            while (p_ != end_ && kPlainByte[static_cast<unsigned char>(*p_)]) ++p_;
            if (p_ == end_) return false;
            auto c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                if (escaped_) {
                    text_.append(run, p_);
                    view_ = text_;
                } else {
                    view_ = std::string_view(run, static_cast<std::size_t>(p_ - run));
                }
                ++p_;
                return true;
            }
            if (c < 0x20) return false;
            if (c < 0x80 && c != '\\') {
                ++p_;
                continue;
            }
            if (c >= 0x80) {
                int n = utf8Length(reinterpret_cast<const unsigned char*>(p_),
                                   reinterpret_cast<const unsigned char*>(end_));
                if (n == 0) return false;
                p_ += n;
                continue;
            }
            text_.append(run, p_);
            escaped_ = true;
            if (++p_ == end_) return false;
            char e = *p_++;
            switch (e) {
                case '"': text_ += '"'; break;
                case '\\': text_ += '\\'; break;
                case '/': text_ += '/'; break;
                case 'b': text_ += '\b'; break;
                case 'f': text_ += '\f'; break;
                case 'n': text_ += '\n'; break;
                case 'r': text_ += '\r'; break;
                case 't': text_ += '\t'; break;
                case 'u': {
                    std::uint32_t cp = 0;
                    if (!hex4(cp)) return false;
                    if (cp >= 0xDC00 && cp <= 0xDFFF) return false;
                    if (cp >= 0xD800 && cp <= 0xDBFF) {
                        std::uint32_t low = 0;
                        if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') return false;
                        p_ += 2;
                        if (!hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                    }
                    appendUtf8(text_, cp);
                    break;
                }
                default: return false;
            }
            run = p_;
        }
    }

    const char* p_;
    const char* end_;
    Handler& h_;
    bool comments_;
    std::vector<char> open_;  // '{' or '[' of each container being read
    std::string text_;
    std::string_view view_;  // the last string read
    bool escaped_ = false;   // it had escapes: view_ is text_
    const std::string noText_;
};

}  // namespace detail

// Feeds `h` the events of `text`. False when the text is not JSON; the
// events so far have been delivered and the handler's state is to be thrown
// away.
template <class Handler>
bool scan(std::string_view text, Handler& h, bool comments) {
    return detail::Scanner<Handler>(text, h, comments).run();
}

}  // namespace engine::json
