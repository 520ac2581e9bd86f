// EcnRech: the search for bases on a drive. The name pattern, the place searched ("/" and the
// mount points of the real file systems), the kind of search; Rechercher walks the place through
// `TRechercheFichiers` (server/RechercheFichiers.h), pumping the window's messages before each
// folder, so Arrêter or a click on a result stops it; the results list (name, folder, modified)
// sorts by the column of its sort cursor; Delete asks, then deletes through the engine only.
// Found paths are shown, never run nor handed to the desktop; control characters in names are
// shown escaped. Opening goes through the host's `TSourceRecherche`: a base is loaded
// (`RadirirChargerLaBase`), a zip extracted then loaded.
// One window per showing (a previous one queued for release is freed first). Main thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "server/RechercheFichiers.h"
#include "toolkit/ui/Combos.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/lists/GestionAffichageListe.h"
#include "ui/lists/LumSortedStringList.h"

namespace korvale {

// "/" first, then the mount points of real file systems listed in `montages` (the format of
// /proc/mounts; pseudo file systems skipped, octal escapes decoded).
std::vector<std::string> LecteursRecherche(const std::string& montages);
// A name as the list shows it: control characters as "\xNN".
std::string TexteAfficheNom(const std::string& nom);

struct TSourceRecherche {
  std::vector<std::string> Lecteurs;   // none: from /proc/mounts
  std::function<bool(const std::string& chemin)> OuvrirBase;
  std::function<bool(const std::string& zip)> DecompacterEtOuvrir;
  TLecteurVersionBase LireVersion;
};

class TGestionAffichageRecherche : public TGestionAffichageEnMemoire {
 public:
  explicit TGestionAffichageRecherche(TRechercheFichiers& recherche);
  void CompterLignes() override;
  void DonnerTexteCelluleAPosition(const std::string& nom, uint32_t position, std::string& texte) override;
  // By the first sort column ("1" name, "2" folder, "3" modified).
  void Trier() override;

 private:
  TRechercheFichiers& recherche_;
};

class TFicheRechercheFichiers : public TForm {
 public:
  TFicheRechercheFichiers(TComponent* AOwner, TSourceRecherche source);
  void FormShow(TComponent* Sender);
  void RechercherClick(TComponent* Sender);
  void ArreterClick(TComponent* Sender);
  void ComboRechChange(TComponent* Sender);
  void EditNomChange(TComponent* Sender);
  void LecteurChange(TComponent* Sender);
  void ListeRechercheClick(TComponent* Sender);
  void ListeRechercheKeyDown(TComponent* Sender, uint16_t& Key, TShiftState Shift);
  void OuvrirFichierClick(TComponent* Sender);
  void TrierPar(TColonneRecherche colonne);
  // The result of the selected row, -1 when none.
  int32_t IndiceSelection() const;
  void AfficherTitre();

  TRechercheFichiers Recherche;
  TEdit* EditNom;
  TComboBox* Lecteur;
  TComboBox* ComboRech;
  TButton* Rechercher;
  TButton* Arreter;
  TPanel* PanelTrouve;
  TLumSortedStringList* ListeRecherche;
  TButton* OuvrirFichier;
  TButton* Annuler;

 private:
  void Actualiser();
  TSourceRecherche source_;
  TGestionAffichageRecherche gestion_;
};

extern TFicheRechercheFichiers* FicheRechercheFichiers;
// Shows the window modally; True when a base was opened.
bool AfficherRechercheFichiers(TSourceRecherche source);

void EnregistrerFicheRechercheFichiers();

}  // namespace korvale
