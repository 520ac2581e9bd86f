#pragma once
// TNetFormatter: the formatter from which every base-file formatter derives, and the registry
// of formatter classes that tells which class reads a given file and which class writes it.
//
// A formatter class is described by a TClasseNetFormatter (the class's "class side"): its
// recognition of a file to read (the file's first 16-bit word, its extension, its stream), its
// acceptance of a file to write, its header size and its factory. ClasseNetFormatter<F>() gives
// the one description of class F, built from F's static members, which a subclass redefines.
//
// Registration: formatter units call EnregistrerClasse from their start-up function, in the
// order that decides recognition (the first class that accepts a file wins). The registry is
// process-wide; main thread only.
//
// An instance works over the stream of its file's shared file (not owned) and records the file.
// The base class answers "nothing to read, nothing written": no header, no data.
#include <cstdint>
#include <string>

#include "foundation/objects/Resultat.h"
#include "foundation/objects/Version.h"
#include "foundation/text/BinaryFormatter.h"

namespace korvale {

class TNetFichier;
class TNetFormatter;
class TCustomNetDonnee;
class TOrdreReseau;

struct TClasseNetFormatter {
  TClasse classe;
  bool (*EstFormatFichier)(uint16_t signature, const std::string& extension, TFlux& flux);
  bool (*EstFormatEcriture)(TNetFichier& fichier);
  uint32_t (*DonnerTailleEntete)();
  TNetFormatter* (*Creer)(TFlux* flux);
};

class TNetFormatter : public TBinaryFormatter {
  KORVALE_CLASSE(TNetFormatter, TBinaryFormatter)
  // Over a stream, not owned.
  explicit TNetFormatter(TFlux* flux) : TBinaryFormatter(flux, false) {}

  // --- Class side (redefined by each formatter class) ---
  static bool EstFormatFichier(uint16_t, const std::string&, TFlux&) { return false; }
  static bool EstFormatEcriture(TNetFichier&) { return false; }
  static uint32_t DonnerTailleEntete() { return 0; }

  // --- Instance side ---
  // Each answers the error of the step, or none.
  virtual TErreur* LireEntete() { return nullptr; }
  virtual bool ResteDonneeALire() { return false; }
  // The item read (none when nothing was read) and the error of the step.
  virtual void LireDonnee(TCustomNetDonnee*& donnee, TErreur*& erreur) {
    donnee = nullptr;
    erreur = nullptr;
  }
  virtual bool ResteCommandeALire() { return false; }
  // An order to run locally, owned by the caller; none when nothing is left.
  virtual TOrdreReseau* LireCommande() { return nullptr; }
  virtual TErreur* EcrireEntete() { return nullptr; }
  virtual void EcrireDonnee(TCustomNetDonnee*, TErreur*& erreur) { erreur = nullptr; }
  virtual TErreur* VerifierDonnee(TCustomNetDonnee*) { return nullptr; }
  // The version stored in the file. Answers 1 when read, -1 on failure, -4 when the file holds
  // none (the registry's -2 and -3 come before any class is asked).
  virtual int32_t LireVersion(TypeVersion& version) = 0;

  TNetFichier* DonnerFichier() const noexcept { return fichier_; }

  // An instance of `classe` over the stream of the file's shared file, with the file recorded;
  // none when the file is not open. Owned by the caller (Free).
  static TNetFormatter* CreerPourFichier(const TClasseNetFormatter* classe, TNetFichier& fichier);

  // --- Registry ---
  static void EnregistrerClasse(const TClasseNetFormatter* classe);
  // Removes a class (tests and units that unload); nothing when absent.
  static void RetirerClasse(const TClasseNetFormatter* classe);
  static int32_t NombreClasses();
  static const TClasseNetFormatter* DonnerClasse(int32_t i);
  // The first class, in registration order, that recognises the stream: the signature is the
  // little-endian word at offset 0 when the stream holds at least 2 bytes, else 0; the stream's
  // position is kept. None when no class does.
  static const TClasseNetFormatter* ChercherClasseLecture(uint16_t signature, const std::string& extension,
                                                          TFlux& flux);
  static const TClasseNetFormatter* ChercherClasseLecture(const std::string& extension, TFlux& flux);
  static const TClasseNetFormatter* ChercherClasseLecture(TNetFichier& fichier);
  static const TClasseNetFormatter* ChercherClasseEcriture(TNetFichier& fichier);
  // Never raises: -3 missing file, -2 the file could not be opened or read, 1 no class
  // recognises it (class none), otherwise the class's LireVersion. The version starts zeroed.
  static int32_t LireVersionFichier(const std::string& nomFichier, const TClasseNetFormatter*& classe,
                                    TypeVersion& version);
  // The same on a file's bytes (its extension tells the older formats apart): -2 when they
  // cannot be read. The stream's position is kept.
  static int32_t LireVersionFichier(const std::string& extension, TFlux& flux, const TClasseNetFormatter*& classe,
                                    TypeVersion& version);

 private:
  TNetFichier* fichier_ = nullptr;
};

template <class F>
const TClasseNetFormatter* ClasseNetFormatter() {
  static const TClasseNetFormatter classe{F::ClasseStatique(), &F::EstFormatFichier, &F::EstFormatEcriture,
                                          &F::DonnerTailleEntete,
                                          [](TFlux* flux) -> TNetFormatter* { return new F(flux); }};
  return &classe;
}

// The little-endian word at offset 0 (0 when the stream holds fewer than 2 bytes); the
// stream's position is kept.
uint16_t LireSignature(TFlux& flux);

}  // namespace korvale
