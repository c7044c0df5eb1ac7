#include "Application.h"

static juce::JUCEApplicationBase* createMirolaOndaraApplication() { return new Application(); }

int mirolaOndaraMain (int argc, char** argv)
{
    juce::JUCEApplicationBase::createInstance = &createMirolaOndaraApplication;
    return juce::JUCEApplicationBase::main (argc, const_cast<const char**> (argv));
}
