#pragma once
// The SCONET file window as a controller: the user browses the disk, picks XML files or ZIP
// archives of one XML file, each recognised by its root element and placed in the row of its
// kind; the rows are checked to belong together (same school, same export date) and the two
// import options returned to the import base.
//
// - The seven rows are one table of data (`LignesFichiersSconet`): title, file class, height,
//   what the file brings and which kinds go with it; the columns are one table too.
// - The folder tree, combo and list are a folder model: the current folder, its history (back)
//   and the selected items of the list; the screen reports the user's moves to it.
// - An archive is unpacked through the server's zip code into a fresh folder of
//   "<data folder>/TEMPORAIRE" under a fixed name: only an archive of exactly one plain ".xml"
//   entry is taken (others are skipped without a word), an unsafe one (a name leaving its
//   folder, a link, a size past the limit) is "Fichier zip corrompu." with nothing written. The
//   folder is handed to the import base, which deletes it after reading.
// - Messages the window would show are kept in `Messages` (text and caption) for the screen.
// - "Annuler" always closes; closing with "Importer" requires every chosen file to exist.
// Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "exchange/national/BaseDbXMLSconet.h"
#include "foundation/objects/Crochets.h"

namespace korvale {

struct TLigneFichierSconet {
  const char* Titre;
  const char* Classe;  // the file kind (`TDescriptionFichierSconet::Classe`)
  int32_t Hauteur;
  std::vector<const char*> Donnees, FormatsLies;
};
struct TColonneFichierSconet {
  const char* Titre;
  int32_t Largeur;
};

// The seven rows in display order, and the six columns.
const std::vector<TLigneFichierSconet>& LignesFichiersSconet();
const std::vector<TColonneFichierSconet>& ColonnesFichiersSconet();

inline constexpr int32_t kCouleurFondSconet = 14803425;  // light grey: no file chosen
inline constexpr int32_t kCouleurBlanc = 0xFFFFFF, kCouleurNoir = 0, kCouleurGris = 0x808080, kCouleurRouge = 0x0000FF;
inline constexpr uint8_t kIncoherenceUAJ = 1, kIncoherenceDate = 2;
// The largest XML file an archive may hold once unpacked.
inline constexpr uint64_t kTailleMaxFichierSconet = uint64_t(1) << 30;

struct TMessageFiche {
  std::string Texte, Legende;
};

class TFicheImportSconet {
 public:
  enum TColonne : int32_t { ColFormat = 0, ColFichier, ColDate, ColUAJ, ColDonnees, ColFormatsLies };
  enum TResultat : int32_t { ResultatAucun = 0, ResultatOK = 1, ResultatAnnule = 2 };

  // The window made over the import's files; `dossierDonnees` holds the "TEMPORAIRE" folder.
  TFicheImportSconet(TBaseDbXMLSconet& base, std::vector<std::unique_ptr<TFichierXML>>& fichiers,
                     std::string dossierDonnees);

  const std::string& Titre() const { return titre_; }
  // Showing: the check is run, "Importer" disabled until the next change.
  void Afficher();

  // ---- Folder model ----
  void OuvrirDossier(const std::string& dossier);  // a tree or combo change
  void Retour();                                   // back to the previous folder
  void DossierParent();
  const std::string& DossierCourant() const { return historique_.empty() ? vide_ : historique_.back(); }
  bool RetourActif() const { return historique_.size() > 1; }
  // The selected items of the file list (full paths): "Valider la sélection" is enabled when
  // one of them is ".xml" or ".zip" (any case).
  void SelectionnerElements(std::vector<std::string> elements);
  bool ValidationActive() const { return validationActive_; }
  // "Valider la sélection" (a double-click when it is enabled).
  void ValiderSelection();

  // ---- The table ----
  // Row 0 holds the titles; rows 1 to 7 the kinds.
  std::string Cellule(int32_t colonne, int32_t ligne) const;
  int32_t CouleurFond(int32_t colonne, int32_t ligne) const;
  int32_t CouleurTexte(int32_t colonne, int32_t ligne) const;
  std::string Bulle(int32_t colonne, int32_t ligne) const;  // "" when none
  std::string TexteFantome(int32_t ligne) const;
  // Removal of a row's file: allowed when it is chosen.
  bool PeutSupprimer(int32_t ligne) const;
  void Supprimer(int32_t ligne);
  void Reinitialiser();  // "Réinitialiser le tableau"
  bool ReinitialisationActive() const { return reinitActif_; }

  // ---- Options and closing ----
  void CocherImporterNouveaux(bool coche);
  void CocherMiseAJour(bool coche);
  bool ImporterNouveaux() const { return importerNouveaux_; }
  bool MiseAJour() const { return miseAJour_; }
  bool ImporterActif() const { return importerActif_; }
  uint8_t Incoherences() const { return incoherences_; }
  // "Importer": without the students file a message and "Importer" disabled (ResultatAucun),
  // else ResultatOK when the window may close.
  TResultat Importer();
  // "Annuler": closes.
  TResultat Annuler() { return ResultatAnnule; }
  // Whether the window may close with that result: always when cancelled; with OK every chosen
  // file must still exist ("Le fichier %s n'existe pas !" for each that does not).
  bool PeutFermer(TResultat resultat);

  std::vector<TMessageFiche> Messages;

  TFichierXMLSconet* FichierDeLigne(int32_t ligne) const;

 private:
  void Verifier(std::vector<std::string>& messages);
  void VerifierEtAfficher();
  bool TraiterElement(const std::string& chemin, std::vector<std::string>& messages);
  void MettreAJourEtats();

  TBaseDbXMLSconet& base_;
  std::vector<std::unique_ptr<TFichierXML>>& fichiers_;
  std::string dossierDonnees_, titre_;
  std::vector<std::string> historique_, selection_;
  const std::string vide_;
  bool affiche_ = false, validationActive_ = false, importerActif_ = false, reinitActif_ = false;
  bool importerNouveaux_ = true, miseAJour_ = true;
  uint8_t incoherences_ = 0;
};

// What the screen gives: runs the window modally, answering its result. Unset: cancelled.
struct TServicesFicheImportSconet {
  TCrochetUnique<int32_t(TFicheImportSconet&)> Executer{"TServicesFicheImportSconet::Executer"};
};
TServicesFicheImportSconet& ServicesFicheImportSconet();

// Opens the window on `dossier` (when it exists), the hidden "Avec traces" box from `traces`;
// with OK the two options go to the base and `traces` takes the box. True on OK.
bool AfficherFicheImportSconet(TBaseDbXMLSconet& base, std::vector<std::unique_ptr<TFichierXML>>& fichiers,
                               const std::string& dossier, const std::string& dossierDonnees, bool& traces);

}  // namespace korvale
