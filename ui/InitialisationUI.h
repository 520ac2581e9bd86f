// InitialisationUI: the start-up and the end of the UI library, called once by a program that
// shows windows (after the foundation's and the database kernel's start-up), and by the tests.
// - Start-up: the message boxes (their queue, the program's name, the process's afficheur).
// - End: the message boxes stop (messages then go to the system message box).
// Main thread only.
#pragma once

namespace korvale {

void InitialiserComposantsUI();
void FinaliserComposantsUI();

}  // namespace korvale
