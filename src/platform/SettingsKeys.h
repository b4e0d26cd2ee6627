#pragma once
#include <QLatin1String>

// The sections and keys of the settings table that are not options (the options' keys stand in the options'
// own table). Key names compare without regard to case in the store; these are the spellings the program writes.
namespace tw::keys {

inline constexpr QLatin1String kMain("Main");
inline constexpr QLatin1String kHistory("History");
inline constexpr QLatin1String kHtml("HTML");
inline constexpr QLatin1String kTemplates("Templates");

// Section "Main".
inline constexpr QLatin1String kCmd("Cmd");
inline constexpr QLatin1String kCap("Cap");
inline constexpr QLatin1String kCodesTip("blnCodesTip");
inline constexpr QLatin1String kSwapped("tmpmp");
inline constexpr QLatin1String kMinimiseTip("blnMinTip");
// True once the user was told that the file types cannot be registered; gone once they are.
inline constexpr QLatin1String kRegistrationRefusedTold("blnAssocTold");

// Section "Templates": "Count", then "Name1", "Pattern1", ...
inline constexpr QLatin1String kTemplateCount("Count");

// Section "HTML": the written form of the stylesheet editor's body tag, as check box values 0/1.
inline constexpr QLatin1String kQuotes("quotes");
inline constexpr QLatin1String kNum("num");

} // namespace tw::keys
