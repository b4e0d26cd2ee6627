#include "core/DisplayProfile.h"

#include "core/Utf8.h"

#include <lcms2.h>

#include <algorithm>
#include <array>
#include <cassert>
#include <cwchar>
#include <string_view>
#include <utility>

namespace tw::core {

struct DisplayProfile::Conversion {
    cmsContext context = nullptr;
    cmsHTRANSFORM transform = nullptr;

    Conversion() = default;
    Conversion(const Conversion&) = delete;
    Conversion& operator=(const Conversion&) = delete;
    ~Conversion()
    {
        // The transform was made in the context and is released before it.
        if (transform) {
            cmsDeleteTransform(transform);
        }
        if (context) {
            cmsDeleteContext(context);
        }
    }
};

namespace {

    // The library reports what it refuses through this handler. A profile it cannot use is an ordinary answer
    // here (the monitor's values are taken as they are), so nothing is printed.
    void IgnoreLibraryError(cmsContext, cmsUInt32Number, const char*) { }

    struct ProfileCloser {
        void operator()(void* profile) const { cmsCloseProfile(profile); }
    };
    using ProfileHandle = std::unique_ptr<void, ProfileCloser>;

    // sRGB's primaries and white with straight-line curves: the transform's output is linear light, and with
    // floating-point values on both sides nothing clips it to 0..1.
    ProfileHandle MakeLinearSrgbProfile(cmsContext context)
    {
        const cmsCIExyY white { 0.3127, 0.3290, 1.0 };
        const cmsCIExyYTRIPLE primaries { { 0.64, 0.33, 1.0 }, { 0.30, 0.60, 1.0 }, { 0.15, 0.06, 1.0 } };
        cmsToneCurve* linear = cmsBuildGamma(context, 1.0);
        if (!linear) {
            return nullptr;
        }
        cmsToneCurve* curves[3] = { linear, linear, linear };
        ProfileHandle profile { cmsCreateRGBProfileTHR(context, &white, &primaries, curves) };
        cmsFreeToneCurve(linear);
        return profile;
    }

    // The library hands the text out as wide characters; some versions pass UTF-16 surrogate pairs through one
    // half at a time, so pairs are joined here. Lone halves and values beyond Unicode become U+FFFD.
    std::string ToUtf8(std::span<const wchar_t> text)
    {
        constexpr char32_t replacement = 0xFFFD;
        std::string out;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const auto code = static_cast<char32_t>(text[i]);
            if (code >= 0xD800 && code <= 0xDBFF && i + 1 < text.size()) {
                const auto low = static_cast<char32_t>(text[i + 1]);
                if (low >= 0xDC00 && low <= 0xDFFF) {
                    AppendUtf8(out, 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00));
                    ++i;
                    continue;
                }
            }
            const bool valid = code < 0xD800 || (code > 0xDFFF && code <= 0x10FFFF);
            AppendUtf8(out, valid ? code : replacement);
        }
        return out;
    }

    std::string DescriptionOf(cmsHPROFILE profile)
    {
        const cmsUInt32Number bytes = cmsGetProfileInfo(profile, cmsInfoDescription, "en", "US", nullptr, 0);
        if (bytes < sizeof(wchar_t)) {
            return {};
        }
        std::vector<wchar_t> text(bytes / sizeof(wchar_t));
        const cmsUInt32Number written = cmsGetProfileInfo(profile, cmsInfoDescription, "en", "US", text.data(),
            static_cast<cmsUInt32Number>(text.size() * sizeof(wchar_t)));
        // The text ends at its first nul (the library adds one; a profile may carry more).
        const std::size_t count = std::min<std::size_t>(written / sizeof(wchar_t), text.size());
        const auto end = std::find(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(count), L'\0');
        std::string name = ToUtf8({ text.data(), static_cast<std::size_t>(end - text.begin()) });
        constexpr std::string_view blanks = " \t\r\n\v\f";
        const std::size_t first = name.find_first_not_of(blanks);
        if (first == std::string::npos) {
            return {};
        }
        return name.substr(first, name.find_last_not_of(blanks) - first + 1);
    }

} // namespace

DisplayProfile::DisplayProfile(std::unique_ptr<Conversion> conversion, std::string name)
    : m_conversion(std::move(conversion))
    , m_name(std::move(name))
{
}

DisplayProfile::~DisplayProfile() = default;

DisplayProfile::Loaded DisplayProfile::Load(std::span<const std::uint8_t> icc)
{
    if (icc.empty()) {
        return { nullptr, ProfileProblem::Empty };
    }
    if (icc.size() > kMaxProfileBytes) {
        return { nullptr, ProfileProblem::TooLarge };
    }
    auto conversion = std::make_unique<Conversion>();
    conversion->context = cmsCreateContext(nullptr, nullptr);
    if (!conversion->context) {
        return { nullptr, ProfileProblem::NoConversion };
    }
    cmsSetLogErrorHandlerTHR(conversion->context, IgnoreLibraryError);

    const ProfileHandle device { cmsOpenProfileFromMemTHR(
        conversion->context, icc.data(), static_cast<cmsUInt32Number>(icc.size())) };
    if (!device) {
        return { nullptr, ProfileProblem::Unreadable };
    }
    if (cmsGetColorSpace(device.get()) != cmsSigRgbData) {
        return { nullptr, ProfileProblem::NotRgb };
    }
    // Output profiles (printers), device links, abstract and named-colour profiles do not describe a screen.
    const cmsProfileClassSignature deviceClass = cmsGetDeviceClass(device.get());
    if (deviceClass != cmsSigDisplayClass && deviceClass != cmsSigInputClass && deviceClass != cmsSigColorSpaceClass) {
        return { nullptr, ProfileProblem::NoConversion };
    }
    const ProfileHandle linearSrgb = MakeLinearSrgbProfile(conversion->context);
    if (!linearSrgb) {
        return { nullptr, ProfileProblem::NoConversion };
    }
    // Without the one-pixel cache the transform is only read while converting, so threads may share it.
    conversion->transform = cmsCreateTransformTHR(conversion->context, device.get(), TYPE_RGB_DBL, linearSrgb.get(),
        TYPE_RGB_DBL, INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOCACHE | cmsFLAGS_BLACKPOINTCOMPENSATION);
    if (!conversion->transform) {
        return { nullptr, ProfileProblem::NoConversion };
    }
    std::string name = DescriptionOf(device.get());
    return { std::shared_ptr<const DisplayProfile>(new DisplayProfile(std::move(conversion), std::move(name))),
        ProfileProblem::None };
}

const std::string& DisplayProfile::name() const
{
    return m_name;
}

void DisplayProfile::toLinearSrgb(std::span<const Rgb> device, std::span<Triple> linear) const
{
    assert(device.size() == linear.size());
    // The library writes three doubles per pixel, which is exactly a Triple.
    static_assert(sizeof(Triple) == 3 * sizeof(double));
    constexpr std::size_t chunk = 64;
    std::array<double, 3 * chunk> values {};
    for (std::size_t start = 0; start < device.size(); start += chunk) {
        const std::size_t count = std::min(chunk, device.size() - start);
        for (std::size_t i = 0; i < count; ++i) {
            const Rgb& pixel = device[start + i];
            values[3 * i] = pixel.red / 255.0;
            values[3 * i + 1] = pixel.green / 255.0;
            values[3 * i + 2] = pixel.blue / 255.0;
        }
        cmsDoTransform(
            m_conversion->transform, values.data(), linear.data() + start, static_cast<cmsUInt32Number>(count));
    }
}

ConvertedColor ConvertPixels(const DisplayProfile& profile, std::span<const Rgb> pixels)
{
    assert(!pixels.empty());
    // A pick's square is at most 9 x 9 pixels: converted in pieces of that size, on the stack, since every move of a
    // drag comes here.
    std::array<Triple, 81> linear {};
    Triple sum {};
    for (std::size_t start = 0; start < pixels.size(); start += linear.size()) {
        const std::size_t count = std::min(linear.size(), pixels.size() - start);
        profile.toLinearSrgb(pixels.subspan(start, count), std::span(linear.data(), count));
        for (std::size_t i = 0; i < count; ++i) {
            for (std::size_t c = 0; c < 3; ++c) {
                sum[c] += linear[i][c];
            }
        }
    }
    const auto count = static_cast<double>(pixels.size());
    ConvertedColor converted;
    for (std::size_t c = 0; c < 3; ++c) {
        converted.srgb[c] = LinearToSrgb(sum[c] / count);
    }
    converted.outsideSrgb = !InSrgbGamut(converted.srgb);
    converted.color
        = MakeColor(TripleToRgb(converted.outsideSrgb ? MapToSrgbGamut(converted.srgb).srgb : converted.srgb));
    return converted;
}

DisplayProfile::Loaded ProfileCache::get(std::span<const std::uint8_t> icc)
{
    const auto found
        = std::ranges::find_if(m_entries, [&](const Entry& entry) { return std::ranges::equal(entry.bytes, icc); });
    if (found != m_entries.end()) {
        std::rotate(m_entries.begin(), found, found + 1);
        return m_entries.front().loaded;
    }
    DisplayProfile::Loaded loaded = DisplayProfile::Load(icc);
    // Empty and oversized profiles are refused without reading them: remembering them would save nothing.
    if (loaded.problem == ProfileProblem::Empty || loaded.problem == ProfileProblem::TooLarge) {
        return loaded;
    }
    if (m_entries.size() == kMaxEntries) {
        m_entries.pop_back();
    }
    m_entries.insert(m_entries.begin(), Entry { { icc.begin(), icc.end() }, loaded });
    return loaded;
}

} // namespace tw::core
