// The SDL windows over an X server of the test's own (Xvfb), ended under them. Skipped when Xvfb
// or xdotool is missing.
#include "toolkit/ui/sdl/BackendSDL.h"

// gtest before SDL_syswm.h: the X headers it brings define names gtest declares (Bool).
#include <gtest/gtest.h>
#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/BoucleEvenements.h"
#include "toolkit/ui/BoucleUI.h"
#include "toolkit/ui/Forms.h"

extern char** environ;

namespace korvale {
namespace {

bool OutilPresent(const std::string& outil) {
  return std::system(("command -v " + outil + " >/dev/null 2>&1").c_str()) == 0;
}

// An X server on a free display; its number comes back through -displayfd.
class TServeurX {
 public:
  ~TServeurX() { Tuer(); }
  bool Demarrer() {
    int tube[2];
    if (::pipe(tube) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, tube[0]);
    const std::string fd = std::to_string(tube[1]);
    const char* arguments[] = {"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "800x600x24", "-nolisten", "tcp",
                               nullptr};
    const int erreur = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, const_cast<char**>(arguments), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(tube[1]);
    if (erreur != 0) {
      pid_ = -1;
      ::close(tube[0]);
      return false;
    }
    std::string numero;
    pollfd attente{tube[0], POLLIN, 0};
    char c;
    while (::poll(&attente, 1, 20000) == 1 && ::read(tube[0], &c, 1) == 1 && c != '\n') numero += c;
    ::close(tube[0]);
    if (numero.empty()) return false;
    affichage_ = ":" + numero;
    return true;
  }
  const std::string& Affichage() const { return affichage_; }
  // Ends the X server at once, as a crash or a closed session does, and waits for its end.
  void Tuer() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  std::string affichage_;
};

// The requests the process makes of the X server once the backend knows the display is gone:
// Xlib runs this after each request it finishes.
const TBackendSDL* observe = nullptr;
int requetesApresPerte = 0;

int ApresRequete(void*) {
  if (observe && observe->AffichagePerdu()) ++requetesApresPerte;
  return 0;
}

// Whether `fin` came true within some turns of the loop (the backend's timer synchronises).
template <class F>
bool TournerJusqua(TBoucleUI& ui, F fin) {
  for (int i = 0; i < 2000 && !fin(); ++i) {
    ui.Tourner(false);
    ::usleep(1000);
  }
  return fin();
}

// What went wrong in the child, as its exit status.
enum TEchec {
  Reussi = 0,
  PasDeFenetre = 10,
  PasDeFenetreX = 11,
  FocusRefuse = 12,
  PasDeXlib = 13,
  PerteIgnoree = 14,
  BouclesNonFinies = 15,
  FenetreApresPerte = 16,
  PressePapiersApresPerte = 17,
  RequetesApresPerte = 18,
};

// A window on `x`, which gets the focus; the X server ends before the window reads that input.
TEchec PerdreAffichageAvecFocusNonLu(TServeurX& x) {
  ::setenv("DISPLAY", x.Affichage().c_str(), 1);
  ::unsetenv("WAYLAND_DISPLAY");
  ::setenv("SDL_VIDEODRIVER", "x11", 1);
  TBoucleEvenements boucle;
  TBoucleUI ui(boucle);
  InstallerBoucleUI(&ui);
  TBackendSDL backend;
  auto* f = new TForm(nullptr);
  f->SetCaption("Perte");
  f->SetBounds(40, 40, 300, 200);
  f->Show();
  if (!TournerJusqua(ui, [&] { return backend.NombreFenetres() == 1; })) return PasDeFenetre;
  SDL_Window* w = SDL_GetWindowFromID(1);
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!w || !SDL_GetWindowWMInfo(w, &info) || info.subsystem != SDL_SYSWM_X11) return PasDeFenetreX;
  // Another client gives the window the focus and waits until the server did: the window reads
  // the focus event after the server's end, and its handling asks the server for the keyboard's
  // state (answers that never come).
  const std::string focus = "DISPLAY=" + x.Affichage() + " timeout 20 xdotool windowfocus --sync " +
                            std::to_string(static_cast<unsigned long>(info.info.x11.window)) + " >/dev/null 2>&1";
  if (std::system(focus.c_str()) != 0) return FocusRefuse;
  void* xlib = ::dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
  using TFixerApres = void* (*)(void*, int (*)(void*));
  auto fixerApres = xlib ? reinterpret_cast<TFixerApres>(::dlsym(xlib, "XSetAfterFunction")) : nullptr;
  if (!fixerApres || !info.info.x11.display) return PasDeXlib;
  fixerApres(info.info.x11.display, &ApresRequete);
  observe = &backend;
  x.Tuer();
  if (!TournerJusqua(ui, [&] { return backend.AffichagePerdu(); })) return PerteIgnoree;
  if (!Application().Terminated()) return BouclesNonFinies;
  // Afterwards a form that shows gets no window and the clipboard is empty; the process goes on.
  auto* autre = new TForm(nullptr);
  autre->SetBounds(60, 60, 200, 100);
  autre->Show();
  for (int i = 0; i < 20; ++i) ui.Tourner(false);
  if (backend.NombreFenetres() != 1) return FenetreApresPerte;
  backend.DefinirTextePressePapiers("copie");
  if (!backend.TextePressePapiers().empty()) return PressePapiersApresPerte;
  return requetesApresPerte == 0 ? Reussi : RequetesApresPerte;
}

// The X server ends while the window has input it has not read yet, among it a focus change
// whose handling asks the server for the keyboard's state: the loss is noticed, the process
// lives on, the toolkit's loops are told to end, and not one request more goes to the X server
// (the calls that found the loss are not carried on with the answers they never got).
TEST(BackendSDL, AnXServerThatEndsWithInputUnreadLeavesTheProcessRunning) {
  if (!OutilPresent("Xvfb") || !OutilPresent("xdotool")) GTEST_SKIP() << "Xvfb or xdotool is not installed";
  TServeurX x;
  if (!x.Demarrer()) GTEST_SKIP() << "no X server could be started";
  // SDL and Xlib keep the dead display for the process's life: the case runs in a child.
  EXPECT_EXIT(std::_Exit(PerdreAffichageAvecFocusNonLu(x)), ::testing::ExitedWithCode(Reussi), "");
}

}  // namespace
}  // namespace korvale
