// The program's entry point. The application object lives in the program's compiled code.
int mirolaOndaraMain (int argc, char** argv);

int main (int argc, char** argv) { return mirolaOndaraMain (argc, argv); }
