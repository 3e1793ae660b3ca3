// Checks a screenshot of the window for what a person would see in it.
//
//   picture_check FILE CHECK...
//
// Each CHECK is one word and its numbers; places are fractions of the picture
// (x from the left, y from the top), so the checks hold at any window size:
//   not-blank                          many colours, no one colour over 95% of it
//   colour X0 Y0 X1 Y1 R G B TOL PART  at least PART of the box is within TOL
//                                      (0..255, each channel) of R G B (0..255)
//   not-colour X0 Y0 X1 Y1 R G B TOL PART  at most PART of the box is (what lies
//                                      behind a see-through picture shows there)
//   text X0 Y0 X1 Y1                   the box holds a label's strokes: near-white
//                                      pixels on a darker ground, 3% to 60% of it
// The first failing check ends the run (exit 1) with what the box holds.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/Texture.h"

namespace {

struct Box {
    int x0, y0, x1, y1;  // pixels, y from the bottom row (the texture's order)
};

Box box(const engine::Texture& t, char** a) {
    auto fx = [&](const char* s) { return static_cast<int>(std::atof(s) * t.width()); };
    auto fy = [&](const char* s) { return static_cast<int>((1 - std::atof(s)) * t.height()); };
    Box b{fx(a[0]), fy(a[3]), fx(a[2]), fy(a[1])};
    b.x0 = std::clamp(b.x0, 0, t.width() - 1), b.x1 = std::clamp(b.x1, b.x0 + 1, t.width());
    b.y0 = std::clamp(b.y0, 0, t.height() - 1), b.y1 = std::clamp(b.y1, b.y0 + 1, t.height());
    return b;
}

template <class Fn>
double share(const engine::Texture& t, const Box& b, Fn fn) {
    long hit = 0, all = 0;
    for (int y = b.y0; y < b.y1; ++y)
        for (int x = b.x0; x < b.x1; ++x, ++all) hit += fn(t.pixel(x, y)) ? 1 : 0;
    return all ? static_cast<double>(hit) / static_cast<double>(all) : 0;
}

std::string mean(const engine::Texture& t, const Box& b) {
    double r = 0, g = 0, bl = 0;
    long n = 0;
    for (int y = b.y0; y < b.y1; ++y)
        for (int x = b.x0; x < b.x1; ++x, ++n) {
            engine::Color c = t.pixel(x, y);
            r += c.r, g += c.g, bl += c.b;
        }
    char out[64];
    std::snprintf(out, sizeof out, "mean colour %.0f %.0f %.0f", r / n * 255, g / n * 255, bl / n * 255);
    return out;
}

int fail(const std::string& what) {
    std::fprintf(stderr, "picture_check: %s\n", what.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return fail("usage: picture_check FILE CHECK...");
    std::ifstream in(argv[1], std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::string error;
    auto t = engine::Texture::decode(bytes.str(), error, argv[1]);
    if (!t) return fail(std::string(argv[1]) + ": " + error);
    for (int i = 2; i < argc;) {
        std::string check = argv[i];
        auto need = [&](int n) { return i + n < argc; };
        if (check == "not-blank") {
            std::map<std::uint32_t, long> counts;
            const auto& p = t->pixels();
            for (std::size_t k = 0; k + 3 < p.size(); k += 4)
                ++counts[(std::uint32_t(p[k]) << 16) | (std::uint32_t(p[k + 1]) << 8) | p[k + 2]];
            long most = 0;
            for (auto& [c, n] : counts) most = std::max(most, n);
            double top = static_cast<double>(most) / static_cast<double>(p.size() / 4);
            if (counts.size() < 64 || top > 0.95)
                return fail("the picture is blank: " + std::to_string(counts.size()) + " colours, one of them over " +
                            std::to_string(static_cast<int>(top * 100)) + "% of it");
            i += 1;
        } else if ((check == "colour" || check == "not-colour") && need(9)) {
            const bool at = check == "colour";
            Box b = box(*t, argv + i + 1);
            float r = std::atof(argv[i + 5]) / 255, g = std::atof(argv[i + 6]) / 255, bl = std::atof(argv[i + 7]) / 255;
            float tol = std::atof(argv[i + 8]) / 255;
            double want = std::atof(argv[i + 9]);
            double got = share(*t, b, [&](engine::Color c) {
                return std::abs(c.r - r) <= tol && std::abs(c.g - g) <= tol && std::abs(c.b - bl) <= tol;
            });
            if (at ? got < want : got > want) {
                std::ostringstream msg;
                msg << "colour " << argv[i + 5] << " " << argv[i + 6] << " " << argv[i + 7] << " covers "
                    << static_cast<int>(got * 100) << "% of the box " << argv[i + 1] << " " << argv[i + 2] << " "
                    << argv[i + 3] << " " << argv[i + 4] << ", not " << (at ? "" : "at most ")
                    << static_cast<int>(want * 100) << "% (" << mean(*t, b) << ")";
                return fail(msg.str());
            }
            i += 10;
        } else if (check == "text" && need(4)) {
            Box b = box(*t, argv + i + 1);
            double strokes = share(*t, b, [](engine::Color c) { return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f; });
            if (strokes < 0.03 || strokes > 0.6) {
                std::ostringstream msg;
                msg << "no label in the box " << argv[i + 1] << " " << argv[i + 2] << " " << argv[i + 3] << " "
                    << argv[i + 4] << ": " << static_cast<int>(strokes * 100) << "% of it is white (" << mean(*t, b)
                    << ")";
                return fail(msg.str());
            }
            i += 5;
        } else {
            return fail("unknown check or missing numbers at '" + check + "'");
        }
    }
    std::printf("picture_check: %s shows what it should\n", argv[1]);
    return 0;
}
