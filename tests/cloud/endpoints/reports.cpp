// Reports: the report generator and the label administrators' look-up and invitation,
// answered as the cloud service answers them.
//
// Shared state (CloudStandIn::getState / setState):
//   "reports.admins"         JSON object: administrator e-mail in lower case -> id
//   "reports.invitations"    JSON array of the invitations received
//   "reports.documents"      JSON array of the file-store paths of the documents made
//
// A report request is checked by the kind of report it names: each kind has its own body
// rule (ordinary reports need "rins"); the document is put into the file store and its link
// returned. Every request needs a valid session (401 otherwise).

#include "StandInAccounts.h"
#include "StandInJson.h"
#include "StandInReports.h"

#include <algorithm>
#include <cctype>
#include <mutex>
#include <optional>

namespace brvn::standin
{
namespace
{
using json::Value;

std::mutex& reportsLock()
{
    static std::mutex lock;
    return lock;
}

Value readState (const CloudStandIn& service, const std::string& key, Value fallback)
{
    auto value = json::parse (service.getState (key, fallback.dump()));
    return value && value->type() == fallback.type() ? *value : fallback;
}

Reply message (int status, const std::string& text)
{
    return Reply::json (status, "{\"message\":" + accounts::jsonString (text) + "}");
}

std::string lowerCase (std::string text)
{
    std::transform (text.begin(), text.end(), text.begin(), [] (unsigned char c) { return (char) std::tolower (c); });
    return text;
}

std::string field (const RecordedRequest& request, const std::string& name)
{
    if (auto* part = request.part (name))
        return part->content;

    return request.param (name);
}

//==============================================================================
// The kinds of report the service builds. Each checks the body of its requests; "" accepts it.
struct ReportKind
{
    std::vector<int> ids;
    std::string extension;
    std::string (*checkBody) (const Value& body);
};

std::string needsRins (const Value& body)
{
    const auto rins = body.find ("rins");

    if (rins == body.end() || ! rins->is_array() || rins->empty())
        return "The rins field is required.";

    for (auto& rin : *rins)
        if (! rin.is_object())
            return "Each element of rins must be an object.";

    if (const auto admin = body.find ("ar_admin_id"); admin != body.end() && ! admin->is_number_integer())
        return "The ar_admin_id field must be an integer.";

    return {};
}

// The AFM B4 and B9 session forms: one "union_form" object, sent for the performers ("regular")
// or for the producers.
std::string needsUnionForm (const Value& body)
{
    const auto form = body.find ("union_form");

    if (form == body.end() || ! form->is_object())
        return "The union form field is required.";

    const auto kind = form->find ("form_type");

    if (kind == form->end() || ! kind->is_string() || (*kind != "regular" && *kind != "producer"))
        return "The union_form.form_type field must be regular or producer.";

    const auto professionals = form->find ("professionals");

    if (professionals == form->end() || ! professionals->is_array())
        return "The union_form.professionals field must be an array.";

    return {};
}

/** Standard Base64 ("=" padding, no line breaks) decoded; nothing for a text that is not. */
std::optional<std::string> fromBase64 (const std::string& text)
{
    static const std::string alphabet ("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/");

    if (text.size() % 4 != 0)
        return std::nullopt;

    std::string bytes;
    unsigned int bits = 0;
    int count = 0;

    for (size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == '=')
        {
            if (i + 2 < text.size() || (i + 1 < text.size() && text[i + 1] != '='))
                return std::nullopt;

            break;
        }

        const auto at = alphabet.find (text[i]);

        if (at == std::string::npos)
            return std::nullopt;

        bits = (bits << 6) | (unsigned int) at;

        if (++count == 4)
        {
            bytes += (char) ((bits >> 16) & 0xff);
            bytes += (char) ((bits >> 8) & 0xff);
            bytes += (char) (bits & 0xff);
            bits = 0;
            count = 0;
        }
    }

    if (count == 3)
    {
        bytes += (char) ((bits >> 10) & 0xff);
        bytes += (char) ((bits >> 2) & 0xff);
    }
    else if (count == 2)
    {
        bytes += (char) ((bits >> 4) & 0xff);
    }

    return bytes;
}

/** The cover picture's bytes when "album_cover_image" holds a PNG or JPEG picture in Base64. */
std::optional<std::string> coverPicture (const Value& body)
{
    const auto image = body.find ("album_cover_image");

    if (image == body.end() || ! image->is_string())
        return std::nullopt;

    const auto bytes = fromBase64 (image->get<std::string>());

    if (! bytes)
        return std::nullopt;

    const auto isPng = bytes->rfind ("\x89PNG\r\n\x1a\n", 0) == 0;
    const auto isJpeg = bytes->size() > 3 && (unsigned char) (*bytes)[0] == 0xff && (unsigned char) (*bytes)[1] == 0xd8;
    return isPng || isJpeg ? bytes : std::nullopt;
}

// The social-media images: the recording and its cover picture, a PNG or JPEG in Base64.
std::string needsCoverImage (const Value& body)
{
    if (! coverPicture (body))
        return "The album cover image must be a PNG or JPEG picture in Base64.";

    const auto rins = body.find ("rins");

    if (rins == body.end() || ! rins->is_array() || rins->size() != 1 || ! rins->front().is_object())
        return "The rins field must hold one recording.";

    return {};
}

// The SAG-AFTRA session report: one "sag_form" object.
std::string needsSagForm (const Value& body)
{
    const auto form = body.find ("sag_form");
    return form == body.end() || ! form->is_object() ? "The sag form field is required." : std::string();
}

const std::vector<ReportKind>& reportKinds()
{
    static const std::vector<ReportKind> kinds {
        { { 1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 22, 23 }, ".pdf", &needsRins },
        { { 18, 19 }, ".pdf", &needsUnionForm },
        { { 21 }, ".pdf", &needsSagForm },
        { { 24, 25, 26 }, ".png", &needsCoverImage },
        { { 7, 13, 14, 15, 16 }, ".xlsx", &needsRins },
        { { 12 }, ".zip", &needsRins },
    };
    return kinds;
}

const ReportKind* findKind (int id)
{
    for (auto& kind : reportKinds())
        if (std::find (kind.ids.begin(), kind.ids.end(), id) != kind.ids.end())
            return &kind;

    return nullptr;
}

/** What a report was made from, in plain text. */
std::string documentText (int reportId, const Value& body)
{
    std::string text = "Report " + std::to_string (reportId) + "\n";

    if (const auto rins = body.find ("rins"); rins != body.end() && rins->is_array())
        for (auto& rin : *rins)
            text += json::text (rin, "title") + " - " + json::text (rin, "artist_name") + "\n";

    if (const auto form = body.find ("union_form"); form != body.end() && form->is_object())
        if (const auto people = form->find ("professionals"); people != form->end() && people->is_array())
            for (auto& person : *people)
                text += json::text (person, "employees_name") + "\n";

    return text;
}

/** A small document standing in for the report: the social-media image as the picture it was
    made from, a PDF as the text between a PDF's header and end marker, any other kind as the
    text. */
std::string documentFor (int reportId, const Value& body, const std::string& extension)
{
    if (const auto picture = coverPicture (body))
        return *picture;

    const auto text = documentText (reportId, body);

    return extension == ".pdf" ? "%PDF-1.4\n" + text + "%%EOF\n" : text;
}

Reply requestReport (const RecordedRequest& request, CloudStandIn& service)
{
    if (accounts::authenticatedUser (request, service).empty())
        return message (401, "Unauthenticated.");

    const auto body = json::parse (request.body);

    if (! body || ! body->is_object())
        return message (400, "The request must be a JSON object.");

    const auto requested = body->find ("report_requested");
    const auto* kind =
        requested != body->end() && requested->is_number_integer() ? findKind (requested->get<int>()) : nullptr;

    if (kind == nullptr)
        return message (422, "The selected report requested is invalid.");

    if (const auto problem = kind->checkBody (*body); ! problem.empty())
        return message (422, problem);

    const auto reportId = requested->get<int>();
    const std::lock_guard<std::mutex> guard (reportsLock());
    auto documents = readState (service, "reports.documents", Value::array());
    const auto path =
        "reports/" + std::to_string (documents.size() + 1) + "/Report-" + std::to_string (reportId) + kind->extension;
    service.putFile (path, documentFor (reportId, *body, kind->extension));
    documents.push_back (path);
    service.setState ("reports.documents", documents.dump());

    Value reply = Value::object();
    reply["report_download_link"] = service.fileStoreRoot() + "/" + path + "?expires=3600";
    return Reply::json (200, reply.dump());
}

Reply lookUpAdmin (const RecordedRequest& request, CloudStandIn& service)
{
    if (accounts::authenticatedUser (request, service).empty())
        return message (401, "Unauthenticated.");

    const auto email = lowerCase (field (request, "email"));

    if (email.empty())
        return message (422, "The email field is required.");

    const std::lock_guard<std::mutex> guard (reportsLock());
    const auto admins = readState (service, "reports.admins", Value::object());
    const auto found = admins.find (email);

    if (found == admins.end())
        return message (404, "No A&R administrator with this e-mail address has signed up.");

    Value reply = Value::object();
    reply["admin"] = { { "id", *found }, { "email", email } };
    return Reply::json (200, reply.dump());
}

Reply inviteAdmin (const RecordedRequest& request, CloudStandIn& service)
{
    const auto userId = accounts::authenticatedUser (request, service);

    if (userId.empty())
        return message (401, "Unauthenticated.");

    if (field (request, "email").empty())
        return message (422, "The email field is required.");

    const std::lock_guard<std::mutex> guard (reportsLock());
    auto invitations = readState (service, "reports.invitations", Value::array());
    invitations.push_back ({ { "name", field (request, "name") },
                             { "email", field (request, "email") },
                             { "label", field (request, "label") },
                             { "user_id", userId } });
    service.setState ("reports.invitations", invitations.dump());
    return message (200, "The invitation was sent.");
}

void registerReportEndpoints (CloudStandIn& service)
{
    const auto api = accounts::apiPath (service);
    service.route ("POST", api + "report-generator/request", &requestReport);
    service.route ("POST", api + "label-admin/lookup", &lookUpAdmin);
    service.route ("POST", api + "label-admin/send-invite", &inviteAdmin);
}

const EndpointSet reportEndpoints ("reports", &registerReportEndpoints);

// The split-sheet function: it creates the agreement for the one recording and sends the
// songwriters their signature requests; nothing comes back but the answer.
Reply requestSplitSheet (const RecordedRequest& request, CloudStandIn& service)
{
    if (accounts::authenticatedUser (request, service).empty())
        return message (401, "Unauthenticated.");

    const auto body = json::parse (request.body);

    if (! body || ! body->is_object())
        return message (400, "The request must be a JSON object.");

    const auto rins = body->find ("rins");

    if (rins == body->end() || ! rins->is_array() || rins->size() != 1 || ! rins->front().is_object())
        return message (422, "The rins field must hold exactly one recording.");

    return message (200, "The split sheet agreement was created.");
}

void registerSplitSheetEndpoints (CloudStandIn& service)
{
    service.route ("POST", "/splitsheet/split-sheet-agreement-generator", &requestSplitSheet);
}

const EndpointSet splitSheetEndpoints ("splitsheet", &registerSplitSheetEndpoints);

std::vector<std::string> dumpEach (const Value& array)
{
    std::vector<std::string> texts;

    for (auto& item : array)
        texts.push_back (item.is_string() ? item.get<std::string>() : item.dump());

    return texts;
}
} // namespace

//==============================================================================
void reports::addLabelAdmin (CloudStandIn& service, const std::string& email, int adminId)
{
    const std::lock_guard<std::mutex> guard (reportsLock());
    auto admins = readState (service, "reports.admins", Value::object());
    admins[lowerCase (email)] = adminId;
    service.setState ("reports.admins", admins.dump());
}

std::vector<std::string> reports::invitations (const CloudStandIn& service)
{
    const std::lock_guard<std::mutex> guard (reportsLock());
    return dumpEach (readState (service, "reports.invitations", Value::array()));
}

std::vector<std::string> reports::documents (const CloudStandIn& service)
{
    const std::lock_guard<std::mutex> guard (reportsLock());
    return dumpEach (readState (service, "reports.documents", Value::array()));
}
} // namespace brvn::standin
