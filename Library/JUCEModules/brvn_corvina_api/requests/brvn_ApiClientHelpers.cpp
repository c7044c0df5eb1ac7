namespace brvn::ApiClientHelpers
{
juce::String getHeaderString (const juce::StringPairArray& headers)
{
    juce::String text;

    // A name or value (an e-mail address from a reply or an old session file) may not start a
    // header line of its own.
    for (int i = 0; i < headers.size(); ++i)
        text << headers.getAllKeys()[i].removeCharacters ("\r\n") << ": "
             << headers.getAllValues()[i].removeCharacters ("\r\n") << "\n";

    return text;
}

void printDebugInfo (const char* operationName,
                     const juce::URL& url,
                     const juce::String& requestHeaders,
                     const juce::String& requestData,
                     const juce::String& responseText,
                     int statusCode)
{
    juce::ignoreUnused (operationName, url, requestHeaders, requestData, responseText, statusCode);
}

ApiResponse performRequest (const char* operationName,
                            const juce::String& method,
                            const juce::URL& url,
                            const juce::StringPairArray& headers,
                            const juce::String& body,
                            WebTransfer::Control& control,
                            const std::optional<WebTransfer::Limits>& limits)
{
    WebTransfer::Request request;
    request.limits = limits;
    request.method = method;
    request.address = url.toString (true);
    request.headers = juce::StringArray::fromLines (getHeaderString (headers));
    request.headers.removeEmptyStrings();
    request.body.append (body.toRawUTF8(), body.getNumBytesAsUTF8());
    // Every request carries a payload, an empty one included, so the length is always sent.
    request.alwaysSendBody = true;

    const auto reply = WebTransfer::perform (request, &control);

    if (! reply.hasReply())
    {
        // A redirect that was not followed keeps its status: the server did answer. So does a
        // reply too long to read, which is then one without a body the owner can read, not a
        // lost connection.
        const auto answered =
            reply.failure == WebTransfer::Failure::refusedAddress || reply.failure == WebTransfer::Failure::tooLarge;
        const auto keptStatus = answered ? reply.status : 0;
        return { keptStatus, {}, reply.failure == WebTransfer::Failure::aborted, reply.failure };
    }

    printDebugInfo (operationName, url, getHeaderString (headers), body, reply.body, reply.status);
    return { reply.status, reply.body, false, WebTransfer::Failure::none };
}
} // namespace brvn::ApiClientHelpers
