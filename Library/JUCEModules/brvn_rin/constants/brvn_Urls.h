#pragma once

namespace brvn
{
/** The web addresses of the maker's site and file store. They come from ServiceSettings
    (environment, settings file, built-in default; https only, except on this computer), so
    they are read at each call: a test that points the settings at the stand-in service, or a
    reload of the settings, is followed at once. Each base address ends in "/". */
namespace urls
{
inline juce::String mirolaUrl() { return ServiceSettings::webRoot(); }
inline juce::String s3BucketPath() { return ServiceSettings::fileStoreRoot(); }

inline juce::String getCodesPage() { return mirolaUrl() + "get-codes"; }
inline juce::String createAccountPage() { return mirolaUrl() + "account/create"; }

/** Where users reach the maker when something fails that they cannot mend themselves. */
inline juce::String contactPage() { return mirolaUrl() + "contact"; }
} // namespace urls
} // namespace brvn
