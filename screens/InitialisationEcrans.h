// The screens' start-up and end: the deferred release's idle service and the registration of
// every screen description with the form builder's list (so that its test builds them all).
// Called by the program after the UI library's start-up; `TerminerEcrans` at the end of the run,
// before the application's own end.
#pragma once

namespace korvale {

void InitialiserEcrans();
void TerminerEcrans();

}  // namespace korvale
