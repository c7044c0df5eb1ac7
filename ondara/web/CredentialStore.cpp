/*
 * Creates the program's sign-in store on the first call and keeps it in a static local until exit;
 * callers borrow the reference and do not own it.
 */
#include "CredentialStore.h"
#include "UserSession.h"

namespace ondara
{
CredentialStore& getDefaultCredentialStore()
{
    static const std::unique_ptr<CredentialStore> store =
        brvn::CredentialStore::createForPlatform ("org.mirola.Ondara.Session",
                                                  "Mirola Ondara sign-in",
                                                  {},
                                                  FileCredentialStore::fileBeside (UserSession::getProgramFile()));

    return *store;
}
} // namespace ondara
