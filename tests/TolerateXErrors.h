#pragma once

// For the console programs that open windows under Xvfb (the test runners, the host check).

#if JUCE_LINUX
 #include <dlfcn.h>
#endif

namespace brvnTests
{
/** Without a window manager (Xvfb) some window properties JUCE asks for do not exist, and
    Xlib's default error handler ends the process on the first such request. JUCE installs a
    tolerant handler only inside a JUCEApplication; console programs install one themselves. */
inline void tolerateXErrors()
{
#if JUCE_LINUX
    using ErrorHandler = int (*) (void*, void*);
    using SetErrorHandler = ErrorHandler (*) (ErrorHandler);

    if (auto* x11 = dlopen ("libX11.so.6", RTLD_LAZY | RTLD_GLOBAL))
        if (auto setHandler = reinterpret_cast<SetErrorHandler> (dlsym (x11, "XSetErrorHandler")))
            setHandler ([] (void*, void*) { return 0; });
#endif
}
} // namespace brvnTests
