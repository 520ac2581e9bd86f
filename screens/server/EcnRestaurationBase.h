// EcnRestaurationBase: the list of the current base's backups and archives ("Liste de sauvegarde
// et d'archives"), newest first, with four counts of each beside those of the current base, and
// the restore of the base from the chosen one.
// The window is a view: what it lists, counts and restores comes from `TSourceRestauration`,
// which the host window fills from the server (the list order `RemplirListeArchives(nullptr)`,
// the server's `TSauvegardesRadirir::Restaurer`, the current base's tables).
// Restore ("Ouvrir") is offered only out of service and checked again on click; the target is
// chosen in a save dialog proposing the current base file; replacing an existing file asks first,
// naming it and the backup's date and warning that unsaved changes are lost; a failure is shown
// and the window stays open.
// One window per showing (a previous one still queued for release is freed first). Main thread only.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "server/backup/RestaurationBase.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/lists/GestionAffichageListe.h"
#include "ui/lists/LumSortedStringList.h"

namespace korvale {

struct TSourceRestauration {
  std::function<std::vector<TypeInfosArchive>()> Lister;          // newest first
  std::function<std::array<int32_t, 4>()> CompterBaseActuelle;    // assignments, absences, grades, appreciations
  std::function<bool()> EnService;                                // the server listens
  std::function<std::string()> FichierBaseCourante;
  // The save dialog of the target (proposing `chemin`); False when cancelled.
  std::function<bool(std::string& chemin)> ChoisirCible;
  std::function<bool(const TypeInfosArchive& entree, const std::string& cible, std::string& erreur)> Restaurer;
  std::function<TDateTime()> Maintenant;   // the current base's row date (none: the calendar's now)
};

// `EstSauvegarde` of the current base's row (1 backup, 0 archive).
constexpr uint8_t EntreeBaseActuelle = 2;

// A cell of the list: type, "dd/mm/yy  hh:nn", then the four counts.
std::string TexteCelluleArchive(const TypeInfosArchive& entree, int colonne);

class TGestionAffichageArchives : public TGestionAffichageEnMemoire {
 public:
  explicit TGestionAffichageArchives(const std::vector<TypeInfosArchive>& entrees);
  void CompterLignes() override;
  void DonnerTexteCelluleAPosition(const std::string& nom, uint32_t position, std::string& texte) override;

 private:
  const std::vector<TypeInfosArchive>& entrees_;
};

class TFicheRestaurationBase : public TForm {
 public:
  TFicheRestaurationBase(TComponent* AOwner, TSourceRestauration source);
  void FormResize(TComponent* Sender);
  void ListeArchivesClick(TComponent* Sender);
  void BtnRestauBaseClick(TComponent* Sender);
  void BtnCloseClick(TComponent* Sender);
  // The entry of the selected row, none when no row is selected.
  const TypeInfosArchive* Selection() const;

  bool RadirirActif = false;
  std::vector<TypeInfosArchive> Entrees;
  std::vector<TypeInfosArchive> BaseActuelle;   // one row: the current base's counts
  TLumSortedStringList* ListeArchives;
  TLumSortedStringList* ListeBaseActuelle;
  TButton* BtnRestauBase;
  TButton* BtnClose;

 private:
  TSourceRestauration source_;
  TGestionAffichageArchives gestion_, gestionActuelle_;
};

extern TFicheRestaurationBase* FicheRestaurationBase;
// Shows the window modally; True when a base was restored.
bool AfficherListeArchives(TSourceRestauration source);

void EnregistrerFicheRestaurationBase();

}  // namespace korvale
