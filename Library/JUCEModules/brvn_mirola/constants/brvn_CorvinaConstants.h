#pragma once

namespace brvn::corvina
{
/** The product name under which the plug-in keeps its files ("Mirola/CorvinaPlus/"). */
inline const juce::String productName { "CorvinaPlus" };

/** The root of the plug-in's web API requests: the service's web root (a setting: the
    environment, the settings file or the built-in default, https only except on this
    computer) followed by "api/". Read at each call, so a changed setting is followed. */
inline juce::URL webApiRoot() { return juce::URL (ServiceSettings::webRoot() + "api/"); }

/** The identification headers of a signed-in request. */
inline const juce::String emailHeader { "Mirola-Corvina-Email" };
inline const juce::String tokenHeader { "Mirola-Corvina-Token" };
} // namespace brvn::corvina
