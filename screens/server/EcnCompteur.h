// EcnCompteur: the ident counters window ("Information compteurs"): one row per entity of the
// base (its name, the counter, the highest ident of its table, the number of records: the rows of
// `DonnerLignesCompteurs`, server/FicheCompteur.h), a row in red when its counter is behind its
// table, and under the list the session and base values support staff check after an import.
// "Imprimer" runs the print definition "ImpressionCompteur"; `DefinirSourceCompteursImpression`
// gives that report the same rows (the program installs it at start-up).
// One window per showing, modal, queued for release afterwards. Main thread only.
#pragma once

#include <vector>

#include "server/FicheCompteur.h"
#include "toolkit/ui/Forms.h"
#include "ui/lists/GestionAffichageListe.h"
#include "ui/lists/LumStringList.h"

namespace korvale {

// The counters rows as a display manager: row N is entity N - 1, columns "1" to "4".
class TGestionAffichageCompteurs : public TGestionAffichageEnMemoire {
 public:
  TGestionAffichageCompteurs() : TGestionAffichageEnMemoire({"1", "2", "3", "4"}) {}
  void CompterLignes() override;
  void DonnerTexteCelluleAPosition(const std::string& nom, uint32_t position, std::string& texte) override;
  std::vector<TLigneCompteur> Lignes;
};

class TFicheCompteur : public TForm {
 public:
  // `etat`: the session and base values shown under the list.
  TFicheCompteur(TComponent* AOwner, const TEtatCompteurs& etat);
  void BtnFermerClick(TComponent* Sender);
  void BtnImprimerClick(TComponent* Sender);
  TLumStringList* ListeInfosCompteur;

 private:
  TGestionAffichageCompteurs gestion_;
};

extern TFicheCompteur* FicheCompteur;
// Shows the window modally for the current base.
void AfficherCompteurs(const TEtatCompteurs& etat);
// Installs the counters report's rows and base name (the print definition's source).
void DefinirSourceCompteursImpression();
void EnregistrerFicheCompteur();

}  // namespace korvale
