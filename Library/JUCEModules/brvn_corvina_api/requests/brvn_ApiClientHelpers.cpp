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
                            std::function<bool()> shouldAbort)
{
    WebTransfer::Request request;
    request.method = method;
    request.url = url;
    request.headers = getHeaderString (headers);
    request.body.append (body.toRawUTF8(), body.getNumBytesAsUTF8());

    const auto reply = WebTransfer::perform (request, std::move (shouldAbort));

    if (reply.status == 0)
        return { 0, {}, reply.aborted };

    printDebugInfo (operationName, url, request.headers, body, reply.text, reply.status);
    return { reply.status, json::parse (reply.text), false };
}
} // namespace brvn::ApiClientHelpers
