// The stand-in's own endpoints: a health check for scripts that wait for it to come up, and an
// echo that answers with what it received, for checking a client's requests by eye.
#include "CloudStandIn.h"

#include <sstream>

namespace brvn::standin
{
namespace
{
// Escapes text for use inside a JSON string; the caller writes the surrounding quotes.
std::string jsonEscaped (const std::string& text)
{
    std::ostringstream out;
    // Read as unsigned, bytes of 0x80 and above are not negative, so they miss the control
    // character test below and UTF-8 text passes through unchanged.
    for (unsigned char c : text)
    {
        switch (c)
        {
            case '"':
                out << "\\\"";
                break;
            case '\\':
                out << "\\\\";
                break;
            case '\n':
                out << "\\n";
                break;
            case '\r':
                out << "\\r";
                break;
            case '\t':
                out << "\\t";
                break;
            default:
                if (c < 0x20)
                {
                    const char* hex = "0123456789abcdef";
                    out << "\\u00" << hex[c >> 4] << hex[c & 15];
                }
                else
                {
                    out << (char) c;
                }
        }
    }
    return out.str();
}

void registerStandInEndpoints (CloudStandIn& service)
{
    service.route ("GET",
                   "/standin/health",
                   [] (const RecordedRequest&, CloudStandIn&) { return Reply::json (200, "{\"status\":\"ok\"}"); });

    service.route ("*",
                   "/standin/echo/*",
                   [] (const RecordedRequest& request, CloudStandIn&)
                   {
                       std::ostringstream json;
                       // The method, path, query and body are text from the client, so each is
                       // escaped; without that, a quote in the body would end the JSON string
                       // early. The parts are given as a bare number, their count, not their
                       // contents.
                       json << "{\"method\":\"" << jsonEscaped (request.method) << "\",\"path\":\""
                            << jsonEscaped (request.path) << "\",\"query\":\"" << jsonEscaped (request.query)
                            << "\",\"body\":\"" << jsonEscaped (request.body) << "\",\"parts\":" << request.parts.size()
                            << "}";
                       return Reply::json (200, json.str());
                   });
}
} // namespace

static EndpointSet standInEndpoints ("standin", &registerStandInEndpoints);
} // namespace brvn::standin
