/*
 * Holds the state and rules of the window where SCONET files are picked: it browses folders,
 * recognises the chosen files, checks that they agree and decides whether the import may start. A
 * selection goes from SelectionnerElements to ValiderSelection; TraiterElement then writes it on
 * the caller's file objects, and Verifier recomputes the flags that the table's colours and the
 * buttons depend on. Texts for the user are queued in Messages rather than shown here.
 * AfficherFicheImportSconet runs the whole and copies the options to the base only on OK.
 */
#include "exchange/national/FicheImportSconet.h"

#include <algorithm>
#include <exception>
#include <filesystem>

#include "foundation/system/ConversionsTexte.h"
#include "foundation/system/MethodesChaine.h"
#include "server/backup/KorZip.h"

namespace korvale {

namespace fs = std::filesystem;

namespace {

std::string Majuscules(std::string texte) { return TMethodesChaine::EnMajuscules(std::move(texte)); }

// The dot is kept and case is levelled: "eleves.Xml" gives ".XML".
std::string Extension(const std::string& chemin) { return Majuscules(fs::path(chemin).extension().string()); }

std::string Joindre(const std::vector<const char*>& textes) {
  std::string resultat;
  for (const char* t : textes) resultat += (resultat.empty() ? "" : "\n") + std::string(t);
  return resultat;
}

const char* const kLegendeImpossible = "Traitement Impossible";
// The literal is cut after \xE9 because a hex escape takes every hex digit that follows: the c of
// "cessite" would otherwise join it.
const char* const kManqueEleves = "L'import des responsables n\xE9" "cessite le fichier contenant le format \xE9l\xE8ves";

}  // namespace

const std::vector<TLigneFichierSconet>& LignesFichiersSconet() {
  // This is the table's row order, the first entry being row 1. Importer and CouleurTexte ask for
  // row 1 as the students' file, so that entry must stay first. Classe has to equal the class name
  // in a file's description, or the row finds no file.
  static const std::vector<TLigneFichierSconet> lignes = {
      {"El\xE8ves", "TFichierXMLSconetEleve", 57, {"El\xE8ves"}, {"Structures", "Nomenclatures", "Responsables"}},
      {"Responsables", "TFichierXMLSconetResponsable", 20, {"Responsables"}, {"El\xE8ves"}},
      {"Structures", "TFichierXMLSconetStructures", 36, {"Classes", "Groupes"}, {"Nomenclatures"}},
      {"Nomenclatures",
       "TFichierXMLSconetNomenclature",
       112,
       {"Mati\xE8res", "MEF", "R\xE9gimes/Statut des \xE9l\xE8ves", "provenance/motif de sortie", "Liens de parent\xE9",
        "professions/Situation emploi"},
       {"Structures"}},
      {"Commun", "TFichierXMLSconetCommun", 36, {"Identite de l'\xE9tablissement", "Ann\xE9" "e scolaire / calendrier"}, {}},
      {"Etablissements", "TFichierXMLSconetEtablissement", 36, {"Acad\xE9mies", "Etablissements"}, {}},
      {"G\xE9ographique", "TFichierXMLSconetGeographie", 36, {"Pays", "Codes communes"}, {}},
  };
  return lignes;
}

const std::vector<TColonneFichierSconet>& ColonnesFichiersSconet() {
  // Cellule uses the column number both as an index here and against the Col constants, so these
  // entries must stay in the order of those constants.
  static const std::vector<TColonneFichierSconet> colonnes = {
      {"Format xml", 120}, {"Fichier s\xE9lectionn\xE9", 140}, {"Date export", 73},
      {"UAJ", 63},         {"Donn\xE9" "es r\xE9" "cup\xE9r\xE9" "es", 175}, {"Formats li\xE9s", 100},
  };
  return colonnes;
}

TServicesFicheImportSconet& ServicesFicheImportSconet() {
  // One instance serves the whole program and is returned by reference, so an Executer installed
  // by one caller is the one AfficherFicheImportSconet runs later.
  static TServicesFicheImportSconet services;
  return services;
}

TFicheImportSconet::TFicheImportSconet(TBaseDbXMLSconet& base, std::vector<std::unique_ptr<TFichierXML>>& fichiers,
                                       std::string dossierDonnees)
    : base_(base),
      fichiers_(fichiers),
      dossierDonnees_(std::move(dossierDonnees)),
      titre_("R\xE9" "cup\xE9ration des \xE9l\xE8ves et de leurs donn\xE9" "es depuis SCONET") {}

// Row 0 is the header, so row n reads entry n - 1: row 3 gives "Structures". The file is found by
// class name, not by position, so fichiers_ may be in another order or lack a format, which gives
// null. Building a std::string makes the test compare text, not pointers.
TFichierXMLSconet* TFicheImportSconet::FichierDeLigne(int32_t ligne) const {
  const auto& lignes = LignesFichiersSconet();
  if (ligne < 1 || ligne > static_cast<int32_t>(lignes.size())) return nullptr;
  for (const auto& f : fichiers_)
    if (auto* sconet = dynamic_cast<TFichierXMLSconet*>(f.get()))
      if (std::string(sconet->Description.Classe) == lignes[static_cast<size_t>(ligne - 1)].Classe) return sconet;
  return nullptr;
}

void TFicheImportSconet::Afficher() {
  affiche_ = true;
  std::vector<std::string> messages;
  Verifier(messages);
  // Must come after Verifier, which may just have enabled the import: the window opens with it
  // disabled until an option changes or the files are checked again.
  importerActif_ = false;
}

// ---- Folder model ----

void TFicheImportSconet::OuvrirDossier(const std::string& dossier) {
  // Reopening the current folder adds no second entry, which would make one Retour seem to do
  // nothing. The selection belonged to the previous listing, so it is dropped.
  if (historique_.empty() || historique_.back() != dossier) historique_.push_back(dossier);
  selection_.clear();
  validationActive_ = false;
}

void TFicheImportSconet::Retour() {
  if (!RetourActif()) return;
  historique_.pop_back();
  selection_.clear();
  validationActive_ = false;
}

void TFicheImportSconet::DossierParent() {
  // A root is its own parent and a lone relative name has an empty one; in both cases the folder
  // stays. The move goes through OuvrirDossier, so Retour leads back to the child folder.
  const fs::path parent = fs::path(DossierCourant()).parent_path();
  if (!parent.empty() && parent.string() != DossierCourant()) OuvrirDossier(parent.string());
}

void TFicheImportSconet::SelectionnerElements(std::vector<std::string> elements) {
  selection_ = std::move(elements);
  // One XML or ZIP among the elements is enough, since TraiterElement skips the others itself.
  validationActive_ = std::any_of(selection_.begin(), selection_.end(), [](const std::string& e) {
    const std::string ext = Extension(e);
    return ext == ".XML" || ext == ".ZIP";
  });
}

// Answers true once the format is recognised, even when the file is refused for missing addresses.
// There are two outlets: the parameter `messages` collects lines that ValiderSelection joins into
// one message, while the member Messages receives a separate one at once.
bool TFicheImportSconet::TraiterElement(const std::string& element, std::vector<std::string>& messages) {
  const std::string ext = Extension(element);
  if (ext != ".XML" && ext != ".ZIP") return false;
  std::string chemin = element;
  if (ext == ".ZIP") {
    std::string dossier, erreur;
    TLimitesZip limites;
    limites.NombreMaxEntrees = 1;
    limites.TailleMaxEntree = limites.TailleMaxTotale = kTailleMaxFichierSconet;
    switch (ExtraireEntreeUnique(element, ".xml", (fs::path(dossierDonnees_) / "TEMPORAIRE").string(), "Sconet.xml",
                                 dossier, chemin, erreur, limites)) {
      case TResultatExtraction::Extrait:
        // The extracted file is needed after this method, since NomFichier keeps its path, so its
        // folder is handed to base_ rather than removed here.
        base_.AjouterDossierTemporaire(dossier);
        break;
      case TResultatExtraction::Ignore:
        return false;
      case TResultatExtraction::Refuse:
        Messages.push_back({"Fichier zip corrompu.", "Traitement impossible"});
        return false;
    }
  }
  std::vector<const TDescriptionFichierSconet*> descriptions;
  for (const auto& f : fichiers_)
    if (auto* sconet = dynamic_cast<TFichierXMLSconet*>(f.get())) descriptions.push_back(&sconet->Description);
  TInfosFichierSconet infos;
  std::string erreur;
  if (!TBaseDbXMLSconet::TrouverInfosFichier(chemin, descriptions, infos, erreur)) {
    Messages.push_back({erreur, kLegendeImpossible});
    return false;
  }
  TFichierXMLSconet* fichier = nullptr;
  // The format is decided by the file's root, compared without case, not by its name. An empty
  // root matches nothing, and if two formats shared a root the later one would win.
  for (const auto& f : fichiers_)
    if (auto* sconet = dynamic_cast<TFichierXMLSconet*>(f.get()))
      if (!infos.Racine.empty() && Majuscules(sconet->Racine) == Majuscules(infos.Racine)) fichier = sconet;
  if (!fichier) return false;
  if (fichier->AdressesObligatoires && !infos.AdressesTrouvees) {
    messages.push_back("Le fichier des responsables doit comporter les adresses.");
    return true;
  }
  // A second file of the same format replaces the first. NomFichier is the XML itself and
  // CheminOrigine what the user picked; they differ for a ZIP.
  fichier->Selectionne = true;
  fichier->NomFichier = chemin;
  fichier->CheminOrigine = element;
  fichier->DateExport = infos.DateExport;
  fichier->UAJ = infos.UAJ;
  return true;
}

void TFicheImportSconet::ValiderSelection() {
  if (!validationActive_) return;
  std::vector<std::string> messages;
  bool trouve = false;
  for (const std::string& element : selection_) {
    try {
      // The call stands left of || so that it runs for each element; the other way round, one
      // success would skip the files after it.
      trouve = TraiterElement(element, messages) || trouve;
    } catch (const std::exception&) {
      // An exception ends the loop, but files accepted before it stay selected and are still
      // checked below.
      Messages.push_back({"Fichier XML non valide", kLegendeImpossible});
      break;
    }
  }
  if (trouve) Verifier(messages);
  if (!messages.empty()) {
    std::string texte;
    for (const std::string& m : messages) texte += (texte.empty() ? "" : "\r\n") + m + "\r\n";
    Messages.push_back({texte, "Fichiers incorrects"});
  }
}

// ---- Consistency ----

void TFicheImportSconet::Verifier(std::vector<std::string>& messages) {
  // The first selected file with ControleEtablissement is the reference and the others are
  // compared with it alone. With UAJ values A, A, B, the third file sets kIncoherenceUAJ. The
  // flags are bits, so both faults can be set together, and each gives one message however many
  // files differ.
  incoherences_ = 0;
  const TFichierXMLSconet* premier = nullptr;
  for (const auto& f : fichiers_) {
    auto* sconet = dynamic_cast<const TFichierXMLSconet*>(f.get());
    if (!sconet || !sconet->Selectionne || !sconet->ControleEtablissement) continue;
    if (!premier) {
      premier = sconet;
      continue;
    }
    if (Majuscules(sconet->UAJ) != Majuscules(premier->UAJ)) incoherences_ |= kIncoherenceUAJ;
    if (sconet->DateExport != premier->DateExport) incoherences_ |= kIncoherenceDate;
  }
  if (incoherences_ & kIncoherenceUAJ) messages.push_back("Les fichiers doivent concerner le m\xEAme \xE9tablissement.");
  if (incoherences_ & kIncoherenceDate) messages.push_back("La date d'export des fichiers doit \xEAtre identique.");
  MettreAJourEtats();
}

void TFicheImportSconet::MettreAJourEtats() {
  // A mismatch keeps the import disabled even with both options ticked. The presence of the
  // students' file is not tested here but in Importer.
  importerActif_ = incoherences_ == 0 && (importerNouveaux_ || miseAJour_);
  reinitActif_ = std::any_of(fichiers_.begin(), fichiers_.end(), [](const auto& f) { return f->Selectionne; });
}

void TFicheImportSconet::VerifierEtAfficher() {
  // The texts are dropped: after a removal or a change of option, a mismatch shows through the red
  // cells and the disabled import, not through a new message.
  std::vector<std::string> messages;
  Verifier(messages);
}

// ---- The table ----

std::string TFicheImportSconet::Cellule(int32_t colonne, int32_t ligne) const {
  const auto& colonnes = ColonnesFichiersSconet();
  if (colonne < 0 || colonne >= static_cast<int32_t>(colonnes.size())) return {};
  if (ligne == 0) return colonnes[static_cast<size_t>(colonne)].Titre;
  const TFichierXMLSconet* fichier = FichierDeLigne(ligne);
  if (!fichier) return {};
  const TLigneFichierSconet& l = LignesFichiersSconet()[static_cast<size_t>(ligne - 1)];
  const bool choisi = fichier->Selectionne;
  switch (colonne) {
    case ColFormat:
      return l.Titre;
    case ColFichier:
      // A file taken from export.zip shows as "export.zip", not under the name of its extracted
      // copy.
      return choisi ? fs::path(fichier->CheminOrigine.empty() ? fichier->NomFichier : fichier->CheminOrigine)
                          .filename()
                          .string()
                    : std::string();
    case ColDate:
      if (!choisi) return {};
      return fichier->ControleEtablissement ? DateVersTexte(false, fichier->DateExport) : "Ignor\xE9";
    case ColUAJ:
      if (!choisi) return {};
      return fichier->ControleEtablissement ? fichier->UAJ : "Ignor\xE9";
    case ColDonnees:
      return Joindre(l.Donnees);
    case ColFormatsLies:
      return l.FormatsLies.empty() ? "-" : Joindre(l.FormatsLies);
  }
  return {};
}

int32_t TFicheImportSconet::CouleurFond(int32_t colonne, int32_t ligne) const {
  (void)colonne;
  const TFichierXMLSconet* fichier = FichierDeLigne(ligne);
  return fichier && fichier->Selectionne ? kCouleurBlanc : kCouleurFondSconet;
}

int32_t TFicheImportSconet::CouleurTexte(int32_t colonne, int32_t ligne) const {
  const TFichierXMLSconet* fichier = FichierDeLigne(ligne);
  if (ligne == 0 || !fichier) return kCouleurNoir;
  const bool choisi = fichier->Selectionne;
  switch (colonne) {
    case ColDate:
      // The flag covers the whole selection, so a mismatch turns each compared row red, the
      // reference included: the check cannot tell which file is the wrong one.
      return choisi && fichier->ControleEtablissement && (incoherences_ & kIncoherenceDate) ? kCouleurRouge
                                                                                             : kCouleurNoir;
    case ColUAJ:
      return choisi && fichier->ControleEtablissement && (incoherences_ & kIncoherenceUAJ) ? kCouleurRouge
                                                                                            : kCouleurNoir;
    case ColDonnees: {
      if (!choisi) return kCouleurGris;
      const TFichierXMLSconet* eleves = FichierDeLigne(1);
      // Red marks a selected file that requires addresses while the students' file is not
      // selected.
      if (fichier->AdressesObligatoires && eleves && !eleves->Selectionne) return kCouleurRouge;
      return kCouleurNoir;
    }
  }
  return kCouleurNoir;
}

std::string TFicheImportSconet::Bulle(int32_t colonne, int32_t ligne) const {
  const TFichierXMLSconet* fichier = FichierDeLigne(ligne);
  if (!fichier) return {};
  if (colonne == ColFichier && fichier->Selectionne)
    return fichier->CheminOrigine.empty() ? fichier->NomFichier : fichier->CheminOrigine;
  if (colonne == ColDate && ligne == 2) return kManqueEleves;
  return {};
}

std::string TFicheImportSconet::TexteFantome(int32_t ligne) const { return Cellule(ColFichier, ligne); }

bool TFicheImportSconet::PeutSupprimer(int32_t ligne) const {
  const TFichierXMLSconet* fichier = FichierDeLigne(ligne);
  return fichier && fichier->Selectionne;
}

void TFicheImportSconet::Supprimer(int32_t ligne) {
  TFichierXMLSconet* fichier = FichierDeLigne(ligne);
  if (!fichier || !fichier->Selectionne) return;
  // The data read from the file goes with the selection, then the states are recomputed: removing
  // the one file that disagreed can enable the import again.
  fichier->Selectionne = false;
  fichier->NomFichier.clear();
  fichier->CheminOrigine.clear();
  fichier->UAJ.clear();
  fichier->DateExport = 0;
  VerifierEtAfficher();
}

void TFicheImportSconet::Reinitialiser() {
  for (int32_t ligne = 1; ligne <= static_cast<int32_t>(LignesFichiersSconet().size()); ++ligne) Supprimer(ligne);
  // Supprimer returns early on unselected rows, so this call refreshes the states even when there
  // was nothing to remove.
  VerifierEtAfficher();
}

// ---- Options and closing ----

void TFicheImportSconet::CocherImporterNouveaux(bool coche) {
  importerNouveaux_ = coche;
  // Before Afficher the option is only stored, and the states wait for the check made there.
  if (affiche_) VerifierEtAfficher();
}

void TFicheImportSconet::CocherMiseAJour(bool coche) {
  miseAJour_ = coche;
  if (affiche_) VerifierEtAfficher();
}

TFicheImportSconet::TResultat TFicheImportSconet::Importer() {
  // Nothing is imported here: OK only says that the students' file is selected. PeutFermer then
  // checks the files on disk.
  const TFichierXMLSconet* eleves = FichierDeLigne(1);
  if (!eleves || !eleves->Selectionne) {
    importerActif_ = false;
    Messages.push_back({"Import impossible !\rLe fichier xml contenant les \xE9l\xE8ves est obligatoire.", ""});
    return ResultatAucun;
  }
  return ResultatOK;
}

bool TFicheImportSconet::PeutFermer(TResultat resultat) {
  // Cancelling never depends on the files: a file removed from the disk must not hold the
  // window open with no way out.
  if (resultat != ResultatOK) return true;
  bool ok = true;
  for (const auto& f : fichiers_) {
    if (!f->Selectionne) continue;
    std::error_code ec;
    // With an error code the test does not throw, so a path that cannot be examined counts as
    // missing. The loop goes on after a failure, giving each missing file its own message. For a
    // ZIP, the extracted copy is tested.
    if (!fs::exists(f->NomFichier, ec)) {
      ok = false;
      Messages.push_back({"Le fichier " + f->NomFichier + " n'existe pas !", kLegendeImpossible});
    }
  }
  return ok;
}

bool AfficherFicheImportSconet(TBaseDbXMLSconet& base, std::vector<std::unique_ptr<TFichierXML>>& fichiers,
                               const std::string& dossier, const std::string& dossierDonnees, bool& traces) {
  TFicheImportSconet fiche(base, fichiers, dossierDonnees);
  std::error_code ec;
  // The folder last used; none (or gone): the server's data folder, so the window never opens
  // on nothing to browse from.
  if (!dossier.empty() && fs::is_directory(dossier, ec))
    fiche.OuvrirDossier(dossier);
  else if (!dossierDonnees.empty() && fs::is_directory(dossierDonnees, ec))
    fiche.OuvrirDossier(dossierDonnees);
  const auto& executer = ServicesFicheImportSconet().Executer;
  // With no Executer installed the window counts as cancelled: the answer is false and the base's
  // options stay untouched.
  const int32_t resultat = executer ? executer(fiche) : TFicheImportSconet::ResultatAnnule;
  if (resultat != TFicheImportSconet::ResultatOK) return false;
  base.ImporterNouveauxEleves = fiche.ImporterNouveaux();
  base.MettreAJourEleves = fiche.MiseAJour();
  (void)traces;  // the "Avec traces" box stays hidden: the value given comes back unchanged
  return true;
}

KORVALE_ATTEINDRE_CROCHETS(FicheImportSconet_ServicesFicheImportSconet, ServicesFicheImportSconet())

}  // namespace korvale
