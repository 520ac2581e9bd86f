#pragma once
// The start-up of the server window's units: the UI components, every screen and what the main
// window's commands ask of them. Run by korvale-server when it shows its window, after
// `DemarrerUnitesServeur`, and by the test of the whole program's hooks. Main thread only.
namespace korvale {

void DemarrerFenetresServeur();

}  // namespace korvale
