#include "toolkit/ui/sdl/BackendSDL.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <cairo.h>
#include <dlfcn.h>

#include <atomic>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <set>
#include <stdexcept>

#include "toolkit/ui/Forms.h"

namespace korvale {

struct TBackendSDL::Fenetre {
  SDL_Window* w = nullptr;
  TRect place;                  // the form's bounds last given to the window
  bool visible = false;
  std::vector<uint8_t> montre;  // the pixels presented last
  bool aPresenter = true;
};

namespace {

TShiftState EtatTouches() {
  TShiftState s = 0;
  SDL_Keymod m = SDL_GetModState();
  if (m & KMOD_SHIFT) s |= ssShift;
  if (m & KMOD_CTRL) s |= ssCtrl;
  if (m & KMOD_ALT) s |= ssAlt;
  uint32_t b = SDL_GetMouseState(nullptr, nullptr);
  if (b & SDL_BUTTON(SDL_BUTTON_LEFT)) s |= ssLeft;
  if (b & SDL_BUTTON(SDL_BUTTON_RIGHT)) s |= ssRight;
  if (b & SDL_BUTTON(SDL_BUTTON_MIDDLE)) s |= ssMiddle;
  return s;
}

bool Bouton(uint8_t b, TMouseButton& out) {
  switch (b) {
    case SDL_BUTTON_LEFT: out = mbLeft; return true;
    case SDL_BUTTON_RIGHT: out = mbRight; return true;
    case SDL_BUTTON_MIDDLE: out = mbMiddle; return true;
    default: return false;
  }
}

SDL_SystemCursor CurseurSysteme(TCursor c) {
  switch (c) {
    case crIBeam: return SDL_SYSTEM_CURSOR_IBEAM;
    case crCross: return SDL_SYSTEM_CURSOR_CROSSHAIR;
    case crSizeNESW: return SDL_SYSTEM_CURSOR_SIZENESW;
    case crSizeNWSE: return SDL_SYSTEM_CURSOR_SIZENWSE;
    case crSizeNS: case crVSplit: return SDL_SYSTEM_CURSOR_SIZENS;
    case crSizeWE: case crHSplit: return SDL_SYSTEM_CURSOR_SIZEWE;
    case crSizeAll: return SDL_SYSTEM_CURSOR_SIZEALL;
    case crHourGlass: case crSQLWait: return SDL_SYSTEM_CURSOR_WAIT;
    case crAppStart: return SDL_SYSTEM_CURSOR_WAITARROW;
    case crNo: case crNoDrop: return SDL_SYSTEM_CURSOR_NO;
    case crHandPoint: return SDL_SYSTEM_CURSOR_HAND;
    default: return SDL_SYSTEM_CURSOR_ARROW;
  }
}

// Runs one piece of input through the dispatcher; what a handler throws goes to
// the application, as it would from the event loop.
template <class F>
void Livrer(F&& f) {
  try {
    f();
  } catch (const EAttenteSansScript&) {
    throw;
  } catch (...) {
    Application().HandleException(std::current_exception());
  }
}

// The X display's loss. Xlib's default answer to a connection that breaks is to end the process
// (exit(1) from inside the call that found it, with the program's objects still in use). SDL's
// display, read from the first window, is given an exit handler of its own; the handlers record
// the loss. The functions are taken from the Xlib that SDL loaded (none is loaded for another
// video driver); an Xlib without exit handlers (before 1.7) keeps its own ending.
// The exit handler never returns into the call that found the loss: Xlib would give that call's
// caller an answer it never received (its reply left as the stack held it), and SDL reads such
// answers without a check (a focus change reads the keyboard's modifier map through the null
// pointer such a reply gives). Each call into SDL that may talk to the X server runs through
// `AppelX`, which the handler jumps back to; SDL is not called again afterwards.
std::atomic<bool> affichageXPerdu{false};

// The way back of the `AppelX` running now (none outside one).
std::jmp_buf* retourPerteX = nullptr;

void SortieXIgnoree(void*, void*) {
  affichageXPerdu = true;
  if (retourPerteX) std::longjmp(*retourPerteX, 1);
}

// Runs `appel`, made of SDL calls on plain values only (nothing in it has a destructor to run, as
// it may be left by the jump), unless the display is lost; answers whether the display is still
// there after it.
template <class F>
bool AppelX(F&& appel) {
  if (affichageXPerdu) return false;
  std::jmp_buf retour;
  std::jmp_buf* const precedent = retourPerteX;
  if (setjmp(retour) == 0) {
    retourPerteX = &retour;
    appel();
  }
  retourPerteX = precedent;
  return !affichageXPerdu;
}

int PerteAffichageX(void*) {
  affichageXPerdu = true;
  return 0;
}

// A request the X server refuses (an X error) ends the process too by default. The display's own
// end brings some first (the server frees the windows before it closes the connection), and an
// error in drawing a window is never a reason to end the program under it: each is written on
// the standard error, once per kind, and the program goes on.
int ErreurX(void*, void* evenement) {
  struct TErreurX {  // XErrorEvent's layout
    int type;
    void* affichage;
    unsigned long ressource, serie;
    unsigned char code, requete, sousRequete;
  };
  static std::set<std::pair<int, int>> vues;
  const auto* e = static_cast<const TErreurX*>(evenement);
  if (vues.insert({e->code, e->requete}).second)
    std::fprintf(stderr, "korvale: X error %d on request %d.%d (ignored)\n", e->code, e->requete, e->sousRequete);
  return 0;
}

void SurveillerErreursX() {
  const char* pilote = SDL_GetCurrentVideoDriver();
  if (!pilote || std::strcmp(pilote, "x11") != 0) return;
  void* xlib = ::dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
  if (!xlib) return;
  using TFixerErreur = void* (*)(int (*)(void*, void*));
  if (auto fixerErreur = reinterpret_cast<TFixerErreur>(::dlsym(xlib, "XSetErrorHandler"))) fixerErreur(&ErreurX);
}

void SurveillerAffichageX(SDL_Window* w) {
  const char* pilote = SDL_GetCurrentVideoDriver();
  if (!pilote || std::strcmp(pilote, "x11") != 0) return;
  void* xlib = ::dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
  if (!xlib) return;
  using TFixerErreurES = void* (*)(int (*)(void*));
  using TFixerSortie = void (*)(void*, void (*)(void*, void*), void*);
  auto fixerErreurES = reinterpret_cast<TFixerErreurES>(::dlsym(xlib, "XSetIOErrorHandler"));
  auto fixerSortie = reinterpret_cast<TFixerSortie>(::dlsym(xlib, "XSetIOErrorExitHandler"));
  // The library stays loaded with SDL: the reference taken here is kept.
  if (!fixerErreurES || !fixerSortie) return;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(w, &info) || info.subsystem != SDL_SYSWM_X11 || !info.info.x11.display) return;
  fixerSortie(info.info.x11.display, &SortieXIgnoree, nullptr);
  fixerErreurES(&PerteAffichageX);
}

}  // namespace

uint16_t ToucheVirtuelleSDL(int32_t k) {
  if (k >= 'a' && k <= 'z') return static_cast<uint16_t>(k - 'a' + 'A');
  if (k >= '0' && k <= '9') return static_cast<uint16_t>(k);
  if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<uint16_t>(VK_F1 + (k - SDLK_F1));
  if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return static_cast<uint16_t>(VK_NUMPAD0 + 1 + (k - SDLK_KP_1));
  switch (k) {
    case SDLK_BACKSPACE: return VK_BACK;
    case SDLK_TAB: return VK_TAB;
    case SDLK_RETURN: case SDLK_KP_ENTER: return VK_RETURN;
    case SDLK_ESCAPE: return VK_ESCAPE;
    case SDLK_SPACE: return VK_SPACE;
    case SDLK_LSHIFT: case SDLK_RSHIFT: return VK_SHIFT;
    case SDLK_LCTRL: case SDLK_RCTRL: return VK_CONTROL;
    case SDLK_LALT: case SDLK_RALT: return VK_MENU;
    case SDLK_PAUSE: return VK_PAUSE;
    case SDLK_CAPSLOCK: return VK_CAPITAL;
    case SDLK_PAGEUP: return VK_PRIOR;
    case SDLK_PAGEDOWN: return VK_NEXT;
    case SDLK_END: return VK_END;
    case SDLK_HOME: return VK_HOME;
    case SDLK_LEFT: return VK_LEFT;
    case SDLK_UP: return VK_UP;
    case SDLK_RIGHT: return VK_RIGHT;
    case SDLK_DOWN: return VK_DOWN;
    case SDLK_INSERT: return VK_INSERT;
    case SDLK_DELETE: return VK_DELETE;
    case SDLK_HELP: return VK_HELP;
    case SDLK_KP_0: return VK_NUMPAD0;
    case SDLK_KP_MULTIPLY: return VK_MULTIPLY;
    case SDLK_KP_PLUS: return VK_ADD;
    case SDLK_KP_MINUS: return VK_SUBTRACT;
    case SDLK_KP_PERIOD: return VK_DECIMAL;
    case SDLK_KP_DIVIDE: return VK_DIVIDE;
    default: return 0;
  }
}

TBackendSDL::TBackendSDL(int periodeMs) {
  // A window's pixels go to the X server as plain images, never through an OpenGL renderer: the
  // forms are drawn by cairo already, and the renderer's GLX requests, refused while the X
  // server tears itself down, leave SDL reading a visual that does not exist (a crash on the
  // display's loss instead of the loss being noticed).
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    throw std::runtime_error(std::string("No window system: ") + SDL_GetError());
  SDL_StartTextInput();
  SurveillerErreursX();
  InstallerBackendFenetres(this);
  timer_ = Application().Loop().AjouterTimer(periodeMs, [this] { Synchroniser(); }, true);
}

TBackendSDL::~TBackendSDL() {
  if (BoucleUI()) BoucleUI()->SupprimerTimer(timer_);
  if (BackendFenetres() == this) InstallerBackendFenetres(nullptr);
  // A lost display takes no more requests: SDL's windows stay as they are until the process ends.
  if (AffichagePerdu()) return;
  for (auto& [id, f] : fenetres_) {
    SDL_Window* w = f->w;
    if (!AppelX([w] { SDL_DestroyWindow(w); })) return;
  }
  fenetres_.clear();
  auto* curseur = static_cast<SDL_Cursor*>(curseurSDL_);
  AppelX([curseur] {
    if (curseur) SDL_FreeCursor(curseur);
    SDL_StopTextInput();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  });
}

TCustomForm* TBackendSDL::FormeDeFenetre(uint32_t idFenetre) const {
  SDL_Window* w = SDL_GetWindowFromID(idFenetre);
  if (!w) return nullptr;
  for (auto& [id, f] : fenetres_)
    if (f->w == w) return dynamic_cast<TCustomForm*>(TComponent::FromIdent(id));
  return nullptr;
}

bool TBackendSDL::AffichagePerdu() const { return affichageXPerdu; }

void TBackendSDL::Synchroniser() {
  SDL_Event e;
  // One event at a time: a handler may open a modal loop whose turns synchronise
  // again from the inside.
  bool recu = false;
  while (AppelX([&e, &recu] { recu = SDL_PollEvent(&e) != 0; }) && recu) TraiterEvenement(&e);
  if (AffichagePerdu()) {
    // Every loop of the toolkit ends (modal ones included); the windows are not touched again.
    if (!perteSignalee_) {
      perteSignalee_ = true;
      Application().Terminate();
    }
    return;
  }
  AlignerFenetres();
  MettreAJourCurseur();
}

void TBackendSDL::TraiterEvenement(const void* ev) {
  const SDL_Event& e = *static_cast<const SDL_Event*>(ev);
  TScreen& ecran = Screen();
  switch (e.type) {
    case SDL_MOUSEMOTION: {
      TCustomForm* f = FormeDeFenetre(e.motion.windowID);
      if (!f) return;
      TPoint p{f->Left() + e.motion.x, f->Top() + e.motion.y};
      Livrer([&] { ecran.MouseMove(p, EtatTouches()); });
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      TCustomForm* f = FormeDeFenetre(e.button.windowID);
      TMouseButton b;
      if (!f || !Bouton(e.button.button, b)) return;
      TPoint p{f->Left() + e.button.x, f->Top() + e.button.y};
      TShiftState s = EtatTouches();
      if (e.type == SDL_MOUSEBUTTONDOWN)
        Livrer([&] { ecran.MouseDown(p, b, s); });
      else
        Livrer([&] { ecran.MouseUp(p, b, s); });
      break;
    }
    case SDL_MOUSEWHEEL: {
      int32_t delta = e.wheel.y * 120;
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) delta = -delta;
      if (delta) Livrer([&] { ecran.MouseWheel(ecran.CursorPos(), delta, EtatTouches()); });
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      uint16_t vk = ToucheVirtuelleSDL(e.key.keysym.sym);
      if (!vk) return;
      TShiftState s = EtatTouches();
      if (e.type == SDL_KEYUP) {
        Livrer([&] { ecran.KeyUp(vk, s); });
        return;
      }
      ignorerTexte_ = false;
      Livrer([&] { ecran.KeyDown(vk, s); });
      if (ecran.LastKeyWasDialogKey()) {
        ignorerTexte_ = true;   // the text this key gives (if any) is not typed
        return;
      }
      // Keys that give no text input still give their character.
      bool controle = (s & ssCtrl) && !(s & ssAlt) && vk >= 'A' && vk <= 'Z';
      if (controle || vk == VK_RETURN || vk == VK_ESCAPE || vk == VK_TAB || vk == VK_BACK)
        if (char32_t c = CaractereDeTouche(vk, s)) Livrer([&] { ecran.Char(c); });
      break;
    }
    case SDL_TEXTINPUT: {
      if (ignorerTexte_) {
        ignorerTexte_ = false;
        return;
      }
      for (char32_t c : VersCodePoints(e.text.text))
        if (c >= 0x20) Livrer([&] { ecran.Char(c); });
      break;
    }
    case SDL_WINDOWEVENT: {
      TCustomForm* f = FormeDeFenetre(e.window.windowID);
      if (!f) return;
      auto it = fenetres_.find(f->Ident());
      switch (e.window.event) {
        case SDL_WINDOWEVENT_EXPOSED:
          if (it != fenetres_.end()) it->second->aPresenter = true;
          break;
        case SDL_WINDOWEVENT_MOVED:
          // The window system moved it (a window manager): the form follows.
          if (it != fenetres_.end() && (e.window.data1 != f->Left() || e.window.data2 != f->Top())) {
            Livrer([&] { f->SetBounds(e.window.data1, e.window.data2, f->Width(), f->Height()); });
            it->second->place = f->BoundsRect();
          }
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          if (f->WindowEnabled() && !f->SansActivation && ecran.ActiveForm() != f) Livrer([&] { ecran.ActivateForm(f); });
          break;
        case SDL_WINDOWEVENT_CLOSE:
          Livrer([&] { f->Close(); });
          break;
        default:
          break;
      }
      break;
    }
    case SDL_QUIT:   // the last window closed, or the process was asked to end (SIGTERM)
      Application().Terminate();
      break;
    default:
      break;
  }
}

void TBackendSDL::AlignerFenetres() {
  TScreen& ecran = Screen();
  std::set<uint64_t> vivantes;
  // Bottom-most first, so raising follows the toolkit's z-order. The display may go in the middle
  // of the pass: no window is touched after its loss.
  for (int i = ecran.FormCount() - 1; i >= 0; --i) {
    TCustomForm* form = ecran.Forms(i);
    if (!form->Showing() || form->Width() <= 0 || form->Height() <= 0) continue;
    vivantes.insert(form->Ident());
    auto& slot = fenetres_[form->Ident()];
    const bool haut = form->FormStyle == fsStayOnTop;
    const TRect r = form->BoundsRect();
    const std::string titre = form->Caption();
    if (!slot) {
      uint32_t drapeaux = SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN;
      if (haut) drapeaux |= SDL_WINDOW_ALWAYS_ON_TOP;
      if (form->BorderStyle() == bsNone) drapeaux |= SDL_WINDOW_SKIP_TASKBAR;
      // A drop-down (combo list, calendar, menu) is a popup the window manager leaves unfocused.
      if (form->SansActivation) drapeaux |= SDL_WINDOW_POPUP_MENU;
      SDL_Window* w = nullptr;
      const char* texte = titre.c_str();
      const bool present = AppelX([&] { w = SDL_CreateWindow(texte, r.Left, r.Top, r.Width(), r.Height(), drapeaux); });
      if (!present || !w) {
        fenetres_.erase(form->Ident());
        if (!present) return;
        throw std::runtime_error(std::string("Cannot open a window: ") + SDL_GetError());
      }
      // The first window gives the display whose loss is watched.
      if (!affichageSurveille_) {
        affichageSurveille_ = true;
        SurveillerAffichageX(w);
      }
      slot = std::make_unique<Fenetre>();
      slot->w = w;
      slot->place = r;
    }
    Fenetre& f = *slot;
    const bool deplacee = r.Left != f.place.Left || r.Top != f.place.Top;
    const bool redimensionnee = r.Width() != f.place.Width() || r.Height() != f.place.Height();
    const bool active = form == ecran.ActiveForm();
    const TRect* clip = active ? ecran.CursorClip() : nullptr;
    const SDL_Rect confinement = clip ? SDL_Rect{clip->Left - r.Left, clip->Top - r.Top, clip->Width(), clip->Height()}
                                      : SDL_Rect{};
    const bool montrer = !f.visible, deroulante = form->SansActivation;
    SDL_Window* w = f.w;
    const char* texte = titre.c_str();
    if (!AppelX([&] {
          if (deplacee) SDL_SetWindowPosition(w, r.Left, r.Top);
          if (redimensionnee) SDL_SetWindowSize(w, r.Width(), r.Height());
          if (std::strcmp(texte, SDL_GetWindowTitle(w)) != 0) SDL_SetWindowTitle(w, texte);
          if (montrer) SDL_ShowWindow(w);
          if (active && !(SDL_GetWindowFlags(w) & SDL_WINDOW_INPUT_FOCUS)) SDL_RaiseWindow(w);
          // A drop-down stays above the window that opened it (that window may have just been
          // raised: the loop goes bottom-most first, and drop-downs stand at the top of the
          // toolkit's order).
          if (deroulante) SDL_RaiseWindow(w);
          // Confinement: the pointer stays inside the rectangle, on the active window.
          if (active) SDL_SetWindowMouseRect(w, clip ? &confinement : nullptr);
        }))
      return;
    if (redimensionnee || montrer) f.aPresenter = true;
    f.place = r;
    f.visible = true;
    Presenter(f, *form);
  }
  // Hidden forms hide their windows; freed forms free theirs.
  for (auto it = fenetres_.begin(); it != fenetres_.end();) {
    auto* form = dynamic_cast<TCustomForm*>(TComponent::FromIdent(it->first));
    SDL_Window* w = it->second->w;
    if (!form) {
      if (!AppelX([w] { SDL_DestroyWindow(w); })) return;
      it = fenetres_.erase(it);
      continue;
    }
    if (!vivantes.count(it->first) && it->second->visible) {
      if (!AppelX([w] { SDL_HideWindow(w); })) return;
      it->second->visible = false;
    }
    ++it;
  }
  const bool capture = ecran.CaptureControl() != nullptr;
  if (capture != capture_) {
    if (!AppelX([capture] { SDL_CaptureMouse(capture ? SDL_TRUE : SDL_FALSE); })) return;
    capture_ = capture;
  }
}

void TBackendSDL::Presenter(Fenetre& f, TCustomForm& form) {
  TBitmap& image = form.WindowImage();
  cairo_surface_t* s = image.Surface();
  if (!s) return;
  cairo_surface_flush(s);
  int largeur = cairo_image_surface_get_width(s), hauteur = cairo_image_surface_get_height(s);
  int pas = cairo_image_surface_get_stride(s);
  const uint8_t* pixels = cairo_image_surface_get_data(s);
  if (!pixels) return;
  size_t taille = static_cast<size_t>(pas) * hauteur;
  if (!f.aPresenter && f.montre.size() == taille && std::memcmp(f.montre.data(), pixels, taille) == 0) return;
  f.montre.assign(pixels, pixels + taille);
  // cairo's ARGB32 is a native-order 32-bit word, as SDL's ARGB8888; forms are opaque.
  void* montre = f.montre.data();
  SDL_Window* w = f.w;
  bool presente = false;
  AppelX([&] {
    SDL_Surface* source =
        SDL_CreateRGBSurfaceWithFormatFrom(montre, largeur, hauteur, 32, pas, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* cible = SDL_GetWindowSurface(w);
    if (source && cible) {
      SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
      SDL_BlitSurface(source, nullptr, cible, nullptr);
      SDL_UpdateWindowSurface(w);
      presente = true;
    }
    if (source) SDL_FreeSurface(source);
  });
  if (presente) f.aPresenter = false;
}

void TBackendSDL::MettreAJourCurseur() {
  TCursor c = Screen().CurrentCursor();
  if (c == curseur_) return;
  curseur_ = c;
  if (c == crNone) {
    AppelX([] { SDL_ShowCursor(SDL_DISABLE); });
    return;
  }
  if (!AppelX([] { SDL_ShowCursor(SDL_ENABLE); })) return;
  SDL_Cursor* nouveau = nullptr;
  if (const TBitmap* image = c > 0 ? Screen().CursorImage(c) : nullptr) {
    TBitmap copie(*image);
    std::vector<uint8_t> rgba = copie.GetRGBA();
    void* pixels = rgba.data();
    const int largeur = copie.Width(), hauteur = copie.Height();
    if (!AppelX([&] {
          if (SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(pixels, largeur, hauteur, 32, largeur * 4,
                                                                  SDL_PIXELFORMAT_RGBA32)) {
            nouveau = SDL_CreateColorCursor(s, 0, 0);
            SDL_FreeSurface(s);
          }
        }))
      return;
  }
  const SDL_SystemCursor systeme = CurseurSysteme(c);
  if (!AppelX([&] {
        if (!nouveau) nouveau = SDL_CreateSystemCursor(systeme);
        if (nouveau) SDL_SetCursor(nouveau);
      }) ||
      !nouveau)
    return;
  auto* ancien = static_cast<SDL_Cursor*>(curseurSDL_);
  curseurSDL_ = nouveau;
  if (ancien) AppelX([ancien] { SDL_FreeCursor(ancien); });
}

// The clipboard is the X server's: a lost display has none (nothing is kept, nothing is read).
void TBackendSDL::DefinirTextePressePapiers(const std::string& utf8) {
  const char* texte = utf8.c_str();
  AppelX([texte] { SDL_SetClipboardText(texte); });
}

std::string TBackendSDL::TextePressePapiers() {
  char* t = nullptr;
  if (!AppelX([&t] { t = SDL_GetClipboardText(); })) return {};
  std::string r = t ? t : "";
  SDL_free(t);
  return r;
}

}  // namespace korvale
