/*
 * Gathers assembly faults as one text line each. VerifierCrochets has the declared hooks made,
 * judges the state of each, then appends what VerifierEtapesEtRegles finds; the latter also works
 * alone.
 */
#include "programs/VerificationCrochets.h"

#include "foundation/objects/Crochets.h"
#include "netbase/domain/NettoyageBase.h"
#include "netbase/files/MonoFichier.h"

namespace korvale {

std::vector<std::string> VerifierEtapesEtRegles() {
  std::vector<std::string> fautes;
  // Literals are cut after \xE9 before an e, since a hex escape takes in all the hex digits that
  // follow.
  for (const std::string& cle : EtapesNettoyageNonEnregistrees())
    fautes.push_back("\xC9tape de nettoyage " + cle + " : enregistr\xE9" "e par aucune unit\xE9");
  for (const std::string& nom : ReglesPerimetreNonEnregistrees())
    fautes.push_back("R\xE8gle du fichier professeur " + nom + " : enregistr\xE9" "e par aucune unit\xE9");
  return fautes;
}

std::vector<std::string> VerifierCrochets() {
  AtteindreCrochets();
  std::vector<std::string> fautes;
  for (const TEtatCrochet& etat : ListerCrochets()) {
    // A hook left empty and one declared empty but filled are both faults; declared empty and left
    // so passes.
    if (!etat.Rempli && etat.RempliParRien.empty())
      fautes.push_back("Crochet " + etat.Nom + " : rempli par aucune unit\xE9");
    else if (!etat.RempliParRien.empty() && !etat.Remplisseur.empty())
      fautes.push_back("Crochet " + etat.Nom + " : d\xE9" "clar\xE9 rempli par rien, mais rempli par " + etat.Remplisseur);
  }
  for (std::string& faute : VerifierEtapesEtRegles()) fautes.push_back(std::move(faute));
  return fautes;
}

}  // namespace korvale
