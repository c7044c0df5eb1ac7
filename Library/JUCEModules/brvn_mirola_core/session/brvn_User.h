#pragma once

namespace brvn
{
/** The signed-in cloud user of the desktop program. A plain value: copying copies every text.
    The sign-in reply fills the identity, names, e-mail, image paths and token; the login page adds
    the local file of the downloaded profile picture.
*/
struct User
{
    juce::String userId;
    juce::String firstName;
    juce::String lastName;
    juce::String email;
    juce::String imagePath; // the service's address of the profile picture
    juce::String thumbnailPath; // inside the cloud file store
    juce::String localProfileImageFile; // full path of the downloaded picture
    juce::String token; // identifies the session together with userId; never log it

    /** First and last name joined by one blank, as the header and the split-sheet request show it. */
    juce::String getFullName() const { return firstName + " " + lastName; }

    bool isSignedIn() const noexcept { return userId.isNotEmpty(); }

    bool operator== (const User& other) const
    {
        return userId == other.userId && firstName == other.firstName && lastName == other.lastName
               && email == other.email && imagePath == other.imagePath && thumbnailPath == other.thumbnailPath
               && localProfileImageFile == other.localProfileImageFile && token == other.token;
    }

    bool operator!= (const User& other) const { return ! operator== (other); }
};

} // namespace brvn
