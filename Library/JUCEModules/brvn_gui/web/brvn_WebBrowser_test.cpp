namespace brvn
{
class WebBrowserTest final : public juce::UnitTest
{
public:
    WebBrowserTest() : juce::UnitTest ("Web browser launcher", "brvn_gui") {}

    void runTest() override
    {
        beginTest ("only absolute http and https addresses may be opened");
        {
            const std::pair<const char*, bool> cases[] = {
                { "https://mirola.example/account", true },
                { "http://mirola.example/help?topic=codes#isrc", true },
                { "HTTPS://Mirola.Example/", true },
                { "file:///etc/passwd", false },
                { "javascript:alert(1)", false },
                { "mailto:someone@example.com", false },
                { "https://", false },
                { "https:///path", false },
                { "ftp://mirola.example/", false },
                { "https://mirola.example/a\nb", false },
                { "https://mirola.example;rm -rf ~/", false },
                { "https://mirola.example`id`/", false },
                { "", false },
            };

            for (auto& [address, allowed] : cases)
                expect (webBrowser::isLaunchableAddress (address) == allowed, address);
        }

        beginTest ("a refused address reports failure without starting anything");
        {
            expect (! webBrowser::launch (juce::URL ("file:///etc/passwd")));
            expect (! webBrowser::launch (juce::URL ("javascript:alert(1)")));
        }
    }
};

static WebBrowserTest webBrowserTest;
} // namespace brvn
