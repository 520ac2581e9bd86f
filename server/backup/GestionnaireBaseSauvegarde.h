#pragma once
// What the backups, the archiving and the restore need of the base being served: its file, its
// number, a whole copy written to a path, and opening a base file as the current base. The base
// file manager of the server engine implements it through a small adapter; tests use a fake.
//
// Every operation answers False with `erreur` saying why when it fails; none throws.
// Thread-safety: the thread that serves the base only.
#include <cstdint>
#include <string>

namespace korvale {

class IGestionnaireBaseSauvegarde {
 public:
  virtual ~IGestionnaireBaseSauvegarde() = default;
  // A base is loaded in the main slot and has a file.
  virtual bool EstBaseChargee() const = 0;
  // Full path of the current base file ("" when none).
  virtual std::string DonnerCheminBase() const = 0;
  // The current base's number (its companion folders PHOTO/n, DocJoint/n).
  virtual int32_t DonnerNumeroBase() const = 0;
  // Writes a whole copy of the open base under `chemin` (its files under that name with their
  // own extensions); the base stays where it is.
  virtual bool EnregistrerUneCopieSous(const std::string& chemin, std::string& erreur) = 0;
  // Writes the base's parameters file now (backup number and date kept with the base).
  virtual bool EnregistrerParametres(std::string& erreur) = 0;
  // Opens the base file `chemin` as the current base.
  virtual bool OuvrirBase(const std::string& chemin, std::string& erreur) = 0;
  // Size of the header of the table file `fichier` (its records follow it).
  virtual int64_t DonnerTailleEnteteFichier(const std::string& fichier) const = 0;
  // Saves the current base under `chemin`, which becomes its file.
  virtual bool EnregistrerSous(const std::string& chemin, std::string& erreur) = 0;
};

}  // namespace korvale
