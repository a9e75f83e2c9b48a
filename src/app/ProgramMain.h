#pragma once
// The program body: creates the application and the window, and runs the message loop
// only when window creation obtained a port. Always returns 0.
int ProgramMain(int argc, char** argv);
