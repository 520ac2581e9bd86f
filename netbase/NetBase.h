#pragma once
// TNetBase: the generic networked base. It owns the files of one base (file 0 is always its
// control object) and knows the data items declared in them, by name, and the tables among
// them, by number (their index, given when they are added).
//
// Main thread only. Ownership: the base owns its files; the items are owned by their creators
// (the domain base) and leave the base when destroyed.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/objects/ObjetEvent.h"
#include "foundation/objects/Version.h"
#include "netbase/FichierReseau.h"

namespace korvale {

class TNetFichier;
class TCustomNetDonnee;

// Start-up of the networked base units (event identifiers); after the network's.
void InitialiserBaseReseau();

class TNetBase;
// A control class: makes the control file of a base (TNetControleBase or a subclass).
using TClasseControle = TNetFichier* (*)(TNetBase* base, TClasseFormatter classe);

class TNetBase : public TObjetEvent {
  KORVALE_CLASSE(TNetBase, TObjetEvent)

  // Makes the control file (file 0) through `controle` (a plain parameters file ".SMP" when
  // none). `classe`: the formatter class of every file (TBinaryFormatter when none).
  explicit TNetBase(int32_t index = 0, TClasseFormatter classe = nullptr, TClasseControle controle = nullptr);
  ~TNetBase() override;

  int32_t DonnerIndex() const noexcept { return index_; }
  TClasseFormatter DonnerClasseFormatter() const noexcept { return classe_; }
  const std::string& DonnerNomFichier() const noexcept { return nomFichier_; }

  // File 0 takes the name completed to a full path, every other file the name itself, each
  // with its own extension; false (file 0 given back its old name) when any refuses.
  bool ChangerNomFichier(const std::string& nom);

  // --- Files ---
  int32_t DonnerNombreFichiers() const noexcept { return static_cast<int32_t>(fichiers_.size()); }
  TNetFichier* DonnerFichier(int32_t i) const noexcept;
  // The file whose full name or extension equals `nom` (case-blind), none when absent.
  TNetFichier* RechercherFichier(const std::string& nom) const;
  // The file of that name (a table's extension), created when missing with the base's file
  // name; the item, when given, joins the base and the file.
  TNetFichier* AjouterFichier(const std::string& nom, TCustomNetDonnee* donnee);

  // --- Items ---
  void AjouterDonnee(TCustomNetDonnee* donnee);
  // Called by a destroyed item.
  void RetirerDonnee(TCustomNetDonnee* donnee);
  TCustomNetDonnee* DonnerDonnee(const std::string& nom) const;

  // --- Versions ---
  const TypeVersion& DonnerVersion() const noexcept { return version_; }
  const TypeVersion& DonnerVersionFichier() const noexcept { return versionFichier_; }
  // The version of the data held in memory (and of the file last read, when asked).
  virtual void DefinirVersion(const TypeVersion& version, bool aussiFichier);

 protected:
  std::vector<TNetFichier*> fichiers_;
  std::vector<TCustomNetDonnee*> donnees_;
  TypeVersion version_;
  TypeVersion versionFichier_;
  std::string nomFichier_;

 private:
  int32_t index_;
  TClasseFormatter classe_;
};

}  // namespace korvale
