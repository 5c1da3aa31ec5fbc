// The application object: where the program starts and ends.
#pragma once

class CBrowserApp {
public:
    // Writes the head of the log, starts the sound library and runs the main
    // window modally; with openFirstImage, the window opens the first image
    // it was given as if picked. Always false: when it returns, the program
    // is over.
    bool InitInstance(bool openFirstImage = false);
};
