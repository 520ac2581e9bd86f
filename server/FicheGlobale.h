#pragma once
// What the whole server shares about its current base, without a window: the list of base
// files (here the name recorded for each base index, its loaded and modified marks) and the
// base-modified signal that every server-side change calls.
//
// SignalerBaseModifiee: opens the work session of the current base (its class may refuse: the
// single-station session refuses while the base is in service); when it stays closed, the
// base-to-be-saved flag becomes "the base is out of service". The first opening after a load or
// a save marks the base's entry modified; FermerSessionBaseCourante (after a save) clears it.
//
// Main thread only; process-wide state.
#include <cstdint>
#include <string>

namespace korvale {

class TNetBase;

struct TEntreeFichierBase {
  std::string NomFichier;  // full name, empty when none
  bool Chargee = false;
  bool Modifiee = false;
};

class TFicheGlobale {
 public:
  // The current base (index 0), none when no base is loaded; not owned.
  static void DefinirBaseCourante(TNetBase* base);
  static TNetBase* DonnerBaseCourante();
  static TEntreeFichierBase& DonnerEntree(int32_t indice = 0);

  static void SignalerBaseModifiee();
  static void FermerSessionBaseCourante();

  // The current base file's name as teachers' files name it (NormaliserNomFichierProfesseur).
  static std::string NomBaseCourante;
};

}  // namespace korvale
