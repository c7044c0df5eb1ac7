#pragma once

#include <brvn_mirola_core/brvn_mirola_core.h>
#include <juce_core/juce_core.h>

namespace ondara
{
// The stores are shared with the plug-in's stored login; the desktop keeps its one session
// token under CredentialStore::sessionAccount.
using CredentialStore = brvn::CredentialStore;
using InMemoryCredentialStore = brvn::InMemoryCredentialStore;
using FileCredentialStore = brvn::FileCredentialStore;
using SecretServiceCredentialStore = brvn::SecretServiceCredentialStore;

/** The store the program uses: the desktop's Secret Service when one answers on the session
    bus, otherwise a file beside the session file that only the user can read. Chosen once
    per run. */
CredentialStore& getDefaultCredentialStore();
} // namespace ondara
