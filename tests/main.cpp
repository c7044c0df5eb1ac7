// The console test runner. The runner itself is compiled with the deliverable's code, so
// this file needs no JUCE headers of its own.
int brvnRunConsoleTests (int argc, char** argv);

int main (int argc, char** argv) { return brvnRunConsoleTests (argc, argv); }
