#pragma once

// The whole program: module set-up, the maintenance switch, settings, the
// single-instance check, the main window and the message loop.
namespace Application {
int run(int argc, char **argv);
}
