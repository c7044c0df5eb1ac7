/*
 * Settles how the process will end, differently for a web view child and the main program, before
 * JUCE's main() creates the Application through createInstance.
 */
#include "Application.h"
#include "ProcessEnd.h"

static juce::JUCEApplicationBase* createMirolaOndaraApplication() { return new Application(); }

int mirolaOndaraMain (int argc, char** argv)
{
    if (processEnd::isWebViewChild (argc, argv))
        processEnd::endWithParent (argc, argv);
    else
        processEnd::catchQuitSignals();

    juce::JUCEApplicationBase::createInstance = &createMirolaOndaraApplication;
    return juce::JUCEApplicationBase::main (argc, const_cast<const char**> (argv));
}
