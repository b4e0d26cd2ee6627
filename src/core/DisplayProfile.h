#pragma once
#include "core/ColorSpaces.h"
#include "core/ColorValue.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace tw::core {

// Why a monitor's profile cannot serve; the monitor then gives its display values as they are.
enum class ProfileProblem { None, Empty, TooLarge, Unreadable, NotRgb, NoConversion };
// Display profiles are a few kilobytes; table-based ones a few hundred. Anything larger is refused unread.
inline constexpr std::size_t kMaxProfileBytes = 4 * 1024 * 1024;

// A monitor's ICC profile with its conversion to sRGB built once (relative colorimetric intent with black-point
// compensation). Safe to use from several threads at once.
class DisplayProfile {
public:
    struct Loaded {
        std::shared_ptr<const DisplayProfile> profile; // null when it cannot serve
        ProfileProblem problem = ProfileProblem::None;
    };
    // Display, input and colour-space profiles of RGB devices serve.
    static Loaded Load(std::span<const std::uint8_t> icc);
    ~DisplayProfile();
    DisplayProfile(const DisplayProfile&) = delete;
    DisplayProfile& operator=(const DisplayProfile&) = delete;

    // The description the profile gives itself (UTF-8, trimmed), or "" when it has none.
    const std::string& name() const;
    // Device values (0..255 each) to linear-light sRGB, unbounded: a channel lies below 0 or above 1 where the
    // colour lies outside sRGB (matrix-shaper profiles; table-based ones may come back clipped). Both spans have
    // the same size.
    void toLinearSrgb(std::span<const Rgb> device, std::span<Triple> linear) const;

private:
    // The colour management library's context and transform, defined where the library is used so that no
    // header of it reaches ours.
    struct Conversion;
    DisplayProfile(std::unique_ptr<Conversion> conversion, std::string name);

    std::unique_ptr<Conversion> m_conversion;
    std::string m_name;
};

// A pick converted from a display's values: the pixels averaged in linear light, then encoded as sRGB.
struct ConvertedColor {
    ColorValue color = 0; // in sRGB: where the colour lies outside, the CSS gamut mapping's nearest colour
    Triple srgb {}; // the unmapped sRGB (gamma-encoded; channels may lie outside 0..1)
    bool outsideSrgb = false;
};
ConvertedColor ConvertPixels(const DisplayProfile& profile, std::span<const Rgb> pixels); // pixels not empty

// Each distinct profile (by its bytes) is read and its conversion built once; later asks for the same bytes
// answer from memory. Not thread-safe (used from the GUI thread).
class ProfileCache {
public:
    DisplayProfile::Loaded get(std::span<const std::uint8_t> icc);

private:
    struct Entry {
        std::vector<std::uint8_t> bytes;
        DisplayProfile::Loaded loaded;
    };
    // A desktop has a profile per monitor at most; a few more cover profiles changed while the program runs.
    static constexpr std::size_t kMaxEntries = 8;
    std::vector<Entry> m_entries; // the most recently asked first
};

} // namespace tw::core
