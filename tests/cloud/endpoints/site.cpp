// Help pages of the service's web site: the one the desktop program's Help page shows (web root
// + "help") and the codes page that the "?" buttons of the identifier fields open in the browser
// (web root + "get-codes").
#include "CloudStandIn.h"
#include "StandInAccounts.h"

namespace brvn::standin
{
namespace
{
// Joins two raw literals around the demo account's e-mail and password. Both come from
// accounts::demoAccount(), so the sign-in shown on the page follows that account with no text to
// edit here.
std::string helpPage()
{
    // One account object supplies both values, so the e-mail and the password on the page belong
    // together.
    const auto account = accounts::demoAccount();

    // The first raw literal ends just before the e-mail and the second begins just after the
    // password. Line breaks and quotes inside them reach the browser as typed, but a closing
    // parenthesis followed directly by a double quote would end the literal early, so the page
    // text must not hold that pair. Because account.email is a std::string, each + joins strings;
    // two bare literals could not be added to each other.
    return R"(<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<title>Mirola Ondara Help</title>
<style>
body { font-family: sans-serif; color: #333333; background: #f4f4f4; margin: 0; }
main { max-width: 760px; margin: 0 auto; padding: 24px 32px 48px; }
h1 { color: #8700d4; font-size: 28px; }
h2 { font-size: 19px; margin-top: 28px; }
p, li { font-size: 15px; line-height: 1.5; }
.note { background: #ffffff; border-left: 4px solid #8700d4; padding: 8px 14px; }
</style>
</head>
<body>
<main>
<h1>Mirola Ondara Help</h1>
<p>Mirola Ondara keeps the credits and studio details of your recordings in RIN files (the DDEX
Recording Information Notification) and shares them through your Mirola account.</p>

<p class="note">This is the help page of the stand-in service, the local copy of the Mirola
service that the program talks to while it is being tried or tested. Sign in with its account:
)" + account.email
           + ", password " + account.password + R"(.</p>

<h2>Prepare Credits</h2>
<p>Start a new recording with <b>New</b>, or open RIN files with <b>Load</b> (RIN 1.0 and 1.1
files from other programs are read; files are always saved as RIN 1.1). Fill in the recording
details, then add everyone who took part under <b>Participants</b>: each person or organisation
gets one or more roles, and songwriters their publishers and shares. <b>Equipment</b>,
<b>Lyrics</b> and <b>Notes</b> hold the rest. <b>Save</b> checks that every participant has a
name and a role before it writes the file.</p>

<h2>Indie Upload</h2>
<p>Choose the RIN files of a single or a release, add the cover picture and liner notes, agree
to the terms and upload. Your published credits are listed under <b>Published Credits</b>, where
you can download, change or delete them.</p>

<h2>Cloud Projects</h2>
<p>Send a project to another Mirola user by e-mail address, and open the projects sent to
you. A dot on the menu entry tells you that a new project has arrived.</p>

<h2>Generate Codes</h2>
<p>Request ISRC and GRid codes for your recordings, see which ones already have them, and copy
the codes you were given.</p>

<h2>Exports</h2>
<p>Pick a report (label copy, CD inserts, vinyl sleeves, lyric sheets, split sheets, union
session forms and more), choose its RIN files and the folder it goes to, and generate it.</p>

<h2>Settings</h2>
<p>Export, import or delete the participant profiles saved on this computer, and choose the
folder that the file choosers open at.</p>

<h2>Signing out</h2>
<p><b>Logout</b> at the top right signs you out. The profile picture beside it opens your
account page in your Internet browser.</p>
</main>
</body>
</html>
)";
}

// Unlike helpPage, this page takes nothing from the account: it is one constant text, turned into
// a std::string on return.
std::string codesPage()
{
    // The same rule holds for this raw literal: a closing parenthesis right before a double quote
    // would end the page there.
    return R"(<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<title>Identifier codes</title>
<style>
body { font-family: sans-serif; color: #333333; background: #f4f4f4; margin: 0; }
main { max-width: 760px; margin: 0 auto; padding: 24px 32px 48px; }
h1 { color: #8700d4; font-size: 28px; }
dt { font-weight: bold; margin-top: 14px; }
dd, p { font-size: 15px; line-height: 1.5; }
</style>
</head>
<body>
<main>
<h1>Identifier codes</h1>
<p>The codes that identify a recording, a work and the people behind them, as Mirola Ondara
asks for them. Letters and digits are enough: the separators are put in as you type.</p>
<dl>
<dt>ISRC</dt>
<dd>International Standard Recording Code: 12 characters for one recording, such as
US-S1Z-99-00001. <b>Generate Codes</b> requests them for you.</dd>
<dt>ISWC</dt>
<dd>International Standard Musical Work Code: the composition itself, such as T-034.524.680-1,
given by your collecting society.</dd>
<dt>GRid</dt>
<dd>Global Release Identifier: 18 characters for a release, such as A1-2425G-ABC1234002-M.</dd>
<dt>UPC</dt>
<dd>Universal Product Code: the 12-digit barcode of a release.</dd>
<dt>ISNI</dt>
<dd>International Standard Name Identifier: 16 digits for a person or an organisation.</dd>
<dt>IPN</dt>
<dd>International Performer Number, given to performers by their performers' organisation.</dd>
</dl>
</main>
</body>
</html>
)";
}

// Both paths start at the web root and not at accounts::apiPath, because they are pages opened in
// a browser and not calls to the API.
void registerSiteEndpoints (CloudStandIn& service)
{
    // The handler ignores its request and asks for no session, so the page that shows the sign-in
    // details can be read before signing in. The text is built anew for each request. The charset
    // in the content type agrees with the meta tag in the page; change both together.
    service.route ("GET",
                   "/help",
                   [] (const RecordedRequest&, CloudStandIn&)
                   { return Reply::text (200, helpPage(), "text/html; charset=utf-8"); });

    // Also answered without a session, since the browser that opens this page does not share the
    // program's sign-in.
    service.route ("GET",
                   "/get-codes",
                   [] (const RecordedRequest&, CloudStandIn&)
                   { return Reply::text (200, codesPage(), "text/html; charset=utf-8"); });
}
} // namespace

// Being at namespace scope, the object is constructed during static initialisation, with the set's
// name and the function that adds its routes. It stands outside the unnamed namespace, so "static"
// is what keeps its name local to this source file.
static EndpointSet siteEndpoints ("site", &registerSiteEndpoints);
} // namespace brvn::standin
