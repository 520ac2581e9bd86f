// The real windows of korvale-server, as a module loaded only when a window shows: the SDL
// backend of the toolkit, made and freed through two C entry points. The toolkit it drives is
// the program's own (the module links no copy of it).
#include "toolkit/ui/sdl/BackendSDL.h"

extern "C" {

__attribute__((visibility("default"))) korvale::IBackendFenetres* korvale_creer_backend_fenetres() {
  return new korvale::TBackendSDL();
}

__attribute__((visibility("default"))) void korvale_liberer_backend_fenetres(korvale::IBackendFenetres* backend) {
  delete backend;
}

}
