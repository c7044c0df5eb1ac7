#include <juce_gui_extra/juce_gui_extra.h>

namespace ondara
{
class MainWindow final : public juce::DocumentWindow
{
public:
    explicit MainWindow (const juce::String& name)
        : juce::DocumentWindow (name, juce::Colours::white, juce::DocumentWindow::allButtons)
    {
        setUsingNativeTitleBar (true);
        setResizable (true, true);
        centreWithSize (1280, 800);
        setVisible (true);
    }

    void closeButtonPressed() override
    {
        juce::JUCEApplication::getInstance()->systemRequestedQuit();
    }
};

class Application final : public juce::JUCEApplication
{
public:
    const juce::String getApplicationName() override { return "Mirola Ondara"; }
    const juce::String getApplicationVersion() override { return "4.1.2"; }
    bool moreThanOneInstanceAllowed() override { return false; }

    void initialise (const juce::String&) override
    {
        mainWindow = std::make_unique<MainWindow> (getApplicationName());
    }

    void shutdown() override { mainWindow.reset(); }
    void systemRequestedQuit() override { quit(); }

private:
    std::unique_ptr<MainWindow> mainWindow;
};
} // namespace ondara

static juce::JUCEApplicationBase* createMirolaOndaraApplication()
{
    return new ondara::Application();
}

int mirolaOndaraMain (int argc, char** argv)
{
    juce::JUCEApplicationBase::createInstance = &createMirolaOndaraApplication;
    return juce::JUCEApplicationBase::main (argc, const_cast<const char**> (argv));
}
