/*
 * Builds, hands out and frees the program's single input buffer, taking its flag for keeping input
 * files from the web settings.
 */
#include "web/settings/KorHttpBufferRequete.h"

#include <utility>

#include "web/settings/KorParametreRadirirHTTP.h"

namespace korvale {

THttpJournal::THttpJournal(std::string dossier, std::string prefixe, std::string extension)
    : Dossier(std::move(dossier)), Prefixe(std::move(prefixe)), Extension(std::move(extension)) {
  Constante.Ecrire("KorvaleSaisies");
}

TBufferRequetesKorVale::TBufferRequetesKorVale()
    : PremiereZone(TAILLE_PREMIERE_ZONE, 0), SecondeZone(TAILLE_SECONDE_ZONE, 0) {}

namespace {
std::unique_ptr<TBufferRequetesKorVale>& BufferDuProgramme() {
  static std::unique_ptr<TBufferRequetesKorVale> instance;
  return instance;
}
}  // namespace

void InitialiserBufferRequetesKorVale() {
  // A second call keeps the existing buffer and its flag.
  if (BufferDuProgramme()) return;
  BufferDuProgramme() = std::make_unique<TBufferRequetesKorVale>();
  // The settings object is created on first use, so it need not be initialised before this.
  BufferDuProgramme()->ConserverFichierSaisie = ParametresRadirirHTTP().EstParametreHTTPVrai("ConserverFichierSaisie");
}
// Pointers obtained earlier from BufferRequetesKorVale dangle after this.
void FinaliserBufferRequetesKorVale() { BufferDuProgramme().reset(); }
TBufferRequetesKorVale* BufferRequetesKorVale() { return BufferDuProgramme().get(); }

}  // namespace korvale
